// The graphical view's property sheet, its modeless dialog slots, Autorun and the report
// window.
#include <QCursor>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "document/TolvanDoc.h"
#include "gui/shared/ScreenPlacement.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewDialogFactories.h"
#include "platform/MessageService.h"

namespace {

// The warning EditStructure gives when any arch or thrust modification dialog is still open as the
// property sheet starts; the sheet opens anyway.
constexpr const char* ADJUSTMENT_DIALOGS_OPEN =
    "Adjustment dialogs are open, if you add or remove any spans they will be closed";

} // namespace

// ---- slots ----

bool CTolvanView::DialogSlot::IsOpen() const
{
    // A slot counts as open only while it holds a window and that window is visible, so a hidden
    // or emptied slot is reported closed.
    return window && window->isVisible();
}

void CTolvanView::DialogSlot::Refresh() const
{
    // Only visible dialogs that came with a refresh function are brought up to date; closed slots
    // and dialogs without one are skipped.
    if (IsOpen() && refreshFromDocument)
        refreshFromDocument();
}

// The window goes without its own close, so that what it wrote into the document stays.
void CTolvanView::DialogSlot::Destroy()
{
    if (window) {
        window->hide();
        // Deletion waits for the event loop, so a dialog being destroyed from inside one of its
        // own handlers is not deleted while that handler still runs.
        window->deleteLater();
    }
    // Both members are cleared at once, so IsOpen is false straight away even though the window
    // itself is only deleted later.
    window = nullptr;
    refreshFromDocument = nullptr;
}

void CTolvanView::DialogSlot::Delete()
{
    // Unlike Destroy, the window is deleted immediately rather than on the event loop; deleting a
    // null window does nothing.
    delete window.data();
    refreshFromDocument = nullptr;
}

QDialog* CTolvanView::GetArchModifyDialog(int span) const
{
    const auto i = static_cast<std::size_t>(span);
    // The span is checked against both zero and the slot count before indexing, so a span of -1 or
    // one past the last arch gives null rather than reading outside the list.
    return span >= 0 && i < m_archModifyDlgs.size() && m_archModifyDlgs[i].IsOpen()
               ? m_archModifyDlgs[i].window.data()
               : nullptr;
}

QDialog* CTolvanView::GetThrustModifyDialog(int span) const
{
    const auto i = static_cast<std::size_t>(span);
    // Same checks as for the arch dialogs, on the thrust list; a closed dialog gives null, so
    // callers can use the result as a test.
    return span >= 0 && i < m_thrustModifyDlgs.size() && m_thrustModifyDlgs[i].IsOpen()
               ? m_thrustModifyDlgs[i].window.data()
               : nullptr;
}

QDialog* CTolvanView::GetStructureModifyDialog() const
{
    // Null unless the dialog is open, as for the span dialogs.
    return m_structureModifyDlg.IsOpen() ? m_structureModifyDlg.window.data() : nullptr;
}

QDialog* CTolvanView::GetSafetyFactorsModifyDialog() const
{
    return m_safetyFactorsModifyDlg.IsOpen() ? m_safetyFactorsModifyDlg.window.data() : nullptr;
}

QDialog* CTolvanView::GetAutorunResultsDialog() const
{
    return m_autorunResultsDlg.IsOpen() ? m_autorunResultsDlg.window.data() : nullptr;
}

void CTolvanView::ResetSlots(std::vector<DialogSlot>& dialogSlots, int n)
{
    for (DialogSlot& slot : dialogSlots)
        slot.Destroy();
    // Every old window is destroyed before the list is refilled with n empty slots; a negative n
    // is treated as zero and leaves the list empty.
    dialogSlots.assign(static_cast<std::size_t>(std::max(0, n)), DialogSlot{});
}

void CTolvanView::ResetArchModifyDialogs(int n)
{
    ResetSlots(m_archModifyDlgs, n);
    // The view is invalidated so that it repaints once the old dialogs are gone.
    InvalidateView();
}

void CTolvanView::ResetThrustModifyDialogs(int n)
{
    ResetSlots(m_thrustModifyDlgs, n);
    InvalidateView();
}

bool CTolvanView::AnyModifyDialogOpen() const
{
    // Only the per-span arch and thrust dialogs count here; the structure, safety factor and
    // Autorun dialogs are not checked.
    for (const std::vector<DialogSlot>* list : {&m_archModifyDlgs, &m_thrustModifyDlgs}) {
        for (const DialogSlot& slot : *list) {
            if (slot.IsOpen())
                return true;
        }
    }
    return false;
}

// The arch dialogs that stay refresh even when the thrust list is reset, so that none shows
// values the document no longer holds.
void CTolvanView::RefreshAdjustmentDialogs()
{
    // n is the modified structure's arch count, and a list whose size differs from it is rebuilt.
    // Example: 3 arches with lists of 2 slots resets both lists, closing all their dialogs, so no
    // arch dialog is left to refresh.
    const int n = m_document.GetModifiedStructure().GetArchCount();
    const bool archesReset = static_cast<int>(m_archModifyDlgs.size()) != n;
    if (archesReset)
        ResetArchModifyDialogs(n);
    if (static_cast<int>(m_thrustModifyDlgs.size()) != n)
        ResetThrustModifyDialogs(n);
    if (!archesReset) {
        for (const DialogSlot& slot : m_archModifyDlgs)
            slot.Refresh();
    }
    // The three single dialogs are refreshed whether or not the span lists were reset.
    m_structureModifyDlg.Refresh();
    m_safetyFactorsModifyDlg.Refresh();
    m_autorunResultsDlg.Refresh();
}

void CTolvanView::CloseSpanDialogs()
{
    for (std::vector<DialogSlot>* list : {&m_archModifyDlgs, &m_thrustModifyDlgs}) {
        for (DialogSlot& slot : *list) {
            if (slot.IsOpen())
                slot.window->reject();
        }
    }
    InvalidateView();
}

// ---- opening ----

void CTolvanView::ShowInSlot(DialogSlot& slot, const ModelessDialog& dialog)
{
    // A factory may return no window; the slot is then left as it was and nothing is shown.
    if (!dialog.window)
        return;
    // Closing the dialog deletes it, so a closed dialog is never reused: the next open asks the
    // factory for a new one.
    dialog.window->setAttribute(Qt::WA_DeleteOnClose);
    // However the dialog ends (OK, cancel or reject), the view's command states are recalculated.
    connect(dialog.window, &QDialog::finished, this, &CTolvanView::CommandStatesChanged);
    slot.window = dialog.window;
    slot.refreshFromDocument = dialog.refreshFromDocument;
    // The first placement is made at the mouse pointer before the frame size is known; the call
    // after show corrects it.
    MoveOntoScreen(*dialog.window, QCursor::pos());
    dialog.window->show();
    // Its frame is known once it is shown.
    KeepOnScreen(*dialog.window);
    InvalidateView();
}

void CTolvanView::OpenSpanDialog(std::vector<DialogSlot>& dialogSlots, int span,
                                 const std::function<ModelessDialog(CTolvanView&, int)>& factory)
{
    const int arches = m_document.GetModifiedStructure().GetArchCount();
    // The list is sized to the arch count when needed, which closes any dialogs it held. With zero
    // arches it is left as it is.
    if (arches > 0 && static_cast<int>(dialogSlots.size()) != arches)
        ResetSlots(dialogSlots, arches);
    // A missing factory or a span outside the list does nothing; with an empty list every span is
    // out of range.
    if (!factory || span < 0 || span >= static_cast<int>(dialogSlots.size()))
        return;
    DialogSlot& slot = dialogSlots[static_cast<std::size_t>(span)];
    // An open dialog for that span is not opened a second time and is not brought forward either.
    if (slot.IsOpen())
        return;
    ShowInSlot(slot, factory(*this, span));
}

void CTolvanView::OpenSingleDialog(DialogSlot& slot,
                                   const std::function<ModelessDialog(CTolvanView&)>& factory)
{
    // The one-per-view dialogs follow the same rule: they are opened only when a factory exists
    // and none is open.
    if (factory && !slot.IsOpen())
        ShowInSlot(slot, factory(*this));
}

// ---- the property sheet ----

void CTolvanView::EditStructure(int page, bool wizard)
{
    // Without a property sheet provider the command does nothing, not even the warning.
    if (!m_dialogs.propertySheet)
        return;
    if (AnyModifyDialogOpen())
        ShowMessage(m_document.GetMessages(), ADJUSTMENT_DIALOGS_OPEN, MessageIcon::Warning);
    if (!wizard) {
        const CStructure& modified = m_document.GetModifiedStructure();
        // Outside the wizard, the passive pressure command is toggled when a structure with arches
        // has it on, before the sheet runs.
        if (modified.GetArchCount() > 0 && modified.IsPassivePressureOn())
            m_commands.TogglePassivePressure();
    }
    // The sheet has rolled back a cancelled edit.
    if (m_dialogs.propertySheet(*this, page, wizard) || !wizard || !m_dialogs.closeDocument)
        return;
    // The closing deletes this view with its table: the call runs on a copy.
    const auto closeDocument = m_dialogs.closeDocument;
    // This line is reached only when a wizard sheet ended without OK and a close provider exists;
    // ordinary edits, accepted or cancelled, have already returned.
    closeDocument(m_document); // nothing may follow
}

// ---- the report window ----

void CTolvanView::OnShowResults()
{
    // An existing report window is brought forward instead of a second one being made.
    if (m_reportWindow) {
        // Inside an MDI area its frame becomes the active subwindow; otherwise the window is
        // simply activated.
        auto* frame = qobject_cast<QMdiSubWindow*>(m_reportWindow.data());
        if (frame && frame->mdiArea())
            frame->mdiArea()->setActiveSubWindow(frame);
        else
            m_reportWindow->activateWindow();
        return;
    }
    // The new window is kept so that the next call reuses it.
    m_reportWindow = m_dialogs.reportWindow(*this);
}

// The graphical view's commands: their states from their records, and the handlers that their
// records name.
#include <exception>
#include <variant>

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>

#include "assessment/Load.h"
#include "commands/CommandIds.h"
#include "commands/ContextMenus.h"
#include "document/TolvanDoc.h"
#include "document/WorstPosition.h"
#include "gui/shared/ActionState.h"
#include "gui/shared/WaitCursor.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewDialogFactories.h"
#include "platform/MessageService.h"

using namespace CommandIds;

void CTolvanView::RunHandler(ViewHandler handler, int argument)
{
    // Only the property sheet uses the argument, as its page. The arch and thrust dialogs open for
    // the arch last hit with the mouse.
    switch (handler) {
    case ViewHandler::PropertySheet: EditStructure(argument, false); break;
    case ViewHandler::ArchModify:
        OpenSpanDialog(m_archModifyDlgs, m_interaction.GetHitArch(), m_dialogs.archModify);
        break;
    case ViewHandler::ThrustModify:
        OpenSpanDialog(m_thrustModifyDlgs, m_interaction.GetHitArch(), m_dialogs.thrustModify);
        break;
    case ViewHandler::StructureModify:
        OpenSingleDialog(m_structureModifyDlg, m_dialogs.structureModify);
        break;
    case ViewHandler::SafetyFactorsModify:
        OpenSingleDialog(m_safetyFactorsModifyDlg, m_dialogs.safetyFactorsModify);
        break;
    case ViewHandler::Autorun: OnAutorun(); break;
    case ViewHandler::ShowResults: OnShowResults(); break;
    case ViewHandler::AddLoad: OnAddLoad(); break;
    case ViewHandler::SetLoadPosition: OnSetLoadPosition(); break;
    case ViewHandler::Options: OnOptions(); break;
    case ViewHandler::ZoomIn: OnZoom(ZOOM_IN); break;
    case ViewHandler::ZoomOut: OnZoom(ZOOM_OUT); break;
    case ViewHandler::WorstPosition: FindWorstPosition(false); break;
    case ViewHandler::WorstPositionForPier: FindWorstPosition(true); break;
    }
}

// A view handler, or a dialog somebody provides.
bool CTolvanView::HasHandler(unsigned id) const
{
    // An unknown id has no handler. A document dialog counts only when its factory was provided; a
    // view handler always counts; any other handler never does.
    const CommandRecord* record = FindCommand(id);
    if (!record)
        return false;
    if (const auto* dialog = std::get_if<DocumentDialog>(&record->handler))
        return m_dialogs.documentDialogs.count(*dialog) > 0;
    return std::holds_alternative<ViewHandler>(record->handler);
}

ViewDialogSlots CTolvanView::GetDialogSlots() const
{
    ViewDialogSlots dialogSlots;
    for (const DialogSlot& slot : m_thrustModifyDlgs)
        dialogSlots.thrustModify.push_back(slot.IsOpen());
    dialogSlots.structureModify = m_structureModifyDlg.IsOpen();
    dialogSlots.safetyFactorsModify = m_safetyFactorsModifyDlg.IsOpen();
    dialogSlots.autorunResults = m_autorunResultsDlg.IsOpen();
    // The lambdas capture this, so the slots must be used while the view lives, as GetCommandState
    // does at once.
    dialogSlots.available = [this](ViewDialog kind) { return m_dialogs.IsAvailable(kind); };
    dialogSlots.handled = [this](unsigned id) { return HasHandler(id); };
    return dialogSlots;
}

CommandState CTolvanView::GetCommandState(unsigned id)
{
    // An id the view's commands give no state for is disabled.
    return m_commands.GetState(id, GetDialogSlots()).value_or(CommandState{false});
}

void CTolvanView::OnCommand(unsigned id)
{
    RunGuarded(GetDocument().GetMessages(), [this, id] {
        // The state is checked again when the command runs, so a stale menu item or shortcut
        // cannot run a disabled command; RunGuarded shows what is thrown.
        if (GetCommandState(id).enabled)
            RunViewCommand(id);
    });
}

void CTolvanView::RunViewCommand(unsigned id)
{
    const CommandRecord* record = FindCommand(id);
    // The view's command logic gets the first chance; a command it ran goes no further, otherwise
    // the record's view handler or provided dialog runs.
    if (!record || m_commands.Run(id))
        return;
    if (const auto* own = std::get_if<ViewHandler>(&record->handler)) {
        RunHandler(*own, record->argument);
        return;
    }
    const auto& dialogs = m_dialogs.documentDialogs;
    if (const auto* kind = std::get_if<DocumentDialog>(&record->handler)) {
        if (const auto dialog = dialogs.find(*kind); dialog != dialogs.end())
            dialog->second(m_document, this);
    }
}

void CTolvanView::OnDistributionParameters()
{
    // Runs the command directly, without the enabled check that OnCommand makes.
    RunViewCommand(DISTRIBUTION_PARAMETERS);
}

void CTolvanView::AddLoad()
{
    // Requests from the logic go through OnCommand, so the command's state still decides.
    OnCommand(ADD_LOAD);
}

void CTolvanView::OnAddLoad()
{
    if (!m_dialogs.loadCases(m_document, this))
        return;
    // The new load is the last active one: with 3 active loads, index 2 is selected.
    m_interaction.SetSelectedLoad(m_document.GetActiveLoadCount() - 1);
    m_document.ReassessLiveLoads(false);
}

void CTolvanView::OnSetLoadPosition()
{
    const int selected = m_interaction.GetSelectedLoad();
    // The position is truncated to whole millimetres before the dialog sees it: 1234.7 gives 1234.
    const int position = static_cast<int>(m_document.GetActiveLoad(selected).GetPosition());
    if (const std::optional<int> entered = m_dialogs.loadPosition(m_document, this, position))
        MoveLoad(selected, *entered);
}

void CTolvanView::OnOptions()
{
    // Only an accepted options dialog recomputes the document.
    if (m_dialogs.options(this))
        m_document.RecomputeAll();
}

// Around the cursor, wherever it is.
void CTolvanView::OnZoom(unsigned id)
{
    // The cursor is mapped into viewport pixels even when it lies outside the view.
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    if (id == ZOOM_IN)
        m_interaction.ZoomIn(CPoint{p.x(), p.y()});
    else
        m_interaction.ZoomOut(CPoint{p.x(), p.y()});
}

void CTolvanView::FindWorstPosition(bool forPier)
{
    // The wait cursor lasts for the whole search, and each trial position goes through the view's
    // logic, which places the load and reassesses.
    const CWaitCursor wait;
    ::FindWorstPosition(m_document, m_interaction.GetSelectedLoad(),
                        forPier ? WorstPositionTarget::Piers : WorstPositionTarget::Spans,
                        [this](int i, double x) { m_interaction.MoveLoad(i, x); });
}

void CTolvanView::MoveLoad(int i, double x)
{
    m_interaction.MoveLoad(i, x);
}

// The menu's items take their commands' states; a chosen item runs its command in this view.
void CTolvanView::ShowContextMenu(ViewHit hit, CPoint client)
{
    const ContextMenu& menu = ContextMenuForHit(hit);
    // The menu deletes itself when closed, and popup does not block.
    auto* popup = new QMenu(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("contextMenu%1").arg(menu.resourceId));
    for (const MenuItem& item : menu.items) {
        if (item.id == SEPARATOR) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(QString::fromStdString(MenuItemText(item)));
        action->setStatusTip(QString::fromStdString(CommandStatusText(item.id)));
        CommandState state{false};
        try {
            state = GetCommandState(item.id);
        } catch (const std::exception&) {}
        ShowCommandState(*action, state);
        const unsigned id = item.id;
        // Only the id is captured, so the state is looked up again when the item runs.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    popup->popup(viewport()->mapToGlobal(QPoint(client.x, client.y)));
}

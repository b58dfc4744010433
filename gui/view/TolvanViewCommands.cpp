// The graphical view's commands: their states from the view's command rules, and what each
// runs, the dialogs through the application's table of factories.
#include <exception>

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>

#include "app/CommandIds.h"
#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "gui/shared/WaitCursor.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewDialogFactories.h"
#include "platform/MessageService.h"

using namespace CommandIds;

ViewDialogSlots CTolvanView::GetDialogSlots() const
{
    ViewDialogSlots dialogSlots;
    for (const DialogSlot& slot : m_archModifyDlgs)
        dialogSlots.archModify.push_back(slot.IsOpen());
    for (const DialogSlot& slot : m_thrustModifyDlgs)
        dialogSlots.thrustModify.push_back(slot.IsOpen());
    dialogSlots.structureModify = m_structureModifyDlg.IsOpen();
    dialogSlots.safetyFactorsModify = m_safetyFactorsModifyDlg.IsOpen();
    dialogSlots.autorunResults = m_autorunResultsDlg.IsOpen();
    dialogSlots.available = [](ViewDialog kind) {
        return GetViewDialogFactories().IsAvailable(kind);
    };
    return dialogSlots;
}

bool CTolvanView::OnCmdMsg(unsigned id, CCmdUI* state)
{
    const std::optional<ViewCommandState> rule = m_commands.GetState(id, GetDialogSlots());
    if (!rule)
        return false;
    if (state) {
        state->Enable(rule->enabled);
        if (rule->check >= 0)
            state->SetCheck(rule->check);
    } else if (rule->enabled) {
        RunViewCommand(id);
    }
    return true;
}

void CTolvanView::OnCommand(unsigned id)
{
    RunGuarded([this, id] { OnCmdMsg(id, nullptr); });
}

void CTolvanView::RunViewCommand(unsigned id)
{
    if (RunDialogCommand(id) || RunModalCommand(id))
        return;
    if (id == ZOOM_IN || id == ZOOM_OUT) {
        OnZoom(id);
        return;
    }
    if (id == FIND_WORST_POSITION || id == FIND_WORST_POSITION_PIER) {
        FindWorstPosition(id == FIND_WORST_POSITION_PIER);
        return;
    }
    m_commands.Run(id);
}

// The property sheet and the modeless dialogs and windows.
bool CTolvanView::RunDialogCommand(unsigned id)
{
    const ViewDialogFactories& f = GetViewDialogFactories();
    switch (id) {
    case EDIT_DETAILS: EditStructure(PROPERTY_PAGE_DETAILS, false); return true;
    case EDIT_ARCH: EditStructure(PROPERTY_PAGE_ARCHES, false); return true;
    case EDIT_PIER:
    case EDIT_ABUTMENT:
    case EDIT_FILL: EditStructure(PROPERTY_PAGE_PIERS, false); return true;
    case EDIT_BACKING: EditStructure(PROPERTY_PAGE_BACKING, false); return true;
    case EDIT_ROAD: EditStructure(PROPERTY_PAGE_ROAD, false); return true;
    case MODIFY_ARCH:
        OpenSpanDialog(m_archModifyDlgs, m_interaction.GetHitArch(), f.archModify);
        return true;
    case ADJUST_THRUST:
        OpenSpanDialog(m_thrustModifyDlgs, m_interaction.GetHitArch(), f.thrustModify);
        return true;
    case MODIFY_STRUCTURE: OpenSingleDialog(m_structureModifyDlg, f.structureModify); return true;
    case MODIFY_SAFETY_FACTORS:
        OpenSingleDialog(m_safetyFactorsModifyDlg, f.safetyFactorsModify);
        return true;
    case AUTORUN: OnAutorun(); return true;
    case SHOW_RESULTS:
    case SHOW_RESULTS_WINDOW: OnShowResults(); return true;
    default: return false;
    }
}

bool CTolvanView::RunModalCommand(unsigned id)
{
    const ViewDialogFactories& f = GetViewDialogFactories();
    switch (id) {
    case SEGMENT_COUNT: f.segmentCount(m_document, this); return true;
    case NOTES: f.notes(m_document, this); return true;
    case DISTRIBUTION_PARAMETERS: OnDistributionParameters(); return true;
    case ADD_LOAD: OnAddLoad(); return true;
    case SET_LOAD_POSITION: OnSetLoadPosition(); return true;
    case OPTIONS: OnOptions(); return true;
    default: return false;
    }
}

void CTolvanView::OnDistributionParameters()
{
    const ViewDialogFactories& f = GetViewDialogFactories();
    if (f.distributionParameters)
        f.distributionParameters(m_document, this);
}

void CTolvanView::OnAddLoad()
{
    if (!GetViewDialogFactories().loadCases(m_document, this))
        return;
    m_interaction.SetSelectedLoad(m_document.GetActiveLoadCount() - 1);
    m_document.ReassessLiveLoads(false);
}

void CTolvanView::OnSetLoadPosition()
{
    const int selected = m_interaction.GetSelectedLoad();
    const int position = static_cast<int>(m_document.GetActiveLoad(selected).GetPosition());
    if (const std::optional<int> entered = GetViewDialogFactories().loadPosition(this, position))
        MoveLoad(selected, *entered);
}

void CTolvanView::OnOptions()
{
    if (GetViewDialogFactories().options(this))
        m_document.RecomputeAll();
}

// Around the cursor, wherever it is.
void CTolvanView::OnZoom(unsigned id)
{
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    if (id == ZOOM_IN)
        m_interaction.ZoomIn(CPoint{p.x(), p.y()});
    else
        m_interaction.ZoomOut(CPoint{p.x(), p.y()});
}

void CTolvanView::FindWorstPosition(bool forPier)
{
    const CWaitCursor wait;
    m_commands.Run(forPier ? FIND_WORST_POSITION_PIER : FIND_WORST_POSITION);
}

void CTolvanView::MoveLoad(int i, double x)
{
    m_interaction.MoveLoad(i, x);
}

// The menu's items take their commands' states; a chosen item runs its command in this view.
void CTolvanView::ShowContextMenu(const ContextMenu& menu, CPoint client)
{
    auto* popup = new QMenu(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("contextMenu%1").arg(menu.resourceId));
    for (const ContextMenuItem& item : menu.items) {
        if (item.id == SEPARATOR) {
            popup->addSeparator();
            continue;
        }
        QAction* action = popup->addAction(QString::fromLatin1(item.text));
        action->setStatusTip(QString::fromStdString(CommandStatusText(item.id)));
        CCmdUI state(item.id);
        try {
            OnCmdMsg(item.id, &state);
        } catch (const std::exception&) {
            state.Enable(false);
        }
        action->setEnabled(state.IsEnabled());
        action->setCheckable(state.IsCheckable());
        action->setChecked(state.IsChecked());
        const unsigned id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    popup->popup(viewport()->mapToGlobal(QPoint(client.x, client.y)));
}

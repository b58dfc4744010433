// The graphical view's commands: their states from their records, and the handlers of those
// the view runs itself or through the application's dialogs.
#include <exception>

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>

#include "app/CommandIds.h"
#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "document/WorstPosition.h"
#include "gui/shared/ActionState.h"
#include "gui/shared/WaitCursor.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewDialogFactories.h"
#include "platform/MessageService.h"

using namespace CommandIds;

// The handlers of the view's commands that open its dialogs and windows or need the window.
const std::map<unsigned, CTolvanView::Handler>& CTolvanView::Handlers()
{
    const auto page = [](int p) { return [p](CTolvanView& v) { v.EditStructure(p, false); }; };
    static const std::map<unsigned, Handler> handlers = {
        {EDIT_DETAILS, page(PROPERTY_PAGE_DETAILS)},
        {EDIT_ARCH, page(PROPERTY_PAGE_ARCHES)},
        {EDIT_PIER, page(PROPERTY_PAGE_PIERS)},
        {EDIT_ABUTMENT, page(PROPERTY_PAGE_PIERS)},
        {EDIT_FILL, page(PROPERTY_PAGE_PIERS)},
        {EDIT_BACKING, page(PROPERTY_PAGE_BACKING)},
        {EDIT_ROAD, page(PROPERTY_PAGE_ROAD)},
        {MODIFY_ARCH,
         [](CTolvanView& v) {
             v.OpenSpanDialog(v.m_archModifyDlgs, v.m_interaction.GetHitArch(),
                              GetViewDialogFactories().archModify);
         }},
        {ADJUST_THRUST,
         [](CTolvanView& v) {
             v.OpenSpanDialog(v.m_thrustModifyDlgs, v.m_interaction.GetHitArch(),
                              GetViewDialogFactories().thrustModify);
         }},
        {MODIFY_STRUCTURE,
         [](CTolvanView& v) {
             v.OpenSingleDialog(v.m_structureModifyDlg, GetViewDialogFactories().structureModify);
         }},
        {MODIFY_SAFETY_FACTORS,
         [](CTolvanView& v) {
             v.OpenSingleDialog(v.m_safetyFactorsModifyDlg,
                                GetViewDialogFactories().safetyFactorsModify);
         }},
        {AUTORUN, [](CTolvanView& v) { v.OnAutorun(); }},
        {SHOW_RESULTS, [](CTolvanView& v) { v.OnShowResults(); }},
        {SHOW_RESULTS_WINDOW, [](CTolvanView& v) { v.OnShowResults(); }},
        {ADD_LOAD, [](CTolvanView& v) { v.OnAddLoad(); }},
        {SET_LOAD_POSITION, [](CTolvanView& v) { v.OnSetLoadPosition(); }},
        {OPTIONS, [](CTolvanView& v) { v.OnOptions(); }},
        {ZOOM_IN, [](CTolvanView& v) { v.OnZoom(ZOOM_IN); }},
        {ZOOM_OUT, [](CTolvanView& v) { v.OnZoom(ZOOM_OUT); }},
        {FIND_WORST_POSITION, [](CTolvanView& v) { v.FindWorstPosition(false); }},
        {FIND_WORST_POSITION_PIER, [](CTolvanView& v) { v.FindWorstPosition(true); }},
    };
    return handlers;
}

bool CTolvanView::HasHandler(unsigned id) const
{
    return Handlers().count(id) > 0 || GetViewDialogFactories().commandDialogs.count(id) > 0;
}

ViewDialogSlots CTolvanView::GetDialogSlots() const
{
    ViewDialogSlots dialogSlots;
    for (const DialogSlot& slot : m_thrustModifyDlgs)
        dialogSlots.thrustModify.push_back(slot.IsOpen());
    dialogSlots.structureModify = m_structureModifyDlg.IsOpen();
    dialogSlots.safetyFactorsModify = m_safetyFactorsModifyDlg.IsOpen();
    dialogSlots.autorunResults = m_autorunResultsDlg.IsOpen();
    dialogSlots.available = [](ViewDialog kind) {
        return GetViewDialogFactories().IsAvailable(kind);
    };
    dialogSlots.handled = [this](unsigned id) { return HasHandler(id); };
    return dialogSlots;
}

CommandState CTolvanView::GetCommandState(unsigned id)
{
    return m_commands.GetState(id, GetDialogSlots()).value_or(CommandState{false});
}

void CTolvanView::OnCommand(unsigned id)
{
    RunGuarded([this, id] {
        if (GetCommandState(id).enabled)
            RunViewCommand(id);
    });
}

void CTolvanView::RunViewCommand(unsigned id)
{
    if (m_commands.Run(id))
        return;
    const auto own = Handlers().find(id);
    if (own != Handlers().end()) {
        own->second(*this);
        return;
    }
    const auto& dialogs = GetViewDialogFactories().commandDialogs;
    if (const auto dialog = dialogs.find(id); dialog != dialogs.end())
        dialog->second(m_document, this);
}

void CTolvanView::OnDistributionParameters()
{
    RunViewCommand(DISTRIBUTION_PARAMETERS);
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
    ::FindWorstPosition(m_document, m_interaction.GetSelectedLoad(),
                        forPier ? WorstPositionTarget::Piers : WorstPositionTarget::Spans,
                        [this](int i, double x) { m_interaction.MoveLoad(i, x); });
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
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    popup->popup(viewport()->mapToGlobal(QPoint(client.x, client.y)));
}

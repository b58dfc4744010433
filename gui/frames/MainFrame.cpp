// The main window around the document windows: its parts, its menus and its placement.
#include "gui/frames/MainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/WindowPlacement.h"
#include "gui/frames/ActionTable.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/DocTemplate.h"
#include "gui/frames/DocumentWindows.h"
#include "gui/frames/KeyIndicators.h"
#include "gui/frames/ZoomCombo.h"
#include "gui/shared/ActionState.h"
#include "gui/shared/DpiScale.h"
#include "gui/view/TolvanView.h"
#include "platform/Settings.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

using namespace CommandIds;

namespace {

constexpr int ZOOM_PLACE_WIDTH = 205;

} // namespace

CMainFrame::CMainFrame(ISettings& profile, IMessageService& messages,
                       IApplicationCommands* application, IDocumentWindows* windows,
                       DialogRunner runDialog, QWidget* parent)
    : QMainWindow(parent),
      m_profile(profile),
      m_messages(messages),
      m_application(application),
      m_windows(windows),
      m_runDialog(std::move(runDialog)),
      m_mdiArea(new QMdiArea(this))
{
    // The area is the central widget, so the window owns it and it fills the space between the
    // toolbar and the status bar.
    setCentralWidget(m_mdiArea);
    // A window that lies beyond the area can still be reached.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The handling is deferred with a zero-delay single shot, so the menus and states are rebuilt
    // once control is back in the event loop, not inside the area's activation signal.
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this,
            [this] { QTimer::singleShot(0, this, [this] { OnActiveWindowChanged(); }); });
}

// The active view's changes stop reaching this frame before its windows go.
CMainFrame::~CMainFrame()
{
    // m_activeView is a QPointer, so it is null once its view is gone and only a live view is
    // disconnected.
    if (m_activeView)
        disconnect(m_activeView, nullptr, this, nullptr);
}

bool CMainFrame::LoadFrame()
{
    setWindowTitle(QString::fromStdString(LoadResourceString(IDS_APP_TITLE)));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tolvank.png")));
    // The order matters: InstallMenus looks up the popups that CreateMenus stored in m_menuSets,
    // and at() throws for a set that was never built.
    PreCreateWindow();
    CreateToolBar();
    CreateStatusBar();
    CreateMenus();
    InstallMenus(MENU_NO_DOCUMENT);
    // A shortcut does not go through a menu that refreshes the states as it opens, so the
    // command's state is asked at the moment the key is pressed.
    m_accelerators = CActionTable::InstallAccelerators(*this, [this](unsigned id) {
        if (UpdateCommand(id).enabled)
            OnCommand(id);
    });
    // The states stand right before any window is activated.
    UpdateCommandStates();
    return true;
}

// 6/7 of the screen, placed at 1/12 of its own size from the top-left corner.
void CMainFrame::PreCreateWindow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window keeps Qt's default geometry.
    if (!screen)
        return;
    const CRect r = InitialFrameRect(screen->geometry().width(), screen->geometry().height());
    setGeometry(r.left, r.top, r.Width(), r.Height());
}

void CMainFrame::CreateToolBar()
{
    // From a scale factor of 1.5 the buttons use icons of twice the size: 32x30 instead of 16x15.
    const bool large = GetDpiScaleFactor() >= 1.5;
    m_toolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    // restoreState matches toolbars by object name, so this name must stay the same from run to
    // run for a stored bar state to apply.
    m_toolBar->setObjectName(QStringLiteral("toolbar%1").arg(VIEW_TOOLBAR));
    m_toolBar->setIconSize(large ? QSize(32, 30) : QSize(16, 15));
    m_toolBar->setMovable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    // The toolbar's buttons call OnCommand directly; OnCommand checks the command's state itself
    // before it runs anything.
    CActionTable::BuildToolBar(*m_toolBar, large, CreateZoomComboPlace(),
                               [this](unsigned id) { OnCommand(id); });
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

// A place 205 pixels wide with the zoom box 10 pixels in from its left edge.
QWidget* CMainFrame::CreateZoomComboPlace()
{
    const double f = GetDpiScaleFactor();
    auto* place = new QWidget(this);
    // The callback looks up the active graphical view each time it is called, so the box is not
    // tied to the view that was active when it was made.
    m_zoomCombo = new CZoomCombo([this] { return ActiveGraphicalView(); }, place);
    m_zoomCombo->setObjectName(QStringLiteral("zoomCombo%1").arg(ZOOM_COMBO));
    // Worked numbers: at a factor of 1.5 the box is 90 pixels wide at a top of 5, and the place is
    // its height plus 10; at 1.0 it is 60 wide at a top of 1, and the place is its height plus 2.
    const int top = f >= 1.5 ? 5 : 1;
    m_zoomCombo->setGeometry(10, top, static_cast<int>(60 * f), m_zoomCombo->sizeHint().height());
    place->setFixedSize(ZOOM_PLACE_WIDTH, m_zoomCombo->sizeHint().height() + 2 * top);
    return place;
}

void CMainFrame::CreateStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar%1").arg(VIEW_STATUS_BAR));
    // The bar may get no lock panes at all, when the lock states cannot be read.
    CKeyIndicators::AddTo(*m_statusBar);
    setStatusBar(m_statusBar);
}

// ---- menus ----

void CMainFrame::CreateMenus()
{
    QMenuBar* bar = menuBar();
    // Every menu set is built once at start-up; each popup refreshes its items from aboutToShow
    // when it opens.
    for (const MenuSet& set : MenuSets()) {
        std::vector<QMenu*> menus =
            CActionTable::BuildMenus(set, bar, [this](unsigned id) { OnCommand(id); });
        for (QMenu* menu : menus)
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(*menu); });
        // The sets are keyed by their resource id, the same key that InstallMenus and
        // UpdateCommandStates look up.
        m_menuSets[set.resourceId] = std::move(menus);
    }
}

// The one menu bar swaps the popups it shows and deletes none: the popup whose command opened
// a modal dialog is still handling that command while the dialog's loop changes the set.
void CMainFrame::InstallMenus(unsigned menuSetId)
{
    // The id stored is the resourceId of the set that GetMenuSet returns, which is the key under
    // which CreateMenus filed its popups.
    m_menuSetId = GetMenuSet(menuSetId).resourceId;
    QMenuBar* bar = menuBar();
    // Only the bar's entries are removed; the popups stay alive in m_menuSets for a later swap.
    for (QAction* popup : bar->actions())
        bar->removeAction(popup);
    for (QMenu* menu : m_menuSets.at(m_menuSetId))
        bar->addAction(menu->menuAction());
}

QAction* CMainFrame::FindMenuAction(unsigned id) const
{
    for (const QAction* popup : menuBar()->actions()) {
        // Only visible items count: the hidden recent-file placeholder carries the same id as the
        // first recent entry.
        for (QAction* action : popup->menu()->actions()) {
            if (CActionTable::CommandId(action) == id && action->isVisible())
                return action;
        }
    }
    return nullptr;
}

void CMainFrame::UpdateMenu(QMenu& menu)
{
    // The lists are filled before the states are shown, so the recent entries, which are made with
    // command ids, get their states in the same pass.
    FillRecentFiles(menu);
    FillWindowList(menu);
    ShowStates(menu.actions());
}

void CMainFrame::UpdateCommandStates()
{
    // Only the installed set is updated; the popups of the other sets get their states when they
    // are installed and opened.
    for (const QMenu* menu : m_menuSets.at(m_menuSetId))
        ShowStates(menu->actions());
    UpdateToolBar();
}

void CMainFrame::UpdateToolBar()
{
    ShowStates(m_toolBar->actions());
}

void CMainFrame::ShowStates(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        // An action whose command id is 0, such as a separator or a window-list entry, carries no
        // command and keeps its state.
        if (const unsigned id = CActionTable::CommandId(action))
            ShowCommandState(*action, UpdateCommand(id));
    }
}

// The menus follow the kind of the active document window; the zoom box is enabled only
// while a graphical view is active.
void CMainFrame::OnActiveWindowChanged()
{
    const CChildFrame* frame = MDIGetActive();
    // With no active frame the set for no document is used; otherwise the set is the one of the
    // frame's template.
    const unsigned menuSetId = frame ? frame->GetTemplate().GetResourceId() : MENU_NO_DOCUMENT;
    // The menus are swapped only when the set differs, so switching between two windows of the
    // same kind keeps the bar as it is.
    if (menuSetId != m_menuSetId)
        InstallMenus(menuSetId);
    // The view is tracked before the states are updated, so the view commands are asked of the
    // newly active view.
    TrackActiveView();
    UpdateCommandStates();
}

// The graphical view that becomes active takes the zoom box and reports its changes to the
// commands' states; without one the zoom box is disabled.
void CMainFrame::TrackActiveView()
{
    CTolvanView* view = ActiveGraphicalView();
    // The view that loses activation is told so, and its state changes no longer reach this frame.
    if (m_activeView && m_activeView != view) {
        m_activeView->OnActivateView(false);
        disconnect(m_activeView, &CTolvanView::CommandStatesChanged, this, nullptr);
    }
    // The signal is connected only for a newly active view; reconnecting the same view would make
    // each change update the states twice.
    if (view && view != m_activeView)
        connect(view, &CTolvanView::CommandStatesChanged, this, &CMainFrame::UpdateCommandStates);
    m_activeView = view;
    // The active view is told on every change of the active window, even when it stays the same.
    if (view)
        view->OnActivateView(true);
    else
        m_zoomCombo->setEnabled(false);
}

CChildFrame* CMainFrame::MDIGetActive() const
{
    // A sub-window that is not a CChildFrame counts as no active frame.
    return qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
}

// ---- placement ----

void CMainFrame::ActivateFrame()
{
    if (m_restorePlacement) {
        m_restorePlacement = false;
        RestoreWindowState();
    } else if (isMinimized()) {
        // After the first activation only a minimized window is restored; its size and place stay
        // as they are.
        showNormal();
    }
    raise();
    activateWindow();
}

void CMainFrame::RestoreWindowState()
{
    // Each border is half of the difference between the frame and the client size: a frame 1000
    // wide around a client 984 wide gives 8.
    const int borderWidth = (frameGeometry().width() - geometry().width()) / 2;
    const int borderHeight = (frameGeometry().height() - geometry().height()) / 2;
    const WindowPlacement placement = LoadWindowPlacement(m_profile, borderWidth, borderHeight);
    if (const std::optional<ControlBarState> bars = LoadControlBarState(m_profile)) {
        // The toolbars' layout is stored as base64 text of saveState's bytes.
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(bars->toolbars)));
        m_statusBar->setVisible(bars->statusBarVisible);
    }
    const CRect& r = placement.normalPosition;
    // The window is made normal first, so that setGeometry sets its normal position and not the
    // size of a maximized window.
    if (isMaximized() || isMinimized())
        showNormal();
    setGeometry(r.left, r.top, r.Width(), r.Height());
    if (IsMaximizedShowCommand(placement.showCmd))
        showMaximized();
    else if (IsMinimizedShowCommand(placement.showCmd))
        setWindowState((placement.flags & PLACEMENT_RESTORE_TO_MAXIMIZED ? Qt::WindowMaximized
                                                                         : Qt::WindowNoState) |
                       Qt::WindowMinimized);
    else
        show();
}

void CMainFrame::SaveWindowState()
{
    WindowPlacement placement;
    if (isMinimized()) {
        placement.showCmd = static_cast<int>(ShowCommand::ShowMinimized);
        // While minimized, Qt's window state can also hold the maximized flag; the placement flag
        // records it.
        placement.flags = isMaximized() ? PLACEMENT_RESTORE_TO_MAXIMIZED : 0;
    } else {
        placement.showCmd =
            static_cast<int>(isMaximized() ? ShowCommand::ShowMaximized : ShowCommand::ShowNormal);
    }
    // When Qt has no valid normal geometry, the current geometry is stored instead.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    // The rectangle stores right and bottom edges: left 100, top 50, 800 by 600 gives {100, 50,
    // 900, 650}.
    placement.normalPosition = {normal.left(), normal.top(), normal.left() + normal.width(),
                                normal.top() + normal.height()};
    SaveWindowPlacement(m_profile, placement);
    SaveControlBarState(m_profile,
                        {saveState().toBase64().toStdString(), !m_statusBar->isHidden()});
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The placement is saved before any document is asked, so it is stored even when the close is
    // then cancelled.
    SaveWindowState();
    if (m_windows && !m_windows->SaveAllModified()) {
        // An ignored event leaves the window and every document open.
        event->ignore();
        return;
    }
    // Without a document manager the frame closes without asking about any document.
    if (m_windows)
        m_windows->CloseAllDocuments();
    QMainWindow::closeEvent(event);
}

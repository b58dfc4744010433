// The main window: a multi-document frame with the menus of the active window's kind, the
// toolbar with the zoom box, the status bar, and its placement kept in the profile.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "commands/CommandRecord.h"
#include "gui/shared/DialogRunner.h"

class CChildFrame;
class CTolvanTextView;
class CTolvanView;
class CViewPrinter;
class CZoomCombo;
class IApplicationCommands;
class IDocumentWindows;
class IMessageService;
class ISettings;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The profile keeps the window's placement. The application's commands and the documents'
    // windows are not owned; without them the frame has no application commands and closes
    // without asking. The print and preview dialogs run with runDialog; what a command throws
    // is shown through messages.
    CMainFrame(ISettings& profile, IMessageService& messages,
               IApplicationCommands* application = nullptr, IDocumentWindows* windows = nullptr,
               DialogRunner runDialog = ExecDialog, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Size and place of a first run, then the menus, toolbar, zoom box and status bar, each
    // command in its state; false fails start-up.
    bool LoadFrame();
    // The first call applies the placement stored in the profile and shows the window with
    // its stored show command; every call brings the window to the front.
    void ActivateFrame();

    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    // The active document window, or null.
    CChildFrame* MDIGetActive() const;
    // The toolbar's zoom box; the graphical view enables it and writes its zoom into it.
    CZoomCombo* GetZoomCombo() const { return m_zoomCombo; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    // The menu set shown (128 no document, 129 graphical window, 130 report window).
    unsigned GetMenuSetId() const { return m_menuSetId; }
    // The shown menus' item of a command, its state as last updated; null when they lack it.
    QAction* FindMenuAction(unsigned id) const;

    // ---- commands ----
    // Runs a command when it is enabled: a view command in the active graphical view, any
    // other through its record or the handler this frame registered for it.
    void OnCommand(unsigned id);
    // The command's state from its record in the active window; disabled for an unknown id.
    CommandState UpdateCommand(unsigned id);
    // After a print job that wrote a file (a PDF when no printer is installed), the status
    // bar says where; nothing for an empty path.
    void ShowPdfPrinted(const std::string& pdfPath);
    // Menu items, toolbar buttons and the zoom box take the states of their commands; a menu
    // also fills its lists (recent files, windows) as it opens.
    void UpdateMenu(QMenu& menu);
    void UpdateToolBar();

protected:
    // Stores the placement and the bar state, then asks every modified document whether to
    // save; closes them all unless one is cancelled.
    void closeEvent(QCloseEvent* event) override;

private:
    void PreCreateWindow();
    void CreateToolBar();
    QWidget* CreateZoomComboPlace();
    void CreateStatusBar();
    void CreateMenus();
    void InstallMenus(unsigned menuSetId);
    void OnActiveWindowChanged();
    void TrackActiveView();
    // The shown menus' items and the toolbar's buttons take their commands' states.
    void UpdateCommandStates();
    // The actions that carry a command take its state.
    void ShowStates(const QList<QAction*>& actions);
    void SaveWindowState();
    void RestoreWindowState();

    // ---- commands (MainFrameCommands.cpp) ----
    // Whether this frame runs the handler a record names: its own, or the application's while
    // it has one.
    bool HasHandler(const CommandRecord& record) const;
    void RunHandler(const CommandRecord& record);
    void RunFrameHandler(FrameHandler handler);
    void RunAppHandler(AppHandler handler, int argument);
    CommandContext MakeContext() const;
    CTolvanView* ActiveGraphicalView() const;
    CTolvanTextView* ActiveTextView() const;
    CViewPrinter GraphicalPrintJob() const;
    CViewPrinter ActivePrintJob() const;
    void RunPrintJob(CViewPrinter job, bool withDialog);
    void PreviewActiveView();
    void CopyActiveView();
    void OpenNewWindow();
    void FillRecentFiles(QMenu& menu);
    void FillWindowList(QMenu& menu);
    void CloseActiveDocument();

    ISettings& m_profile;
    IMessageService& m_messages; // shows what a command throws
    IApplicationCommands* m_application;
    IDocumentWindows* m_windows;
    DialogRunner m_runDialog;
    QStatusBar* m_statusBar = nullptr; // the parts are owned by the window
    QToolBar* m_toolBar = nullptr;
    CZoomCombo* m_zoomCombo = nullptr;
    bool m_restorePlacement = true; // the stored placement waits for the first activation
    QMdiArea* m_mdiArea;
    std::vector<QAction*> m_accelerators;
    unsigned m_menuSetId = 0;
    // The popups of each menu set, made once and owned by the one menu bar.
    std::map<unsigned, std::vector<QMenu*>> m_menuSets;
    // The graphical view that holds the zoom box and reports its changes.
    QPointer<CTolvanView> m_activeView;
};

// The main frame's command routing and the commands of the frame, the application, the
// documents and the document windows.
#include <exception>

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

#include "app/RecentFileList.h"
#include "document/TolvanDoc.h"
#include "gui/frames/ActionTable.h"
#include "gui/frames/ApplicationCommands.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/DocumentWindows.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/SplitterFrame.h"
#include "gui/view/TolvanTextView.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewClipboard.h"
#include "gui/view/ViewPrinter.h"
#include "platform/MessageService.h"

using namespace CommandIds;

namespace {

const char* const DYNAMIC_ITEM_PROPERTY = "tolvanDynamicItem";

// Runs a command or fills its state: enabled as given, checked when check is 0 or 1.
bool Handle(CCmdUI* state, bool enabled, const std::function<void()>& run, int check = -1)
{
    if (state) {
        state->Enable(enabled);
        if (check >= 0)
            state->SetCheck(check);
    } else if (enabled) {
        RunGuarded(run);
    }
    return true;
}

void RemoveDynamicItems(QMenu& menu)
{
    for (QAction* action : menu.actions()) {
        if (action->property(DYNAMIC_ITEM_PROPERTY).toBool()) {
            menu.removeAction(action);
            delete action;
        }
    }
}

QAction* FindItem(const QMenu& menu, unsigned id)
{
    for (QAction* action : menu.actions()) {
        if (CActionTable::CommandId(action) == id)
            return action;
    }
    return nullptr;
}

} // namespace

// ---- routing ----

void CMainFrame::OnCommand(unsigned id)
{
    CChildFrame* frame = MDIGetActive();
    auto* view = frame ? dynamic_cast<ICommandTarget*>(frame->GetActiveView()) : nullptr;
    RunGuarded([&] {
        if (!view || !view->OnCmdMsg(id, nullptr))
            OnCmdMsg(id, nullptr);
    });
}

// A state that cannot be found disables the command quietly: the toolbar asks several times
// a second, so a message would repeat without end.
CCmdUI CMainFrame::UpdateCommand(unsigned id)
{
    CCmdUI state(id);
    CChildFrame* frame = MDIGetActive();
    auto* view = frame ? dynamic_cast<ICommandTarget*>(frame->GetActiveView()) : nullptr;
    try {
        if ((!view || !view->OnCmdMsg(id, &state)) && !OnCmdMsg(id, &state))
            state.Enable(false);
    } catch (const std::exception&) {
        state.Enable(false);
    }
    return state;
}

bool CMainFrame::OnCmdMsg(unsigned id, CCmdUI* state)
{
    return OnPrintCommand(id, state) || OnDocumentCommand(id, state) ||
           OnWindowCommand(id, state) || OnApplicationCommand(id, state);
}

// ---- the application ----

bool CMainFrame::OnApplicationCommand(unsigned id, CCmdUI* state)
{
    IApplicationCommands* app = m_application;
    if (!app)
        return false;
    if (id >= FILE_MRU_FIRST && id <= FILE_MRU_LAST) {
        const int index = static_cast<int>(id - FILE_MRU_FIRST);
        const int count =
            m_windows ? static_cast<int>(m_windows->GetRecentFiles().Entries().size()) : 0;
        return Handle(state, index < count, [app, index] { app->OnOpenRecentFile(index); });
    }
    switch (id) {
    case FILE_NEW: return Handle(state, true, [app] { app->OnFileNew(); });
    case FILE_OPEN: return Handle(state, true, [app] { app->OnFileOpen(); });
    case FILE_PRINT_SETUP: return Handle(state, true, [app] { app->OnFilePrintSetup(); });
    case APP_EXIT: return Handle(state, true, [app] { app->OnAppExit(); });
    case APP_ABOUT: return Handle(state, true, [app] { app->OnAppAbout(); });
    case SUPPORT_WEBSITE: return Handle(state, true, [app] { app->OpenSupportWebsite(); });
    case SUPPORT_MAIL: return Handle(state, true, [app] { app->SendSupportMail(); });
    case UPDATES: return Handle(state, true, [app] { app->OnUpdates(); });
    default: return false;
    }
}

// ---- the active document ----

bool CMainFrame::OnDocumentCommand(unsigned id, CCmdUI* state)
{
    CChildFrame* frame = MDIGetActive();
    if (!frame || (id != FILE_SAVE && id != FILE_SAVE_AS && id != FILE_CLOSE))
        return false;
    CTolvanDoc& document = frame->GetDocument();
    switch (id) {
    case FILE_SAVE: return Handle(state, true, [&document] { document.DoFileSave(); });
    case FILE_SAVE_AS: return Handle(state, true, [&document] { document.DoSave("", true); });
    default: return Handle(state, true, [this] { CloseActiveDocument(); });
    }
}

// Closes every window of the active document once it agreed to close.
void CMainFrame::CloseActiveDocument()
{
    CChildFrame* frame = MDIGetActive();
    if (!frame || !m_windows || !frame->GetDocument().SaveModified())
        return;
    m_windows->CloseDocument(frame->GetDocument());
}

// ---- the frame and its windows ----

bool CMainFrame::OnWindowCommand(unsigned id, CCmdUI* state)
{
    CChildFrame* frame = MDIGetActive();
    auto* splitter = frame ? qobject_cast<CSplitterFrame*>(frame->widget()) : nullptr;
    IDocumentWindows* windows = m_windows;
    switch (id) {
    case VIEW_TOOLBAR:
        return Handle(
            state, true, [this] { m_toolBar->setVisible(m_toolBar->isHidden()); },
            m_toolBar->isHidden() ? 0 : 1);
    case VIEW_STATUS_BAR:
        return Handle(
            state, true, [this] { m_statusBar->setVisible(m_statusBar->isHidden()); },
            m_statusBar->isHidden() ? 0 : 1);
    case WINDOW_NEW:
        return Handle(state, frame && windows, [frame, windows] {
            windows->CreateNewFrame(frame->GetDocument(), frame->GetTemplate());
        });
    case WINDOW_CASCADE:
        return Handle(state, frame != nullptr, [this] { m_mdiArea->cascadeSubWindows(); });
    case WINDOW_TILE:
        return Handle(state, frame != nullptr, [this] { m_mdiArea->tileSubWindows(); });
    case NEXT_PANE:
    case PREV_PANE:
        return Handle(state, splitter != nullptr, [splitter] { splitter->FocusOtherPane(); });
    case ZOOM_LEVEL_LABEL: return Handle(state, true, [] {});
    default: return false;
    }
}

// ---- printing and copy ----

bool CMainFrame::OnPrintCommand(unsigned id, CCmdUI* state)
{
    if (id != FILE_PRINT && id != FILE_PRINT_DIRECT && id != FILE_PRINT_PREVIEW && id != EDIT_COPY)
        return false;
    CChildFrame* frame = MDIGetActive();
    IDocumentObserver* active = frame ? frame->GetActiveView() : nullptr;
    QPrinter* printer = m_application ? m_application->GetPrinter() : nullptr;
    if (auto* view = dynamic_cast<CTolvanView*>(active)) {
        const bool complete = view->GetDocument().GetModifiedStructure().IsComplete();
        CViewPrinter job(view->GetDocument(), view, CViewPrinter::ReportSource::Rebuild);
        switch (id) {
        case FILE_PRINT:
            return Handle(state, complete && printer, [this, job] { RunPrintJob(job, true); });
        case FILE_PRINT_DIRECT:
            return Handle(state, printer != nullptr, [this, job] { RunPrintJob(job, false); });
        case FILE_PRINT_PREVIEW:
            return Handle(state, printer != nullptr,
                          [this, job, printer]() mutable { job.Preview(*printer, this); });
        default: return Handle(state, complete, [view] { CViewClipboard::CopyDrawing(*view); });
        }
    }
    auto* text = dynamic_cast<CTolvanTextView*>(active);
    if (!text || id == FILE_PRINT_DIRECT)
        return false;
    switch (id) {
    case FILE_PRINT:
        return Handle(state, printer != nullptr,
                      [this, text] { RunPrintJob(text->PrintJob(), true); });
    case FILE_PRINT_PREVIEW:
        return Handle(state, printer != nullptr,
                      [this, text, printer] { text->PrintJob().Preview(*printer, this); });
    default: return Handle(state, true, [text] { text->OnEditCopy(); });
    }
}

void CMainFrame::RunPrintJob(CViewPrinter job, bool withDialog)
{
    QPrinter* printer = m_application ? m_application->GetPrinter() : nullptr;
    if (!printer)
        return;
    const bool printed = withDialog ? job.Print(*printer, this) : job.PrintDirect(*printer);
    if (printed)
        ShowPdfPrinted(job.GetPdfPath());
}

void CMainFrame::ShowPdfPrinted(const std::string& pdfPath)
{
    if (!pdfPath.empty())
        m_statusBar->showMessage(QString::fromStdString(CViewPrinter::PdfPrintedText(pdfPath)));
}

// ---- lists in the menus ----

// The recent files in place of the "Recent File" item; the item itself, disabled, without any.
void CMainFrame::FillRecentFiles(QMenu& menu)
{
    if (!m_windows || !FindItem(menu, FILE_MRU_FIRST))
        return;
    // The first entry of the last showing carries the placeholder's id: the entries go first.
    RemoveDynamicItems(menu);
    QAction* placeholder = FindItem(menu, FILE_MRU_FIRST);
    const std::vector<std::string>& entries = m_windows->GetRecentFiles().Entries();
    placeholder->setVisible(entries.empty());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const unsigned id = FILE_MRU_FIRST + static_cast<unsigned>(i);
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(QString::fromStdString(entries[i])));
        QAction* item =
            CActionTable::MakeAction(text, id, &menu, [this](unsigned c) { OnCommand(c); });
        item->setProperty(DYNAMIC_ITEM_PROPERTY, true);
        menu.insertAction(placeholder, item);
    }
}

// The open document windows after the Window menu's commands, the active one checked.
void CMainFrame::FillWindowList(QMenu& menu)
{
    if (!FindItem(menu, WINDOW_NEW))
        return;
    RemoveDynamicItems(menu);
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    menu.addSeparator()->setProperty(DYNAMIC_ITEM_PROPERTY, true);
    for (int i = 0; i < windows.size(); ++i) {
        QPointer<QMdiSubWindow> window = windows[i];
        QAction* item =
            menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        item->setProperty(DYNAMIC_ITEM_PROPERTY, true);
        item->setCheckable(true);
        item->setChecked(window == m_mdiArea->currentSubWindow());
        connect(item, &QAction::triggered, this, [this, window] {
            if (window)
                m_mdiArea->setActiveSubWindow(window);
        });
    }
}

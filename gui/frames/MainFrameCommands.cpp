// The main frame's command routing and the commands of the frame, the application, the
// documents and the document windows.
#include <exception>
#include <variant>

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

// This property marks the items added while a menu opens, so that the next opening can find and
// remove them.
const char* const DYNAMIC_ITEM_PROPERTY = "tolvanDynamicItem";

void RemoveDynamicItems(QMenu& menu)
{
    // Only marked items go; the menu's fixed commands and the placeholder stay.
    for (QAction* action : menu.actions()) {
        if (action->property(DYNAMIC_ITEM_PROPERTY).toBool()) {
            menu.removeAction(action);
            // The items have the menu as parent, so without this delete they would pile up until
            // the menu itself is destroyed.
            delete action;
        }
    }
}

// Returns the first item with the id, visible or not, so the hidden placeholder is found too.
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
    const CommandRecord* record = FindCommand(id);
    // An id without a record is ignored.
    if (!record)
        return;
    // View commands go straight to the active graphical view, and to nothing when there is none;
    // they are not run through RunGuarded or the state check below.
    if (record->scope == CommandScope::View) {
        if (CTolvanView* view = ActiveGraphicalView())
            view->OnCommand(id);
        return;
    }
    // RunGuarded hands whatever the command throws to m_messages.
    RunGuarded(m_messages, [&] {
        // The state is checked again when the command runs, because menu and toolbar triggers
        // reach this point without being refreshed first.
        if (!UpdateCommand(id).enabled)
            return;
        // A record's own run function is used before its handler.
        if (record->run) {
            CommandContext context = MakeContext();
            record->run(context);
        } else {
            RunHandler(*record);
        }
    });
}

// A state that cannot be found disables the command quietly: the states are asked again and
// again, so a message would repeat without end.
CommandState CMainFrame::UpdateCommand(unsigned id)
{
    const CommandRecord* record = FindCommand(id);
    // An unknown id is disabled.
    if (!record)
        return {false};
    try {
        if (record->scope == CommandScope::View) {
            CTolvanView* view = ActiveGraphicalView();
            return view ? view->GetCommandState(id) : CommandState{false};
        }
        // StateIn gets the active window's context and whether this frame can run the record's
        // handler.
        return record->StateIn(MakeContext(), HasHandler(*record));
    } catch (const std::exception&) {
        return {false};
    }
}

CommandContext CMainFrame::MakeContext() const
{
    // Without an active frame the context keeps its defaults: no document, no view kind and no
    // panes.
    CommandContext context;
    CChildFrame* frame = MDIGetActive();
    if (frame) {
        context.document = &frame->GetDocument();
        const IDocumentObserver* view = frame->GetActiveView();
        // A frame with no active view reports ViewKind::Other.
        context.activeView = view ? view->GetViewKind() : ViewKind::Other;
        // The panes flag is set only when the frame's widget is a splitter.
        context.panes = qobject_cast<CSplitterFrame*>(frame->widget()) != nullptr;
    }
    // The printer flag is true only when there is an application and it returns a printer.
    context.printer = m_application && m_application->GetPrinter();
    context.toolbarShown = !m_toolBar->isHidden();
    context.statusBarShown = !m_statusBar->isHidden();
    context.newWindows = m_windows != nullptr;
    // The number of recent files, or 0 without a document manager.
    context.recentFiles =
        m_windows ? static_cast<int>(m_windows->GetRecentFiles().Entries().size()) : 0;
    return context;
}

CTolvanView* CMainFrame::ActiveGraphicalView() const
{
    const CChildFrame* frame = MDIGetActive();
    // dynamic_cast gives null when the active view is not graphical, for example in a report
    // window.
    return frame ? dynamic_cast<CTolvanView*>(frame->GetActiveView()) : nullptr;
}

// ---- handlers ----

bool CMainFrame::HasHandler(const CommandRecord& record) const
{
    // Frame handlers are always this frame's own; application handlers count only while
    // m_application is set.
    return std::holds_alternative<FrameHandler>(record.handler) ||
           (m_application && std::holds_alternative<AppHandler>(record.handler));
}

void CMainFrame::RunHandler(const CommandRecord& record)
{
    // A record with neither kind of handler runs nothing.
    if (const auto* own = std::get_if<FrameHandler>(&record.handler))
        RunFrameHandler(*own);
    else if (const auto* app = std::get_if<AppHandler>(&record.handler))
        RunAppHandler(*app, record.argument);
}

void CMainFrame::RunFrameHandler(FrameHandler handler)
{
    switch (handler) {
    case FrameHandler::CloseDocument: CloseActiveDocument(); break;
    // The toggles flip visibility: a hidden bar is shown and a shown one is hidden.
    case FrameHandler::ToggleToolBar: m_toolBar->setVisible(m_toolBar->isHidden()); break;
    case FrameHandler::ToggleStatusBar: m_statusBar->setVisible(m_statusBar->isHidden()); break;
    case FrameHandler::NewWindow: OpenNewWindow(); break;
    case FrameHandler::CascadeWindows: m_mdiArea->cascadeSubWindows(); break;
    case FrameHandler::TileWindows: m_mdiArea->tileSubWindows(); break;
    case FrameHandler::OtherPane:
        qobject_cast<CSplitterFrame*>(MDIGetActive()->widget())->FocusOtherPane();
        break;
    case FrameHandler::Print: RunPrintJob(ActivePrintJob(), true); break;
    case FrameHandler::PrintDirect: RunPrintJob(GraphicalPrintJob(), false); break;
    case FrameHandler::PrintPreview: PreviewActiveView(); break;
    case FrameHandler::Copy: CopyActiveView(); break;
    }
}

void CMainFrame::RunAppHandler(AppHandler handler, int argument)
{
    // Of these cases only RecentFile uses the record's argument.
    IApplicationCommands& app = *m_application;
    switch (handler) {
    case AppHandler::NewFile: app.OnFileNew(); break;
    case AppHandler::OpenFile: app.OnFileOpen(); break;
    case AppHandler::PrintSetup: app.OnFilePrintSetup(); break;
    case AppHandler::Exit: app.OnAppExit(); break;
    case AppHandler::About: app.OnAppAbout(); break;
    case AppHandler::SupportWebsite: app.OpenSupportWebsite(); break;
    case AppHandler::SupportMail: app.SendSupportMail(); break;
    case AppHandler::Updates: app.OnUpdates(); break;
    case AppHandler::RecentFile: app.OnOpenRecentFile(argument); break;
    }
}

void CMainFrame::OpenNewWindow()
{
    CChildFrame* frame = MDIGetActive();
    // The new frame shows the same document with the same template as the active one.
    m_windows->CreateNewFrame(frame->GetDocument(), frame->GetTemplate());
}

// Closes every window of the active document once it agreed to close.
void CMainFrame::CloseActiveDocument()
{
    CChildFrame* frame = MDIGetActive();
    // Nothing happens when SaveModified returns false, or when there is no active frame or no
    // document manager.
    if (!frame || !m_windows || !frame->GetDocument().SaveModified())
        return;
    // Every frame of the document closes, not just the active one.
    m_windows->CloseDocument(frame->GetDocument());
}

// ---- printing and copy ----

CTolvanTextView* CMainFrame::ActiveTextView() const
{
    return dynamic_cast<CTolvanTextView*>(MDIGetActive()->GetActiveView());
}

CViewPrinter CMainFrame::GraphicalPrintJob() const
{
    CTolvanView* view = ActiveGraphicalView();
    // The graphical view's job is made with ReportSource::Rebuild.
    return CViewPrinter(view->GetDocument(), view, CViewPrinter::ReportSource::Rebuild);
}

// The text view's job, else the graphical view's.
CViewPrinter CMainFrame::ActivePrintJob() const
{
    CTolvanTextView* report = ActiveTextView();
    return report ? report->PrintJob() : GraphicalPrintJob();
}

void CMainFrame::PreviewActiveView()
{
    if (QPrinter* printer = m_application ? m_application->GetPrinter() : nullptr)
        ActivePrintJob().Preview(*printer, m_runDialog, this);
}

void CMainFrame::CopyActiveView()
{
    // A report window copies through its text view; any other window copies the active graphical
    // view's drawing.
    if (CTolvanTextView* report = ActiveTextView())
        report->OnEditCopy();
    else
        CViewClipboard::CopyDrawing(*ActiveGraphicalView());
}

void CMainFrame::RunPrintJob(CViewPrinter job, bool withDialog)
{
    QPrinter* printer = m_application ? m_application->GetPrinter() : nullptr;
    if (!printer)
        return;
    // Print and PrintDirect both get the dialog runner and this frame as the parent.
    const bool printed = withDialog ? job.Print(*printer, m_runDialog, this)
                                    : job.PrintDirect(*printer, m_runDialog, this);
    // The status bar message appears only when the job reports that it printed.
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
    // Only the menu that holds the placeholder is filled, and only when a document manager can
    // supply the list.
    if (!m_windows || !FindItem(menu, FILE_MRU_FIRST))
        return;
    // The first entry of the last showing carries the placeholder's id: the entries go first.
    RemoveDynamicItems(menu);
    QAction* placeholder = FindItem(menu, FILE_MRU_FIRST);
    const std::vector<std::string>& entries = m_windows->GetRecentFiles().Entries();
    // The placeholder shows only when the list is empty; while hidden it still marks where the
    // entries go.
    placeholder->setVisible(entries.empty());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The ids run on from the placeholder's: the third entry gets FILE_MRU_FIRST + 2 and the
        // text "&3 " followed by its path.
        const unsigned id = FILE_MRU_FIRST + static_cast<unsigned>(i);
        const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(QString::fromStdString(entries[i])));
        QAction* item =
            CActionTable::MakeAction(text, id, &menu, [this](unsigned c) { OnCommand(c); });
        item->setProperty(DYNAMIC_ITEM_PROPERTY, true);
        // Each entry is inserted just before the placeholder, so entries A and B end up as A, B,
        // placeholder, in list order.
        menu.insertAction(placeholder, item);
    }
}

// The open document windows after the Window menu's commands, the active one checked.
void CMainFrame::FillWindowList(QMenu& menu)
{
    // Only the Window menu, the one that holds the New Window item, gets the list.
    if (!FindItem(menu, WINDOW_NEW))
        return;
    // The separator and the entries of the last showing are removed before the list is rebuilt.
    RemoveDynamicItems(menu);
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    // Without any open window no separator is added either.
    if (windows.isEmpty())
        return;
    menu.addSeparator()->setProperty(DYNAMIC_ITEM_PROPERTY, true);
    for (int i = 0; i < windows.size(); ++i) {
        // The guarded pointer becomes null if the window closes before its item is chosen;
        // choosing it then does nothing.
        QPointer<QMdiSubWindow> window = windows[i];
        QAction* item =
            menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        item->setProperty(DYNAMIC_ITEM_PROPERTY, true);
        item->setCheckable(true);
        // Only the entry of the current sub-window is checked.
        item->setChecked(window == m_mdiArea->currentSubWindow());
        connect(item, &QAction::triggered, this, [this, window] {
            if (window)
                m_mdiArea->setActiveSubWindow(window);
        });
    }
}

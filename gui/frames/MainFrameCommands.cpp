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
    const CommandRecord* record = FindCommand(id);
    if (!record)
        return;
    if (record->scope == CommandScope::View) {
        if (CTolvanView* view = ActiveGraphicalView())
            view->OnCommand(id);
        return;
    }
    RunGuarded([&] {
        if (!UpdateCommand(id).enabled)
            return;
        if (record->run) {
            CommandContext context = MakeContext();
            record->run(context);
        } else {
            m_handlers.at(id)();
        }
    });
}

// A state that cannot be found disables the command quietly: the states are asked again and
// again, so a message would repeat without end.
CommandState CMainFrame::UpdateCommand(unsigned id)
{
    const CommandRecord* record = FindCommand(id);
    if (!record)
        return {false};
    try {
        if (record->scope == CommandScope::View) {
            CTolvanView* view = ActiveGraphicalView();
            return view ? view->GetCommandState(id) : CommandState{false};
        }
        return record->StateIn(MakeContext(), m_handlers.count(id) > 0);
    } catch (const std::exception&) {
        return {false};
    }
}

CommandContext CMainFrame::MakeContext() const
{
    CommandContext context;
    CChildFrame* frame = MDIGetActive();
    if (frame) {
        context.document = &frame->GetDocument();
        const IDocumentObserver* view = frame->GetActiveView();
        context.activeView = view ? view->GetViewKind() : ViewKind::Other;
        context.panes = qobject_cast<CSplitterFrame*>(frame->widget()) != nullptr;
    }
    context.printer = m_application && m_application->GetPrinter();
    context.toolbarShown = !m_toolBar->isHidden();
    context.statusBarShown = !m_statusBar->isHidden();
    context.newWindows = m_windows != nullptr;
    context.recentFiles =
        m_windows ? static_cast<int>(m_windows->GetRecentFiles().Entries().size()) : 0;
    return context;
}

CTolvanView* CMainFrame::ActiveGraphicalView() const
{
    const CChildFrame* frame = MDIGetActive();
    return frame ? dynamic_cast<CTolvanView*>(frame->GetActiveView()) : nullptr;
}

// ---- handlers ----

void CMainFrame::RegisterHandlers()
{
    m_handlers[FILE_CLOSE] = [this] { CloseActiveDocument(); };
    m_handlers[VIEW_TOOLBAR] = [this] { m_toolBar->setVisible(m_toolBar->isHidden()); };
    m_handlers[VIEW_STATUS_BAR] = [this] { m_statusBar->setVisible(m_statusBar->isHidden()); };
    m_handlers[WINDOW_NEW] = [this] {
        CChildFrame* frame = MDIGetActive();
        m_windows->CreateNewFrame(frame->GetDocument(), frame->GetTemplate());
    };
    m_handlers[WINDOW_CASCADE] = [this] { m_mdiArea->cascadeSubWindows(); };
    m_handlers[WINDOW_TILE] = [this] { m_mdiArea->tileSubWindows(); };
    const auto otherPane = [this] {
        qobject_cast<CSplitterFrame*>(MDIGetActive()->widget())->FocusOtherPane();
    };
    m_handlers[NEXT_PANE] = otherPane;
    m_handlers[PREV_PANE] = otherPane;
    RegisterPrintHandlers();
    if (m_application)
        RegisterApplicationHandlers();
}

void CMainFrame::RegisterApplicationHandlers()
{
    IApplicationCommands* app = m_application;
    m_handlers[FILE_NEW] = [app] { app->OnFileNew(); };
    m_handlers[FILE_OPEN] = [app] { app->OnFileOpen(); };
    m_handlers[FILE_PRINT_SETUP] = [app] { app->OnFilePrintSetup(); };
    m_handlers[APP_EXIT] = [app] { app->OnAppExit(); };
    m_handlers[APP_ABOUT] = [app] { app->OnAppAbout(); };
    m_handlers[SUPPORT_WEBSITE] = [app] { app->OpenSupportWebsite(); };
    m_handlers[SUPPORT_MAIL] = [app] { app->SendSupportMail(); };
    m_handlers[UPDATES] = [app] { app->OnUpdates(); };
    for (unsigned id = FILE_MRU_FIRST; id <= FILE_MRU_LAST; ++id) {
        const int index = static_cast<int>(id - FILE_MRU_FIRST);
        m_handlers[id] = [app, index] { app->OnOpenRecentFile(index); };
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

// ---- printing and copy ----

// Print, direct print, preview and copy of the graphical and the text view.
void CMainFrame::RegisterPrintHandlers()
{
    const auto graphical = [this] {
        CTolvanView* view = ActiveGraphicalView();
        return CViewPrinter(view->GetDocument(), view, CViewPrinter::ReportSource::Rebuild);
    };
    const auto text = [this] {
        return dynamic_cast<CTolvanTextView*>(MDIGetActive()->GetActiveView());
    };
    const auto job = [graphical, text] {
        CTolvanTextView* report = text();
        return report ? report->PrintJob() : graphical();
    };
    m_handlers[FILE_PRINT] = [this, job] { RunPrintJob(job(), true); };
    m_handlers[FILE_PRINT_DIRECT] = [this, graphical] { RunPrintJob(graphical(), false); };
    m_handlers[FILE_PRINT_PREVIEW] = [this, job] {
        if (QPrinter* printer = m_application ? m_application->GetPrinter() : nullptr)
            job().Preview(*printer, this);
    };
    m_handlers[EDIT_COPY] = [this, text] {
        if (CTolvanTextView* report = text())
            report->OnEditCopy();
        else
            CViewClipboard::CopyDrawing(*ActiveGraphicalView());
    };
}

void CMainFrame::RunPrintJob(CViewPrinter job, bool withDialog)
{
    QPrinter* printer = m_application ? m_application->GetPrinter() : nullptr;
    if (!printer)
        return;
    const bool printed = withDialog ? job.Print(*printer, this) : job.PrintDirect(*printer, this);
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

// Start-up, the application commands and the application's services.
#include "gui/app/TolvanApp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QUrl>

#include "app/AppLogicAddresses.h"
#include "app/AppLogicGlobals.h"
#include "app/AppLogicVersion.h"
#include "app/CustomCommandLineInfo.h"
#include "document/TolvanDoc.h"
#include "gui/app/ViewDialogRegistration.h"
#include "gui/dialogs/AboutDlg.h"
#include "gui/dialogs/OptionsDlg.h"
#include "gui/dialogs/PageSetupDlg.h"
#include "gui/dialogs/VersionDlg.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/SplitterFrame.h"
#include "gui/shared/QtMessageService.h"
#include "gui/view/TolvanTextView.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewPrinter.h"
#include "platform/CrashReport.h"
#include "platform/MessageService.h"
#include "platform/ScopedServices.h"
#include "platform/Settings.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// The program's copyright line, as a version resource carries it.
const char* const LEGAL_NOTICE = "Copyright \u00A9 2026 Zelko. All rights reserved.";

// Each template id takes the value of a document string id; CreateTemplates builds one template
// per id, the graphical one first.
constexpr unsigned GRAPHICAL_TEMPLATE_ID = IDS_DOC_STRING_BRIDGE; // 129
constexpr unsigned REPORT_TEMPLATE_ID = IDS_DOC_STRING_REPORT;    // 130

// The report frame's content: the text view.
QWidget* MakeReportFrameContent(CTolvanDoc& document, CChildFrame& frame)
{
    // The text view is made the frame's active view before its first update. The report-window
    // factory in ViewDialogRegistration later finds the text view again through GetActiveView.
    auto* view = new CTolvanTextView(document);
    frame.SetActiveView(view);
    view->OnInitialUpdate();
    return view;
}

} // namespace

// Members initialize in declaration order, so the document manager is built after m_services and
// m_runDialog, which it receives. A runner given by a test replaces ExecDialog; only an empty one
// falls back to it.
CTolvanApp::CTolvanApp(AppServices given)
    : m_services(MakeServices(std::move(given.services))),
      m_runDialog(given.runDialog ? std::move(given.runDialog) : DialogRunner(ExecDialog)),
      m_viewDialogs(std::move(given.viewDialogs)),
      m_docManager(std::make_unique<CDocManagerEx>(m_services, m_runDialog))
{}

// The crash report is removed first, and the frame goes before the document manager. The scoped
// message service is released only after both, so it stays installed while they are torn down.
CTolvanApp::~CTolvanApp()
{
    UninstallCrashReport();
    m_mainFrame.reset();
    m_docManager.reset();
    m_messagesInUse.reset();
}

// The order matters. Services are installed before anything can show a message. The version notice
// runs before any window exists, and declining it ends start-up. Templates must exist before
// CreateMainFrame, which dereferences m_reportTemplate. The shell command needs the frame to be
// set on the document manager. The frame is shown only after the command, so a print run never
// shows it.
bool CTolvanApp::InitInstance(const QStringList& arguments)
{
    InstallServices();
    InstallCrashReport({DefaultCrashReportFolder(), GetVersionString(), GetBuildString()});
    ReportEarlierCrashes();
    m_docManager->LoadRecentFiles(*m_services.settings);
    ReadFolders();
    if (!ShowVersionNoticeIfDue())
        return false;
    CreateTemplates();
    if (!CreateMainFrame())
        return false;
    if (!ProcessShellCommand(arguments))
        return false;
    m_mainFrame->show();
    ShowAboutOncePerVersion();
    // Both times start equal; only the load-case library moves the time stamp later.
    m_startTime = QDateTime::currentSecsSinceEpoch();
    m_libraryTimeStamp = m_startTime;
    // An unset folder in the profile gives an empty string.
    SetUserLoadDirectory(m_services.settings->ReadString(SettingsKeys::USER_SETTINGS,
                                                         SettingsKeys::USER_LOAD_DIR, ""));
    SetPrinterDefaults();
    return true;
}

// main also calls this when InitInstance returned false, so the recent files are saved on every
// exit path. m_exitCode is changed only by the print branch of ProcessShellCommand.
int CTolvanApp::ExitInstance()
{
    m_docManager->SaveRecentFiles(*m_services.settings);
    return m_exitCode;
}

// Addresses open with the desktop; Help opens articles under the help site; busy steps of the
// logic show the wait cursor.
Services CTolvanApp::MakeServices(Services given)
{
    // Only services a caller left empty are filled; given ones, such as a test's, are kept.
    if (!given.openUrl)
        given.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    if (!given.openHelpArticle) {
        // The help site is looked up through ReadEndpoint at each call, not when the service is
        // made, so the lambda relies on m_services.settings being set by then.
        given.openHelpArticle = [this](const std::string& articlePath) {
            OpenEndpoint(
                SettingsKeys::HELP_SITE,
                BuildHelpArticleAddress(ReadEndpoint(SettingsKeys::HELP_SITE), articlePath));
        };
    }
    if (!given.busy) {
        // Qt keeps override cursors on a stack, so each busy(true) must be matched by one
        // busy(false), or the wait cursor stays.
        given.busy = [](bool busy) {
            if (busy)
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QGuiApplication::restoreOverrideCursor();
        };
    }
    return given;
}

// Message boxes run through the dialog runner.
void CTolvanApp::InstallServices()
{
    // Message boxes go through m_runDialog, so a runner given by a test sees them as well as the
    // dialogs. The scoped object installs m_messages until the destructor resets it.
    m_messages =
        std::make_unique<CQtMessageService>([this](QMessageBox& box) { m_runDialog(box); });
    m_messagesInUse = std::make_unique<CScopedServices>(*m_messages);
}

// Reports left by earlier runs are shown once each.
void CTolvanApp::ReportEarlierCrashes()
{
    // The support address is read once for all reports; each report gets its own error box that
    // carries it.
    const std::string mail = ReadEndpoint(SettingsKeys::SUPPORT_MAIL);
    for (const std::string& report : TakeNewCrashReports(DefaultCrashReportFolder())) {
        Message message;
        message.text = CrashReportMessage(mail, report);
        message.caption = CRASH_REPORT_CAPTION;
        message.icon = MessageIcon::Error;
        m_services.messages.get().Show(message);
    }
}

void CTolvanApp::ReadFolders()
{
    // Both folders end with a separator, so file names can be appended to them directly.
    m_startupDirectory = WithTrailingSeparator(QDir::currentPath().toStdString());
    m_programFolder = WithTrailingSeparator(QCoreApplication::applicationDirPath().toStdString());
}

// False when the notice was closed with "Close Tolvan-K".
bool CTolvanApp::ShowVersionNoticeIfDue()
{
    // load() is evaluated once for the first argument, and the loader itself is passed as well, so
    // VersionNoticeAtStartup can load again. An unset ignored version reads as NO_IGNORED_VERSION.
    const std::string source = ReadEndpoint(SettingsKeys::VERSION_INFO);
    const std::string running = GetVersionString();
    const auto load = [&] { return LoadVersionInfo(source, running); };
    const std::string ignored = m_services.settings->ReadString(
        SettingsKeys::USER_SETTINGS, SettingsKeys::IGNORED_VERSION, NO_IGNORED_VERSION);
    const std::optional<VersionInfo> due = VersionNoticeAtStartup(load(), ignored, load);
    if (!due)
        return true;
    // The notice has no parent because the main frame does not exist yet; false marks it as the
    // start-up notice, whereas OnUpdates passes true.
    CVersionDlg notice(*due, false, GetProgramServices());
    return m_runDialog(notice) == QDialog::Accepted;
}

void CTolvanApp::CreateTemplates()
{
    // The lambda reads m_viewDialogs only when a frame is created, so frames get the table that
    // CreateMainFrame completes, not the one given to the constructor.
    auto graphical = std::make_unique<CDocTemplate>(
        GRAPHICAL_TEMPLATE_ID, [this](CTolvanDoc& document, CChildFrame& frame) {
            return CSplitterFrame::OnCreateClient(document, frame, m_viewDialogs);
        });
    auto report = std::make_unique<CDocTemplate>(REPORT_TEMPLATE_ID, MakeReportFrameContent);
    // The raw pointers are taken before ownership moves to the document manager; they stay valid
    // while the manager lives.
    m_graphicalTemplate = graphical.get();
    m_reportTemplate = report.get();
    m_docManager->AddDocTemplate(std::move(graphical));
    m_docManager->AddDocTemplate(std::move(report));
}

bool CTolvanApp::CreateMainFrame()
{
    // When LoadFrame fails, the frame is dropped and start-up ends before the document manager
    // learns of it.
    m_mainFrame = std::make_unique<CMainFrame>(*m_services.settings, m_services.messages, this,
                                               m_docManager.get(), m_runDialog);
    if (!m_mainFrame->LoadFrame()) {
        m_mainFrame.reset();
        return false;
    }
    m_docManager->SetMainFrame(*m_mainFrame);
    // The host holds references to the document manager, the report template, the frame and
    // m_loadSources, so the completed table must not outlive the application.
    const ViewDialogHost host{*m_docManager,
                              *m_reportTemplate,
                              *m_mainFrame,
                              m_loadSources,
                              [this](QWidget* parent) { return RunOptionsDialog(parent); },
                              GetProgramServices().openAddress,
                              m_runDialog};
    m_viewDialogs = MakeViewDialogs(host, std::move(m_viewDialogs));
    return true;
}

// Only a file named on the command line is opened; without one no document is created. A
// print switch prints the file and ends the run: false then, with the exit code set.
bool CTolvanApp::ProcessShellCommand(const QStringList& arguments)
{
    // The arguments exclude the program name; main passes them from index 1.
    std::vector<std::string> parameters;
    for (const QString& argument : arguments)
        parameters.push_back(argument.toStdString());
    CCustomCommandLineInfo commandLine;
    commandLine.ParseCommandLine(parameters);
    using ShellCommand = CCustomCommandLineInfo::ShellCommand;
    const ShellCommand command = commandLine.GetShellCommand();
    if (command == ShellCommand::Nothing)
        return true;
    if (command == ShellCommand::FileOpen) {
        RunGuarded(m_services.messages,
                   [&] { m_docManager->OpenDocumentFile(commandLine.GetFileName()); });
        return true;
    }
    // Any command other than Nothing or FileOpen is treated as a print request.
    bool printed = false;
    RunGuarded(m_services.messages, [&] {
        CTolvanDoc* document = m_docManager->OpenDocumentFile(commandLine.GetFileName());
        // A failed open leaves document null, and printed stays false.
        printed = document && PrintFromCommandLine(*document, commandLine.GetPrinterName());
    });
    // The exit code is 0 only when the file both opened and printed. The run ends either way,
    // without the main frame being shown.
    m_exitCode = printed ? 0 : 1;
    return false;
}

// The bridge straight to the named or the default printer, or to a PDF beside it without one;
// false, after a message, when it could not be printed.
bool CTolvanApp::PrintFromCommandLine(CTolvanDoc& document, const std::string& printerName)
{
    const std::unique_ptr<QPrinter> printer = CViewPrinter::MakePrinter(printerName);
    // The report is rebuilt for this job from the document's graphical view.
    CViewPrinter job(document, CViewPrinter::FindGraphicalView(document),
                     CViewPrinter::ReportSource::Rebuild);
    return job.PrintDirect(*printer, m_runDialog, nullptr);
}

// The About box on the first start of every version.
void CTolvanApp::ShowAboutOncePerVersion()
{
    // The setting keeps the version for which About was last shown, defaulting to
    // ABOUT_NEVER_SHOWN. Storing the running version after showing the box keeps later starts of
    // that version from showing it again.
    const std::string version = GetVersionString();
    const std::string shown = m_services.settings->ReadString(
        SettingsKeys::USER_SETTINGS, SettingsKeys::SHOW_ABOUT_AT_STARTUP, ABOUT_NEVER_SHOWN);
    if (!ShouldShowAboutAtStartup(shown, version))
        return;
    OnAppAbout();
    m_services.settings->WriteString(SettingsKeys::USER_SETTINGS,
                                     SettingsKeys::SHOW_ABOUT_AT_STARTUP, version);
}

void CTolvanApp::SetPrinterDefaults()
{
    // This replaces any earlier printer settings with a fresh default printer.
    m_printer = CViewPrinter::MakePrinter();
}

// ---- commands ----

// A new bridge opens with the property sheet as a wizard.
void CTolvanApp::OnFileNew()
{
    // If no document was made or it has no frame, nothing more happens. Only a graphical view
    // opens the property sheet, on the details page; true asks for wizard mode.
    RunGuarded(m_services.messages, [this] {
        CTolvanDoc* document = m_docManager->OnFileNew();
        const std::vector<CChildFrame*> frames =
            document ? m_docManager->GetFrames(*document) : std::vector<CChildFrame*>();
        if (frames.empty())
            return;
        if (auto* view = dynamic_cast<CTolvanView*>(frames.front()->GetActiveView()))
            view->EditStructure(PROPERTY_PAGE_DETAILS, true);
    });
}

void CTolvanApp::OnFileOpen()
{
    RunGuarded(m_services.messages, [this] { m_docManager->OnFileOpen(); });
}

void CTolvanApp::OnFilePrintSetup()
{
    RunGuarded(m_services.messages, [this] {
        // The printer can be missing when start-up ended before SetPrinterDefaults ran.
        if (!m_printer)
            SetPrinterDefaults();
        // For a native printer, Qt's page setup dialog edits m_printer directly.
        if (m_printer->outputFormat() == QPrinter::NativeFormat) {
            QPageSetupDialog dialog(m_printer.get(), m_mainFrame.get());
            m_runDialog(dialog);
            return;
        }
        // Without a printer the job writes a PDF, whose page setup Qt's dialog refuses.
        CPageSetupDlg dialog(*m_printer, m_mainFrame.get());
        // Settings reach the printer only when the dialog ends with OK.
        if (m_runDialog(dialog) == QDialog::Accepted)
            dialog.ApplyTo(*m_printer);
    });
}

void CTolvanApp::OnAppExit()
{
    // Without a main frame, for example after LoadFrame failed, this does nothing.
    if (m_mainFrame)
        m_mainFrame->close();
}

void CTolvanApp::OnAppAbout()
{
    RunGuarded(m_services.messages, [this] {
        CAboutDlg about(GetProgramServices(), m_mainFrame.get());
        m_runDialog(about);
    });
}

void CTolvanApp::OnUpdates()
{
    RunGuarded(m_services.messages, [this] {
        // The information is loaded afresh on each request, not taken from the start-up check.
        const std::optional<VersionInfo> info =
            LoadVersionInfo(ReadEndpoint(SettingsKeys::VERSION_INFO), GetVersionString());
        if (!info) {
            ShowMessage(m_services.messages, "No version information is available.",
                        MessageIcon::Information);
            return;
        }
        CVersionDlg notice(*info, true, GetProgramServices(), m_mainFrame.get());
        m_runDialog(notice);
    });
}

void CTolvanApp::OnOpenRecentFile(int index)
{
    // The index is passed unchecked; the document manager handles it.
    RunGuarded(m_services.messages, [this, index] { m_docManager->OpenRecentFile(index); });
}

void CTolvanApp::OpenSupportWebsite()
{
    RunGuarded(m_services.messages, [this] {
        // The support page address carries the running version.
        OpenEndpoint(
            SettingsKeys::SUPPORT_PAGE,
            BuildSupportPageAddress(ReadEndpoint(SettingsKeys::SUPPORT_PAGE), GetVersionString()));
    });
}

void CTolvanApp::SendSupportMail()
{
    RunGuarded(m_services.messages, [this] {
        // The mail address carries both the version and the build strings.
        OpenEndpoint(SettingsKeys::SUPPORT_MAIL,
                     BuildSupportMailAddress(ReadEndpoint(SettingsKeys::SUPPORT_MAIL),
                                             GetVersionString(), GetBuildString()));
    });
}

bool CTolvanApp::RunOptionsDialog(QWidget* parent)
{
    // accepted stays false unless the dialog ends with OK, and the folder is stored only in that
    // case.
    bool accepted = false;
    RunGuarded(m_services.messages, [&] {
        COptionsDlg options(GetUserLoadDirectory(), parent);
        accepted = m_runDialog(options) == QDialog::Accepted;
        if (accepted)
            StoreUserLoadDirectory(m_services.messages, *m_services.settings,
                                   options.GetUserLoadDirectory());
    });
    return accepted;
}

// ---- links ----

bool CTolvanApp::OpenURL(const std::string& address) const
{
    // The checks run in order: empty address, then the address and scheme checks, then the desktop
    // open. Each failure gets its own warning. Because the scheme is lowercased, "HTTPS:" passes
    // this test; "http:" or "ftp:" is refused even when IsOpenableAddress accepts it.
    if (address.empty()) {
        ShowMessage(m_services.messages, UnconfiguredAddressMessage(), MessageIcon::Warning);
        return false;
    }
    const QUrl url(QString::fromStdString(address), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!IsOpenableAddress(address) || (scheme != "https" && scheme != "mailto")) {
        ShowMessage(m_services.messages, RefusedAddressMessage(address), MessageIcon::Warning);
        return false;
    }
    const bool opened = m_services.openUrl(url);
    if (!opened)
        ShowMessage(m_services.messages, FailedAddressMessage(address), MessageIcon::Warning);
    return opened;
}

bool CTolvanApp::OpenEndpoint(const char* key, const std::string& address) const
{
    // Only an empty built address counts as unset; the warning names the key and where the profile
    // is kept.
    if (!address.empty())
        return OpenURL(address);
    ShowMessage(m_services.messages, UnsetEndpointMessage(key, m_services.settings->Location()),
                MessageIcon::Warning);
    return false;
}

// ---- versions and state ----

std::string CTolvanApp::GetVersionString()
{
    // The texts come from the string table on each call.
    return LoadResourceString(IDS_VERSION_TEXT);
}

std::string CTolvanApp::GetBuildString()
{
    return LoadResourceString(IDS_BUILD_TEXT);
}

std::string CTolvanApp::GetLegalNotice()
{
    return LEGAL_NOTICE;
}

std::string CTolvanApp::ReadEndpoint(const char* key) const
{
    // Every endpoint lives in the ENDPOINTS section; a missing key gives an empty string.
    return m_services.settings->ReadString(SettingsKeys::ENDPOINTS, key, "");
}

ProgramServices CTolvanApp::GetProgramServices() const
{
    // The opener captures this, so a ProgramServices value must not outlive the application.
    return {GetVersionString(),   GetBuildString(),
            GetLegalNotice(),     [this](const std::string& address) { return OpenURL(address); },
            *m_services.settings, m_services.messages};
}

CChildFrame* CTolvanApp::GetActiveFrame() const
{
    // Null before the frame exists, after LoadFrame failed, or when no child window is active.
    return m_mainFrame ? m_mainFrame->MDIGetActive() : nullptr;
}

CTolvanDoc* CTolvanApp::GetActiveDocument() const
{
    CChildFrame* frame = GetActiveFrame();
    return frame ? &frame->GetDocument() : nullptr;
}

// The application object: start-up in its order, the application's commands, and the small
// services the rest of the program uses (versions, folders, times, links, printer settings).
#pragma once

#include <QObject>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Services.h"
#include "gui/app/AppLoadSources.h"
#include "gui/app/AppServices.h"
#include "gui/app/DocManagerEx.h"
#include "gui/frames/ApplicationCommands.h"
#include "gui/frames/MainFrame.h"
#include "gui/shared/ProgramServices.h"

class CChildFrame;
class CDocTemplate;
class CQtMessageService;
class CScopedServices;
class CTolvanDoc;
class QPrinter;

class CTolvanApp : public QObject, public IApplicationCommands {
    Q_OBJECT
public:
    // The services and the view's dialogs the application makes, except those a test gives.
    explicit CTolvanApp(AppServices given = {});
    ~CTolvanApp() override;
    CTolvanApp(const CTolvanApp&) = delete;
    CTolvanApp& operator=(const CTolvanApp&) = delete;

    // Start-up with the parameters after the program's name; false ends the application (also
    // after a print that the command line asked for).
    bool InitInstance(const QStringList& arguments);
    // Keeps the recent-file list; the exit code: 0, or 1 when the command line's print failed.
    int ExitInstance();

    // ---- commands ----
    void OnFileNew() override;
    void OnFileOpen() override;
    void OnFilePrintSetup() override;
    void OnAppExit() override;
    void OnAppAbout() override;
    // The version notice opened by the user (Updates).
    void OnUpdates() override;
    void OnOpenRecentFile(int index) override;
    void OpenSupportWebsite() override;
    void SendSupportMail() override;
    // The options dialog filled with the user load-case folder; on OK the folder is stored
    // (a failed profile write is reported). True when it ended with OK: the caller recomputes.
    bool RunOptionsDialog(QWidget* parent);

    // ---- links ----
    // Opens an https: or mailto: address with the desktop; an empty, refused or failed address
    // is reported and gives false.
    bool OpenURL(const std::string& address) const;
    // Opens an address built from the endpoint setting key; when the setting holds none, says
    // which value to set and where the profile is kept.
    bool OpenEndpoint(const char* key, const std::string& address) const;

    // ---- versions ----
    static std::string GetVersionString();
    static std::string GetBuildString();
    // The legal notice of the program: its copyright line.
    static std::string GetLegalNotice();
    // The texts above and OpenURL, for the dialogs that show or open them.
    ProgramServices GetProgramServices() const;

    // ---- state ----
    // Folder of the executable and the current folder at start-up, each ending in "/".
    const std::string& GetProgramFolder() const { return m_programFolder; }
    const std::string& GetStartupDirectory() const { return m_startupDirectory; }
    // Seconds since 1970 when start-up finished creating the main window.
    std::int64_t GetStartTime() const { return m_startTime; }
    // The load-case library compares file times with it and resets it when it reloads.
    std::int64_t GetLibraryTimeStamp() const { return m_libraryTimeStamp; }
    void SetLibraryTimeStamp(std::int64_t seconds) { m_libraryTimeStamp = seconds; }

    // The services handed to the documents.
    const Services& GetServices() const { return m_services; }
    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    CDocManagerEx& GetDocManager() { return *m_docManager; }
    CDocTemplate* GetGraphicalTemplate() const { return m_graphicalTemplate; }
    CDocTemplate* GetReportTemplate() const { return m_reportTemplate; }
    // The active document window of the main frame and its document, or null.
    CChildFrame* GetActiveFrame() const;
    CTolvanDoc* GetActiveDocument() const;
    // The application's printer settings (landscape by default); null before start-up.
    QPrinter* GetPrinter() const override { return m_printer.get(); }

private:
    Services MakeServices(Services given);
    void InstallServices();
    void ReportEarlierCrashes();
    void ReadFolders();
    bool ShowVersionNoticeIfDue();
    void CreateTemplates();
    bool CreateMainFrame();
    bool ProcessShellCommand(const QStringList& arguments);
    bool PrintFromCommandLine(CTolvanDoc& document, const std::string& printerName);
    void ShowAboutOncePerVersion();
    std::string ReadEndpoint(const char* key) const;
    void SetPrinterDefaults();

    Services m_services;
    DialogRunner m_runDialog;          // runs every modal dialog and message box of the application
    ViewDialogFactories m_viewDialogs; // complete once the main frame exists
    std::unique_ptr<CQtMessageService> m_messages;
    std::unique_ptr<CDocManagerEx> m_docManager;
    std::unique_ptr<CMainFrame> m_mainFrame; // destroyed before the documents' manager
    std::unique_ptr<QPrinter> m_printer;
    CDocTemplate* m_graphicalTemplate = nullptr; // owned by the document manager
    CDocTemplate* m_reportTemplate = nullptr;
    std::unique_ptr<CScopedServices> m_messagesInUse;
    std::string m_programFolder;
    std::string m_startupDirectory;
    std::int64_t m_startTime = 0;
    std::int64_t m_libraryTimeStamp = 0;
    CAppLoadSources m_loadSources{m_programFolder, m_libraryTimeStamp};
    int m_exitCode = 0;
};

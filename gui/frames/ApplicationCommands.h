// The application's commands that the main frame routes to it, and its printer settings; the
// application implements them and passes itself to the frame.
#pragma once

class QPrinter;

class IApplicationCommands {
public:
    virtual ~IApplicationCommands() = default;
    virtual void OnFileNew() = 0;
    virtual void OnFileOpen() = 0;
    virtual void OnFilePrintSetup() = 0;
    virtual void OnAppExit() = 0;
    virtual void OnAppAbout() = 0;
    // The version notice opened by the user (Updates).
    virtual void OnUpdates() = 0;
    virtual void OnOpenRecentFile(int index) = 0;
    virtual void OpenSupportWebsite() = 0;
    virtual void SendSupportMail() = 0;
    // The printer settings of the run (landscape by default); null before start-up.
    virtual QPrinter* GetPrinter() const = 0;
};

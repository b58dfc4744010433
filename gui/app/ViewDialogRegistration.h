// Fills the graphical view's table of dialogs and windows with what the application has.
#pragma once

#include <functional>

#include "gui/shared/ProgramServices.h"

class CDocManagerEx;
class CDocTemplate;
class CMainFrame;
class ILoadSources;
class QWidget;

// What the application hands the view's dialogs and windows; none of it is owned.
struct ViewDialogHost {
    CDocManagerEx& documents;
    CDocTemplate& reportTemplate;
    CMainFrame& mainFrame;
    ILoadSources& loadSources;
    // The options dialog; true when it ended with OK.
    std::function<bool(QWidget* parent)> runOptions;
    AddressOpener openAddress;
};

// Registers every dialog and window the view opens; called once the main frame exists.
void RegisterViewDialogs(const ViewDialogHost& host);
// Empties the table (the application is going).
void UnregisterViewDialogs();

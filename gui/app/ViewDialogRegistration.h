// Makes the graphical view's table of dialogs and windows from what the application has.
#pragma once

#include <functional>

#include "gui/shared/DialogRunner.h"
#include "gui/shared/ProgramServices.h"
#include "gui/view/ViewDialogFactories.h"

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
    // Runs the modal dialogs.
    DialogRunner runDialog;
};

// The given table with every kind it leaves empty made from the host; made once the main frame
// exists.
ViewDialogFactories MakeViewDialogs(const ViewDialogHost& host, ViewDialogFactories given);

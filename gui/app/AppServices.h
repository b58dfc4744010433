// What the application is given by whoever makes it: the services it hands to the documents,
// the runner of every modal dialog and message box, and the view's dialogs and windows. The
// application makes what is left empty itself.
#pragma once

#include "app/Services.h"
#include "gui/shared/DialogRunner.h"
#include "gui/view/ViewDialogFactories.h"

struct AppServices {
    Services services{};
    DialogRunner runDialog{};
    // The dialogs and windows every graphical view opens.
    ViewDialogFactories viewDialogs{};
};

// What the application is given by whoever makes it: the services it hands to the documents,
// the runner of every modal dialog and message box, and the view's dialogs and windows. The
// application makes what is left empty itself; the services hold the application's profile
// unless others are given.
#pragma once

#include "app/Services.h"
#include "gui/shared/DialogRunner.h"
#include "gui/view/ViewDialogFactories.h"
#include "platform/qt/QtSettings.h"

// The services with the application's profile.
inline Services WithApplicationProfile()
{
    Services services;
    services.settings = std::make_shared<CQtSettings>();
    return services;
}

struct AppServices {
    Services services = WithApplicationProfile();
    DialogRunner runDialog{};
    // The dialogs and windows every graphical view opens.
    ViewDialogFactories viewDialogs{};
};

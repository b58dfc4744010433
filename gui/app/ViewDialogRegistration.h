// Fills the graphical view's table of dialogs and windows with what the application has.
#pragma once

class CTolvanApp;

// Registers every dialog and window the view opens; called once the main frame exists.
void RegisterViewDialogs(CTolvanApp& app);
// Empties the table (the application is going).
void UnregisterViewDialogs();

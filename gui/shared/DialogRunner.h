// Every modal dialog and message box of the application runs through one replaceable runner,
// so that tests can answer them without a screen.
#pragma once

#include <functional>

class QDialog;

// Runs the dialog modally and returns its result (QDialog::Accepted or Rejected).
using DialogRunner = std::function<int(QDialog&)>;

// Runs the dialog with the runner in use (exec() unless replaced).
int RunModal(QDialog& dialog);

// Installs a runner; an empty one restores exec(). Returns the previous runner.
DialogRunner SetDialogRunner(DialogRunner runner);

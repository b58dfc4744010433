// Every modal dialog and message box of the application runs through the runner it was
// handed, so that tests can answer them without a screen.
#pragma once

#include <functional>

class QDialog;

// Runs the dialog modally and returns its result (QDialog::Accepted or Rejected).
using DialogRunner = std::function<int(QDialog&)>;

// The runner of the screen: the dialog's own exec().
int ExecDialog(QDialog& dialog);

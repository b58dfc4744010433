// The edit-control readers and dialog checks for Qt line edits.
#pragma once

class QLineEdit;

// The line edit's text within lo..hi; otherwise false, and with focusOnError the edit gets the
// focus with its whole text selected.
bool GetEditDoubleInRange(QLineEdit* control, double& value, double lo, double hi,
                          bool focusOnError);
bool GetEditIntInRange(QLineEdit* control, int& value, int lo, int hi, bool focusOnError);

// While reading (reading true): an odd value or one below the minimum shows an error and puts
// the focus on the edit; false then, and the dialog stays open.
bool DDV_EvenInt(QLineEdit* control, bool reading, int value);
bool DDV_MinDouble(QLineEdit* control, bool reading, double value, double minimum);

// The Tab order of a page or a dialog as its layouts place the controls: boxes in their order,
// grids row by row, a group box or container whole where it stands.
#pragma once

class QRadioButton;
class QWidget;

// Chains every control of root that Tab stops at, in the order of root's layouts; the first of
// them becomes the first of root's controls in the focus chain.
void SetTabOrderByLayout(QWidget& root);
// Tab stops at the radio button while it is checked only; the arrows still reach it.
void StopTabAtCheckedOnly(QRadioButton& radio);
// The first control inside root that Tab stops at in the focus chain (shown or about to be, and
// enabled), or null.
QWidget* FirstTabStop(QWidget& root);

// Top-level windows kept inside the free area of the screen they open on.
#pragma once

class QPoint;
class QWidget;

// Moves the window's top-left corner to the point, then back inside the available area of the
// screen under the point (the window's own screen when none) where it would reach beyond it;
// a window larger than that area shrinks to it.
void MoveOntoScreen(QWidget& window, const QPoint& topLeft);

// The same where the window stands, after it has grown.
void KeepOnScreen(QWidget& window);

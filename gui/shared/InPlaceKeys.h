// The keys shared by the grid's in-place editors: the grid's keys go to the grid, Enter and Esc
// end the edit, and Tab, Enter, Esc, Delete and Ctrl keys never reach the dialog.
#pragma once

#include <functional>

class IInPlaceHost;
class QEvent;
class QKeyEvent;

// Passes Tab, Shift+Tab, Left, Right, F2 (and, withUpAndDown, Up and Down) to the grid, Tab
// and Shift+Tab past the grid's ends going on to the dialog's next or previous control; Esc
// sets cancelled; Esc and Enter give the focus to the grid, which ends the edit. True when the
// key was one of these.
bool HandleInPlaceKey(IInPlaceHost& grid, const QKeyEvent& event, bool withUpAndDown,
                      bool& cancelled);

// For an editor's event(): keeps its keys from the dialog's shortcuts and hands Tab presses to
// keyPress before the focus chain takes them. True when the event was handled.
bool FilterInPlaceEvent(QEvent* event, const std::function<void(QKeyEvent*)>& keyPress);

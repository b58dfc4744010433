// Mouse, key and wheel events of the graphical view as its logic takes them, in client pixels
// and without any window system's types.
#pragma once

#include "platform/Rect.h"

struct ViewModifiers {
    bool shift = false;
    bool control = false;
};

// The keys the view acts on; every other key is Other.
enum class ViewKey { Tab, Backtab, Left, Right, Escape, ContextMenu, Other };

struct ViewMouseEvent {
    CPoint point; // client pixels
    ViewModifiers modifiers;
};

struct ViewKeyEvent {
    ViewKey key = ViewKey::Other;
    ViewModifiers modifiers;
};

struct ViewWheelEvent {
    CPoint point;  // client pixels
    int delta = 0; // positive away from the user
    ViewModifiers modifiers;
};

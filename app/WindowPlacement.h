// The main window's placement kept in the profile under WNDSTATUS, and the frame's size on a
// first run.
#pragma once

#include <optional>
#include <string>

#include "platform/Rect.h"

class ISettings;

// Show commands of a stored placement.
enum class ShowCommand : int {
    ShowNormal = 1,
    ShowMinimized = 2,
    ShowMaximized = 3,
    Show = 5,
    Minimize = 6,
    ShowMinNoActive = 7,
    ForceMinimize = 11
};

// Placement flag: a minimized window goes back to maximized when it is restored.
inline constexpr int PLACEMENT_RESTORE_TO_MAXIMIZED = 2;

struct WindowPlacement {
    int flags = 0;
    int showCmd = static_cast<int>(ShowCommand::Show);
    CPoint minPosition{0, 0};
    CPoint maxPosition{0, 0};
    CRect normalPosition{100, 100, 500, 400}; // the restored rectangle
};

// Writes FLAG, SHOWCMD and the restored rectangle as LEFT, TOP, RIGHT, BOTTOM.
void SaveWindowPlacement(ISettings& settings, const WindowPlacement& placement);

// The stored placement (defaults 100, 100, 500, 400, flags 0, show command 5) with the minimized
// position (0, 0) and the maximized position (-borderWidth, -borderHeight).
WindowPlacement LoadWindowPlacement(const ISettings& settings, int borderWidth, int borderHeight);

// The toolbar and status-bar state, kept under the profile name "Tolvan-K".
struct ControlBarState {
    std::string toolbars; // the window's own encoding of its toolbars
    bool statusBarVisible = true;
};
inline constexpr const char* CONTROL_BAR_PROFILE = "Tolvan-K";

void SaveControlBarState(ISettings& settings, const ControlBarState& state);
// Empty when nothing was saved.
std::optional<ControlBarState> LoadControlBarState(const ISettings& settings);

// The frame on a first run: 6/7 of the screen in each direction, placed at 1/12 of its own
// width and height from the top-left corner.
CRect InitialFrameRect(int screenWidth, int screenHeight);

// Whether a show command asks for a minimized or a maximized window.
bool IsMinimizedShowCommand(int showCmd);
bool IsMaximizedShowCommand(int showCmd);

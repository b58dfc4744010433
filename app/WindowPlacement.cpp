// The main window's placement kept in the profile under WNDSTATUS.
#include "app/WindowPlacement.h"

#include "platform/Settings.h"

namespace {

constexpr int DEFAULT_LEFT = 100;
constexpr int DEFAULT_TOP = 100;
constexpr int DEFAULT_RIGHT = 500;
constexpr int DEFAULT_BOTTOM = 400;
constexpr int DEFAULT_FLAGS = 0;
constexpr const char* TOOLBARS_KEY = "Toolbars";
constexpr const char* STATUS_BAR_KEY = "StatusBar";

int Read(const ISettings& settings, const char* key, int defaultValue)
{
    return settings.ReadInt(SettingsKeys::WNDSTATUS, key, defaultValue);
}

void Write(ISettings& settings, const char* key, int value)
{
    settings.WriteInt(SettingsKeys::WNDSTATUS, key, value);
}

} // namespace

void SaveWindowPlacement(ISettings& settings, const WindowPlacement& placement)
{
    Write(settings, SettingsKeys::FLAG, placement.flags);
    Write(settings, SettingsKeys::SHOWCMD, placement.showCmd);
    Write(settings, SettingsKeys::LEFT, placement.normalPosition.left);
    Write(settings, SettingsKeys::TOP, placement.normalPosition.top);
    Write(settings, SettingsKeys::RIGHT, placement.normalPosition.right);
    Write(settings, SettingsKeys::BOTTOM, placement.normalPosition.bottom);
}

WindowPlacement LoadWindowPlacement(const ISettings& settings, int borderWidth, int borderHeight)
{
    WindowPlacement placement;
    placement.normalPosition = {Read(settings, SettingsKeys::LEFT, DEFAULT_LEFT),
                                Read(settings, SettingsKeys::TOP, DEFAULT_TOP),
                                Read(settings, SettingsKeys::RIGHT, DEFAULT_RIGHT),
                                Read(settings, SettingsKeys::BOTTOM, DEFAULT_BOTTOM)};
    placement.flags = Read(settings, SettingsKeys::FLAG, DEFAULT_FLAGS);
    placement.showCmd = Read(settings, SettingsKeys::SHOWCMD, static_cast<int>(ShowCommand::Show));
    placement.minPosition = {0, 0};
    placement.maxPosition = {-borderWidth, -borderHeight};
    return placement;
}

void SaveControlBarState(ISettings& settings, const ControlBarState& state)
{
    settings.WriteString(CONTROL_BAR_PROFILE, TOOLBARS_KEY, state.toolbars);
    settings.WriteInt(CONTROL_BAR_PROFILE, STATUS_BAR_KEY, state.statusBarVisible ? 1 : 0);
}

std::optional<ControlBarState> LoadControlBarState(const ISettings& settings)
{
    const int statusBar = settings.ReadInt(CONTROL_BAR_PROFILE, STATUS_BAR_KEY, -1);
    if (statusBar < 0)
        return std::nullopt;
    return ControlBarState{settings.ReadString(CONTROL_BAR_PROFILE, TOOLBARS_KEY, ""),
                           statusBar != 0};
}

CRect InitialFrameRect(int screenWidth, int screenHeight)
{
    const int width = screenWidth * 6 / 7;
    const int height = screenHeight * 6 / 7;
    const int x = width / 12;
    const int y = height / 12;
    return {x, y, x + width, y + height};
}

bool IsMinimizedShowCommand(int showCmd)
{
    switch (static_cast<ShowCommand>(showCmd)) {
    case ShowCommand::ShowMinimized:
    case ShowCommand::Minimize:
    case ShowCommand::ShowMinNoActive:
    case ShowCommand::ForceMinimize: return true;
    default: return false;
    }
}

bool IsMaximizedShowCommand(int showCmd)
{
    return showCmd == static_cast<int>(ShowCommand::ShowMaximized);
}

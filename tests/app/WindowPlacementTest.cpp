// The main window's placement in the profile and the frame's size on a first run.
#include <gtest/gtest.h>

#include "app/WindowPlacement.h"
#include "platform/Settings.h"

namespace {

TEST(WindowPlacement, EmptyProfileGivesTheDefaults)
{
    CMemorySettings settings;
    const WindowPlacement p = LoadWindowPlacement(settings, 4, 6);
    EXPECT_EQ(p.normalPosition, (CRect{100, 100, 500, 400}));
    EXPECT_EQ(p.flags, 0);
    EXPECT_EQ(p.showCmd, 5);
    EXPECT_EQ(p.minPosition, (CPoint{0, 0}));
    EXPECT_EQ(p.maxPosition, (CPoint{-4, -6}));
}

TEST(WindowPlacement, SavedPlacementComesBackUnderItsKeys)
{
    CMemorySettings settings;
    WindowPlacement saved;
    saved.flags = PLACEMENT_RESTORE_TO_MAXIMIZED;
    saved.showCmd = static_cast<int>(ShowCommand::ShowMaximized);
    saved.normalPosition = {12, 34, 812, 634};
    SaveWindowPlacement(settings, saved);

    EXPECT_EQ(settings.ReadInt("WNDSTATUS", "FLAG", -1), 2);
    EXPECT_EQ(settings.ReadInt("WNDSTATUS", "SHOWCMD", -1), 3);
    EXPECT_EQ(settings.ReadInt("WNDSTATUS", "LEFT", -1), 12);
    EXPECT_EQ(settings.ReadInt("WNDSTATUS", "TOP", -1), 34);
    EXPECT_EQ(settings.ReadInt("WNDSTATUS", "RIGHT", -1), 812);
    EXPECT_EQ(settings.ReadInt("WNDSTATUS", "BOTTOM", -1), 634);

    const WindowPlacement loaded = LoadWindowPlacement(settings, 0, 0);
    EXPECT_EQ(loaded.normalPosition, saved.normalPosition);
    EXPECT_EQ(loaded.flags, saved.flags);
    EXPECT_EQ(loaded.showCmd, saved.showCmd);
}

TEST(WindowPlacement, ControlBarStateRoundTrip)
{
    CMemorySettings settings;
    EXPECT_EQ(LoadControlBarState(settings), std::nullopt);
    SaveControlBarState(settings, {"AAAA/w==", false});
    const std::optional<ControlBarState> state = LoadControlBarState(settings);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->toolbars, "AAAA/w==");
    EXPECT_FALSE(state->statusBarVisible);
}

TEST(WindowPlacement, FirstRunFrameIsSixSeventhsAtOneTwelfth)
{
    // 1920 x 1080: 1645 x 925 (integer arithmetic) at 137, 77.
    EXPECT_EQ(InitialFrameRect(1920, 1080), (CRect{137, 77, 137 + 1645, 77 + 925}));
    EXPECT_EQ(InitialFrameRect(800, 600), (CRect{57, 42, 57 + 685, 42 + 514}));
}

TEST(WindowPlacement, ShowCommandsThatMinimizeOrMaximize)
{
    for (int cmd : {2, 6, 7, 11})
        EXPECT_TRUE(IsMinimizedShowCommand(cmd)) << cmd;
    for (int cmd : {0, 1, 3, 5, 9})
        EXPECT_FALSE(IsMinimizedShowCommand(cmd)) << cmd;
    EXPECT_TRUE(IsMaximizedShowCommand(3));
    EXPECT_FALSE(IsMaximizedShowCommand(5));
}

} // namespace

// The zoom box's texts: the percentage read from them and the zoom or the range message.
#include <gtest/gtest.h>

#include <optional>

#include "support/ScriptedMessageService.h"
#include "view/ZoomText.h"

namespace {

// A text gives its leading percentage divided by 100, and that percentage must lie between 100 and
// 1000 inclusive. A leading space, a trailing '%' and trailing junk are accepted. A leading '%', a
// sign, an empty text or an oversized number give no zoom.
TEST(ZoomText, TextsGiveTheirZoomOrNone)
{
    const struct {
        const char* text;
        std::optional<double> zoom;
    } cases[] = {
        {"250", 2.5},           {"250%", 2.5},
        {"100%", 1.0},          {"1000", 10.0},
        {"1000%", 10.0},        {" 120%", 1.2},
        {"300abc", 3.0},        {"250%%", 2.5},
        {"99%", std::nullopt},  {"99", std::nullopt},
        {"1001", std::nullopt}, {"%250", std::nullopt},
        {"-250", std::nullopt}, {"abc", std::nullopt},
        {"", std::nullopt},     {"99999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomFromText(c.text), c.zoom) << '"' << c.text << '"';
}

// A '%' in the first position yields 0 and not the number after it. A later '%' ends the number,
// and so does anything else that is not a digit.
TEST(ZoomText, PercentIsCutOnlyWhenItFollowsTheFirstCharacter)
{
    EXPECT_EQ(ParseZoomPercent("150%20"), 150);
    EXPECT_EQ(ParseZoomPercent("%150"), 0);
    EXPECT_EQ(ParseZoomPercent("2%"), 2);
}

// With no message expected, any message shown would fail the test. On success the setter receives
// the zoom as a factor, 2.5 here, and not as the percentage.
TEST(ZoomText, InRangeTextSetsTheZoomWithoutAMessage)
{
    ScriptedMessageService messages;
    double zoom = 0.0;
    EXPECT_TRUE(ApplyZoomText(messages, "250%", [&](double z) { zoom = z; }));
    EXPECT_DOUBLE_EQ(zoom, 2.5);
}

TEST(ZoomText, OutOfRangeTextShowsTheRangeMessageAndKeepsTheZoom)
{
    // The cases are below the range, unreadable and above the range. Each one gives exactly one
    // warning with the range text, and the setter is never called.
    for (const char* text : {"99%", "%250", "1001"}) {
        ScriptedMessageService messages;
        messages.Expect("Set the zoom level between 100% and 1000%");
        bool called = false;
        EXPECT_FALSE(ApplyZoomText(messages, text, [&](double) { called = true; })) << text;
        EXPECT_FALSE(called) << text;
        ASSERT_EQ(messages.Shown().size(), 1u);
        EXPECT_EQ(messages.Shown()[0].icon, MessageIcon::Warning);
    }
}

} // namespace

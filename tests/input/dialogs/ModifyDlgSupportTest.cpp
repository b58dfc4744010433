// Slider stepping of the modification dialogs and their restore on every path.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "input/dialogs/ModifyDlgSupport.h"

namespace {

// The pairs read as {line step, page step}. UnitSteps keeps a line step of 1 and a page near a
// tenth of the span, rounded down: 0..399 gives 39 and 21..600 (span 579) gives 57. A
// single-position range gives a page of 0.
TEST(ModifyDlgSupport, StepsOfEachDialogFamily)
{
    const struct {
        const char* name;
        SliderSteps steps;
        SliderSteps expected;
    } cases[] = {
        {"arch 0..399", UnitSteps(SliderRange{0, 399}), {1, 39}},
        {"arch 21..600", UnitSteps(SliderRange{21, 600}), {1, 57}},
        {"single position", UnitSteps(SliderRange{1700, 1700}), {1, 0}},
        {"safety factors", FractionSteps(SliderRange{0, 10000}), {100, 1000}},
        {"thrust H", ScaledSteps(900, 900, 90), {1, 10}},
        {"thrust V", ScaledSteps(400, 900, 90), {1, 4}},
        {"thrust position", ScaledSteps(10000, 100, 10), {100, 1000}},
    };
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the case name, so a failing row can be told
        // apart from the others.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.steps, c.expected);
    }
}

// Uses the 21..600 range and the steps expected for it above. A page move past an end stops at
// that end: 580 + 57 gives 600 and 50 - 57 gives 21. A line move at an end, a track to the current
// position and an unhandled code give nullopt, meaning no move.
TEST(ModifyDlgSupport, NextPositionStaysInTheRange)
{
    const SliderRange range{21, 600};
    const SliderSteps steps{1, 57};
    const struct {
        ScrollCode code;
        int position;
        int reported;
        std::optional<int> expected;
    } cases[] = {
        {ScrollCode::LineRight, 400, 0, 401},        {ScrollCode::LineLeft, 400, 0, 399},
        {ScrollCode::LineLeft, 21, 0, std::nullopt}, {ScrollCode::LineRight, 600, 0, std::nullopt},
        {ScrollCode::Track, 400, 400, std::nullopt}, {ScrollCode::PageRight, 400, 0, 457},
        {ScrollCode::PageRight, 580, 0, 600},        {ScrollCode::PageLeft, 50, 0, 21},
        {ScrollCode::Track, 400, 512, 512},          {ScrollCode::Track, 400, 900, 600},
        {ScrollCode::ToStart, 400, 0, 21},           {ScrollCode::ToEnd, 400, 0, 600},
        {ScrollCode::Other, 400, 512, std::nullopt},
    };
    for (const auto& c : cases) {
        // ScrollCode has no printable name here, so its integer value labels the case.
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(NextPosition(range, steps, c.code, c.position, c.reported), c.expected);
    }
}

TEST(ModifyDlgSupport, RangeNeverRunsBackwards)
{
    // Bounds given in reverse order are not swapped; the range collapses to the first value.
    EXPECT_EQ(SliderRange::Between(3500, 3000), (SliderRange{3500, 3500}));
    EXPECT_EQ(SliderRange::Between(0, 399).Clamp(420), 399);
    // A default-constructed range clamps -5 up to 0.
    EXPECT_EQ(SliderRange{}.Clamp(-5), 0);
}

// Values a rounding error short of a whole number go to that number, sign kept, while a genuine
// fraction truncates toward zero: 899.5 gives 899 and -899.5 gives -899.
TEST(ModifyDlgSupport, TruncateWholeForgivesRoundingBelowAWholeNumber)
{
    const struct {
        double value;
        int expected;
    } cases[] = {
        {899.9999999999999, 900}, {-2.9999999999, -3}, {899.5, 899}, {-899.5, -899}, {0.4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(TruncateWhole(c.value), c.expected);
    }
}

// Only invalid_argument is caught, so if the later runtime_error escaped instead of the first
// error, the test would fail.
TEST(ModifyDlgSupport, RunEveryStepReachesTheLastStepAndThrowsTheFirstError)
{
    std::vector<std::string> ran;
    try {
        RunEveryStep({[&] { ran.push_back("a"); },
                      [&] {
                          ran.push_back("b");
                          throw std::invalid_argument("first");
                      },
                      [&] {
                          ran.push_back("c");
                          throw std::runtime_error("second");
                      },
                      [&] { ran.push_back("d"); }});
        // Reached only if RunEveryStep returns without throwing.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    // "c" and "d" show that the steps after the first throw still ran.
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
}

} // namespace

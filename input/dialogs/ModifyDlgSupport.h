// Shared pieces of the modification dialogs' logic: slider ranges and stepping, what a slider
// shows and the restore that runs every step.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What moved a slider, as the platform reports it. ToStart and ToEnd are the Home and End
// keys.
enum class ScrollCode { LineLeft, LineRight, PageLeft, PageRight, Track, ToStart, ToEnd, Other };

// A slider's whole-number range.
struct SliderRange {
    int min = 0;
    int max = 0;

    // The range from min to max, max raised to min when it lies below.
    static SliderRange Between(int min, int max);
    int Clamp(int position) const;
    friend bool operator==(const SliderRange&, const SliderRange&) = default;
};

// Positions a line and a page move.
struct SliderSteps {
    int line = 1;
    int page = 1;
    friend bool operator==(const SliderSteps&, const SliderSteps&) = default;
};

// Arch and structure dialogs: a line is 1, a page a tenth of the range.
SliderSteps UnitSteps(const SliderRange& range);
// Safety-factor dialog: a hundredth and a tenth of the range.
SliderSteps FractionSteps(const SliderRange& range);
// Thrust dialog: max / lineDivisor and max / pageDivisor, each replaced by 1 when below 2.
SliderSteps ScaledSteps(int max, int lineDivisor, int pageDivisor);

// The position after a scroll from position; reported is the position the platform reports
// for tracking. Empty for a code the dialogs ignore and when the slider stays where it is
// (so that a slider at its end, or with one position, writes nothing).
std::optional<int> NextPosition(const SliderRange& range, const SliderSteps& steps, ScrollCode code,
                                int position, int reported);

// What one slider shows: its range, its position and the texts at its ends.
struct SliderView {
    SliderRange range;
    int position = 0;
    std::string minLabel;
    std::string maxLabel;
    friend bool operator==(const SliderView&, const SliderView&) = default;
};

// A value cut towards zero to a whole number; a value within a millionth of a whole number
// counts as that number, so that current + (value - current) gives value back.
int TruncateWhole(double value);

// Runs every step even when one throws, then throws the first error again: a dialog's restore
// reaches its last step on every path.
void RunEveryStep(const std::vector<std::function<void()>>& steps);

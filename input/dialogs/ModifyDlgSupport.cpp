// Slider ranges and stepping of the modification dialogs, and their restore.
#include "input/dialogs/ModifyDlgSupport.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "model/Geometry.h"

namespace {

// A value this close to a whole number is taken as that number by TruncateWhole.
constexpr double kWholeTolerance = 1e-6;

std::optional<int> Moved(const SliderRange& range, const SliderSteps& steps, ScrollCode code,
                         int position, int reported)
{
    // Line moves, page moves and tracking are clamped into the range. ToStart needs no clamp,
    // since min is the clamp's lower bound. Other breaks out to the empty result.
    switch (code) {
    case ScrollCode::LineLeft: return range.Clamp(position - steps.line);
    case ScrollCode::LineRight: return range.Clamp(position + steps.line);
    case ScrollCode::PageLeft: return range.Clamp(position - steps.page);
    case ScrollCode::PageRight: return range.Clamp(position + steps.page);
    case ScrollCode::Track: return range.Clamp(reported);
    case ScrollCode::ToStart: return range.min;
    case ScrollCode::ToEnd: return range.Clamp(range.max);
    case ScrollCode::Other: break;
    }
    return std::nullopt;
}

} // namespace

SliderRange SliderRange::Between(int min, int max)
{
    return SliderRange{min, std::max(min, max)};
}

int SliderRange::Clamp(int position) const
{
    // The upper bound is raised to min here too, because std::clamp needs its low bound not above
    // its high one, and a range can be built with max below min without going through Between.
    return std::clamp(position, min, std::max(min, max));
}

SliderSteps UnitSteps(const SliderRange& range)
{
    return SliderSteps{1, (range.max - range.min) / 10};
}

SliderSteps FractionSteps(const SliderRange& range)
{
    const int span = range.max - range.min;
    return SliderSteps{span / 100, span / 10};
}

SliderSteps ScaledSteps(int max, int lineDivisor, int pageDivisor)
{
    // A quotient of 0 or a negative one becomes 1, so max 50 with a line divisor of 100 still
    // moves one position.
    auto atLeastOne = [](int step) { return step < 2 ? 1 : step; };
    return SliderSteps{atLeastOne(max / lineDivisor), atLeastOne(max / pageDivisor)};
}

std::optional<int> NextPosition(const SliderRange& range, const SliderSteps& steps, ScrollCode code,
                                int position, int reported)
{
    const std::optional<int> next = Moved(range, steps, code, position, reported);
    // An empty next compares unequal to every position, so it passes through as empty. A move
    // clamped back to where it started also gives empty, such as LineRight at max.
    if (next == position)
        return std::nullopt;
    return next;
}

int TruncateWhole(double value)
{
    const double whole = std::round(value);
    // 2.9999999 is within the tolerance of 3, so it gives 3. 2.7 is not, so it goes to
    // TruncateToInt.
    return std::fabs(value - whole) < kWholeTolerance ? RoundToInt(whole) : TruncateToInt(value);
}

void RunEveryStep(const std::vector<std::function<void()>>& steps)
{
    // Only the first exception is kept. Later ones are dropped so that the remaining steps still
    // run.
    std::exception_ptr first;
    for (const std::function<void()>& step : steps) {
        try {
            step();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

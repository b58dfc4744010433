// The interactive modifications: the per-span lists and their comparison.
#include "model/Modifications.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Only negative indices are rejected. Indices at or past the end are left to the callers, which
// either read 0 or grow the list.
void CheckIndex(int i)
{
    if (i < 0)
        throw std::invalid_argument("Increment index out of range");
}

bool SameSpans(const std::vector<double>& a, const std::vector<double>& b)
{
    // Walking to the longer length makes trailing zeros count as equal: {5} and {5, 0} match, but
    // {5} and {5, 1} do not.
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (Modifications::At(a, static_cast<int>(i)) != Modifications::At(b, static_cast<int>(i)))
            return false;
    }
    return true;
}

} // namespace

double Modifications::At(const std::vector<double>& values, int i)
{
    CheckIndex(i);
    const auto index = static_cast<std::size_t>(i);
    // Reading past the end gives 0 and does not grow the list.
    return index < values.size() ? values[index] : 0.0;
}

void Modifications::Set(std::vector<double>& values, int i, double value)
{
    CheckIndex(i);
    const auto index = static_cast<std::size_t>(i);
    // Growing pads the new entries with 0, so setting index 3 of an empty list gives {0, 0, 0,
    // value}.
    if (index >= values.size())
        values.resize(index + 1, 0.0);
    values[index] = value;
}

void Modifications::ClearSpans()
{
    // Only the four per-span lists are emptied; the width, the overlay depth and the multipliers
    // keep their values.
    for (std::vector<double>* values : {&mortarLoss, &ringThickness, &backingHeight, &quarterRise})
        values->clear();
}

bool operator==(const Modifications& a, const Modifications& b)
{
    // The per-span lists compare through SameSpans, and the scalars compare exactly, with plain ==
    // on the doubles.
    return SameSpans(a.mortarLoss, b.mortarLoss) && SameSpans(a.ringThickness, b.ringThickness) &&
           SameSpans(a.backingHeight, b.backingHeight) && SameSpans(a.quarterRise, b.quarterRise) &&
           a.availableWidth == b.availableWidth && a.overlayDepth == b.overlayDepth &&
           a.liveLoadMultiplier == b.liveLoadMultiplier &&
           a.deadLoadMultiplier == b.deadLoadMultiplier &&
           a.materialStrengthMultiplier == b.materialStrengthMultiplier;
}

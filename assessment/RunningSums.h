// Running sums of per-segment forces from the right springing, with their moments carried to
// each joint's reference point.
#pragma once

#include <span>

#include "model/DoublePoint.h"

// reference holds the n + 1 joint points (mm); h, v, m hold segment j at index j + 1 (m about
// reference[j]); sumH, sumV, sumM receive, per joint i, the sums over segments i .. n − 1 and
// their moment about reference[i] (M = dy·H − dx·V, metres). All sums are 0 at joint n.
void AccumulateFromRight(const Polyline& reference, std::span<const double> h,
                         std::span<const double> v, std::span<const double> m,
                         std::span<double> sumH, std::span<double> sumV, std::span<double> sumM);

// The stretch of road the rolling search of one load case covers.
#pragma once

class CRoad;

// x of the first and the last rolling position (mm).
struct RollingExtent {
    double start = 0.0;
    double end = 0.0;
};

// The overlay-base line's first and last x, truncated to whole millimetres and rounded out to
// multiples of 100; throws std::invalid_argument for a road whose lines are not built.
RollingExtent GetRollingExtent(const CRoad& road);

// The diagonal hatch of an area as lines, the same on the screen, on paper and in a picture.
#pragma once

#include <vector>

#include "platform/Rect.h"

struct HatchLine {
    CPoint from; // the upper end (y down)
    CPoint to;
    friend bool operator==(const HatchLine&, const HatchLine&) = default;
};

// The parts inside the polygon (alternate rule) of the lines from upper left to lower right
// whose x - y is a multiple of spacing, in device pixels (y down); each line's ends keep
// its x - y, and no line is shorter than a pixel.
std::vector<HatchLine> DiagonalHatchLines(const std::vector<CPoint>& polygon, int spacing);

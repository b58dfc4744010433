// Polygon region with the non-zero winding rule, for hit tests of model members.
#pragma once

#include <vector>

#include "platform/Rect.h"

class CPolygonRegion {
public:
    explicit CPolygonRegion(std::vector<CPoint> points);
    // An integer point lies inside when (x + 0.5, y + 0.5) lies inside the polygon by the
    // non-zero winding rule. Fewer than three points or no area: never inside.
    bool Contains(CPoint p) const;

private:
    std::vector<CPoint> m_points;
};

// Point-in-polygon test by the non-zero winding rule, in exact integer arithmetic.
#include "platform/PolygonRegion.h"

#include <cstdint>
#include <utility>

namespace {

// Coordinates are doubled so that the probe point (x + 0.5, y + 0.5) becomes (2x + 1, 2y + 1)
// and every value stays an integer; exact for coordinates up to about +-5 * 10^8.
struct Doubled {
    int64_t x;
    int64_t y;
};

Doubled Double(CPoint p)
{
    return {2 * static_cast<int64_t>(p.x), 2 * static_cast<int64_t>(p.y)};
}

// > 0 when p lies left of the directed line a-b, < 0 right of it, 0 on it.
int64_t SideOf(Doubled a, Doubled b, Doubled p)
{
    return (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
}

// Contribution of edge a-b to the winding number around p (a ray from p towards +x).
int Crossing(Doubled a, Doubled b, Doubled p)
{
    if (a.y <= p.y && b.y > p.y && SideOf(a, b, p) > 0)
        return 1;
    if (b.y <= p.y && a.y > p.y && SideOf(a, b, p) < 0)
        return -1;
    return 0;
}

} // namespace

CPolygonRegion::CPolygonRegion(std::vector<CPoint> points) : m_points(std::move(points))
{}

// A polygon whose points are all collinear has winding number 0 everywhere, so polygons without
// area need no test of their own; a self-crossing one (a figure eight) still has lobes inside.
bool CPolygonRegion::Contains(CPoint p) const
{
    if (m_points.size() < 3)
        return false;
    const Doubled probe{2 * static_cast<int64_t>(p.x) + 1, 2 * static_cast<int64_t>(p.y) + 1};
    int winding = 0;
    Doubled previous = Double(m_points.back());
    for (const CPoint& point : m_points) {
        const Doubled current = Double(point);
        winding += Crossing(previous, current, probe);
        previous = current;
    }
    return winding != 0;
}

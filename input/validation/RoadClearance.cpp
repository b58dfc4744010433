// The road as entered against the arches' extrados: at every extrados point and every point
// of the road's surface line, where both lines bend, so nothing between them is missed.
#include "input/validation/RoadClearance.h"

#include "model/Arch.h"
#include "model/Geometry.h"
#include "model/Road.h"
#include "model/Structure.h"

namespace {

// Deeper than this below the extrados (mm) is below it: the levels are entered in whole mm.
constexpr double BELOW_TOLERANCE = 0.5;
// A profile this far below every road level (mm) lifts none of the road's lines.
constexpr double SUNK_PROFILE_DEPTH = 1.0e9;

// The surface line over the arches' extrados sunk out of its way: the levels the road's
// method gives, at every extrados x besides the road's own points.
CRoad BuildAsEntered(const CStructure& structure, const CRoad& road)
{
    CRoad entered(road);
    Polyline profile = structure.GetExtradosPoints();
    if (profile.empty())
        return entered;
    const CDoublePoint first = profile.front();
    const CDoublePoint last = profile.back();
    for (CDoublePoint& p : profile)
        p.y -= SUNK_PROFILE_DEPTH;
    entered.BuildLines(profile, first, last, structure.GetSegmentCount());
    return entered;
}

bool HoldsX(const Polyline& extrados, double x)
{
    return x >= extrados.front().x && x <= extrados.back().x;
}

// A vertex of the surface line or a road point counts at its own level: at a vertical step
// the line's look-up gives the later level only.
RoadBelowExtrados Place(const Polyline& extrados, int arch, double x, double surface)
{
    return RoadBelowExtrados{arch, -1, x, surface, InterpolateClamped(x, extrados)};
}

double Depth(const RoadBelowExtrados& place)
{
    return place.extrados - place.surface;
}

std::optional<RoadBelowExtrados> FirstPointBelow(const CStructure& structure, const CRoad& road)
{
    if (road.GetMethod() == RoadMethod::OnePoint)
        return std::nullopt; // its one point has no x
    const Polyline& points = road.GetPoints();
    for (int k = 0; k < static_cast<int>(points.size()); ++k) {
        const CDoublePoint& p = points[static_cast<std::size_t>(k)];
        for (int i = 0; i < structure.GetArchCount(); ++i) {
            const CArch& arch = *structure.GetArch(i);
            if (!arch.HasGeometry() || !HoldsX(arch.GetExtrados(), p.x))
                continue;
            RoadBelowExtrados place =
                Place(arch.GetExtrados(), i, p.x, p.y + road.GetOverlayDepth());
            if (Depth(place) > BELOW_TOLERANCE) {
                place.point = k;
                return place;
            }
        }
    }
    return std::nullopt;
}

std::optional<RoadBelowExtrados> DeepestBelow(const CStructure& structure, const CRoad& road)
{
    std::optional<RoadBelowExtrados> deepest;
    const auto consider = [&](const Polyline& extrados, int arch, double x, double surface) {
        const RoadBelowExtrados place = Place(extrados, arch, x, surface);
        if (Depth(place) > BELOW_TOLERANCE && (!deepest || Depth(place) > Depth(*deepest)))
            deepest = place;
    };
    for (int i = 0; i < structure.GetArchCount(); ++i) {
        const CArch& arch = *structure.GetArch(i);
        if (!arch.HasGeometry())
            continue;
        const Polyline& extrados = arch.GetExtrados();
        for (const CDoublePoint& p : extrados)
            consider(extrados, i, p.x, road.GetSurfaceLevel(p.x));
        for (const CDoublePoint& p : road.GetSurfaceLine())
            if (HoldsX(extrados, p.x))
                consider(extrados, i, p.x, p.y);
    }
    return deepest;
}

} // namespace

std::optional<RoadBelowExtrados> FindRoadBelowExtrados(const CStructure& structure,
                                                       const CRoad& road)
{
    const CRoad entered = BuildAsEntered(structure, road);
    if (entered.GetSurfaceLine().empty())
        return std::nullopt;
    if (std::optional<RoadBelowExtrados> point = FirstPointBelow(structure, entered))
        return point;
    return DeepestBelow(structure, entered);
}

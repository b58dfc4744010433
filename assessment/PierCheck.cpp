// Pier check: dead load of the material above the pier top, axle load shares between the two
// springings, forces carried down the pier level by level, compressed zone and utilisation.
#include "assessment/PierCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "assessment/Factors.h"
#include "assessment/LoadDistribution.h"
#include "model/Arch.h"
#include "model/Backing.h"
#include "model/CentroidAccumulator.h"
#include "model/Fill.h"
#include "model/Pier.h"
#include "model/Road.h"

namespace {

// Weight and moment of one polygon (mm) about the vertical through referenceX (mm), added to
// the pier's dead values. The first two points start the accumulator; the rest are triangles.
class PolygonLoad {
public:
    PolygonLoad(const CDoublePoint& first, const CDoublePoint& second, double unitWeight)
        : m_sum(first, second, unitWeight)
    {}
    void Add(const CDoublePoint& p) { m_sum.AddTriangle(p); }
    void AddForward(const Polyline& line)
    {
        for (const CDoublePoint& p : line)
            Add(p);
    }
    void AddBackward(const Polyline& line)
    {
        for (auto it = line.rbegin(); it != line.rend(); ++it)
            Add(*it);
    }
    void AddTo(PierCheckValues& values, double referenceX) const
    {
        const double w = m_sum.Weight();
        values.deadV += w;
        values.deadM += (referenceX / 1000.0 - m_sum.Centroid().x) * w;
    }

private:
    CentroidAccumulator m_sum;
};

// Level of the backing's top line at x; beyond the line, the level of its nearer end.
double TopLevelAt(const CBacking& backing, double x)
{
    double level = 0.0;
    if (backing.GetTopLevel(x, level))
        return level;
    const CDoublePoint& a = backing.GetBackCorner();
    const CDoublePoint& z = backing.GetFrontCorner();
    return std::abs(x - a.x) <= std::abs(x - z.x) ? a.y : z.y;
}

// Level of the line p-q at x; p's level on a vertical line.
double LevelOnLine(const CDoublePoint& p, const CDoublePoint& q, double x)
{
    if (q.x == p.x)
        return p.y;
    return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
}

// One side's backing over the pier: its back corner K, the level t of its top line at the
// springing's x, and its factored unit weight. Without a backing K is the springing point.
struct BackingOverPier {
    CDoublePoint corner;
    double level = 0.0;
    double unitWeight = 0.0;
    bool present = false;
};

BackingOverPier MakeBackingOverPier(const CBacking* backing, const CDoublePoint& springing,
                                    double deadLoadFactor)
{
    BackingOverPier b;
    b.corner = springing;
    b.level = springing.y;
    if (backing == nullptr)
        return b;
    b.corner = backing->GetBackCorner();
    b.level = TopLevelAt(*backing, springing.x);
    b.unitWeight = backing->GetUnitWeight() * deadLoadFactor;
    b.present = true;
    return b;
}

// The points of the dead load above the pier top (mm).
struct PierTop {
    CDoublePoint ia, ea, eb, lhs; // springing points of the two arches
    CDoublePoint c;               // on the line ea-eb above the top centre
    BackingOverPier left, right;
};

void AddMasonryLoad(PierCheckValues& values, const PierTop& top, const CDoublePoint& tc,
                    const CDoublePoint& tl, const CDoublePoint& tr, double unitWeight)
{
    PolygonLoad masonry(tc, tl, unitWeight);
    for (const CDoublePoint& p : {top.ia, top.ea, top.eb, top.lhs, tr})
        masonry.Add(p);
    masonry.AddTo(values, tc.x);
}

// The fill between the two backing tops and the base of the road layers.
void AddFillLoad(PierCheckValues& values, const PierTop& top, const CRoad& road, double unitWeight)
{
    const double c = top.ea.x;
    const double d = top.eb.x;
    PolygonLoad load(top.left.corner, CDoublePoint(c, top.left.level), unitWeight);
    load.AddForward(road.GetLowestLineBetween(c, d));
    load.Add(CDoublePoint(d, top.right.level));
    load.Add(top.right.corner);
    load.AddTo(values, top.c.x);
}

void AddBackingLoads(PierCheckValues& values, const PierTop& top)
{
    if (top.left.present) {
        PolygonLoad load(top.c, top.ea, top.left.unitWeight);
        load.Add(CDoublePoint(top.ea.x, top.left.level));
        load.Add(top.left.corner);
        load.AddTo(values, top.c.x);
    }
    if (top.right.present) {
        PolygonLoad load(top.c, top.right.corner, top.right.unitWeight);
        load.Add(CDoublePoint(top.eb.x, top.right.level));
        load.Add(top.eb);
        load.AddTo(values, top.c.x);
    }
}

// Surfacing between the lowest and the overlay-base line, overlay between the overlay-base
// and the surface line, both from c and between the two springings' x.
void AddRoadLayerLoads(PierCheckValues& values, const PierTop& top, const CRoad& road,
                       double surfacingFactor)
{
    const double c = top.ea.x;
    const double d = top.eb.x;
    const Polyline lowest = road.GetLowestLineBetween(c, d);
    const Polyline overlayBase = road.GetOverlayBaseLineBetween(c, d);
    const Polyline surface = road.GetSurfaceLineBetween(c, d);
    if (lowest.empty() || overlayBase.empty() || surface.empty())
        return;
    PolygonLoad surfacing(top.c, lowest.front(), road.GetSurfacingUnitWeight() * surfacingFactor);
    surfacing.AddForward(overlayBase);
    surfacing.AddBackward(lowest);
    surfacing.AddTo(values, top.c.x);
    PolygonLoad overlay(top.c, overlayBase.front(), road.GetOverlayUnitWeight() * surfacingFactor);
    overlay.AddForward(surface);
    overlay.AddBackward(overlayBase);
    overlay.AddTo(values, top.c.x);
}

// Eccentricity, edge distance and zone points of level i about the axis x; stress is twice
// the design strength (MPa), so that |V| / stress is the half depth of the zone in mm.
void ComputeZone(PierLevelValues& v, std::vector<CDoublePoint>& zone, double axis, int i,
                 int levels, double stress)
{
    const std::size_t k = static_cast<std::size_t>(i);
    double e = -v.m[k] / v.v[k];
    if (!std::isfinite(e))
        e = 0.0; // no vertical force: no eccentricity to speak of
    const double z = std::abs(v.v[k] / stress);
    const double d = v.width[k] / 2.0 + std::abs(e) + z / 1000.0;
    v.eccentricity[k] = e;
    v.edgeDistance[k] = e < 0.0 ? -d : d;
    const std::size_t mirror = static_cast<std::size_t>(2 * levels + 1 - i);
    if (mirror < zone.size()) {
        zone[k] = CDoublePoint(e * 1000.0 + axis - z, v.level[k]);
        zone[mirror] = CDoublePoint(e * 1000.0 + axis + z, v.level[k]);
    }
}

} // namespace

// Every polygon's moment is taken about the top centre, the point the moments down the pier
// refer to.
void PierCheck::ApplyDeadLoads(const CArch& left, const CArch& right, const CRoad& road,
                               const CFill& fill, const CFactors& factors)
{
    PierCheckValues& values = m_pier.GetCheckValues();
    values.deadV = 0.0;
    values.deadM = 0.0;
    if (!left.HasGeometry() || !right.HasGeometry())
        return;
    PierTop top;
    top.ia = left.GetIntrados().back();
    top.ea = left.GetExtrados().back();
    top.eb = right.GetExtrados().front();
    top.lhs = right.GetLHS();
    const CDoublePoint& tc = m_pier.GetTopCentre();
    AddMasonryLoad(values, top, tc, m_pier.GetLeftTopCorner(), m_pier.GetRightTopCorner(),
                   m_pier.GetUnitWeight() * factors.GetDeadLoad());
    if (top.ea.x == top.eb.x)
        return;
    top.c = CDoublePoint(tc.x, LevelOnLine(top.ea, top.eb, tc.x));
    top.left = MakeBackingOverPier(left.GetBacking(1), top.ea, factors.GetDeadLoad());
    top.right = MakeBackingOverPier(right.GetBacking(0), top.eb, factors.GetDeadLoad());
    AddFillLoad(values, top, road, fill.GetUnitWeight() * factors.GetSuperimposedDeadLoad());
    AddBackingLoads(values, top);
    AddRoadLayerLoads(values, top, road, factors.GetSurfacing());
}

void PierCheck::ClearLiveLoads()
{
    PierCheckValues& values = m_pier.GetCheckValues();
    values.liveH = 0.0;
    values.liveV = 0.0;
    values.liveM = 0.0;
}

void PierCheck::AddAxleLoad(double x, double load, double width, double spreadLength,
                            const CDoublePoint& q1, const CDoublePoint& q2, double k)
{
    SegmentShare share;
    SpreadLoadOnSegment(q1, q2, {spreadLength, x, load * 1000.0 / width, k}, share);
    const double hs = share.horizontal, vs = share.vertical, px = share.actionX, pz = share.actionZ;
    PierCheckValues& values = m_pier.GetCheckValues();
    const CDoublePoint& tc = m_pier.GetTopCentre();
    values.liveV += vs;
    values.liveH += hs;
    values.liveM += (pz - tc.y) * 0.001 * hs - (px - tc.x) * 0.001 * vs;
}

// Arch A's thrust acts on the pier reversed; its moment and arch B's values act unchanged.
// Moments are referred to the top centre.
void PierCheck::ComputeThrust(const ArchForce& a, const ArchForce& b, const CFactors& factors)
{
    PierLevelValues& v = m_pier.GetLevelValues();
    const int levels = std::min(m_pier.GetSegmentCount(), static_cast<int>(v.level.size()) - 1);
    if (levels < 0)
        return;
    const PierCheckValues& c = m_pier.GetCheckValues();
    const CDoublePoint& tc = m_pier.GetTopCentre();
    v.weight[0] = v.v[0] = c.deadV - a.v + b.v + c.liveV;
    v.h[0] = -a.h + b.h + c.liveH;
    v.m[0] = ((a.at.y - tc.y) * -a.h - (a.at.x - tc.x) * -a.v) / 1000.0 + a.m + c.deadM + b.m +
             ((b.at.y - tc.y) * b.h - (b.at.x - tc.x) * b.v) / 1000.0 + c.liveM;
    const double unitWeight = m_pier.GetUnitWeight() * factors.GetDeadLoad();
    for (int i = 1; i <= levels; ++i) {
        v.weight[i] = -unitWeight * v.area[i];
        v.v[i] = v.v[i - 1] + v.weight[i];
        v.h[i] = v.h[i - 1] + v.horizontalLoad[i];
        v.m[i] = v.m[i - 1] + v.h[i - 1] * m_pier.GetLevelHeight();
    }
    const double stress = 2.0 * m_pier.GetStrength() / factors.GetMaterialStrength();
    for (int i = 0; i <= levels; ++i)
        ComputeZone(v, m_pier.GetZoneOutline(), tc.x, i, levels, stress);
}

double PierCheck::GetMaxUtilisation() const
{
    const PierLevelValues& v = m_pier.GetLevelValues();
    const std::size_t count = std::min(v.edgeDistance.size(), v.width.size());
    double utilisation = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double u = std::abs(v.edgeDistance[i]) / v.width[i];
        if (u > utilisation)
            utilisation = u;
    }
    return utilisation;
}

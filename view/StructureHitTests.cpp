// Hit tests of the bridge's members: each member's polygon in whole millimetres as a region,
// and the structure's members in the order the view asks for them.
#include "view/StructureHitTests.h"

#include <vector>

#include "model/Abutment.h"
#include "model/Arch.h"
#include "model/Backing.h"
#include "model/Fill.h"
#include "model/Geometry.h"
#include "model/Pier.h"
#include "model/Road.h"
#include "model/Structure.h"
#include "platform/PolygonRegion.h"

namespace {

// Each coordinate goes to the nearest whole millimetre through RoundToInt.
CPoint RoundedPoint(const CDoublePoint& p)
{
    return CPoint{RoundToInt(p.x), RoundToInt(p.y)};
}

// The outline with its points rounded to whole millimetres.
template <class Points>
bool ContainsRounded(const Points& outline, int x, int y)
{
    std::vector<CPoint> points;
    points.reserve(outline.size());
    for (const CDoublePoint& p : outline)
        points.push_back(RoundedPoint(p));
    return CPolygonRegion(std::move(points)).Contains(CPoint{x, y});
}

} // namespace

// ---- one member ----

bool HitTest(const CAbutment& abutment, int x, int y)
{
    return ContainsRounded(abutment.GetOutline(), x, y);
}

bool HitTest(const CArch& arch, int x, int y)
{
    // Checked before indexing: segment j reads intrados and extrados points j and j + 1, so each
    // polyline needs GetSegmentCount() + 1 points.
    if (arch.GetSegmentCount() <= 0 || !arch.HasGeometry())
        return false;
    const Polyline& N = arch.GetIntrados();
    const Polyline& E = arch.GetExtrados();
    for (std::size_t j = 0; j < static_cast<std::size_t>(arch.GetSegmentCount()); ++j) {
        // Segment j is the quadrilateral between intrados and extrados points j and j + 1, taken
        // round its edge; with 4 segments, points 0 to 4 give four quadrilaterals, and the first
        // one that holds the point answers.
        const CPolygonRegion region({RoundedPoint(N[j]), RoundedPoint(N[j + 1]),
                                     RoundedPoint(E[j + 1]), RoundedPoint(E[j])});
        if (region.Contains(CPoint{x, y}))
            return true;
    }
    return false;
}

bool HitTest(const CBacking& backing, int x, int y)
{
    return ContainsRounded(backing.GetPolygon(), x, y);
}

bool HitTest(const CFill& fill, int x, int y)
{
    return CPolygonRegion(fill.GetOutline()).Contains(CPoint{x, y});
}

bool HitTest(const CPier& pier, int x, int y)
{
    const auto& polygon = pier.GetHitPolygon();
    // The hit polygon's points go into the region as they are, without rounding.
    return CPolygonRegion(std::vector<CPoint>(polygon.begin(), polygon.end()))
        .Contains(CPoint{x, y});
}

bool HitTest(const CRoad& road, int x, int y)
{
    return CPolygonRegion(road.GetPolygon()).Contains(CPoint{x, y});
}

// ---- the structure's members ----

bool HitTestExtent(const CStructure& structure, int x, int y)
{
    CRect extent = structure.GetExtent();
    // Normalizing the copy puts left before right and top before bottom, so an extent stored with
    // swapped corners still contains its points.
    extent.Normalize();
    return extent.PtInRect(CPoint{x, y});
}

bool HitTestRoad(const CStructure& structure, int x, int y)
{
    const CRoad* road = structure.GetRoad();
    return road && HitTest(*road, x, y);
}

bool HitTestAbutments(const CStructure& structure, int x, int y, int& index)
{
    // With neither abutment present nothing is tested; otherwise abutment 0 is tried before 1, so
    // where both hold the point, index is 0.
    if (!structure.GetAbutment(0).Exists() && !structure.GetAbutment(1).Exists())
        return false;
    for (int i = 0; i < 2; ++i) {
        if (HitTest(structure.GetAbutment(i), x, y)) {
            index = i;
            return true;
        }
    }
    return false;
}

bool HitTestBackings(const CStructure& structure, int x, int y, int& index)
{
    const std::vector<const CBacking*> backings = structure.GetBackings();
    for (std::size_t k = 0; k < backings.size(); ++k) {
        const int i = static_cast<int>(k);
        // Backings come two per arch: backings 0 and 1 belong to arch 0, and 2 and 3 to arch 1, so
        // backing 5 checks arch 2. A null entry is skipped.
        const bool drawn = backings[k] && structure.GetArch(i / 2)->HasGeometry();
        if (drawn && HitTest(*backings[k], x, y)) {
            index = i;
            return true;
        }
    }
    return false;
}

bool HitTestFill(const CStructure& structure, int x, int y)
{
    const CFill* fill = structure.GetFill();
    return fill && HitTest(*fill, x, y);
}

bool HitTestArches(const CStructure& structure, int x, int y, int& index)
{
    for (int i = 0; i < structure.GetArchCount(); ++i) {
        const CArch& arch = *structure.GetArch(i);
        // The bounding rectangle rejects far points before any segment region is built; the
        // lowest-numbered arch that holds the point wins.
        if (arch.GetBoundingRect().PtInRect(CPoint{x, y}) && HitTest(arch, x, y)) {
            index = i;
            return true;
        }
    }
    return false;
}

bool HitTestPiers(const CStructure& structure, int x, int y, int& index)
{
    // The first pier that holds the point sets index.
    for (int i = 0; i < structure.GetPierCount(); ++i) {
        if (HitTest(structure.GetPier(i), x, y)) {
            index = i;
            return true;
        }
    }
    return false;
}

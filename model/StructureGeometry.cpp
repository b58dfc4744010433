// The structure's geometry: the rebuild steps, the drawing extent and the top profiles.
#include "model/Structure.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/Geometry.h"

// ---- rebuild ----

namespace {

// Each of these is applied to the extent through Offset in ComputeExtent, so an edge near the
// int32 limits saturates instead of wrapping.
constexpr int kCrownClearance = 2000; // mm below the lowest crown kept in the extent
constexpr int kSideMargin = 200;      // mm
constexpr int kLowMargin = 200;       // mm
constexpr int kHighMargin = 1800;     // mm, room above the road for the loads

int32_t ClampToInt(double v)
{
    // NaN fails both comparisons below, so it has to be caught here before it reaches the cast,
    // where converting NaN is undefined.
    if (std::isnan(v))
        return 0;
    if (v <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (v >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

// Whole millimetres towards zero.
CPoint TruncatedPoint(double x, double y)
{
    return CPoint{ClampToInt(std::trunc(x)), ClampToInt(std::trunc(y))};
}

// The sum is taken in double, so v + delta cannot overflow. For example, INT32_MAX + 200 stays
// INT32_MAX.
int32_t Offset(int32_t v, int delta)
{
    return ClampToInt(static_cast<double>(v) + delta);
}

} // namespace

// Order matters. Supports read the arches' intrados and extrados, backings stand on supports, the
// road follows the bridge profile that includes the backing corners, the fill outline follows the
// road's lowest line, and the extent unions the members built before it.
void CStructure::RebuildGeometry()
{
    RebuildArches();
    RebuildSupports();
    RebuildBackings();
    RebuildRoad();
    RebuildFill();
    ComputeExtent();
}

// Each arch is generated before it is joined to its left neighbour; areas follow the joins.
void CStructure::RebuildArches()
{
    for (std::size_t i = 0; i < m_arches.size(); ++i) {
        m_arches[i]->GenerateGeometry();
        if (i > 0)
            m_arches[i - 1]->JoinNextArch(*m_arches[i]);
    }
    // This is a second pass, so each arch's areas are computed only after it has been joined to
    // both of its neighbours.
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->ComputeSegmentAreas();
}

// A support is built only from arches that have geometry.
void CStructure::RebuildSupports()
{
    // Without arches, front() and back() below would be undefined.
    if (m_arches.empty())
        return;
    // Side 0 takes its springings from the first arch and side 1 from the last; with a single arch
    // both come from the same arch.
    for (int side = 0; side < 2; ++side) {
        const CArch& arch = side == 0 ? *m_arches.front() : *m_arches.back();
        if (!arch.HasGeometry())
            continue;
        // The shorter line bounds the count, so BuildOutline is never handed more points than
        // either array holds.
        const int count =
            static_cast<int>(std::min(arch.GetIntrados().size(), arch.GetExtrados().size()));
        m_abutments[static_cast<std::size_t>(side)]->BuildOutline(side, arch.GetIntrados().data(),
                                                                  arch.GetExtrados().data(), count);
    }
    // Pier j lies between arches j and j + 1. The j + 1 bound stops at the last pair, and a pier
    // is not rebuilt unless both of its neighbours have geometry.
    for (std::size_t j = 0; j < m_piers.size() && j + 1 < m_arches.size(); ++j) {
        const CArch& left = *m_arches[j];
        const CArch& right = *m_arches[j + 1];
        if (left.HasGeometry() && right.HasGeometry())
            m_piers[j]->BuildGeometry(left.GetIntrados().back(), left.GetExtrados().back(),
                                      right.GetIntrados().front(), right.GetExtrados().front());
    }
}

// Whether RebuildSupports built support k (see GetSupport).
bool CStructure::SupportHasGeometry(int k) const
{
    // Support k is abutment 0 when k is 0, abutment 1 when k equals the arch count, and otherwise
    // pier k - 1. For example, with three arches k = 2 is pier 1, and it is built only if arches 1
    // and 2 both are.
    const int count = GetArchCount();
    if (k == 0)
        return m_arches.front()->HasGeometry();
    if (k == count)
        return m_arches.back()->HasGeometry();
    return k - 1 < GetPierCount() && m_arches[static_cast<std::size_t>(k - 1)]->HasGeometry() &&
           m_arches[static_cast<std::size_t>(k)]->HasGeometry();
}

// The support's reference point, or the corner two arches share on a pier; an unbuilt
// support leaves the backing standing on its own springing extrados point.
CDoublePoint CStructure::BackingBasePoint(int i, int side) const
{
    // Backing side 0 of arch i rests on support i and side 1 on support i + 1. For example, side 1
    // of arch 2 stands on support 3.
    const int k = i + side;
    const CArch& arch = *m_arches[static_cast<std::size_t>(i)];
    if (!SupportHasGeometry(k))
        return side == 0 ? arch.GetExtrados().front() : arch.GetExtrados().back();
    // Only an inner support can have a shared corner. When arch k - 1's corner 1 and arch k's
    // corner 0 are exactly equal, that point is used in place of the pier's reference point.
    if (k > 0 && k < GetArchCount()) {
        const CDoublePoint right = m_arches[static_cast<std::size_t>(k - 1)]->GetCorner(1);
        const CDoublePoint left = m_arches[static_cast<std::size_t>(k)]->GetCorner(0);
        if (right.x == left.x && right.y == left.y)
            return right;
    }
    return GetSupport(k).GetReferencePoint();
}

void CStructure::RebuildBackings()
{
    const int count = GetArchCount();
    for (int i = 0; i < count; ++i) {
        CArch& arch = *m_arches[static_cast<std::size_t>(i)];
        if (!arch.HasGeometry())
            continue;
        for (int side = 0; side < 2; ++side) {
            CBacking* backing = arch.GetBacking(side);
            // k is the support under this backing. The last argument is true only for the two end
            // supports.
            const int k = i + side;
            if (backing)
                backing->BuildGeometry(arch, BackingBasePoint(i, side), side, k == 0 || k == count);
        }
    }
}

void CStructure::RebuildRoad()
{
    // The road runs from the first springing of the first built arch to the last springing of the
    // last built one. With no road or no built arch, the road's lines are left untouched.
    const std::vector<int> built = ArchesWithGeometry();
    if (!m_road || built.empty())
        return;
    Polyline profile = GetBridgeProfile();
    const CArch& first = *m_arches[static_cast<std::size_t>(built.front())];
    const CArch& last = *m_arches[static_cast<std::size_t>(built.back())];
    m_road->BuildLines(profile, first.GetExtrados().front(), last.GetExtrados().back(), m_segments);
}

void CStructure::RebuildFill()
{
    // The outline depends on the road's lowest line, so without a road the fill outline is not
    // changed.
    if (m_road && m_fill)
        m_fill->SetOutline(BuildFillOutline());
}

// The arches' extrados left to right, down to the end of the road's lowest line, back along
// it from right to left and up to the first springing.
std::vector<CPoint> CStructure::BuildFillOutline() const
{
    const std::vector<int> built = ArchesWithGeometry();
    if (!m_road || built.empty() || m_road->GetLowestLine().empty())
        return {};
    const Polyline& line = m_road->GetLowestLine();
    std::vector<CPoint> outline;
    // Only built arches contribute, in arch order, so an unbuilt arch leaves no points and the
    // outline passes straight over it.
    for (int i : built) {
        for (const CDoublePoint& p : m_arches[static_cast<std::size_t>(i)]->GetExtrados())
            outline.push_back(TruncatedPoint(p.x, p.y));
    }
    const CArch& first = *m_arches[static_cast<std::size_t>(built.front())];
    const CArch& last = *m_arches[static_cast<std::size_t>(built.back())];
    // This drops from the last springing to the line's last x at that springing's level. For
    // example, a springing at (30000, 5000) and a line ending at (31000, 9000) add (31000, 5000).
    outline.push_back(TruncatedPoint(line.back().x, last.GetExtrados().back().y));
    for (auto it = line.rbegin(); it != line.rend(); ++it)
        outline.push_back(TruncatedPoint(it->x, it->y));
    // This is the mirror corner at the line's first x and the first springing's level, which
    // brings the outline back next to its first point.
    outline.push_back(TruncatedPoint(line.front().x, first.GetExtrados().front().y));
    return outline;
}

// Indices are ascending, so callers use front() and back() as the first and last built arch.
std::vector<int> CStructure::ArchesWithGeometry() const
{
    std::vector<int> built;
    for (int i = 0; i < GetArchCount(); ++i) {
        if (m_arches[static_cast<std::size_t>(i)]->HasGeometry())
            built.push_back(i);
    }
    return built;
}

// ---- drawing extent ----

void CStructure::ComputeExtent()
{
    // The extent is reset first, so every value comes from this build only.
    m_extent = CRect{};
    for (const std::unique_ptr<CArch>& arch : m_arches)
        m_extent.UnionWith(arch->GetBoundingRect());
    if (m_road)
        m_extent.UnionWith(m_road->GetRect());
    if (m_abutments[0]->Exists() || m_abutments[1]->Exists()) {
        m_extent.UnionWith(m_abutments[0]->GetExtent());
        m_extent.UnionWith(m_abutments[1]->GetExtent());
    }
    for (const std::unique_ptr<CPier>& pier : m_piers)
        m_extent.UnionWith(pier->GetExtent());
    // top is the low edge here. The min keeps it at least kCrownClearance below the lowest crown:
    // a crown at 6000 and top at 5000 give 4000, then 3800 after kLowMargin. With no built arch
    // the crown level is 0, so top ends at or below -2200.
    m_extent.top = std::min(m_extent.top, Offset(LowestCrownLevel(), -kCrownClearance));
    m_extent.left = Offset(m_extent.left, -kSideMargin);
    m_extent.top = Offset(m_extent.top, -kLowMargin);
    m_extent.right = Offset(m_extent.right, kSideMargin);
    m_extent.bottom = Offset(m_extent.bottom, kHighMargin);
}

// The lowest crown extrados level in whole millimetres towards zero; 0 without arches.
int CStructure::LowestCrownLevel() const
{
    // found marks the first built arch, so the initial 0 never takes part in the min.
    bool found = false;
    int lowest = 0;
    for (const std::unique_ptr<CArch>& arch : m_arches) {
        if (!arch->HasGeometry())
            continue;
        const Polyline& extrados = arch->GetExtrados();
        // The crown is the middle extrados point, index (size - 1) / 2. Thirteen points give index
        // 6; twelve give index 5, the lower of the two middles.
        const int level = ClampToInt(std::trunc(extrados[(extrados.size() - 1) / 2].y));
        lowest = found ? std::min(lowest, level) : level;
        found = true;
    }
    return lowest;
}

// ---- top outlines ----

void CStructure::AppendArchProfile(const CArch& arch, bool leftBase, bool rightBase,
                                   Polyline& profile) const
{
    if (!arch.HasGeometry())
        return;
    const CBacking* left = arch.GetBacking(0);
    const CBacking* right = arch.GetBacking(1);
    if (left) {
        // Base corners are wanted only at the ends of a profile. GetBridgeProfile omits them for
        // the inner sides of adjacent arches.
        if (leftBase)
            profile.push_back(left->GetBaseCorner());
        profile.insert(profile.end(),
                       {left->GetBackCorner(), left->GetFrontCorner(), left->GetTouchPoint()});
    }
    // A missing backing leaves that side's bound open. For example, touch points at x = 1200 and
    // 8800 keep only the outline points with 1200 <= x <= 8800; without a left backing, every
    // point up to 8800 is kept.
    const double low = left ? left->GetTouchPoint().x : std::numeric_limits<double>::lowest();
    const double high = right ? right->GetTouchPoint().x : std::numeric_limits<double>::max();
    for (const CDoublePoint& p : arch.GetExtradosOutline()) {
        if (p.x >= low && p.x <= high)
            profile.push_back(p);
    }
    if (right) {
        // The right backing's points run in the reverse order of the left's, touch point first, so
        // the profile keeps moving in one direction.
        profile.insert(profile.end(),
                       {right->GetTouchPoint(), right->GetFrontCorner(), right->GetBackCorner()});
        if (rightBase)
            profile.push_back(right->GetBaseCorner());
    }
}

Polyline CStructure::GetArchProfile(int i, bool withBase) const
{
    // The index is checked before m_arches is indexed. withBase adds both base corners or neither.
    CheckArchIndex(i);
    Polyline profile;
    AppendArchProfile(*m_arches[static_cast<std::size_t>(i)], withBase, withBase, profile);
    return MergeSameMillimetre(profile);
}

Polyline CStructure::GetBridgeProfile() const
{
    // The first built arch adds its side-0 base corner and the last built arch its side-1 corner,
    // so with a single built arch both are added.
    const std::vector<int> built = ArchesWithGeometry();
    Polyline profile;
    for (int i : built)
        AppendArchProfile(*m_arches[static_cast<std::size_t>(i)], i == built.front(),
                          i == built.back(), profile);
    return MergeSameMillimetre(profile);
}

// Structure rebuild: supports, backings, road and fill against the arches, the drawing extent
// and the top profiles.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "model/Geometry.h"
#include "model/Structure.h"
#include "support/TestBridges.h"

using test_bridges::OneArchBridge;
using test_bridges::ThreeArchBridge;

namespace {

CPoint Truncated(double x, double y)
{
    // Truncation goes toward zero, not down, so -0.7 becomes 0 and 2.9 becomes 2; this matches the
    // integer points the fill outline is expected to hold.
    return CPoint{static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y))};
}

CPoint Truncated(const CDoublePoint& p)
{
    return Truncated(p.x, p.y);
}

bool SameMillimetre(const CDoublePoint& a, const CDoublePoint& b)
{
    // Two points count as the same when both coordinates agree after RoundToInt, e.g. (10.4, 5)
    // and (9.6, 5) both give (10, 5).
    return RoundToInt(a.x) == RoundToInt(b.x) && RoundToInt(a.y) == RoundToInt(b.y);
}

// Only neighbouring duplicates are dropped; the first point is always kept, a point repeated later
// is kept again, and an empty input gives an empty result.
Polyline Merged(const Polyline& points)
{
    Polyline merged;
    for (const CDoublePoint& p : points) {
        if (merged.empty() || !SameMillimetre(p, merged.back()))
            merged.push_back(p);
    }
    return merged;
}

void ExpectNoRepeatedMillimetre(const Polyline& profile)
{
    // Starting at 1 compares each point with the one before it, so an empty or one-point profile
    // passes without any check.
    for (std::size_t i = 1; i < profile.size(); ++i)
        EXPECT_FALSE(SameMillimetre(profile[i - 1], profile[i])) << "at " << i;
}

// Rebuilds before returning so each caller reads derived geometry rather than the bare input
// members.
std::unique_ptr<CStructure> RebuiltThreeArchBridge()
{
    auto s = ThreeArchBridge();
    s->RebuildGeometry();
    return s;
}

} // namespace

TEST(StructureRebuild, EveryArchOfTheThreeArchBridgeGetsGeometry)
{
    const auto s = RebuiltThreeArchBridge();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(s->GetArch(i)->HasGeometry()) << i;
        EXPECT_GT(s->GetArch(i)->GetSegmentAreas().front(), 0.0) << "areas follow the joins";
    }
    // The arches' extrados points are joined in arch order at 41 points each, so index 41 is arch
    // 1's first point and the last index is arch 2's final point.
    const Polyline points = s->GetExtradosPoints();
    ASSERT_EQ(points.size(), 3u * 41u);
    EXPECT_EQ(points[41], s->GetArch(1)->GetExtrados().front());
    EXPECT_EQ(points.back(), s->GetArch(2)->GetExtrados().back());
}

TEST(StructureRebuild, SupportsStandOnTheEndArchesAndTheSpringingsBeside)
{
    const auto s = RebuiltThreeArchBridge();
    const CArch& first = *s->GetArch(0);
    const CArch& last = *s->GetArch(2);
    EXPECT_EQ(s->GetAbutmentOutline(0)[0], first.GetIntrados().front());
    EXPECT_EQ(s->GetAbutmentOutline(0)[1], first.GetExtrados().front());
    EXPECT_EQ(s->GetAbutmentOutline(1)[0], last.GetIntrados().back());
    EXPECT_EQ(s->GetAbutmentOutline(1)[1], last.GetExtrados().back());
    for (int j = 0; j < 2; ++j) {
        const CPier& pier = s->GetPier(j);
        const CArch& left = *s->GetArch(j);
        const CArch& right = *s->GetArch(j + 1);
        EXPECT_EQ(pier.GetLeftTopCorner().x, left.GetIntrados().back().x);
        EXPECT_EQ(pier.GetRightTopCorner().x, right.GetIntrados().front().x);
        // Pier outline index 4 is the right arch's first extrados point and index 5 is the left
        // arch's last extrados point, whatever the P labels say.
        EXPECT_EQ(pier.GetOutline()[4], right.GetExtrados().front()) << "P4";
        EXPECT_EQ(pier.GetOutline()[5], left.GetExtrados().back()) << "P2";
    }
}

TEST(StructureRebuild, BackingsStandOnTheirSupportOrOnASharedCorner)
{
    const auto s = RebuiltThreeArchBridge();
    // Arches 0 and 1 meet apart over pier 0; arches 1 and 2 overlap and share a corner.
    ASSERT_NE(s->GetArch(0)->GetCorner(1), s->GetArch(1)->GetCorner(0));
    const CDoublePoint shared = s->GetArch(1)->GetCorner(1);
    ASSERT_EQ(shared, s->GetArch(2)->GetCorner(0));
    // Backings come two per arch in arch order, so b[2k] is arch k's left backing and b[2k+1] its
    // right; where arches meet apart both stand on the pier's reference point, and where they
    // overlap both stand on the shared corner.
    const std::vector<CBacking*> b = s->GetBackings();
    EXPECT_EQ(b[0]->GetBaseCorner(), s->GetAbutment(0).GetReferencePoint());
    EXPECT_EQ(b[1]->GetBaseCorner(), s->GetPier(0).GetReferencePoint());
    EXPECT_EQ(b[2]->GetBaseCorner(), s->GetPier(0).GetReferencePoint());
    EXPECT_EQ(b[3]->GetBaseCorner(), shared);
    EXPECT_EQ(b[4]->GetBaseCorner(), shared);
    EXPECT_EQ(b[5]->GetBaseCorner(), s->GetAbutment(1).GetReferencePoint());
    for (CBacking* backing : b)
        EXPECT_FALSE(backing->GetPolygon().empty());
}

TEST(StructureRebuild, FillOutlineRunsAlongTheArchesAndBackUnderTheRoad)
{
    const auto s = RebuiltThreeArchBridge();
    const Polyline& line = s->GetRoad()->GetLowestLine();
    const std::vector<CPoint>& outline = s->GetFill()->GetOutline();
    const std::size_t d = line.size();
    ASSERT_GT(d, 1u);
    // The outline is each arch's extrados, then a point under the road's end at the last
    // springing's height, then the lowest road line from back to front, then a closing point under
    // its start; with d = 5 that gives 123 + 5 + 2 = 130 points.
    ASSERT_EQ(outline.size(), 3u * 41u + d + 2u);
    for (std::size_t i = 0; i < 3u * 41u; ++i) {
        const CArch& arch = *s->GetArch(static_cast<int>(i / 41));
        EXPECT_EQ(outline[i], Truncated(arch.GetExtrados()[i % 41]));
    }
    const CDoublePoint& firstSpringing = s->GetArch(0)->GetExtrados().front();
    const CDoublePoint& lastSpringing = s->GetArch(2)->GetExtrados().back();
    // Index 123 is the first point after the 123 extrados points, and indices 124 to 124 + d - 1
    // hold the reversed road line, leaving outline.back() at index 124 + d.
    EXPECT_EQ(outline[123], Truncated(line.back().x, lastSpringing.y));
    EXPECT_EQ(outline[124], Truncated(line.back()));
    EXPECT_EQ(outline[124 + d - 1], Truncated(line.front()));
    EXPECT_EQ(outline.back(), Truncated(line.front().x, firstSpringing.y));
}

TEST(StructureRebuild, FillOutlineOverTwoArchesCountsTheirJointsAndTheRoadLine)
{
    auto s = ThreeArchBridge();
    // Dropping the last arch together with the pier before it leaves two arches on one pier, so
    // the count falls by exactly one arch's 41 points.
    s->RemoveArch(2);
    s->RemovePier(1);
    s->SetRoad(RoadMethod::OnePoint, {{0, 4200}}, 1, 300, 23, 0, 0);
    s->RebuildGeometry();
    const std::size_t d = s->GetRoad()->GetLowestLine().size();
    ASSERT_GT(d, 1u);
    EXPECT_EQ(s->GetFill()->GetOutline().size(), 2u * 41u + d + 2u);
}

TEST(StructureRebuild, FillWithoutRoadHasNoOutline)
{
    // With these arguments the fill gets no outline, both in the stored one and when
    // BuildFillOutline is called directly.
    auto s = ThreeArchBridge(false, true);
    s->RebuildGeometry();
    EXPECT_TRUE(s->GetFill()->GetOutline().empty());
    EXPECT_TRUE(s->BuildFillOutline().empty());
}

TEST(StructureRebuild, RoadLinesAreBuiltOverTheBridgeProfile)
{
    const auto s = RebuiltThreeArchBridge();
    const CRoad& road = *s->GetRoad();
    ASSERT_FALSE(road.GetSurfaceLine().empty());
    EXPECT_FALSE(road.GetPolygon().empty());
    EXPECT_FALSE(road.GetRect().IsEmpty());
    // The lowest road line reaches past the bridge profile on both sides.
    EXPECT_LT(road.GetLowestLine().front().x, s->GetBridgeProfile().front().x);
    EXPECT_GT(road.GetLowestLine().back().x, s->GetBridgeProfile().back().x);
}

// ---- top profiles ----

TEST(StructureProfile, ArchProfileRunsFromBackingToBacking)
{
    const auto s = RebuiltThreeArchBridge();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CArch& arch = *s->GetArch(i);
        const CBacking& left = *arch.GetBacking(0);
        const CBacking& right = *arch.GetBacking(1);
        // The version with bases has exactly two extra points, the backing base corners at its two
        // ends; the version without them starts and ends at the back corners.
        const Polyline withBase = s->GetArchProfile(i, true);
        const Polyline top = s->GetArchProfile(i, false);
        ASSERT_GE(top.size(), 8u);
        EXPECT_EQ(withBase.size(), top.size() + 2);
        EXPECT_EQ(withBase.front(), left.GetBaseCorner());
        EXPECT_EQ(withBase.back(), right.GetBaseCorner());
        EXPECT_EQ(top.front(), left.GetBackCorner());
        EXPECT_EQ(top.back(), right.GetBackCorner());
        ExpectNoRepeatedMillimetre(withBase);
        // Only interior points are held between the touch points, from index 3 to size minus 4, so
        // an 8-point top profile checks indices 3 and 4.
        for (std::size_t k = 3; k + 3 < top.size(); ++k) {
            EXPECT_GE(top[k].x, left.GetTouchPoint().x);
            EXPECT_LE(top[k].x, right.GetTouchPoint().x);
        }
    }
}

TEST(StructureProfile, BridgeProfileJoinsTheArchProfilesWithTheOuterBasesOnly)
{
    const auto s = RebuiltThreeArchBridge();
    // The expected profile keeps the first arch's left base and the last arch's right base, drops
    // the inner bases, and then collapses neighbouring points that coincide to the millimetre at
    // the joints.
    Polyline joined = s->GetArchProfile(0, true);
    joined.pop_back();
    const Polyline middle = s->GetArchProfile(1, false);
    joined.insert(joined.end(), middle.begin(), middle.end());
    const Polyline last = s->GetArchProfile(2, true);
    joined.insert(joined.end(), last.begin() + 1, last.end());
    const Polyline profile = s->GetBridgeProfile();
    EXPECT_EQ(profile, Merged(joined));
    EXPECT_EQ(profile.front(), s->GetArch(0)->GetBacking(0)->GetBaseCorner());
    EXPECT_EQ(profile.back(), s->GetArch(2)->GetBacking(1)->GetBaseCorner());
    ExpectNoRepeatedMillimetre(profile);
}

// ---- drawing extent ----

struct ExtentCase {
    // Doubles as the generated test name, so it must be a valid gtest name.
    const char* name;
    // A captureless lambda converts to this plain function pointer, so each case builds a fresh
    // structure.
    std::unique_ptr<CStructure> (*make)();
    CRect extent;
};

// gtest calls this to print the parameter in failure messages; only the name is printed, because
// the function pointer means nothing to a reader.
void PrintTo(const ExtentCase& c, std::ostream* os)
{
    *os << c.name;
}

class StructureExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(StructureExtent, UnionOfTheMembersWithMargins)
{
    const auto s = GetParam().make();
    // The expected extent is set before RebuildGeometry is called, and each case is checked after
    // it.
    s->RebuildGeometry();
    EXPECT_EQ(s->GetExtent(), GetParam().extent);
}

// Span 4000, rise 1000: radius 2500, the springing normal (±0.8, 0.6); springing thickness
// 400 puts the extrados springings at x = -320 and 4320, the crown extrados at 1300. The low
// edge is the crown less 2000, the high edge the crown plus 1800.
const ExtentCase kExtentCases[] = {
    {"NoArches", [] { return std::make_unique<CStructure>(); }, {-200, -2200, 200, 1800}},
    {"OneArchOnAbutments", [] { return OneArchBridge(); }, {-1200, -900, 5200, 3100}},
    {"OneArchNoAbutments",
     [] {
         // With both abutments gone the extent narrows to the extrados springings plus the 200
         // margin: -320 - 200 = -520 and 4320 + 200 = 4520.
         auto s = OneArchBridge();
         s->SetAbutmentExists(0, false);
         s->SetAbutmentExists(1, false);
         return s;
     },
     {-520, -900, 4520, 3100}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StructureExtent, ::testing::ValuesIn(kExtentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StructureExtent, ThreeArchBridgeReachesTheRoadAndThePierBase)
{
    const auto s = RebuiltThreeArchBridge();
    const CRect road = s->GetRoad()->GetRect();
    // Left and right are the road rectangle widened by 200, and the bottom is the road's bottom
    // plus 1800.
    const CRect e = s->GetExtent();
    EXPECT_EQ(e.left, road.left - 200);
    EXPECT_EQ(e.right, road.right + 200);
    EXPECT_EQ(e.bottom, road.bottom + 1800);
    // The top edge is the deeper pier's base at -3000, less the same 200 margin.
    EXPECT_EQ(e.top, -3000 - 200) << "the deeper pier's base";
}

// ---- arches without geometry ----

TEST(StructureRebuild, ArchWithoutGeometryIsLeftOut)
{
    auto s = ThreeArchBridge();
    // A zero rise leaves the middle arch without geometry; the rebuild then skips it rather than
    // failing.
    s->GetArch(1)->SetRise(0);
    s->RebuildGeometry();
    ASSERT_FALSE(s->GetArch(1)->HasGeometry());
    EXPECT_TRUE(s->GetArch(0)->HasGeometry());
    EXPECT_TRUE(s->GetArch(2)->HasGeometry());
    EXPECT_EQ(s->GetExtradosPoints().size(), 2u * 41u);
    EXPECT_TRUE(s->GetArchProfile(1, true).empty());
    // Pier 0 stands next to the arch without geometry and gets an empty extent.
    EXPECT_EQ(s->GetPier(0).GetExtent(), CRect{}) << "no pier between a missing ring";
    const std::size_t d = s->GetRoad()->GetLowestLine().size();
    EXPECT_EQ(s->GetFill()->GetOutline().size(), 2u * 41u + d + 2u);
    // Without a pier to stand on, arch 0's right backing falls back to the arch's own last
    // extrados point.
    EXPECT_EQ(s->GetArch(0)->GetBacking(1)->GetBaseCorner(), s->GetArch(0)->GetExtrados().back());
}

TEST(StructureRebuild, NoArchWithGeometryBuildsNoRoadOrFill)
{
    auto s = OneArchBridge();
    s->SetFill(19, 30);
    s->SetRoad(RoadMethod::OnePoint, {{0, 3000}}, 1, 100, 23, 0, 0);
    s->GetArch(0)->SetRise(0);
    s->RebuildGeometry();
    EXPECT_TRUE(s->GetRoad()->GetSurfaceLine().empty());
    EXPECT_TRUE(s->GetFill()->GetOutline().empty());
    EXPECT_TRUE(s->GetBridgeProfile().empty());
    // With no arch geometry, the top edge matches the NoArches case: -2000 less the 200 margin.
    EXPECT_EQ(s->GetExtent().top, -2200);
}

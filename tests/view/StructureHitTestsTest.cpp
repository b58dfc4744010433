// Hit tests of the members and of the structure in whole millimetres: inside, outside and on
// the edges of each member, absent members, and the member found under a point.
#include "view/StructureHitTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "model/Structure.h"
#include "platform/Archive.h"
#include "support/ByteBuilder.h"
#include "support/GeneratedArch.h"
#include "support/TestBridges.h"

using test_bridges::OneArchBridge;
using test_bridges::ThreeArchBridge;

namespace {

// A whole-millimetre point and whether the member should contain it.
struct PointCase {
    int x, y;
    bool hit;
};

// ---- one member ----

struct AbutmentCase {
    // Thickness sets the outer edge at −thickness, and exists chooses whether the abutment has an
    // area at all.
    double thickness;
    bool exists;
    int x, y;
    bool hit;
};

TEST(AbutmentHitTest, InsideOutsideAndOnTheEdges)
{
    // Outline (0,0) (-300,200) (-1000,200) (-1000,-2000) (0,-2000); a whole-millimetre point
    // counts by its cell's centre, so left and low edges are in, right and high edges out.
    const AbutmentCase cases[] = {
        {1000, true, -600, -1000, true},
        {1000, true, -1100, 0, false},
        {1000, true, 50, 0, false},
        {1000, true, -1000, -1000, true},
        {1000, true, 0, -1000, false},
        {1000, true, -1, -1000, true},
        {1000, true, -500, -2000, true},
        {1000, true, -500, -2001, false},
        {1000, true, -500, 200, false},
        {1000, true, -500, 199, true},
        // The outer edge at -999.5 rounds away from zero to -1000.
        {999.5, true, -1000, -1000, true},
        // A missing abutment collapses to a line and is never hit.
        {1000, false, -150, 100, false},
        {1000, false, -1, 0, false},
    };
    for (const AbutmentCase& c : cases) {
        // A new abutment for each case, so no outline carries over from the one before.
        CAbutment a(-2000, c.thickness, 20.0, 5.0, c.exists);
        const CDoublePoint i(0, 0), e(-300, 200);
        // The outline is built from the two corner points i and e, which give the (0,0) and
        // (−300,200) corners above.
        a.BuildOutline(0, &i, &e, 1);
        EXPECT_EQ(c.hit, HitTest(a, c.x, c.y)) << c.x << "," << c.y << " exists " << c.exists;
    }
}

TEST(ArchHitTest, InsideOutsideAndOnEdges)
{
    // Ring from y 200 to 600, x 1000 .. 5000.
    const auto arch = GeneratedArch(ArchShape::Flat, {1000, 200}, 4000, 0, 400);
    ASSERT_TRUE(arch->HasGeometry());
    // (3000,200) lies on the low edge and counts as inside, while (3000,600) lies on the high edge
    // and counts as outside; (1000,200) is in but (999,200) is out; and (1200,400), on a joint
    // between two segments, counts as one hit.
    const PointCase cases[] = {
        {3000, 400, true},  {3000, 700, false}, {3000, 100, false},
        {6000, 400, false}, {3000, 200, true}, // low edge inside
        {3000, 600, false},                    // high edge outside
        {3000, 599, true},  {1000, 200, true},  {999, 200, false},
        {1200, 400, true}, // on a joint shared by two segments
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(HitTest(*arch, c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST(ArchHitTest, AnArchWithoutGeometryIsNeverHit)
{
    // A circular arch built with 0 for that argument has no geometry, and neither does a
    // true-shape arch without a measured shape.
    const auto noRise = GeneratedArch(ArchShape::Circular, {0, 0}, 10000, 0, 500);
    ASSERT_FALSE(noRise->HasGeometry());
    EXPECT_FALSE(HitTest(*noRise, 0, 0));
    const auto noMeasuredShape = GeneratedArch(ArchShape::TrueShape, {0, 0}, 10000, 5000, 500);
    ASSERT_FALSE(noMeasuredShape->HasGeometry());
    EXPECT_FALSE(HitTest(*noMeasuredShape, 0, 0));
    // A default CArch has no geometry, so the point inside the ring of the earlier test misses
    // here.
    EXPECT_FALSE(HitTest(CArch(), 3000, 400));
}

TEST(BackingHitTest, InsideOutsideAndOnTheEdges)
{
    // Left flat-top of height 1000 on a flat arch from (0, 0), span 4000, ring 400, 8
    // segments: from x -1000 to 1000, level 400 to 1000.
    const auto arch = GeneratedArch(ArchShape::Flat, {0, 0}, 4000, 0, 400, 8);
    CBacking backing(BackingType::FlatTop, 1000, 1000, 21.0);
    backing.BuildGeometry(*arch, {-1000, 400}, 0, true);
    // The backing's box is x −1000 to 1000 and y 400 to 1000: x −1000 and y 400 are in, x 1000 and
    // y 1000 are out, and so are −1001 and 399.
    const PointCase cases[] = {{0, 700, true},    {-1000, 700, true}, {-1001, 700, false},
                               {999, 700, true},  {1000, 700, false}, {0, 999, true},
                               {0, 1000, false},  {0, 400, true},     {0, 399, false},
                               {3000, 700, false}};
    for (const PointCase& c : cases)
        EXPECT_EQ(c.hit, HitTest(backing, c.x, c.y)) << c.x << "," << c.y;
    EXPECT_FALSE(HitTest(CBacking(), 0, 0));
    // Rebuilding on an arch without geometry drops the backing's area, so a point that hit before
    // now misses.
    backing.BuildGeometry(CArch(), {-1000, 400}, 0, true);
    EXPECT_FALSE(HitTest(backing, 0, 700)) << "on an arch without geometry";
}

TEST(FillHitTest, UsesTheIntegerOutline)
{
    CFill fill;
    // A fill with no outline is never hit.
    EXPECT_FALSE(HitTest(fill, 0, 0));
    fill.SetOutline({{0, 0}, {1000, 0}, {1000, 500}, {0, 500}});
    // The rectangle 0..1000 by 0..500 keeps its left and low edges: (0,0) and (999,499) hit, while
    // (1000,250) and (500,500) miss.
    const PointCase cases[] = {{500, 250, true},   {0, 0, true},      {999, 499, true},
                               {1000, 250, false}, {500, 500, false}, {-1, 250, false},
                               {500, -1, false},   {2000, 250, false}};
    for (const PointCase& c : cases)
        EXPECT_EQ(c.hit, HitTest(fill, c.x, c.y)) << c.x << "," << c.y;
    // Two points enclose no area, so even a point on the segment misses.
    fill.SetOutline({{0, 0}, {10, 0}});
    EXPECT_FALSE(HitTest(fill, 5, 0));
}

TEST(PierHitTest, UsesTheFirstSixOutlinePoints)
{
    // Hit polygon (9500,0) (10500,0) (10500,1200) (10500,1200) (10200,1500) (9800,1500):
    // its left edge runs straight from P2 to the left base corner.
    CPier pier(0, 1000, 0, 24.0, 6.0);
    // The four points are the corners at the base of the cap and at its top; the hit polygon uses
    // only the first six outline points, so its left edge runs from (9800,1500) down to (9500,0).
    pier.BuildGeometry({9500, 1200}, {9800, 1500}, {10500, 1200}, {10200, 1500});
    const PointCase cases[] = {
        {10000, 500, true},
        {9000, 500, false},
        {11000, 500, false},
        {10000, 1499, true},
        {10000, 1500, false},
        {10000, 0, true},
        {10000, -1, false},
        {10499, 500, true},
        {10500, 500, false},
        {9500, 0, true},
        // Inside the eight-point outline but left of the hit polygon's edge P2-base.
        {9550, 1100, false},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(c.hit, HitTest(pier, c.x, c.y)) << c.x << "," << c.y;
    EXPECT_FALSE(HitTest(CPier(), 0, 0));
}

TEST(RoadHitTest, KeepsTheLowAndLeftEdges)
{
    // Lowest line at 4800, surface at 5100, from -4000 to 14000.
    CRoad road(RoadMethod::OnePoint, {{0, 5000}}, 1, 200, 22.0, 100, 18.0);
    // Until BuildLines runs the road has no lines and is never hit.
    EXPECT_FALSE(HitTest(road, 1000, 5000)) << "before its lines are built";
    Polyline profile{{0, 0}, {10000, 0}};
    road.BuildLines(profile, profile.front(), profile.back(), 2);
    // The rectangle is built from the lines, so it is checked first; the cases then depend on it.
    ASSERT_EQ((CRect{-4000, 4800, 14000, 5100}), road.GetRect());
    // The right edge 14000 and the top edge 5100 are out, and the left edge −4000 and the low edge
    // 4800 are in; (13999,5099) is the last cell inside.
    const PointCase cases[] = {
        {5000, 5000, true},   {5000, 6000, false}, {5000, 4700, false}, {-5000, 5000, false},
        {15000, 5000, false}, {5000, 4800, true},  {5000, 5100, false}, {-4000, 5000, true},
        {14000, 5000, false}, {13999, 5099, true},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(c.hit, HitTest(road, c.x, c.y)) << c.x << ", " << c.y;
    profile.clear();
    // Building over an empty profile clears the lines, so the road is no longer hit.
    road.BuildLines(profile, CDoublePoint(), CDoublePoint(), 2);
    EXPECT_FALSE(HitTest(road, 1000, 5000)) << "over an empty profile";
}

// ---- the structure ----

struct HitCase {
    // Label shown in test names and failure messages.
    const char* name;
    // The point, from the rebuilt bridge.
    std::function<CPoint(const CStructure&)> point;
    // Members that contain it: "road", "abutment", "backing", "fill", "arch", "pier"; the
    // fill's outline runs under the backings.
    std::string members;
    // Checked only for the indexed members named in members; −1 where none of them is hit.
    int index; // of the abutment, backing, arch or pier hit
};

// gtest calls this to print a parameter, so failure messages show the case name instead of raw
// bytes.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.name;
}

class StructureHitTest : public ::testing::TestWithParam<HitCase> {};

// Each case rebuilds a fresh three-arch bridge and checks all six hit tests, so a point must hit
// its own members and miss every other member.
TEST_P(StructureHitTest, FindsTheMemberUnderThePoint)
{
    auto s = ThreeArchBridge();
    s->RebuildGeometry();
    const HitCase& c = GetParam();
    const CPoint p = c.point(*s);
    // The match is by substring, so "backing fill" expects both the backing and the fill.
    const auto expected = [&c](const char* member) {
        return c.members.find(member) != std::string::npos;
    };
    using IndexedTest = bool (*)(const CStructure&, int, int, int&);
    const std::pair<const char*, IndexedTest> indexed[] = {
        {"abutment", &HitTestAbutments},
        {"backing", &HitTestBackings},
        {"arch", &HitTestArches},
        {"pier", &HitTestPiers},
    };
    for (const auto& [member, test] : indexed) {
        // Reset before each call so that a stale index from the previous member cannot pass the
        // check.
        int index = -1;
        EXPECT_EQ(test(*s, p.x, p.y, index), expected(member)) << member;
        // The index is checked only on a hit; on a miss it is not checked.
        if (expected(member)) {
            EXPECT_EQ(index, c.index) << member;
        }
    }
    EXPECT_EQ(HitTestRoad(*s, p.x, p.y), expected("road"));
    EXPECT_EQ(HitTestFill(*s, p.x, p.y), expected("fill"));
}

// Middle of the ring at the crown of arch i.
CPoint CrownRing(const CStructure& s, int i)
{
    const CArch& a = *s.GetArch(i);
    // Takes the joint at index count / 2 as the crown; x is 20 past the intrados and y halfway to
    // the extrados, both cut toward zero by the casts.
    const int crown = a.GetSegmentCount() / 2;
    const CDoublePoint in = a.GetIntrados()[static_cast<std::size_t>(crown)];
    const CDoublePoint ex = a.GetExtrados()[static_cast<std::size_t>(crown)];
    return CPoint{static_cast<int>(in.x) + 20, static_cast<int>((in.y + ex.y) / 2)};
}

// The fixed points belong to ThreeArchBridge's geometry; the right backing of the last of its
// three arches has index 5.
const HitCase kHitCases[] = {
    {"Arch0", [](const CStructure& s) { return CrownRing(s, 0); }, "arch", 0},
    {"Arch2", [](const CStructure& s) { return CrownRing(s, 2); }, "arch", 2},
    {"Pier1",
     [](const CStructure&) {
         return CPoint{15765, -1000};
     },
     "pier", 1},
    {"LeftAbutment",
     [](const CStructure&) {
         return CPoint{-500, 100};
     },
     "abutment", 0},
    {"RightAbutment",
     [](const CStructure&) {
         return CPoint{22500, 30};
     },
     "abutment", 1},
    {"LeftBacking",
     [](const CStructure&) {
         return CPoint{-900, 500};
     },
     "backing fill", 0},
    {"RightBacking",
     [](const CStructure&) {
         return CPoint{22700, 400};
     },
     "backing fill", 5},
    {"Fill",
     [](const CStructure&) {
         return CPoint{3000, 3100};
     },
     "fill", -1},
    {"Road",
     [](const CStructure& s) {
         // 100 below the road's surface at x 3000, inside the road.
         return CPoint{3000, static_cast<int>(s.GetRoad()->GetSurfaceLevel(3000)) - 100};
     },
     "road", -1},
    {"Nothing",
     [](const CStructure&) {
         // Far outside the bridge, with members empty, so every one of the six tests must report a
         // miss.
         return CPoint{100000, 100000};
     },
     "", -1},
};

// The case names become test-name suffixes, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, StructureHitTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StructureHitTest, AbsentMembersAreNeverHit)
{
    // With both abutments switched off, none of the points that hit the full bridge's road, fill
    // or abutments is hit.
    auto s = ThreeArchBridge(false, false);
    s->SetAbutmentExists(0, false);
    s->SetAbutmentExists(1, false);
    s->RebuildGeometry();
    int index = -1;
    EXPECT_FALSE(HitTestRoad(*s, 3000, 4000));
    EXPECT_FALSE(HitTestFill(*s, 3000, 3100));
    EXPECT_FALSE(HitTestAbutments(*s, -500, 100, index));
    EXPECT_FALSE(HitTestAbutments(*s, 22500, 30, index));
}

TEST(StructureHitTest, AnArchWithoutGeometryAndItsBackingsAreNotHit)
{
    auto s = ThreeArchBridge();
    // A rise of 0 leaves arch 1 without geometry, so points in its former place miss.
    s->GetArch(1)->SetRise(0);
    s->RebuildGeometry();
    ASSERT_FALSE(s->GetArch(1)->HasGeometry());
    int index = -1;
    EXPECT_FALSE(HitTestArches(*s, 11000, 1500, index));

    // With the rise back, the probe hits backing 3; dropping the rise again makes the same probe
    // miss, so a backing is only hit while its arch has geometry.
    s->GetArch(1)->SetRise(2500);
    s->RebuildGeometry();
    const CPoint probe{15450, 700}; // behind the right springing of arch 1
    ASSERT_TRUE(HitTestBackings(*s, probe.x, probe.y, index));
    EXPECT_EQ(index, 3);
    s->GetArch(1)->SetRise(0);
    s->RebuildGeometry();
    EXPECT_FALSE(HitTestBackings(*s, probe.x, probe.y, index)) << "its backings are not hit";
}

TEST(StructureHitTest, ExtentKeepsLeftAndLowEdgesInside)
{
    auto s = OneArchBridge();
    s->RebuildGeometry();
    const CRect e = s->GetExtent();
    // The extent test is half-open: left and top are in, right and bottom are out, so (5199, 3099)
    // hits and (5200, 0), (0, 3100) and (−1201, 0) miss.
    ASSERT_EQ(e, (CRect{-1200, -900, 5200, 3100}));
    EXPECT_TRUE(HitTestExtent(*s, e.left, e.top));
    EXPECT_TRUE(HitTestExtent(*s, e.right - 1, e.bottom - 1));
    EXPECT_FALSE(HitTestExtent(*s, e.right, 0));
    EXPECT_FALSE(HitTestExtent(*s, 0, e.bottom));
    EXPECT_FALSE(HitTestExtent(*s, e.left - 1, 0));
}

// Four ints in the order left, top, right, bottom, matching the bytes that Serialize writes for
// the extent.
Bytes ExtentBytes(const CRect& r)
{
    return Bytes().Int(r.left).Int(r.top).Int(r.right).Int(r.bottom);
}

// A file may hold the extent with its edges reversed: the test orders them and leaves the
// stored extent as it was read.
TEST(StructureHitTest, ExtentReadReversedIsOrderedForTheTest)
{
    auto s = OneArchBridge();
    s->RebuildGeometry();
    const CRect e = s->GetExtent();
    const CRect reversed{e.right, e.bottom, e.left, e.top};
    CArchive out;
    s->Serialize(out);
    std::vector<uint8_t> bytes = out.Buffer();
    const Bytes stored = ExtentBytes(e);
    // std::search finds the first place where those bytes occur; the ASSERT stops the test if the
    // extent is not stored as four consecutive ints.
    const auto at = std::search(bytes.begin(), bytes.end(), stored.b.begin(), stored.b.end());
    ASSERT_NE(at, bytes.end());
    Patch(bytes, static_cast<std::size_t>(at - bytes.begin()), ExtentBytes(reversed));
    CStructure read;
    CArchive in(bytes);
    read.Serialize(in);
    // The read structure keeps the reversed edges {5200, 3100, −1200, −900} as stored.
    ASSERT_EQ(read.GetExtent(), reversed);
    // HitTestExtent orders the edges for its test, so (0,0) is inside and the edge 5200 still
    // counts as outside.
    EXPECT_TRUE(HitTestExtent(read, 0, 0));
    EXPECT_FALSE(HitTestExtent(read, e.right, 0));
    // Checked again so that the test provably leaves the stored extent unchanged.
    EXPECT_EQ(read.GetExtent(), reversed);
}

} // namespace

// Backing geometry from real arches, level queries, copy, equality and record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "model/Arch.h"
#include "model/Backing.h"
#include "support/ByteBuilder.h"
#include "support/GeneratedArch.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Tolerance in millimetres for every point comparison.
constexpr double kTol = 1e-6;

// Little-endian bytes of a record, built by hand.

void ExpectPoint(const CDoublePoint& expected, const CDoublePoint& actual, const char* what)
{
    // Compares each coordinate separately within kTol and tags any failure with what.
    EXPECT_NEAR(expected.x, actual.x, kTol) << what;
    EXPECT_NEAR(expected.y, actual.y, kTol) << what;
}

void ExpectPolygon(const std::vector<CDoublePoint>& expected, const CBacking& backing)
{
    // Sizes must match before points are compared, so a short polygon stops the test instead of
    // reading past its end.
    ASSERT_EQ(expected.size(), backing.GetPolygon().size());
    for (std::size_t k = 0; k < expected.size(); ++k)
        ExpectPoint(expected[k], backing.GetPolygon()[k], "polygon point");
}

// Flat arch from (0, 0), span 4000, thickness 400, 8 segments: intrados (500i, 0); the
// extrados overhangs by 2t²/S = 80, so extrados i = (-80 + 520i, 400).
std::unique_ptr<CArch> FlatArch()
{
    return GeneratedArch(ArchShape::Flat, {0, 0}, 4000, 0, 400, 8);
}

// Semicircle from (0, 0), span 8000, ring 500, 8 segments: extrados i lies on the circle of
// radius 4500 about (4000, 0) at angle i·π/8 from the left springing.
std::unique_ptr<CArch> Semicircle()
{
    return GeneratedArch(ArchShape::Circular, {0, 0}, 8000, 4000, 500, 8);
}

CDoublePoint SemicircleExtrados(int i)
{
    // i = 0 gives (-500, 0), i = 4 the crown (4000, 4500), and i = 8 gives (8500, 0).
    const double a = i * kPi / 8.0;
    return {4000.0 - 4500.0 * std::cos(a), 4500.0 * std::sin(a)};
}

// x where the segment p-q reaches level y.
double XAtLevel(const CDoublePoint& p, const CDoublePoint& q, double y)
{
    // Linear interpolation along p–q, so p.y and q.y must differ. For example, e1 ≈ (-157.5,
    // 1722.1) and e2 ≈ (818.0, 3182.0) reach level 2000 at x ≈ 28.
    return p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
}

double YAtX(const CDoublePoint& p, const CDoublePoint& q, double x)
{
    // The same interpolation by x, so p.x and q.x must differ.
    return p.y + (x - p.x) * (q.y - p.y) / (q.x - p.x);
}

TEST(BackingFixtureTest, ArchesHaveTheExpectedRings)
{
    const auto flat = FlatArch();
    // 8 + 3 = 11 outline points: the extrados with both ends doubled.
    ASSERT_EQ(11u, flat->GetExtradosOutline().size());
    for (int i = 0; i <= 8; ++i)
        ExpectPoint({-80.0 + 520 * i, 400}, flat->GetExtrados()[i], "flat extrados");
    EXPECT_DOUBLE_EQ(4000.0, flat->GetIntradosSpan());
    const auto circle = Semicircle();
    for (int i = 0; i <= 8; ++i)
        ExpectPoint(SemicircleExtrados(i), circle->GetExtrados()[i], "circle extrados");
}

// touchJoint and outlineCount are the expected backing results; polygon is the whole expected
// polygon in order.
struct FlatTopCase {
    const char* name;
    int side;
    double width;
    double height;
    double top;
    int touchJoint;
    int outlineCount;
    CDoublePoint touch;
    std::vector<CDoublePoint> polygon;
};

// On the flat arch the base point is (-1000, 400) on the left, (5000, 400) on the right.
const FlatTopCase kFlatCases[] = {
    // The top stops 1000 into the span, on the extrados segment from joint 2 to joint 3.
    {"LeftWidth1000",
     0,
     1000,
     1000,
     1000,
     3,
     3,
     {1000, 400},
     {{-1000, 1000},
      {1000, 1000},
      {1000, 400},
      {960, 400},
      {440, 400},
      {-80, 400},
      {-80, 400},
      {-1000, 400}}},
    // Width 0 means half the span; a width beyond half the span is held there.
    {"LeftWidth0IsHalfSpan",
     0,
     0,
     1000,
     1000,
     4,
     4,
     {2000, 400},
     {{-1000, 1000},
      {2000, 1000},
      {2000, 400},
      {1480, 400},
      {960, 400},
      {440, 400},
      {-80, 400},
      {-80, 400},
      {-1000, 400}}},
    {"LeftWidth5000IsHalfSpan",
     0,
     5000,
     1000,
     1000,
     4,
     4,
     {2000, 400},
     {{-1000, 1000},
      {2000, 1000},
      {2000, 400},
      {1480, 400},
      {960, 400},
      {440, 400},
      {-80, 400},
      {-80, 400},
      {-1000, 400}}},
    // Below the corner the top is held at the corner, and the corner adds no outline point.
    {"LeftBelowCorner",
     0,
     1000,
     300,
     400,
     3,
     3,
     {1000, 400},
     {{-1000, 400}, {1000, 400}, {1000, 400}, {440, 400}, {-80, 400}, {-80, 400}, {-1000, 400}}},
    {"RightWidth1000",
     1,
     1000,
     1000,
     1000,
     5,
     3,
     {3000, 400},
     {{3000, 1000},
      {5000, 1000},
      {5000, 400},
      {4080, 400},
      {4080, 400},
      {3560, 400},
      {3040, 400},
      {3000, 400}}},
};

// Parametrised over kFlatCases, with each case named by its name field.
class BackingFlatTopOnFlatArchTest : public testing::TestWithParam<FlatTopCase> {};

TEST_P(BackingFlatTopOnFlatArchTest, BuildsTopCornersTouchPointAndPolygon)
{
    const FlatTopCase& c = GetParam();
    const auto arch = FlatArch();
    // The base point sits 1000 mm outside the springing, at extrados level 400, on either side.
    const CDoublePoint base = c.side == 0 ? CDoublePoint(-1000, 400) : CDoublePoint(5000, 400);
    CBacking backing(BackingType::FlatTop, c.width, c.height, 21.0);
    backing.BuildGeometry(*arch, base, c.side, true);
    // The top level equals the height (1000 with a base at 400), so the height is not added to the
    // base level.
    EXPECT_DOUBLE_EQ(c.top, backing.GetTopLevel());
    EXPECT_EQ(c.touchJoint, backing.GetTouchJoint());
    EXPECT_EQ(c.outlineCount, backing.GetOutlineCount());
    ExpectPoint(c.touch, backing.GetTouchPoint(), "touch");
    // The back corner stands above the base, and the front corner above the touch point, both at
    // the top level.
    ExpectPoint({base.x, c.top}, backing.GetBackCorner(), "back");
    ExpectPoint({c.touch.x, c.top}, backing.GetFrontCorner(), "front");
    ExpectPoint(base, backing.GetBaseCorner(), "base");
    ExpectPoint(arch->GetCorner(c.side), backing.GetSpringingCorner(), "springing");
    // A left polygon runs back corner, front corner, touch point, the outline back to the doubled
    // springing point, then the base. In LeftWidth1000, x = 1000 lies between joints 2 (960) and 3
    // (1480), so the touch joint is 3. A right polygon starts at the front corner and ends at the
    // touch point.
    ExpectPolygon(c.polygon, backing);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackingFlatTopOnFlatArchTest, testing::ValuesIn(kFlatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BackingFlatTopOnSemicircleTest, StopsWhereTheExtradosRisesAboveTheTop)
{
    const auto arch = Semicircle();
    const CDoublePoint e0 = SemicircleExtrados(0), e1 = SemicircleExtrados(1),
                       e2 = SemicircleExtrados(2);
    // e1 sits at height ≈ 1722 and e2 at ≈ 3182, so level 2000 is met at x ≈ 28. The expected
    // value is rounded to 0.001 mm.
    const double xt = std::round(XAtLevel(e1, e2, 2000) * 1000) / 1000;
    // Width 3000 is not reached; width 800 is passed at joint 2, but the extrados reaches
    // the top before x = 800, so the touch point stays at the top level in both.
    for (double width : {3000.0, 800.0}) {
        CBacking backing(BackingType::FlatTop, width, 2000, 21.0);
        backing.BuildGeometry(*arch, {-1000, 0}, 0, true);
        EXPECT_EQ(2, backing.GetTouchJoint()) << width;
        ExpectPoint({xt, 2000}, backing.GetTouchPoint(), "touch");
        // Touch joint 2 with a top above the springing gives three outline points: e1, e0 and the
        // doubled e0.
        ExpectPolygon({{-1000, 2000}, {xt, 2000}, {xt, 2000}, e1, e0, e0, {-1000, 0}}, backing);
    }
}

TEST(BackingFlatTopOnSemicircleTest, WidthReachedBelowTheTopPutsTheTouchPointOnTheExtrados)
{
    const auto arch = Semicircle();
    const CDoublePoint e1 = SemicircleExtrados(1), e2 = SemicircleExtrados(2);
    // Width 600 is reached between e1 (x ≈ -157.5) and e2 (x ≈ 818) at height ≈ 2856, below the
    // 4400 top. The touch point takes the extrados level there, while the front corner stays at
    // the top.
    CBacking backing(BackingType::FlatTop, 600, 4400, 21.0);
    backing.BuildGeometry(*arch, {-1000, 0}, 0, true);
    EXPECT_EQ(2, backing.GetTouchJoint());
    ExpectPoint({600, YAtX(e1, e2, 600)}, backing.GetTouchPoint(), "touch");
    ExpectPoint({600, 4400}, backing.GetFrontCorner(), "front");
}

TEST(BackingFlatTopOnSemicircleTest, RightSideMirrorsTheLeft)
{
    const auto arch = Semicircle();
    const CDoublePoint e6 = SemicircleExtrados(6), e7 = SemicircleExtrados(7),
                       e8 = SemicircleExtrados(8);
    CBacking backing(BackingType::FlatTop, 3000, 2000, 21.0);
    // The base lies 1000 mm right of the right springing. Joints count from the left, so the touch
    // joint is 6, the mirror of 2, with level 2000 met between e7 and e6.
    backing.BuildGeometry(*arch, {9000, 0}, 1, true);
    const double xt = std::round(XAtLevel(e7, e6, 2000) * 1000) / 1000;
    EXPECT_EQ(6, backing.GetTouchJoint());
    // The right polygon starts at the front corner and runs back corner, base, then the outline
    // inward from the doubled e8 to e7, closing at the touch point.
    ExpectPolygon({{xt, 2000}, {9000, 2000}, {9000, 0}, e8, e8, e7, {xt, 2000}}, backing);
}

struct TangentialCase {
    const char* name;
    double height;
    CDoublePoint base;
    int touchJoint;
    bool onBaseSegment; // the top line meets the segment from the base point to joint 0
};

// Semicircle extrados heights are e1 ≈ 1722, e2 ≈ 3182, e3 ≈ 4157 and e4 = 4500. For height 3000,
// the slope from (0, 3000) to e2 (818, 3182) is 0.22, but to e3 (2278, 4157) it is 0.51, so e3
// touches. For 2000, e2's slope of 1.45 beats e3's 0.95.
const TangentialCase kTangentialCases[] = {
    // Joint 2 is the first at the top level and the line to it is already the tangent.
    {"TouchesAtFirstPointAbove", 2000, {-1000, 0}, 2, false},
    // Joint 2 first reaches 3000, but the line to joint 3 is steeper: the tangent touches there.
    {"SlidesToTheTangentPoint", 3000, {-1000, 0}, 3, false},
    // Above the crown nothing reaches the top: the highest point, the crown, is the touch point.
    {"AboveTheCrown", 5000, {-1000, 0}, 4, false},
    // Height 0: the springing point reaches the top first and stays the touch point.
    {"AtTheSpringing", 0, {-1000, 0}, 0, false},
    // A base point further out: the top line descends onto the segment to the springing.
    {"MeetsTheBaseSegment", 2000, {-2000, 0}, 2, true},
};

// Parametrised over kTangentialCases, with each case named by its name field.
class BackingTangentialTest : public testing::TestWithParam<TangentialCase> {};

TEST_P(BackingTangentialTest, TouchPointAndBackCorner)
{
    const TangentialCase& c = GetParam();
    const auto arch = Semicircle();
    CBacking backing(BackingType::Tangential, 0, c.height, 21.0);
    backing.BuildGeometry(*arch, c.base, 0, false);
    // With a base at level 0, the top level equals the height.
    const double top = c.height;
    const CDoublePoint t = SemicircleExtrados(c.touchJoint);
    EXPECT_EQ(c.touchJoint, backing.GetTouchJoint());
    EXPECT_EQ(c.touchJoint, backing.GetOutlineCount());
    ExpectPoint(t, backing.GetTouchPoint(), "touch");
    ExpectPoint(t, backing.GetFrontCorner(), "front");
    // The top line runs from the touch point through (0, top).
    const double slope = (t.y - top) / t.x;
    // In MeetsTheBaseSegment a slope ≈ 1.445 puts the line at 2000 − 2000 × 1.445 ≈ −890 at x =
    // −2000, below the base. It therefore meets level 0 at x = −2000 / 1.445 ≈ −1384, and both
    // back and base corners move there.
    if (c.onBaseSegment) {
        const CDoublePoint meet(-top / slope, 0);
        ExpectPoint(meet, backing.GetBackCorner(), "back");
        ExpectPoint(meet, backing.GetBaseCorner(), "base");
    } else {
        // Otherwise the back corner lies on the base point's vertical. For AboveTheCrown the slope
        // is (4500 − 5000) / 4000 = −0.125, giving 5000 + 125 = 5125 at x = −1000.
        ExpectPoint({c.base.x, top + c.base.x * slope}, backing.GetBackCorner(), "back");
        ExpectPoint(c.base, backing.GetBaseCorner(), "base");
    }
    // The polygon holds four corner points plus k outline points, where k is the touch joint plus
    // one when the top is above 0. The outline points start at index 3 in reverse, from outline[k
    // − 1] down to outline[0]. AtTheSpringing gives k = 0 and a four-point polygon.
    const int k = c.touchJoint + (top > 0 ? 1 : 0);
    ASSERT_EQ(std::size_t(k + 4), backing.GetPolygon().size());
    for (int q = 0; q < k; ++q)
        ExpectPoint(arch->GetExtradosOutline()[k - 1 - q], backing.GetPolygon()[3 + q], "outline");
}

INSTANTIATE_TEST_SUITE_P(Cases, BackingTangentialTest, testing::ValuesIn(kTangentialCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BackingTangentialTest, RightSideTouchesTheMirrorPoint)
{
    const auto arch = Semicircle();
    CBacking backing(BackingType::Tangential, 0, 3000, 21.0);
    backing.BuildGeometry(*arch, {9000, 0}, 1, false);
    // Height 3000 touches joint 5, the mirror of joint 3, leaving 8 − 5 = 3 outline points. The
    // top line runs through (8000, 3000) instead of (0, 3000).
    EXPECT_EQ(5, backing.GetTouchJoint());
    EXPECT_EQ(3, backing.GetOutlineCount());
    ExpectPoint(SemicircleExtrados(5), backing.GetTouchPoint(), "touch");
    const CDoublePoint t = SemicircleExtrados(5);
    const double slope = (t.y - 3000) / (t.x - 8000);
    ExpectPoint({9000, 3000 + slope * 1000}, backing.GetBackCorner(), "back");
}

TEST(BackingTangentialTest, OnALevelExtradosTheFirstOfTheHighestPointsTouches)
{
    // Every extrados point of the flat arch lies at 400, below a top of 1000.
    const auto arch = FlatArch();
    CBacking backing(BackingType::Tangential, 0, 1000, 21.0);
    backing.BuildGeometry(*arch, {-1000, 400}, 0, true);
    // Ties keep the first of the highest points, joint 0 at (-80, 400), so no outline points lie
    // between the touch point and the springing.
    EXPECT_EQ(0, backing.GetTouchJoint());
    EXPECT_EQ(0, backing.GetOutlineCount());
    ExpectPoint({-80, 400}, backing.GetTouchPoint(), "touch");
}

// Two semicircles whose rings overlap: the right arch's left corner lies at the crossing of
// the extrados lines, above its cut springing extrados point.
TEST(NoneBackingTest, HeightZeroUnderARaisedCornerTouchesAtTheCorner)
{
    const auto left = Semicircle();
    const auto right = GeneratedArch(ArchShape::Circular, {8800, 0}, 8000, 4000, 500, 8);
    // The second ring's extrados starts at 8800 − 500 = 8300, inside the first ring's end at 8500.
    // Joining therefore reports Overlapping and lifts the second arch's left corner.
    ASSERT_EQ(ArchJoinResult::Overlapping, left->JoinNextArch(*right));
    const CDoublePoint corner = right->GetCorner(0);
    ASSERT_GT(corner.y, right->GetExtrados()[0].y);
    // At the corner, a None backing of height 0 takes the corner's height as its top, touches at
    // joint 0, and collapses to four copies of the corner.
    CBacking backing(BackingType::None, 0, 0, 20.0);
    backing.BuildGeometry(*right, corner, 0, false);
    EXPECT_DOUBLE_EQ(corner.y, backing.GetTopLevel());
    EXPECT_EQ(0, backing.GetTouchJoint());
    ExpectPoint(corner, backing.GetTouchPoint(), "touch");
    ExpectPolygon({corner, corner, corner, corner}, backing);
}

TEST(NoneBackingTest, WithHeightTouchesTheSpringingExtradosPoint)
{
    const auto arch = Semicircle();
    CBacking backing(BackingType::None, 0, 700, 20.0);
    // It touches at joint 8, the right springing extrados point (8500, 0), despite the height of
    // 700; the back corner stays at the base.
    backing.BuildGeometry(*arch, {9000, 0}, 1, true);
    EXPECT_EQ(8, backing.GetTouchJoint());
    EXPECT_EQ(0, backing.GetOutlineCount());
    ExpectPoint({8500, 0}, backing.GetTouchPoint(), "touch");
    ExpectPoint({9000, 0}, backing.GetBackCorner(), "back");
    // The top above the corner adds the corner itself (outline point N - 1).
    ExpectPolygon({{8500, 0}, {9000, 0}, {9000, 0}, {8500, 0}, {8500, 0}}, backing);
}

TEST(BackingGeometryTest, AnArchWithoutGeometryLeavesNoPolygon)
{
    CBacking backing(BackingType::FlatTop, 1000, 1000, 20.0);
    backing.BuildGeometry(*FlatArch(), {-1000, 400}, 0, true);
    ASSERT_FALSE(backing.GetPolygon().empty());
    const CArch empty;
    // Rebuilding against a default arch, which has no geometry, empties the polygon built earlier.
    backing.BuildGeometry(empty, {-1000, 400}, 0, true);
    EXPECT_TRUE(backing.GetPolygon().empty());
}

// Left tangential backing of height 2000 on the semicircle: the top line runs from
// (-1000, 2000 - 1000·s) to joint 2, s its slope.
struct LevelFixture {
    std::unique_ptr<CArch> arch = Semicircle();
    CBacking backing{BackingType::Tangential, 0, 2000, 21.0};
    CDoublePoint a, z;
    LevelFixture()
    {
        // The corners are checked first, so a broken build fails here before any level case runs.
        backing.BuildGeometry(*arch, {-1000, 0}, 0, true);
        const CDoublePoint t = SemicircleExtrados(2);
        ExpectPoint({-1000, 2000 - 1000 * (t.y - 2000) / t.x}, backing.GetBackCorner(), "back");
        ExpectPoint(t, backing.GetFrontCorner(), "front");
        a = backing.GetBackCorner();
        z = backing.GetFrontCorner();
    }
    // Level of the top line at x, interpolated through the back and front corners.
    double LineAt(double x) const { return YAtX(a, z, x); }
};

TEST(BackingLevelTest, TopLevelInsideAndOutsideTheTopLine)
{
    const LevelFixture f;
    // The line is valid from the back corner at x = −1000 to the front corner at x ≈ 818,
    // inclusive; 0.01 mm beyond either end is outside.
    const struct {
        double x;
        bool inside;
    } cases[] = {{-1000, true},         {0, true},    {f.z.x, true}, {-1000.01, false},
                 {f.z.x + 0.01, false}, {5000, false}};
    for (const auto& c : cases) {
        double level = -1;
        EXPECT_EQ(c.inside, f.backing.GetTopLevel(c.x, level)) << c.x;
        // The returned level is compared only inside; outside, just the false result is checked.
        if (c.inside) {
            EXPECT_NEAR(f.LineAt(c.x), level, kTol) << c.x;
        }
    }
}

TEST(BackingLevelTest, HeightAboveIsClampedUnlessNegativeIsAllowed)
{
    const LevelFixture f;
    // at0 is 2000, because the tangential top line passes through (0, top).
    const double at0 = f.LineAt(0);
    // The height above is the top level minus the given level: 2000 − 1000 = 1000. 2000 − 5000 =
    // −3000 becomes 0 unless negatives are allowed. Outside the line the result is 0, even with
    // negatives allowed.
    const struct {
        double x, level;
        bool allowNegative;
        double expected;
    } cases[] = {
        {0, 1000, false, at0 - 1000},
        {0, 5000, false, 0.0},
        {0, 5000, true, at0 - 5000},
        // Rounded to whole millimetres: -1000.4 still counts, -1000.6 lies outside.
        {-1000.4, 0, false, f.LineAt(-1000.4)},
        {-1000.6, 0, true, 0.0},
        {f.z.x + 0.6, 0, true, 0.0},
        {9000, -100, true, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.expected, f.backing.GetHeightAbove(c.x, c.level, c.allowNegative), kTol)
            << c.x << " " << c.level;
}

TEST(BackingLevelTest, AShortTopLineGivesItsLevelAndNoHeight)
{
    const auto arch = Semicircle();
    CBacking backing(BackingType::None, 0, 0, 20.0);
    // A base 0.5 mm left of the springing extrados point (−500, 0) gives a top line only 0.5 mm
    // long, at level 0.
    backing.BuildGeometry(*arch, {-500.5, 0}, 0, true);
    double level = -1;
    EXPECT_TRUE(backing.GetTopLevel(-500.2, level));
    EXPECT_DOUBLE_EQ(0.0, level);
    // The height above −100 comes out 0, not 100, even with negatives allowed.
    EXPECT_EQ(0.0, backing.GetHeightAbove(-500.2, -100, true));
}

TEST(BackingTest, SetPointCountReplacesOnlyADifferentCount)
{
    const auto arch = FlatArch();
    CBacking backing(BackingType::FlatTop, 1000, 1000, 21.0);
    backing.BuildGeometry(*arch, {-1000, 400}, 0, true);
    // Asking for the count already held (8) keeps the polygon; a different count replaces it with
    // zero points.
    backing.SetPointCount(8);
    ExpectPoint({-1000, 1000}, backing.GetPolygon()[0], "kept");
    backing.SetPointCount(3);
    ExpectPolygon({{0, 0}, {0, 0}, {0, 0}}, backing);
}

TEST(BackingTest, ConstructorsAndCopy)
{
    // The default constructor serves loading: type None, unit weight 0 and an empty polygon.
    const CBacking loading;
    EXPECT_EQ(BackingType::None, loading.GetType());
    EXPECT_EQ(0.0, loading.GetUnitWeight());
    EXPECT_TRUE(loading.GetPolygon().empty());

    const auto arch = Semicircle();
    CBacking built(BackingType::Tangential, 0, 3000, 22.0);
    built.BuildGeometry(*arch, {-1000, 0}, 0, true);
    built.SetIndex(5);
    // The copy keeps the inputs, touch joint, touch point and polygon.
    const CBacking copy(built);
    EXPECT_FALSE(copy != built);
    EXPECT_EQ(BackingType::Tangential, copy.GetType());
    EXPECT_EQ(3000.0, copy.GetHeight());
    EXPECT_EQ(22.0, copy.GetUnitWeight());
    EXPECT_EQ(built.GetTouchJoint(), copy.GetTouchJoint());
    ExpectPoint(built.GetTouchPoint(), copy.GetTouchPoint(), "touch");
    EXPECT_EQ(built.GetPolygon(), copy.GetPolygon());
    // Rebuilt, not copied.
    EXPECT_EQ(0, copy.GetIndex());
    EXPECT_EQ(0.0, copy.GetTopLevel());
    EXPECT_EQ(0, copy.GetOutlineCount());
    ExpectPoint({0, 0}, copy.GetBackCorner(), "back");
    ExpectPoint({0, 0}, copy.GetSpringingCorner(), "springing");
}

TEST(BackingTest, EqualityComparesTheInputValuesOnly)
{
    const CBacking base(BackingType::FlatTop, 1000, 1500, 21.0);
    // Changing any one of type, width (even by 0.5), height or unit weight makes the backings
    // unequal.
    const CBacking differing[] = {{BackingType::Tangential, 1000, 1500, 21.0},
                                  {BackingType::FlatTop, 1000.5, 1500, 21.0},
                                  {BackingType::FlatTop, 1000, 1499, 21.0},
                                  {BackingType::FlatTop, 1000, 1500, 21.5}};
    for (const CBacking& other : differing)
        EXPECT_TRUE(other != base);
    // Index and built geometry take no part in the comparison.
    CBacking same(BackingType::FlatTop, 1000, 1500, 21.0);
    same.SetIndex(3);
    same.BuildGeometry(*FlatArch(), {-1000, 400}, 0, true);
    EXPECT_FALSE(same != base);
}

TEST(BackingRecordTest, FlatTopBytesFollowTheRecordOrder)
{
    const auto arch = FlatArch();
    CBacking backing(BackingType::FlatTop, 1000, 1000, 21.5);
    backing.BuildGeometry(*arch, {-1000, 400}, 0, true);
    backing.SetIndex(2);
    CArchive ar;
    backing.Serialize(ar);
    Bytes expected;
    // Record order: index, type code, width, height, unit weight, a double 5.0, polygon point
    // count, touch joint, polygon points, then the touch point. FlatTop is written as 1.
    expected.Int(2).Int(1).Dbl(1000).Dbl(1000).Dbl(21.5).Dbl(5.0).Int(8).Int(3);
    // These eight points are the polygon of the LeftWidth1000 flat case, followed by its touch
    // point.
    expected.Pt({-1000, 1000}).Pt({1000, 1000}).Pt({1000, 400}).Pt({960, 400}).Pt({440, 400});
    expected.Pt({-80, 400}).Pt({-80, 400}).Pt({-1000, 400});
    expected.Pt({1000, 400});
    EXPECT_EQ(expected.b, ar.Buffer());
}

Bytes TangentialRecord()
{
    Bytes bytes;
    // Byte offsets are index 0, type 4, width 8, height 16, unit weight 24, the 5.0 at 32, count
    // 40 and touch joint 44. The points start at 48 in 16-byte pairs, and the touch point sits at
    // 96 with its y at 104. Touch joint 35 and these points need not fit any arch.
    bytes.Int(7).Int(2).Dbl(0).Dbl(2500.5).Dbl(19.0).Dbl(5.0).Int(3).Int(35);
    bytes.Pt({100, 200}).Pt({-300.25, 400}).Pt({500, -600});
    bytes.Pt({7000.5, 3100});
    return bytes;
}

TEST(BackingRecordTest, TangentialRecordReadsAndWritesTheSameBytes)
{
    CArchive in(TangentialRecord().b);
    CBacking backing;
    // Reading takes every byte, and the backing equals one built from the stored type 2
    // (Tangential), width, height and weight.
    backing.Serialize(in);
    EXPECT_EQ(0u, in.BytesLeft());
    EXPECT_EQ(7, backing.GetIndex());
    EXPECT_FALSE(backing != CBacking(BackingType::Tangential, 0, 2500.5, 19.0));
    EXPECT_EQ(35, backing.GetTouchJoint());
    ExpectPoint({7000.5, 3100}, backing.GetTouchPoint(), "touch");
    ExpectPolygon({{100, 200}, {-300.25, 400}, {500, -600}}, backing);
    CArchive out;
    backing.Serialize(out);
    // Writing back reproduces the record byte for byte.
    EXPECT_EQ(TangentialRecord().b, out.Buffer());
}

TEST(BackingRecordTest, WrittenAsAnObjectAndReadBackEqual)
{
    const auto arch = Semicircle();
    CBacking backing(BackingType::Tangential, 0, 3000, 22.0);
    backing.BuildGeometry(*arch, {9000, 0}, 1, true);
    CArchive out;
    // WriteObject adds a class record, so reading goes through ReadObject rather than Serialize;
    // polygon and touch joint survive the trip.
    out.WriteObject(&backing);
    CArchive in(out.Buffer());
    const std::unique_ptr<CBacking> read = in.ReadObject<CBacking>();
    ASSERT_TRUE(read);
    EXPECT_FALSE(*read != backing);
    EXPECT_EQ(backing.GetPolygon(), read->GetPolygon());
    EXPECT_EQ(backing.GetTouchJoint(), read->GetTouchJoint());
}

TEST(BackingRecordTest, ARecordCutShortRaisesEndOfFile)
{
    const std::vector<uint8_t> full = TangentialRecord().b;
    // Every prefix shorter than the full record, down to zero bytes, must raise EndOfFile.
    for (std::size_t size = 0; size < full.size(); ++size) {
        CArchive in(std::vector<uint8_t>(full.begin(), full.begin() + size));
        CBacking backing;
        try {
            backing.Serialize(in);
            ADD_FAILURE() << "no error at " << size << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(ArchiveError::EndOfFile, e.Kind()) << size;
        }
    }
}

TEST(BackingRecordTest, BadValuesAreRefused)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Patch {
        const char* what;
        std::size_t offset;
        bool isInt;
        double value;
        ArchiveError error;
    };
    // Type 3 and −1 fall outside the type codes, and count 20000 exceeds any ring. Count 5 needs
    // 80 bytes of points plus a 16-byte touch point, more than the 64 bytes left after the touch
    // joint. The double offsets follow TangentialRecord's layout.
    const Patch patches[] = {
        {"type 3", 4, true, 3, ArchiveError::Format},
        {"type -1", 4, true, -1, ArchiveError::Format},
        {"count -1", 40, true, -1, ArchiveError::Format},
        {"count beyond any ring", 40, true, 20000, ArchiveError::Format},
        // More points than the bytes left: the record is cut short, found before allocating.
        {"count beyond the bytes", 40, true, 5, ArchiveError::EndOfFile},
        {"width NaN", 8, false, nan, ArchiveError::Format},
        {"height inf", 16, false, inf, ArchiveError::Format},
        {"unit weight NaN", 24, false, nan, ArchiveError::Format},
        {"point NaN", 48, false, nan, ArchiveError::Format},
        {"touch point inf", 104, false, -inf, ArchiveError::Format},
    };
    for (const Patch& p : patches) {
        std::vector<uint8_t> bytes = TangentialRecord().b;
        // Integers are patched as 4 bytes and doubles as 8, in host byte order.
        if (p.isInt) {
            const int32_t v = static_cast<int32_t>(p.value);
            std::memcpy(bytes.data() + p.offset, &v, 4);
        } else {
            std::memcpy(bytes.data() + p.offset, &p.value, 8);
        }
        CArchive in(bytes);
        CBacking backing;
        try {
            backing.Serialize(in);
            ADD_FAILURE() << p.what << " accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(p.error, e.Kind()) << p.what;
        }
    }
}

} // namespace

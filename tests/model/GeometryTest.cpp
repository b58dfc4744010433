// Tests of the shared geometric, rounding and text helpers.
#include "model/Geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double kTol = 1e-9;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Compares each coordinate on its own within tol, so a failure shows which axis is off.
void ExpectPointNear(const CDoublePoint& expected, const CDoublePoint& actual, double tol = kTol)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
}

void ExpectPolylineNear(const Polyline& expected, const Polyline& actual)
{
    // A size mismatch ends the helper before indexing, so a short result cannot be read past its
    // end.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectPointNear(expected[i], actual[i]);
    }
}

// --- Rounding -------------------------------------------------------------------------------

TEST(GeometryRounding, MultiplesOfB)
{
    struct Case {
        int a;
        int b;
        double up;
        double down;
    };
    // Up rounds towards +∞ and down towards −∞ in steps of b: −250 gives −200 and −300; INT_MAX
    // rounds up to 2147483700, beyond int, hence the double results.
    const Case cases[] = {
        {-250, 100, -200, -300}, {250, 100, 300, 200}, {300, 100, 300, 300},
        {-300, 100, -300, -300}, {0, 100, 0, 0},       {1, 100, 100, 0},
        {-1, 100, 0, -100},      {7, 1, 7, 7},         {INT_MAX, 100, 2147483700.0, 2147483600.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
        EXPECT_EQ(c.up, RoundUpToMultiple(c.a, c.b));
        EXPECT_EQ(c.down, RoundDownToMultiple(c.a, c.b));
    }
}

TEST(GeometryRounding, RoundToIntHalvesAwayFromZero)
{
    struct Case {
        double v;
        int expected;
    };
    // 0.49999999999999994 is the largest double below 0.5 and must give 0; adding 0.5 and flooring
    // would give 1. Out-of-range values saturate and NaN gives 0.
    const Case cases[] = {
        {2.5, 3},        {-2.5, -3},       {0.5, 1},   {-0.5, -1},
        {2.4999, 2},     {1.5, 2},         {-1.5, -2}, {0.49999999999999994, 0},
        {1e12, INT_MAX}, {-1e12, INT_MIN}, {kNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(c.expected, RoundToInt(c.v));
    }
}

TEST(GeometryRounding, TruncateToIntCutsTowardsZero)
{
    struct Case {
        double v;
        int expected;
    };
    // Infinities saturate like large finite values, and NaN gives 0.
    const Case cases[] = {
        {900.9, 900},     {-1200.7, -1200}, {-0.5, 0},       {1e12, INT_MAX},
        {-1e12, INT_MIN}, {kNaN, 0},        {kInf, INT_MAX}, {-kInf, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(c.expected, TruncateToInt(c.v));
    }
}

// --- Interpolation --------------------------------------------------------------------------

const Polyline kZigzag = {{0, 0}, {10, 10}, {20, 0}, {30, 5}};

// level is expected from both Interpolate and InterpolateEx, lo and hi are the segment indices
// InterpolateEx reports, and clamped is expected from InterpolateClamped.
struct InterpolationCase {
    double x;
    double level;
    int lo;
    int hi;
    double clamped;
};

class GeometryInterpolation : public testing::TestWithParam<InterpolationCase> {};

TEST_P(GeometryInterpolation, LevelIndicesAndClampedLevel)
{
    const InterpolationCase& c = GetParam();
    double y = kNaN;
    ASSERT_TRUE(Interpolate(c.x, kZigzag, y));
    EXPECT_NEAR(c.level, y, kTol);

    double yEx = kNaN;
    // Set to −99 so the test can tell that InterpolateEx wrote both indices.
    int lo = -99;
    int hi = -99;
    ASSERT_TRUE(InterpolateEx(c.x, kZigzag, yEx, lo, hi));
    EXPECT_NEAR(c.level, yEx, kTol);
    EXPECT_EQ(c.lo, lo);
    EXPECT_EQ(c.hi, hi);

    EXPECT_NEAR(c.clamped, InterpolateClamped(c.x, kZigzag), kTol);
}

// A shared vertex belongs to the segment that starts there (x = 10 gives 1 and 2), but the last
// vertex to the last segment (x = 30 gives 2 and 3).
INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryInterpolation,
    testing::Values(
        InterpolationCase{5, 5, 0, 1, 5}, InterpolationCase{0, 0, 0, 1, 0},
        InterpolationCase{10, 10, 1, 2, 10}, InterpolationCase{15, 5, 1, 2, 5},
        InterpolationCase{30, 5, 2, 3, 5},
        // Beyond the ends the end segments are extended; the clamped level holds the end level.
        InterpolationCase{40, 10, 3, -1, 5}, InterpolationCase{-10, -10, -1, 0, 0}));

TEST(GeometryInterpolation, VerticalPairGivesFalseAndLeavesLevel)
{
    double y = 77;
    EXPECT_FALSE(InterpolateSegment(5, {5, 0}, {5, 10}, y));
    // x = −1 lies beyond the first pair, which is vertical and cannot be extended, so this also
    // fails.
    EXPECT_FALSE(Interpolate(-1, Polyline{{0, 0}, {0, 5}, {10, 5}}, y));
    EXPECT_EQ(77, y);
    // The segment is extended past its end: slope 0.5 at x = 20 gives 10.
    EXPECT_TRUE(InterpolateSegment(20, {0, 0}, {10, 5}, y));
    EXPECT_DOUBLE_EQ(10, y);
}

// The first segment from the left whose x range holds x gives the level, where the path
// steps or turns back at x too.
TEST(GeometryInterpolation, ClampedLevelComesFromTheFirstSegmentHoldingX)
{
    struct Case {
        const char* name;
        Polyline points;
        double x;
        double expected;
    };
    // Where several segments reach x, the leftmost one's level wins: the step cases give 10 and 5,
    // and the vertical first segment at x = 0 gives its first point's level 3.
    const Case cases[] = {
        {"step down after x", {{0, 0}, {10, 10}, {10, 5}, {20, 5}}, 10, 10},
        {"step up after x", {{0, 0}, {10, 5}, {10, 10}, {20, 10}}, 10, 5},
        {"three levels at x", {{0, 0}, {10, 8}, {10, 2}, {10, 6}, {20, 6}}, 10, 8},
        {"beside the step", {{0, 0}, {10, 10}, {10, 5}, {20, 5}}, 15, 5},
        {"corner shared by two rings",
         {{0, 0}, {10, 6}, {10, 2}, {10, 2}, {10, 6}, {20, 0}},
         10,
         6},
        {"path that turns back over x", {{0, 0}, {10, 10}, {4, 10}, {4, 0}, {20, 0}}, 5, 5},
        {"vertical first segment", {{0, 3}, {0, 1}, {5, 1}}, 0, 3},
        {"single point", {{3, 4}}, 100, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.expected, InterpolateClamped(c.x, c.points));
    }
}

// --- Clipping -------------------------------------------------------------------------------

TEST(GeometryClipping, ClipPolyline)
{
    struct Case {
        const char* name;
        Polyline points;
        double a;
        double b;
        Polyline expected;
    };
    const Polyline peak = {{0, 0}, {10, 10}, {20, 0}};
    // (5, 5) lies left of a and is dropped; the rising segment (5, 5)–(20, 5) is cut at (7, 5),
    // while the backward one gives no cut point at (7, 3).
    const Case cases[] = {
        {"cuts both ends", peak, 5, 15, {{5, 5}, {10, 10}, {15, 5}}},
        {"both cuts on one segment", {{0, 0}, {10, 10}}, 2, 8, {{2, 2}, {8, 8}}},
        {"ends on vertices", peak, 0, 10, {{0, 0}, {10, 10}}},
        {"outside", peak, 30, 40, {}},
        // The backward segment (10,0)-(5,5) is not cut.
        {"only rising x is cut",
         {{0, 0}, {10, 0}, {5, 5}, {20, 5}},
         7,
         30,
         {{7, 0}, {10, 0}, {7, 5}, {20, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPolylineNear(c.expected, ClipPolyline(c.points, c.a, c.b));
    }
}

TEST(GeometryClipping, GetPolylineBetween)
{
    struct Case {
        const char* name;
        Polyline points;
        double a;
        double b;
        Polyline expected;
    };
    const Polyline peak = {{0, 0}, {10, 10}, {20, 0}};
    // A vertex at x = -10.5 rounds to -11 only when halves go away from zero.
    const Polyline negative = {{-20, -20}, {-10.5, -10.5}, {0, 0}};
    // Beyond the ends the end segments are extended: slope −1 past x = 20 gives −10 at 30 and −20
    // at 40.
    const Case cases[] = {
        {"a = b at a vertex", peak, 10, 10, {{10, 10}}},
        {"inside", peak, 5, 15, {{5, 5}, {10, 10}, {15, 5}}},
        {"ends on the end vertices", peak, 0, 20, {{0, 0}, {10, 10}, {20, 0}}},
        {"a below the first point", peak, -10, 5, {{-10, -10}, {0, 0}, {5, 5}}},
        {"b beyond the last point", peak, 15, 30, {{15, 5}, {20, 0}, {30, -10}}},
        {"wholly beyond the end", peak, 30, 40, {{30, -10}, {40, -20}}},
        {"same millimetre merged, first kept", peak, 9.6, 15, {{9.6, 9.6}, {15, 5}}},
        {"halves away from zero", negative, -11.4, -5, {{-11.4, -11.4}, {-5, -5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPolylineNear(c.expected, GetPolylineBetween(c.a, c.b, c.points));
    }
}

// --- Intersections --------------------------------------------------------------------------

TEST(GeometryIntersection, IntersectSegments)
{
    struct Case {
        const char* name;
        CDoublePoint a1, a2, b1, b2;
        bool hit;
        CDoublePoint expected;
    };
    // End points touching count as a hit; parallel lines, collinear overlaps, crossings outside
    // either segment and zero-length segments all give false.
    const Case cases[] = {
        {"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
        {"touch at end points", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true, {10, 0}},
        {"end point on the other", {0, 0}, {10, 0}, {5, 5}, {5, 0}, true, {5, 0}},
        {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false, {}},
        {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, {}},
        {"lines cross beyond", {0, 0}, {1, 1}, {10, 0}, {11, -1}, false, {}},
        {"degenerate segment", {3, 3}, {3, 3}, {0, 10}, {10, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The −77 sentinel checks that out is left untouched on a miss.
        CDoublePoint out(-77, -77);
        EXPECT_EQ(c.hit, IntersectSegments(c.a1, c.a2, c.b1, c.b2, out));
        ExpectPointNear(c.hit ? c.expected : CDoublePoint(-77, -77), out);
    }
}

TEST(GeometryIntersection, IntersectSegmentWithVertical)
{
    struct Case {
        const char* name;
        CDoublePoint p1, p2;
        double x;
        bool hit;
        CDoublePoint expected;
    };
    // An end point on x counts as a hit, while a vertical segment lying on x gives false.
    const Case cases[] = {
        {"rising", {0, 0}, {10, 10}, 4, true, {4, 4}},
        {"falling", {0, 10}, {10, 0}, 10, true, {10, 0}},
        {"beside", {0, 0}, {10, 10}, 11, false, {}},
        {"vertical segment on x", {5, 0}, {5, 10}, 5, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDoublePoint out(-77, -77);
        EXPECT_EQ(c.hit, IntersectSegmentWithVertical(c.p1, c.p2, c.x, out));
        ExpectPointNear(c.hit ? c.expected : CDoublePoint(-77, -77), out);
    }
}

TEST(GeometryIntersection, LineIntersectionOfInfiniteLines)
{
    CDoublePoint out;
    // y = x and y = 10 − x cross at (5, 5), outside both segments, which counts for infinite
    // lines.
    EXPECT_TRUE(LineIntersection({0, 0}, {1, 1}, {10, 0}, {11, -1}, out));
    ExpectPointNear({5, 5}, out);

    EXPECT_FALSE(LineIntersection({0, 0}, {10, 0}, {0, 1}, {10, 1}, out));
    // Unlike the segment functions, a miss here writes NaN into out.
    EXPECT_TRUE(std::isnan(out.x));
    EXPECT_TRUE(std::isnan(out.y));
}

TEST(GeometryIntersection, IntersectLinesUsesTheIndexedPoints)
{
    const Polyline a = {{100, 100}, {0, 0}, {50, 0}, {1, 1}};
    const Polyline b = {{10, 0}, {-5, -5}, {11, -1}};
    CDoublePoint out;
    // Points 1 and 3 of a and 0 and 2 of b give the same two lines as above, y = x and y = 10 − x.
    EXPECT_TRUE(IntersectLines(a, 1, 3, b, 0, 2, out));
    ExpectPointNear({5, 5}, out);

    out = CDoublePoint(-77, -77);
    // Index 4 is past the end of a, so the call fails and out is left untouched.
    EXPECT_FALSE(IntersectLines(a, 1, 4, b, 0, 2, out));
    EXPECT_EQ(CDoublePoint(-77, -77), out);
}

TEST(GeometryCircle, CentreThroughThreePoints)
{
    struct Case {
        CDoublePoint p1, p2, p3, centre;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {0, 10}, {5, 5}},
        {{1, 0}, {0, 1}, {-1, 0}, {0, 0}},
        {{-3000, 0}, {0, 1000}, {3000, 0}, {0, -4000}},
    };
    for (const Case& c : cases)
        ExpectPointNear(c.centre, CircleCentreThroughPoints(c.p1, c.p2, c.p3), 1e-6);

    const CDoublePoint collinear = CircleCentreThroughPoints({0, 0}, {1, 1}, {2, 2});
    // Collinear points have no centre; only finiteness is checked, so either coordinate may be
    // infinite or NaN.
    EXPECT_FALSE(std::isfinite(collinear.x) && std::isfinite(collinear.y));
}

// --- Corner geometry ------------------------------------------------------------------------

TEST(GeometryCorner, TurnAngleSigns)
{
    struct Case {
        const char* name;
        CDoublePoint p1, p2, p3;
        double degrees;
    };
    // Degrees, positive for a left turn and negative for a right turn; a full reversal gives +180.
    const Case cases[] = {
        {"left right angle", {0, 0}, {10, 0}, {10, 10}, 90},
        {"right right angle", {0, 0}, {10, 0}, {10, -10}, -90},
        {"straight", {0, 0}, {10, 0}, {20, 0}, 0},
        {"half left", {0, 0}, {0, 10}, {-10, 20}, 45},
        {"reversal", {0, 0}, {-10, 0}, {0, 0}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.degrees, TurnAngle(c.p1, c.p2, c.p3), kTol);
    }
}

TEST(GeometryCorner, PointAtBearingTurnsFromTheDirectionOfTravel)
{
    // The point is placed from p2: travel is along +x, so 90 turns left to (10, 5); −90 turns
    // right, and heading along −x, 90 points down to (10, 0).
    ExpectPointNear({10, 5}, PointAtBearing({0, 0}, {10, 0}, 5, 90));
    ExpectPointNear({3, 4}, PointAtBearing({0, 0}, {0, 4}, 3, -90));
    ExpectPointNear({10, 0}, PointAtBearing({20, 10}, {10, 10}, 10, 90));
}

TEST(GeometryCorner, PointAtBearingRefusesCoincidentPoints)
{
    try {
        PointAtBearing({4, 4}, {4, 4}, 1, 0);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        // Checked with the exact message, since a zero-length direction has no bearing.
        EXPECT_STREQ("The points p1 and p2 cannot be the same.", e.what());
    }
    EXPECT_THROW(BisectorPoint({1, 2}, {1, 2}, {5, 5}, 1), std::invalid_argument);
}

TEST(GeometryCorner, BisectorPointLiesOnTheLeft)
{
    struct Case {
        const char* name;
        CDoublePoint p1, p2, p3;
        double r;
        CDoublePoint expected;
    };
    const double h = 3 / std::sqrt(2.0);
    // Distance r from p2: for straight runs along the left normal, e.g. (−0.8, 0.6) × 5 + (3, 4) =
    // (−1, 7); at corners along the bisector, h = 3/√2 on each axis.
    const Case cases[] = {
        {"straight: left normal", {0, 0}, {10, 0}, {20, 0}, 3, {10, 3}},
        {"sloped straight: left normal", {0, 0}, {3, 4}, {6, 8}, 5, {-1, 7}},
        {"left turn: inside the corner", {0, 0}, {10, 0}, {10, 10}, 3, {10 - h, h}},
        {"right turn: outside the corner", {0, 0}, {10, 0}, {10, -10}, 3, {10 + h, h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPointNear(c.expected, BisectorPoint(c.p1, c.p2, c.p3, c.r));
    }
}

// --- Ring polylines -------------------------------------------------------------------------

TEST(GeometryRing, DecimatePointsKeepsEveryNth)
{
    Polyline seven;
    for (int i = 0; i < 7; ++i)
        seven.emplace_back(i, 0);
    Polyline eight = seven;
    eight.emplace_back(7, 0);

    // Points 0, 3 and 6 are kept; for eight points the last one, 7, is not added, so both give the
    // same result.
    ExpectPolylineNear({{0, 0}, {3, 0}, {6, 0}}, DecimatePoints(seven, 3));
    ExpectPolylineNear({{0, 0}, {3, 0}, {6, 0}}, DecimatePoints(eight, 3));
    EXPECT_EQ(seven.size(), DecimatePoints(seven, 1).size());
}

// Quarter circle of radius R from the left springing (0, 0) to the crown (R, R).
Polyline QuarterCircle(double radius, int count)
{
    Polyline points;
    for (int i = 0; i < count; ++i) {
        // The angle falls from π to π/2, taking points from (0, 0) to the crown (R, R) on a circle
        // about (R, 0).
        const double a = std::numbers::pi * (1.0 - 0.5 * i / (count - 1));
        points.emplace_back(radius + radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

TEST(GeometryRing, OffsetHalfArchExtradosStepFiveOnAQuarterCircle)
{
    const double radius = 5000;
    const double tS = 900;
    const double tC = 500;
    const Polyline intrados = QuarterCircle(radius, 14);
    // Thickness 900 at the springing, 500 at the crown, step 5, and the springing pushed along
    // (−1, 0).
    const Polyline outer = OffsetHalfArchExtrados(intrados, tS, tC, 5, {-1, 0});

    // First point, interior points 1, 6 and 11, last point.
    ASSERT_EQ(5u, outer.size());
    ExpectPointNear({-tS, 0}, outer.front());
    ExpectPointNear({radius, radius + tC}, outer.back());
    const int used[] = {1, 6, 11};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(used[k]);
        const CDoublePoint& p = intrados[used[k]];
        // Thickness varies linearly with height: 500 at y = R and 900 at y = 0.
        const double t = tC + (tS - tC) * (1 - p.y / radius);
        // On a regular polygon the bisector at a vertex is the radius through it.
        const CDoublePoint& q = outer[k + 1];
        // At distance R + t from the centre.
        EXPECT_NEAR(radius + t, std::hypot(q.x - radius, q.y), 1e-6);
        // Cross product near zero: q lies on the radius through p.
        EXPECT_NEAR(0.0, (q.x - radius) * p.y - q.y * (p.x - radius), 1e-3);
    }
}

TEST(GeometryRing, OffsetHalfArchExtradosWithTwoPointsGivesTheEnds)
{
    const Polyline outer = OffsetHalfArchExtrados({{0, 0}, {100, 400}}, 300, 200, 1, {0.6, -0.8});
    // The springing moves 300 along (0.6, −0.8) to (180, −240); the crown moves straight up 200 to
    // (100, 600).
    ExpectPolylineNear({{180, -240}, {100, 600}}, outer);
}

TEST(GeometryRing, ProjectJointsOntoExtrados)
{
    const Polyline joints = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    struct Case {
        const char* name;
        Polyline fine;
        Polyline expected;
    };
    // The end joints take the fine line's end points; each interior joint is replaced by where it
    // meets the fine line, here at x = 10 and 20.
    const Case cases[] = {
        {"every probe hits",
         {{-5, 5}, {5, 5}, {15, 5}, {25, 5}, {35, 5}},
         {{-5, 5}, {10, 5}, {20, 5}, {35, 5}}},
        {"a probe misses: one point fewer",
         {{-5, 5}, {5, 5}, {15, 5}},
         {{-5, 5}, {10, 5}, {15, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPolylineNear(c.expected, ProjectJointsOntoExtrados(joints, c.fine));
    }
}

TEST(GeometryRing, ProjectJointsSearchesOnFromTheLastHit)
{
    // The second joint turns 120 degrees left; its probe meets y = 5 at x = 13 - 5 * sqrt(3),
    // on the first fine segment, which lies behind the first joint's hit: it is not searched.
    const Polyline joints = {{0, 0}, {12, 0}, {13, 0}, {12.5, std::sqrt(0.75)}};
    const Polyline fine = {{0, 5}, {5, 5}, {15, 5}, {20, 5}};
    ExpectPolylineNear({{0, 5}, {12, 5}, {20, 5}}, ProjectJointsOntoExtrados(joints, fine));

    // The first segment now ends at x = 4, so 13 − 5√3 ≈ 4.34 lies on the same segment as the
    // first joint's hit at 12 and is found, though it lies behind it in x.
    const Polyline fromStart = {{0, 5}, {4, 5}, {15, 5}, {20, 5}};
    const Polyline projected = ProjectJointsOntoExtrados(joints, fromStart);
    ASSERT_EQ(4u, projected.size());
    ExpectPointNear({13 - 5 * std::sqrt(3.0), 5}, projected[2], 1e-6);
}

// --- Texts ----------------------------------------------------------------------------------

TEST(GeometryText, IntToString)
{
    // The full int32 range, including INT32_MIN, whose magnitude does not fit in int.
    EXPECT_EQ("0", IntToString(0));
    EXPECT_EQ("-42", IntToString(-42));
    EXPECT_EQ("-2147483648", IntToString(INT32_MIN));
    EXPECT_EQ("2147483647", IntToString(INT32_MAX));
}

TEST(GeometryText, SplitStringAppendsTrimmedPieces)
{
    struct Case {
        const char* name;
        std::string text;
        std::string sep;
        std::vector<std::string> pieces;
    };
    // Empty text and trailing separators give empty pieces; whitespace, including tab, CR and LF,
    // is trimmed from each piece, but separators are never trimmed away.
    const Case cases[] = {
        {"separator at the end", "a,b,", ",", {"a", "b", ""}},
        {"empty text", "", ",", {""}},
        {"two separators in a row", "a,,b", ",", {"a", "", "b"}},
        {"trimmed", " a ;\tb \r\n", ";", {"a", "b"}},
        {"tab", "1.5\t2\t\t", "\t", {"1.5", "2", "", ""}},
        {"no separator", "  x y  ", "\n", {"x y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The existing "kept" shows that pieces are appended, not replacing what was there.
        std::vector<std::string> pieces = {"kept"};
        EXPECT_TRUE(SplitString(c.text, c.sep, pieces));
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(expected, pieces);
    }
}

TEST(GeometryText, ParseInt)
{
    struct Case {
        const char* text;
        bool ok;
        int out;
    };
    const int untouched = 77;
    // Leading whitespace and a sign are accepted, but any trailing text fails; with a valid
    // prefix, out still holds its value (12, 1, 0), while empty input, no digits or overflow leave
    // out untouched.
    const Case cases[] = {
        {"12", true, 12},
        {"+12", true, 12},
        {"-7", true, -7},
        {" 12", true, 12},
        {"\t\n-3", true, -3},
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT_MIN},
        {"12 ", false, 12},
        {"12abc", false, 12},
        {"1.5", false, 1},
        {"0x10", false, 0},
        {"", false, untouched},
        {"   ", false, untouched},
        {"-", false, untouched},
        {"abc", false, untouched},
        {"+ 1", false, untouched},
        {"2147483648", false, untouched},
        {"-2147483649", false, untouched},
        {"99999999999999999999", false, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int out = untouched;
        EXPECT_EQ(c.ok, ParseInt(c.text, out));
        EXPECT_EQ(c.out, out);
    }
}

struct DoubleCase {
    const char* text;
    bool ok;
    double out;
};

// Shared with the locale test.
const DoubleCase kDoubleCases[] = {
    {"2.5", true, 2.5},    {"1e3", true, 1000},    {"0", true, 0},
    {".5", true, 0.5},     {"-0", true, 0},        {" 3", true, 3},
    {"+4.25", true, 4.25}, {"1E-2", true, 0.01},   {"", false, 0},
    {"abc", false, 0},     {"   ", false, 0},      {"2.5 ", false, 2.5},
    {"-1", false, -1},     {"inf", false, kInf},   {"-infinity", false, -kInf},
    {"nan", false, kNaN},  {"1e999", false, kInf}, {"2,5", false, 2},
    {"3x", false, 3},
};

TEST(GeometryText, ParseNonNegativeDouble)
{
    for (const DoubleCase& c : kDoubleCases) {
        SCOPED_TRACE(c.text);
        double out = 77;
        EXPECT_EQ(c.ok, ParseNonNegativeDouble(c.text, out));
        // NaN never equals itself, so the NaN case is checked with isnan.
        if (std::isnan(c.out))
            EXPECT_TRUE(std::isnan(out));
        else
            EXPECT_EQ(c.out, out);
    }
    double minusZero = 77;
    // Minus zero counts as non-negative and keeps its sign bit.
    EXPECT_TRUE(ParseNonNegativeDouble("-0.0", minusZero));
    EXPECT_TRUE(std::signbit(minusZero));
}

} // namespace

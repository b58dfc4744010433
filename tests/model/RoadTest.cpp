// Tests of the road: its lines over a bridge profile for every method, the level look-ups,
// the region, comparison and copy, and the road record.
#include "model/Road.h"

#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "model/RoadSpline.h"
#include "platform/Archive.h"
#include "support/ByteBuilder.h"

namespace {

// Line points are compared to within a thousandth, which is enough for crossings that fall between
// whole millimetres.
constexpr double kTol = 0.001;

// A hump rising above 5000 between x = 2000 and 4000.
Polyline HumpProfile()
{
    return {{0, 0}, {1000, 4000}, {2000, 4900}, {3000, 5200}, {4000, 4000}, {5000, 0}};
}

Polyline FlatProfile(double level, double length)
{
    return {{0, level}, {length, level}};
}

// Inputs for BuildRoad; depths left out default to 0.
struct RoadValues {
    RoadMethod method;
    Polyline points;
    double surfacingDepth = 0;
    double overlayDepth = 0;
};

// The road built over a copy of the profile, whose first and last points stand for the
// arches' end points.
std::unique_ptr<CRoad> BuildRoad(const RoadValues& v, Polyline profile, int segments = 2)
{
    // Every road here uses unit weights 22 and 18, as the copy test reads back, and the count
    // passed is the whole point list.
    auto road = std::make_unique<CRoad>(v.method, v.points, static_cast<int>(v.points.size()),
                                        v.surfacingDepth, 22.0, v.overlayDepth, 18.0);
    if (!profile.empty()) {
        const CDoublePoint a = profile.front();
        const CDoublePoint b = profile.back();
        // The profile is taken by value because BuildLines extends it in place; its own first and
        // last points serve as the arches' end points.
        road->BuildLines(profile, a, b, segments);
    } else {
        // An empty profile still goes through BuildLines, with default end points, so that its
        // empty result can be tested.
        road->BuildLines(profile, CDoublePoint(), CDoublePoint(), segments);
    }
    return road;
}

void ExpectLine(const Polyline& expected, const Polyline& actual, const char* name)
{
    SCOPED_TRACE(name);
    // An ASSERT here returns only from this helper, so a size mismatch skips the point checks
    // without ending the calling test.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i].x, actual[i].x, kTol) << "point " << i;
        EXPECT_NEAR(expected[i].y, actual[i].y, kTol) << "point " << i;
    }
}

TEST(RoadLines, OnePointRoadFollowsTheProfileWhereItRisesAbove)
{
    // Level 5000, surfacing 200, no overlay: the lowest line at 4800.
    Polyline profile = HumpProfile();
    // The arguments are one point at level 5000, surfacing depth 200, surfacing unit weight 22,
    // overlay depth 0 and overlay unit weight 18.
    CRoad road(RoadMethod::OnePoint, {{700, 5000}}, 1, 200, 22, 0, 18);
    road.BuildLines(profile, {0, 0}, {5000, 0}, 2);

    // BuildLines adds a point 100 beyond each end of the profile at that end's level, giving 8
    // points.
    ASSERT_EQ(8u, profile.size()) << "the profile is extended in place";
    EXPECT_EQ(CDoublePoint(-100, 0), profile.front());
    EXPECT_EQ(CDoublePoint(5100, 0), profile.back());

    // Ends reach 0.8 x 5000 beyond the arches' end points.
    const Polyline base = {{-4000, 5000}, {-100, 5000},         {0, 5000},    {1000, 5000},
                           {2000, 5000},  {2333.3333333, 5000}, {3000, 5200}, {3166.6666667, 5000},
                           {4000, 5000},  {5000, 5000},         {5100, 5000}, {9000, 5000}};
    // The lowest line lies 200 below, at 4800, and meets the hump sooner: the segment from (1000,
    // 4000) to (2000, 4900) reaches 4800 at 1888.89 and the falling side reaches it again at
    // 3333.33. Between these crossings the line follows the profile.
    const Polyline lowest = {{-4000, 4800},        {-100, 4800}, {0, 4800},    {1000, 4800},
                             {1888.8888889, 4800}, {2000, 4900}, {3000, 5200}, {3333.3333333, 4800},
                             {4000, 4800},         {5000, 4800}, {5100, 4800}, {9000, 4800}};
    // The base line leaves 5000 only where the hump tops it: 4900 + 300 t = 5000 gives t = 1/3, x
    // = 2333.33, and 5200 - 1200 t = 5000 gives x = 3166.67.
    ExpectLine(base, road.GetOverlayBaseLine(), "overlay base line");
    // With no overlay, the surface line equals the overlay base line.
    ExpectLine(base, road.GetSurfaceLine(), "surface line");
    ExpectLine(lowest, road.GetLowestLine(), "lowest line");

    // The region spans x from -4000 to 9000 and levels from 4800 to 5200.
    EXPECT_EQ((CRect{-4000, 4800, 9000, 5200}), road.GetRect());
    // The polygon is the 12 upper points followed by the 12 lowest-line points in reverse, rounded
    // to whole units. Index 5 is 2333.33 rounded, and index 12 is the lowest line's right end.
    ASSERT_EQ(24u, road.GetPolygon().size());
    EXPECT_EQ((CPoint{-4000, 5000}), road.GetPolygon().front());
    EXPECT_EQ((CPoint{2333, 5000}), road.GetPolygon()[5]);
    EXPECT_EQ((CPoint{9000, 4800}), road.GetPolygon()[12]);
    EXPECT_EQ((CPoint{-4000, 4800}), road.GetPolygon().back());
}

TEST(RoadLines, TwoPointRoadIsStraightThroughItsPoints)
{
    const auto road =
        BuildRoad({RoadMethod::TwoPoint, {{0, 1000}, {10000, 1500}}}, FlatProfile(500, 10000));
    // Half way along, the slope 500/10000 = 0.05 gives 1000 + 0.05 x 5000 = 1250.
    EXPECT_NEAR(1250, road->GetOverlayBaseLevel(5000), 1e-9);
    // Extended along the slope 0.05 by 0.8 x 1000 on the left and 0.8 x 1500 on the right.
    ExpectLine({{-800, 960}, {-100, 995}, {0, 1000}, {10000, 1500}, {10100, 1505}, {11200, 1560}},
               road->GetOverlayBaseLine(), "overlay base line");
}

// Road points (-500, 3000), (2000, 3000), (4000, 3400) over a plateau at 3100 from 1000 to 3000:
// the lines merge both sets of x values (4000 is in both), rise onto the plateau with a
// crossing on each side and are extended along the end slopes 0 and 0.2.
TEST(RoadLines, PiecewiseLinearRoadMergesWithTheProfile)
{
    const Polyline profile = {{0, 0}, {1000, 3100}, {3000, 3100}, {4000, 0}};
    const auto road = BuildRoad(
        {RoadMethod::MultiPointLinear, {{-500, 3000}, {2000, 3000}, {4000, 3400}}, 100, 50},
        profile);
    // The overlay base crosses the profile's rising side where 3100 t = 3000, at x = 967.74, runs
    // along the plateau, and leaves it where 3000 + 0.2 (x - 2000) reaches 3100, at 2500. Its ends
    // lie 0.8 x 3000 left of 0 and 0.8 x 3400 = 2720 right of 4000.
    ExpectLine({{-2400, 3000},
                {-500, 3000},
                {-100, 3000},
                {0, 3000},
                {967.7419355, 3000},
                {1000, 3100},
                {2000, 3100},
                {2500, 3100},
                {3000, 3200},
                {4000, 3400},
                {4100, 3420},
                {6720, 3944}},
               road->GetOverlayBaseLine(), "overlay base line");
    // The surface line is the overlay depth, 50, higher, so its crossings move to 983.87 and 2250,
    // while its ends keep the same x.
    ExpectLine({{-2400, 3050},
                {-500, 3050},
                {-100, 3050},
                {0, 3050},
                {983.8709677, 3050},
                {1000, 3100},
                {2000, 3100},
                {2250, 3100},
                {3000, 3250},
                {4000, 3450},
                {4100, 3470},
                {6720, 3994}},
               road->GetSurfaceLine(), "surface line");
    // The lowest line is the surfacing depth, 100, below the overlay base. At 2900 it reaches the
    // plateau at 935.48, but on the right 2900 + 0.2 (x - 2000) only meets 3100 at 3000, where the
    // plateau ends, so it has no crossing of its own there and holds 11 points.
    ExpectLine({{-2400, 2900},
                {-500, 2900},
                {-100, 2900},
                {0, 2900},
                {935.4838710, 2900},
                {1000, 3100},
                {2000, 3100},
                {3000, 3100},
                {4000, 3300},
                {4100, 3320},
                {6720, 3844}},
               road->GetLowestLine(), "lowest line");
}

// Points entered right to left go into the profile one by one: the lines are the same, to the
// last bit, as when each point was inserted by a search from the start.
TEST(RoadLines, PointsRightToLeftGoInOneByOne)
{
    const auto road =
        BuildRoad({RoadMethod::MultiPointLinear,
                   {{4500, 4500}, {3500, 5600}, {2000, 4800}, {1000, 4700}, {500, 2000}}},
                  HumpProfile());
    const Polyline expected = {
        {-7560, 17766}, {-100, 9560},  {0, 9450},
        {1000, 8350},   {2000, 7250},  {3000, 6150},
        {4000, 5050},   {2000, 4900},  {3678.5714285714284, 5403.5714285714284},
        {3500, 5600},   {2000, 4800},  {1000, 4700},
        {500, 2000},    {5000, 26300}, {5100, 26840}};
    // This comparison is exact, not within kTol.
    EXPECT_EQ(expected, road->GetOverlayBaseLine());
}

// Where the road and the profile reach beyond each other's ends.
TEST(RoadLines, MergesBeyondTheEnds)
{
    const struct {
        const char* name;
        Polyline road;
        Polyline profile;
        double x;
        double level;
    } cases[] = {
        // The profile's end level is held, not extended along the road: the line lies on it.
        {"profile end level held",
         {{-1000, 2000}, {1000, 3000}},
         FlatProfile(3000, 1000),
         -1000,
         3000},
        // A road end segment of at most 1 mm has slope 0 beyond it.
        {"short end segment is flat",
         {{0, 3000}, {4000, 3000}, {4000.5, 3001}},
         FlatProfile(0, 5000),
         4500,
         3001},
        // A road below level 0 is not extended, so its vertical end segment stays the last.
        {"beyond a vertical end the later level",
         {{0, -1000}, {4000, -1000}, {4000, -500}},
         FlatProfile(-5000, 3500),
         5000,
         -500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto road = BuildRoad({RoadMethod::MultiPointLinear, c.road}, c.profile);
        // Each case reads its level through GetOverlayBaseLevel, to within 1e-6.
        EXPECT_NEAR(c.level, road->GetOverlayBaseLevel(c.x), 1e-6);
    }
}

// sigma is +1 when the road is the upper half of its circle, a crest, and -1 for the lower half, a
// sag.
struct CircleCase {
    const char* name;
    Polyline points;
    Polyline profile;
    CDoublePoint centre;
    double radius;
    double sigma;
};

// Both circles pass through all three points: 2500² + 6000² = 6500², and the end points lie 6000
// above the crest's centre and 6000 below the sag's.
const CircleCase kCircleCases[] = {
    {"crest",
     {{0, 5000}, {2500, 5500}, {5000, 5000}},
     FlatProfile(0, 5000),
     {2500, -1000},
     6500,
     1},
    {"sag", {{0, 5000}, {2500, 4500}, {5000, 5000}}, FlatProfile(0, 5000), {2500, 11000}, 6500, -1},
};

TEST(RoadLines, ThreePointRoadFollowsItsCircle)
{
    for (const CircleCase& c : kCircleCases) {
        SCOPED_TRACE(c.name);
        const auto road = BuildRoad({RoadMethod::ThreePoint, c.points}, c.profile, 20);
        EXPECT_NEAR(c.centre.x, road->GetCircleCentre().x, 1e-6);
        EXPECT_NEAR(c.centre.y, road->GetCircleCentre().y, 1e-6);
        EXPECT_NEAR(c.radius, road->GetCircleRadius(), 1e-6);
        // Sampled every 5200/39 mm: the chords stay within half a millimetre of the arc.
        for (double x = 0; x <= 5000; x += 250) {
            const double dx = x - c.centre.x;
            // This is the exact arc level at x, from the circle's equation, on the side that sigma
            // picks.
            const double expected = c.centre.y + c.sigma * std::sqrt(c.radius * c.radius - dx * dx);
            EXPECT_NEAR(expected, road->GetOverlayBaseLevel(x), 0.5) << "x = " << x;
        }
    }
}

TEST(RoadLines, ThreePointRoadBeyondItsCircleIsAtLevelZero)
{
    // Centre (1500, 3000), radius 500.
    const auto road =
        BuildRoad({RoadMethod::ThreePoint, {{1000, 3000}, {1500, 3500}, {2000, 3000}}},
                  FlatProfile(-500, 5000), 20);
    // Centre and radius follow from the three points; outside x 1000 to 2000 the circle has no
    // level, and the road lies at 0 there.
    EXPECT_NEAR(500.0, road->GetCircleRadius(), 1e-9);
    EXPECT_DOUBLE_EQ(0.0, road->GetOverlayBaseLevel(500));
    EXPECT_DOUBLE_EQ(0.0, road->GetOverlayBaseLevel(4000));
    EXPECT_NEAR(3500.0, road->GetOverlayBaseLevel(1500), 1e-6); // a sample lies on the top
    EXPECT_EQ(-233, road->GetRect().left) << "no extension at level 0";
}

TEST(RoadLines, SplineRoadRunsThroughTheSplineSamples)
{
    const Polyline points = {{0, 1000},    {1000, 1400}, {2000, 1500}, {3000, 1700},
                             {4000, 1600}, {5000, 1300}, {6000, 1000}};
    // A flat profile at 0 never rises above the road, so the line is made of the spline's own
    // samples.
    const auto road = BuildRoad({RoadMethod::MultiPointSpline, points}, FlatProfile(0, 6000), 4);
    const RoadSpline spline(points);
    const double step = 6000.0 / 7.0; // 2 x 4 samples from the first point to the last
    for (int i = 0; i < 8; ++i) {
        const double x = i * step;
        // At each sample the road's level is exactly the spline's value, and that value is whole
        // because the spline truncates.
        EXPECT_DOUBLE_EQ(spline.Evaluate(x), road->GetOverlayBaseLevel(x)) << "sample " << i;
        EXPECT_EQ(std::trunc(road->GetOverlayBaseLevel(x)), road->GetOverlayBaseLevel(x));
    }
    // At the last point's x, the road reproduces that point's level.
    EXPECT_DOUBLE_EQ(1000.0, road->GetOverlayBaseLevel(6000));
}

// Every line of every method lies on or above the profile and keeps its x order, and the
// layers stay in order.
TEST(RoadLines, EveryMethodLiesAboveTheProfile)
{
    // There is one road per method, each with surfacing 300 and overlay 100, all at levels that
    // the hump's top rises above.
    const RoadValues cases[] = {
        {RoadMethod::OnePoint, {{0, 4500}}, 300, 100},
        {RoadMethod::TwoPoint, {{0, 4000}, {5000, 5000}}, 300, 100},
        {RoadMethod::ThreePoint, {{0, 4400}, {2500, 5000}, {5000, 4400}}, 300, 100},
        {RoadMethod::MultiPointSpline,
         {{0, 4500},
          {800, 4700},
          {1600, 4900},
          {2500, 5000},
          {3400, 4900},
          {4200, 4700},
          {5000, 4500}},
         300,
         100},
        {RoadMethod::MultiPointLinear, {{0, 4600}, {2500, 4900}, {5000, 4600}}, 300, 100},
    };
    const Polyline profile = HumpProfile();
    for (const RoadValues& v : cases) {
        SCOPED_TRACE(static_cast<int>(v.method));
        const auto road = BuildRoad(v, profile, 10);
        for (const Polyline* line :
             {&road->GetSurfaceLine(), &road->GetOverlayBaseLine(), &road->GetLowestLine()}) {
            ASSERT_GE(line->size(), 2u);
            // Points may share an x, as at a step, so the order check allows equal x within kTol.
            for (std::size_t i = 1; i < line->size(); ++i)
                EXPECT_LE((*line)[i - 1].x, (*line)[i].x + kTol) << "point " << i;
        }
        // At each profile point the layers keep their order from the bottom up: profile, surfacing
        // base, overlay base, surface.
        for (const CDoublePoint& p : profile) {
            EXPECT_GE(road->GetSurfacingBaseLevel(p.x), p.y - kTol) << "x = " << p.x;
            EXPECT_GE(road->GetOverlayBaseLevel(p.x), road->GetSurfacingBaseLevel(p.x) - kTol);
            EXPECT_GE(road->GetSurfaceLevel(p.x), road->GetOverlayBaseLevel(p.x) - kTol);
        }
    }
}

struct ExtensionCase {
    const char* name;
    RoadValues road;
    Polyline profile;
    CDoublePoint first;
    CDoublePoint last;
};

// With extension, 0.8 x 2000 = 1600 beyond each arch end gives -1600 and 11600. Without it, the
// lines end at the profile's added points 100 outside, which for the slope-3 road are 1000 - 3 x
// 100 = 700 and 4000 + 3 x 9100 = 31300.
const ExtensionCase kExtensionCases[] = {
    {"a road at level 0 is not extended",
     {RoadMethod::OnePoint, {{0, 0}}},
     FlatProfile(-1000, 10000),
     {-100, 0},
     {10100, 0}},
    {"0.8 x the level at each end",
     {RoadMethod::OnePoint, {{0, 2000}}},
     FlatProfile(0, 10000),
     {-1600, 2000},
     {11600, 2000}},
    {"a road below level 0 is not extended",
     {RoadMethod::OnePoint, {{0, -500}}},
     FlatProfile(-1000, 10000),
     {-100, -500},
     {10100, -500}},
    {"ends steeper than 2 are not extended",
     {RoadMethod::TwoPoint, {{0, 1000}, {1000, 4000}}},
     FlatProfile(-10000, 10000),
     {-100, 700},
     {10100, 31300}},
};

TEST(RoadLines, ExtendsTheEndsByTheRoadLevel)
{
    for (const ExtensionCase& c : kExtensionCases) {
        SCOPED_TRACE(c.name);
        const auto road = BuildRoad(c.road, c.profile);
        for (const Polyline* line :
             {&road->GetSurfaceLine(), &road->GetOverlayBaseLine(), &road->GetLowestLine()}) {
            ASSERT_FALSE(line->empty());
            // These roads have no depths, so all three lines end at the same points.
            EXPECT_NEAR(c.first.x, line->front().x, kTol);
            EXPECT_NEAR(c.first.y, line->front().y, kTol);
            EXPECT_NEAR(c.last.x, line->back().x, kTol);
            EXPECT_NEAR(c.last.y, line->back().y, kTol);
        }
    }
}

// Points a method cannot use and an empty profile leave the road without lines.
TEST(RoadLines, UnusablePointsLeaveTheLinesEmpty)
{
    const struct {
        const char* name;
        RoadValues road;
        Polyline profile;
    } cases[] = {
        {"one-point road without points", {RoadMethod::OnePoint, {}}, HumpProfile()},
        {"two-point road with one point", {RoadMethod::TwoPoint, {{0, 5000}}}, HumpProfile()},
        {"two-point road with a vertical pair",
         {RoadMethod::TwoPoint, {{0, 5000}, {0, 6000}}},
         HumpProfile()},
        {"three-point road with two points",
         {RoadMethod::ThreePoint, {{0, 5000}, {9, 5000}}},
         HumpProfile()},
        {"three-point road on a straight line",
         {RoadMethod::ThreePoint, {{0, 5000}, {1000, 5500}, {2000, 6000}}},
         HumpProfile()},
        {"spline road with one point", {RoadMethod::MultiPointSpline, {{0, 5000}}}, HumpProfile()},
        {"spline road with a repeated x",
         {RoadMethod::MultiPointSpline, {{0, 5000}, {1000, 5100}, {1000, 5200}}},
         HumpProfile()},
        {"piecewise road with one point",
         {RoadMethod::MultiPointLinear, {{0, 5000}}},
         HumpProfile()},
        {"empty profile", {RoadMethod::OnePoint, {{0, 5000}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // BuildLines runs as usual, and every case must leave all three lines and the polygon
        // empty.
        const auto road = BuildRoad(c.road, c.profile);
        EXPECT_TRUE(road->GetSurfaceLine().empty());
        EXPECT_TRUE(road->GetOverlayBaseLine().empty());
        EXPECT_TRUE(road->GetLowestLine().empty());
        EXPECT_TRUE(road->GetPolygon().empty());
    }
}

TEST(RoadLevels, LooksUpEachLineWithExtensionBeyondItsEnds)
{
    const auto road = BuildRoad(
        {RoadMethod::MultiPointLinear, {{-500, 3000}, {2000, 3000}, {4000, 3400}}, 100, 50},
        {{0, 0}, {1000, 3100}, {3000, 3100}, {4000, 0}});
    // Beyond the lines' ends the level continues along the end slope: at 8000 the overlay base is
    // 3944 + 0.2 x 1280 = 4200, with the surface 50 above it and the surfacing base 100 below.
    const struct {
        double x, surface, overlayBase, surfacingBase;
    } cases[] = {
        {-3000, 3050, 3000, 2900}, // left of the extension, along its slope 0
        {0, 3050, 3000, 2900},
        {2250, 3100, 3100, 3100}, // on the plateau, at the surface line's crossing
        {3500, 3350, 3300, 3200},
        {8000, 4250, 4200, 4100}, // right of the extension, along its slope 0.2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(c.surface, road->GetSurfaceLevel(c.x), 1e-6);
        EXPECT_NEAR(c.overlayBase, road->GetOverlayBaseLevel(c.x), 1e-6);
        EXPECT_NEAR(c.surfacingBase, road->GetSurfacingBaseLevel(c.x), 1e-6);
    }
}

TEST(RoadLevels, AtAStepTakesTheLevelAfterIt)
{
    const auto road = BuildRoad(
        {RoadMethod::MultiPointLinear, {{-500, 3000}, {2000, 3000}, {2000, 3500}, {4500, 3500}}},
        FlatProfile(0, 4000));
    // The line holds both 3000 and 3500 at x 2000; one millimetre before the step it reads the
    // lower level, and at the step it reads the later one.
    EXPECT_DOUBLE_EQ(3000.0, road->GetOverlayBaseLevel(1999));
    EXPECT_DOUBLE_EQ(3500.0, road->GetOverlayBaseLevel(2000));
}

TEST(RoadLevels, WheelsRunOnTheOverlayBaseWhenItIsTrack)
{
    // Level 2000 with surfacing 100 and overlay 300 puts the overlay base at 2000 and the surface
    // at 2300.
    auto road = BuildRoad({RoadMethod::OnePoint, {{0, 2000}}, 100, 300}, FlatProfile(0, 10000));
    // GetPointAt adds the given height to the surface: 2300 + 500 = 2800.
    EXPECT_EQ(CDoublePoint(4000, 2800), road->GetPointAt(4000, 500));
    road->SetOverlayAsTrack(true);
    EXPECT_TRUE(road->GetOverlayAsTrack());
    // As track, the overlay base carries the wheels, giving 2000 + 500 = 2500, and the running
    // level is 2000.
    EXPECT_EQ(CDoublePoint(4000, 2500), road->GetPointAt(4000, 500));
    EXPECT_DOUBLE_EQ(2000.0, road->GetRunningLevel(4000));
}

// A road without lines (before its first rebuild) has level 0 everywhere.
TEST(RoadLevels, EmptyLinesHaveLevelZero)
{
    // The road is constructed but never built, so every line is empty.
    const CRoad road(RoadMethod::OnePoint, {{0, 5000}}, 1, 200, 22, 100, 18);
    EXPECT_EQ(0.0, road.GetSurfaceLevel(1000));
    EXPECT_EQ(0.0, road.GetOverlayBaseLevel(1000));
    EXPECT_EQ(0.0, road.GetSurfacingBaseLevel(1000));
    EXPECT_EQ(0.0, road.GetRunningLevel(1000));
    // With no line, GetPointAt adds the height to level 0, giving y = 250.
    EXPECT_EQ(CDoublePoint(1000, 250), road.GetPointAt(1000, 250));
    EXPECT_TRUE(road.GetSurfaceLineBetween(0, 1000).empty());
    EXPECT_TRUE(road.GetOverlayBaseLineBetween(0, 1000).empty());
    EXPECT_TRUE(road.GetLowestLineBetween(0, 1000).empty());
    EXPECT_TRUE(road.GetPolygon().empty());
}

TEST(RoadLevels, LinePartsEndOnTheLine)
{
    const auto road = BuildRoad(
        {RoadMethod::MultiPointLinear, {{-500, 3000}, {2000, 3000}, {4000, 3400}}, 100, 50},
        {{0, 0}, {1000, 3100}, {3000, 3100}, {4000, 0}});
    // A part starts and ends at points interpolated on the line at the given x and keeps the
    // line's own points between them.
    ExpectLine({{0, 3000}, {967.7419355, 3000}, {1000, 3100}, {2000, 3100}, {2250, 3100}},
               road->GetOverlayBaseLineBetween(0, 2250), "overlay base line");
    // Beyond the line's end the part continues along the end slope, to 4250 at x 8000.
    ExpectLine({{3500, 3350}, {4000, 3450}, {4100, 3470}, {6720, 3994}, {8000, 4250}},
               road->GetSurfaceLineBetween(3500, 8000), "surface line");
    // Between 500 and 1500 the lowest line includes its plateau crossing at 935.48.
    ExpectLine({{500, 2900}, {935.4838710, 2900}, {1000, 3100}, {1500, 3100}},
               road->GetLowestLineBetween(500, 1500), "lowest line");
}

TEST(RoadCompare, CopyKeepsTheInputsAndLeavesTheLines)
{
    // Built lines and the track flag show which of them a copy carries.
    auto road = BuildRoad({RoadMethod::TwoPoint, {{0, 1000}, {10000, 1500}}, 100, 50},
                          FlatProfile(0, 10000));
    road->SetOverlayAsTrack(true);
    const CRoad copy(*road);
    EXPECT_FALSE(copy != *road);
    EXPECT_EQ(RoadMethod::TwoPoint, copy.GetMethod());
    EXPECT_TRUE(copy.GetOverlayAsTrack());
    EXPECT_EQ(road->GetPoints(), copy.GetPoints());
    EXPECT_EQ(100.0, copy.GetSurfacingDepth());
    EXPECT_EQ(22.0, copy.GetSurfacingUnitWeight());
    EXPECT_EQ(50.0, copy.GetOverlayDepth());
    EXPECT_EQ(18.0, copy.GetOverlayUnitWeight());
    // The lines, polygon and region are not copied.
    EXPECT_TRUE(copy.GetSurfaceLine().empty());
    EXPECT_TRUE(copy.GetPolygon().empty());
    EXPECT_TRUE(copy.GetRect().IsEmpty());
}

TEST(RoadCompare, ConstructorCopiesTheFirstCountPoints)
{
    const Polyline points = {{0, 1000}, {2000, 1100}, {4000, 1300}};
    // The count picks points from the front, so 2 of 3 copies the first two.
    EXPECT_EQ(Polyline(points.begin(), points.begin() + 2),
              CRoad(RoadMethod::TwoPoint, points, 2, 0, 0, 0, 0).GetPoints());
    // A count above the list size is cut to the size, so 7 gives 3, and a negative count gives no
    // points.
    EXPECT_EQ(3, CRoad(RoadMethod::TwoPoint, points, 7, 0, 0, 0, 0).GetPointCount());
    EXPECT_EQ(0, CRoad(RoadMethod::TwoPoint, points, -1, 0, 0, 0, 0).GetPointCount());
}

TEST(RoadCompare, ComparesInputValuesOnly)
{
    const Polyline points = {{0, 1000}, {5000, 1500}};
    const CRoad base(RoadMethod::TwoPoint, points, 2, 100, 22, 50, 18);
    const struct {
        const char* name;
        CRoad other;
        bool differs;
    } cases[] = {
        {"same values", CRoad(RoadMethod::TwoPoint, points, 2, 100, 22, 50, 18), false},
        {"method", CRoad(RoadMethod::MultiPointLinear, points, 2, 100, 22, 50, 18), true},
        {"surfacing depth", CRoad(RoadMethod::TwoPoint, points, 2, 101, 22, 50, 18), true},
        {"surfacing unit weight", CRoad(RoadMethod::TwoPoint, points, 2, 100, 22.5, 50, 18), true},
        {"overlay depth", CRoad(RoadMethod::TwoPoint, points, 2, 100, 22, 0, 18), true},
        {"overlay unit weight", CRoad(RoadMethod::TwoPoint, points, 2, 100, 22, 50, 18.1), true},
        {"point count", CRoad(RoadMethod::TwoPoint, points, 1, 100, 22, 50, 18), true},
        {"a point's x", CRoad(RoadMethod::TwoPoint, {{0, 1000}, {5001, 1500}}, 2, 100, 22, 50, 18),
         true},
        {"a point's level",
         CRoad(RoadMethod::TwoPoint, {{0, 1000}, {5000, 1500.5}}, 2, 100, 22, 50, 18), true},
    };
    for (const auto& c : cases) {
        // Comparing both ways checks that != gives the same answer in either order for every
        // change.
        EXPECT_EQ(c.differs, base != c.other) << c.name;
        EXPECT_EQ(c.differs, c.other != base) << c.name;
    }

    CRoad track(RoadMethod::TwoPoint, points, 2, 100, 22, 50, 18);
    track.SetOverlayAsTrack(true);
    // The track flag is compared as well, even though the constructor cannot set it.
    EXPECT_TRUE(base != track);
}

TEST(RoadCompare, OnePointRoadComparesOnlyTheFirstLevel)
{
    // A one-point road compares only the count and the first point's level; other x values and
    // later points are ignored.
    const CRoad base(RoadMethod::OnePoint, {{0, 3000}, {100, 200}}, 2, 0, 0, 0, 0);
    EXPECT_FALSE(base != CRoad(RoadMethod::OnePoint, {{1234, 3000}, {900, 700}}, 2, 0, 0, 0, 0));
    EXPECT_TRUE(base != CRoad(RoadMethod::OnePoint, {{0, 3001}, {100, 200}}, 2, 0, 0, 0, 0));
    EXPECT_TRUE(base != CRoad(RoadMethod::OnePoint, {{0, 3000}}, 1, 0, 0, 0, 0));
}

std::vector<uint8_t> StoreRecord(CRoad& road)
{
    CArchive ar;
    road.Serialize(ar);
    return ar.Buffer();
}

std::unique_ptr<CRoad> SampleRoad()
{
    auto road = std::make_unique<CRoad>(RoadMethod::MultiPointLinear,
                                        Polyline{{0, 1000}, {2500, 1200}, {5000, 900}}, 3, 100,
                                        22.5, 50, 18);
    // Two arches give the three legacy point groups the record carries.
    road->SetArchCount(2);
    return road;
}

TEST(RoadRecord, WritesTheFieldsInOrder)
{
    auto road = SampleRoad();
    Bytes expected;
    // The header holds two zero doubles, arch count 2, legacy group count 3 and method 4.
    expected.Dbl(0).Dbl(0).Int(2).Int(3).Int(4);
    // Surfacing depth and unit weight, then overlay depth and unit weight, occupy bytes 28 to 59.
    expected.Dbl(100).Dbl(22.5).Dbl(50).Dbl(18);
    // A zero double, the point count 3 at byte 68 and a zero int follow, so the points start at
    // byte 76.
    expected.Dbl(0).Int(3).Int(0);
    expected.Pt(CDoublePoint(0, 1000)).Pt(CDoublePoint(2500, 1200)).Pt(CDoublePoint(5000, 900));
    // Group g is written as points (g, g), and the reader skips these groups.
    for (int g = 0; g < 3; ++g)
        expected.Pt(CDoublePoint(g, g))
            .Pt(CDoublePoint(g, g))
            .Pt(CDoublePoint(g, g)); // three points each with an overlay
    EXPECT_EQ(expected.b, StoreRecord(*road));
}

TEST(RoadRecord, WritesItsClassRecordFirst)
{
    auto road = SampleRoad();
    CArchive ar;
    ar.WriteObject(road.get());
    // WriteObject puts 11 bytes first, ending in the length 5 and the name CRoad; the rest equals
    // what Serialize writes.
    const std::vector<uint8_t> head = {0xFF, 0xFF, 0x01, 0x00, 0x05, 0x00, 'C', 'R', 'o', 'a', 'd'};
    ASSERT_GT(ar.Buffer().size(), head.size());
    EXPECT_EQ(head, std::vector<uint8_t>(ar.Buffer().begin(), ar.Buffer().begin() + 11));
    EXPECT_EQ(StoreRecord(*road),
              std::vector<uint8_t>(ar.Buffer().begin() + 11, ar.Buffer().end()));
}

TEST(RoadRecord, OnePointRoadIsStoredAtXZero)
{
    CRoad road(RoadMethod::OnePoint, {{1234, 5000}}, 1, 0, 0, 0, 0);
    const std::vector<uint8_t> bytes = StoreRecord(road);
    EXPECT_EQ(0.0, road.GetPoints()[0].x) << "the road's own point is changed";
    Bytes point;
    point.Pt(CDoublePoint(0, 5000));
    // The single point occupies bytes 76 to 91, right after the header.
    EXPECT_EQ(point.b, std::vector<uint8_t>(bytes.begin() + 76, bytes.begin() + 92));
}

TEST(RoadRecord, ReadsBackEveryMethod)
{
    const struct {
        RoadMethod method;
        Polyline points;
        double overlayDepth;
        std::size_t bytes; // 76 + 16 per point + three legacy groups of 2 or 3 points
    } cases[] = {
        {RoadMethod::OnePoint, {{0, 5000}}, 0, 76 + 16 + 96},
        {RoadMethod::TwoPoint, {{0, 1000}, {10000, 1500}}, 50, 76 + 32 + 144},
        {RoadMethod::ThreePoint, {{0, 5000}, {2500, 5500}, {5000, 5000}}, 0, 76 + 48 + 96},
        {RoadMethod::MultiPointSpline,
         {{0, 1000},
          {1000, 1400},
          {2000, 1500},
          {3000, 1700},
          {4000, 1600},
          {5000, 1300},
          {6000, 1000}},
         50,
         76 + 112 + 144},
        {RoadMethod::MultiPointLinear, {{0, 1000.25}, {2500, -1200.5}}, 0.001, 76 + 32 + 144},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        // Values such as 22.5, 18.25 and the level 1000.25 check that doubles come back bit for
        // bit.
        CRoad road(c.method, c.points, static_cast<int>(c.points.size()), 150, 22.5, c.overlayDepth,
                   18.25);
        CArchive out;
        out.WriteObject(&road);
        CArchive in(out.Buffer());
        const std::unique_ptr<CRoad> read = in.ReadObject<CRoad>();
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(0u, in.BytesLeft());
        EXPECT_FALSE(*read != road);
        EXPECT_EQ(c.points, read->GetPoints());
        EXPECT_EQ(c.method, read->GetMethod());
        // A road with any overlay depth above 0, even 0.001, stores groups of three points (144
        // bytes); with no overlay the groups hold two points (96 bytes).
        EXPECT_EQ(c.bytes, StoreRecord(road).size());
    }
}

TEST(RoadRecord, ExtractionOperatorReadsNullAndRoad)
{
    auto road = SampleRoad();
    CArchive out;
    out.WriteObject(nullptr);
    out.WriteObject(road.get());
    CArchive in(out.Buffer());
    // read starts out non-null so that the first extraction shows a null record resetting it.
    std::unique_ptr<CRoad> read = std::make_unique<CRoad>();
    in >> read;
    EXPECT_EQ(nullptr, read);
    in >> read;
    ASSERT_NE(nullptr, read);
    EXPECT_FALSE(*read != *road);
}

// A record as written with a chosen number of legacy groups.
std::vector<uint8_t> RecordWithGroups(int32_t groups, double overlayDepth)
{
    Bytes r;
    // The header carries arch count 1, the chosen group count, and method 1, which reads back as
    // the two-point method.
    r.Dbl(0).Dbl(0).Int(1).Int(groups).Int(1);
    r.Dbl(100).Dbl(22).Dbl(overlayDepth).Dbl(18);
    r.Dbl(0).Int(2).Int(0).Pt(CDoublePoint(0, 1000)).Pt(CDoublePoint(5000, 1200));
    for (int g = 0; g < groups; ++g) {
        // A group holds three points when the overlay depth is above 0 and two otherwise, which is
        // how many the reader skips.
        for (int i = 0; i < (overlayDepth > 0 ? 3 : 2); ++i)
            r.Pt(CDoublePoint(g, g));
    }
    return r.b;
}

TEST(RoadRecord, SkipsTheLegacyGroupsItIsTold)
{
    // Each group count, with and without overlay, must leave no bytes after the read.
    for (const int32_t groups : {0, 1, 3, 5}) {
        for (const double overlay : {0.0, 50.0}) {
            SCOPED_TRACE(testing::Message() << groups << " groups, overlay " << overlay);
            CArchive in(RecordWithGroups(groups, overlay));
            CRoad road;
            road.Serialize(in);
            EXPECT_EQ(0u, in.BytesLeft());
            EXPECT_EQ(RoadMethod::TwoPoint, road.GetMethod());
            EXPECT_EQ(overlay, road.GetOverlayDepth());
            EXPECT_EQ((Polyline{{0, 1000}, {5000, 1200}}), road.GetPoints());
        }
    }
}

ArchiveError LoadError(const std::vector<uint8_t>& bytes)
{
    CArchive in(bytes);
    CRoad road;
    try {
        road.Serialize(in);
    } catch (const CArchiveException& e) {
        // The result is the kind of the error; a record that reads without error fails the test
        // and returns BadClass, which no case expects.
        return e.Kind();
    }
    ADD_FAILURE() << "the record was read";
    return ArchiveError::BadClass;
}

// A cut inside the header or the legacy groups ends the file; a point count larger than the
// bytes left is refused as a format error before anything is allocated.
TEST(RoadRecord, RecordCutShortFails)
{
    auto road = SampleRoad();
    const std::vector<uint8_t> whole = StoreRecord(*road);
    // The record is 76 header bytes, 3 points (48) and three groups of three points (144), 268
    // bytes in all.
    ASSERT_EQ(268u, whole.size());
    const struct {
        std::size_t length;
        ArchiveError error;
    } cases[] = {
        {0, ArchiveError::EndOfFile},   {7, ArchiveError::EndOfFile},
        {22, ArchiveError::EndOfFile},  {40, ArchiveError::EndOfFile},
        {71, ArchiveError::EndOfFile},  {74, ArchiveError::Format},
        {100, ArchiveError::Format},    {124, ArchiveError::EndOfFile},
        {200, ArchiveError::EndOfFile}, {267, ArchiveError::EndOfFile},
    };
    // Cuts up to 71 fall in the header and end the file. At 74 and 100 the count 3 has been read
    // but its 48 bytes are not there, so the format is refused. From 124 the points are complete
    // and the cut falls in the legacy groups.
    for (const auto& c : cases) {
        EXPECT_EQ(c.error, LoadError(std::vector<uint8_t>(whole.begin(), whole.begin() + c.length)))
            << "cut at " << c.length;
    }
}

TEST(RoadRecord, RefusesBadValues)
{
    auto road = SampleRoad();
    const std::vector<uint8_t> whole = StoreRecord(*road);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        std::size_t at;
        Bytes with;
    } cases[] = {
        {"method -1", 24, Bytes().Int(-1)},
        {"method 5", 24, Bytes().Int(5)},
        {"method 99", 24, Bytes().Int(99)},
        {"surfacing depth NaN", 28, Bytes().Dbl(nan)},
        {"overlay unit weight infinite", 52, Bytes().Dbl(-inf)},
        {"point count -1", 68, Bytes().Int(-1)},
        {"point count beyond the data", 68, Bytes().Int(13)},
        {"point count huge", 68, Bytes().Int(2000000000)},
        {"a point's level NaN", 84, Bytes().Dbl(nan)},
        {"legacy groups -1", 20, Bytes().Int(-1)},
    };
    // Each case overwrites one field at its offset: the group count at 20, the method at 24 (valid
    // up to 4), surfacing depth at 28, overlay unit weight at 52, point count at 68, and the first
    // point's level at 84. Thirteen points need 208 bytes, more than the record holds after the
    // count.
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = whole;
        // Patch writes the new bytes over the copy at the offset and leaves the rest unchanged.
        Patch(bytes, c.at, c.with);
        EXPECT_EQ(ArchiveError::Format, LoadError(bytes)) << c.name;
    }
}

} // namespace

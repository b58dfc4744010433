// Tests of the spline road's cubic: values, end slopes, truncation and refused point lists.
#include "model/RoadSpline.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

struct SplineCase {
    const char* name;
    Polyline points;
    double x;
    double expected;
};

// The hump (0,0), (1000,1000), (2000,0) solves to M = 0.002, -0.004, 0.002: its first segment
// is x + 0.001 x^2 - 1e-6 x^3.
const SplineCase kSplineCases[] = {
    {"hump at its first knot", {{0, 0}, {1000, 1000}, {2000, 0}}, 0, 0},
    {"hump at a quarter", {{0, 0}, {1000, 1000}, {2000, 0}}, 250, 296}, // 296.875 truncated
    {"hump in its first segment", {{0, 0}, {1000, 1000}, {2000, 0}}, 500, 625},
    {"hump at its middle knot", {{0, 0}, {1000, 1000}, {2000, 0}}, 1000, 1000},
    {"hump in its second segment", {{0, 0}, {1000, 1000}, {2000, 0}}, 1500, 625},
    {"hump held left of its points", {{0, 0}, {1000, 1000}, {2000, 0}}, -300, 0},
    {"hump held right of its points", {{0, 0}, {1000, 1000}, {2000, 0}}, 2600, 0},
    {"negative value -0.7 cut to 0", {{0, 0}, {10, -7}}, 1, 0},
    {"negative value -1.4 cut to -1", {{0, 0}, {10, -7}}, 2, -1},
    {"two points are a straight line", {{0, 100}, {1000, 1100}}, 333, 433},
    {"seven points on a line stay on it",
     {{0, 1000},
      {1000, 1500},
      {2000, 2000},
      {3000, 2500},
      {4000, 3000},
      {5000, 3500},
      {6000, 4000}},
     3333,
     2666}, // 2666.5 truncated
};

TEST(RoadSpline, EvaluatesTruncatedToWholeMillimetres)
{
    for (const SplineCase& c : kSplineCases) {
        SCOPED_TRACE(c.name);
        const RoadSpline spline(c.points);
        ASSERT_TRUE(spline.IsValid());
        const double value = spline.Evaluate(c.x);
        EXPECT_EQ(c.expected, value);
        EXPECT_FALSE(std::signbit(value) && value == 0.0) << "negative zero";
    }
}

// The end conditions make the first derivative at each end equal to the end chord's slope
// (a natural spline would start at slope 3.3 here instead of 2).
TEST(RoadSpline, EndSlopesFollowTheEndChords)
{
    const Polyline points = {{0, 0},         {10000, 20000}, {20000, 5000}, {30000, 30000},
                             {40000, 10000}, {50000, 25000}, {60000, 0}};
    const RoadSpline spline(points);
    ASSERT_TRUE(spline.IsValid());
    EXPECT_NEAR(2.0, (spline.Evaluate(10) - spline.Evaluate(0)) / 10.0, 0.15);
    EXPECT_NEAR(-2.5, (spline.Evaluate(60000) - spline.Evaluate(59990)) / 10.0, 0.15);
    for (const CDoublePoint& p : points)
        EXPECT_EQ(p.y, spline.Evaluate(p.x));
}

TEST(RoadSpline, RefusesPointsItCannotFit)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Polyline cases[] = {
        {},
        {{0, 100}},
        {{0, 100}, {1000, 200}, {1000, 300}},
        {{0, 100}, {2000, 200}, {1000, 300}},
        {{0, 100}, {1000, nan}, {2000, 300}},
    };
    for (const Polyline& points : cases) {
        const RoadSpline spline(points);
        EXPECT_FALSE(spline.IsValid()) << points.size() << " points";
        EXPECT_EQ(0.0, spline.Evaluate(500));
    }
}

} // namespace

// Natural cubic spline: interpolation, end conditions, continuity and even sampling along it.
#include "platform/NaturalSpline.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Point = CNaturalSpline::Point;
using Points = std::vector<Point>;

const double kPi = std::acos(-1.0);

// n points on the upper half of a circle of radius r centred at (r, 0), from left to right,
// equally spaced in angle.
Points Semicircle(int n, double r)
{
    // The angle runs from pi down to 0, so x increases. The division by n - 1 needs n of at least
    // 2.
    Points pts;
    for (int k = 0; k < n; ++k) {
        const double a = kPi - kPi * k / (n - 1);
        pts.push_back({r + r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

double Distance(const Point& p, const Point& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Names each shape for SCOPED_TRACE output.
struct NamedPoints {
    std::string name;
    Points points;
};

// Shapes with uneven spacing, a turn back in x, a near-vertical start and a repeated point.
std::vector<NamedPoints> SampleShapes()
{
    return {
        {"semicircle", Semicircle(7, 5000.0)},
        {"uneven", {{0, 0}, {150, 900}, {1000, 1800}, {1200, 1850}, {3000, 2100}, {6000, 0}}},
        {"turns back", {{0, 0}, {400, 800}, {300, 1500}, {900, 2000}, {2000, 1000}}},
        {"repeated point", {{0, 0}, {500, 700}, {500, 700}, {1500, 900}, {2500, 0}}},
        {"two points", {{-100, 50}, {900, 1050}}},
    };
}

// Parameters of the given points: cumulative chord length, repeated points merged.
std::vector<double> ChordParameters(const Points& pts)
{
    // Zero-length steps add no entry, so a repeated point shares the parameter of the point before
    // it. For "repeated point", 5 points give 4 parameters.
    std::vector<double> t{0.0};
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const double h = Distance(pts[i], pts[i - 1]);
        if (h > 0.0)
            t.push_back(t.back() + h);
    }
    return t;
}

} // namespace

// Build fails with fewer than two distinct points or with any non-finite coordinate. After that,
// the spline reports no length and no samples.
TEST(NaturalSpline, RefusesPointSetsWithoutACurve)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<NamedPoints> cases = {
        {"no point", {}},
        {"one point", {{10, 20}}},
        {"one point repeated", {{10, 20}, {10, 20}, {10, 20}}},
        {"NaN coordinate", {{0, 0}, {nan, 1}, {2, 0}}},
        {"infinite coordinate", {{0, 0}, {1, inf}}},
    };
    for (const NamedPoints& c : cases) {
        SCOPED_TRACE(c.name);
        CNaturalSpline spline;
        EXPECT_FALSE(spline.Build(c.points));
        EXPECT_FALSE(spline.IsValid());
        EXPECT_EQ(spline.ArcLength(), 0.0);
        // Starts with one point so the failed SampleEvenly is seen to clear the output.
        Points out{{1, 1}};
        EXPECT_FALSE(spline.SampleEvenly(5, out));
        EXPECT_TRUE(out.empty());
    }
}

// A failed Build leaves the spline invalid rather than keeping the earlier line.
TEST(NaturalSpline, FailedBuildDiscardsThePreviousCurve)
{
    CNaturalSpline spline;
    ASSERT_TRUE(spline.Build({{0, 0}, {1, 1}}));
    EXPECT_FALSE(spline.Build({{0, 0}}));
    EXPECT_FALSE(spline.IsValid());
}

TEST(NaturalSpline, PassesThroughEveryPointAtItsChordParameter)
{
    for (const NamedPoints& c : SampleShapes()) {
        SCOPED_TRACE(c.name);
        CNaturalSpline spline;
        ASSERT_TRUE(spline.Build(c.points));
        const std::vector<double> t = ChordParameters(c.points);
        // The curve's parameter runs over the total chord length, not over point indices.
        EXPECT_NEAR(spline.ParameterLength(), t.back(), 1e-9);
        std::size_t k = 0;
        // k advances only past a distinct point, matching ChordParameters, so a repeated point is
        // checked at the same parameter as its twin.
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            if (i > 0 && Distance(c.points[i], c.points[i - 1]) > 0.0)
                ++k;
            const Point p = spline.Evaluate(t[k]);
            EXPECT_NEAR(p.x, c.points[i].x, 1e-9) << "point " << i;
            EXPECT_NEAR(p.y, c.points[i].y, 1e-9) << "point " << i;
        }
    }
}

// Three points at equal chords h = sqrt(2): x(t) is linear, and y has M1 = -3 / h^2, so that
// y(h / 2) = 1/2 + 3/16 by hand.
TEST(NaturalSpline, MatchesAHandComputedMidpoint)
{
    CNaturalSpline spline;
    ASSERT_TRUE(spline.Build({{0, 0}, {1, 1}, {2, 0}}));
    // The parameter sqrt(2)/2 is half of the first chord, h/2.
    const Point p = spline.Evaluate(std::sqrt(2.0) / 2.0);
    EXPECT_NEAR(p.x, 0.5, 1e-12);
    // 0.6875 is 1/2 + 3/16 from the hand calculation.
    EXPECT_NEAR(p.y, 0.6875, 1e-12);
}

TEST(NaturalSpline, TwoPointsGiveTheStraightLine)
{
    CNaturalSpline spline;
    ASSERT_TRUE(spline.Build({{-100, 50}, {900, 1050}}));
    Points out;
    ASSERT_TRUE(spline.SampleEvenly(5, out));
    ASSERT_EQ(out.size(), 5u);
    // Five samples split the 1000 × 1000 diagonal into four steps of 250 in x and y.
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(out[k].x, -100 + 250.0 * k, 1e-9);
        EXPECT_NEAR(out[k].y, 50 + 250.0 * k, 1e-9);
    }
    // The length is the straight-line distance sqrt(1000² + 1000²).
    EXPECT_NEAR(spline.ArcLength(), 1000 * std::sqrt(2.0), 1e-9);
}

TEST(NaturalSpline, IsTwiceContinuousWithStraightEnds)
{
    const Points pts{{0, 0}, {1.5, 3}, {4, 3.5}, {5, 1}, {8, 2}, {9, 6}};
    CNaturalSpline spline;
    ASSERT_TRUE(spline.Build(pts));
    const std::vector<double> t = ChordParameters(pts);
    // Small enough to stay inside one cubic piece, but large enough that dividing by d² = 1e-8
    // leaves rounding within the 1e-2 tolerance.
    const double d = 1e-4;
    // The central second difference is exact for a cubic piece.
    auto second = [&](double at) {
        const Point a = spline.Evaluate(at - d), b = spline.Evaluate(at),
                    c = spline.Evaluate(at + d);
        return Point{(a.x - 2 * b.x + c.x) / (d * d), (a.y - 2 * b.y + c.y) / (d * d)};
    };
    auto slope = [&](double at) {
        const Point a = spline.Evaluate(at - d), c = spline.Evaluate(at + d);
        return Point{(c.x - a.x) / (2 * d), (c.y - a.y) / (2 * d)};
    };
    // The natural end condition sets the second derivative to zero at both ends. Sampling 2d
    // inside keeps the stencil from being clamped at the ends.
    for (double end : {2 * d, t.back() - 2 * d}) {
        EXPECT_NEAR(second(end).x, 0.0, 1e-2);
        EXPECT_NEAR(second(end).y, 0.0, 1e-2);
    }
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        SCOPED_TRACE(i);
        // Sampling 2d on each side keeps the three-point stencil, spanning ±d, inside a single
        // piece.
        const Point left = second(t[i] - 2 * d), right = second(t[i] + 2 * d);
        EXPECT_NEAR(left.x, right.x, 1e-2);
        EXPECT_NEAR(left.y, right.y, 1e-2);
        const Point sl = slope(t[i] - 2 * d), sr = slope(t[i] + 2 * d);
        EXPECT_NEAR(sl.x, sr.x, 1e-2);
        EXPECT_NEAR(sl.y, sr.y, 1e-2);
    }
}

TEST(NaturalSpline, SamplesAreEvenlySpacedFromFirstToLastPoint)
{
    for (const NamedPoints& c : SampleShapes()) {
        for (int m : {2, 17, 61}) {
            SCOPED_TRACE(c.name + ", m = " + std::to_string(m));
            CNaturalSpline spline;
            ASSERT_TRUE(spline.Build(c.points));
            Points out;
            // With m = 2, only the two end points are produced.
            ASSERT_TRUE(spline.SampleEvenly(m, out));
            ASSERT_EQ(out.size(), static_cast<std::size_t>(m));
            // The ends are compared exactly, not within a tolerance.
            EXPECT_EQ(out.front().x, c.points.front().x);
            EXPECT_EQ(out.front().y, c.points.front().y);
            EXPECT_EQ(out.back().x, c.points.back().x);
            EXPECT_EQ(out.back().y, c.points.back().y);
            double mean = 0.0;
            for (int k = 1; k < m; ++k)
                mean += Distance(out[k], out[k - 1]) / (m - 1);
            for (int k = 1; k < m; ++k)
                EXPECT_NEAR(Distance(out[k], out[k - 1]), mean, 0.01 * mean) << "chord " << k;
        }
    }
}

// Equal distances along the curve nest: five samples are every fifteenth of 61, even where
// the chords of the five differ.
TEST(NaturalSpline, CoarseSamplesLieAmongFineOnes)
{
    for (const NamedPoints& c : SampleShapes()) {
        SCOPED_TRACE(c.name);
        CNaturalSpline spline;
        ASSERT_TRUE(spline.Build(c.points));
        Points coarse, fine;
        ASSERT_TRUE(spline.SampleEvenly(5, coarse));
        ASSERT_TRUE(spline.SampleEvenly(61, fine));
        for (int k = 0; k < 5; ++k) {
            // 61 samples have 60 gaps and 5 samples have 4, so coarse sample k is fine sample 60 /
            // 4 × k = 15k.
            EXPECT_NEAR(coarse[k].x, fine[15 * k].x, 1e-6) << "sample " << k;
            EXPECT_NEAR(coarse[k].y, fine[15 * k].y, 1e-6) << "sample " << k;
        }
    }
}

// On a circle, equal distances along the curve are equal angles: the samples of a fine
// semicircle must sit at the angles k * pi / (m - 1) and the length must be pi * r.
TEST(NaturalSpline, SamplesOfACircleAreAtEqualAngles)
{
    const double r = 5000.0;
    CNaturalSpline spline;
    // With 181 points the spline stays close to the circle, so its length should be pi × 5000 ≈
    // 15707.96 within 0.05.
    ASSERT_TRUE(spline.Build(Semicircle(181, r)));
    EXPECT_NEAR(spline.ArcLength(), kPi * r, 0.05);
    Points out;
    const int m = 25;
    ASSERT_TRUE(spline.SampleEvenly(m, out));
    for (int k = 0; k < m; ++k) {
        // The angle is measured from the centre (r, 0).
        const double angle = std::atan2(out[k].y, out[k].x - r);
        EXPECT_NEAR(angle, kPi - kPi * k / (m - 1), 1e-5) << "sample " << k;
    }
}

TEST(NaturalSpline, RefusesFewerThanTwoSamples)
{
    CNaturalSpline spline;
    ASSERT_TRUE(spline.Build({{0, 0}, {1, 1}, {2, 0}}));
    Points out;
    // Fewer than two samples cannot include both ends, so m = 1 and m = 0 are refused and out
    // stays empty.
    EXPECT_FALSE(spline.SampleEvenly(1, out));
    EXPECT_FALSE(spline.SampleEvenly(0, out));
    EXPECT_TRUE(out.empty());
}

TEST(NaturalSpline, EvaluationIsClampedToTheEnds)
{
    CNaturalSpline spline;
    ASSERT_TRUE(spline.Build({{0, 0}, {3, 4}, {6, 0}}));
    // A parameter below 0 gives the first point exactly, and one beyond the parameter length gives
    // the last point.
    EXPECT_EQ(spline.Evaluate(-5).x, 0.0);
    EXPECT_EQ(spline.Evaluate(-5).y, 0.0);
    EXPECT_EQ(spline.Evaluate(50).x, 6.0);
    EXPECT_EQ(spline.Evaluate(50).y, 0.0);
}

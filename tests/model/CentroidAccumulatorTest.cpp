// Tests of the polygon area, weight and centroid accumulator.
#include <gtest/gtest.h>

#include "model/CentroidAccumulator.h"
#include "model/DoublePoint.h"

namespace {

// Checks that CentroidAccumulator, started from an anchor, a first point and a weight per unit
// area, sums signed area, weight and centroid over a fan of triangles, each made of the anchor,
// the previous point and the point given to AddTriangle. Coordinates go in as millimetres, while
// area comes out in square metres and the centroid in metres: the 1000 by 1000 square gives area
// 1.0. One parameterised test runs every PolygonCase through the same loop, and a separate test
// covers a first triangle of zero area.
struct PolygonCase {
    const char* name;
    CDoublePoint anchor;
    Polyline fan;          // the first point, then one point per triangle
    double area;           // m^2
    CDoublePoint centroid; // m
};

// A clockwise fan gives a negative area but the same centroid. An anchor outside the shape still
// works because the signed areas of the triangles cancel outside it.
const PolygonCase kPolygons[] = {
    {"SquareCounterClockwise", {0, 0}, {{1000, 0}, {1000, 1000}, {0, 1000}}, 1.0, {0.5, 0.5}},
    {"SquareClockwise", {0, 0}, {{0, 1000}, {1000, 1000}, {1000, 0}}, -1.0, {0.5, 0.5}},
    {"LShape",
     {0, 0},
     {{2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}},
     3.0,
     {5.0 / 6, 5.0 / 6}},
    {"AnchorOutsideTheSquare",
     {-3000, 5000},
     {{1000, 2000}, {3000, 2000}, {3000, 4000}, {1000, 4000}, {1000, 2000}},
     4.0,
     {2.0, 3.0}},
};

class CentroidAccumulatorPolygons : public testing::TestWithParam<PolygonCase> {};

TEST_P(CentroidAccumulatorPolygons, SumAreaWeightAndCentroid)
{
    const PolygonCase& c = GetParam();
    const double unitWeight = 20.0;
    CentroidAccumulator acc(c.anchor, c.fan.front(), unitWeight);
    for (std::size_t i = 1; i < c.fan.size(); ++i)
        acc.AddTriangle(c.fan[i]);
    EXPECT_NEAR(acc.Area(), c.area, 1e-12);
    // Weight is the signed area times the unit weight, so it takes the area's sign.
    EXPECT_NEAR(acc.Weight(), c.area * unitWeight, 1e-10);
    EXPECT_NEAR(acc.Centroid().x, c.centroid.x, 1e-12);
    EXPECT_NEAR(acc.Centroid().y, c.centroid.y, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Polygons, CentroidAccumulatorPolygons, testing::ValuesIn(kPolygons),
                         [](const auto& info) { return std::string(info.param.name); });

// The anchor, the first point and (3000, 3000) lie on one line, so the first triangle has zero
// area and the centroid is reported as the origin.
TEST(CentroidAccumulator, DegenerateFirstTriangleLeavesCentroidAtOrigin)
{
    CentroidAccumulator acc({1000, 1000}, {2000, 2000}, 18.0);
    acc.AddTriangle({3000, 3000});
    EXPECT_EQ(acc.Area(), 0.0);
    EXPECT_EQ(acc.Weight(), 0.0);
    EXPECT_EQ(acc.Centroid(), CDoublePoint(0, 0));
    // In metres the triangle (1,1), (3,3), (3,0) has signed area ((2)(-1) - (2)(2)) / 2 = -3,
    // weight -3 × 18 = -54, and its centroid is the vertex mean (7/3, 4/3).
    acc.AddTriangle({3000, 0});
    EXPECT_NEAR(acc.Area(), -3.0, 1e-12);
    EXPECT_NEAR(acc.Weight(), -54.0, 1e-10);
    EXPECT_NEAR(acc.Centroid().x, 7.0 / 3, 1e-12);
    EXPECT_NEAR(acc.Centroid().y, 4.0 / 3, 1e-12);
}

} // namespace

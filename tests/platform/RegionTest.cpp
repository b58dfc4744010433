// Polygon regions: the half-pixel boundary rule, the non-zero winding rule and degenerate shapes.
#include "platform/PolygonRegion.h"

#include <gtest/gtest.h>

namespace {

struct Probe {
    CPoint point;
    bool inside;
};

void ExpectProbes(const CPolygonRegion& region, std::initializer_list<Probe> probes)
{
    for (const Probe& probe : probes)
        EXPECT_EQ(region.Contains(probe.point), probe.inside)
            << probe.point.x << "," << probe.point.y;
}

TEST(Region, RectangleKeepsLeftAndLowEdgesInside)
{
    const std::vector<CPoint> corners{{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    const std::initializer_list<Probe> probes = {
        {{5, 10}, true},   {{0, 10}, true}, // left edge
        {{10, 10}, false},                  // right edge
        {{9, 10}, true},   {{5, 0}, true},  // low edge
        {{5, 20}, false},                   // high edge
        {{5, 19}, true},   {{0, 0}, true},    {{10, 20}, false}, {{0, 20}, false},
        {{10, 0}, false},  {{-1, 10}, false}, {{5, -1}, false},
    };
    ExpectProbes(CPolygonRegion(corners), probes);
    // The rule does not depend on the direction in which the outline runs.
    ExpectProbes(CPolygonRegion({{0, 20}, {10, 20}, {10, 0}, {0, 0}}), probes);
}

TEST(Region, LargeCoordinatesAreExact)
{
    const int32_t big = 10000000;
    const CPolygonRegion region({{-big, -big}, {big, -big}, {big, big}, {-big, big}});
    ExpectProbes(region, {{{-big, -big}, true},
                          {{big - 1, big - 1}, true},
                          {{big, 0}, false},
                          {{0, big}, false},
                          {{-big - 1, 0}, false}});
    // A sliver two units high along a diagonal 2.8 * 10^7 long: at x = 0.5 it runs from
    // y = -1.5 - 10^-7 to y = 0.5, so the probe (0.5, -1.5) lies inside by 10^-7.
    const CPolygonRegion sliver({{-big, -big}, {big, big}, {big, big - 4}});
    ExpectProbes(sliver, {{{0, -1}, true}, {{0, -2}, true}, {{0, -3}, false}, {{0, 1}, false}});
}

TEST(Region, FigureEightHasBothLobesInside)
{
    // Crosses itself at (10, 10): the lobes wind in opposite senses and have zero signed area.
    const CPolygonRegion region({{0, 0}, {20, 20}, {20, 0}, {0, 20}});
    ExpectProbes(region, {{{2, 10}, true},  // left lobe
                          {{17, 10}, true}, // right lobe
                          {{10, 2}, false}, // the gaps above and below the crossing
                          {{10, 17}, false},
                          {{-1, 10}, false}});
}

TEST(Region, PentagramCentreHasWindingTwoAndCountsAsInside)
{
    // The five points of a star joined every second one; the inner pentagon winds twice.
    const CPolygonRegion star({{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}});
    ExpectProbes(star, {{{0, 0}, true},    // centre, winding number 2
                        {{0, 80}, true},   // top point, winding number 1
                        {{-80, 25}, true}, // left point
                        {{50, -70}, true}, // lower right point
                        {{60, 60}, false}, // between two points
                        {{0, -70}, false},
                        {{200, 0}, false}});
}

TEST(Region, DegenerateShapesAreNeverHit)
{
    const std::vector<std::vector<CPoint>> shapes = {
        {},
        {{5, 5}},
        {{0, 0}, {10, 10}},
        {{0, 0}, {10, 0}, {20, 0}},           // collinear, horizontal
        {{0, 0}, {10, 10}, {20, 20}, {5, 5}}, // collinear, diagonal, doubling back
        {{0, 0}, {0, 10}, {0, 5}},            // collinear, vertical
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}},     // one point repeated
        {{0, 0}, {10, 0}, {10, 10}, {10, 0}}, // an outline that retraces itself
    };
    for (const auto& shape : shapes) {
        const CPolygonRegion region(shape);
        for (int x = -2; x <= 22; ++x)
            for (int y = -2; y <= 22; ++y)
                EXPECT_FALSE(region.Contains({x, y}))
                    << shape.size() << " points at " << x << "," << y;
    }
}

TEST(Region, PointOnDiagonalEdgeBelongsToExactlyOneOfTwoNeighbours)
{
    // Two triangles sharing the diagonal from (0, 0) to (10, 10); the probe of (4, 4) is
    // (4.5, 4.5), on the shared edge.
    const CPolygonRegion lower({{0, 0}, {10, 0}, {10, 10}});
    const CPolygonRegion upper({{0, 0}, {10, 10}, {0, 10}});
    for (int k = 0; k < 10; ++k)
        EXPECT_NE(lower.Contains({k, k}), upper.Contains({k, k})) << k;
}

} // namespace

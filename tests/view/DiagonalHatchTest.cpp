// Hatch lines cut to polygons: whole lines, lines through a notch, corners touched, and
// polygons left of and above the origin.
#include <gtest/gtest.h>

#include <vector>

#include "view/DiagonalHatch.h"

TEST(DiagonalHatchTest, LinesInsideThePolygonOnMultiplesOfTheSpacing)
{
    struct Case {
        const char* name;
        std::vector<CPoint> polygon;
        int spacing;
        // Each expected line runs at slope 1 from its lower x to its higher x, and the lines are
        // listed from the largest y - x down.
        std::vector<HatchLine> lines;
    };
    // Lines lie where y - x is a multiple of the spacing. In the square, y - x = 16 and -16 only
    // touch the corners (0,16) and (16,0) and give no line. The triangle's lines at 32, 24, 16 and
    // 8 show that negative coordinates use the same multiples.
    const Case cases[] = {
        {"square, its corners touched only",
         {{0, 0}, {16, 0}, {16, 16}, {0, 16}},
         8,
         {{{0, 8}, {8, 16}}, {{0, 0}, {16, 16}}, {{8, 0}, {16, 8}}}},
        {"a notch cuts the line in two",
         {{0, 0}, {6, 0}, {6, 10}, {10, 10}, {10, 0}, {16, 0}, {16, 16}, {0, 16}},
         100,
         {{{0, 0}, {6, 6}}, {{10, 10}, {16, 16}}}},
        {"left of and above the origin",
         {{-30, -10}, {-10, -10}, {-30, 10}},
         8,
         {{{-30, 2}, {-26, 6}},
          {{-30, -6}, {-22, 2}},
          {{-26, -10}, {-18, -2}},
          {{-18, -10}, {-14, -6}}}},
        {"no area", {{0, 0}, {16, 16}}, 8, {}},
        {"no spacing", {{0, 0}, {16, 0}, {16, 16}}, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiagonalHatchLines(c.polygon, c.spacing), c.lines) << c.name;
}

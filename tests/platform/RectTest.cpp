// Rectangle operations: emptiness, normalisation, the half-open hit test and the union.
#include "platform/Rect.h"

#include <gtest/gtest.h>

namespace {

TEST(Rect, IsEmpty)
{
    struct Case {
        CRect rect;
        bool empty;
    };
    const Case cases[] = {
        {{0, 0, 10, 5}, false}, {{-20, -10, -19, -9}, false}, {{0, 0, 0, 5}, true}, // no width
        {{0, 0, 10, 0}, true},                                                      // no height
        {{10, 0, 0, 5}, true}, // reversed horizontally
        {{0, 5, 10, 0}, true}, // reversed vertically
        {{0, 0, 0, 0}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rect.IsEmpty(), c.empty)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
}

TEST(Rect, NormalizeSwapsReversedEdgesOnly)
{
    struct Case {
        CRect rect;
        CRect expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 5}, {0, 0, 10, 5}},
        {{10, 0, 0, 5}, {0, 0, 10, 5}},
        {{0, 5, 10, 0}, {0, 0, 10, 5}},
        {{10, 5, -3, -7}, {-3, -7, 10, 5}},
    };
    for (Case c : cases) {
        c.rect.Normalize();
        EXPECT_EQ(c.rect, c.expected);
    }
}

TEST(Rect, PtInRectKeepsLeftAndLowEdgesInside)
{
    const CRect rect{-10, 100, 20, 150};
    struct Case {
        CPoint point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 120}, true},   {{-10, 120}, true}, // left edge
        {{19, 120}, true},  {{20, 120}, false}, // right edge
        {{0, 100}, true},                       // top (the low edge in the model)
        {{0, 149}, true},   {{0, 150}, false},  // bottom (the high edge in the model)
        {{-10, 100}, true},                     // corner of the two inside edges
        {{20, 150}, false}, {{-11, 120}, false}, {{0, 99}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rect.PtInRect(c.point), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_FALSE((CRect{10, 0, 0, 5}).PtInRect({5, 2})) << "a reversed rectangle holds nothing";
}

TEST(Rect, UnionIgnoresEmptyRectangles)
{
    struct Case {
        CRect self;
        CRect other;
        CRect expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, -5, 20, 8}, {0, -5, 20, 10}},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, {0, 0, 10, 10}},
        {{0, 0, 10, 10}, {100, 100, 110, 120}, {0, 0, 110, 120}},
        {{0, 0, 0, 0}, {5, 6, 7, 8}, {5, 6, 7, 8}},        // empty this becomes the other
        {{-50, -50, -50, 20}, {5, 6, 7, 8}, {5, 6, 7, 8}}, // zero width counts as empty
        {{1, 2, 3, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}},        // empty other contributes nothing
        {{1, 2, 3, 4}, {-100, -100, -100, 500}, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, {9, 9, -9, -9}, {1, 2, 3, 4}}, // reversed other is empty
        {{4, 4, 4, 4}, {0, 0, 0, 0}, {4, 4, 4, 4}},   // both empty: unchanged
    };
    for (Case c : cases) {
        c.self.UnionWith(c.other);
        EXPECT_EQ(c.self, c.expected);
    }
}

} // namespace

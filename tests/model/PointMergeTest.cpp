// Merging point lists: every way through gives the points that inserting them one at a time,
// each searched from the start, gives, to the last bit.
#include "model/PointMerge.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Each point in turn after every point whose x is not right of it, at the level between its
// neighbours then.
Polyline OneAtATime(Polyline list, const Polyline& points, double startSlope, double endSlope)
{
    for (const CDoublePoint& p : points) {
        std::size_t pos = 0;
        while (pos < list.size() && !(list[pos].x > p.x))
            ++pos;
        double y = 0.0;
        if (pos > 0 && pos < list.size()) {
            const CDoublePoint& b = list[pos - 1];
            const CDoublePoint& a = list[pos];
            y = b.y + (a.y - b.y) * (p.x - b.x) / (a.x - b.x);
        } else if (pos > 0) {
            y = list[pos - 1].y - (list[pos - 1].x - p.x) * endSlope;
        } else if (!list.empty()) {
            y = list[0].y - (list[0].x - p.x) * startSlope;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), CDoublePoint(p.x, y));
    }
    return list;
}

Polyline Xs(std::initializer_list<double> xs)
{
    Polyline points;
    for (const double x : xs)
        points.emplace_back(x, -x);
    return points;
}

} // namespace

TEST(PointMerge, GivesThePointsOfOneAtATime)
{
    const Polyline profile = {{0, 0}, {1000, 400}, {2000, 500}, {2000, 900}, {4000, 100}};
    const struct {
        const char* name;
        Polyline list;
        Polyline points;
    } cases[] = {
        {"points in order", profile, Xs({-500, 0, 1000, 1500, 2000, 4500})},
        {"points right to left", profile, Xs({4500, 3000, 2000, 1500, 1000, 500, -500})},
        {"points back and forth", profile, Xs({3000, 500, 3500, 1200, 2000, 700, 3000, -10})},
        {"equal x among the points", profile, Xs({1500, 1500, 500, 1500, 500})},
        {"a list out of order", Xs({3000, 1000, 2000}), Xs({2500, 500, 1500})},
        {"an empty list", {}, Xs({3000, 1000})},
        {"no points", profile, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OneAtATime(c.list, c.points, 0.25, -0.5),
                  WithPointsAt(c.list, c.points, 0.25, -0.5));
    }
}

TEST(PointMerge, LongListsInAnyOrderGiveThePointsOfOneAtATime)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-1000.0, 11000.0);
    std::uniform_int_distribution<int> whole(0, 20);
    for (int round = 0; round < 20; ++round) {
        Polyline list;
        for (int i = 0; i <= 100; ++i)
            list.emplace_back(100.0 * i, x(random));
        Polyline points;
        for (int i = 0; i < 300; ++i) // some on whole hundreds, as the list's
            points.emplace_back(round % 2 ? x(random) : 500.0 * whole(random), 0.0);
        EXPECT_EQ(OneAtATime(list, points, 0.1, 0.2), WithPointsAt(list, points, 0.1, 0.2))
            << "round " << round;
    }
}

// Merging point lists: in one pass, by placing every point first and then taking each one's
// neighbours at its turn, or one point at a time.
#include "model/PointMerge.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace {

// The level of a point inserted at x between two neighbours (either missing beyond the ends):
// on the segment between them; beyond the first or last point along the given slope.
double InsertedLevel(const CDoublePoint* before, const CDoublePoint* after, double x,
                     double startSlope, double endSlope)
{
    if (!before && !after)
        return 0.0;
    if (!before)
        return after->y - (after->x - x) * startSlope;
    if (!after)
        return before->y - (before->x - x) * endSlope;
    return before->y + (after->y - before->y) * (x - before->x) / (after->x - before->x);
}

// Whether the x values never decrease; a NaN counts as a decrease.
bool NonDecreasingX(const Polyline& points)
{
    for (std::size_t k = 1; k < points.size(); ++k) {
        if (!(points[k].x >= points[k - 1].x))
            return false;
    }
    return true;
}

bool AnyNaNX(const Polyline& points)
{
    return std::any_of(points.begin(), points.end(),
                       [](const CDoublePoint& p) { return std::isnan(p.x); });
}

// Points whose x values never decrease: each goes in after the one inserted before it.
Polyline MergeInOrder(const Polyline& list, const Polyline& points, double startSlope,
                      double endSlope)
{
    Polyline merged;
    merged.reserve(list.size() + points.size());
    std::size_t next = 0;
    for (const CDoublePoint& p : points) {
        while (next < list.size() && !(list[next].x > p.x))
            merged.push_back(list[next++]);
        const CDoublePoint* before = merged.empty() ? nullptr : &merged.back();
        const CDoublePoint* after = next < list.size() ? &list[next] : nullptr;
        merged.emplace_back(p.x, InsertedLevel(before, after, p.x, startSlope, endSlope));
    }
    merged.insert(merged.end(), list.begin() + static_cast<std::ptrdiff_t>(next), list.end());
    return merged;
}

// A list whose x values are not ordered: one point at a time, each searched from the start.
Polyline InsertOneByOne(const Polyline& list, const Polyline& points, double startSlope,
                        double endSlope)
{
    Polyline merged = list;
    for (const CDoublePoint& p : points) {
        std::size_t pos = 0;
        while (pos < merged.size() && !(merged[pos].x > p.x))
            ++pos;
        const CDoublePoint* before = pos > 0 ? &merged[pos - 1] : nullptr;
        const CDoublePoint* after = pos < merged.size() ? &merged[pos] : nullptr;
        const double y = InsertedLevel(before, after, p.x, startSlope, endSlope);
        merged.insert(merged.begin() + static_cast<std::ptrdiff_t>(pos), CDoublePoint(p.x, y));
    }
    return merged;
}

constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// The places of an ordered list's points and of the points inserted one by one, in the
// merged order: a place below the list's size is a list point, else point (place - size).
// A point lies after every point whose x is not right of it; of equal x, the later inserted
// after the earlier.
std::vector<std::size_t> MergedOrder(const Polyline& list, const Polyline& points)
{
    std::vector<std::size_t> byX(points.size());
    std::iota(byX.begin(), byX.end(), std::size_t{0});
    std::stable_sort(byX.begin(), byX.end(),
                     [&](std::size_t a, std::size_t b) { return points[a].x < points[b].x; });
    std::vector<std::size_t> order;
    order.reserve(list.size() + points.size());
    std::size_t next = 0;
    for (const std::size_t j : byX) {
        while (next < list.size() && !(list[next].x > points[j].x))
            order.push_back(next++);
        order.push_back(list.size() + j);
    }
    while (next < list.size())
        order.push_back(next++);
    return order;
}

// Each point's neighbours when it went in: taking the points out of the merged order, the
// last inserted first, leaves beside each the places present at its turn.
void NeighboursAtTheirTurn(const std::vector<std::size_t>& order, std::size_t listSize,
                           std::vector<std::size_t>& before, std::vector<std::size_t>& after)
{
    const std::size_t count = order.size();
    std::vector<std::size_t> at(count); // a place's index in the order
    std::vector<std::size_t> prev(count);
    std::vector<std::size_t> next(count);
    for (std::size_t k = 0; k < count; ++k) {
        at[order[k]] = k;
        prev[k] = k == 0 ? NONE : k - 1;
        next[k] = k + 1 == count ? NONE : k + 1;
    }
    for (std::size_t j = count - listSize; j-- > 0;) {
        const std::size_t k = at[listSize + j];
        before[j] = prev[k] == NONE ? NONE : order[prev[k]];
        after[j] = next[k] == NONE ? NONE : order[next[k]];
        if (prev[k] != NONE)
            next[prev[k]] = next[k];
        if (next[k] != NONE)
            prev[next[k]] = prev[k];
    }
}

// An ordered list and points in any order, no x a NaN: the points inserted one by one give
// these places and levels, found without moving a point.
Polyline MergeByPlaces(const Polyline& list, const Polyline& points, double startSlope,
                       double endSlope)
{
    const std::vector<std::size_t> order = MergedOrder(list, points);
    std::vector<std::size_t> before(points.size());
    std::vector<std::size_t> after(points.size());
    NeighboursAtTheirTurn(order, list.size(), before, after);
    Polyline placed(order.size()); // by place: the list's points, then the inserted ones
    std::copy(list.begin(), list.end(), placed.begin());
    for (std::size_t j = 0; j < points.size(); ++j) {
        const CDoublePoint* b = before[j] == NONE ? nullptr : &placed[before[j]];
        const CDoublePoint* a = after[j] == NONE ? nullptr : &placed[after[j]];
        const double x = points[j].x;
        placed[list.size() + j] = CDoublePoint(x, InsertedLevel(b, a, x, startSlope, endSlope));
    }
    Polyline merged;
    merged.reserve(order.size());
    for (const std::size_t place : order)
        merged.push_back(placed[place]);
    return merged;
}

} // namespace

Polyline WithPointsAt(const Polyline& list, const Polyline& points, double startSlope,
                      double endSlope)
{
    if (NonDecreasingX(points))
        return MergeInOrder(list, points, startSlope, endSlope);
    if (NonDecreasingX(list) && !AnyNaNX(points))
        return MergeByPlaces(list, points, startSlope, endSlope);
    return InsertOneByOne(list, points, startSlope, endSlope);
}

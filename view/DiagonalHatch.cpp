// Hatch lines cut to a polygon.
#include "view/DiagonalHatch.h"

#include <algorithm>
#include <cstdint>

#include "model/Geometry.h"

namespace {

int64_t Diagonal(const CPoint& p)
{
    return int64_t{p.x} - p.y;
}

// The smallest multiple of step that is at least value.
int64_t MultipleAtLeast(int64_t value, int64_t step)
{
    const int64_t q = value / step;
    return (q * step < value ? q + 1 : q) * step;
}

// Levels y at which the line x - y = c crosses the polygon's edges; an end on the line counts
// with the side x - y >= c, so a line through a corner crosses once or twice, never alone.
std::vector<double> Crossings(const std::vector<CPoint>& polygon, int64_t c)
{
    std::vector<double> ys;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        const CPoint& p = polygon[k];
        const CPoint& q = polygon[(k + 1) % polygon.size()];
        const int64_t dp = Diagonal(p) - c;
        const int64_t dq = Diagonal(q) - c;
        if ((dp < 0) == (dq < 0))
            continue;
        const double t = static_cast<double>(dp) / static_cast<double>(dp - dq);
        ys.push_back(p.y + t * (q.y - p.y));
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

} // namespace

std::vector<HatchLine> DiagonalHatchLines(const std::vector<CPoint>& polygon, int spacing)
{
    std::vector<HatchLine> lines;
    if (polygon.size() < 3 || spacing < 1)
        return lines;
    const auto [low, high] =
        std::minmax_element(polygon.begin(), polygon.end(), [](const CPoint& a, const CPoint& b) {
            return Diagonal(a) < Diagonal(b);
        });
    for (int64_t c = MultipleAtLeast(Diagonal(*low), spacing); c <= Diagonal(*high); c += spacing) {
        const std::vector<double> ys = Crossings(polygon, c);
        for (std::size_t k = 0; k + 1 < ys.size(); k += 2) {
            const int top = RoundToInt(ys[k]);
            const int bottom = RoundToInt(ys[k + 1]);
            if (bottom > top)
                lines.push_back({CPoint{static_cast<int32_t>(top + c), top},
                                 CPoint{static_cast<int32_t>(bottom + c), bottom}});
        }
    }
    return lines;
}

// Running sums of segment forces from the right springing.
#include "assessment/RunningSums.h"

#include <cstddef>

void AccumulateFromRight(const Polyline& reference, std::span<const double> h,
                         std::span<const double> v, std::span<const double> m,
                         std::span<double> sumH, std::span<double> sumV, std::span<double> sumM)
{
    if (reference.empty())
        return;
    const std::size_t n = reference.size() - 1;
    sumH[n] = 0.0;
    sumV[n] = 0.0;
    sumM[n] = 0.0;
    for (std::size_t i = n; i-- > 0;) {
        const CDoublePoint& here = reference[i];
        const CDoublePoint& next = reference[i + 1];
        sumM[i] = (next.y - here.y) * sumH[i + 1] / 1000.0 -
                  (next.x - here.x) * sumV[i + 1] / 1000.0 + m[i + 1] + sumM[i + 1];
        sumH[i] = sumH[i + 1] + h[i + 1];
        sumV[i] = sumV[i + 1] + v[i + 1];
    }
}

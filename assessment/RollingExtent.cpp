// The stretch of road the rolling search covers.
#include "assessment/RollingExtent.h"

#include <stdexcept>

#include "model/Geometry.h"
#include "model/Road.h"

namespace {

constexpr int ROUNDING = 100; // mm

} // namespace

RollingExtent GetRollingExtent(const CRoad& road)
{
    const Polyline& line = road.GetOverlayBaseLine();
    if (line.empty())
        throw std::invalid_argument("The road has no overlay base line to roll a load along");
    return {RoundDownToMultiple(static_cast<int>(line.front().x), ROUNDING),
            RoundUpToMultiple(static_cast<int>(line.back().x), ROUNDING)};
}

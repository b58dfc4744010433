// Common base of abutments and piers.
#include "model/Support.h"

#include <cmath>
#include <limits>

CSupport::~CSupport() = default;

void CSupport::Serialize(CArchive&)
{}

int32_t CSupport::TruncateToInt(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (v <= lo)
        return std::numeric_limits<int32_t>::min();
    if (v >= hi)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

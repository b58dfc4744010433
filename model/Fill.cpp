// Fill record and equality.
#include "model/Fill.h"

#include <cmath>
#include <limits>

TOLVAN_IMPLEMENT_SERIAL(CFill);

namespace {

// Whole degrees towards zero, held inside the int range (NaN gives 0).
int TruncateAngle(double angle)
{
    if (std::isnan(angle))
        return 0;
    constexpr double hi = std::numeric_limits<int32_t>::max();
    constexpr double lo = std::numeric_limits<int32_t>::min();
    if (angle >= hi)
        return std::numeric_limits<int32_t>::max();
    if (angle <= lo)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int>(angle);
}

} // namespace

CFill::CFill(double unitWeight, double angle)
    : m_unitWeight(unitWeight), m_angle(TruncateAngle(angle))
{}

CFill::CFill(const CFill& other) : m_unitWeight(other.m_unitWeight), m_angle(other.m_angle)
{}

bool CFill::operator!=(const CFill& other) const
{
    return !(m_unitWeight == other.m_unitWeight && m_angle == other.m_angle);
}

void CFill::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_unitWeight << m_angle;
        return;
    }
    m_unitWeight = ar.ReadFiniteDouble("fill unit weight");
    m_angle = ar.ReadInt();
}

// Axle of a load case: factored load, hit rectangle and axle record.
#include "assessment/Axle.h"

#include <cmath>

#include "assessment/Factors.h"
#include "model/Geometry.h"

TOLVAN_IMPLEMENT_SERIAL(CAxle);

namespace {

// NaN and infinities raise a format exception that names the field, so a bad value never reaches
// the axle.
double ReadFiniteDouble(CArchive& ar, const char* what)
{
    const double v = ar.ReadDouble();
    if (!std::isfinite(v))
        throw CArchiveException(ArchiveError::Format,
                                std::string("Axle ") + what + " is not a finite number");
    return v;
}

} // namespace

// The lift state and the distribution results are not copied; they take their defaults.
CAxle::CAxle(const CAxle& other)
    : CObject(),
      m_wheelCentre(other.m_wheelCentre),
      m_wheelRadius(other.m_wheelRadius),
      m_load(other.m_load),
      m_offset(other.m_offset),
      m_tag(other.m_tag)
{}

void CAxle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The wheel centre is not written, because PlaceAt sets it again from the road.
        ar << m_wheelRadius << m_load << m_offset << m_tag;
        return;
    }
    m_wheelRadius = ReadFiniteDouble(ar, "wheel radius");
    m_load = ReadFiniteDouble(ar, "load");
    m_offset = ReadFiniteDouble(ar, "offset");
    m_tag = ar.ReadInt();
}

double CAxle::GetFactoredLoad(const CFactors& factors) const
{
    // The lift factor is 1 unless SetLift changed it, so an unlifted axle gives load × live ×
    // effect.
    return m_load * factors.GetLiveLoad() * factors.GetLoadEffect() * m_liftFactor;
}

CRect CAxle::GetHitRect() const
{
    // For example, centre y 300 and radius 300 give a rectangle from 0 up to 1300.
    const double bottom = m_wheelCentre.y - m_wheelRadius;
    return CRect{RoundToInt(m_wheelCentre.x - m_wheelRadius), RoundToInt(bottom),
                 RoundToInt(m_wheelCentre.x + m_wheelRadius), RoundToInt(bottom + HIT_HEIGHT)};
}

bool CAxle::HitTest(int x, int y) const
{
    return GetHitRect().PtInRect(CPoint{x, y});
}

// Abutment outline, equality and record.
#include "model/Abutment.h"

#include <cmath>
#include <utility>
#include <vector>

#include "model/FileLimits.h"
#include "model/Geometry.h"

TOLVAN_IMPLEMENT_SERIAL(CAbutment);

CAbutment::CAbutment() = default;

// The four input values are members of the base class and so are set in the body; m_exists holds
// only 1 or 0.
CAbutment::CAbutment(double baseLevel, double thickness, double unitWeight, double strength,
                     bool exists)
    : m_exists(exists ? 1 : 0)
{
    m_baseLevel = baseLevel;
    m_thickness = thickness;
    m_unitWeight = unitWeight;
    m_strength = strength;
}

CAbutment::CAbutment(const CAbutment& other)
    : CAbutment(other.m_baseLevel, other.m_thickness, other.m_unitWeight, other.m_strength,
                other.m_exists != 0)
{}

void CAbutment::BuildOutline(int side, const CDoublePoint* intrados, const CDoublePoint* extrados,
                             int pointCount)
{
    if (pointCount <= 0)
        return;
    // Side 0 takes joint 0; any other side value takes the last joint, pointCount - 1.
    const int joint = side == 0 ? 0 : pointCount - 1;
    const CDoublePoint i = intrados[joint];
    const CDoublePoint e = extrados[joint];
    const double thickness = m_exists ? m_thickness : std::abs(i.x - e.x);
    const double outerX = side == 0 ? i.x - thickness : i.x + thickness;
    // Order: intrados springing, extrados springing, outer top, outer base, inner base; side 0
    // with i (0,0), e (-500,300) and thickness 1000 gives outer x -1000 and corners (-1000,300),
    // (-1000,base), (0,base). Without an abutment all five points sit on the springing joint.
    if (m_exists)
        m_outline = {i, e, CDoublePoint(outerX, e.y), CDoublePoint(outerX, m_baseLevel),
                     CDoublePoint(i.x, m_baseLevel)};
    else
        m_outline = {i, e, e, e, i};
    m_referencePoint = m_outline[2];
    // Coordinates cut towards zero, as the drawing extent counts them.
    m_extent = CRect{TruncateToInt(i.x), TruncateToInt(m_baseLevel), TruncateToInt(outerX),
                     TruncateToInt(e.y)};
    // Normalize is needed because on the left side outerX lies left of i.x, and the base level
    // lies below e.y.
    m_extent.Normalize();
}

bool CAbutment::operator!=(const CAbutment& other) const
{
    return !(m_baseLevel == other.m_baseLevel && m_thickness == other.m_thickness &&
             m_unitWeight == other.m_unitWeight && m_strength == other.m_strength &&
             m_exists == other.m_exists);
}

void CAbutment::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The third stored value is the intrados springing level; loading reads and drops it and
        // never touches m_exists, which keeps its constructed value.
        ar << m_baseLevel << m_thickness << m_outline[0].y << m_unitWeight << m_strength;
        for (const CDoublePoint& p : m_outline)
            ar << p;
        return;
    }
    m_baseLevel = ar.ReadDouble("abutment base level", -FILE_MAX_COORDINATE, FILE_MAX_COORDINATE);
    m_thickness = ar.ReadDouble("abutment thickness", 0.0, FILE_MAX_LENGTH);
    ar.ReadDouble();
    m_unitWeight = ar.ReadFiniteDouble("abutment unit weight");
    m_strength = ar.ReadFiniteDouble("abutment strength");
    // The outline is rebuilt from the arch; the stored one is skipped.
    CDoublePoint ignored;
    for (int k = 0; k < OUTLINE_POINTS; ++k)
        ar >> ignored;
}

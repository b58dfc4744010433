// Hinge of an arch ring: placement on a joint and its record.
#include "model/Hinge.h"

#include "model/ArchRing.h"

TOLVAN_IMPLEMENT_SERIAL(CHinge);

void CHinge::SetPosition(int joint, double parameter, const IArchRing& arch)
{
    m_joint = joint;
    m_parameter = parameter;
    m_point = arch.PointOnJoint(joint, parameter);
    // The base is looked up by joint index on the effective intrados, so joint must index a point
    // of that polyline.
    const CDoublePoint& base = arch.GetEffectiveIntrados()[joint];
    // The point and the base are in mm, and dividing by 1000 gives metres: a point at (12500,
    // 3400) over a base at (12000, 3000) gives an offset of (0.5, 0.4).
    m_offset = CDoublePoint((m_point.x - base.x) / 1000.0, (m_point.y - base.y) / 1000.0);
}

void CHinge::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_radius << m_number << m_point << m_joint << m_parameter;
    } else {
        // The offset is not read back, so after loading it keeps its previous value until
        // SetPosition runs.
        ar >> m_radius >> m_number >> m_point >> m_joint >> m_parameter;
    }
}

// Storage of one line of thrust; the engine fills it.
#include "model/ThrustLine.h"

#include <algorithm>

CThrustLine::CThrustLine(int segments) : m_segments(segments)
{
    // Every per-joint array gets segments + 1 zeroed entries; a negative count gives one. For
    // example, 8 segments give 9 joints.
    const std::size_t joints = static_cast<std::size_t>(std::max(segments, 0) + 1);
    m_upperZoneLine.assign(joints, CDoublePoint());
    m_lowerZoneLine.assign(joints, CDoublePoint());
    m_lowerLimit.assign(joints, 0.0);
    m_thrustPoint.assign(joints, CDoublePoint());
    m_upperLimit.assign(joints, 0.0);
    m_backingUpperLimit.assign(joints, 0.0);
    m_backingLowerLimit.assign(joints, 0.0);
    m_backingFlag.assign(joints, 0);
}

void CThrustLine::Serialize(CArchive&)
{}

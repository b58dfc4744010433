// One line of thrust through an arch ring: per joint the compressed zone, the thrust point
// and whether the line runs in the backing there (filled by the assessment's checks).
#pragma once

#include <cstdint>
#include <vector>

#include "model/DoublePoint.h"
#include "platform/Archive.h"

// Joints are 0..n; zone limits are metres along joint i from its effective intrados point.
class CThrustLine : public CObject {
public:
    explicit CThrustLine(int segments = 0);
    ~CThrustLine() override = default;

    // A thrust line has no class record and is never stored.
    const CRuntimeClass* GetRuntimeClass() const override { return nullptr; }
    void Serialize(CArchive& ar) override;

    int GetSegmentCount() const { return m_segments; }

    // Drawing polylines of the top and the bottom of the compressed zone (mm).
    Polyline& GetUpperZoneLine() { return m_upperZoneLine; }
    const Polyline& GetUpperZoneLine() const { return m_upperZoneLine; }
    Polyline& GetLowerZoneLine() { return m_lowerZoneLine; }
    const Polyline& GetLowerZoneLine() const { return m_lowerZoneLine; }

    std::vector<double>& GetLowerLimits() { return m_lowerLimit; }
    const std::vector<double>& GetLowerLimits() const { return m_lowerLimit; }
    std::vector<double>& GetUpperLimits() { return m_upperLimit; }
    const std::vector<double>& GetUpperLimits() const { return m_upperLimit; }
    // Where the line crosses joint i (mm); may lie beyond the extrados.
    Polyline& GetThrustPoints() { return m_thrustPoint; }
    const Polyline& GetThrustPoints() const { return m_thrustPoint; }

    // Meaningful where the backing flag is set: heights (m) above the extrados point of the
    // zone's upper and lower edge, on the vertical through that point.
    std::vector<double>& GetBackingUpperLimits() { return m_backingUpperLimit; }
    const std::vector<double>& GetBackingUpperLimits() const { return m_backingUpperLimit; }
    std::vector<double>& GetBackingLowerLimits() { return m_backingLowerLimit; }
    const std::vector<double>& GetBackingLowerLimits() const { return m_backingLowerLimit; }
    // 1 where the line leaves the ring through the extrados into a backing, else 0.
    std::vector<uint8_t>& GetBackingFlags() { return m_backingFlag; }
    const std::vector<uint8_t>& GetBackingFlags() const { return m_backingFlag; }

private:
    Polyline m_upperZoneLine;
    Polyline m_lowerZoneLine;
    std::vector<double> m_lowerLimit;
    Polyline m_thrustPoint;
    std::vector<double> m_upperLimit;
    int m_segments = 0;
    std::vector<double> m_backingUpperLimit;
    std::vector<double> m_backingLowerLimit;
    std::vector<uint8_t> m_backingFlag;
};

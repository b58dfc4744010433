// One line of thrust through an arch ring: per joint the compressed zone, the thrust point
// and whether the line runs in the backing there.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/DoublePoint.h"
#include "model/ModelTypes.h"
#include "platform/Archive.h"

class CArch;

// Result of the check of one joint's compressed zone against the ring and the backing.
enum class JointCheck : int32_t {
    Inside = 0,
    PastIntrados = 1,
    IntoBacking = 2,
    PastExtrados = 3,
    OutOfBacking = 4
};

// Verdict on a whole line: OutsideRing outranks OutOfBacking, which outranks IntoBacking.
enum class ThrustLineVerdict : int32_t {
    Ok = 0,
    IntoBacking = 2,
    OutsideRing = 3,
    OutOfBacking = 4
};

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

    // ---- compressed zone, checks and verdict (joint forces in kN and kN·m per metre width,
    // moments about the joint's effective intrados point, design strength in MPa) ----
public:
    // Zone limits, thrust point and backing values of joint i of arch. OK, or
    // NormalForceZeroOrTensile, or FailedToCalculateOffsets (zero-length joint, numbers not
    // finite). The outputs are written only on OK, the backing limits only when the flag is 1.
    static ThrustResult ComputeJoint(const CArch& arch, int i, double H, double V, double M,
                                     double designStrength, double& lower, double& upper,
                                     CDoublePoint& thrustPoint, double& backingLower,
                                     double& backingUpper, uint8_t& backingFlag);
    // ComputeJoint for joints 0..n; stops at the first failure, later joints keep their values.
    // The arrays hold n + 1 joint values; a line of another count than the arch throws
    // std::invalid_argument.
    ThrustResult ComputeJoints(const CArch& arch, std::span<const double> H,
                               std::span<const double> V, std::span<const double> M,
                               double designStrength);
    // Excess in whole mm; ring flag 1 when the line runs in the ring at the joint.
    JointCheck CheckJoint(int i, const CArch& arch, int& excess, int& ringFlag) const;
    // The joint at the left or right springing corner of a cut ring; Inside for an uncut side.
    JointCheck CheckSpringingJoint(bool leftSide, const CArch& arch, int& excess,
                                   int& ringFlag) const;
    // PastExtrados when the upper zone line crosses the vertical through the side's backing
    // touch point at least half a millimetre above it; joint is the segment crossed (−1 when
    // there is no such crossing).
    JointCheck CheckAboveBacking(bool leftSide, const CArch& arch, int& excess, double& proportion,
                                 int& joint) const;
    // Worst verdict over the joints from each springing to its springing hinge between the
    // corners, with its offset and backing proportions (−100000 when not met).
    ThrustLineVerdict Evaluate(const CArch& arch, double& offsetProportion,
                               double& backingProportion) const;
    // Fills the upper and lower zone lines from the limits (mm).
    void BuildZoneLines(const CArch& arch);
};

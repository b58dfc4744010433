// The compressed zone of a line of thrust through an arch ring per joint, the checks of each
// joint against the ring and the backing, the verdict on the whole line and its zone lines.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "model/DoublePoint.h"
#include "model/ModelTypes.h"

class CArch;
class CThrustLine;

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

// Joint i as the compressed-zone computation takes it: the vector from the effective intrados
// point to the extrados point in metres, and its length as that computation takes it (which
// may differ from GetJointLength in the last bit).
struct JointFrame {
    double dx = 0.0;
    double dy = 0.0;
    double length = 0.0;

    static JointFrame Between(const CDoublePoint& intrados, const CDoublePoint& extrados)
    {
        JointFrame f;
        f.dx = (extrados.x - intrados.x) / 1000.0;
        f.dy = (extrados.y - intrados.y) / 1000.0;
        f.length = std::sqrt(f.dx * f.dx + f.dy * f.dy);
        return f;
    }
};

// The compressed zone of one joint: its limits in metres along the joint from the effective
// intrados point, the thrust point, and in a backing (flag 1) its limits in metres on the
// vertical through the extrados point.
struct JointZone {
    double lower = 0.0;
    double upper = 0.0;
    CDoublePoint thrustPoint;
    double backingLower = 0.0;
    double backingUpper = 0.0;
    uint8_t backingFlag = 0;
};

// Any line of thrust through one arch. Joints are 0..n; zone limits are metres along joint i
// from its effective intrados point. Joint forces in kN and kN·m per metre width, moments
// about the joint's effective intrados point, design strength in MPa.
class ThrustLineChecks {
public:
    // frames and lengths (m): one per joint as the solver holds them for its ring; without
    // them each joint's frame and length is computed (the same numbers).
    explicit ThrustLineChecks(const CArch& arch, std::span<const JointFrame> frames = {},
                              std::span<const double> lengths = {})
        : m_arch(arch), m_frames(frames), m_lengths(lengths)
    {}

    // The compressed zone of joint i. OK, or NormalForceZeroOrTensile, or
    // FailedToCalculateOffsets (zero-length joint, numbers not finite). The zone is written
    // only on OK, its backing limits only when its flag is 1.
    ThrustResult ComputeJoint(int i, double H, double V, double M, double designStrength,
                              JointZone& zone) const;
    // ComputeJoint for joints 0..n of line; stops at the first failure, later joints keep their
    // values. The arrays hold n + 1 joint values; a line of another count than the arch throws
    // std::invalid_argument.
    ThrustResult ComputeJoints(CThrustLine& line, std::span<const double> H,
                               std::span<const double> V, std::span<const double> M,
                               double designStrength) const;
    // Excess in whole mm; ring flag 1 when the line runs in the ring at the joint.
    JointCheck CheckJoint(const CThrustLine& line, int i, int& excess, int& ringFlag) const;
    // The joint at the left or right springing corner of a cut ring; Inside for an uncut side.
    JointCheck CheckSpringingJoint(const CThrustLine& line, bool leftSide, int& excess,
                                   int& ringFlag) const;
    // PastExtrados when the upper zone line crosses the vertical through the side's backing
    // touch point at least half a millimetre above it; joint is the segment crossed (−1 when
    // there is no such crossing).
    JointCheck CheckAboveBacking(const CThrustLine& line, bool leftSide, int& excess,
                                 double& proportion, int& joint) const;
    // Worst verdict over the joints from each springing to its springing hinge between the
    // corners, with its offset and backing proportions (−100000 when not met).
    ThrustLineVerdict Evaluate(const CThrustLine& line, double& offsetProportion,
                               double& backingProportion) const;
    // Fills the upper and lower zone lines of line from its limits (mm).
    void BuildZoneLines(CThrustLine& line) const;

private:
    const CArch& m_arch;
    std::span<const JointFrame> m_frames;
    std::span<const double> m_lengths; // GetJointLength of each joint
};

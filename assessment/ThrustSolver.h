// The thrust solver of one arch: the line of thrust through three hinges, the search for the
// hinge joints and their refinement, the final line with the user's adjustment, passive
// pressure on the end spans and the stress indicators of the final line.
#pragma once

#include <array>
#include <vector>

#include "assessment/ThrustLineChecks.h"
#include "model/DoublePoint.h"
#include "model/Hinge.h"
#include "model/ModelTypes.h"

class CArch;
struct ArchLoads;
struct ThrustSolution;
class CFactors;

// Joint i as its stress block takes it: the ends rounded to whole mm, the length between them
// (mm), the unit vector from the intrados end and the bounds of the middle third.
struct StressFrame {
    CDoublePoint extrados;
    CDoublePoint intrados;
    CDoublePoint along;
    double length = 0.0;
    double third = 0.0;
    double twoThirds = 0.0;

    static StressFrame Between(const CDoublePoint& intrados, const CDoublePoint& extrados);
};

// Forces kN, moments kN·m per metre width; the thrust (H0, V0, M0) acts at the effective
// intrados point of joint n. The results go to the arch: its working and final solutions,
// hinges, passive values and stress blocks; the joint frames and the solved hinges are this
// object's own.
class ThrustSolver {
public:
    explicit ThrustSolver(CArch& arch) : m_arch(arch) {}

    // Masonry strength over the material strength factor (MPa).
    double GetDesignStrength(const CFactors& factors) const;
    // The hinge search, the final line with adjustment, passive pressure (left for the first
    // arch, right for the last; phi in degrees) and stress indicators. False when the final
    // line was not built; the working and final results hold the codes.
    bool ComputeThrustLine(bool leftPassive, bool rightPassive, double phi,
                           const CFactors& factors);
    // Whether the passive pressure's sums join the dead and live ones.
    enum class PassiveTerms { Left, Added };
    // The solution's joint forces 0..n from its thrust and the arch's cumulative sums.
    void ComputeJointForces(const ArchLoads& loads, PassiveTerms passive,
                            ThrustSolution& solution) const;
    // Working thrust without passive sums into the working joint arrays.
    void ComputeWorkingJointForces();
    // Final thrust with the passive sums into the final joint arrays.
    void ComputeFinalJointForces();
    // Working thrust through hinges 0, 1 and 2: OK, or FailedToComputeReactions for hinges in
    // line or at one x.
    ThrustResult SolveThreeHingeThrust();
    // Joints of the working line's extreme zones; whether any differs from hinges 0..2.
    bool FindCriticalJoints(int& j0, int& j1, int& j2) const;
    // Hinges 0..2 half a zone inside the ring on these joints; ZoneThickerThanRing when a hinge
    // lies past the middle of its joint (the hinges are moved anyway).
    ThrustResult PlaceHingesAtZones(int j0, int j1, int j2);
    // Re-solves until no hinge parameter moves by 0.001; FailedToRefineHingeOffsets when the
    // limit is reached, or the first failure met.
    ThrustResult RefineHinges(int j0, int j1, int j2, int iterationLimit, const CFactors& factors);
    // Hinges 3 and 4 on the extrados where the backings touch it.
    void PlaceBackingHinges();
    // Final thrust from the working crown joint force and the user's adjustment.
    void ApplyThrustAdjustment(const CFactors& factors);
    // Minus the working joint H at the crown (kN/m).
    static double GetCrownHorizontalForce(const CArch& arch);
    // Saved := current adjustment; current := inactive, factors 0, position 1.
    void SaveAndClearAdjustments();
    void RestoreAdjustments();
    // Copies of hinges 0..2 as the last SolveThreeHingeThrust used them.
    const CHinge& GetSolvedHinge(int i) const;

    // ---- passive pressure and stress indicators ----
    // Passive pressure on the final line until the backing hinges settle; the code of a
    // failed recomputation of the final line, else OK.
    ThrustResult ApplyPassivePressure(bool left, bool right, double phi, const CFactors& factors);
    // Passive loads of the sides asked for, then the final joint forces and line.
    ThrustResult ComputePassiveThrust(bool left, bool right, double phi, const CFactors& factors);
    // Passive loads of one side (0 left, other right).
    void ComputePassivePressure(int side, double phi, const CFactors& factors);
    // One stress block per joint from the final joint forces and line.
    void ComputeStressIndicators();

private:
    // The steps of ComputeThrustLine, in its order.
    void PlaceInitialHinges();
    ThrustResult SearchHinges(const CFactors& factors);
    ThrustResult RunHingePass(const CFactors& factors, bool& changed);
    ThrustResult RunFinalPass(const CFactors& factors);
    ThrustResult Refine(int j0, int j1, int j2, int iterationLimit, double strength,
                        bool lineIsCurrent);
    ThrustResult SolveWorkingLine(double strength);
    ThrustResult ComputeWorkingLine(double strength);
    bool BuildFinalLine(bool leftPassive, bool rightPassive, double phi, const CFactors& factors);
    // The checks of lines through this arch, with the frames and lengths while a calculation runs.
    ThrustLineChecks Checks() const;

    // Joint lengths (m), joint frames and stress frames of the ring: held while a thrust
    // calculation runs; refreshed on every call otherwise. Only joints whose points changed
    // since the last refresh are computed again.
    void CacheJointLengths();
    void FillJointLengths() const;
    const std::vector<double>& SolverJointLengths() const;
    const std::vector<StressFrame>& SolverStressFrames() const;

    CArch& m_arch;
    std::array<CHinge, 3> m_solvedHinges{};
    mutable std::vector<double> m_jointLengths;
    mutable std::vector<JointFrame> m_jointFrames;
    mutable std::vector<StressFrame> m_stressFrames;
    // Per joint: the effective intrados and extrados points of the last refresh.
    mutable std::vector<std::array<CDoublePoint, 2>> m_jointKeys;
    bool m_jointLengthsCached = false;
};

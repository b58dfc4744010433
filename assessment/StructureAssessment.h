// The assessment of a whole bridge: the full analysis, the live-load distribution, the
// evaluation of arches and piers and the rolling search for a load case's worst position.
#pragma once

#include <span>
#include <vector>

#include "assessment/ArchLoading.h"
#include "assessment/ThrustLineChecks.h"
#include "assessment/ThrustSolver.h"
#include "model/DoublePoint.h"

class CArch;
class CFactors;
class CLoad;
class CStructure;
class LiveLoadMemo;
struct RollLoadOutputs;

// How far StructureAssessment::Analyse goes: every step, or the rebuild and the loads placed on
// the road only (while the property sheet is open).
enum class AnalyseSteps { All, UntilLoadsPlaced };

// Runs the engine over the members of one structure, which receive every result. Between its
// calls it keeps the working state of each arch and the storage the rolling search reuses, so
// that one assessment held across load positions makes no heap allocation per position.
// Forces kN, moments kN·m per metre width, x in mm.
class StructureAssessment {
public:
    // The loads a live-load step works on; the list does not own them.
    using LoadList = std::span<CLoad* const>;

    explicit StructureAssessment(CStructure& structure) : m_structure(structure) {}

    // Rebuild, place the loads, dead loads, live loads, envelopes restarted. A structure that
    // is not complete stops after the rebuild.
    void Analyse(LoadList loads, const CFactors& factors, AnalyseSteps steps = AnalyseSteps::All);
    // Every load at its stored position on the road.
    void PlaceLoads(LoadList loads);
    // Dead loads of every arch, the force scale, then the dead loads of every pier.
    void ApplyDeadLoads(const CFactors& factors);
    // Thinnest crown ring over the largest |dead V| of any segment; throws
    // std::invalid_argument without arches.
    double ComputeForceScale() const;
    // Distribution then evaluation; true when every arch's thrust calculation succeeded.
    // False at once for a structure that is not complete.
    bool AssessLiveLoads(LoadList loads, const CFactors& factors);
    // Every axle of every load spread onto the arches and the piers.
    void DistributeLiveLoads(LoadList loads, const CFactors& factors);
    // Thrust line of every arch, then the piers between two sound arches.
    bool EvaluateArches(const CFactors& factors);
    // Worst verdict over the arches' final lines with its proportions and arch.
    ThrustLineVerdict EvaluateThrustLines(double& offsetProportion, double& backingProportion,
                                          int& archIndex) const;
    // Largest utilisation over the piers; 0 without piers.
    double GetMaxPierUtilisation() const;
    // Smallest of the structure's available width and every load's minimum effective width
    // (mm).
    static int GetEffectiveWidth(const CStructure& structure, LoadList loads);
    void ResetEnvelopes();
    // Every arch's thrust adjustment set aside and cleared, and every one put back.
    void SaveAndClearAdjustments();
    void RestoreAdjustments();
    // Rolls load k from start to end (mm) in steps, the other loads staying put; false when
    // a thrust calculation failed at some position. The load stays at the last position tried.
    bool RollLoad(const CFactors& factors, double start, double end, LoadList loads, int k,
                  double step, RollLoadOutputs& outputs);

private:
    // The engine's working state of one arch, held beside it.
    struct ArchSolution {
        explicit ArchSolution(CArch& a) : arch(a), loading(a), solver(a) {}
        CArch& arch;
        ArchLoading loading;
        ThrustSolver solver;
    };

    // One solution per arch of the structure, made anew when its arches have changed.
    std::vector<ArchSolution>& Solutions();
    // These work on the solutions as DistributeLiveLoads and EvaluateMembers bound them.
    void ApplyAxleToMembers(double x, double load, double width, double spreadLength, double k);
    void DistributeLoad(CLoad& load, const CFactors& factors, double k);
    bool ComputeArch(int i, const CFactors& factors, LiveLoadMemo* memo);
    bool EvaluateMembers(const CFactors& factors, LiveLoadMemo* memo);
    bool AssessPosition(LoadList loads, const CFactors& factors, LiveLoadMemo& memo);

    CStructure& m_structure;
    std::vector<ArchSolution> m_solutions;
    // Every arch's extrados joint points, refilled by each live-load distribution.
    Polyline m_extradosProfile;
    // Kept from one rolling search to the next: every arch's live H, V and M at its last
    // thrust calculation and that calculation's outcome.
    std::vector<double> m_rollingLiveLoads;
    std::vector<int> m_rollingOutcomes;
};

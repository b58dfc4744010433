// Assessment of the whole bridge: the full analysis, the live-load distribution, the
// evaluation of arches and piers and the rolling search for a load case's worst position.
#include "assessment/StructureAssessment.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

#include "assessment/ArchLoading.h"
#include "assessment/Factors.h"
#include "assessment/LiveLoadMemo.h"
#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/LoadDistribution.h"
#include "assessment/PierCheck.h"
#include "assessment/ResultsWriter.h"
#include "assessment/ThrustLineChecks.h"
#include "assessment/VerdictRecords.h"
#include "model/Geometry.h"
#include "model/Structure.h"

namespace {

// Angle of friction used without a fill (degrees).
constexpr double DEFAULT_FRICTION_ANGLE = 30.0;

double FrictionAngle(const CFill* fill)
{
    return fill != nullptr ? fill->GetAngle() : DEFAULT_FRICTION_ANGLE;
}

// An arch that has no result yet, as after its construction.
void MarkUnassessed(CArch& arch)
{
    ArchResults& results = ResultsWriter::Of(arch);
    results.working.result = ThrustResult::Uninitialised;
    results.final.result = ThrustResult::Uninitialised;
}

// The envelope takes the final line when its result is OK, else becomes invalid.
void AddFinalToEnvelope(CArch& arch)
{
    ArchResults& results = ResultsWriter::Of(arch);
    results.envelope.AddThrustLine(results.final.line, results.final.result);
}

// The envelope restarts from the final line, or empty and invalid when it failed.
void RestartEnvelope(CArch& arch)
{
    ArchResults& results = ResultsWriter::Of(arch);
    results.envelope.ResetTo(results.final.line, results.final.result);
}

// Refills the profile with every arch's extrados joint points, keeping its storage.
void FillExtradosProfile(const CStructure& structure, Polyline& profile)
{
    profile.clear();
    for (int i = 0; i < structure.GetArchCount(); ++i) {
        const CArch& arch = *structure.GetArch(i);
        if (arch.HasGeometry())
            profile.insert(profile.end(), arch.GetExtrados().begin(), arch.GetExtrados().end());
    }
}

// The pier between arches i and i + 1 when both have geometry, else null.
CPier* PierBetweenSoundGeometry(CStructure& structure, int i)
{
    if (i + 1 >= structure.GetArchCount())
        return nullptr;
    if (!structure.GetArch(i)->HasGeometry() || !structure.GetArch(i + 1)->HasGeometry())
        return nullptr;
    return &structure.GetPier(i);
}

// The pier between arches i and i + 1 is checked only when both thrust lines succeeded. The
// left arch's thrust acts at its effective intrados point of joint n, the right arch's
// joint-0 force at its effective intrados point of joint 0: the points their moments refer to.
void EvaluatePier(CStructure& structure, int i, const CFactors& factors)
{
    CPier& pier = structure.GetPier(i);
    const CArch& a = *structure.GetArch(i);
    const CArch& b = *structure.GetArch(i + 1);
    const bool sound =
        a.GetFinal().result == ThrustResult::OK && b.GetFinal().result == ThrustResult::OK;
    pier.SetSoundNeighbours(sound);
    if (!sound)
        return;
    const ThrustSolution& fa = a.GetFinal();
    const ThrustSolution& fb = b.GetFinal();
    PierCheck(pier).ComputeThrust(
        {.h = fa.h0, .v = fa.v0, .m = fa.m0, .at = a.GetEffectiveIntrados().back()},
        {.h = fb.jointH[0],
         .v = fb.jointV[0],
         .m = fb.jointM[0],
         .at = b.GetEffectiveIntrados().front()},
        factors);
}

// Position x after its assessment (ok: every arch succeeded), with the rolled load's minimum
// effective width w.
void RecordPosition(const StructureAssessment& assessment, RollingRecord& record, bool ok, double x,
                    int w)
{
    if (record.HasFailed())
        return;
    if (!ok) {
        record.RecordFailure(x, w);
        return;
    }
    double o = 0.0, b = 0.0;
    int a = 0;
    const ThrustLineVerdict v = assessment.EvaluateThrustLines(o, b, a);
    record.RecordVerdict(v, o, b, a, x, w);
    record.RecordPierUtilisation(assessment.GetMaxPierUtilisation(), x, w);
}

} // namespace

std::vector<StructureAssessment::ArchSolution>& StructureAssessment::Solutions()
{
    const int count = m_structure.GetArchCount();
    bool bound = m_solutions.size() == static_cast<std::size_t>(count);
    for (int i = 0; bound && i < count; ++i)
        bound = &m_solutions[static_cast<std::size_t>(i)].arch == m_structure.GetArch(i);
    if (!bound) {
        m_solutions.clear();
        m_solutions.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            m_solutions.emplace_back(*m_structure.GetArch(i));
    }
    return m_solutions;
}

// One axle's share on every arch and on every pier top.
void StructureAssessment::ApplyAxleToMembers(double x, double load, double width,
                                             double spreadLength, double k)
{
    CStructure& structure = m_structure;
    for (ArchSolution& solution : m_solutions)
        solution.loading.ApplyAxleLoad(x, load, width, spreadLength, k);
    for (int i = 0; i < structure.GetPierCount(); ++i) {
        CPier* pier = PierBetweenSoundGeometry(structure, i);
        if (pier != nullptr)
            PierCheck(*pier).AddAxleLoad(x, load, width, spreadLength,
                                         structure.GetArch(i)->GetExtrados().back(),
                                         structure.GetArch(i + 1)->GetExtrados().front(), k);
    }
}

// Effective width, spread and distribution length of every axle of the load, their shares on
// the members, and the load's smallest effective width.
void StructureAssessment::DistributeLoad(CLoad& load, const CFactors& factors, double k)
{
    const CStructure& structure = m_structure;
    const CRoad& road = *structure.GetRoad();
    const double available = structure.GetAvailableWidth();
    double minWidth = available;
    for (int a = 0; a < load.GetAxleCount(); ++a) {
        CAxle& axle = load.GetAxle(a);
        const CDoublePoint& centre = axle.GetWheelCentre();
        const double contact = centre.y - std::trunc(axle.GetWheelRadius());
        const double depth = contact - InterpolateClamped(centre.x, m_extradosProfile);
        const double layerDepth = contact - road.GetSurfacingBaseLevel(centre.x);
        AxleSpread spread;
        ComputeLoadDistribution(structure.GetDistributionMode(), available, load.GetAxleWidth(),
                                depth, structure.GetDistributionParameters(), layerDepth, spread);
        axle.SetEffectiveWidth(spread.effectiveWidth);
        axle.SetSpreadLength(spread.spreadLength);
        axle.SetDistributionLength(spread.distributionLength);
        minWidth = std::min(minWidth, spread.effectiveWidth);
        ApplyAxleToMembers(centre.x, axle.GetFactoredLoad(factors) * GRAVITY, spread.effectiveWidth,
                           spread.spreadLength, k);
    }
    load.SetMinEffectiveWidth(static_cast<int>(std::trunc(minWidth)));
}

// The thrust line of arch i unless the memo holds its result; true when it succeeded.
bool StructureAssessment::ComputeArch(int i, const CFactors& factors, LiveLoadMemo* memo)
{
    ArchSolution& solution = m_solutions[static_cast<std::size_t>(i)];
    const CArch& arch = solution.arch;
    if (memo != nullptr && memo->IsUnchanged(i, arch))
        return memo->Succeeded(i);
    const int last = m_structure.GetArchCount() - 1;
    const bool ok = solution.solver.ComputeThrustLine(
        i == 0, i == last, FrictionAngle(m_structure.GetFill()), factors);
    if (memo != nullptr)
        memo->Store(i, arch, ok);
    return ok;
}

// Every arch is computed, whether or not an earlier one failed; then the piers.
bool StructureAssessment::EvaluateMembers(const CFactors& factors, LiveLoadMemo* memo)
{
    CStructure& structure = m_structure;
    std::vector<ArchSolution>& solutions = Solutions();
    bool ok = true;
    for (int i = 0; i < structure.GetArchCount(); ++i) {
        if (!ComputeArch(i, factors, memo))
            ok = false;
        ArchSolution& solution = solutions[static_cast<std::size_t>(i)];
        solution.loading.ComputeForceVectors(structure.GetForceScale());
        AddFinalToEnvelope(solution.arch);
    }
    for (int i = 0; i < structure.GetPierCount() && i + 1 < structure.GetArchCount(); ++i)
        EvaluatePier(structure, i, factors);
    return ok;
}

// The live-load assessment of one position of a rolling search, as AssessLiveLoads.
bool StructureAssessment::AssessPosition(LoadList loads, const CFactors& factors,
                                         LiveLoadMemo& memo)
{
    if (!m_structure.IsComplete())
        return false;
    DistributeLiveLoads(loads, factors);
    return EvaluateMembers(factors, &memo);
}

void StructureAssessment::Analyse(LoadList loads, const CFactors& factors, AnalyseSteps steps)
{
    CStructure& s = m_structure;
    s.RebuildGeometry();
    if (!s.IsComplete()) {
        for (int i = 0; i < s.GetArchCount(); ++i)
            MarkUnassessed(*s.GetArch(i));
        for (int i = 0; i < s.GetPierCount(); ++i)
            s.GetPier(i).SetSoundNeighbours(false);
        return;
    }
    PlaceLoads(loads);
    if (steps == AnalyseSteps::UntilLoadsPlaced)
        return;
    ApplyDeadLoads(factors);
    AssessLiveLoads(loads, factors);
    ResetEnvelopes();
}

void StructureAssessment::PlaceLoads(LoadList loads)
{
    const CRoad* road = m_structure.GetRoad();
    if (road == nullptr)
        return;
    for (CLoad* load : loads) {
        CDoublePoint last;
        load->PlaceAt(last, load->GetPosition(), *road);
    }
}

void StructureAssessment::ApplyDeadLoads(const CFactors& factors)
{
    CStructure& s = m_structure;
    const CRoad* road = s.GetRoad();
    const CFill* fill = s.GetFill();
    if (road == nullptr || fill == nullptr)
        return;
    for (ArchSolution& solution : Solutions())
        solution.loading.ApplyDeadLoads(*road, *fill, factors);
    s.SetForceScale(ComputeForceScale());
    for (int i = 0; i < s.GetPierCount(); ++i) {
        if (i + 1 < s.GetArchCount())
            PierCheck(s.GetPier(i))
                .ApplyDeadLoads(*s.GetArch(i), *s.GetArch(i + 1), *road, *fill, factors);
    }
}

double StructureAssessment::ComputeForceScale() const
{
    CStructure& s = m_structure;
    if (s.GetArchCount() == 0)
        throw std::invalid_argument("The structure has no arch to scale the forces of.");
    double thinnest = std::numeric_limits<double>::max();
    for (int i = 0; i < s.GetArchCount(); ++i)
        thinnest = std::min(thinnest, s.GetArch(i)->GetCrownThickness());
    double scale = std::numeric_limits<double>::max();
    for (int i = 0; i < s.GetArchCount(); ++i)
        scale = std::min(scale, ArchLoading(*s.GetArch(i)).GetMinLoadScale(thinnest));
    return scale;
}

bool StructureAssessment::AssessLiveLoads(LoadList loads, const CFactors& factors)
{
    if (!m_structure.IsComplete())
        return false;
    DistributeLiveLoads(loads, factors);
    return EvaluateArches(factors);
}

void StructureAssessment::DistributeLiveLoads(LoadList loads, const CFactors& factors)
{
    CStructure& s = m_structure;
    if (s.GetRoad() == nullptr)
        return;
    const double k =
        ComputePressureCoefficient(FrictionAngle(s.GetFill()), s.GetLiveLoadPressure());
    FillExtradosProfile(s, m_extradosProfile);
    std::vector<ArchSolution>& solutions = Solutions();
    for (ArchSolution& solution : solutions)
        solution.loading.ResetLiveLoads();
    for (int i = 0; i < s.GetPierCount(); ++i)
        PierCheck(s.GetPier(i)).ClearLiveLoads();
    for (CLoad* load : loads)
        DistributeLoad(*load, factors, k);
    for (ArchSolution& solution : solutions)
        solution.loading.AccumulateLiveLoads();
}

bool StructureAssessment::EvaluateArches(const CFactors& factors)
{
    return EvaluateMembers(factors, nullptr);
}

ThrustLineVerdict StructureAssessment::EvaluateThrustLines(double& offsetProportion,
                                                           double& backingProportion,
                                                           int& archIndex) const
{
    ArchVerdicts verdicts;
    for (int i = 0; i < m_structure.GetArchCount(); ++i) {
        const CArch& arch = *m_structure.GetArch(i);
        double o = 0.0, b = 0.0;
        const ThrustLineVerdict v = ThrustLineChecks(arch).Evaluate(arch.GetFinal().line, o, b);
        verdicts.Merge(v, o, b, i);
    }
    offsetProportion = verdicts.offset;
    backingProportion = verdicts.backing;
    archIndex = verdicts.index;
    return verdicts.worst;
}

double StructureAssessment::GetMaxPierUtilisation() const
{
    CStructure& s = m_structure;
    double utilisation = 0.0;
    for (int i = 0; i < s.GetPierCount() && i + 1 < s.GetArchCount(); ++i)
        utilisation = std::max(utilisation, PierCheck(s.GetPier(i)).GetMaxUtilisation());
    return utilisation;
}

int StructureAssessment::GetEffectiveWidth(const CStructure& structure, LoadList loads)
{
    int width = structure.GetAvailableWidth();
    for (const CLoad* load : loads)
        width = std::min(width, load->GetMinEffectiveWidth());
    return width;
}

void StructureAssessment::ResetEnvelopes()
{
    for (int i = 0; i < m_structure.GetArchCount(); ++i)
        RestartEnvelope(*m_structure.GetArch(i));
}

void StructureAssessment::SaveAndClearAdjustments()
{
    for (int i = 0; i < m_structure.GetArchCount(); ++i)
        ThrustSolver(*m_structure.GetArch(i)).SaveAndClearAdjustments();
}

void StructureAssessment::RestoreAdjustments()
{
    for (int i = 0; i < m_structure.GetArchCount(); ++i)
        ThrustSolver(*m_structure.GetArch(i)).RestoreAdjustments();
}

bool StructureAssessment::RollLoad(const CFactors& factors, double start, double end,
                                   LoadList loads, int k, double step, RollLoadOutputs& outputs)
{
    if (k < 0 || static_cast<std::size_t>(k) >= loads.size() || loads[k] == nullptr)
        throw std::invalid_argument("The load index lies outside the load list.");
    if (!(step > 0.0))
        throw std::invalid_argument("The rolling step must be positive.");
    CStructure& s = m_structure;
    CLoad& load = *loads[k];
    const int d = load.GetDirection();
    double x = d == 1 ? start : end;
    const double bound = d == 1 ? end : start;
    const int available = s.GetAvailableWidth();
    RollingRecord record(outputs, x, available, s.GetArchCount() > 1);
    const CRoad* road = s.GetRoad();
    if (road == nullptr) {
        record.RecordFailure(x, available);
        return record.Finish();
    }
    CDoublePoint lastAxle;
    load.PlaceAt(lastAxle, x, *road);
    LiveLoadMemo memo(s, m_rollingLiveLoads, m_rollingOutcomes);
    while ((d == 1 && lastAxle.x <= bound) || (d == -1 && lastAxle.x >= bound)) {
        const bool ok = AssessPosition(loads, factors, memo);
        RecordPosition(*this, record, ok, x, load.GetMinEffectiveWidth());
        x += d * step;
        load.PlaceAt(lastAxle, x, *road);
    }
    return record.Finish();
}

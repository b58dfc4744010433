// Assessment of the whole bridge: the full analysis, the live-load distribution, the
// evaluation of arches and piers and the rolling search for a load case's worst position.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

#include "assessment/Factors.h"
#include "assessment/LiveLoadMemo.h"
#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/LoadDistribution.h"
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
    arch.GetWorking().result = ThrustResult::Uninitialised;
    arch.GetFinal().result = ThrustResult::Uninitialised;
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

// One axle's share on every arch and on every pier top.
void ApplyAxleToMembers(CStructure& structure, double x, double load, double width,
                        double spreadLength, double k)
{
    for (int i = 0; i < structure.GetArchCount(); ++i)
        structure.GetArch(i)->ApplyAxleLoad(x, load, width, spreadLength, k);
    for (int i = 0; i < structure.GetPierCount(); ++i) {
        CPier* pier = PierBetweenSoundGeometry(structure, i);
        if (pier != nullptr)
            pier->AddAxleLoad(x, load, width, spreadLength,
                              structure.GetArch(i)->GetExtrados().back(),
                              structure.GetArch(i + 1)->GetExtrados().front(), k);
    }
}

// Effective width, spread and distribution length of every axle of the load, their shares on
// the members, and the load's smallest effective width.
void DistributeLoad(CStructure& structure, const Polyline& profile, CLoad& load,
                    const CFactors& factors, double k)
{
    const CRoad& road = *structure.GetRoad();
    const double available = structure.GetAvailableWidth();
    double minWidth = available;
    for (int a = 0; a < load.GetAxleCount(); ++a) {
        CAxle& axle = load.GetAxle(a);
        const CDoublePoint& centre = axle.GetWheelCentre();
        const double contact = centre.y - std::trunc(axle.GetWheelRadius());
        const double depth = contact - InterpolateClamped(centre.x, profile);
        const double layerDepth = contact - road.GetSurfacingBaseLevel(centre.x);
        double width = 0.0, spread = 0.0, distribution = 0.0;
        ComputeLoadDistribution(structure.GetDistributionMode(), available, load.GetAxleWidth(),
                                depth, structure.GetDistributionParameters(), layerDepth, width,
                                spread, distribution);
        axle.SetEffectiveWidth(width);
        axle.SetSpreadLength(spread);
        axle.SetDistributionLength(distribution);
        minWidth = std::min(minWidth, width);
        ApplyAxleToMembers(structure, centre.x, axle.GetFactoredLoad(factors) * GRAVITY, width,
                           spread, k);
    }
    load.SetMinEffectiveWidth(static_cast<int>(std::trunc(minWidth)));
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
    pier.ComputeThrust(fa.h0, fa.v0, fa.m0, a.GetEffectiveIntrados().back(), fb.jointH[0],
                       fb.jointV[0], fb.jointM[0], b.GetEffectiveIntrados().front(), factors);
}

// The thrust line of arch i unless the memo holds its result; true when it succeeded.
bool ComputeArch(CStructure& structure, int i, const CFactors& factors, LiveLoadMemo* memo)
{
    CArch& arch = *structure.GetArch(i);
    if (memo != nullptr && memo->IsUnchanged(i, arch))
        return memo->Succeeded(i);
    const int last = structure.GetArchCount() - 1;
    const bool ok =
        arch.ComputeThrustLine(i == 0, i == last, FrictionAngle(structure.GetFill()), factors);
    if (memo != nullptr)
        memo->Store(i, arch, ok);
    return ok;
}

// Every arch is computed, whether or not an earlier one failed; then the piers.
bool EvaluateMembers(CStructure& structure, const CFactors& factors, LiveLoadMemo* memo)
{
    bool ok = true;
    for (int i = 0; i < structure.GetArchCount(); ++i) {
        if (!ComputeArch(structure, i, factors, memo))
            ok = false;
        CArch& arch = *structure.GetArch(i);
        arch.ComputeForceVectors(structure.GetForceScale());
        arch.UpdateEnvelope();
    }
    for (int i = 0; i < structure.GetPierCount() && i + 1 < structure.GetArchCount(); ++i)
        EvaluatePier(structure, i, factors);
    return ok;
}

// The live-load assessment of one position of a rolling search, as AssessLiveLoads.
bool AssessPosition(CStructure& structure, CStructure::LoadList loads, const CFactors& factors,
                    LiveLoadMemo& memo)
{
    if (!structure.IsComplete())
        return false;
    structure.DistributeLiveLoads(loads, factors);
    return EvaluateMembers(structure, factors, &memo);
}

// Position x after its assessment (ok: every arch succeeded), with the rolled load's minimum
// effective width w.
void RecordPosition(const CStructure& structure, RollingRecord& record, bool ok, double x, int w)
{
    if (record.HasFailed())
        return;
    if (!ok) {
        record.RecordFailure(x, w);
        return;
    }
    double o = 0.0, b = 0.0;
    int a = 0;
    const ThrustLineVerdict v = structure.EvaluateThrustLines(o, b, a);
    record.RecordVerdict(v, o, b, a, x, w);
    record.RecordPierUtilisation(structure.GetMaxPierUtilisation(), x, w);
}

} // namespace

void CStructure::Analyse(LoadList loads, const CFactors& factors, AnalyseSteps steps)
{
    RebuildGeometry();
    if (!IsComplete()) {
        for (std::unique_ptr<CArch>& arch : m_arches)
            MarkUnassessed(*arch);
        for (std::unique_ptr<CPier>& pier : m_piers)
            pier->SetSoundNeighbours(false);
        return;
    }
    PlaceLoads(loads);
    if (steps == AnalyseSteps::UntilLoadsPlaced)
        return;
    ApplyDeadLoads(factors);
    AssessLiveLoads(loads, factors);
    ResetEnvelopes();
}

void CStructure::PlaceLoads(LoadList loads)
{
    if (m_road == nullptr)
        return;
    for (CLoad* load : loads) {
        CDoublePoint last;
        load->PlaceAt(last, load->GetPosition(), *m_road);
    }
}

void CStructure::ApplyDeadLoads(const CFactors& factors)
{
    if (m_road == nullptr || m_fill == nullptr)
        return;
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->ApplyDeadLoads(*m_road, *m_fill, factors);
    m_forceScale = ComputeForceScale();
    for (int i = 0; i < GetPierCount(); ++i) {
        if (i + 1 < GetArchCount())
            m_piers[i]->ApplyDeadLoads(*m_arches[i], *m_arches[i + 1], *m_road, *m_fill, factors);
    }
}

double CStructure::ComputeForceScale() const
{
    if (m_arches.empty())
        throw std::invalid_argument("The structure has no arch to scale the forces of.");
    double thinnest = std::numeric_limits<double>::max();
    for (const std::unique_ptr<CArch>& arch : m_arches)
        thinnest = std::min(thinnest, arch->GetCrownThickness());
    double scale = std::numeric_limits<double>::max();
    for (const std::unique_ptr<CArch>& arch : m_arches)
        scale = std::min(scale, arch->GetMinLoadScale(thinnest));
    return scale;
}

bool CStructure::AssessLiveLoads(LoadList loads, const CFactors& factors)
{
    if (!IsComplete())
        return false;
    DistributeLiveLoads(loads, factors);
    return EvaluateArches(factors);
}

void CStructure::DistributeLiveLoads(LoadList loads, const CFactors& factors)
{
    if (m_road == nullptr)
        return;
    const double k = ComputePressureCoefficient(FrictionAngle(m_fill.get()), m_liveLoadPressure);
    FillExtradosProfile(*this, m_extradosProfile);
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->ResetLiveLoads();
    for (std::unique_ptr<CPier>& pier : m_piers)
        pier->ClearLiveLoads();
    for (CLoad* load : loads)
        DistributeLoad(*this, m_extradosProfile, *load, factors, k);
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->AccumulateLiveLoads();
}

bool CStructure::EvaluateArches(const CFactors& factors)
{
    return EvaluateMembers(*this, factors, nullptr);
}

ThrustLineVerdict CStructure::EvaluateThrustLines(double& offsetProportion,
                                                  double& backingProportion, int& archIndex) const
{
    ArchVerdicts verdicts;
    for (int i = 0; i < GetArchCount(); ++i) {
        const CArch& arch = *m_arches[i];
        double o = 0.0, b = 0.0;
        const ThrustLineVerdict v = arch.GetFinal().line.Evaluate(arch, o, b);
        verdicts.Merge(v, o, b, i);
    }
    offsetProportion = verdicts.offset;
    backingProportion = verdicts.backing;
    archIndex = verdicts.index;
    return verdicts.worst;
}

double CStructure::GetMaxPierUtilisation() const
{
    double utilisation = 0.0;
    for (int i = 0; i < GetPierCount() && i + 1 < GetArchCount(); ++i)
        utilisation = std::max(utilisation, m_piers[i]->GetMaxUtilisation());
    return utilisation;
}

int CStructure::GetEffectiveWidth(LoadList loads) const
{
    int width = m_availableWidth;
    for (const CLoad* load : loads)
        width = std::min(width, load->GetMinEffectiveWidth());
    return width;
}

void CStructure::ResetEnvelopes()
{
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->ResetEnvelope();
}

void CStructure::SaveAndClearAdjustments()
{
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->SaveAndClearAdjustments();
}

void CStructure::RestoreAdjustments()
{
    for (std::unique_ptr<CArch>& arch : m_arches)
        arch->RestoreAdjustments();
}

bool CStructure::RollLoad(const CFactors& factors, double start, double end, LoadList loads, int k,
                          double step, RollLoadOutputs& outputs)
{
    if (k < 0 || static_cast<std::size_t>(k) >= loads.size() || loads[k] == nullptr)
        throw std::invalid_argument("The load index lies outside the load list.");
    if (!(step > 0.0))
        throw std::invalid_argument("The rolling step must be positive.");
    CLoad& load = *loads[k];
    const int d = load.GetDirection();
    double x = d == 1 ? start : end;
    const double bound = d == 1 ? end : start;
    RollingRecord record(outputs, x, m_availableWidth, GetArchCount() > 1);
    if (m_road == nullptr) {
        record.RecordFailure(x, m_availableWidth);
        return record.Finish();
    }
    CDoublePoint lastAxle;
    load.PlaceAt(lastAxle, x, *m_road);
    LiveLoadMemo memo(*this, m_rollingLiveLoads, m_rollingOutcomes);
    while ((d == 1 && lastAxle.x <= bound) || (d == -1 && lastAxle.x >= bound)) {
        const bool ok = AssessPosition(*this, loads, factors, memo);
        RecordPosition(*this, record, ok, x, load.GetMinEffectiveWidth());
        x += d * step;
        load.PlaceAt(lastAxle, x, *m_road);
    }
    return record.Finish();
}

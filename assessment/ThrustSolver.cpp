// Thrust solver of one arch: the line of thrust through three hinges, the search for the hinge
// joints, the refinement of the hinge positions and the final line with the user's adjustment.
#include "assessment/ThrustSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "assessment/Factors.h"
#include "assessment/ResultsWriter.h"
#include "model/Arch.h"

namespace {

constexpr int kLeftSpringing = 0;
constexpr int kCrown = 1;
constexpr int kRightSpringing = 2;
constexpr int kRightBacking = 3;
constexpr int kLeftBacking = 4;

constexpr int kPasses = 3;             // passes always run
constexpr int kPassesWhileChanged = 6; // further passes while the critical joints move
constexpr int kPassRefinements = 20;
constexpr int kFinalRefinements = 100;
constexpr double kSettledParameter = 0.001;
// Below this sine of the angle between the hinge chords the hinges count as collinear.
constexpr double kCollinearSine = 1.0e-12;

std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}

// a / divisor and b / divisor in one packed division where the compiler has vectors: the same
// numbers as two scalar divisions, in about half the divider's time.
void DivideBoth(double a, double b, double divisor, double& qa, double& qb)
{
#if defined(__GNUC__)
    typedef double Pair __attribute__((vector_size(16)));
    const Pair q = Pair{a, b} / divisor;
    qa = q[0];
    qb = q[1];
#else
    qa = a / divisor;
    qb = b / divisor;
#endif
}

// Equal to the last bit: no two zeros of different sign, and NaN equal to itself.
bool SameBits(const CDoublePoint& a, const CDoublePoint& b)
{
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y);
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// What ThrustLineChecks::ComputeJoints writes: zone limits, thrust points, backing flags and,
// where a flag is set, the backing limits.
void CopyComputedJoints(const CThrustLine& from, CThrustLine& to)
{
    to.GetLowerLimits() = from.GetLowerLimits();
    to.GetUpperLimits() = from.GetUpperLimits();
    to.GetThrustPoints() = from.GetThrustPoints();
    to.GetBackingFlags() = from.GetBackingFlags();
    const std::vector<uint8_t>& flags = from.GetBackingFlags();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i] != 0) {
            to.GetBackingLowerLimits()[i] = from.GetBackingLowerLimits()[i];
            to.GetBackingUpperLimits()[i] = from.GetBackingUpperLimits()[i];
        }
    }
}

bool AllFinite(double a, double b, double c)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

double ZoneWidth(const CThrustLine& line, int i)
{
    return line.GetUpperLimits()[At(i)] - line.GetLowerLimits()[At(i)];
}

// False for hinges in line, or with hinge 0 or 1 at the x of hinge 2: the equations of the
// three-hinge solution have no finite answer then.
bool HingesGiveReactions(const CDoublePoint& D02, const CDoublePoint& D12)
{
    if (D12.x == 0.0 || D02.x == 0.0)
        return false;
    const double cross = std::fabs(D02.y * D12.x - D12.y * D02.x);
    // Each chord is at most the sum of its legs: far from collinear, the lengths do not matter.
    const double legs =
        (std::fabs(D02.x) + std::fabs(D02.y)) * (std::fabs(D12.x) + std::fabs(D12.y));
    if (cross > 2.0 * kCollinearSine * legs)
        return true;
    const double chords = std::hypot(D02.x, D02.y) * std::hypot(D12.x, D12.y);
    return cross > kCollinearSine * chords;
}

// Moment about hinge h of the loads between its joint and hinge 2's joint j2, less the shift
// of its joint's loads from the intrados to the hinge point (kN·m/m).
double HingeEquationTerm(const CArch& arch, const CHinge& h, std::size_t j2)
{
    const ArchLoads& l = arch.GetLoads();
    const Polyline& I = arch.GetEffectiveIntrados();
    const std::size_t j = At(h.GetJoint());
    const double loads =
        (l.totalM[j] - l.totalM[j2]) -
        ((I[j2].y - I[j].y) * l.totalH[j2] - (I[j2].x - I[j].x) * l.totalV[j2]) / 1000.0;
    const double shift = h.GetOffset().y * (l.totalH[j] - l.totalH[j2]) -
                         h.GetOffset().x * (l.totalV[j] - l.totalV[j2]);
    return loads - shift;
}

// From `start`, the first joint of first..last whose sign × ratio is strictly larger.
template <class Ratio>
int FindExtremeJoint(int start, int first, int last, double sign, Ratio ratio)
{
    int best = start;
    double bestValue = sign * ratio(start);
    for (int i = first; i <= last; ++i) {
        const double value = sign * ratio(i);
        if (value > bestValue) {
            bestValue = value;
            best = i;
        }
    }
    return best;
}

// Nothing of the last calculation's passive pressure stays, so that a line that then fails
// shows none of it.
void ClearPassiveLoads(CArch& arch)
{
    ArchLoads& loads = ResultsWriter::Of(arch).loads;
    for (std::vector<double>* values :
         {&loads.passiveH, &loads.passiveM, &loads.cumulativePassiveH, &loads.cumulativePassiveM})
        std::fill(values->begin(), values->end(), 0.0);
    for (int side : {0, 1}) {
        arch.SetPassiveMultiplier(side, 0.0);
        arch.SetPassiveActive(side, 0);
    }
}

} // namespace

double ThrustSolver::GetDesignStrength(const CFactors& factors) const
{
    return m_arch.GetStrength() / factors.GetMaterialStrength();
}

bool ThrustSolver::ComputeThrustLine(bool leftPassive, bool rightPassive, double phi,
                                     const CFactors& factors)
{
    ThrustSolution& w = ResultsWriter::Of(m_arch).working;
    ThrustSolution& f = ResultsWriter::Of(m_arch).final;
    w.result = ThrustResult::Uninitialised;
    f.result = ThrustResult::Uninitialised;
    if (!m_arch.HasGeometry() || m_arch.GetSegmentCount() < 2) {
        // Nothing to assess: the arrays hold no ring.
        w.result = ThrustResult::FailedToCalculateOffsets;
        f.result = ThrustResult::FailedToCalculateOffsets;
        return false;
    }
    // The ring does not change during the calculation: its joint lengths are read from a cache.
    struct LengthCacheScope {
        ThrustSolver& solver;
        explicit LengthCacheScope(ThrustSolver& s) : solver(s) { solver.CacheJointLengths(); }
        ~LengthCacheScope() { solver.m_jointLengthsCached = false; }
    } lengthCache(*this);
    ClearPassiveLoads(m_arch);
    PlaceInitialHinges();
    w.result = SearchHinges(factors);
    if (w.result != ThrustResult::OK) {
        f.result = w.result;
        return false;
    }
    return BuildFinalLine(leftPassive, rightPassive, phi, factors);
}

void ThrustSolver::PlaceInitialHinges()
{
    CArch& arch = m_arch;
    const int n = arch.GetSegmentCount();
    ResultsWriter::Hinge(arch, kLeftSpringing).SetPosition(0, 0.0, arch);
    ResultsWriter::Hinge(arch, kCrown).SetPosition(n / 2, 1.0, arch);
    ResultsWriter::Hinge(arch, kRightSpringing).SetPosition(n, 0.0, arch);
    PlaceBackingHinges();
}

ThrustResult ThrustSolver::SearchHinges(const CFactors& factors)
{
    bool changed = true; // taken as changed before the first pass
    for (int pass = 0; pass < kPasses || (pass < kPassesWhileChanged && changed); ++pass) {
        const ThrustResult code = RunHingePass(factors, changed);
        if (code != ThrustResult::OK)
            return code;
    }
    return RunFinalPass(factors);
}

// One pass of the hinge search; `changed` says whether the critical joints moved.
ThrustResult ThrustSolver::RunHingePass(const CFactors& factors, bool& changed)
{
    const ThrustResult line = SolveWorkingLine(GetDesignStrength(factors));
    if (line != ThrustResult::OK)
        return line;
    int j0 = 0;
    int j1 = 0;
    int j2 = 0;
    changed = FindCriticalJoints(j0, j1, j2);
    const ThrustResult placed = PlaceHingesAtZones(j0, j1, j2);
    if (placed != ThrustResult::OK)
        return placed;
    return RefineHinges(j0, j1, j2, kPassRefinements, factors);
}

// The last refinement keeps the hinge joints and only moves the hinges along them.
ThrustResult ThrustSolver::RunFinalPass(const CFactors& factors)
{
    const double strength = GetDesignStrength(factors);
    const ThrustResult line = SolveWorkingLine(strength);
    if (line != ThrustResult::OK)
        return line;
    return Refine(m_arch.GetHinge(kLeftSpringing).GetJoint(), m_arch.GetHinge(kCrown).GetJoint(),
                  m_arch.GetHinge(kRightSpringing).GetJoint(), kFinalRefinements, strength, true);
}

// Re-solves until no parameter of hinges 0..2 moves by 0.001. When the working line already
// belongs to the current hinges, the first iteration takes it instead of solving again: the
// result is the same.
ThrustResult ThrustSolver::Refine(int j0, int j1, int j2, int iterationLimit, double strength,
                                  bool lineIsCurrent)
{
    std::array<double, 3> last{};
    for (std::size_t k = 0; k < last.size(); ++k)
        last[k] = m_arch.GetHinge(static_cast<int>(k)).GetParameter();
    for (int iteration = 0; iteration < iterationLimit; ++iteration) {
        ThrustResult code = ThrustResult::OK;
        if (iteration > 0 || !lineIsCurrent)
            code = SolveWorkingLine(strength);
        if (code == ThrustResult::OK)
            code = PlaceHingesAtZones(j0, j1, j2);
        if (code != ThrustResult::OK)
            return code;
        bool settled = true;
        for (std::size_t k = 0; k < last.size(); ++k) {
            const double t = m_arch.GetHinge(static_cast<int>(k)).GetParameter();
            settled = settled && std::fabs(t - last[k]) < kSettledParameter;
            last[k] = t;
        }
        if (settled)
            return ThrustResult::OK;
    }
    return ThrustResult::FailedToRefineHingeOffsets;
}

// Solve, joint forces and the working line: the start of every pass.
ThrustResult ThrustSolver::SolveWorkingLine(double strength)
{
    const ThrustResult solved = SolveThreeHingeThrust();
    if (solved != ThrustResult::OK)
        return solved;
    ComputeWorkingJointForces();
    return ComputeWorkingLine(strength);
}

ThrustResult ThrustSolver::ComputeWorkingLine(double strength)
{
    ThrustSolution& w = ResultsWriter::Of(m_arch).working;
    return Checks().ComputeJoints(w.line, w.jointH, w.jointV, w.jointM, strength);
}

// Steps after a successful hinge search: final thrust, adjustment, passive pressure and the
// stress indicators.
bool ThrustSolver::BuildFinalLine(bool leftPassive, bool rightPassive, double phi,
                                  const CFactors& factors)
{
    ThrustSolution& w = ResultsWriter::Of(m_arch).working;
    ThrustSolution& f = ResultsWriter::Of(m_arch).final;
    f.h0 = w.h0;
    f.v0 = w.v0;
    f.m0 = w.m0;
    if (m_arch.GetThrustAdjustment().active != 0)
        ApplyThrustAdjustment(factors);
    if (!AllFinite(f.h0, f.v0, f.m0)) {
        f.result = ThrustResult::FailedToComputeReactions;
        return false;
    }
    ComputeFinalJointForces();
    if (SameBits(f.jointH, w.jointH) && SameBits(f.jointV, w.jointV) &&
        SameBits(f.jointM, w.jointM)) {
        // The working line was computed from these forces: the same line, computed already.
        CopyComputedJoints(w.line, f.line);
        f.result = ThrustResult::OK;
    } else {
        f.result = Checks().ComputeJoints(f.line, f.jointH, f.jointV, f.jointM,
                                          GetDesignStrength(factors));
    }
    if (f.result != ThrustResult::OK)
        return false;
    if (m_arch.GetPassivePressure() != 0) {
        f.result = ApplyPassivePressure(leftPassive, rightPassive, phi, factors);
        if (f.result != ThrustResult::OK)
            return false;
    }
    ComputeStressIndicators();
    Checks().BuildZoneLines(f.line);
    return true;
}

ThrustLineChecks ThrustSolver::Checks() const
{
    if (!m_jointLengthsCached)
        return ThrustLineChecks(m_arch);
    return ThrustLineChecks(m_arch, m_jointFrames, m_jointLengths);
}

void ThrustSolver::CacheJointLengths()
{
    FillJointLengths();
    m_jointLengthsCached = true;
}

// The lengths are the same values as GetJointLength, bit for bit: the checks and the report
// divide by those. Every value of a joint depends on its two points alone.
void ThrustSolver::FillJointLengths() const
{
    const Polyline& effectiveIntrados = m_arch.GetEffectiveIntrados();
    const Polyline& extrados = m_arch.GetExtrados();
    const std::size_t joints = std::min(effectiveIntrados.size(), extrados.size());
    const bool resized = m_jointKeys.size() != joints;
    if (resized) {
        m_jointLengths.resize(joints);
        m_jointFrames.resize(joints);
        m_stressFrames.resize(joints);
        m_jointKeys.resize(joints);
    }
    for (std::size_t i = 0; i < joints; ++i) {
        const CDoublePoint& I = effectiveIntrados[i];
        const CDoublePoint& E = extrados[i];
        std::array<CDoublePoint, 2>& key = m_jointKeys[i];
        if (!resized && SameBits(key[0], I) && SameBits(key[1], E))
            continue;
        key = {I, E};
        m_jointLengths[i] = m_arch.GetJointLength(static_cast<int>(i));
        m_jointFrames[i] = JointFrame::Between(I, E);
        m_stressFrames[i] = StressFrame::Between(I, E);
    }
}

const std::vector<StressFrame>& ThrustSolver::SolverStressFrames() const
{
    if (!m_jointLengthsCached)
        FillJointLengths();
    return m_stressFrames;
}

const std::vector<double>& ThrustSolver::SolverJointLengths() const
{
    if (!m_jointLengthsCached)
        FillJointLengths();
    return m_jointLengths;
}

void ThrustSolver::ComputeJointForces(const ArchLoads& loads, PassiveTerms passive,
                                      ThrustSolution& solution) const
{
    const Polyline& I = m_arch.GetEffectiveIntrados();
    const std::size_t n = At(m_arch.GetSegmentCount());
    const CDoublePoint& In = I[n];
    const double h0 = solution.h0;
    const double v0 = solution.v0;
    for (std::size_t i = n + 1; i-- > 0;) {
        const CDoublePoint& Ii = I[i];
        double h = h0 + loads.cumulativeDeadH[i] + loads.cumulativeLiveH[i];
        double m = loads.cumulativeLiveM[i] + loads.cumulativeDeadM[i];
        if (passive == PassiveTerms::Added) {
            h += loads.cumulativePassiveH[i];
            m += loads.cumulativePassiveM[i];
        }
        solution.jointH[i] = h;
        solution.jointV[i] = v0 + loads.cumulativeDeadV[i] + loads.cumulativeLiveV[i];
        double mh = 0.0;
        double mv = 0.0;
        DivideBoth((In.y - Ii.y) * h0, (In.x - Ii.x) * v0, 1000.0, mh, mv);
        solution.jointM[i] = m - solution.m0 + mh - mv;
    }
}

void ThrustSolver::ComputeWorkingJointForces()
{
    ComputeJointForces(ResultsWriter::Of(m_arch).loads, PassiveTerms::Left,
                       ResultsWriter::Of(m_arch).working);
}

void ThrustSolver::ComputeFinalJointForces()
{
    ComputeJointForces(ResultsWriter::Of(m_arch).loads, PassiveTerms::Added,
                       ResultsWriter::Of(m_arch).final);
}

ThrustResult ThrustSolver::SolveThreeHingeThrust()
{
    const ArchLoads& loads = m_arch.GetLoads();
    const std::vector<double>& TH = loads.totalH;
    const std::vector<double>& TV = loads.totalV;
    const std::vector<double>& TM = loads.totalM;
    const CHinge& h0 = m_arch.GetHinge(kLeftSpringing);
    const CHinge& h1 = m_arch.GetHinge(kCrown);
    const CHinge& h2 = m_arch.GetHinge(kRightSpringing);
    const std::size_t j2 = At(h2.GetJoint());
    const CDoublePoint& P2 = h2.GetPoint();
    const CDoublePoint D02((P2.x - h0.GetPoint().x) / 1000.0, (P2.y - h0.GetPoint().y) / 1000.0);
    const CDoublePoint D12((P2.x - h1.GetPoint().x) / 1000.0, (P2.y - h1.GetPoint().y) / 1000.0);
    if (!HingesGiveReactions(D02, D12))
        return ThrustResult::FailedToComputeReactions;
    const double a0 = HingeEquationTerm(m_arch, h0, j2);
    const double a1 = HingeEquationTerm(m_arch, h1, j2);
    const double k = D02.x / D12.x;
    const double H = -(a0 - a1 * k) / (D02.y - D12.y * k);
    const double V = (a0 + H * D02.y) / D02.x;
    const Polyline& I = m_arch.GetEffectiveIntrados();
    const CDoublePoint& In = I[At(m_arch.GetSegmentCount())];
    const CDoublePoint& I2 = I[j2];
    const double m0 = TM[j2] - H * (P2.y - In.y) / 1000.0 + V * (P2.x - In.x) / 1000.0 +
                      ((I2.y - In.y) * TH[j2] - (I2.x - In.x) * TV[j2]) / 1000.0;
    if (!AllFinite(H - TH[j2], V - TV[j2], m0))
        return ThrustResult::FailedToComputeReactions;
    ThrustSolution& w = ResultsWriter::Of(m_arch).working;
    w.h0 = H - TH[j2];
    w.v0 = V - TV[j2];
    w.m0 = m0;
    m_solvedHinges = {h0, h1, h2};
    return ThrustResult::OK;
}

bool ThrustSolver::FindCriticalJoints(int& j0, int& j1, int& j2) const
{
    const CThrustLine& line = m_arch.GetWorking().line;
    const std::vector<double>& up = line.GetUpperLimits();
    const std::vector<double>& lo = line.GetLowerLimits();
    const std::vector<double>& L = SolverJointLengths();
    auto upperRatio = [&](int i) { return up[At(i)] / L[At(i)]; };
    auto lowerRatio = [&](int i) { return lo[At(i)] / L[At(i)]; };
    const int left = m_arch.GetHinge(kLeftSpringing).GetJoint();
    const int crown = m_arch.GetHinge(kCrown).GetJoint();
    const int right = m_arch.GetHinge(kRightSpringing).GetJoint();
    const int n = m_arch.GetSegmentCount();
    j1 = FindExtremeJoint(crown, left + 1, right - 1, 1.0, upperRatio);
    j0 = FindExtremeJoint(0, 1, j1 - 1, -1.0, lowerRatio);
    j2 = FindExtremeJoint(n, j1, n, -1.0, lowerRatio);
    return j0 != left || j1 != crown || j2 != right;
}

ThrustResult ThrustSolver::PlaceHingesAtZones(int j0, int j1, int j2)
{
    CArch& arch = m_arch;
    const CThrustLine& line = arch.GetWorking().line;
    for (int j : {j0, j1, j2})
        if (j < 0 || j > arch.GetSegmentCount())
            throw std::invalid_argument("hinge joint out of range");
    const std::vector<double>& L = SolverJointLengths();
    const double l0 = L[At(j0)];
    const double l1 = L[At(j1)];
    const double l2 = L[At(j2)];
    const double t0 = ZoneWidth(line, j0) / 2.0 / l0;
    const double t1 = (l1 - ZoneWidth(line, j1) / 2.0) / l1;
    const double t2 = ZoneWidth(line, j2) / 2.0 / l2;
    if (!AllFinite(t0, t1, t2))
        return ThrustResult::ZoneThickerThanRing;
    ResultsWriter::Hinge(arch, kLeftSpringing).SetPosition(j0, t0, arch);
    ResultsWriter::Hinge(arch, kCrown).SetPosition(j1, t1, arch);
    ResultsWriter::Hinge(arch, kRightSpringing).SetPosition(j2, t2, arch);
    if (t0 > 0.5 || t1 < 0.5 || t2 > 0.5)
        return ThrustResult::ZoneThickerThanRing;
    return ThrustResult::OK;
}

ThrustResult ThrustSolver::RefineHinges(int j0, int j1, int j2, int iterationLimit,
                                        const CFactors& factors)
{
    return Refine(j0, j1, j2, iterationLimit, GetDesignStrength(factors), false);
}

void ThrustSolver::PlaceBackingHinges()
{
    CArch& arch = m_arch;
    const int n = arch.GetSegmentCount();
    const Polyline& E = arch.GetExtrados();
    if (const CBacking* right = arch.GetBacking(1)) {
        int k = std::clamp(right->GetTouchJoint(), 0, n);
        if (k < n && right->GetTouchPoint().y < (E[At(k)].y + E[At(k + 1)].y) / 2.0)
            ++k;
        ResultsWriter::Hinge(arch, kRightBacking).SetPosition(k, 1.0, arch);
    }
    if (const CBacking* left = arch.GetBacking(0)) {
        int k = std::clamp(left->GetTouchJoint(), 0, n);
        if (k > 0 && left->GetTouchPoint().y < (E[At(k)].y + E[At(k - 1)].y) / 2.0)
            --k;
        ResultsWriter::Hinge(arch, kLeftBacking).SetPosition(k, 1.0, arch);
    }
}

void ThrustSolver::ApplyThrustAdjustment(const CFactors& factors)
{
    const CArch& arch = m_arch;
    const int n = arch.GetSegmentCount();
    const std::size_t m = At(n / 2);
    const Polyline& I = arch.GetEffectiveIntrados();
    const CDoublePoint& Im = I[m];
    const CDoublePoint& In = I[At(n)];
    const ArchLoads& l = arch.GetLoads();
    const ThrustAdjustment& adj = arch.GetThrustAdjustment();
    const ThrustSolution& w = arch.GetWorking();
    // Crown joint force A (compression, kN/m) and its zone depth z (mm) at the design strength.
    const double A = -w.jointH[m] * (1.0 + adj.hFactor);
    const double h0 = -A - l.totalH[m];
    const double v0 = l.totalV[m] * adj.vFactor + w.jointV[m] - l.totalV[m];
    const double z = A / GetDesignStrength(factors);
    const double lever =
        (arch.GetCrownThickness() - arch.GetMortarLoss() - z) * adj.position + z / 2.0;
    ThrustSolution& f = ResultsWriter::Of(m_arch).final;
    f.h0 = h0;
    f.v0 = v0;
    f.m0 = lever * A / 1000.0 + l.totalM[m] - (Im.y - In.y) * h0 / 1000.0 +
           (Im.x - In.x) * v0 / 1000.0;
}

double ThrustSolver::GetCrownHorizontalForce(const CArch& arch)
{
    const std::vector<double>& jointH = arch.GetWorking().jointH;
    const std::size_t m = At(arch.GetSegmentCount() / 2);
    return m < jointH.size() ? -jointH[m] : 0.0;
}

void ThrustSolver::SaveAndClearAdjustments()
{
    m_arch.SetSavedThrustAdjustment(m_arch.GetThrustAdjustment());
    m_arch.SetThrustAdjustment(0, 0.0, 0.0, 1.0);
}

void ThrustSolver::RestoreAdjustments()
{
    const ThrustAdjustment& saved = m_arch.GetSavedThrustAdjustment();
    m_arch.SetThrustAdjustment(saved.active, saved.hFactor, saved.vFactor, saved.position);
}

const CHinge& ThrustSolver::GetSolvedHinge(int i) const
{
    if (i < 0 || At(i) >= m_solvedHinges.size())
        throw std::invalid_argument("solved hinge index out of range");
    return m_solvedHinges[At(i)];
}

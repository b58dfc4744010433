// Passive earth pressure of the fill on the end spans, mobilised where the final line of
// thrust leaves the ring towards the backing, and the stress blocks of the final line's joints.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assessment/Factors.h"
#include "assessment/ResultsWriter.h"
#include "assessment/ThrustSolver.h"
#include "model/Arch.h"
#include "model/Geometry.h"

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kLeftSpringing = 0;
constexpr int kRightSpringing = 2;
constexpr int kRightBacking = 3;
constexpr int kLeftBacking = 4;
constexpr int kFurtherRecomputations = 10;

std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}

// Total horizontal passive force of one side and its moment about the effective intrados
// point of the range's lowest joint.
struct PassiveSums {
    double h = 0.0;
    double m = 0.0;
};

// The joint from the springing hinge towards the backing hinge where the final line rises
// furthest past the extrados, relative to the joint length; −1 when it stays within the ring.
int FindPassiveJoint(const CArch& arch, int js, int jb, int dir,
                     const std::vector<double>& jointLength)
{
    const std::vector<double>& up = arch.GetFinal().line.GetUpperLimits();
    int jp = -1;
    double best = 0.0;
    for (int j = js + dir;; j += dir) {
        const double length = jointLength[At(j)];
        if (up[At(j)] > length) {
            const double r = (up[At(j)] - length) / length;
            if (jp < 0 || r > best) {
                best = r;
                jp = j;
            }
        }
        if (j == jb)
            return jp;
    }
}

// The point half the working line's zone width below the extrados of joint jp (length in
// m), in metres.
CDoublePoint PassiveHingePoint(const CArch& arch, int jp, double length)
{
    const CDoublePoint& I = arch.GetEffectiveIntrados()[At(jp)];
    const CDoublePoint& E = arch.GetExtrados()[At(jp)];
    const CThrustLine& w = arch.GetWorking().line;
    const double zone = w.GetUpperLimits()[At(jp)] - w.GetLowerLimits()[At(jp)];
    const double t = (length - zone / 2.0) / length;
    const double dx = (E.x - I.x) / 1000.0;
    const double dy = (E.y - I.y) / 1000.0;
    return CDoublePoint(I.x / 1000.0 + t * dx, I.y / 1000.0 + t * dy);
}

// Full passive pressure (Kp − K0 over the at-rest pressure already applied) on segments
// lo..hi−1, growing linearly from the passive hinge level to the springing extrados.
PassiveSums AddPassiveLoads(CArch& arch, int lo, int hi, int js, const CDoublePoint& Pp, double phi)
{
    const double sinPhi = std::sin(phi * std::numbers::pi / 180.0);
    const double kp = (1.0 + sinPhi) / (1.0 - sinPhi);
    const double k0 = 1.0 - sinPhi;
    const Polyline& E = arch.GetExtrados();
    const Polyline& I = arch.GetEffectiveIntrados();
    ArchLoads& loads = ResultsWriter::Of(arch).loads;
    const double height = E[At(js)].y / 1000.0 - Pp.y;
    auto pressure = [&](int j) {
        return (kp - k0) * loads.verticalPressure[At(j)] * (E[At(j)].y / 1000.0 - Pp.y) / height;
    };
    PassiveSums sums;
    double pUpper = pressure(hi);
    for (int j = hi - 1; j >= lo; --j) {
        const double p = pressure(j);
        const CDoublePoint& A = E[At(j)];
        const CDoublePoint& B = E[At(j + 1)];
        const double dy = (B.y - A.y) / 1000.0;
        const double h1 = dy * p / 2.0;
        const double h2 = dy * pUpper / 2.0;
        const std::size_t s = At(j + 1);
        loads.passiveH[s] = h1 + h2;
        loads.passiveM[s] = ((2.0 * B.y + A.y) / 3.0 - I[At(j)].y) * h2 / 1000.0 +
                            ((2.0 * A.y + B.y) / 3.0 - I[At(j)].y) * h1 / 1000.0;
        sums.m += (I[At(j + 1)].y - I[At(j)].y) / 1000.0 * sums.h + loads.passiveM[s];
        sums.h += loads.passiveH[s];
        pUpper = p;
    }
    return sums;
}

// Share of the full passive pressure whose moment about the passive hinge balances that of
// the working joint force at jp; within 0 .. the arch's passive-pressure proportion.
double PassiveMultiplier(const CArch& arch, int jp, int lo, int dir, const CDoublePoint& Pp,
                         const PassiveSums& sums)
{
    const ThrustSolution& w = arch.GetWorking();
    const CDoublePoint& P0 = w.line.GetThrustPoints()[At(jp)];
    const double hw = w.jointH[At(jp)];
    const double vw = w.jointV[At(jp)];
    const double needed = dir * ((P0.y / 1000.0 - Pp.y) * hw - (P0.x / 1000.0 - Pp.x) * vw);
    const double yLo = arch.GetEffectiveIntrados()[At(lo)].y / 1000.0;
    const double available = (yLo + sums.m / sums.h - Pp.y) * sums.h;
    const double ratio = needed / available;
    if (!std::isfinite(ratio) || !std::isfinite(sums.h) || !std::isfinite(sums.m))
        return 0.0;
    return std::clamp(ratio, 0.0, std::max(arch.GetPassivePressureLimit(), 0.0));
}

void ScalePassiveLoads(CArch& arch, int lo, int hi, double lambda)
{
    ArchLoads& loads = ResultsWriter::Of(arch).loads;
    for (int j = lo; j < hi; ++j) {
        const std::size_t s = At(j + 1);
        // A zero share also clears what an undefined pressure left behind.
        loads.passiveH[s] = lambda != 0.0 ? loads.passiveH[s] * lambda : 0.0;
        loads.passiveM[s] = lambda != 0.0 ? loads.passiveM[s] * lambda : 0.0;
    }
}

// The right springing carries less of the horizontal thrust: the passive force takes it.
void ShiftRightThrust(CArch& arch, int js, double passiveH, double passiveM)
{
    const ThrustSolution& w = arch.GetWorking();
    ThrustSolution& f = ResultsWriter::Of(arch).final;
    const ArchLoads& l = arch.GetLoads();
    const CDoublePoint& P2 = arch.GetHinge(kRightSpringing).GetPoint();
    const CDoublePoint& Is = arch.GetEffectiveIntrados()[At(js)];
    const CDoublePoint& In = arch.GetEffectiveIntrados()[At(arch.GetSegmentCount())];
    const std::size_t s = At(js);
    f.h0 = w.h0 - passiveH;
    f.m0 = passiveM + l.totalM[s] - (w.h0 + l.totalH[s]) * (P2.y - In.y) / 1000.0 +
           (w.v0 + l.totalV[s]) * (P2.x - In.x) / 1000.0 +
           (passiveH + l.totalH[s]) * (Is.y - In.y) / 1000.0 - l.totalV[s] * (Is.x - In.x) / 1000.0;
}

// Cumulative passive sums from the right springing, moments about each joint's intrados.
void AccumulatePassiveLoads(CArch& arch)
{
    ArchLoads& l = ResultsWriter::Of(arch).loads;
    const Polyline& I = arch.GetEffectiveIntrados();
    const int n = arch.GetSegmentCount();
    l.cumulativePassiveH[At(n)] = 0.0;
    l.cumulativePassiveM[At(n)] = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        const std::size_t k = At(i);
        l.cumulativePassiveH[k] = l.cumulativePassiveH[k + 1] + l.passiveH[k + 1];
        l.cumulativePassiveM[k] = (I[k + 1].y - I[k].y) * l.cumulativePassiveH[k + 1] / 1000.0 +
                                  l.passiveM[k + 1] + l.cumulativePassiveM[k + 1];
    }
}

// Each passive side's backing hinge goes to the middle of the final zone on its joint.
void PlacePassiveHinges(CArch& arch, const std::vector<double>& jointLength)
{
    const CThrustLine& f = arch.GetFinal().line;
    for (int side : {kLeft, kRight}) {
        if (arch.GetPassiveActive(side) == 0)
            continue;
        CHinge& hinge = ResultsWriter::Hinge(arch, side == kLeft ? kLeftBacking : kRightBacking);
        const int j = hinge.GetJoint();
        const double middle = (f.GetUpperLimits()[At(j)] + f.GetLowerLimits()[At(j)]) / 2.0;
        hinge.SetPosition(j, std::min(1.0, middle / jointLength[At(j)]), arch);
    }
}

// Nearest whole number, halves away from zero, as RoundToInt; inline because the stress blocks
// round some fifteen values per joint at every load position.
int RoundMm(double v)
{
    if (!(std::fabs(v) < 1.0e9))
        return RoundToInt(v);
    const int t = static_cast<int>(v);
    const double fraction = v - t;
    return t + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

CPoint Rounded(const CDoublePoint& p)
{
    return CPoint{RoundMm(p.x), RoundMm(p.y)};
}

CPoint Along(const CDoublePoint& p, double length, const CDoublePoint& unit)
{
    return Rounded(CDoublePoint(p.x + length * unit.x, p.y + length * unit.y));
}

// One joint of the final line: its stress frame, its effective intrados point and the zone
// centre and half width, mm along the joint from the rounded intrados point.
struct StressJoint {
    const StressFrame& frame;
    CDoublePoint I;
    double c;
    double h;
    double N; // normal force, compression positive (kN/m)
};

// Linear stress under the normal force; false when the stress is not defined (a zone of no
// width on a joint end).
bool MakeStressBlock(const StressJoint& j, double scale, CPoint* out)
{
    const CDoublePoint& Er = j.frame.extrados;
    const CDoublePoint& Ir = j.frame.intrados;
    const double L = j.frame.length;
    const CDoublePoint& along = j.frame.along;
    const CDoublePoint normal(along.y, -along.x);
    if (j.c >= j.frame.third && j.c <= j.frame.twoThirds) {
        const double bending = 6.0 * j.N * (j.c - L / 2.0) / (L * L);
        const double extrados = (j.N / L + bending) * scale;
        const double intrados = (j.N / L - bending) * scale;
        if (!std::isfinite(extrados) || !std::isfinite(intrados))
            return false;
        out[0] = Rounded(Er);
        out[1] = Along(Er, extrados, normal);
        out[2] = Along(j.I, intrados, normal);
        out[3] = Rounded(Ir);
        return true;
    }
    const bool low = j.c < j.frame.third;
    const double d = low ? j.c : L - j.c;
    const double peak = 2.0 * j.N / (3.0 * d) * scale;
    if (!(d > 0.0) || !std::isfinite(peak))
        return false;
    const CDoublePoint& end = low ? Ir : Er;
    out[0] = Rounded(end);
    out[1] = Along(end, peak, normal);
    out[2] = Along(Ir, low ? 3.0 * j.c : L - 3.0 * d, along);
    out[3] = out[2];
    return true;
}

StressJoint MakeStressJoint(const CArch& arch, const StressFrame& frame, std::size_t i)
{
    const ThrustSolution& f = arch.GetFinal();
    const double dx = frame.extrados.x - frame.intrados.x;
    const double dy = frame.extrados.y - frame.intrados.y;
    const double lower = f.line.GetLowerLimits()[i];
    const double upper = f.line.GetUpperLimits()[i];
    return StressJoint{frame, arch.GetEffectiveIntrados()[i], (lower + upper) * 1000.0 / 2.0,
                       (upper - lower) * 1000.0 / 2.0,
                       (dx * f.jointV[i] - dy * f.jointH[i]) / frame.length};
}

// The stress block of joint i into out[0..3]; all four points on the extrados point when the
// zone leaves the ring or no block is defined.
void WriteStressBlock(const CArch& arch, const StressFrame& frame, std::size_t i, double scale,
                      CPoint* out)
{
    const StressJoint j = MakeStressJoint(arch, frame, i);
    const bool defined = frame.length > 0.0 && std::isfinite(scale) && std::isfinite(j.N) &&
                         std::isfinite(j.c) && std::isfinite(j.h);
    const bool inRing =
        defined && RoundMm(j.c + j.h) <= RoundMm(frame.length) && RoundMm(j.c - j.h) >= 0;
    if (!inRing || !MakeStressBlock(j, scale, out))
        std::fill(out, out + 4, Rounded(frame.extrados));
}

} // namespace

ThrustResult ThrustSolver::ApplyPassivePressure(bool left, bool right, double phi,
                                                const CFactors& factors)
{
    CArch& arch = m_arch;
    arch.SetPassiveActive(kLeft, 0);
    arch.SetPassiveActive(kRight, 0);
    std::array<int, 2> before = {arch.GetHinge(kRightBacking).GetJoint(),
                                 arch.GetHinge(kLeftBacking).GetJoint()};
    ThrustResult code = ComputePassiveThrust(left, right, phi, factors);
    std::array<int, 2> previous = {arch.GetHinge(kRightBacking).GetJoint(),
                                   arch.GetHinge(kLeftBacking).GetJoint()};
    for (int k = 0; code == ThrustResult::OK && k < kFurtherRecomputations; ++k) {
        code = ComputePassiveThrust(left, right, phi, factors);
        const std::array<int, 2> now = {arch.GetHinge(kRightBacking).GetJoint(),
                                        arch.GetHinge(kLeftBacking).GetJoint()};
        // A hinge that alternates between two joints counts as settled.
        bool settled = true;
        for (std::size_t h = 0; h < now.size(); ++h)
            settled = settled && (now[h] == previous[h] || now[h] == before[h]);
        if (settled)
            break;
        before = previous;
        previous = now;
    }
    if (code != ThrustResult::OK)
        return code;
    PlacePassiveHinges(arch, SolverJointLengths());
    return ThrustResult::OK;
}

ThrustResult ThrustSolver::ComputePassiveThrust(bool left, bool right, double phi,
                                                const CFactors& factors)
{
    ArchLoads& loads = ResultsWriter::Of(m_arch).loads;
    std::fill(loads.passiveH.begin(), loads.passiveH.end(), 0.0);
    std::fill(loads.passiveM.begin(), loads.passiveM.end(), 0.0);
    if (left)
        ComputePassivePressure(kLeft, phi, factors);
    if (right)
        ComputePassivePressure(kRight, phi, factors);
    AccumulatePassiveLoads(m_arch);
    ComputeFinalJointForces();
    ThrustSolution& f = ResultsWriter::Of(m_arch).final;
    return Checks().ComputeJoints(f.line, f.jointH, f.jointV, f.jointM, GetDesignStrength(factors));
}

void ThrustSolver::ComputePassivePressure(int side, double phi, const CFactors& /*factors*/)
{
    CArch& arch = m_arch;
    const int s = side == 0 ? kLeft : kRight;
    const int dir = s == kLeft ? -1 : 1;
    const int js = arch.GetHinge(s == kLeft ? kLeftSpringing : kRightSpringing).GetJoint();
    CHinge& backingHinge = ResultsWriter::Hinge(arch, s == kLeft ? kLeftBacking : kRightBacking);
    const int jb = backingHinge.GetJoint();
    if ((jb - js) * dir <= 0 || !(arch.GetWorking().line.GetUpperLimits()[At(js)] >= 0.0))
        return;
    const std::vector<double>& L = SolverJointLengths();
    int jp = FindPassiveJoint(arch, js, jb, dir, L);
    if (jp >= 0) {
        arch.SetPassiveActive(s, 1);
        backingHinge.SetJoint(jp);
    } else if (arch.GetPassiveActive(s) == 0) {
        return;
    } else {
        jp = jb;
    }
    const CDoublePoint Pp = PassiveHingePoint(arch, jp, L[At(jp)]);
    const int lo = std::min(js, jp);
    const int hi = std::max(js, jp);
    const PassiveSums sums = AddPassiveLoads(arch, lo, hi, js, Pp, phi);
    const double lambda = PassiveMultiplier(arch, jp, lo, dir, Pp, sums);
    ScalePassiveLoads(arch, lo, hi, lambda);
    arch.SetPassiveMultiplier(s, lambda);
    if (s == kRight)
        ShiftRightThrust(arch, js, lambda != 0.0 ? lambda * sums.h : 0.0,
                         lambda != 0.0 ? lambda * sums.m : 0.0);
}

void ThrustSolver::ComputeStressIndicators()
{
    const Polyline& I = m_arch.GetEffectiveIntrados();
    std::vector<CPoint>& blocks = ResultsWriter::Of(m_arch).stressBlocks;
    if (I.size() < 2 || blocks.size() < 4 * I.size())
        return;
    const std::vector<StressFrame>& frames = SolverStressFrames();
    if (frames.size() < I.size())
        return;
    const double scale =
        std::hypot(I[1].x - I[0].x, I[1].y - I[0].y) / (2.0 * m_arch.GetStrength());
    for (std::size_t i = 0; i < I.size(); ++i)
        WriteStressBlock(m_arch, frames[i], i, scale, &blocks[4 * i]);
}

StressFrame StressFrame::Between(const CDoublePoint& intrados, const CDoublePoint& extrados)
{
    StressFrame f;
    f.extrados = CDoublePoint(RoundMm(extrados.x), RoundMm(extrados.y));
    f.intrados = CDoublePoint(RoundMm(intrados.x), RoundMm(intrados.y));
    const double dx = f.extrados.x - f.intrados.x;
    const double dy = f.extrados.y - f.intrados.y;
    f.length = std::sqrt(dx * dx + dy * dy);
    f.along = CDoublePoint(dx / f.length, dy / f.length);
    f.third = f.length / 3.0;
    f.twoThirds = 2.0 * f.length / 3.0;
    return f;
}

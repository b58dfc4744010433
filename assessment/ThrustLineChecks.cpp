// The compressed zone of a line of thrust per joint, the checks of each joint against the ring
// and the backing, the verdict on the whole line and the zone lines that are drawn.
#include "assessment/ThrustLineChecks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "model/Arch.h"
#include "model/Backing.h"
#include "model/Geometry.h"
#include "model/ThrustLine.h"

namespace {

constexpr double UNSET_PROPORTION = -100000.0;

std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}

int SideOf(const CArch& arch, int i)
{
    return i > arch.GetSegmentCount() / 2 ? 1 : 0;
}

// The side's backing when it is present (a type other than None).
const CBacking* PresentBacking(const CArch& arch, int side)
{
    const CBacking* backing = arch.GetBacking(side);
    return backing && backing->GetType() != BackingType::None ? backing : nullptr;
}

double Ratio(double a, double b)
{
    return b != 0.0 ? a / b : 0.0;
}

// Share of the way from level y0 to level y1 at which level y lies (0 when y0 = y1).
double LevelShare(double y, double y0, double y1)
{
    return Ratio(y - y0, y1 - y0);
}

bool Finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

void CheckJointIndex(const CArch& arch, int i)
{
    if (i < 0 || i > arch.GetSegmentCount())
        throw std::invalid_argument("joint index out of range");
}

// Heights above the extrados point (m) of the zone's edges on the vertical through it, for a
// joint force with moment c about that point; false when they are not finite.
bool BackingLimits(double c, double H, double R, double z, double& lower, double& upper)
{
    const double w2 = -H / R;
    if (!(std::fabs(w2) > 0.0))
        return false;
    const double bl = c / H - z / w2 / 2.0;
    const double bu = c / H + z / w2 / 2.0;
    if (!Finite(bl, bu))
        return false;
    lower = bl;
    upper = bu;
    return true;
}

// A line in the ring at joint i: against the effective intrados, the extrados and, below
// the side's touch point, the backing's top.
JointCheck CheckRingJoint(const CThrustLine& line, int i, const CArch& arch, int& excess)
{
    const CBacking* backing = arch.GetBacking(SideOf(arch, i));
    const CDoublePoint& E = arch.GetExtrados()[At(i)];
    const int lo = RoundToInt(line.GetLowerLimits()[At(i)] * 1000.0);
    const int up = RoundToInt((arch.GetJointLength(i) - line.GetUpperLimits()[At(i)]) * 1000.0);
    if (up < 0) {
        if (backing && backing->GetTouchPoint().y > E.y) {
            const CDoublePoint& P = line.GetUpperZoneLine()[At(i)];
            const int h = RoundToInt(backing->GetHeightAbove(P.x, P.y, true));
            excess = h < 0 ? -h : -up;
            return h < 0 ? JointCheck::OutOfBacking : JointCheck::IntoBacking;
        }
        excess = -up;
        return JointCheck::PastExtrados;
    }
    if (lo < 0) {
        excess = -lo;
        return JointCheck::PastIntrados;
    }
    return JointCheck::Inside;
}

// A line in the backing at joint i: within the backing zone (beyond the touch point, towards
// the springing) against the backing's top, else outside the ring.
JointCheck CheckBackingJoint(const CThrustLine& line, int i, const CArch& arch, int& excess)
{
    const int side = SideOf(arch, i);
    const CBacking* backing = arch.GetBacking(side);
    const CDoublePoint& E = arch.GetExtrados()[At(i)];
    const int hu = RoundToInt(line.GetBackingUpperLimits()[At(i)] * 1000.0);
    const bool inside = backing && (side == 1 ? E.x > backing->GetTouchPoint().x
                                              : backing->GetTouchPoint().x > E.x);
    if (!inside) {
        excess = hu;
        return JointCheck::PastExtrados;
    }
    const int h = RoundToInt(backing->GetHeightAbove(E.x, hu + E.y, true));
    excess = h < 0 ? -h : hu;
    return h < 0 ? JointCheck::OutOfBacking : JointCheck::IntoBacking;
}

// The compressed zone of one joint of an arch at one design strength (finite), from the
// joint's extrados point and frame.
struct ZoneCalculation {
    const CArch& arch;
    double designStrength;

    // Inlined: the call would cost about as much as the arithmetic of a joint.
    [[gnu::always_inline]] ThrustResult Compute(int i, const CDoublePoint& E,
                                                const JointFrame& frame, double H, double V,
                                                double M, JointZone& zone) const
    {
        if (!Finite(H, V) || !std::isfinite(M))
            return ThrustResult::FailedToCalculateOffsets;
        const double dx = frame.dx;
        const double dy = frame.dy;
        const double l = frame.length;
        if (!(l > 0.0) || !std::isfinite(l))
            return ThrustResult::FailedToCalculateOffsets;
        const double t = (dy * H - dx * V) / l;
        if (t >= 0.0)
            return ThrustResult::NormalForceZeroOrTensile;
        const double c = M - t * l;
        const double R = std::sqrt(H * H + V * V);
        const double z = std::fabs(R * 0.001 / designStrength);
        const double w = -t / R;
        if (!(std::fabs(w) > 0.0))
            return ThrustResult::FailedToCalculateOffsets;
        const double e = c / t;
        const double lo = e - z / w / 2.0 + l;
        const double up = e + z / w / 2.0 + l;
        const CDoublePoint point(E.x + e * dx / l * 1000.0, E.y + e * dy / l * 1000.0);
        if (!Finite(lo, up) || !Finite(point.x, point.y))
            return ThrustResult::FailedToCalculateOffsets;
        // Beyond the extrados (c < 0) the zone is measured on the vertical through E in a
        // backing.
        const bool inBacking = c < 0.0 && PresentBacking(arch, SideOf(arch, i));
        if (inBacking && !BackingLimits(c, H, R, z, zone.backingLower, zone.backingUpper))
            return ThrustResult::FailedToCalculateOffsets;
        zone.lower = lo;
        zone.upper = up;
        zone.thrustPoint = point;
        zone.backingFlag = inBacking ? 1 : 0;
        return ThrustResult::OK;
    }
};

} // namespace

ThrustResult ThrustLineChecks::ComputeJoint(int i, double H, double V, double M,
                                            double designStrength, JointZone& zone) const
{
    const CArch& arch = m_arch;
    CheckJointIndex(arch, i);
    if (!arch.HasGeometry() || !std::isfinite(designStrength))
        return ThrustResult::FailedToCalculateOffsets;
    const CDoublePoint& I = arch.GetEffectiveIntrados()[At(i)];
    const CDoublePoint& E = arch.GetExtrados()[At(i)];
    const ZoneCalculation calculation{arch, designStrength};
    return calculation.Compute(i, E, JointFrame::Between(I, E), H, V, M, zone);
}

ThrustResult ThrustLineChecks::ComputeJoints(CThrustLine& line, std::span<const double> H,
                                             std::span<const double> V, std::span<const double> M,
                                             double designStrength) const
{
    const CArch& arch = m_arch;
    const int n = line.GetSegmentCount();
    if (arch.GetSegmentCount() != n || H.size() <= At(n) || V.size() <= At(n) || M.size() <= At(n))
        throw std::invalid_argument("thrust line and arch differ in their joints");
    // Either fails every joint, the first one before it writes anything.
    if (!arch.HasGeometry() || !std::isfinite(designStrength))
        return ThrustResult::FailedToCalculateOffsets;
    const Polyline& I = arch.GetEffectiveIntrados();
    const Polyline& E = arch.GetExtrados();
    // The solver's frames of its ring are the same numbers as computed here.
    const bool framed = m_frames.size() > At(n);
    std::vector<double>& lower = line.GetLowerLimits();
    std::vector<double>& upper = line.GetUpperLimits();
    Polyline& points = line.GetThrustPoints();
    std::vector<double>& backingLower = line.GetBackingLowerLimits();
    std::vector<double>& backingUpper = line.GetBackingUpperLimits();
    std::vector<uint8_t>& flags = line.GetBackingFlags();
    const ZoneCalculation calculation{arch, designStrength};
    for (int i = 0; i <= n; ++i) {
        const std::size_t k = At(i);
        const JointFrame frame = framed ? m_frames[k] : JointFrame::Between(I[k], E[k]);
        JointZone zone;
        const ThrustResult r = calculation.Compute(i, E[k], frame, H[k], V[k], M[k], zone);
        if (r != ThrustResult::OK)
            return r;
        lower[k] = zone.lower;
        upper[k] = zone.upper;
        points[k] = zone.thrustPoint;
        flags[k] = zone.backingFlag;
        if (zone.backingFlag == 1) {
            backingLower[k] = zone.backingLower;
            backingUpper[k] = zone.backingUpper;
        }
    }
    return ThrustResult::OK;
}

JointCheck ThrustLineChecks::CheckJoint(const CThrustLine& line, int i, int& excess,
                                        int& ringFlag) const
{
    const CArch& arch = m_arch;
    CheckJointIndex(arch, i);
    excess = 0;
    ringFlag = 1;
    if (!arch.HasGeometry() || arch.GetSegmentCount() != line.GetSegmentCount())
        return JointCheck::Inside;
    if (line.GetBackingFlags()[At(i)] == 0)
        return CheckRingJoint(line, i, arch, excess);
    ringFlag = 0;
    return CheckBackingJoint(line, i, arch, excess);
}

JointCheck ThrustLineChecks::CheckSpringingJoint(const CThrustLine& line, bool leftSide,
                                                 int& excess, int& ringFlag) const
{
    const CArch& arch = m_arch;
    excess = 0;
    ringFlag = 1;
    const int n = arch.GetSegmentCount();
    const int k = arch.GetCornerJoint(leftSide ? 0 : 1);
    if (k < 0 || k >= n || !arch.HasGeometry() || n != line.GetSegmentCount())
        return JointCheck::Inside;
    const CDoublePoint C = arch.GetCorner(leftSide ? 0 : 1);
    const int j = leftSide ? k : k + 1;
    const Polyline& E = arch.GetExtrados();
    const std::vector<double>& upper = line.GetUpperLimits();
    const double u1 = Ratio(upper[At(k)], arch.GetGeneratedJointLength(k));
    const double u2 = Ratio(upper[At(k + 1)], arch.GetGeneratedJointLength(k + 1));
    const double e = LevelShare(C.y, E[At(k)].y, E[At(k + 1)].y);
    if (!((1.0 - e) * u1 + e * u2 > 1.0))
        return JointCheck::Inside;
    const JointCheck r = CheckJoint(line, j, excess, ringFlag);
    if (ringFlag == 0) {
        excess -= RoundToInt(C.y - E[At(j)].y);
        return r;
    }
    excess = 0;
    return JointCheck::Inside;
}

JointCheck ThrustLineChecks::CheckAboveBacking(const CThrustLine& line, bool leftSide, int& excess,
                                               double& proportion, int& joint) const
{
    const CArch& arch = m_arch;
    excess = 0;
    proportion = 0.0;
    joint = -1;
    const CBacking* backing = PresentBacking(arch, leftSide ? 0 : 1);
    if (!backing || !arch.HasGeometry() || arch.GetSegmentCount() != line.GetSegmentCount())
        return JointCheck::Inside;
    const CDoublePoint T = backing->GetTouchPoint();
    const Polyline& E = arch.GetExtrados();
    const Polyline& zone = line.GetUpperZoneLine();
    for (std::size_t i = 1; i < zone.size(); ++i) {
        CDoublePoint Q;
        if (!IntersectSegmentWithVertical(zone[i - 1], zone[i], T.x, Q))
            continue;
        if (RoundToInt(Q.y - T.y) < 1)
            return JointCheck::Inside;
        const int j = static_cast<int>(i) - 1;
        const double L0 = arch.GetJointLength(j);
        const double L1 = arch.GetJointLength(j + 1);
        const double u0 = line.GetUpperLimits()[i - 1];
        const double u1 = line.GetUpperLimits()[i];
        const double e = LevelShare(T.y, E[i - 1].y, E[i].y);
        excess = RoundToInt(((u0 - L0) * (1.0 - e) + (u1 - L1) * e) * 1000.0);
        proportion = (1.0 - e) * Ratio(u0, L0) + e * Ratio(u1, L1);
        joint = j;
        return JointCheck::PastExtrados;
    }
    return JointCheck::Inside;
}

namespace {

// Largest offset ratio per verdict (0, 2, 3, 4) and largest backing share (2, 4) met.
struct VerdictMaxima {
    double offset0 = UNSET_PROPORTION;
    double offset2 = UNSET_PROPORTION;
    double offset3 = UNSET_PROPORTION;
    double offset4 = UNSET_PROPORTION;
    double backing2 = UNSET_PROPORTION;
    double backing4 = UNSET_PROPORTION;
};

void TakeLarger(double& maximum, double value)
{
    maximum = std::max(maximum, value);
}

// Share of the backing height above the zone's base level that the zone's upper edge uses.
double BackingShare(const CThrustLine& line, const CArch& arch, int i, int ringFlag)
{
    const CDoublePoint& P = line.GetUpperZoneLine()[At(i)];
    const Polyline& E = arch.GetExtrados();
    double z0 = E[At(i)].y;
    if (ringFlag == 1) {
        double level = z0;
        if (Interpolate(P.x, E, level))
            z0 = level;
    }
    const CBacking* backing = arch.GetBacking(SideOf(arch, i));
    const double h = backing ? backing->GetHeightAbove(P.x, z0, true) : 0.0;
    return std::fabs(h) < 1e-6 ? 0.0 : (P.y - z0) / h;
}

void TakeJoint(JointCheck r, double ratio, double share, VerdictMaxima& m,
               ThrustLineVerdict& verdict)
{
    switch (r) {
    case JointCheck::Inside: TakeLarger(m.offset0, ratio); break;
    case JointCheck::PastIntrados: break;
    case JointCheck::IntoBacking:
        TakeLarger(m.backing2, share);
        TakeLarger(m.offset2, ratio);
        if (verdict == ThrustLineVerdict::Ok)
            verdict = ThrustLineVerdict::IntoBacking;
        break;
    case JointCheck::PastExtrados:
        TakeLarger(m.offset3, ratio);
        verdict = ThrustLineVerdict::OutsideRing;
        break;
    case JointCheck::OutOfBacking:
        TakeLarger(m.backing4, share);
        TakeLarger(m.offset4, ratio);
        if (verdict == ThrustLineVerdict::Ok || verdict == ThrustLineVerdict::IntoBacking)
            verdict = ThrustLineVerdict::OutOfBacking;
        break;
    }
}

void TakeProportions(ThrustLineVerdict verdict, const VerdictMaxima& m, double& offset,
                     double& backing)
{
    switch (verdict) {
    case ThrustLineVerdict::Ok: offset = m.offset0; break;
    case ThrustLineVerdict::IntoBacking:
        offset = m.offset2;
        backing = m.backing2;
        break;
    case ThrustLineVerdict::OutsideRing: offset = m.offset3; break;
    case ThrustLineVerdict::OutOfBacking:
        offset = m.offset4;
        backing = m.backing4;
        break;
    }
}

} // namespace

ThrustLineVerdict ThrustLineChecks::Evaluate(const CThrustLine& line, double& offsetProportion,
                                             double& backingProportion) const
{
    const CArch& arch = m_arch;
    offsetProportion = UNSET_PROPORTION;
    backingProportion = UNSET_PROPORTION;
    const int n = arch.GetSegmentCount();
    if (!arch.HasGeometry() || n != line.GetSegmentCount())
        return ThrustLineVerdict::Ok;
    const int a = arch.GetCornerJoint(0);
    const int b = arch.GetCornerJoint(1);
    const int hinge0 = arch.GetHinge(0).GetJoint();
    const int hinge2 = arch.GetHinge(2).GetJoint();
    // The spans from each springing to its springing hinge, between the corners.
    VerdictMaxima m;
    ThrustLineVerdict verdict = ThrustLineVerdict::Ok;
    for (int i = std::max(a, 0); i <= std::min(b + 1, n); ++i) {
        if (i > hinge0 && i < hinge2)
            continue;
        int excess = 0;
        int ringFlag = 1;
        const JointCheck r = i == a       ? CheckSpringingJoint(line, true, excess, ringFlag)
                             : i == b + 1 ? CheckSpringingJoint(line, false, excess, ringFlag)
                                          : CheckJoint(line, i, excess, ringFlag);
        const bool inBacking = r == JointCheck::IntoBacking || r == JointCheck::OutOfBacking;
        const double share = inBacking ? BackingShare(line, arch, i, ringFlag) : 0.0;
        TakeJoint(r, Ratio(line.GetUpperLimits()[At(i)], arch.GetJointLength(i)), share, m,
                  verdict);
    }
    backingProportion = std::max(m.backing2, m.backing4);
    for (bool left : {true, false}) {
        int excess = 0;
        double proportion = 0.0;
        int joint = -1;
        if (CheckAboveBacking(line, left, excess, proportion, joint) == JointCheck::PastExtrados) {
            verdict = ThrustLineVerdict::OutsideRing;
            TakeLarger(m.offset3, proportion);
        }
    }
    TakeProportions(verdict, m, offsetProportion, backingProportion);
    return verdict;
}

void ThrustLineChecks::BuildZoneLines(CThrustLine& line) const
{
    const CArch& arch = m_arch;
    const int n = line.GetSegmentCount();
    if (!arch.HasGeometry() || arch.GetSegmentCount() != n)
        return;
    const Polyline& I = arch.GetEffectiveIntrados();
    const Polyline& E = arch.GetExtrados();
    Polyline& upperLine = line.GetUpperZoneLine();
    Polyline& lowerLine = line.GetLowerZoneLine();
    const bool held = m_lengths.size() > At(n);
    for (int i = 0; i <= n; ++i) {
        const std::size_t k = At(i);
        if (line.GetBackingFlags()[k]) {
            lowerLine[k] = CDoublePoint(E[k].x, E[k].y + line.GetBackingLowerLimits()[k] * 1000.0);
            upperLine[k] = CDoublePoint(E[k].x, E[k].y + line.GetBackingUpperLimits()[k] * 1000.0);
            continue;
        }
        const double L = held ? m_lengths[k] : arch.GetJointLength(i);
        const double ux = L > 0.0 ? (E[k].x - I[k].x) / 1000.0 / L : 0.0;
        const double uy = L > 0.0 ? (E[k].y - I[k].y) / 1000.0 / L : 0.0;
        const double upper = line.GetUpperLimits()[k];
        const double lower = line.GetLowerLimits()[k];
        upperLine[k] = CDoublePoint(I[k].x + ux * upper * 1000.0, I[k].y + uy * upper * 1000.0);
        lowerLine[k] = CDoublePoint(I[k].x + ux * lower * 1000.0, I[k].y + uy * lower * 1000.0);
    }
}

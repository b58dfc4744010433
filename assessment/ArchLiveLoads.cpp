// Axle loads on an arch ring, their running sums, the drawn force vectors and the ring
// geometry the axle loads read at every load position.
#include "assessment/ArchLoading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assessment/LoadDistribution.h"
#include "assessment/ResultsWriter.h"
#include "assessment/RunningSums.h"
#include "model/Arch.h"
#include "model/Backing.h"

namespace {

// Whether a segment between A and B lies below its side's backing touch point, so that live
// loads on it give no horizontal force; the crown segment n/2 always keeps it.
bool LiveBelowTouchPoint(const CArch& arch, int j, const CDoublePoint& A, const CDoublePoint& B)
{
    // With an odd count the middle segment n/2 falls in neither branch. For example, with 7
    // segments half is 3: segments 0..2 read the left backing, 4..6 the right, and 3 keeps its
    // live H. A side with no backing also keeps it.
    const int half = arch.GetSegmentCount() / 2;
    const double mid = (A.y + B.y) / 2.0;
    const CBacking* left = arch.GetBacking(0);
    const CBacking* right = arch.GetBacking(1);
    if (j < half)
        return left && left->GetTouchPoint().y > mid;
    if (j > half)
        return right && right->GetTouchPoint().y > mid;
    return false;
}

bool AllFinite(double a, double b, double c, double d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

} // namespace

void ArchLoading::PrepareLoadGeometry()
{
    const CArch& arch = m_arch;
    ArchLoadGeometry& g = m_loadGeometry;
    // A negative segment count is clamped to zero, so the arrays become empty. g.segments still
    // records the raw count, so the count check in ResetLiveLoads and ApplyAxleLoad still matches
    // it.
    const int n = std::max(arch.GetSegmentCount(), 0);
    const std::size_t count = static_cast<std::size_t>(n);
    g.segments = arch.GetSegmentCount();
    g.start.resize(count);
    g.end.resize(count);
    g.lowX.resize(count);
    g.highX.resize(count);
    g.keepLiveH.resize(count);
    // An empty loaded range (first 0 above last -1) is left in place when the arch has no
    // geometry.
    g.first = 0;
    g.last = -1;
    if (!arch.HasGeometry())
        return;
    const int a = arch.GetCornerJoint(0);
    const int b = arch.GetCornerJoint(1);
    const Polyline& E = arch.GetExtrados();
    // Clamps the corner joints to valid segment indices. For example, corners -2 and 9 with n 6
    // give the range 0..5.
    g.first = std::max(a, 0);
    g.last = std::min(b, n - 1);
    for (std::size_t s = 0; s < count; ++s) {
        const int j = static_cast<int>(s);
        // At a corner joint the outline starts or ends at the corner point rather than the
        // extrados node. Segment s reads E[s + 1], so the extrados needs count + 1 points.
        g.start[s] = j == a ? arch.GetCorner(0) : E[s];
        g.end[s] = j == b ? arch.GetCorner(1) : E[s + 1];
        g.lowX[s] = std::min(g.start[s].x, g.end[s].x);
        g.highX[s] = std::max(g.start[s].x, g.end[s].x);
        g.keepLiveH[s] = LiveBelowTouchPoint(arch, j, g.start[s], g.end[s]) ? 0 : 1;
    }
}

void ArchLoading::ResetLiveLoads()
{
    // Only a change in segment count rebuilds the geometry here. Changes to corners or backings
    // with the same count need an explicit PrepareLoadGeometry call.
    if (m_loadGeometry.segments != m_arch.GetSegmentCount())
        PrepareLoadGeometry();
    ArchLoads& loads = ResultsWriter::Of(m_arch).loads;
    // Only the live arrays are cleared. The cumulative sums and totals keep their values until
    // AccumulateLiveLoads.
    std::fill(loads.liveH.begin(), loads.liveH.end(), 0.0);
    std::fill(loads.liveV.begin(), loads.liveV.end(), 0.0);
    std::fill(loads.liveM.begin(), loads.liveM.end(), 0.0);
}

void ArchLoading::ApplyAxleLoad(double x, double load, double width, double spreadLength, double k)
{
    // The negated comparisons also reject a NaN width or spread, so a bad axle adds nothing rather
    // than putting NaN into the sums.
    if (!m_arch.HasGeometry() || !(width > 0.0) || !(spreadLength > 0.0) ||
        !AllFinite(x, load, width, k) || !std::isfinite(spreadLength))
        return;
    if (m_loadGeometry.segments != m_arch.GetSegmentCount())
        PrepareLoadGeometry();
    const ArchLoadGeometry& g = m_loadGeometry;
    const Polyline& effectiveIntrados = m_arch.GetEffectiveIntrados();
    ArchLoads& loads = ResultsWriter::Of(m_arch).loads;
    // Gives pressure per metre of width, in kN over width in mm. For example, 100 kN over 2500 mm
    // gives 40.
    const double p = load * 1000.0 / width;
    const double half = 0.5 * spreadLength;
    for (int j = g.first; j <= g.last; ++j) {
        const std::size_t s = static_cast<std::size_t>(j);
        // Wholly outside the spread: the raised cosine gives this segment nothing.
        if ((g.highX[s] - x) / half <= -1.0 || (g.lowX[s] - x) / half >= 1.0)
            continue;
        SegmentShare share;
        SpreadLoadOnSegment(g.start[s], g.end[s], {spreadLength, x, p, k}, share);
        // Segments below the touch point lose only their horizontal share; the vertical share is
        // still added.
        const double hs = g.keepLiveH[s] ? share.horizontal : 0.0;
        const double vs = share.vertical;
        const double ax = share.actionX;
        const double az = share.actionZ;
        const CDoublePoint& I = effectiveIntrados[s];
        // Segment s writes entry s + 1, so the load arrays are one longer than the segment count
        // and entry 0 is never written here.
        loads.liveV[s + 1] += vs;
        loads.liveH[s + 1] += hs;
        // Takes moments about intrados node s, with lever arms turned from mm to m. For example,
        // dy 500 mm, dx 200 mm, H 2 and V 10 give 0.5·2 − 0.2·10 = −1 kN·m.
        loads.liveM[s + 1] += (az - I.y) * 0.001 * hs - (ax - I.x) * 0.001 * vs;
    }
}

void ArchLoading::AccumulateLiveLoads()
{
    ArchLoads& l = ResultsWriter::Of(m_arch).loads;
    if (!m_arch.HasGeometry()) {
        // Without geometry the cumulative live sums are zeroed, so the totals equal the cumulative
        // dead loads.
        for (std::vector<double>* a : {&l.cumulativeLiveH, &l.cumulativeLiveV, &l.cumulativeLiveM})
            std::fill(a->begin(), a->end(), 0.0);
    } else {
        AccumulateFromRight(m_arch.GetEffectiveIntrados(), l.liveH, l.liveV, l.liveM,
                            l.cumulativeLiveH, l.cumulativeLiveV, l.cumulativeLiveM);
    }
    // Indexes the cumulative dead and live arrays by the same i as totalH, so they must be at
    // least that long.
    for (std::size_t i = 0; i < l.totalH.size(); ++i) {
        l.totalH[i] = l.cumulativeDeadH[i] + l.cumulativeLiveH[i];
        l.totalV[i] = l.cumulativeDeadV[i] + l.cumulativeLiveV[i];
        l.totalM[i] = l.cumulativeDeadM[i] + l.cumulativeLiveM[i];
    }
}

double ArchLoading::GetMinLoadScale(double s) const
{
    const std::vector<double>& deadV = m_arch.GetLoads().deadV;
    double scale = std::numeric_limits<double>::max();
    for (int j = 0; j < m_arch.GetSegmentCount(); ++j) {
        // Dead V uses the same s + 1 indexing as the live arrays. For example, s 50 with dead V 10
        // and −25 gives min(5, 2) = 2.
        const double v = deadV[static_cast<std::size_t>(j) + 1];
        if (v != 0.0)
            scale = std::min(scale, std::fabs(s / v));
    }
    return scale;
}

void ArchLoading::ComputeForceVectors(double scale)
{
    if (!m_arch.HasGeometry())
        return;
    ArchLoads& l = ResultsWriter::Of(m_arch).loads;
    const Polyline& E = m_arch.GetExtrados();
    for (std::size_t s = 0; s < static_cast<std::size_t>(std::max(m_arch.GetSegmentCount(), 0));
         ++s) {
        const CDoublePoint mid((E[s].x + E[s + 1].x) / 2.0, (E[s].y + E[s + 1].y) / 2.0);
        // Passive H joins the horizontal arrow only. For example, h 10, v 20 and scale 2 put the
        // end 20 mm and 40 mm from the mid point in x and y.
        const double h = l.liveH[s + 1] + l.deadH[s + 1] + l.passiveH[s + 1];
        const double v = l.liveV[s + 1] + l.deadV[s + 1];
        const CDoublePoint end(mid.x - h * scale, mid.y - v * scale);
        // A scale that overflows draws no arrow rather than one at infinity.
        l.forceVectorEnds[s] = std::isfinite(end.x) && std::isfinite(end.y) ? end : mid;
    }
}

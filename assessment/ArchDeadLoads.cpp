// Dead loads on an arch ring: self weight, the weight of backing, fill and road layers above
// the extrados with their horizontal earth pressure, and their running sums.
#include "assessment/ArchLoading.h"

#include <algorithm>
#include <cmath>

#include "assessment/Factors.h"
#include "assessment/ResultsWriter.h"
#include "assessment/RunningSums.h"
#include "model/Arch.h"
#include "model/Backing.h"
#include "model/Fill.h"
#include "model/Road.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// Factored unit weights (kN/m³) of the layers above the extrados.
struct LayerWeights {
    double fill = 0.0;
    double surfacing = 0.0;
    double overlay = 0.0;
    double backing[2] = {0.0, 0.0};
};

LayerWeights FactoredWeights(const CArch& arch, const CRoad& road, const CFill& fill,
                             const CFactors& factors)
{
    LayerWeights w;
    w.fill = fill.GetUnitWeight() * factors.GetSuperimposedDeadLoad();
    w.surfacing = road.GetSurfacingUnitWeight() * factors.GetSurfacing();
    w.overlay = road.GetOverlayUnitWeight() * factors.GetSurfacing();
    for (int side = 0; side < 2; ++side) {
        const CBacking* backing = arch.GetBacking(side);
        w.backing[side] = backing ? backing->GetUnitWeight() * factors.GetDeadLoad() : 0.0;
    }
    return w;
}

// Vertical pressure (kN/m²) of the layers standing on the extrados point p.
double LayerPressure(const CDoublePoint& p, const CBacking* backing, double backingWeight,
                     const CRoad& road, const LayerWeights& w)
{
    const double hb = backing ? backing->GetHeightAbove(p.x, p.y, false) / 1000.0 : 0.0;
    const double surfacingBase = road.GetSurfacingBaseLevel(p.x);
    const double overlayBase = road.GetOverlayBaseLevel(p.x);
    const double fillDepth = (surfacingBase - p.y) / 1000.0 - hb;
    const double surfacingDepth = overlayBase - surfacingBase;
    const double overlayDepth = road.GetSurfaceLevel(p.x) - overlayBase;
    return backingWeight * hb + w.fill * fillDepth + w.surfacing * surfacingDepth / 1000.0 +
           w.overlay * overlayDepth / 1000.0;
}

void ComputeVerticalPressures(CArch& arch, const CRoad& road, const LayerWeights& w)
{
    const int n = arch.GetSegmentCount();
    const int a = arch.GetCornerJoint(0);
    const int b = arch.GetCornerJoint(1);
    const Polyline& E = arch.GetExtrados();
    std::vector<double>& q = ResultsWriter::Of(arch).loads.verticalPressure;
    for (int i = 0; i <= n; ++i) {
        const int side = i > n / 2 ? 1 : 0;
        const std::size_t k = static_cast<std::size_t>(i);
        if ((side == 0 && i < a) || (side == 1 && i > b + 1)) {
            q[k] = 0.0;
            continue;
        }
        const CDoublePoint p = i == a ? arch.GetCorner(0) : i == b + 1 ? arch.GetCorner(1) : E[k];
        q[k] = LayerPressure(p, arch.GetBacking(side), w.backing[side], road, w);
    }
}

// Whether segment j lies below its side's backing touch point (no horizontal earth pressure).
bool BelowTouchPoint(const CArch& arch, int j)
{
    const int half = arch.GetSegmentCount() / 2;
    const Polyline& E = arch.GetExtrados();
    const double mid =
        (E[static_cast<std::size_t>(j)].y + E[static_cast<std::size_t>(j) + 1].y) / 2.0;
    const CBacking* left = arch.GetBacking(0);
    const CBacking* right = arch.GetBacking(1);
    if (j + 1 < half)
        return left && left->GetTouchPoint().y > mid;
    if (j + 1 > half)
        return right && right->GetTouchPoint().y > mid;
    return false;
}

struct SegmentLoad {
    double h = 0.0;
    double v = 0.0;
    double m = 0.0; // about the effective intrados point of joint j
};

// The trapezoidal layer load on the loaded outline of segment j, as two triangles.
SegmentLoad LayerLoad(const CArch& arch, const ArchLoadGeometry& g, int j, double k0)
{
    const std::size_t s = static_cast<std::size_t>(j);
    const CDoublePoint& A = g.start[s];
    const CDoublePoint& B = g.end[s];
    const CDoublePoint& I = arch.GetEffectiveIntrados()[s];
    const std::vector<double>& q = arch.GetLoads().verticalPressure;
    const double dx = (B.x - A.x) / 1000.0;
    const double dy = (B.y - A.y) / 1000.0;
    const double v1 = -q[s] * dx / 2.0;
    const double v2 = -q[s + 1] * dx / 2.0;
    double h1 = k0 * q[s] * dy / 2.0;
    double h2 = k0 * q[s + 1] * dy / 2.0;
    if (BelowTouchPoint(arch, j))
        h1 = h2 = 0.0;
    SegmentLoad load;
    load.v = v1 + v2;
    load.h = h1 + h2;
    load.m = ((2.0 * B.x + A.x) / 3.0 - I.x) * (-v2) / 1000.0 +
             ((2.0 * A.x + B.x) / 3.0 - I.x) * (-v1) / 1000.0 +
             ((2.0 * A.y + B.y) / 3.0 - I.y) * h1 / 1000.0 +
             ((2.0 * B.y + A.y) / 3.0 - I.y) * h2 / 1000.0;
    return load;
}

void ComputeSegmentDeadLoads(CArch& arch, const ArchLoadGeometry& g, double k0,
                             double ringUnitWeight)
{
    ArchLoads& loads = ResultsWriter::Of(arch).loads;
    for (int j = 0; j < arch.GetSegmentCount(); ++j) {
        const std::size_t s = static_cast<std::size_t>(j);
        const SegmentLoad layers =
            j >= g.first && j <= g.last ? LayerLoad(arch, g, j, k0) : SegmentLoad{};
        const double ringWeight = -ringUnitWeight * arch.GetSegmentAreas()[s];
        loads.ringWeight[s] = ringWeight;
        loads.deadH[s + 1] = layers.h;
        loads.deadV[s + 1] = layers.v + ringWeight;
        loads.deadM[s + 1] = layers.m - ringWeight * arch.GetSegmentCentroids()[s].x;
    }
}

void ClearDeadLoads(ArchLoads& loads)
{
    for (std::vector<double>* a :
         {&loads.verticalPressure, &loads.ringWeight, &loads.deadH, &loads.deadV, &loads.deadM,
          &loads.cumulativeDeadH, &loads.cumulativeDeadV, &loads.cumulativeDeadM, &loads.totalH,
          &loads.totalV, &loads.totalM})
        std::fill(a->begin(), a->end(), 0.0);
}

} // namespace

void ArchLoading::ApplyDeadLoads(const CRoad& road, const CFill& fill, const CFactors& factors)
{
    CArch& arch = m_arch;
    ArchLoads& loads = ResultsWriter::Of(arch).loads;
    PrepareLoadGeometry();
    ClearDeadLoads(loads);
    if (!arch.HasGeometry())
        return;
    ComputeVerticalPressures(arch, road, FactoredWeights(arch, road, fill, factors));
    const double k0 = 1.0 - std::sin(fill.GetAngle() * PI / 180.0);
    ComputeSegmentDeadLoads(arch, m_loadGeometry, k0, arch.GetUnitWeight() * factors.GetDeadLoad());
    AccumulateFromRight(arch.GetEffectiveIntrados(), loads.deadH, loads.deadV, loads.deadM,
                        loads.cumulativeDeadH, loads.cumulativeDeadV, loads.cumulativeDeadM);
    loads.totalH = loads.cumulativeDeadH;
    loads.totalV = loads.cumulativeDeadV;
    loads.totalM = loads.cumulativeDeadM;
}

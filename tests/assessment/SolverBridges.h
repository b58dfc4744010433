// Small bridges for the thrust solver tests, built through the structure and given their dead
// loads, with helpers to add axles and to check the solver's equilibrium.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "assessment/Factors.h"
#include "model/Arch.h"
#include "model/Structure.h"

namespace solver_test {

struct SpanValues {
    ArchShape shape = ArchShape::Circular;
    double span = 6000.0;
    double rise = 2000.0;
    double quarterRise = 0.0;
    double crown = 400.0;
    double springing = 500.0;
    double strength = 5.0;
    double unitWeight = 20.0;
    double mortarLoss = 0.0;
    BackingType leftBacking = BackingType::None;
    BackingType rightBacking = BackingType::None;
    double backingWidth = 0.0;
    double backingHeight = 800.0;
    double backingUnitWeight = 21.0;
    double fillUnitWeight = 19.0;
    double fillAngle = 35.0;
    double roadLevel = 3000.0;
    double surfacingDepth = 250.0;
    double surfacingUnitWeight = 23.0;
    int segments = 20;
};

// A semicircular span of 6 m under 600 mm of fill and surfacing.
inline SpanValues SemicircleSpan()
{
    SpanValues v;
    v.rise = 3000.0;
    v.roadLevel = 4000.0;
    return v;
}

// One span from x = 0 on a level road, not yet rebuilt.
inline std::unique_ptr<CStructure> SingleSpan(const SpanValues& v)
{
    auto s = std::make_unique<CStructure>();
    s->SetSegmentCount(v.segments);
    s->InsertArch(0, true, v.shape, CDoublePoint(0.0, 0.0), v.span, v.rise, v.quarterRise, v.crown,
                  v.springing, v.strength, v.unitWeight, v.mortarLoss, nullptr, 0,
                  SkewMode::CentresOnSquare);
    s->SetBacking(0, v.leftBacking, v.backingWidth, v.backingHeight, v.backingUnitWeight);
    s->SetBacking(1, v.rightBacking, v.backingWidth, v.backingHeight, v.backingUnitWeight);
    s->SetFill(v.fillUnitWeight, v.fillAngle);
    const Polyline road = {{-4000.0, v.roadLevel}, {v.span + 4000.0, v.roadLevel}};
    s->SetRoad(RoadMethod::MultiPointLinear, road, 2, v.surfacingDepth, v.surfacingUnitWeight, 0.0,
               0.0);
    return s;
}

// Three circular spans of 6, 8 and 6 m whose rings meet above two piers, with backings, fill
// and a level road.
inline std::unique_ptr<CStructure> ThreeSpans(int segments)
{
    auto s = std::make_unique<CStructure>();
    s->SetSegmentCount(segments);
    s->InsertArch(0, true, ArchShape::Circular, CDoublePoint(0, 0), 6000, 2000, 0, 400, 500, 5.0,
                  20.0, 0, nullptr, 0, SkewMode::CentresOnSquare);
    s->InsertArch(0, false, ArchShape::Circular, CDoublePoint(6600, 0), 8000, 2500, 0, 450, 550,
                  6.0, 21.0, 0, nullptr, 0, SkewMode::CentresOnSquare);
    s->InsertArch(1, false, ArchShape::Circular, CDoublePoint(15200, 0), 6000, 2000, 0, 400, 500,
                  5.0, 20.0, 0, nullptr, 0, SkewMode::CentresOnSquare);
    s->InsertPier(0, true, -3000, 1000, 0, 22.0, 6.0);
    s->InsertPier(0, false, -3000, 1000, 0, 22.0, 6.0);
    for (int k = 0; k < 6; ++k)
        s->SetBacking(k, BackingType::FlatTop, 0, 900, 21.0);
    s->SetFill(19.0, 35.0);
    const Polyline road = {{-4000, 3600}, {25200, 3600}};
    s->SetRoad(RoadMethod::MultiPointLinear, road, 2, 250, 23.0, 0, 0);
    return s;
}

// Rebuilds the bridge and gives every arch its dead loads and no live load.
inline void ApplyDeadLoads(CStructure& s, const CFactors& factors)
{
    s.RebuildGeometry();
    for (int i = 0; i < s.GetArchCount(); ++i) {
        CArch& arch = *s.GetArch(i);
        arch.ApplyDeadLoads(*s.GetRoad(), *s.GetFill(), factors);
        arch.ResetLiveLoads();
        arch.AccumulateLiveLoads();
    }
}

// One axle of `load` kN at x on every arch, spread over 1000 mm, 2500 mm wide.
inline void ApplyAxle(CStructure& s, double x, double load)
{
    for (int i = 0; i < s.GetArchCount(); ++i) {
        CArch& arch = *s.GetArch(i);
        arch.ApplyAxleLoad(x, load, 2500.0, 1000.0, 0.3);
        arch.AccumulateLiveLoads();
    }
}

inline double MaxAbs(const std::vector<double>& values)
{
    double m = 0.0;
    for (double v : values)
        m = std::max(m, std::fabs(v));
    return m;
}

// Moment (kN·m/m) of the working joint force at hinge h's joint about the hinge point.
inline double MomentAboutHinge(const CArch& arch, const CHinge& h)
{
    const ThrustSolution& w = arch.GetWorking();
    const std::size_t j = static_cast<std::size_t>(h.GetJoint());
    const CDoublePoint& I = arch.GetEffectiveIntrados()[j];
    const double oy = (h.GetPoint().y - I.y) / 1000.0;
    const double ox = (h.GetPoint().x - I.x) / 1000.0;
    return w.jointM[j] - (oy * w.jointH[j] - ox * w.jointV[j]);
}

// The joint forces of a solution change from joint i + 1 to joint i by segment i's loads.
inline void ExpectForcesStepBySegmentLoads(const CArch& arch, const ThrustSolution& sol,
                                           bool withPassive)
{
    const ArchLoads& l = arch.GetLoads();
    const Polyline& I = arch.GetEffectiveIntrados();
    const double scale = std::max({MaxAbs(sol.jointH), MaxAbs(sol.jointV), MaxAbs(sol.jointM)});
    for (std::size_t i = 0; i + 1 < sol.jointH.size(); ++i) {
        const double passiveH = withPassive ? l.passiveH[i + 1] : 0.0;
        const double passiveM = withPassive ? l.passiveM[i + 1] : 0.0;
        const double dH = sol.jointH[i] - sol.jointH[i + 1];
        const double dV = sol.jointV[i] - sol.jointV[i + 1];
        const double carried = sol.jointM[i + 1] +
                               (I[i + 1].y - I[i].y) * sol.jointH[i + 1] / 1000.0 -
                               (I[i + 1].x - I[i].x) * sol.jointV[i + 1] / 1000.0;
        EXPECT_NEAR(dH, l.deadH[i + 1] + l.liveH[i + 1] + passiveH, 1e-9 * scale) << "joint " << i;
        EXPECT_NEAR(dV, l.deadV[i + 1] + l.liveV[i + 1], 1e-9 * scale) << "joint " << i;
        EXPECT_NEAR(sol.jointM[i] - carried, l.deadM[i + 1] + l.liveM[i + 1] + passiveM,
                    1e-9 * scale)
            << "joint " << i;
    }
}

} // namespace solver_test

// Helpers of the thrust solver tests: dead loads and axles on a bridge, and checks of the
// solver's equilibrium.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "assessment/ArchLoading.h"
#include "assessment/Factors.h"
#include "model/Arch.h"
#include "model/Structure.h"

namespace solver_test {

// Rebuilds the bridge and gives every arch its dead loads and no live load.
inline void ApplyDeadLoads(CStructure& s, const CFactors& factors)
{
    s.RebuildGeometry();
    for (int i = 0; i < s.GetArchCount(); ++i) {
        ArchLoading loading(*s.GetArch(i));
        loading.ApplyDeadLoads(*s.GetRoad(), *s.GetFill(), factors);
        loading.ResetLiveLoads();
        loading.AccumulateLiveLoads();
    }
}

// One axle of `load` kN at x on every arch, spread over 1000 mm, 2500 mm wide.
inline void ApplyAxle(CStructure& s, double x, double load)
{
    for (int i = 0; i < s.GetArchCount(); ++i) {
        ArchLoading loading(*s.GetArch(i));
        loading.ApplyAxleLoad(x, load, 2500.0, 1000.0, 0.3);
        loading.AccumulateLiveLoads();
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

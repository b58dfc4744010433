// Axle loads on an arch, their running sums and totals, the load scale and force vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "ArchLoadTestSupport.h"
#include "assessment/ArchLoading.h"
#include "assessment/Factors.h"
#include "model/Backing.h"
#include "model/Structure.h"
#include "support/PlantedResults.h"

using namespace arch_loads_test;

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double K = 0.4;

struct Axle {
    double x;      // mm
    double load;   // kN
    double width;  // mm
    double spread; // mm
};

const std::vector<Axle> TWO_AXLES = {{1500, 100, 2500, 2000}, {4200, 80, 3000, 3500}};

std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}

void ApplyDead(CStructure& s, CArch& arch)
{
    CFactors f;
    f.UseFactoredSet();
    ArchLoading(arch).ApplyDeadLoads(*s.GetRoad(), *s.GetFill(), f);
}

void ApplyAxles(CArch& arch, const std::vector<Axle>& axles)
{
    ArchLoading loading(arch);
    loading.ResetLiveLoads();
    for (const Axle& a : axles)
        loading.ApplyAxleLoad(a.x, a.load, a.width, a.spread, K);
    loading.AccumulateLiveLoads();
}

bool LiveKeepsHorizontal(const CArch& arch, int j, const CDoublePoint& A, const CDoublePoint& B)
{
    const int half = arch.GetSegmentCount() / 2;
    const double mid = (A.y + B.y) / 2.0;
    if (j < half)
        return !(arch.GetBacking(0)->GetTouchPoint().y > mid);
    if (j > half)
        return !(arch.GetBacking(1)->GetTouchPoint().y > mid);
    return true;
}

// Raised-cosine intensity (kN/m per metre of x) of one axle at x (mm).
double Intensity(const Axle& a, double x)
{
    const double u = (x - a.x) / 1000.0;
    const double L = a.spread / 1000.0;
    if (std::fabs(u) > L / 2.0)
        return 0.0;
    return a.load * 1000.0 / a.width / L * (1.0 + std::cos(2.0 * PI * u / L));
}

// The axle loads integrated along each loaded outline as many small point forces.
std::vector<PointForce> LivePointForces(const CArch& arch, const std::vector<Axle>& axles)
{
    constexpr int PIECES = 2000;
    std::vector<PointForce> forces;
    const Polyline& E = arch.GetExtrados();
    for (int j = std::max(arch.GetCornerJoint(0), 0);
         j <= std::min(arch.GetCornerJoint(1), arch.GetSegmentCount() - 1); ++j) {
        const CDoublePoint A = j == arch.GetCornerJoint(0) ? arch.GetCorner(0) : E[At(j)];
        const CDoublePoint B = j == arch.GetCornerJoint(1) ? arch.GetCorner(1) : E[At(j) + 1];
        const bool keepH = LiveKeepsHorizontal(arch, j, A, B);
        for (int k = 0; k < PIECES; ++k) {
            const double t = (k + 0.5) / PIECES;
            const CDoublePoint at(A.x + t * (B.x - A.x), A.y + t * (B.y - A.y));
            double q = 0.0;
            for (const Axle& a : axles)
                q += Intensity(a, at.x);
            const double h = keepH ? K * q * (B.y - A.y) / 1000.0 / PIECES : 0.0;
            forces.push_back({j, at, h, -q * (B.x - A.x) / 1000.0 / PIECES});
        }
    }
    return forces;
}

double Tolerance(double value)
{
    return 1e-5 * std::max(1.0, std::fabs(value));
}

} // namespace

struct LiveCase {
    const char* name;
    std::function<std::unique_ptr<CStructure>()> build;
    int arch;
};

void PrintTo(const LiveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArchLiveLoadSums : public ::testing::TestWithParam<LiveCase> {};

TEST_P(ArchLiveLoadSums, AgreeWithBruteForceSumAndAddToTheDeadSums)
{
    const auto s = GetParam().build();
    CArch& arch = *s->GetArch(GetParam().arch);
    ApplyDead(*s, arch);
    const double shift = arch.GetLHS().x;
    // Over the left springing, two in the span and one over the right springing.
    const std::vector<Axle> axles = {{shift - 100, 60, 2000, 1200},
                                     {1500 + shift, 100, 2500, 2000},
                                     {4200 + shift, 80, 3000, 3500},
                                     {5900 + shift, 60, 2000, 1200}};
    ApplyAxles(arch, axles);
    const JointSums expected = BruteForceSums(arch, LivePointForces(arch, axles));
    const ArchLoads& l = arch.GetLoads();
    for (std::size_t i = 0; i < expected.h.size(); ++i) {
        EXPECT_NEAR(l.cumulativeLiveH[i], expected.h[i], Tolerance(expected.h[i])) << i;
        EXPECT_NEAR(l.cumulativeLiveV[i], expected.v[i], Tolerance(expected.v[i])) << i;
        EXPECT_NEAR(l.cumulativeLiveM[i], expected.m[i], Tolerance(expected.m[i])) << i;
        EXPECT_DOUBLE_EQ(l.totalH[i], l.cumulativeDeadH[i] + l.cumulativeLiveH[i]);
        EXPECT_DOUBLE_EQ(l.totalV[i], l.cumulativeDeadV[i] + l.cumulativeLiveV[i]);
        EXPECT_DOUBLE_EQ(l.totalM[i], l.cumulativeDeadM[i] + l.cumulativeLiveM[i]);
    }
    EXPECT_LT(l.cumulativeLiveV[0], 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Bridges, ArchLiveLoadSums,
    ::testing::Values(
        LiveCase{"FlatTopBackings", [] { return OneArch(12, BackingType::FlatTop, 1500, 800); }, 0},
        LiveCase{"TouchPointsAtCrown",
                 [] { return OneArch(12, BackingType::Tangential, 0, 20000); }, 0},
        LiveCase{"MortarLoss", [] { return OneArch(16, BackingType::None, 0, 0, 40); }, 0},
        LiveCase{"CutAtRightCorner", [] { return TwoArches(12); }, 0},
        LiveCase{"CutAtLeftCorner", [] { return TwoArches(12); }, 1}),
    [](const ::testing::TestParamInfo<LiveCase>& info) { return info.param.name; });

TEST(ArchLiveLoads, AxleSpreadWithinTheRingDeliversItsWholeLineLoad)
{
    const auto s = OneArch(20, BackingType::None, 0, 0);
    CArch& arch = *s->GetArch(0);
    ApplyAxles(arch, {{3100, 120, 2400, 2500}});
    EXPECT_NEAR(arch.GetLoads().cumulativeLiveV[0], -120.0 * 1000.0 / 2400.0, 1e-9);
}

TEST(ArchLiveLoads, AxleBeyondHalfItsSpreadFromEveryLoadedSegmentAddsNothing)
{
    const auto s = OneArch(12, BackingType::None, 0, 0);
    CArch& arch = *s->GetArch(0);
    const double left = arch.GetExtrados().front().x;
    const double right = arch.GetExtrados().back().x;
    struct Case {
        double x;
        bool loads;
    };
    for (const Case& c : {Case{right + 1000.0, false}, Case{left - 1000.0, false},
                          Case{right + 990.0, true}, Case{left - 990.0, true}}) {
        ApplyAxles(arch, {{c.x, 100, 2500, 2000}});
        const ArchLoads& l = arch.GetLoads();
        double touched = 0.0;
        for (std::size_t k = 0; k < l.liveV.size(); ++k)
            touched += std::fabs(l.liveV[k]) + std::fabs(l.liveH[k]) + std::fabs(l.liveM[k]);
        EXPECT_EQ(touched > 0.0, c.loads) << "axle at " << c.x;
    }
}

TEST(ArchLiveLoads, SegmentsOutsideTheCornersGetNoLiveLoad)
{
    const auto s = TwoArches(12);
    CArch& first = *s->GetArch(0);
    CArch& second = *s->GetArch(1);
    ASSERT_EQ(first.GetCorner(1).x, 6100.0);
    // Spread over 6100 .. 6500: right of the first arch's corner, over the second's corner.
    for (CArch* arch : {&first, &second})
        ApplyAxles(*arch, {{6300, 100, 2500, 400}});
    for (double v : first.GetLoads().liveV)
        EXPECT_EQ(v, 0.0);
    EXPECT_EQ(second.GetLoads().liveV[1], 0.0); // segment 0 lies left of the corner
    EXPECT_LT(second.GetLoads().liveV[2], 0.0);
}

TEST(ArchLiveLoads, SegmentsBelowTheTouchPointGetNoHorizontalForce)
{
    // Touch points at the crown on both sides: the live-load rule keeps segment n/2 only.
    const auto s = OneArch(12, BackingType::Tangential, 0, 20000);
    CArch& arch = *s->GetArch(0);
    ApplyAxles(arch, {{3000, 100, 2500, 9000}});
    const ArchLoads& l = arch.GetLoads();
    for (int j = 0; j < 12; ++j) {
        const std::size_t k = At(j) + 1;
        EXPECT_LT(l.liveV[k], 0.0) << "segment " << j;
        if (j == 6)
            EXPECT_LT(l.liveH[k], 0.0);
        else
            EXPECT_EQ(l.liveH[k], 0.0) << "segment " << j;
    }
}

TEST(ArchLiveLoads, WithoutAxlesTheTotalsEqualTheDeadSums)
{
    const auto s = OneArch(12, BackingType::FlatTop, 1500, 800);
    CArch& arch = *s->GetArch(0);
    ApplyDead(*s, arch);
    ApplyAxles(arch, TWO_AXLES);
    ApplyAxles(arch, {});
    const ArchLoads& l = arch.GetLoads();
    for (std::size_t i = 0; i < l.totalH.size(); ++i) {
        EXPECT_EQ(l.cumulativeLiveV[i], 0.0);
        EXPECT_EQ(l.totalH[i], l.cumulativeDeadH[i]);
        EXPECT_EQ(l.totalV[i], l.cumulativeDeadV[i]);
        EXPECT_EQ(l.totalM[i], l.cumulativeDeadM[i]);
    }
}

TEST(ArchLiveLoads, UnusableAxleValuesAddNothing)
{
    const auto s = OneArch(12, BackingType::None, 0, 0);
    CArch& arch = *s->GetArch(0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Axle& a : {Axle{3000, 100, 0, 2000}, Axle{3000, 100, 2500, 0},
                          Axle{nan, 100, 2500, 2000}, Axle{3000, nan, 2500, 2000}}) {
        ApplyAxles(arch, {a});
        for (double v : arch.GetLoads().cumulativeLiveM)
            EXPECT_EQ(v, 0.0);
    }
}

TEST(ArchLiveLoads, ArchWithoutGeometryTakesNoLoad)
{
    const auto s = OneArch(12, BackingType::None, 0, 0);
    CArch& arch = *s->GetArch(0);
    arch.SetRise(0.0);
    ASSERT_FALSE(arch.GenerateGeometry());
    ApplyAxles(arch, TWO_AXLES);
    ArchLoading(arch).ComputeForceVectors(1.0);
    for (double v : arch.GetLoads().totalV)
        EXPECT_EQ(v, 0.0);
    for (const CDoublePoint& p : arch.GetLoads().forceVectorEnds)
        EXPECT_EQ(p, CDoublePoint());
}

TEST(ArchLiveLoads, MinLoadScaleUsesTheHeaviestSegment)
{
    const auto s = OneArch(12, BackingType::FlatTop, 1500, 800);
    CArch& arch = *s->GetArch(0);
    EXPECT_EQ(ArchLoading(arch).GetMinLoadScale(400.0), std::numeric_limits<double>::max());
    ApplyDead(*s, arch);
    double heaviest = 0.0;
    for (int j = 0; j < 12; ++j)
        heaviest = std::max(heaviest, std::fabs(arch.GetLoads().deadV[At(j) + 1]));
    EXPECT_DOUBLE_EQ(ArchLoading(arch).GetMinLoadScale(400.0), 400.0 / heaviest);
}

TEST(ArchLiveLoads, ForceVectorsRunFromSegmentMidPointsAgainstTheForces)
{
    const auto s = OneArch(12, BackingType::FlatTop, 1500, 800);
    CArch& arch = *s->GetArch(0);
    ApplyDead(*s, arch);
    ApplyAxles(arch, TWO_AXLES);
    PlantResults(arch).loads.passiveH[3] = 7.5;
    const double scale = 2.0;
    ArchLoading(arch).ComputeForceVectors(scale);
    const ArchLoads& l = arch.GetLoads();
    const Polyline& E = arch.GetExtrados();
    for (int j = 0; j < 12; ++j) {
        const std::size_t k = At(j);
        const double h = l.deadH[k + 1] + l.liveH[k + 1] + l.passiveH[k + 1];
        const double v = l.deadV[k + 1] + l.liveV[k + 1];
        EXPECT_DOUBLE_EQ(l.forceVectorEnds[k].x, (E[k].x + E[k + 1].x) / 2.0 - h * scale);
        EXPECT_DOUBLE_EQ(l.forceVectorEnds[k].y, (E[k].y + E[k + 1].y) / 2.0 - v * scale);
    }
    // A scale that overflows leaves the arrows at their mid points.
    ArchLoading(arch).ComputeForceVectors(std::numeric_limits<double>::max());
    EXPECT_EQ(l.forceVectorEnds[5], CDoublePoint((E[5].x + E[6].x) / 2.0, (E[5].y + E[6].y) / 2.0));
}

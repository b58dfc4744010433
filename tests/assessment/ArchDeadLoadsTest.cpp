// Dead loads on an arch: layer pressures, ring weight, earth pressure and running sums.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "ArchLoadTestSupport.h"
#include "assessment/ArchLoading.h"
#include "assessment/Factors.h"
#include "model/Backing.h"
#include "model/Structure.h"

using namespace arch_loads_test;

namespace {

constexpr double PI = 3.14159265358979323846;
const double K0 = 1.0 - std::sin(FILL_ANGLE * PI / 180.0);

CFactors FactoredSet()
{
    CFactors f;
    f.UseFactoredSet();
    return f;
}

void ApplyDead(CStructure& s, CArch& arch, const CFactors& f = FactoredSet())
{
    ArchLoading(arch).ApplyDeadLoads(*s.GetRoad(), *s.GetFill(), f);
}

// Shoelace area (m²) of a closed polygon in mm.
double PolygonArea(const Polyline& p)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const CDoublePoint& a = p[i];
        const CDoublePoint& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0 / 1.0e6;
}

std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}

// Loaded outline of segment j: cut at the corners.
void LoadedEnds(const CArch& arch, int j, CDoublePoint& A, CDoublePoint& B)
{
    const Polyline& E = arch.GetExtrados();
    A = j == arch.GetCornerJoint(0) ? arch.GetCorner(0) : E[At(j)];
    B = j == arch.GetCornerJoint(1) ? arch.GetCorner(1) : E[At(j) + 1];
}

bool DeadKeepsHorizontal(const CArch& arch, int j)
{
    const int half = arch.GetSegmentCount() / 2;
    const Polyline& E = arch.GetExtrados();
    const double mid = (E[At(j)].y + E[At(j) + 1].y) / 2.0;
    if (j + 1 < half)
        return !(arch.GetBacking(0)->GetTouchPoint().y > mid);
    if (j + 1 > half)
        return !(arch.GetBacking(1)->GetTouchPoint().y > mid);
    return true;
}

// The dead loads as many small point forces: the ring weight at each segment's centroid and
// the linearly varying layer pressure integrated along each loaded outline.
std::vector<PointForce> DeadPointForces(const CArch& arch)
{
    constexpr int PIECES = 1000;
    const ArchLoads& loads = arch.GetLoads();
    const std::vector<double>& q = loads.verticalPressure;
    std::vector<PointForce> forces;
    for (int j = 0; j < arch.GetSegmentCount(); ++j) {
        const CDoublePoint& I = arch.GetEffectiveIntrados()[At(j)];
        const CDoublePoint& c = arch.GetSegmentCentroids()[At(j)];
        forces.push_back({j, CDoublePoint(I.x + c.x * 1000.0, I.y + c.y * 1000.0), 0.0,
                          loads.ringWeight[At(j)]});
        if (j < arch.GetCornerJoint(0) || j > arch.GetCornerJoint(1))
            continue;
        CDoublePoint A, B;
        LoadedEnds(arch, j, A, B);
        const bool keepH = DeadKeepsHorizontal(arch, j);
        for (int k = 0; k < PIECES; ++k) {
            const double t = (k + 0.5) / PIECES;
            const double qt = q[At(j)] * (1.0 - t) + q[At(j) + 1] * t;
            const CDoublePoint at(A.x + t * (B.x - A.x), A.y + t * (B.y - A.y));
            const double h = keepH ? K0 * qt * (B.y - A.y) / 1000.0 / PIECES : 0.0;
            forces.push_back({j, at, h, -qt * (B.x - A.x) / 1000.0 / PIECES});
        }
    }
    return forces;
}

// Pressure of the factored backing (unit weight 21), fill, surfacing and overlay over p.
double PressureAt(const CBacking& backing, const CDoublePoint& p)
{
    const double hb = backing.GetHeightAbove(p.x, p.y, false) / 1000.0;
    const double fillDepth = (ROAD_LEVEL - SURFACING_DEPTH - p.y) / 1000.0 - hb;
    return 21.0 * 1.15 * hb + 1.2 * FILL_WEIGHT * fillDepth + 1.75 * SURFACING_WEIGHT * 0.3 +
           1.75 * OVERLAY_WEIGHT * 0.1;
}

double Tolerance(double value)
{
    return 1e-5 * std::max(1.0, std::fabs(value));
}

} // namespace

TEST(ArchDeadLoads, HorizontalRoadOverUncutRingGivesLayerPressuresAndRingWeight)
{
    const auto s = OneArch(12, BackingType::None, 0, 0);
    CArch& arch = *s->GetArch(0);
    const CRoad& road = *s->GetRoad();
    for (double x : {-500.0, 0.0, 3000.0, 6500.0}) {
        ASSERT_DOUBLE_EQ(road.GetSurfaceLevel(x), ROAD_LEVEL + OVERLAY_DEPTH);
        ASSERT_DOUBLE_EQ(road.GetOverlayBaseLevel(x), ROAD_LEVEL);
        ASSERT_DOUBLE_EQ(road.GetSurfacingBaseLevel(x), ROAD_LEVEL - SURFACING_DEPTH);
    }
    ApplyDead(*s, arch);

    const ArchLoads& loads = arch.GetLoads();
    const Polyline& I = arch.GetIntrados();
    const Polyline& E = arch.GetExtrados();
    const double gammaRing = RING_WEIGHT * 1.15;
    for (int i = 0; i <= 12; ++i) {
        const double fillDepth = (ROAD_LEVEL - SURFACING_DEPTH - E[At(i)].y) / 1000.0;
        const double q = 1.2 * FILL_WEIGHT * fillDepth + 1.75 * SURFACING_WEIGHT * 0.3 +
                         1.75 * OVERLAY_WEIGHT * 0.1;
        EXPECT_NEAR(loads.verticalPressure[At(i)], q, 1e-9) << "joint " << i;
    }
    Polyline ring(I.begin(), I.end());
    ring.insert(ring.end(), E.rbegin(), E.rend());
    double totalWeight = 0.0;
    for (int j = 0; j < 12; ++j) {
        const std::size_t k = At(j);
        const double area = PolygonArea({I[k], I[k + 1], E[k + 1], E[k]});
        EXPECT_NEAR(loads.ringWeight[k], -gammaRing * area, 1e-9) << "segment " << j;
        totalWeight += loads.ringWeight[k];
        const double qMean = (loads.verticalPressure[k] + loads.verticalPressure[k + 1]) / 2.0;
        EXPECT_NEAR(loads.deadV[k + 1] - loads.ringWeight[k],
                    -qMean * (E[k + 1].x - E[k].x) / 1000.0, 1e-9);
        EXPECT_NEAR(loads.deadH[k + 1], K0 * qMean * (E[k + 1].y - E[k].y) / 1000.0, 1e-9);
    }
    EXPECT_NEAR(totalWeight, -gammaRing * PolygonArea(ring), 1e-9);
    EXPECT_EQ(loads.deadV[0], 0.0);
}

struct DeadCase {
    const char* name;
    std::function<std::unique_ptr<CStructure>()> build;
    int arch;
};

void PrintTo(const DeadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArchDeadLoadSums : public ::testing::TestWithParam<DeadCase> {};

TEST_P(ArchDeadLoadSums, AgreeWithBruteForceSumOfSegmentForces)
{
    const auto s = GetParam().build();
    CArch& arch = *s->GetArch(GetParam().arch);
    ApplyDead(*s, arch);
    const JointSums expected = BruteForceSums(arch, DeadPointForces(arch));
    const ArchLoads& loads = arch.GetLoads();
    for (std::size_t i = 0; i < expected.h.size(); ++i) {
        EXPECT_NEAR(loads.cumulativeDeadH[i], expected.h[i], Tolerance(expected.h[i])) << i;
        EXPECT_NEAR(loads.cumulativeDeadV[i], expected.v[i], Tolerance(expected.v[i])) << i;
        EXPECT_NEAR(loads.cumulativeDeadM[i], expected.m[i], Tolerance(expected.m[i])) << i;
        EXPECT_EQ(loads.totalH[i], loads.cumulativeDeadH[i]);
        EXPECT_EQ(loads.totalV[i], loads.cumulativeDeadV[i]);
        EXPECT_EQ(loads.totalM[i], loads.cumulativeDeadM[i]);
    }
    EXPECT_LT(loads.cumulativeDeadV[0], 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Bridges, ArchDeadLoadSums,
    ::testing::Values(
        DeadCase{"FlatTopBackings", [] { return OneArch(12, BackingType::FlatTop, 1500, 800); }, 0},
        DeadCase{"TangentialBackings", [] { return OneArch(16, BackingType::Tangential, 0, 1200); },
                 0},
        DeadCase{"MortarLoss", [] { return OneArch(12, BackingType::FlatTop, 0, 1000, 40); }, 0},
        DeadCase{"CutAtRightCorner", [] { return TwoArches(12); }, 0},
        DeadCase{"CutAtLeftCorner", [] { return TwoArches(12); }, 1}),
    [](const ::testing::TestParamInfo<DeadCase>& info) { return info.param.name; });

TEST(ArchDeadLoads, SymmetricArchBalancesAboutItsMidSpan)
{
    const auto s = OneArch(20, BackingType::FlatTop, 1500, 800);
    CArch& arch = *s->GetArch(0);
    ApplyDead(*s, arch);
    const ArchLoads& loads = arch.GetLoads();
    const double weight = loads.cumulativeDeadV[0];
    // The two haunches push equally at mirrored levels; the weight acts at mid-span (3 m).
    EXPECT_NEAR(loads.cumulativeDeadH[0], 0.0, 1e-9 * std::fabs(weight));
    EXPECT_NEAR(loads.cumulativeDeadM[0], -3.0 * weight, 1e-9 * std::fabs(weight));
    EXPECT_LT(loads.cumulativeDeadH[10], 0.0); // the right haunch pushes towards the crown
}

TEST(ArchDeadLoads, JointsAndSegmentsBeyondTheCornersCarryOnlyTheRingWeight)
{
    const auto s = TwoArches(12);
    struct Beyond {
        int arch;
        int joint;   // beyond the corner: no vertical pressure
        int corner;  // the joint at the corner: pressure of the corner point
        int segment; // outside the corners: only its ring weight
    };
    for (const Beyond& c : {Beyond{0, 12, 11, 11}, Beyond{1, 0, 1, 0}}) {
        CArch& arch = *s->GetArch(c.arch);
        ASSERT_EQ(arch.GetCornerJoint(c.arch == 0 ? 1 : 0), c.arch == 0 ? 10 : 1);
        ApplyDead(*s, arch);
        const ArchLoads& loads = arch.GetLoads();
        EXPECT_EQ(loads.verticalPressure[At(c.joint)], 0.0);
        const int side = c.arch == 0 ? 1 : 0;
        EXPECT_NEAR(loads.verticalPressure[At(c.corner)],
                    PressureAt(*arch.GetBacking(side), arch.GetCorner(side)), 1e-9);
        const std::size_t k = At(c.segment);
        ASSERT_LT(loads.ringWeight[k], 0.0);
        EXPECT_EQ(loads.deadH[k + 1], 0.0);
        EXPECT_EQ(loads.deadV[k + 1], loads.ringWeight[k]);
        EXPECT_DOUBLE_EQ(loads.deadM[k + 1],
                         -loads.ringWeight[k] * arch.GetSegmentCentroids()[k].x);
    }
}

TEST(ArchDeadLoads, SegmentsBelowTheTouchPointGetNoHorizontalPressure)
{
    // Tangential backings far above the crown touch the ring at the crown on both sides, so
    // every segment lies below a touch point; the dead-load rule keeps segment n/2 - 1 only.
    const auto s = OneArch(12, BackingType::Tangential, 0, 20000);
    CArch& arch = *s->GetArch(0);
    ASSERT_EQ(arch.GetBacking(0)->GetTouchJoint(), 6);
    ASSERT_EQ(arch.GetBacking(1)->GetTouchJoint(), 6);
    ApplyDead(*s, arch);
    const ArchLoads& loads = arch.GetLoads();
    for (int j = 0; j < 12; ++j) {
        const std::size_t k = At(j);
        EXPECT_LT(loads.deadV[k + 1], loads.ringWeight[k]) << "segment " << j;
        if (j == 5)
            EXPECT_GT(loads.deadH[k + 1], 0.0);
        else
            EXPECT_EQ(loads.deadH[k + 1], 0.0) << "segment " << j;
    }
}

TEST(ArchDeadLoads, BackingWeighsAsBackingAndDisplacesFill)
{
    const auto s = OneArch(12, BackingType::FlatTop, 1500, 1000);
    CArch& arch = *s->GetArch(0);
    ApplyDead(*s, arch);
    for (int i : {0, 1, 11, 12}) {
        const CBacking& backing = *arch.GetBacking(i > 6 ? 1 : 0);
        const CDoublePoint& E = arch.GetExtrados()[At(i)];
        ASSERT_GT(backing.GetHeightAbove(E.x, E.y, false), 0.0) << "joint " << i;
        EXPECT_NEAR(arch.GetLoads().verticalPressure[At(i)], PressureAt(backing, E), 1e-9);
    }
}

TEST(ArchDeadLoads, ArchWithoutGeometryIsLeftWithoutLoads)
{
    const auto s = OneArch(12, BackingType::FlatTop, 1500, 800);
    CArch& arch = *s->GetArch(0);
    ApplyDead(*s, arch);
    ASSERT_NE(arch.GetLoads().cumulativeDeadV[0], 0.0);
    arch.SetRise(0.0);
    ASSERT_FALSE(arch.GenerateGeometry());
    ApplyDead(*s, arch);
    const ArchLoads& loads = arch.GetLoads();
    for (const std::vector<double>* a :
         {&loads.verticalPressure, &loads.ringWeight, &loads.deadV, &loads.deadM,
          &loads.cumulativeDeadV, &loads.cumulativeDeadM, &loads.totalV})
        for (double v : *a)
            EXPECT_EQ(v, 0.0);
}

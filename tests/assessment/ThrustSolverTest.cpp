// Thrust solver: equilibrium of the hinge solution, hinge search and refinement, symmetry and
// scale invariance, the thrust adjustment and the failure codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "SolverTestSupport.h"
#include "assessment/ThrustLineChecks.h"
#include "assessment/ThrustSolver.h"
#include "support/PlantedResults.h"
#include "support/TestBridges.h"

using namespace solver_test;
using namespace test_bridges;

namespace {

// The value passed as the third argument to every ComputeThrustLine call here, so that plain,
// mirrored, scaled and rebuilt bridges are all solved at the same setting.
constexpr double kPhi = 35.0;

// One parametrised bridge: the span's values, an optional single axle at axleX carrying axleLoad,
// and the passive pressure setting for the arch. The name becomes the gtest parameter suffix, so
// it must be a unique valid identifier.
struct SolverCase {
    const char* name;
    SpanValues values;
    double axleX;    // no axle when negative
    double axleLoad; // kN
    // Passed unchanged to SetPassivePressure; the cases use 0 and 1.
    int passive;
};

// An elliptic span with a flat-top backing on the left and a tangential one on the right, so the
// arch is not symmetric even under dead load. Fields that are not set keep their SpanValues
// defaults.
SpanValues Elliptic()
{
    SpanValues v;
    v.shape = ArchShape::Elliptic;
    v.span = 8000.0;
    v.rise = 2500.0;
    v.leftType = BackingType::FlatTop;
    v.rightType = BackingType::Tangential;
    return v;
}

// A pointed span with flat-top backings of equal height 1200 on both sides. The backing-hinge test
// relies on this equality when it expects the two backing hinges to mirror each other.
SpanValues Pointed()
{
    SpanValues v;
    v.shape = ArchShape::Pointed;
    v.rise = 3000.0;
    v.quarterRise = 2400.0;
    v.roadLevel = 4000.0;
    v.leftType = BackingType::FlatTop;
    v.rightType = BackingType::FlatTop;
    v.leftHeight = v.rightHeight = 1200.0;
    return v;
}

// The default span with mortar loss 25 and 40 segments, an even count, so joint n/2 = 20 is the
// middle joint that the symmetry test expects for the crown hinge.
SpanValues WithMortarLoss()
{
    SpanValues v;
    v.mortarLoss = 25.0;
    v.segments = 40;
    return v;
}

// Shared by the parametrised suite and by the scaling test, which iterates it directly. Entries
// with axleX -1 carry dead load only.
const SolverCase kSolverCases[] = {
    {"SegmentalDeadLoad", SpanValues{}, -1.0, 0.0, 0},
    {"SegmentalQuarterAxle", SpanValues{}, 1500.0, 100.0, 0},
    {"SegmentalQuarterAxlePassive", SpanValues{}, 1500.0, 100.0, 1},
    {"SemicircleCrownAxlePassive", SemicircleSpan(), 3000.0, 600.0, 1},
    {"SemicircleQuarterAxlePassive", SemicircleSpan(), 1500.0, 300.0, 1},
    {"EllipticBackingsAxle", Elliptic(), 5000.0, 120.0, 0},
    {"EllipticBackingsAxlePassive", Elliptic(), 2000.0, 120.0, 1},
    {"PointedBackings", Pointed(), 2500.0, 80.0, 0},
    {"MortarLossFortySegments", WithMortarLoss(), 4200.0, 90.0, 0},
};

// Fixture type only; each test builds its own bridge through BuildCase, so no state carries from
// one test to the next.
class SolverCaseTest : public ::testing::TestWithParam<SolverCase> {};

// Gives names such as
// Arches/SolverCaseTest.WorkingForceHasNoMomentAboutTheSolvedHinges/SegmentalDeadLoad.
std::string CaseName(const ::testing::TestParamInfo<SolverCase>& info)
{
    return info.param.name;
}

// Builds the case's bridge with its dead load and axle; the arch is the structure's only one.
std::unique_ptr<CStructure> BuildCase(const SolverCase& c, const CFactors& factors)
{
    auto s = SingleSpan(c.values);
    ApplyDeadLoads(*s, factors);
    // A negative axleX means dead load only, so ApplyAxle is skipped; 0 itself still places an
    // axle.
    if (c.axleX >= 0.0)
        ApplyAxle(*s, c.axleX, c.axleLoad);
    // Set after loading and before any solve, so the first ComputeThrustLine already runs with
    // this setting.
    s->GetArch(0)->SetPassivePressure(c.passive);
    return s;
}

TEST_P(SolverCaseTest, WorkingForceHasNoMomentAboutTheSolvedHinges)
{
    const CFactors factors;
    auto s = BuildCase(GetParam(), factors);
    CArch& arch = *s->GetArch(0);
    ThrustSolver solver(arch);
    // Both end flags are true for a lone span. The three-span test passes them only for the first
    // and last arches.
    ASSERT_TRUE(solver.ComputeThrustLine(true, true, kPhi, factors));
    EXPECT_EQ(arch.GetWorking().result, ThrustResult::OK);
    EXPECT_EQ(arch.GetFinal().result, ThrustResult::OK);
    // The 1e-6 bound is absolute, in whatever units MomentAboutHinge returns.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(MomentAboutHinge(arch, solver.GetSolvedHinge(k)), 0.0, 1e-6) << "hinge " << k;
    // The refinement settled: the solved hinges lie within 0.001 of the placed ones.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(solver.GetSolvedHinge(k).GetJoint(), arch.GetHinge(k).GetJoint());
        EXPECT_LT(
            std::fabs(solver.GetSolvedHinge(k).GetParameter() - arch.GetHinge(k).GetParameter()),
            0.001);
    }
}

TEST_P(SolverCaseTest, JointForcesStepBySegmentLoads)
{
    const CFactors factors;
    auto s = BuildCase(GetParam(), factors);
    CArch& arch = *s->GetArch(0);
    ASSERT_TRUE(ThrustSolver(arch).ComputeThrustLine(true, true, kPhi, factors));
    // The flag is false for the working solution and true for the final one, so each is checked
    // against the segment loads under its own rule.
    ExpectForcesStepBySegmentLoads(arch, arch.GetWorking(), false);
    ExpectForcesStepBySegmentLoads(arch, arch.GetFinal(), true);
    // The thrust acts at joint n.
    const std::size_t n = static_cast<std::size_t>(arch.GetSegmentCount());
    EXPECT_DOUBLE_EQ(arch.GetWorking().jointH[n], arch.GetWorking().h0);
    EXPECT_DOUBLE_EQ(arch.GetWorking().jointV[n], arch.GetWorking().v0);
    EXPECT_DOUBLE_EQ(arch.GetWorking().jointM[n], -arch.GetWorking().m0);
}

TEST_P(SolverCaseTest, HingesLieInsideTheRingAndZonesWithinHalfTheJoint)
{
    const CFactors factors;
    auto s = BuildCase(GetParam(), factors);
    CArch& arch = *s->GetArch(0);
    ASSERT_TRUE(ThrustSolver(arch).ComputeThrustLine(true, true, kPhi, factors));
    const int n = arch.GetSegmentCount();
    const CHinge& left = arch.GetHinge(0);
    const CHinge& crown = arch.GetHinge(1);
    const CHinge& right = arch.GetHinge(2);
    // The left hinge lies strictly before the crown hinge, which may share a joint with the right
    // hinge; the right hinge stays within joint n.
    EXPECT_LT(left.GetJoint(), crown.GetJoint());
    EXPECT_LE(crown.GetJoint(), right.GetJoint());
    EXPECT_LE(right.GetJoint(), n);
    // The outer hinges lie in (0, 0.5] and the crown hinge in [0.5, 1), so they sit on opposite
    // halves of their joints.
    EXPECT_GT(left.GetParameter(), 0.0);
    EXPECT_LE(left.GetParameter(), 0.5);
    EXPECT_GE(crown.GetParameter(), 0.5);
    EXPECT_LT(crown.GetParameter(), 1.0);
    EXPECT_LE(right.GetParameter(), 0.5);
    // Only the sign of the crown horizontal force is checked here.
    EXPECT_GT(ThrustSolver::GetCrownHorizontalForce(arch), 0.0);
}

// The settled hinges lie half the last working zone inside the ring, measured on the joint
// lengths that the checks and the report use, to the last bit.
TEST_P(SolverCaseTest, SettledHingesSitHalfAWorkingZoneInsideTheJointLength)
{
    const CFactors factors;
    auto s = BuildCase(GetParam(), factors);
    CArch& arch = *s->GetArch(0);
    ASSERT_TRUE(ThrustSolver(arch).ComputeThrustLine(true, true, kPhi, factors));
    const CThrustLine& w = arch.GetWorking().line;
    for (int k = 0; k < 3; ++k) {
        const CHinge& h = arch.GetHinge(k);
        const std::size_t j = static_cast<std::size_t>(h.GetJoint());
        const double length = arch.GetJointLength(h.GetJoint());
        const double zone = w.GetUpperLimits()[j] - w.GetLowerLimits()[j];
        // Crown hinge: half a zone in from the far end; outer hinges: half a zone from the near
        // end. For example, length 0.38 and zone 0.1 give a crown parameter of 0.33/0.38 ≈ 0.868
        // and outer parameters of 0.05/0.38 ≈ 0.132.
        const double expected = k == 1 ? (length - zone / 2.0) / length : zone / 2.0 / length;
        // Exact equality holds only if the solver forms the parameter with this same expression,
        // dividing by the same GetJointLength value.
        EXPECT_EQ(h.GetParameter(), expected) << "hinge " << k;
    }
}

// The solver draws the final zone lines as the checks draw them from the line alone, to the
// last bit.
TEST_P(SolverCaseTest, FinalZoneLinesAreTheChecksOwn)
{
    const CFactors factors;
    auto s = BuildCase(GetParam(), factors);
    CArch& arch = *s->GetArch(0);
    ASSERT_TRUE(ThrustSolver(arch).ComputeThrustLine(true, true, kPhi, factors));
    const CThrustLine& solved = arch.GetFinal().line;
    // The copy keeps the solved limits but has its zone polylines zeroed, so any match afterwards
    // must come from BuildZoneLines itself, not from values left in the copy.
    CThrustLine redrawn = solved;
    for (Polyline* zone : {&redrawn.GetUpperZoneLine(), &redrawn.GetLowerZoneLine()})
        std::fill(zone->begin(), zone->end(), CDoublePoint());
    ThrustLineChecks(arch).BuildZoneLines(redrawn);
    EXPECT_EQ(redrawn.GetUpperZoneLine(), solved.GetUpperZoneLine());
    EXPECT_EQ(redrawn.GetLowerZoneLine(), solved.GetLowerZoneLine());
}

// Creates one instance of every SolverCaseTest test for each kSolverCases entry.
INSTANTIATE_TEST_SUITE_P(Arches, SolverCaseTest, ::testing::ValuesIn(kSolverCases), CaseName);

TEST(ThrustSolver, ArchesOfAThreeSpanBridgeBalanceAtTheirHinges)
{
    const CFactors factors;
    // Axle positions spread along the whole bridge. Each pass builds a fresh bridge, so loads from
    // earlier positions never pile up.
    for (double x : {2000.0, 10600.0, 18200.0}) {
        auto s = ThreeSpans(20);
        ApplyDeadLoads(*s, factors);
        // The middle arch's corner joints are neither -1 nor the segment count 20, so the middle
        // span is cut inside the ring at both piers.
        ASSERT_NE(s->GetArch(1)->GetCornerJoint(0), -1);
        ASSERT_NE(s->GetArch(1)->GetCornerJoint(1), 20);
        ApplyAxle(*s, x, 150.0);
        for (int i = 0; i < 3; ++i) {
            CArch& arch = *s->GetArch(i);
            arch.SetPassivePressure(1);
            ThrustSolver solver(arch);
            // Only the first arch gets the first flag true, and only the last arch gets the
            // second; the middle arch gets false for both.
            ASSERT_TRUE(solver.ComputeThrustLine(i == 0, i == 2, kPhi, factors)) << x << " " << i;
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(MomentAboutHinge(arch, solver.GetSolvedHinge(k)), 0.0, 1e-6);
            ExpectForcesStepBySegmentLoads(arch, arch.GetWorking(), false);
            ExpectForcesStepBySegmentLoads(arch, arch.GetFinal(), true);
        }
        // The middle span, cut at both piers, takes no passive pressure.
        EXPECT_EQ(s->GetArch(1)->GetFinal().h0, s->GetArch(1)->GetWorking().h0);
        // The sum of the two multipliers must be zero, which fits the final h0 being equal to the
        // working h0.
        EXPECT_EQ(s->GetArch(1)->GetPassiveMultiplier(0) + s->GetArch(1)->GetPassiveMultiplier(1),
                  0.0);
    }
}

TEST(ThrustSolver, SymmetricArchUnderDeadLoadHasItsCrownHingeAtTheCrown)
{
    const CFactors factors;
    // Three spans taken as symmetric, all under dead load only. The crown hinge must land on joint
    // n/2 (integer division) and the outer hinges on joints j and n-j.
    for (const SpanValues& v : {SpanValues{}, SemicircleSpan(), WithMortarLoss()}) {
        auto s = SingleSpan(v);
        ApplyDeadLoads(*s, factors);
        CArch& arch = *s->GetArch(0);
        ASSERT_TRUE(ThrustSolver(arch).ComputeThrustLine(true, true, kPhi, factors));
        const int n = arch.GetSegmentCount();
        EXPECT_EQ(arch.GetHinge(1).GetJoint(), n / 2);
        EXPECT_EQ(arch.GetHinge(0).GetJoint(), n - arch.GetHinge(2).GetJoint());
        // Outer hinge parameters must agree to 1e-3, not exactly, because the two sides are solved
        // separately.
        EXPECT_NEAR(arch.GetHinge(0).GetParameter(), arch.GetHinge(2).GetParameter(), 1e-3);
    }
}

struct MirrorCase {
    const char* name;
    SpanValues values;
    double axleX;
};

class MirrorTest : public ::testing::TestWithParam<MirrorCase> {};

// Swaps only the backing types. The shape and the backing heights are left as they are; the
// mirrored cases either leave the heights at their defaults or set both to the same value.
SpanValues Mirrored(SpanValues v)
{
    std::swap(v.leftType, v.rightType);
    return v;
}

// Hinge k of the mirrored arch that corresponds to hinge k of the original.
int MirrorHinge(int k)
{
    // Hinges 0 and 2 swap, as do backing hinges 3 and 4, while crown hinge 1 maps to itself; k
    // must lie in 0..4.
    static const int mirror[] = {2, 1, 0, 4, 3};
    return mirror[k];
}

TEST_P(MirrorTest, MirroredArchAndLoadMirrorTheHinges)
{
    const CFactors factors;
    const MirrorCase& c = GetParam();
    auto a = SingleSpan(c.values);
    auto b = SingleSpan(Mirrored(c.values));
    ApplyDeadLoads(*a, factors);
    ApplyDeadLoads(*b, factors);
    ApplyAxle(*a, c.axleX, 120.0);
    // The mirrored axle sits at span minus x. For example, in the elliptic case span 8000 with
    // axle 2500 gives 5500 on the mirrored bridge.
    ApplyAxle(*b, c.values.span - c.axleX, 120.0);
    CArch& archA = *a->GetArch(0);
    CArch& archB = *b->GetArch(0);
    ASSERT_TRUE(ThrustSolver(archA).ComputeThrustLine(true, true, kPhi, factors));
    ASSERT_TRUE(ThrustSolver(archB).ComputeThrustLine(true, true, kPhi, factors));
    const int n = archA.GetSegmentCount();
    for (int k = 0; k < 3; ++k) {
        const CHinge& h = archA.GetHinge(k);
        const CHinge& m = archB.GetHinge(MirrorHinge(k));
        // Joint j counted from one end corresponds to joint n - j from the other. With n = 20, for
        // example, joint 3 maps to joint 17.
        EXPECT_EQ(h.GetJoint(), n - m.GetJoint()) << "hinge " << k;
        EXPECT_NEAR(h.GetParameter(), m.GetParameter(), 1e-3) << "hinge " << k;
    }
    // Backing hinges are compared by joint only; their parameters are not checked.
    for (int k = 3; k < 5; ++k)
        EXPECT_EQ(archA.GetHinge(k).GetJoint(), n - archB.GetHinge(MirrorHinge(k)).GetJoint());
    double offsetA = 0.0, backingA = 0.0, offsetB = 0.0, backingB = 0.0;
    // Both arches must get the same verdict from Evaluate and offsets within 1e-3. The backing
    // outputs are filled in but not compared.
    EXPECT_EQ(ThrustLineChecks(archA).Evaluate(archA.GetFinal().line, offsetA, backingA),
              ThrustLineChecks(archB).Evaluate(archB.GetFinal().line, offsetB, backingB));
    EXPECT_NEAR(offsetA, offsetB, 1e-3);
}

const MirrorCase kMirrorCases[] = {
    {"SegmentalQuarter", SpanValues{}, 1500.0},    {"SegmentalNearCrown", SpanValues{}, 2600.0},
    {"SemicircleThird", SemicircleSpan(), 2000.0}, {"EllipticUnequalBackings", Elliptic(), 2500.0},
    {"PointedFlatTopBackings", Pointed(), 1000.0},
};

INSTANTIATE_TEST_SUITE_P(Arches, MirrorTest, ::testing::ValuesIn(kMirrorCases),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) {
                             return std::string(info.param.name);
                         });

// Every unit weight, load and strength times the same factor.
SpanValues Scaled(SpanValues v, double f)
{
    // Geometry is left untouched. With the axle load also multiplied by f in the test, every force
    // and the strength scale together, which is why hinges, zone fractions and verdicts are
    // expected to stay the same.
    v.strength *= f;
    v.unitWeight *= f;
    v.backingUnitWeight *= f;
    v.fillUnitWeight *= f;
    v.surfacingUnitWeight *= f;
    return v;
}

TEST(ThrustSolver, ScalingWeightsLoadsAndStrengthChangesNoHingeZoneOrVerdict)
{
    const CFactors factors;
    // Iterates kSolverCases directly, passive cases included, solving each base bridge once and
    // comparing it against two scaled copies.
    for (const SolverCase& c : kSolverCases) {
        auto base = BuildCase(c, factors);
        CArch& a = *base->GetArch(0);
        ASSERT_TRUE(ThrustSolver(a).ComputeThrustLine(true, true, kPhi, factors)) << c.name;
        // One factor below 1 and one above, so the invariance is checked in both directions.
        for (double f : {0.25, 3.0}) {
            SolverCase scaled = c;
            scaled.values = Scaled(c.values, f);
            scaled.axleLoad = c.axleLoad * f;
            auto other = BuildCase(scaled, factors);
            CArch& b = *other->GetArch(0);
            ASSERT_TRUE(ThrustSolver(b).ComputeThrustLine(true, true, kPhi, factors)) << c.name;
            // Checks all HINGE_COUNT hinges, the backing ones included, to 1e-9.
            for (int k = 0; k < CArch::HINGE_COUNT; ++k) {
                EXPECT_EQ(a.GetHinge(k).GetJoint(), b.GetHinge(k).GetJoint()) << c.name;
                EXPECT_NEAR(a.GetHinge(k).GetParameter(), b.GetHinge(k).GetParameter(), 1e-9)
                    << c.name;
            }
            const CThrustLine& la = a.GetFinal().line;
            const CThrustLine& lb = b.GetFinal().line;
            // i runs through n inclusive to cover all n+1 joints. The limits are compared as
            // fractions of the joint length, which is the same in both arches because the geometry
            // is unchanged.
            for (int i = 0; i <= a.GetSegmentCount(); ++i) {
                const std::size_t j = static_cast<std::size_t>(i);
                const double length = a.GetJointLength(i);
                EXPECT_NEAR(la.GetUpperLimits()[j] / length, lb.GetUpperLimits()[j] / length, 1e-9);
                EXPECT_NEAR(la.GetLowerLimits()[j] / length, lb.GetLowerLimits()[j] / length, 1e-9);
            }
            double oa = 0.0, ba = 0.0, ob = 0.0, bb = 0.0;
            EXPECT_EQ(ThrustLineChecks(a).Evaluate(la, oa, ba),
                      ThrustLineChecks(b).Evaluate(lb, ob, bb))
                << c.name;
            EXPECT_NEAR(oa, ob, 1e-9) << c.name;
        }
    }
}

// ---- failure codes ----

SpanValues FlatSpan()
{
    // A flat span of 8 segments with rise 0 and equal crown and springing thickness of 500. The
    // hinge-placement and hinge-search tests build on its joints 0..8, with joint 4 as the middle
    // one.
    SpanValues v;
    v.shape = ArchShape::Flat;
    v.span = 4000.0;
    v.rise = 0.0;
    v.crown = 500.0;
    v.springing = 500.0;
    v.segments = 8;
    v.roadLevel = 1200.0;
    return v;
}

TEST(ThrustSolver, WeakMasonryGivesZoneThickerThanRing)
{
    const CFactors factors;
    SpanValues v;
    // A strength this low makes the zone depth, which is force over design strength, exceed the
    // ring. Both solutions then carry the code, and the call returns false.
    v.strength = 0.05;
    auto s = SingleSpan(v);
    ApplyDeadLoads(*s, factors);
    CArch& arch = *s->GetArch(0);
    EXPECT_FALSE(ThrustSolver(arch).ComputeThrustLine(true, true, kPhi, factors));
    EXPECT_EQ(arch.GetWorking().result, ThrustResult::ZoneThickerThanRing);
    EXPECT_EQ(arch.GetFinal().result, ThrustResult::ZoneThickerThanRing);
}

TEST(ThrustSolver, WeightlessArchGivesNormalForceZero)
{
    CFactors none;
    // The zeros in this factor set, applied through ApplyDeadLoads, are expected to leave the arch
    // without weight, so the solver finds a zero or tensile normal force.
    none.SetCurrent(FactorSet{1.0, 0.0, 0.0, 0.0, 1.0, 1.0});
    auto s = SingleSpan(SpanValues{});
    ApplyDeadLoads(*s, none);
    CArch& arch = *s->GetArch(0);
    EXPECT_FALSE(ThrustSolver(arch).ComputeThrustLine(true, true, kPhi, none));
    EXPECT_EQ(arch.GetWorking().result, ThrustResult::NormalForceZeroOrTensile);
    EXPECT_EQ(arch.GetFinal().result, ThrustResult::NormalForceZeroOrTensile);
}

TEST(ThrustSolver, ArchWithoutGeometryGivesFailedToCalculateOffsets)
{
    const CFactors factors;
    SpanValues v;
    v.rise = 0.0; // no circular arch has no rise
    auto s = SingleSpan(v);
    ApplyDeadLoads(*s, factors);
    CArch& flat = *s->GetArch(0);
    // Neither the flat circular span nor the default-constructed CArch below has geometry, and
    // both must give FailedToCalculateOffsets in both solutions.
    ASSERT_FALSE(flat.HasGeometry());
    CArch empty;
    for (CArch* arch : {&flat, &empty}) {
        EXPECT_FALSE(ThrustSolver(*arch).ComputeThrustLine(true, true, kPhi, factors));
        EXPECT_EQ(arch->GetWorking().result, ThrustResult::FailedToCalculateOffsets);
        EXPECT_EQ(arch->GetFinal().result, ThrustResult::FailedToCalculateOffsets);
    }
}

struct HingePlacement {
    const char* name;
    int joints[3];
    double parameters[3];
};

TEST(ThrustSolver, HingesInLineOrAtOneXCannotGiveReactions)
{
    const CFactors factors;
    auto s = SingleSpan(FlatSpan());
    ApplyDeadLoads(*s, factors);
    CArch& arch = *s->GetArch(0);
    // Each placement makes the three-hinge reactions unsolvable: all three hinges on one straight
    // face of the flat ring, or two of them on the same middle joint, where they share one x.
    const HingePlacement cases[] = {
        {"AllOnTheIntrados", {0, 4, 8}, {0.0, 0.0, 0.0}},
        {"AllOnTheExtrados", {0, 4, 8}, {1.0, 1.0, 1.0}},
        {"CrownAndRightOnTheVerticalCrownJoint", {0, 4, 4}, {0.2, 0.9, 0.1}},
        {"LeftAndRightOnTheVerticalCrownJoint", {4, 1, 4}, {0.2, 0.9, 0.1}},
    };
    for (const HingePlacement& c : cases) {
        // h0 is planted as 7 before each attempt, so the later check shows that a failed
        // SolveThreeHingeThrust leaves working.h0 untouched.
        PlantResults(arch).working.h0 = 7.0;
        for (int k = 0; k < 3; ++k)
            PlantHinge(arch, k).SetPosition(c.joints[k], c.parameters[k], arch);
        EXPECT_EQ(ThrustSolver(arch).SolveThreeHingeThrust(),
                  ThrustResult::FailedToComputeReactions)
            << c.name;
        EXPECT_EQ(arch.GetWorking().h0, 7.0) << c.name;
    }
    for (int k = 0; k < 3; ++k)
        PlantHinge(arch, k).SetPosition(k * 4, k == 1 ? 0.8 : 0.2, arch);
    EXPECT_EQ(ThrustSolver(arch).SolveThreeHingeThrust(), ThrustResult::OK);
    // SolveThreeHingeThrust gives only the thrust. ComputeWorkingJointForces is called before
    // MomentAboutHinge, so the moments are taken from forces of the new thrust.
    ThrustSolver(arch).ComputeWorkingJointForces();
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(MomentAboutHinge(arch, arch.GetHinge(k)), 0.0, 1e-9);
}

// A working line on a flat arch of 8 segments whose zone limits are given as fractions of
// each joint's length.
class HingeSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        structure = SingleSpan(FlatSpan());
        // Geometry is rebuilt explicitly since no loads are applied here; the assert stops every
        // test of this fixture if the flat span has none.
        structure->RebuildGeometry();
        arch = structure->GetArch(0);
        ASSERT_TRUE(arch->HasGeometry());
    }
    // lower and upper need n+1 = 9 fractions each. Each fraction is multiplied by that joint's
    // length; for example, 0.2 on a joint of length 500 gives a limit of 100.
    void SetZones(const std::vector<double>& lower, const std::vector<double>& upper)
    {
        CThrustLine& line = PlantResults(*arch).working.line;
        for (int i = 0; i <= arch->GetSegmentCount(); ++i) {
            const std::size_t j = static_cast<std::size_t>(i);
            line.GetLowerLimits()[j] = lower[j] * arch->GetJointLength(i);
            line.GetUpperLimits()[j] = upper[j] * arch->GetJointLength(i);
        }
    }
    // The parameters are fixed at 0.1, 0.9 and 0.1; the cases vary only the joints.
    void SetHingeJoints(int j0, int j1, int j2)
    {
        PlantHinge(*arch, 0).SetPosition(j0, 0.1, *arch);
        PlantHinge(*arch, 1).SetPosition(j1, 0.9, *arch);
        PlantHinge(*arch, 2).SetPosition(j2, 0.1, *arch);
    }
    std::unique_ptr<CStructure> structure;
    CArch* arch = nullptr;
};

struct SearchCase {
    const char* name;
    int hinges[3];
    std::vector<double> lower;
    std::vector<double> upper;
    int expected[3];
    // The expected return of FindCriticalJoints. It is false only in the case where no joint
    // moves.
    bool changed;
};

TEST_F(HingeSearchTest, FindCriticalJointsTakesTheExtremeZones)
{
    // Nine equal fractions, one per joint of the 8-segment flat span.
    const std::vector<double> level(9, 0.2);
    // The crown goes to the largest upper limit (0.3 at joint 5). Between equal maxima it takes
    // the earlier joint (2 over 5). It ignores the 0.4 limits at joints 1, 2, 6 and 7 while the
    // outer hinges are at 2 and 6. The outer hinges go to the smallest lower limit on each side
    // (0.05 at joint 2, 0.15 at joint 7), and the right hinge may land on the crown joint itself
    // (0.0 at joint 4).
    const SearchCase cases[] = {
        {"NothingMoves", {0, 4, 8}, level, level, {0, 4, 8}, false},
        {"HighestUpperIsCrown",
         {0, 4, 8},
         level,
         {0.2, 0.2, 0.2, 0.2, 0.2, 0.3, 0.2, 0.2, 0.2},
         {0, 5, 8},
         true},
        {"TiesKeepTheEarlierJoint",
         {0, 4, 8},
         level,
         {0.2, 0.2, 0.3, 0.2, 0.2, 0.3, 0.2, 0.2, 0.2},
         {0, 2, 8},
         true},
        {"CrownSearchSkipsTheSpringingHinges",
         {2, 4, 6},
         level,
         {0.2, 0.4, 0.4, 0.2, 0.2, 0.2, 0.4, 0.4, 0.2},
         {0, 4, 8},
         true},
        {"LowestLowerLeftOfCrown",
         {0, 4, 8},
         {0.2, 0.1, 0.05, 0.2, 0.2, 0.2, 0.2, 0.15, 0.2},
         level,
         {2, 4, 7},
         true},
        {"RightSearchStartsAtTheCrown",
         {0, 4, 8},
         {0.2, 0.2, 0.2, 0.2, 0.0, 0.2, 0.2, 0.2, 0.2},
         level,
         {0, 4, 4},
         true},
    };
    for (const SearchCase& c : cases) {
        SetZones(c.lower, c.upper);
        SetHingeJoints(c.hinges[0], c.hinges[1], c.hinges[2]);
        // The outputs start at -1, so any joint the call leaves unset fails the comparison.
        int j[3] = {-1, -1, -1};
        EXPECT_EQ(ThrustSolver(*arch).FindCriticalJoints(j[0], j[1], j[2]), c.changed) << c.name;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(j[k], c.expected[k]) << c.name << " hinge " << k;
    }
}

struct ZoneCase {
    const char* name;
    double widths[3]; // zone widths at joints 1, 4 and 7 over their joint lengths
    ThrustResult expected;
};

TEST_F(HingeSearchTest, PlaceHingesAtZonesPutsHingesHalfAZoneInside)
{
    const ZoneCase cases[] = {
        {"ThinZones", {0.1, 0.2, 0.3}, ThrustResult::OK},
        {"HingesAtMidJoint", {1.0, 1.0, 1.0}, ThrustResult::OK},
        {"LeftPastMidJoint", {1.02, 0.1, 0.1}, ThrustResult::ZoneThickerThanRing},
        {"CrownPastMidJoint", {0.1, 1.2, 0.1}, ThrustResult::ZoneThickerThanRing},
        {"RightPastMidJoint", {0.1, 0.1, 1.4}, ThrustResult::ZoneThickerThanRing},
    };
    for (const ZoneCase& c : cases) {
        // All lower limits are zero, so each zone's width equals its upper fraction; joints other
        // than 1, 4 and 7 keep 0.2.
        std::vector<double> upper(9, 0.2);
        upper[1] = c.widths[0];
        upper[4] = c.widths[1];
        upper[7] = c.widths[2];
        SetZones(std::vector<double>(9, 0.0), upper);
        // Half a zone wider than the joint passes mid-joint. Width 1.02 puts the hinge at 0.51 >
        // 0.5 and gives ZoneThickerThanRing; width 1.0 gives exactly 0.5, which is still OK.
        EXPECT_EQ(ThrustSolver(*arch).PlaceHingesAtZones(1, 4, 7), c.expected) << c.name;
        // The hinges move whatever the result.
        const int joints[3] = {1, 4, 7};
        // For example, widths 0.1, 0.2 and 0.3 give parameters 0.05, 1 - 0.1 = 0.9 and 0.15.
        const double parameters[3] = {c.widths[0] / 2.0, 1.0 - c.widths[1] / 2.0,
                                      c.widths[2] / 2.0};
        for (int k = 0; k < 3; ++k) {
            const CHinge& h = arch->GetHinge(k);
            EXPECT_EQ(h.GetJoint(), joints[k]) << c.name;
            EXPECT_NEAR(h.GetParameter(), parameters[k], 1e-12) << c.name;
            // The hinge's stored point must match, to double precision, the point that
            // PointOnJoint gives for its joint and parameter.
            const CDoublePoint p = arch->PointOnJoint(joints[k], h.GetParameter());
            EXPECT_DOUBLE_EQ(h.GetPoint().x, p.x) << c.name;
            EXPECT_DOUBLE_EQ(h.GetPoint().y, p.y) << c.name;
        }
    }
}

TEST(ThrustSolver, RefinementFailsWhileTheCrownHingeStillMoves)
{
    const CFactors factors;
    auto s = SingleSpan(SpanValues{});
    ApplyDeadLoads(*s, factors);
    ApplyAxle(*s, 1500.0, 100.0);
    CArch& arch = *s->GetArch(0);
    // A full solve first, to get the settled hinges; each RefineHinges call below starts from them
    // with only the crown hinge displaced.
    ASSERT_TRUE(ThrustSolver(arch).ComputeThrustLine(true, true, kPhi, factors));
    const int j0 = arch.GetHinge(0).GetJoint();
    const int j1 = arch.GetHinge(1).GetJoint();
    const int j2 = arch.GetHinge(2).GetJoint();
    const double settled[3] = {arch.GetHinge(0).GetParameter(), arch.GetHinge(1).GetParameter(),
                               arch.GetHinge(2).GetParameter()};
    // Move only the crown hinge; one iteration brings it back but not within 0.001.
    PlantHinge(arch, 1).SetPosition(j1, settled[1] - 0.02, arch);
    // With an iteration limit of 1, the single pass moves the crown hinge by at least 0.001, which
    // the refinement still counts as unsettled, so it gives FailedToRefineHingeOffsets.
    EXPECT_EQ(ThrustSolver(arch).RefineHinges(j0, j1, j2, 1, factors),
              ThrustResult::FailedToRefineHingeOffsets);
    // Even when the refinement fails, the outer hinges stay within 0.001 of their settled values.
    EXPECT_LT(std::fabs(arch.GetHinge(0).GetParameter() - settled[0]), 0.001);
    EXPECT_LT(std::fabs(arch.GetHinge(2).GetParameter() - settled[2]), 0.001);
    EXPECT_GE(std::fabs(arch.GetHinge(1).GetParameter() - (settled[1] - 0.02)), 0.001);
    // The same displacement is planted again, so the 20-iteration run starts from the same state
    // as the failed one.
    PlantHinge(arch, 1).SetPosition(j1, settled[1] - 0.02, arch);
    EXPECT_EQ(ThrustSolver(arch).RefineHinges(j0, j1, j2, 20, factors), ThrustResult::OK);
    EXPECT_NEAR(arch.GetHinge(1).GetParameter(), settled[1], 0.001);
}

TEST(ThrustSolver, BackingHingesStartWhereTheBackingsTouchTheExtrados)
{
    const CFactors factors;
    SpanValues v = Pointed();
    auto s = SingleSpan(v);
    ApplyDeadLoads(*s, factors);
    CArch& arch = *s->GetArch(0);
    // Only PlaceBackingHinges runs, with no thrust solve; the arch has dead load only.
    ThrustSolver(arch).PlaceBackingHinges();
    const int n = arch.GetSegmentCount();
    const Polyline& E = arch.GetExtrados();
    const CBacking& right = *arch.GetBacking(1);
    const CBacking& left = *arch.GetBacking(0);
    // Right backing hinge 3: start at the touch joint and step one joint right when the touch
    // point lies below the mean extrados height of that joint and the next, unless the touch joint
    // is already n.
    int k = right.GetTouchJoint();
    if (k < n && right.GetTouchPoint().y < (E[k].y + E[k + 1].y) / 2.0)
        ++k;
    EXPECT_EQ(arch.GetHinge(3).GetJoint(), k);
    // Left backing hinge 4: the same rule, stepping one joint left, unless the touch joint is
    // already 0.
    k = left.GetTouchJoint();
    if (k > 0 && left.GetTouchPoint().y < (E[k].y + E[k - 1].y) / 2.0)
        --k;
    EXPECT_EQ(arch.GetHinge(4).GetJoint(), k);
    // Pointed() gives equal flat-top backings, so the backing hinges sit at joints j and n - j.
    EXPECT_EQ(arch.GetHinge(3).GetJoint(), n - arch.GetHinge(4).GetJoint());
    EXPECT_GT(arch.GetHinge(4).GetJoint(), 0);
    // Parameter 1.0 and the matching extrados y both put the backing hinges on the extrados.
    EXPECT_DOUBLE_EQ(arch.GetHinge(3).GetParameter(), 1.0);
    EXPECT_DOUBLE_EQ(arch.GetHinge(4).GetPoint().y, E[arch.GetHinge(4).GetJoint()].y);
}

// ---- thrust adjustment ----

class AdjustmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SpanValues v;
        // Mortar loss 20 on the default span. The unadjusted solve in SetUp is kept as working,
        // the reference for every adjustment.
        v.mortarLoss = 20.0;
        structure = SingleSpan(v);
        ApplyDeadLoads(*structure, factors);
        arch = structure->GetArch(0);
        ASSERT_TRUE(ThrustSolver(*arch).ComputeThrustLine(true, true, kPhi, factors));
        working = arch->GetWorking();
    }
    // Flag 1 turns the adjustment on; the tests use flag 0 to turn it off while keeping the same
    // values.
    bool Adjust(double h, double v, double position)
    {
        arch->SetThrustAdjustment(1, h, v, position);
        return ThrustSolver(*arch).ComputeThrustLine(true, true, kPhi, factors);
    }
    // Joint n/2 (integer division) is taken as the crown joint.
    std::size_t Crown() const { return static_cast<std::size_t>(arch->GetSegmentCount() / 2); }
    const CFactors factors;
    std::unique_ptr<CStructure> structure;
    CArch* arch = nullptr;
    ThrustSolution working;
};

TEST_F(AdjustmentTest, ZeroFactorsKeepTheThrustAndPlaceTheCrownZone)
{
    const std::size_t m = Crown();
    const double length = arch->GetJointLength(static_cast<int>(m));
    // Checks the fixture: the crown joint must be 0.38 long, the length the position cases below
    // rely on.
    ASSERT_NEAR(length, 0.4 - 0.02, 1e-9);
    struct {
        double position;
        double lower; // expected lower limit at the crown, or NaN
        double upper;
    } cases[] = {{0.0, 0.0, NAN}, {1.0, NAN, 0.38}, {0.5, NAN, NAN}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Adjust(0.0, 0.0, c.position));
        const ThrustSolution& f = arch->GetFinal();
        // With both factors zero the thrust stays as it was; v0's tolerance is scaled by h0 as
        // well.
        EXPECT_NEAR(f.h0, working.h0, 1e-9 * std::fabs(working.h0));
        EXPECT_NEAR(f.v0, working.v0, 1e-9 * std::fabs(working.h0));
        const double lower = f.line.GetLowerLimits()[m];
        const double upper = f.line.GetUpperLimits()[m];
        if (!std::isnan(c.lower)) {
            EXPECT_NEAR(lower, c.lower, 1e-9);
        }
        if (!std::isnan(c.upper)) {
            EXPECT_NEAR(upper, c.upper, 1e-9);
        }
        // The zone's depth is the crown force over the design strength.
        EXPECT_NEAR(upper - lower,
                    -f.jointH[m] / ThrustSolver(*arch).GetDesignStrength(factors) / 1000.0, 1e-6);
        EXPECT_NEAR(f.jointH[m], working.jointH[m], 1e-9 * std::fabs(working.h0));
    }
    // After the last case, position 0.5, lower plus upper equals the length, so the zone is
    // centred on the joint.
    EXPECT_NEAR(arch->GetFinal().line.GetLowerLimits()[m] +
                    arch->GetFinal().line.GetUpperLimits()[m],
                length, 1e-9);
}

TEST_F(AdjustmentTest, FactorsScaleTheCrownForces)
{
    const std::size_t m = Crown();
    ASSERT_TRUE(Adjust(0.1, 0.0, 1.0));
    // An h factor of 0.1 shifts h0 by 0.1 times the working crown jointH, so the crown jointH
    // becomes 1.1 times its working value.
    EXPECT_NEAR(arch->GetFinal().h0 - working.h0, 0.1 * working.jointH[m], 1e-9);
    EXPECT_NEAR(arch->GetFinal().jointH[m], 1.1 * working.jointH[m], 1e-9);
    ASSERT_TRUE(Adjust(0.0, 0.05, 1.0));
    const double tv = arch->GetLoads().totalV[m];
    // A v factor of 0.05 adds 0.05 of the crown's totalV load to the crown's vertical force.
    EXPECT_NEAR(arch->GetFinal().jointV[m], working.jointV[m] + 0.05 * tv, 1e-9);
    // The working solution is the hinge search's whatever the adjustment.
    EXPECT_DOUBLE_EQ(arch->GetWorking().h0, working.h0);
}

TEST_F(AdjustmentTest, FailedFinalLineKeepsTheWorkingResult)
{
    // A reversed crown force pulls the crown joint apart.
    EXPECT_FALSE(Adjust(-2.0, 0.0, 1.0));
    EXPECT_EQ(arch->GetWorking().result, ThrustResult::OK);
    EXPECT_EQ(arch->GetFinal().result, ThrustResult::NormalForceZeroOrTensile);
    // Flag 0 turns the adjustment off while keeping its values; the final solution is then OK
    // again.
    arch->SetThrustAdjustment(0, -2.0, 0.0, 1.0);
    EXPECT_TRUE(ThrustSolver(*arch).ComputeThrustLine(true, true, kPhi, factors));
    EXPECT_EQ(arch->GetFinal().result, ThrustResult::OK);
}

TEST(ThrustSolver, SaveAndClearAdjustmentsKeepsTheUsersValuesAside)
{
    CArch arch;
    arch.SetThrustAdjustment(1, 0.2, -0.1, 0.3);
    // Clearing leaves flag 0, factors 0 and position 1.0 as the active adjustment, and the user's
    // values are moved to the saved slot.
    ThrustSolver(arch).SaveAndClearAdjustments();
    EXPECT_EQ(arch.GetThrustAdjustment(), (ThrustAdjustment{0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(arch.GetSavedThrustAdjustment(), (ThrustAdjustment{1, 0.2, -0.1, 0.3}));
    // Values set after saving are overwritten when RestoreAdjustments brings back the saved ones.
    arch.SetThrustAdjustment(1, 0.5, 0.5, 0.5);
    ThrustSolver(arch).RestoreAdjustments();
    EXPECT_EQ(arch.GetThrustAdjustment(), (ThrustAdjustment{1, 0.2, -0.1, 0.3}));
}

TEST(ThrustSolver, RepeatedCalculationStartsAfresh)
{
    const CFactors factors;
    auto s = SingleSpan(SpanValues{});
    ApplyDeadLoads(*s, factors);
    ApplyAxle(*s, 1500.0, 100.0);
    CArch& arch = *s->GetArch(0);
    ThrustSolver solver(arch);
    ASSERT_TRUE(solver.ComputeThrustLine(true, true, kPhi, factors));
    const ThrustSolution first = arch.GetFinal();
    const int joint = arch.GetHinge(0).GetJoint();
    // Hinge 0 is planted next to the crown between two solves with the same solver object. The
    // second solve must still find the original hinge and thrust, so it does not start from the
    // planted position.
    PlantHinge(arch, 0).SetPosition(arch.GetSegmentCount() / 2 - 1, 0.4, arch);
    ASSERT_TRUE(solver.ComputeThrustLine(true, true, kPhi, factors));
    EXPECT_EQ(arch.GetHinge(0).GetJoint(), joint);
    EXPECT_DOUBLE_EQ(arch.GetFinal().h0, first.h0);
    EXPECT_DOUBLE_EQ(arch.GetFinal().m0, first.m0);
}

// Without adjustment or passive pressure the final line is the working one; it holds what
// the zone computation gives for the final forces, in the backing too.
TEST(ThrustSolver, FinalLineIsTheLineOfTheFinalForces)
{
    const CFactors factors;
    SpanValues v = SemicircleSpan();
    v.leftType = BackingType::FlatTop;
    v.rightType = BackingType::FlatTop;
    v.leftHeight = v.rightHeight = 1200.0;
    v.strength = 3.0;
    auto s = SingleSpan(v);
    ApplyDeadLoads(*s, factors);
    ApplyAxle(*s, 500.0, 250.0);
    CArch& arch = *s->GetArch(0);
    ASSERT_TRUE(ThrustSolver(arch).ComputeThrustLine(true, true, kPhi, factors));
    const ThrustSolution& f = arch.GetFinal();
    // direct is computed from the final forces alone through ComputeJoints, independently of the
    // line the solver stored.
    CThrustLine direct(arch.GetSegmentCount());
    ASSERT_EQ(ThrustLineChecks(arch).ComputeJoints(direct, f.jointH, f.jointV, f.jointM,
                                                   ThrustSolver(arch).GetDesignStrength(factors)),
              ThrustResult::OK);
    EXPECT_EQ(f.line.GetLowerLimits(), direct.GetLowerLimits());
    EXPECT_EQ(f.line.GetUpperLimits(), direct.GetUpperLimits());
    EXPECT_EQ(f.line.GetThrustPoints(), direct.GetThrustPoints());
    // The backing flags must match before the backing limits are compared joint by joint.
    ASSERT_EQ(f.line.GetBackingFlags(), direct.GetBackingFlags());
    int inBacking = 0;
    for (std::size_t i = 0; i < direct.GetBackingFlags().size(); ++i) {
        // Backing limits are compared only at joints whose flag is set.
        if (direct.GetBackingFlags()[i] == 0)
            continue;
        ++inBacking;
        EXPECT_EQ(f.line.GetBackingLowerLimits()[i], direct.GetBackingLowerLimits()[i]) << i;
        EXPECT_EQ(f.line.GetBackingUpperLimits()[i], direct.GetBackingUpperLimits()[i]) << i;
    }
    // At least one joint must lie in the backing, so the backing comparison above is not empty.
    EXPECT_GT(inBacking, 0);
}

// What the solver keeps of a ring between calculations follows the ring: an arch rebuilt with
// other values is solved exactly as a new arch of those values.
TEST(ThrustSolver, RebuiltRingIsSolvedAsANewOne)
{
    const CFactors factors;
    SpanValues before = SemicircleSpan();
    before.leftType = BackingType::FlatTop;
    before.rightType = BackingType::FlatTop;
    SpanValues after = before;
    after.rise = 2400.0;
    after.crown = 450.0;
    after.mortarLoss = 15.0;
    auto reused = SingleSpan(before);
    ApplyDeadLoads(*reused, factors);
    ApplyAxle(*reused, 2000.0, 200.0);
    CArch& arch = *reused->GetArch(0);
    // One solver object is used for both solves of this arch, before and after the rebuild.
    ThrustSolver solver(arch);
    arch.SetPassivePressure(1);
    ASSERT_TRUE(solver.ComputeThrustLine(true, true, kPhi, factors));
    // The ring values are changed in place and the loads applied again, so the arch matches a
    // fresh one built from the after values.
    arch.SetRise(after.rise);
    arch.SetCrownThickness(after.crown);
    arch.SetMortarLoss(after.mortarLoss);
    ApplyDeadLoads(*reused, factors);
    ApplyAxle(*reused, 2000.0, 200.0);
    auto fresh = SingleSpan(after);
    ApplyDeadLoads(*fresh, factors);
    ApplyAxle(*fresh, 2000.0, 200.0);
    CArch& other = *fresh->GetArch(0);
    other.SetPassivePressure(1);
    // The rebuilt and fresh rings must have equal extrados and effective intrados before their
    // solutions are compared.
    ASSERT_EQ(arch.GetExtrados(), other.GetExtrados());
    ASSERT_EQ(arch.GetEffectiveIntrados(), other.GetEffectiveIntrados());
    ASSERT_TRUE(solver.ComputeThrustLine(true, true, kPhi, factors));
    ASSERT_TRUE(ThrustSolver(other).ComputeThrustLine(true, true, kPhi, factors));
    for (int k = 0; k < CArch::HINGE_COUNT; ++k) {
        EXPECT_EQ(arch.GetHinge(k).GetJoint(), other.GetHinge(k).GetJoint()) << k;
        // Exact equality for every hinge, backing ones included: nothing left from the first solve
        // may change the second.
        EXPECT_EQ(arch.GetHinge(k).GetParameter(), other.GetHinge(k).GetParameter()) << k;
    }
    const ThrustSolution& a = arch.GetFinal();
    const ThrustSolution& b = other.GetFinal();
    EXPECT_EQ(a.h0, b.h0);
    EXPECT_EQ(a.v0, b.v0);
    EXPECT_EQ(a.m0, b.m0);
    EXPECT_EQ(a.line.GetUpperLimits(), b.line.GetUpperLimits());
    EXPECT_EQ(a.line.GetLowerLimits(), b.line.GetLowerLimits());
    // The stress blocks must match too, not only the thrust and the zone limits.
    EXPECT_EQ(arch.GetStressBlocks(), other.GetStressBlocks());
}

} // namespace

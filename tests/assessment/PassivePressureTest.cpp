// Passive pressure on the end spans (which side, how much, its effect on the final thrust and
// the backing hinges) and the stress blocks of the final line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SolverTestSupport.h"
#include "assessment/ThrustSolver.h"
#include "support/PlantedResults.h"
#include "support/TestBridges.h"

using namespace solver_test;
using namespace test_bridges;

namespace {

// Every solver call in these tests passes this same kPhi value. Results of different cases
// therefore differ only by load, limit and which sides may take pressure.
constexpr double kPhi = 35.0;
// These side indices index the two-element arrays of ShareCase. They are also the side argument of
// GetPassiveActive, GetPassiveMultiplier and ComputePassivePressure.
constexpr int kLeft = 0;
constexpr int kRight = 1;

// A semicircular span under one axle, calculated with passive pressure switched on.
class PassiveSpan {
public:
    // Dead loads and then the axle are applied before passive pressure is switched on and the line
    // is solved, since the solver works from the loads already on the arch. The left and right
    // flags go straight to ComputeThrustLine, and passing false for both stands for an arch
    // between two others. The outcome lands in ok, which every test asserts before reading the
    // arch.
    PassiveSpan(double axleX, double load, double limit = 0.3, bool left = true, bool right = true)
        : structure(SingleSpan(SemicircleSpan()))
    {
        ApplyDeadLoads(*structure, factors);
        ApplyAxle(*structure, axleX, load);
        // arch is a non-owning pointer into structure, which is declared before it, so it stays
        // valid for the life of this object.
        arch = structure->GetArch(0);
        arch->SetPassivePressure(1);
        // The limit caps the passive multiplier on each side. A side whose need exceeds it is cut
        // to exactly this value, as the HeavyQuarterLoadIsCut case expects with 0.3.
        arch->SetPassivePressureLimit(limit);
        ok = ThrustSolver(*arch).ComputeThrustLine(left, right, kPhi, factors);
    }
    // Returns the joint index of a hinge. These tests treat hinges 0 and 2 as the left and right
    // springing hinges, and 3 and 4 as the right and left backing hinges.
    int Joint(int hinge) const { return arch->GetHinge(hinge).GetJoint(); }

    // The factors are kept on the object so that later recomputations in a test pass the same
    // factors that built the loads.
    const CFactors factors;
    std::unique_ptr<CStructure> structure;
    CArch* arch = nullptr;
    bool ok = false;
};

// Returns true for an empty vector and false as soon as one entry is non-zero. The comparison is
// exact, so even a tiny residue counts as a load.
bool AllZero(const std::vector<double>& values)
{
    for (double v : values)
        if (v != 0.0)
            return false;
    return true;
}

// Holds one load case with the expected passive state of each side, indexed by kLeft and kRight.
struct ShareCase {
    const char* name;
    double axleX;
    double load;
    double limit;
    int active[2];
    double multiplier[2]; // NaN: below the limit and above 0
};

// NaN marks a value the table does not pin down. In ShareCase it is a multiplier that must lie
// strictly between 0 and the limit. In NoRoomCase it is an upper limit left as the solver computed
// it.
constexpr double kFree = std::numeric_limits<double>::quiet_NaN();

// A load at 1500 mm mobilises the right side and one at 4500 mm the left side. Doubling the load
// from 300 to 600 pushes the need past the limit, so the multiplier is cut to exactly the limit.
// At the crown the heavy load needs both sides.
TEST(PassivePressure, EachSideTakesTheShareItNeedsUpToTheProportion)
{
    const ShareCase cases[] = {
        {"LightCrownLoadNeedsNone", 3000.0, 150.0, 0.3, {0, 0}, {0.0, 0.0}},
        {"QuarterLoadPushesIntoTheRightFill", 1500.0, 300.0, 0.3, {0, 1}, {0.0, kFree}},
        {"ThreeQuarterLoadPushesIntoTheLeftFill", 4500.0, 300.0, 0.3, {1, 0}, {kFree, 0.0}},
        {"LowerProportionCutsTheShare", 1500.0, 300.0, 0.1, {0, 1}, {0.0, 0.1}},
        {"HeavyQuarterLoadIsCut", 1500.0, 600.0, 0.3, {0, 1}, {0.0, 0.3}},
        {"HeavyCrownLoadIsCutOnBothSides", 3000.0, 600.0, 0.3, {1, 1}, {0.3, 0.3}},
    };
    for (const ShareCase& c : cases) {
        PassiveSpan p(c.axleX, c.load, c.limit);
        ASSERT_TRUE(p.ok) << c.name;
        for (int side : {kLeft, kRight}) {
            EXPECT_EQ(p.arch->GetPassiveActive(side), c.active[side]) << c.name;
            const double m = p.arch->GetPassiveMultiplier(side);
            // For a free entry only the range is checked, because the exact share comes out of the
            // solver's balance: 0 < m < limit.
            if (std::isnan(c.multiplier[side])) {
                EXPECT_GT(m, 0.0) << c.name;
                EXPECT_LT(m, c.limit) << c.name;
            } else {
                EXPECT_DOUBLE_EQ(m, c.multiplier[side]) << c.name;
            }
        }
        // passiveH must be all zero exactly when neither side is active, and non-zero otherwise.
        const bool any = c.active[kLeft] != 0 || c.active[kRight] != 0;
        EXPECT_EQ(AllZero(p.arch->GetLoads().passiveH), !any) << c.name;
    }
}

// The quarter load needs less than 0.3 on the right. Raising the limit to 0.5 therefore must
// change neither the share nor the final h0, and both are compared exactly.
TEST(PassivePressure, AnUncutShareDoesNotDependOnTheProportion)
{
    PassiveSpan a(1500.0, 300.0, 0.3);
    PassiveSpan b(1500.0, 300.0, 0.5);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_DOUBLE_EQ(a.arch->GetPassiveMultiplier(kRight), b.arch->GetPassiveMultiplier(kRight));
    EXPECT_DOUBLE_EQ(a.arch->GetFinal().h0, b.arch->GetFinal().h0);
}

TEST(PassivePressure, ArchBetweenTwoOthersNeverReceivesIt)
{
    for (double x : {1500.0, 3000.0, 4500.0}) {
        // Passing false for both sides models an arch with a neighbour on each side. The same load
        // with true for both is the control.
        PassiveSpan middle(x, 600.0, 0.3, false, false);
        PassiveSpan end(x, 600.0, 0.3, true, true);
        ASSERT_TRUE(middle.ok && end.ok);
        const CArch& a = *middle.arch;
        // The middle arch must show no active side, no multiplier and no passive loads at all.
        EXPECT_EQ(a.GetPassiveActive(kLeft) + a.GetPassiveActive(kRight), 0);
        EXPECT_EQ(a.GetPassiveMultiplier(kLeft) + a.GetPassiveMultiplier(kRight), 0.0);
        EXPECT_TRUE(AllZero(a.GetLoads().passiveH));
        EXPECT_TRUE(AllZero(a.GetLoads().cumulativePassiveM));
        // These are exact equalities: without passive pressure the final solution must be the
        // working one unchanged.
        EXPECT_EQ(a.GetFinal().h0, a.GetWorking().h0);
        EXPECT_EQ(a.GetFinal().m0, a.GetWorking().m0);
        EXPECT_EQ(a.GetFinal().line.GetUpperLimits(), a.GetWorking().line.GetUpperLimits());
        // The same arch as an end span does take it.
        EXPECT_EQ(end.arch->GetPassiveActive(kLeft) + end.arch->GetPassiveActive(kRight) > 0, true);
    }
}

TEST(PassivePressure, LeftPressureKeepsTheThrustRightPressureLowersH0)
{
    // At 4500 mm only the left side is active. Left pressure must leave h0, v0 and m0 of the final
    // line identical to the working ones.
    PassiveSpan left(4500.0, 300.0);
    ASSERT_TRUE(left.ok);
    ASSERT_EQ(left.arch->GetPassiveActive(kLeft), 1);
    EXPECT_EQ(left.arch->GetFinal().h0, left.arch->GetWorking().h0);
    EXPECT_EQ(left.arch->GetFinal().v0, left.arch->GetWorking().v0);
    EXPECT_EQ(left.arch->GetFinal().m0, left.arch->GetWorking().m0);

    PassiveSpan right(1500.0, 300.0);
    ASSERT_TRUE(right.ok);
    ASSERT_EQ(right.arch->GetPassiveActive(kRight), 1);
    const CArch& a = *right.arch;
    // j2 is the right springing joint, where the cumulative passive horizontal load is read.
    const std::size_t j2 = static_cast<std::size_t>(right.Joint(2));
    const double passive = a.GetLoads().cumulativePassiveH[j2];
    EXPECT_LT(passive, 0.0);
    // The final h0 is the working h0 minus that cumulative load. With a cumulative value of −5,
    // for instance, the final h0 is the working h0 plus 5.
    EXPECT_NEAR(a.GetFinal().h0, a.GetWorking().h0 - passive, 1e-9);
    EXPECT_EQ(a.GetFinal().v0, a.GetWorking().v0);
    // The right springing hinge still carries the working force, without moment about it.
    const ThrustSolution& f = a.GetFinal();
    EXPECT_NEAR(f.jointH[j2], a.GetWorking().jointH[j2], 1e-9);
    const CDoublePoint& P2 = a.GetHinge(2).GetPoint();
    const CDoublePoint& I = a.GetEffectiveIntrados()[j2];
    const double moment = f.jointM[j2] - ((P2.y - I.y) / 1000.0 * f.jointH[j2] -
                                          (P2.x - I.x) / 1000.0 * f.jointV[j2]);
    EXPECT_NEAR(moment, 0.0, 1e-6);
}

TEST(PassivePressure, BackingHingeMovesToTheMiddleOfTheFinalZone)
{
    for (double x : {1500.0, 4500.0}) {
        PassiveSpan p(x, 300.0);
        ASSERT_TRUE(p.ok);
        // An axle left of 3000 mm mobilises the right side, as in the share table.
        const int side = x < 3000.0 ? kRight : kLeft;
        ASSERT_EQ(p.arch->GetPassiveActive(side), 1);
        const CHinge& h = p.arch->GetHinge(side == kRight ? 3 : 4);
        const int j = h.GetJoint();
        const CThrustLine& line = p.arch->GetFinal().line;
        const std::size_t k = static_cast<std::size_t>(j);
        // This is the middle of the final compressed zone on the backing joint, measured from the
        // intrados in the same units as GetJointLength. Dividing by the joint length gives the
        // expected hinge parameter, capped at 1.
        const double middle = (line.GetUpperLimits()[k] + line.GetLowerLimits()[k]) / 2.0;
        EXPECT_DOUBLE_EQ(h.GetParameter(), std::min(1.0, middle / p.arch->GetJointLength(j)));
        // The backing hinge lies outside the span: past the right springing joint, or before the
        // left one.
        if (side == kRight) {
            EXPECT_GT(j, p.Joint(2));
        } else {
            EXPECT_LT(j, p.Joint(0));
        }
    }
}

TEST(PassivePressure, MirroredLoadsSwapTheSides)
{
    PassiveSpan a(1500.0, 300.0);
    PassiveSpan b(4500.0, 300.0);
    ASSERT_TRUE(a.ok && b.ok);
    // With joints numbered 0 to n, joint j mirrors to n − j. The right backing joint of the 1500
    // mm case therefore matches the left backing joint of the 4500 mm case.
    const int n = a.arch->GetSegmentCount();
    EXPECT_NEAR(a.arch->GetPassiveMultiplier(kRight), b.arch->GetPassiveMultiplier(kLeft), 1e-6);
    EXPECT_EQ(a.Joint(3), n - b.Joint(4));
    EXPECT_NEAR(a.arch->GetHinge(3).GetParameter(), b.arch->GetHinge(4).GetParameter(), 1e-6);
}

// An uncut share balances, about the passive hinge point half the working zone below the
// extrados of the backing hinge's joint, the moment of the working joint force there.
TEST(PassivePressure, UncutShareBalancesTheWorkingForceAboutThePassiveHinge)
{
    for (double x : {1500.0, 4500.0}) {
        PassiveSpan p(x, 300.0);
        ASSERT_TRUE(p.ok);
        const CArch& a = *p.arch;
        const int side = x < 3000.0 ? kRight : kLeft;
        const double dir = side == kRight ? 1.0 : -1.0;
        ASSERT_EQ(a.GetPassiveActive(side), 1);
        const double lambda = a.GetPassiveMultiplier(side);
        ASSERT_GT(lambda, 0.0);
        ASSERT_LT(lambda, a.GetPassivePressureLimit());
        const int jp = p.Joint(side == kRight ? 3 : 4);
        const int js = p.Joint(side == kRight ? 2 : 0);
        const std::size_t k = static_cast<std::size_t>(jp);
        const CDoublePoint& I = a.GetEffectiveIntrados()[k];
        const CDoublePoint& E = a.GetExtrados()[k];
        const ThrustSolution& w = a.GetWorking();
        const double zone = w.line.GetUpperLimits()[k] - w.line.GetLowerLimits()[k];
        // t runs from 0 at the intrados to 1 at the extrados. Subtracting half the zone over the
        // joint length puts the point half the working zone below the extrados. For a joint of 0.5
        // with a zone of 0.1, t = 1 − 0.05 / 0.5 = 0.9.
        const double t = 1.0 - zone / 2.0 / a.GetJointLength(jp);
        // Intrados and extrados points are in mm, so the hinge point is converted to m to match
        // the lever arms of the loads.
        const double px = (I.x + t * (E.x - I.x)) / 1000.0;
        const double py = (I.y + t * (E.y - I.y)) / 1000.0;
        // Moment of the mobilised passive forces about the passive hinge point.
        const ArchLoads& l = a.GetLoads();
        const Polyline& In = a.GetEffectiveIntrados();
        double resisting = 0.0;
        // The loop walks every segment between the springing and backing joints, whichever comes
        // first. Segment s = j + 1 contributes passiveM plus passiveH times the height of the
        // intrados of joint s − 1 above the hinge point.
        for (int j = std::min(js, jp); j < std::max(js, jp); ++j) {
            const std::size_t s = static_cast<std::size_t>(j + 1);
            resisting += l.passiveM[s] + (In[s - 1].y / 1000.0 - py) * l.passiveH[s];
        }
        const CDoublePoint& P0 = w.line.GetThrustPoints()[k];
        // This is the moment of the working joint force at its thrust point about the hinge point.
        // dir flips the sign on the left, so both sides are compared with the same sense of
        // rotation.
        const double needed =
            dir * ((P0.y / 1000.0 - py) * w.jointH[k] - (P0.x / 1000.0 - px) * w.jointV[k]);
        // The tolerance is relative, 1e-9 of the needed moment, so it scales with the load.
        EXPECT_NEAR(resisting, needed, 1e-9 * std::fabs(needed)) << x;
    }
}

struct NoRoomCase {
    const char* name;
    int backingOffset;     // backing hinge joint − springing hinge joint, on the right
    double springingUpper; // working upper limit at the springing hinge (m), NaN: as computed
    bool expectPressure;
};

// Each case starts from a solved span and plants one change. It then clears passiveH, sets the
// right multiplier to −1 as a marker, and runs only ComputePassivePressure on the right. A
// multiplier of 0 or more afterwards shows that the routine set one.
TEST(PassivePressure, NoPressureWithoutRoomBeyondTheSpringingHinge)
{
    const NoRoomCase cases[] = {
        {"AsCalculated", 0, kFree, true},
        {"BackingHingeOnTheSpringingHinge", -1, kFree, false},
        {"BackingHingeInsideTheSpan", -2, kFree, false},
        {"NegativeUpperLimitAtTheSpringingHinge", 0, -0.001, false},
        {"ZeroUpperLimitAtTheSpringingHinge", 0, 0.0, true},
    };
    for (const NoRoomCase& c : cases) {
        PassiveSpan p(1500.0, 300.0);
        ASSERT_TRUE(p.ok);
        CArch& a = *p.arch;
        const int js = p.Joint(2);
        // An offset of −1 puts the backing hinge on the springing joint js, and −2 puts it on js −
        // 1 inside the span. An offset of 0 keeps the solver's joint.
        if (c.backingOffset < 0)
            PlantHinge(a, 3).SetJoint(js + c.backingOffset + 1);
        // A negative working upper limit at the springing joint stops the pressure, while a limit
        // of exactly zero still lets it through.
        if (!std::isnan(c.springingUpper))
            PlantResults(a).working.line.GetUpperLimits()[static_cast<std::size_t>(js)] =
                c.springingUpper;
        ArchLoads& l = PlantResults(a).loads;
        std::fill(l.passiveH.begin(), l.passiveH.end(), 0.0);
        a.SetPassiveMultiplier(kRight, -1.0);
        const double h0 = a.GetFinal().h0;
        ThrustSolver(a).ComputePassivePressure(kRight, kPhi, p.factors);
        EXPECT_EQ(!AllZero(l.passiveH), c.expectPressure) << c.name;
        EXPECT_EQ(a.GetPassiveMultiplier(kRight) >= 0.0, c.expectPressure) << c.name;
        if (!c.expectPressure) {
            // When no pressure is found, the final h0 must stay at the value read before the call.
            EXPECT_EQ(a.GetFinal().h0, h0) << c.name;
        }
    }
}

TEST(PassivePressure, FailedRecomputationOfTheFinalLineIsReported)
{
    // A 4500 mm axle makes the left side active. After the planted v0, rebuilding the final line
    // must report the tensile-force result instead of succeeding.
    PassiveSpan p(4500.0, 300.0);
    ASSERT_TRUE(p.ok);
    // A springing reaction that pulls the left springing joint apart.
    PlantResults(*p.arch).final.v0 = -2.0 * PlantResults(*p.arch).loads.totalV[0] + 100.0;
    EXPECT_EQ(ThrustSolver(*p.arch).ApplyPassivePressure(true, false, kPhi, p.factors),
              ThrustResult::NormalForceZeroOrTensile);
}

TEST(PassivePressure, SwitchedOffLeavesTheFinalLineAsTheWorkingOne)
{
    PassiveSpan p(1500.0, 300.0);
    ASSERT_TRUE(p.ok);
    // Switching off and recomputing on the same arch must clear what the earlier run left behind:
    // flags, multipliers and cumulative passive loads.
    p.arch->SetPassivePressure(0);
    ASSERT_TRUE(ThrustSolver(*p.arch).ComputeThrustLine(true, true, kPhi, p.factors));
    EXPECT_EQ(p.arch->GetPassiveActive(kRight), 0);
    EXPECT_EQ(p.arch->GetPassiveMultiplier(kRight), 0.0);
    EXPECT_TRUE(AllZero(p.arch->GetLoads().cumulativePassiveH));
    EXPECT_EQ(p.arch->GetFinal().h0, p.arch->GetWorking().h0);
}

// A calculation whose final line fails keeps nothing of the last one's passive pressure: no
// side stays passive-active to be drawn.
TEST(PassivePressure, AFinalLineThatFailsLeavesNoSidePassive)
{
    for (double axleX : {1500.0, 4500.0}) {
        PassiveSpan p(axleX, 300.0);
        ASSERT_TRUE(p.ok);
        // Exactly one side is active before the failing recompute, so any reset of it can be
        // observed.
        ASSERT_EQ(p.arch->GetPassiveActive(kLeft) + p.arch->GetPassiveActive(kRight), 1) << axleX;
        // No horizontal thrust at the crown: the final line cannot be built.
        p.arch->SetThrustAdjustment(1, -1.0, 0.0, 1.0);
        ASSERT_FALSE(ThrustSolver(*p.arch).ComputeThrustLine(true, true, kPhi, p.factors)) << axleX;
        // The solver returns false and the final result carries a non-OK code. Both flags and
        // multipliers must then have returned to zero.
        ASSERT_NE(p.arch->GetFinal().result, ThrustResult::OK) << axleX;
        for (int side : {kLeft, kRight}) {
            EXPECT_EQ(p.arch->GetPassiveActive(side), 0) << axleX;
            EXPECT_EQ(p.arch->GetPassiveMultiplier(side), 0.0) << axleX;
        }
    }
}

// ---- stress indicators ----

// Flat arch of 8 segments (4 m span, 500 mm ring, 5 MPa): its crown joint 4 runs vertically
// from (2000, 0) to (2000, 500); the block scale is 500 / (2 × 5) = 50 mm per MPa.
class StressBlockTest : public ::testing::Test {
protected:
    // Builds the flat arch and plants a final line directly. Every joint from 0 to 8 gets a zone
    // from 0.2 to 0.8 of its length and a purely horizontal force of −100. Only the joints a test
    // changes then differ.
    void SetUp() override
    {
        SpanValues v;
        v.shape = ArchShape::Flat;
        v.span = 4000.0;
        v.rise = 0.0;
        v.crown = 500.0;
        v.springing = 500.0;
        v.segments = 8;
        structure = SingleSpan(v);
        structure->RebuildGeometry();
        arch = structure->GetArch(0);
        ASSERT_TRUE(arch->HasGeometry());
        ThrustSolution& f = PlantResults(*arch).final;
        // Eight segments give nine joints, numbered 0 to 8.
        for (int i = 0; i <= 8; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            f.line.GetLowerLimits()[k] = 0.2 * arch->GetJointLength(i);
            f.line.GetUpperLimits()[k] = 0.8 * arch->GetJointLength(i);
            f.jointH[k] = -100.0;
            f.jointV[k] = 0.0;
        }
    }
    // Zone centre c and half width h in mm along the crown joint; N = 100 kN/m.
    void SetCrownZone(double c, double h)
    {
        // Only crown joint 4 is changed. Limits are stored in m, so the mm inputs are divided by
        // 1000.
        PlantResults(*arch).final.line.GetLowerLimits()[4] = (c - h) / 1000.0;
        PlantResults(*arch).final.line.GetUpperLimits()[4] = (c + h) / 1000.0;
    }
    std::unique_ptr<CStructure> structure;
    CArch* arch = nullptr;
};

// Holds the four expected points of the crown joint's block, compared exactly as integer points.
struct BlockCase {
    const char* name;
    double c;
    double h;
    CPoint expected[4];
};

TEST_F(StressBlockTest, BlockFollowsWhereTheZoneLies)
{
    const CPoint E{2000, 500};
    const CPoint I{2000, 0};
    // PastTheExtrados has c + h = 510 mm, beyond the 500 mm joint, and BelowTheIntrados has c − h
    // = −10 mm. Both collapse to the extrados point.
    const BlockCase cases[] = {
        // N/L = 0.2 MPa, 10 mm at 50 mm/MPa.
        {"CentredTrapezoid", 250.0, 50.0, {E, {2010, 500}, {2010, 0}, I}},
        // Bending 6N(c − L/2)/L² = 0.12 MPa: 16 mm and 4 mm, averaging N/L.
        {"MiddleThirdTowardsExtrados", 300.0, 50.0, {E, {2016, 500}, {2004, 0}, I}},
        // Triangle of length 3c from the intrados, peak 2N/3c = 0.667 MPa.
        {"LowerThirdTriangle", 100.0, 20.0, {I, {2033, 0}, {2000, 300}, {2000, 300}}},
        {"UpperThirdTriangle", 400.0, 20.0, {E, {2033, 500}, {2000, 200}, {2000, 200}}},
        {"PastTheExtrados", 480.0, 30.0, {E, E, E, E}},
        {"BelowTheIntrados", 10.0, 20.0, {E, E, E, E}},
        // 500.4 mm rounds to the joint length: still a block.
        {"OnTheExtradosAfterRounding", 470.4, 30.0, {E, {2113, 500}, {2000, 411}, {2000, 411}}},
    };
    for (const BlockCase& c : cases) {
        SetCrownZone(c.c, c.h);
        ThrustSolver(*arch).ComputeStressIndicators();
        const std::vector<CPoint>& blocks = arch->GetStressBlocks();
        for (std::size_t k = 0; k < 4; ++k) {
            // Blocks hold four points per joint, with joint j at 4j to 4j + 3, so the crown joint
            // starts at 16.
            EXPECT_EQ(blocks[16 + k].x, c.expected[k].x) << c.name << " point " << k;
            EXPECT_EQ(blocks[16 + k].y, c.expected[k].y) << c.name << " point " << k;
        }
    }
}

TEST_F(StressBlockTest, UndefinedStressGivesNoBlock)
{
    // A joint without a block has all four points at its extrados, rounded to integers.
    auto expectNoBlock = [&](std::size_t joint) {
        const CDoublePoint& E = arch->GetExtrados()[joint];
        const CPoint Er{static_cast<int>(std::round(E.x)), static_cast<int>(std::round(E.y))};
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(arch->GetStressBlocks()[4 * joint + k], Er) << "joint " << joint;
    };
    // A zone of no width on the intrados has an infinite peak.
    SetCrownZone(0.0, 0.0);
    ThrustSolver(*arch).ComputeStressIndicators();
    expectNoBlock(4);
    // Joint 3 keeps the zone set up in SetUp, so its block is still drawn. Only the zero-width
    // joint loses its block.
    EXPECT_NE(arch->GetStressBlocks()[13], arch->GetStressBlocks()[12]);
    // No strength, no scale.
    arch->SetStrength(0.0);
    ThrustSolver(*arch).ComputeStressIndicators();
    for (std::size_t joint = 0; joint <= 8; ++joint)
        expectNoBlock(joint);
}

TEST_F(StressBlockTest, TrapezoidOrdinatesOfAnInclinedJointAverageNOverL)
{
    // Joint 1 leans outwards; the normal force is the joint-normal part of (H, V).
    PlantResults(*arch).final.jointV[1] = -40.0;
    PlantResults(*arch).final.line.GetLowerLimits()[1] = 0.3 * arch->GetJointLength(1);
    ThrustSolver(*arch).ComputeStressIndicators();
    const CDoublePoint& Ed = arch->GetExtrados()[1];
    const CDoublePoint& Id = arch->GetEffectiveIntrados()[1];
    const double dx = std::round(Ed.x) - std::round(Id.x);
    const double dy = std::round(Ed.y) - std::round(Id.y);
    const double L = std::hypot(dx, dy);
    // The normal force uses the rounded joint end points, as the block does. It is the component
    // of (H, V) = (−100, −40) across the joint direction (dx, dy).
    const double N = (dx * -40.0 - dy * -100.0) / L;
    const std::vector<CPoint>& b = arch->GetStressBlocks();
    // The block ordinates are turned back into MPa at 50 mm per MPa. The extrados side runs from
    // point 4 to point 5, and the intrados side from the exact intrados to point 6.
    const double se = std::hypot(b[5].x - b[4].x, b[5].y - b[4].y) / 50.0;
    const double si = std::hypot(b[6].x - Id.x, b[6].y - Id.y) / 50.0;
    // The average must equal N/L within 1/50 MPa, which is one mm of block length, to allow for
    // integer rounding.
    EXPECT_NEAR((se + si) / 2.0, N / L, 1.0 / 50.0);
    EXPECT_EQ(b[4], (CPoint{static_cast<int>(std::round(Ed.x)), 500}));
}

} // namespace

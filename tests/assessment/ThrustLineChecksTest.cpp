// Compressed zone per joint, joint checks, the verdict on a line and its zone lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "ArchLoadTestSupport.h"
#include "assessment/ThrustLineChecks.h"
#include "model/Backing.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "support/PlantedResults.h"

using namespace arch_loads_test;

namespace {

constexpr double UNSET = -100000.0;

std::size_t At(int i)
{
    return static_cast<std::size_t>(i);
}

// One arch of 12 segments with flat-top backings whose tops lie at level 1000: the left
// touch point lies on segment 1, so joints 0 and 1 (and 11, 12) lie below it.
std::unique_ptr<CStructure> BackedArch()
{
    return OneArch(12, BackingType::FlatTop, 1500, 1000);
}

// A line whose zone fills the middle of every joint (0.2 .. 0.8 of its length), in the ring.
CThrustLine SoundLine(const CArch& arch)
{
    CThrustLine line(arch.GetSegmentCount());
    for (int i = 0; i <= arch.GetSegmentCount(); ++i) {
        line.GetLowerLimits()[At(i)] = 0.2 * arch.GetJointLength(i);
        line.GetUpperLimits()[At(i)] = 0.8 * arch.GetJointLength(i);
    }
    ThrustLineChecks(arch).BuildZoneLines(line);
    return line;
}

void SetUpper(CThrustLine& line, const CArch& arch, int i, double beyondExtrados)
{
    line.GetUpperLimits()[At(i)] = arch.GetJointLength(i) + beyondExtrados;
}

// The zone leaves the ring through the extrados into the backing at joint i.
void SetInBacking(CThrustLine& line, int i, double lower, double upper)
{
    line.GetBackingFlags()[At(i)] = 1;
    line.GetBackingLowerLimits()[At(i)] = lower;
    line.GetBackingUpperLimits()[At(i)] = upper;
}

// The first arch of TwoArches has its right corner on segment 10; interpolated between
// joints 10 and 11 the zone passes the corner while joint 10 itself stays inside the ring.
void PassRightCorner(CThrustLine& line, const CArch& arch)
{
    line.GetUpperLimits()[10] = 0.5 * arch.GetGeneratedJointLength(10);
    line.GetUpperLimits()[11] = 1.2 * arch.GetGeneratedJointLength(11);
}

void SetSpringingHinges(CArch& arch, int left, int right)
{
    PlantHinge(arch, 0).SetJoint(left);
    PlantHinge(arch, 2).SetJoint(right);
}

// Unit vector along joint i from the effective intrados to the extrados, and its normal.
CDoublePoint JointDirection(const CArch& arch, int i)
{
    const CDoublePoint& I = arch.GetEffectiveIntrados()[At(i)];
    const CDoublePoint& E = arch.GetExtrados()[At(i)];
    const double l = std::hypot(E.x - I.x, E.y - I.y);
    return CDoublePoint((E.x - I.x) / l, (E.y - I.y) / l);
}

struct JointForce {
    double H, V, M;
};

// A force pressing on joint i with normal component n and component s along the joint, whose
// line of action crosses the joint d metres from the effective intrados point.
JointForce ForceThrough(const CArch& arch, int i, double d, double n, double s)
{
    const CDoublePoint u = JointDirection(arch, i);
    const double H = -n * u.y + s * u.x;
    const double V = n * u.x + s * u.y;
    const double dx = u.x * d;
    const double dy = u.y * d;
    return {H, V, dy * H - dx * V};
}

// A zone of marked values, to see which the computation writes.
struct ZoneOut : JointZone {
    ZoneOut() : JointZone{99.0, 99.0, {99.0, 99.0}, 99.0, 99.0, 9} {}
};

ThrustResult Compute(const CArch& arch, int i, const JointForce& f, double strength, ZoneOut& out)
{
    return ThrustLineChecks(arch).ComputeJoint(i, f.H, f.V, f.M, strength, out);
}

} // namespace

// ---- the zone of one joint ----

struct ZoneCase {
    int joint;
    double share; // where the line crosses the joint, as a share of its length
    double normal;
    double along;
    double strength;
};

void PrintTo(const ZoneCase& c, std::ostream* os)
{
    *os << "joint " << c.joint << " at " << c.share;
}

class ThrustLineZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ThrustLineZone, IsCentredOnWhereTheLineCrossesTheJoint)
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    const ZoneCase& c = GetParam();
    const double l = arch.GetJointLength(c.joint);
    const double d = c.share * l;
    ZoneOut out;
    ASSERT_EQ(
        Compute(arch, c.joint, ForceThrough(arch, c.joint, d, c.normal, c.along), c.strength, out),
        ThrustResult::OK);
    const double R = std::hypot(c.normal, c.along);
    const double halfZone = R * 0.001 / c.strength / (c.normal / R) / 2.0;
    EXPECT_NEAR(out.lower, d - halfZone, 1e-9);
    EXPECT_NEAR(out.upper, d + halfZone, 1e-9);
    const CDoublePoint expected = arch.PointOnJoint(c.joint, c.share);
    EXPECT_NEAR(out.thrustPoint.x, expected.x, 1e-6);
    EXPECT_NEAR(out.thrustPoint.y, expected.y, 1e-6);
    EXPECT_EQ(out.backingFlag, 0);
    EXPECT_EQ(out.backingUpper, 99.0);
}

INSTANTIATE_TEST_SUITE_P(Joints, ThrustLineZone,
                         ::testing::Values(ZoneCase{3, 0.5, 200.0, 30.0, 5.0},
                                           ZoneCase{6, 0.1, 150.0, -40.0, 2.5},
                                           ZoneCase{0, 0.9, 300.0, 80.0, 4.0},
                                           ZoneCase{11, 0.3, 250.0, -60.0, 5.0},
                                           ZoneCase{5, 1.0, 180.0, 0.0, 5.0}));

TEST(ThrustLineJointZone, LineBeyondTheExtradosRunsInThePresentBacking)
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    const int i = 1;
    const double l = arch.GetJointLength(i);
    const JointForce f = ForceThrough(arch, i, l + 0.05, 200.0, 40.0);
    ZoneOut out;
    ASSERT_EQ(Compute(arch, i, f, 5.0, out), ThrustResult::OK);
    ASSERT_EQ(out.backingFlag, 1);
    // Height above E of the line of action on the vertical through E.
    const CDoublePoint& E = arch.GetExtrados()[At(i)];
    const CDoublePoint X = arch.PointOnJoint(i, (l + 0.05) / l);
    const double crossing = (X.y + (E.x - X.x) * f.V / f.H - E.y) / 1000.0;
    const double R = std::hypot(f.H, f.V);
    const double half = R * 0.001 / 5.0 / (-f.H / R) / 2.0;
    EXPECT_NEAR(out.backingLower, crossing - half, 1e-9);
    EXPECT_NEAR(out.backingUpper, crossing + half, 1e-9);
    EXPECT_NEAR(out.upper - out.lower, 2.0 * R * 0.001 / 5.0 / (200.0 / R) / 2.0, 1e-12);

    // Without a backing on that side the line stays a ring line.
    const auto bare = OneArch(12, BackingType::None, 0, 0);
    ZoneOut none;
    const CArch& plain = *bare->GetArch(0);
    ASSERT_EQ(Compute(plain, i, ForceThrough(plain, i, plain.GetJointLength(i) + 0.05, 200, 40),
                      5.0, none),
              ThrustResult::OK);
    EXPECT_EQ(none.backingFlag, 0);
    EXPECT_EQ(none.backingUpper, 99.0);
}

TEST(ThrustLineJointZone, ThrustPointExactlyOnTheExtradosStaysInTheRing)
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    // The crown joint is vertical (0.4 m): a horizontal thrust of 100 kN at its top.
    ZoneOut on;
    ASSERT_EQ(Compute(arch, 6, JointForce{-100.0, 0.0, -40.0}, 5.0, on), ThrustResult::OK);
    EXPECT_EQ(on.backingFlag, 0);
    EXPECT_NEAR(on.thrustPoint.y, 2400.0, 1e-9);
    ZoneOut above;
    ASSERT_EQ(Compute(arch, 6, JointForce{-100.0, 0.0, -40.5}, 5.0, above), ThrustResult::OK);
    EXPECT_EQ(above.backingFlag, 1);
    EXPECT_NEAR(above.backingLower + above.backingUpper, 2.0 * 0.005, 1e-12);
}

struct FailCase {
    const char* name;
    JointForce force;
    double strength;
    ThrustResult expected;
};

void PrintTo(const FailCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThrustLineZoneFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(ThrustLineZoneFailure, GivesItsCodeAndWritesNothing)
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    ZoneOut out;
    EXPECT_EQ(Compute(arch, 3, GetParam().force, GetParam().strength, out), GetParam().expected);
    EXPECT_EQ(out.lower, 99.0);
    EXPECT_EQ(out.upper, 99.0);
    EXPECT_EQ(out.thrustPoint, CDoublePoint(99.0, 99.0));
    EXPECT_EQ(out.backingFlag, 9);
}

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Codes, ThrustLineZoneFailure,
    ::testing::Values(
        // Joint 3 runs up and to the left: a force to the upper right pulls on it.
        FailCase{"Tensile", {100.0, 100.0, 0.0}, 5.0, ThrustResult::NormalForceZeroOrTensile},
        FailCase{"NoForce", {0.0, 0.0, 0.0}, 5.0, ThrustResult::NormalForceZeroOrTensile},
        FailCase{"NotANumber", {NaN, -100.0, 0.0}, 5.0, ThrustResult::FailedToCalculateOffsets},
        FailCase{
            "InfiniteMoment", {-100.0, -100.0, INF}, 5.0, ThrustResult::FailedToCalculateOffsets},
        FailCase{"NoStrength", {-100.0, -100.0, 0.0}, 0.0, ThrustResult::FailedToCalculateOffsets}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return info.param.name; });

TEST(ThrustLineJointZone, ZeroLengthJointFailsToCalculateOffsets)
{
    // A flat ring whose whole thickness is lost mortar: every joint has length zero.
    auto s = std::make_unique<CStructure>();
    s->SetSegmentCount(12);
    s->InsertArch(0, true,
                  ArchInputs{.shape = ArchShape::Flat,
                             .span = 4000,
                             .crownThickness = 400,
                             .springingThickness = 400,
                             .strength = 5.0,
                             .unitWeight = 20,
                             .mortarLoss = 400});
    s->RebuildGeometry();
    const CArch& arch = *s->GetArch(0);
    ASSERT_EQ(arch.GetJointLength(3), 0.0);
    ZoneOut out;
    EXPECT_EQ(Compute(arch, 3, JointForce{-100.0, -20.0, 5.0}, 5.0, out),
              ThrustResult::FailedToCalculateOffsets);
    CThrustLine line(12);
    const std::vector<double> H(13, -100.0), V(13, -20.0), M(13, 5.0);
    EXPECT_EQ(ThrustLineChecks(arch).ComputeJoints(line, H, V, M, 5.0),
              ThrustResult::FailedToCalculateOffsets);
}

TEST(ThrustLineComputeJoints, StopAtTheFirstFailureAndLeaveTheLaterJoints)
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    std::vector<double> H(13), V(13), M(13);
    for (int i = 0; i <= 12; ++i) {
        const JointForce f = ForceThrough(arch, i, 0.5 * arch.GetJointLength(i), 200.0, 10.0);
        H[At(i)] = f.H;
        V[At(i)] = f.V;
        M[At(i)] = f.M;
    }
    H[7] = -H[7]; // joint 7 is pulled
    V[7] = -V[7];
    CThrustLine line(12);
    for (int i = 0; i <= 12; ++i)
        line.GetLowerLimits()[At(i)] = 99.0;
    EXPECT_EQ(ThrustLineChecks(arch).ComputeJoints(line, H, V, M, 5.0),
              ThrustResult::NormalForceZeroOrTensile);
    for (int i = 0; i <= 12; ++i) {
        if (i < 7)
            EXPECT_LT(line.GetLowerLimits()[At(i)], 0.5 * arch.GetJointLength(i)) << i;
        else
            EXPECT_EQ(line.GetLowerLimits()[At(i)], 99.0) << i;
    }
    H[7] = -H[7];
    V[7] = -V[7];
    EXPECT_EQ(ThrustLineChecks(arch).ComputeJoints(line, H, V, M, 5.0), ThrustResult::OK);
    EXPECT_LT(line.GetLowerLimits()[12], 99.0);
}

// ---- checks of one joint ----

struct CheckCase {
    const char* name;
    int joint;
    // Ring line: how far the zone's edges pass the intrados and the extrados (m).
    double belowIntrados;
    double beyondExtrados;
    // Backing line (flag set at the joint) when backingUpper is not NaN: heights above E (m).
    double backingUpper;
    JointCheck expected;
    int excess;
    int ringFlag;
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThrustLineJointCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ThrustLineJointCheck, ClassifiesTheZoneAgainstRingAndBacking)
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    ASSERT_EQ(arch.GetBacking(0)->GetTopLevel(), 1000.0);
    const CheckCase& c = GetParam();
    CThrustLine line = SoundLine(arch);
    if (c.belowIntrados != 0.0)
        line.GetLowerLimits()[At(c.joint)] = -c.belowIntrados;
    if (c.beyondExtrados != 0.0)
        SetUpper(line, arch, c.joint, c.beyondExtrados);
    if (!std::isnan(c.backingUpper))
        SetInBacking(line, c.joint, c.backingUpper - 0.1, c.backingUpper);
    ThrustLineChecks(arch).BuildZoneLines(line);
    int excess = -1;
    int ringFlag = -1;
    EXPECT_EQ(ThrustLineChecks(arch).CheckJoint(line, c.joint, excess, ringFlag), c.expected);
    EXPECT_EQ(excess, c.excess);
    EXPECT_EQ(ringFlag, c.ringFlag);
}

// Joint 1: the zone's top, 400 mm out along the joint, rises above the backing top (1000).
int OutOfBackingExcessAtJoint1()
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    const double l = arch.GetJointLength(1);
    return -RoundToInt(1000.0 - arch.PointOnJoint(1, (l + 0.4) / l).y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThrustLineJointCheck,
    ::testing::Values(
        CheckCase{"Inside", 3, 0, 0, NaN, JointCheck::Inside, 0, 1},
        CheckCase{"PastIntrados", 3, 0.003, 0, NaN, JointCheck::PastIntrados, 3, 1},
        CheckCase{"PastExtradosAboveTouchPoint", 3, 0, 0.012, NaN, JointCheck::PastExtrados, 12, 1},
        CheckCase{"IntoBackingBelowTouchPoint", 1, 0, 0.012, NaN, JointCheck::IntoBacking, 12, 1},
        CheckCase{"OutOfBackingBelowTouchPoint", 1, 0, 0.4, NaN, JointCheck::OutOfBacking,
                  OutOfBackingExcessAtJoint1(), 1},
        CheckCase{"BackingLineWithinBacking", 1, 0, 0, 0.05, JointCheck::IntoBacking, 50, 0},
        // top = 200 + 823.059 rounds 1023.059 - 1000 to 23 above the backing top
        CheckCase{"BackingLineAboveBacking", 1, 0, 0, 0.2, JointCheck::OutOfBacking, 23, 0},
        CheckCase{"BackingLineOutsideTheBackingZone", 3, 0, 0, 0.05, JointCheck::PastExtrados, 50,
                  0},
        CheckCase{"RightBackingLine", 11, 0, 0, 0.05, JointCheck::IntoBacking, 50, 0},
        CheckCase{"RightBackingLineOutside", 9, 0, 0, 0.05, JointCheck::PastExtrados, 50, 0}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST(ThrustLineSpringingCheck, UncutSideOrZoneWithinTheCornerIsInside)
{
    const auto s = TwoArches(12);
    const CArch& first = *s->GetArch(0);
    ASSERT_EQ(first.GetCornerJoint(0), -1);
    ASSERT_EQ(first.GetCornerJoint(1), 10);
    CThrustLine line = SoundLine(first);
    SetUpper(line, first, 0, 0.05);
    int excess = -1;
    int ringFlag = -1;
    EXPECT_EQ(ThrustLineChecks(first).CheckSpringingJoint(line, true, excess, ringFlag),
              JointCheck::Inside);
    EXPECT_EQ(excess, 0);
    EXPECT_EQ(ringFlag, 1);
    EXPECT_EQ(ThrustLineChecks(first).CheckSpringingJoint(line, false, excess, ringFlag),
              JointCheck::Inside);
}

TEST(ThrustLineSpringingCheck, ZoneAboveTheCornerCountsOnlyWhenItRunsInTheBacking)
{
    const auto s = TwoArches(12);
    const CArch& first = *s->GetArch(0);
    CThrustLine line = SoundLine(first);
    PassRightCorner(line, first);
    ThrustLineChecks(first).BuildZoneLines(line);
    int excess = -1;
    int ringFlag = -1;
    EXPECT_EQ(ThrustLineChecks(first).CheckSpringingJoint(line, false, excess, ringFlag),
              JointCheck::Inside);
    EXPECT_EQ(excess, 0);
    EXPECT_EQ(ringFlag, 1);

    SetInBacking(line, 11, 0.0, 0.05);
    ThrustLineChecks(first).BuildZoneLines(line);
    EXPECT_EQ(ThrustLineChecks(first).CheckSpringingJoint(line, false, excess, ringFlag),
              JointCheck::IntoBacking);
    EXPECT_EQ(ringFlag, 0);
    // The excess is measured from the corner, in whole millimetres.
    const double cornerAboveJoint = first.GetCorner(1).y - first.GetExtrados()[11].y;
    EXPECT_EQ(excess, 50 - RoundToInt(cornerAboveJoint));
}

// ---- the crossing above a backing's touch point ----

struct CrossingCase {
    const char* name;
    double above; // level of a flat upper zone line over the touch point, above it (mm)
    JointCheck expected;
};

void PrintTo(const CrossingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ThrustLineAboveBacking : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(ThrustLineAboveBacking, CountsCrossingsFromHalfAMillimetreAboveTheTouchPoint)
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    CThrustLine line = SoundLine(arch);
    const CDoublePoint T = arch.GetBacking(0)->GetTouchPoint();
    line.GetUpperZoneLine()[1] = CDoublePoint(T.x - 100.0, T.y + GetParam().above);
    line.GetUpperZoneLine()[2] = CDoublePoint(T.x + 100.0, T.y + GetParam().above);
    int excess = -1;
    double proportion = -1.0;
    int joint = -2;
    EXPECT_EQ(ThrustLineChecks(arch).CheckAboveBacking(line, true, excess, proportion, joint),
              GetParam().expected);
    EXPECT_EQ(joint, GetParam().expected == JointCheck::PastExtrados ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ThrustLineAboveBacking,
                         ::testing::Values(CrossingCase{"Below", -50.0, JointCheck::Inside},
                                           CrossingCase{"LessThanHalf", 0.49, JointCheck::Inside},
                                           CrossingCase{"Half", 0.5, JointCheck::PastExtrados},
                                           CrossingCase{"Well", 80.0, JointCheck::PastExtrados}),
                         [](const ::testing::TestParamInfo<CrossingCase>& info) {
                             return info.param.name;
                         });

TEST(ThrustLineAboveBackingValues, ExcessAndProportionAreInterpolatedAtTheTouchLevel)
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    for (bool left : {true, false}) {
        CThrustLine line = SoundLine(arch);
        const int j = left ? 1 : 10; // the segment holding the touch point
        line.GetUpperLimits()[At(j)] = arch.GetJointLength(j) + 0.10;
        line.GetUpperLimits()[At(j) + 1] = arch.GetJointLength(j + 1) + 0.06;
        ThrustLineChecks(arch).BuildZoneLines(line);
        const CDoublePoint T = arch.GetBacking(left ? 0 : 1)->GetTouchPoint();
        const Polyline& E = arch.GetExtrados();
        const double e = (T.y - E[At(j)].y) / (E[At(j) + 1].y - E[At(j)].y);
        int excess = -1;
        double proportion = -1.0;
        int joint = -2;
        ASSERT_EQ(ThrustLineChecks(arch).CheckAboveBacking(line, left, excess, proportion, joint),
                  JointCheck::PastExtrados);
        EXPECT_EQ(joint, j);
        EXPECT_EQ(excess, RoundToInt((0.10 * (1.0 - e) + 0.06 * e) * 1000.0));
        const double u0 = line.GetUpperLimits()[At(j)] / arch.GetJointLength(j);
        const double u1 = line.GetUpperLimits()[At(j) + 1] / arch.GetJointLength(j + 1);
        EXPECT_DOUBLE_EQ(proportion, (1.0 - e) * u0 + e * u1);
    }
}

TEST(ThrustLineAboveBackingValues, NothingWithoutABacking)
{
    const auto s = OneArch(12, BackingType::None, 0, 0);
    const CArch& arch = *s->GetArch(0);
    CThrustLine line = SoundLine(arch);
    for (int i = 0; i <= 12; ++i)
        SetUpper(line, arch, i, 0.2);
    ThrustLineChecks(arch).BuildZoneLines(line);
    int excess = -1;
    double proportion = -1.0;
    int joint = -2;
    for (bool left : {true, false}) {
        EXPECT_EQ(ThrustLineChecks(arch).CheckAboveBacking(line, left, excess, proportion, joint),
                  JointCheck::Inside);
        EXPECT_EQ(excess, 0);
        EXPECT_EQ(proportion, 0.0);
    }
}

// ---- the verdict on a whole line ----

namespace {

// Tangential backings from level 1000 touching the extrados at joints 2 and 10: the top line
// rises from the springing towards the touch point, so a zone can leave it near the springing
// without crossing the touch point's vertical above the touch point.
std::unique_ptr<CStructure> TangentArch()
{
    return OneArch(12, BackingType::Tangential, 0, 1000);
}

// (P.y - z0) / (height of the side's backing top above z0) at the upper zone point P of
// joint i, z0 the extrados level under P.
double RingBackingShare(const CThrustLine& line, const CArch& arch, int i)
{
    const CDoublePoint& P = line.GetUpperZoneLine()[At(i)];
    double z0 = 0.0;
    EXPECT_TRUE(Interpolate(P.x, arch.GetExtrados(), z0));
    return (P.y - z0) / arch.GetBacking(i > 6 ? 1 : 0)->GetHeightAbove(P.x, z0, true);
}

double Ratio(const CThrustLine& line, const CArch& arch, int i)
{
    return line.GetUpperLimits()[At(i)] / arch.GetJointLength(i);
}

} // namespace

TEST(ThrustLineEvaluate, SoundLineIsOkWithItsLargestExaminedOffset)
{
    const auto s = BackedArch();
    CArch& arch = *s->GetArch(0);
    SetSpringingHinges(arch, 2, 10);
    CThrustLine line = SoundLine(arch);
    line.GetUpperLimits()[11] = 0.9 * arch.GetJointLength(11);
    line.GetUpperLimits()[6] = 0.95 * arch.GetJointLength(6); // between the hinges
    line.GetLowerLimits()[1] = -0.003;                        // passes the intrados by 3 mm
    line.GetUpperLimits()[1] = 0.93 * arch.GetJointLength(1);
    ThrustLineChecks(arch).BuildZoneLines(line);
    double offset = 0.0;
    double backing = 0.0;
    EXPECT_EQ(ThrustLineChecks(arch).Evaluate(line, offset, backing), ThrustLineVerdict::Ok);
    EXPECT_DOUBLE_EQ(offset, 0.9);
    EXPECT_EQ(backing, UNSET);
}

TEST(ThrustLineEvaluate, IntoBackingGivesThatJointsProportions)
{
    const auto s = BackedArch();
    CArch& arch = *s->GetArch(0);
    SetSpringingHinges(arch, 2, 10);
    CThrustLine line = SoundLine(arch);
    SetUpper(line, arch, 1, 0.012);
    ThrustLineChecks(arch).BuildZoneLines(line);
    double offset = 0.0;
    double backing = 0.0;
    EXPECT_EQ(ThrustLineChecks(arch).Evaluate(line, offset, backing),
              ThrustLineVerdict::IntoBacking);
    EXPECT_DOUBLE_EQ(offset, Ratio(line, arch, 1));
    EXPECT_NEAR(backing, RingBackingShare(line, arch, 1), 1e-12);
    EXPECT_GT(backing, 0.0);
    EXPECT_LT(backing, 1.0);
}

TEST(ThrustLineEvaluate, OutOfBackingOutranksIntoBacking)
{
    const auto s = TangentArch();
    CArch& arch = *s->GetArch(0);
    SetSpringingHinges(arch, 2, 10);
    CThrustLine line = SoundLine(arch);
    SetUpper(line, arch, 1, 0.012);  // into the left backing
    line.GetUpperLimits()[11] = 0.7; // out of the right backing's top
    ThrustLineChecks(arch).BuildZoneLines(line);
    int excess = 0;
    int ring = 0;
    ASSERT_EQ(ThrustLineChecks(arch).CheckJoint(line, 1, excess, ring), JointCheck::IntoBacking);
    ASSERT_EQ(ThrustLineChecks(arch).CheckJoint(line, 11, excess, ring), JointCheck::OutOfBacking);
    double offset = 0.0;
    double backing = 0.0;
    EXPECT_EQ(ThrustLineChecks(arch).Evaluate(line, offset, backing),
              ThrustLineVerdict::OutOfBacking);
    EXPECT_DOUBLE_EQ(offset, Ratio(line, arch, 11));
    EXPECT_NEAR(backing, RingBackingShare(line, arch, 11), 1e-12);
    EXPECT_GT(backing, 1.0);
}

TEST(ThrustLineEvaluate, PastExtradosOutranksEveryBackingVerdict)
{
    const auto s = TangentArch();
    CArch& arch = *s->GetArch(0);
    SetSpringingHinges(arch, 3, 9);
    CThrustLine line = SoundLine(arch);
    line.GetUpperLimits()[11] = 0.7; // out of the right backing's top
    SetUpper(line, arch, 3, 0.02);   // past the extrados above the left touch point
    ThrustLineChecks(arch).BuildZoneLines(line);
    double offset = 0.0;
    double backing = 0.0;
    EXPECT_EQ(ThrustLineChecks(arch).Evaluate(line, offset, backing),
              ThrustLineVerdict::OutsideRing);
    EXPECT_DOUBLE_EQ(offset, Ratio(line, arch, 3));
    // The backing proportion keeps the largest share met on the way.
    EXPECT_NEAR(backing, RingBackingShare(line, arch, 11), 1e-12);
}

TEST(ThrustLineEvaluate, CrossingAboveTheTouchPointMakesTheLineOutsideTheRing)
{
    const auto s = BackedArch();
    CArch& arch = *s->GetArch(0);
    SetSpringingHinges(arch, 0, 12); // joints 1 and 2 are not examined themselves
    CThrustLine line = SoundLine(arch);
    SetUpper(line, arch, 1, 0.05);
    SetUpper(line, arch, 2, 0.05);
    ThrustLineChecks(arch).BuildZoneLines(line);
    double offset = 0.0;
    double backing = 0.0;
    EXPECT_EQ(ThrustLineChecks(arch).Evaluate(line, offset, backing),
              ThrustLineVerdict::OutsideRing);
    int excess = 0;
    double proportion = 0.0;
    int joint = 0;
    ASSERT_EQ(ThrustLineChecks(arch).CheckAboveBacking(line, true, excess, proportion, joint),
              JointCheck::PastExtrados);
    EXPECT_DOUBLE_EQ(offset, proportion);
    EXPECT_EQ(backing, UNSET);
}

TEST(ThrustLineEvaluate, LineWithoutExaminedJointsIsOkAndUnset)
{
    const auto s = BackedArch();
    CArch& arch = *s->GetArch(0);
    SetSpringingHinges(arch, -1, 13);
    CThrustLine line = SoundLine(arch);
    SetUpper(line, arch, 0, 0.3);
    SetUpper(line, arch, 12, 0.3);
    ThrustLineChecks(arch).BuildZoneLines(line);
    double offset = 0.0;
    double backing = 0.0;
    EXPECT_EQ(ThrustLineChecks(arch).Evaluate(line, offset, backing), ThrustLineVerdict::Ok);
    EXPECT_EQ(offset, UNSET);
    EXPECT_EQ(backing, UNSET);
}

TEST(ThrustLineEvaluate, CutRingIsJudgedAtItsCornerAndNotBeyond)
{
    const auto s = TwoArches(12);
    CArch& first = *s->GetArch(0);
    SetSpringingHinges(first, 2, 10);
    CThrustLine line = SoundLine(first);
    SetUpper(line, first, 12, 0.5); // beyond the corner: not examined
    ThrustLineChecks(first).BuildZoneLines(line);
    double offset = 0.0;
    double backing = 0.0;
    EXPECT_EQ(ThrustLineChecks(first).Evaluate(line, offset, backing), ThrustLineVerdict::Ok);
    EXPECT_DOUBLE_EQ(offset, 0.8);

    // Just above the extrados at the cut joint: below the corner, under the touch point's level.
    PassRightCorner(line, first);
    SetInBacking(line, 11, 0.0, 0.01);
    ThrustLineChecks(first).BuildZoneLines(line);
    EXPECT_EQ(ThrustLineChecks(first).Evaluate(line, offset, backing),
              ThrustLineVerdict::IntoBacking);
    EXPECT_DOUBLE_EQ(offset, line.GetUpperLimits()[11] / first.GetJointLength(11));
}

TEST(ThrustLineEvaluate, ArchWithoutGeometryIsNeverRead)
{
    const auto s = BackedArch();
    CArch& arch = *s->GetArch(0);
    CThrustLine line = SoundLine(arch);
    arch.SetRise(0.0);
    ASSERT_FALSE(arch.GenerateGeometry());
    double offset = 0.0;
    double backing = 0.0;
    EXPECT_EQ(ThrustLineChecks(arch).Evaluate(line, offset, backing), ThrustLineVerdict::Ok);
    EXPECT_EQ(offset, UNSET);
    EXPECT_EQ(backing, UNSET);
}

// ---- zone lines ----

TEST(ThrustLineZoneLines, FollowTheJointInTheRingAndTheVerticalInTheBacking)
{
    const auto s = BackedArch();
    const CArch& arch = *s->GetArch(0);
    CThrustLine line = SoundLine(arch);
    SetInBacking(line, 1, 0.02, 0.07);
    ThrustLineChecks(arch).BuildZoneLines(line);
    const CDoublePoint u = JointDirection(arch, 4);
    const CDoublePoint& I = arch.GetEffectiveIntrados()[4];
    const double upper = line.GetUpperLimits()[4] * 1000.0;
    const double lower = line.GetLowerLimits()[4] * 1000.0;
    EXPECT_NEAR(line.GetUpperZoneLine()[4].x, I.x + u.x * upper, 1e-9);
    EXPECT_NEAR(line.GetUpperZoneLine()[4].y, I.y + u.y * upper, 1e-9);
    EXPECT_NEAR(line.GetLowerZoneLine()[4].x, I.x + u.x * lower, 1e-9);
    EXPECT_NEAR(line.GetLowerZoneLine()[4].y, I.y + u.y * lower, 1e-9);
    const CDoublePoint& E = arch.GetExtrados()[1];
    EXPECT_EQ(line.GetUpperZoneLine()[1], CDoublePoint(E.x, E.y + 70.0));
    EXPECT_EQ(line.GetLowerZoneLine()[1], CDoublePoint(E.x, E.y + 20.0));
}

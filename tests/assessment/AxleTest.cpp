// Axle of a load case: factored load, hit rectangle, copy and the axle record.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "assessment/Axle.h"
#include "assessment/Factors.h"
#include "support/ByteBuilder.h"

namespace {

// Little-endian bytes of a record, built by hand.

CAxle AxleAt(double x, double y, double radius)
{
    CAxle a;
    a.SetWheelCentre(CDoublePoint(x, y));
    a.SetWheelRadius(radius);
    return a;
}

TEST(Axle, DefaultAxleIsUnliftedWithA300mmWheel)
{
    const CAxle a;
    EXPECT_EQ(a.GetLiftFactor(), 1.0);
    EXPECT_FALSE(a.IsLiftedOff());
    EXPECT_EQ(a.GetWheelRadius(), 300.0);
    EXPECT_EQ(a.GetLoad(), 0.0);
    EXPECT_EQ(a.GetOffset(), 0.0);
    EXPECT_EQ(a.GetTag(), 0);
    EXPECT_EQ(a.GetWheelCentre(), CDoublePoint(0, 0));
}

TEST(Axle, FactoredLoadMultipliesLoadLiveLoadLoadEffectAndLift)
{
    struct Case {
        double load, liveLoad, loadEffect, lift, expected;
    } cases[] = {
        {10.0, 1.9, 1.0, 1.0, 19.0},  {10.0, 1.5, 1.2, 1.0, 18.0}, {8.0, 1.0, 1.0, 0.5, 4.0},
        {8.0, 2.0, 1.5, 1.625, 39.0}, {0.0, 1.9, 1.0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        CFactors f;
        f.SetLiveLoad(c.liveLoad);
        f.SetLoadEffect(c.loadEffect);
        f.SetDeadLoad(7.0); // other factors do not act on axle loads
        f.SetMaterialStrength(3.0);
        CAxle a;
        a.SetLoad(c.load);
        a.SetLift(c.lift != 1.0, c.lift);
        EXPECT_DOUBLE_EQ(a.GetFactoredLoad(f), c.expected) << c.load << " t x " << c.lift;
    }
}

TEST(Axle, HitRectangleRunsFromTheWheelBottomUp1300mmRoundedToWholeMm)
{
    struct Case {
        double x, y, r;
        CRect expected;
    } cases[] = {
        {1000.0, 5300.0, 300.0, {700, 5000, 1300, 6300}},
        {1000.4, 5300.6, 300.0, {700, 5001, 1300, 6301}},
        {-0.5, 0.5, 300.0, {-301, -300, 300, 1001}}, // halves away from zero
        {0.0, 250.0, 250.0, {-250, 0, 250, 1300}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AxleAt(c.x, c.y, c.r).GetHitRect(), c.expected) << c.x << ", " << c.y;
}

TEST(Axle, HitTestKeepsLeftAndLowEdgesInside)
{
    const CAxle a = AxleAt(1000.0, 5300.0, 300.0); // rectangle 700..1300 x 5000..6300
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {
        {1000, 5300, true},  // wheel centre
        {1000, 6299, true},  // just above the wheel, within 1300 mm of its bottom
        {1000, 6300, false}, // high edge
        {700, 5000, true},   // left and low edges
        {1299, 5000, true},  {1300, 5000, false}, // right edge
        {1000, 4999, false},                      // below the wheel
        {699, 5300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST(Axle, CopyTakesWheelLoadOffsetAndTagButNotLiftOrResults)
{
    CAxle a = AxleAt(1234.0, 5678.0, 350.0);
    a.SetLoad(11.5);
    a.SetOffset(1800.0);
    a.SetTag(7);
    a.SetLift(true, 0.5);
    a.SetDistributionLength(900.0);
    a.SetSpreadLength(1512.9);
    a.SetEffectiveWidth(3300.0);

    const CAxle copy(a);
    EXPECT_EQ(copy.GetWheelCentre(), CDoublePoint(1234.0, 5678.0));
    EXPECT_EQ(copy.GetWheelRadius(), 350.0);
    EXPECT_EQ(copy.GetLoad(), 11.5);
    EXPECT_EQ(copy.GetOffset(), 1800.0);
    EXPECT_EQ(copy.GetTag(), 7);
    EXPECT_FALSE(copy.IsLiftedOff());
    EXPECT_EQ(copy.GetLiftFactor(), 1.0);
    EXPECT_EQ(copy.GetDistributionLength(), 0.0);
    EXPECT_EQ(copy.GetSpreadLength(), 0.0);
    EXPECT_EQ(copy.GetEffectiveWidth(), 0.0);
}

TEST(Axle, RecordIsRadiusLoadOffsetAndTag)
{
    CAxle a = AxleAt(999.0, 888.0, 325.0);
    a.SetLoad(11.5);
    a.SetOffset(1800.0);
    a.SetTag(-3);
    a.SetLift(true, 0.5);
    CArchive out;
    a.Serialize(out);
    EXPECT_EQ(out.Buffer(), Bytes().Dbl(325.0).Dbl(11.5).Dbl(1800.0).Int(-3).b);

    CArchive in(out.Buffer());
    CAxle back;
    back.Serialize(in);
    EXPECT_EQ(back.GetWheelRadius(), 325.0);
    EXPECT_EQ(back.GetLoad(), 11.5);
    EXPECT_EQ(back.GetOffset(), 1800.0);
    EXPECT_EQ(back.GetTag(), -3);
    EXPECT_EQ(back.GetWheelCentre(), CDoublePoint(0, 0)); // placed later, not stored
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(Axle, RecordWithANonFiniteValueOrCutShortIsRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::vector<uint8_t> bytes;
        ArchiveError kind;
    } cases[] = {
        {Bytes().Dbl(nan).Dbl(10.0).Dbl(0.0).Int(0).b, ArchiveError::Format},
        {Bytes().Dbl(300.0).Dbl(inf).Dbl(0.0).Int(0).b, ArchiveError::Format},
        {Bytes().Dbl(300.0).Dbl(10.0).Dbl(-inf).Int(0).b, ArchiveError::Format},
        {Bytes().Dbl(300.0).Dbl(10.0).Dbl(0.0).b, ArchiveError::EndOfFile},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        CArchive in(cases[i].bytes);
        CAxle a;
        try {
            a.Serialize(in);
            ADD_FAILURE() << "case " << i << " was read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.Kind(), cases[i].kind) << "case " << i;
        }
    }
}

} // namespace

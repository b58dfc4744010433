// Envelope of thrust lines: merge rules, failed lines, band polygon and the stored form.
#include <gtest/gtest.h>

#include "model/Envelope.h"
#include "model/ThrustLine.h"

namespace {

// One joint of a line: in the ring (limits along the joint) or in the backing (heights).
struct JointEdges {
    // Tests how CEnvelope merges the per-joint limits of successive thrust lines. MakeLine builds
    // a CThrustLine whose joints each lie in the ring or in the backing, and ExpectJoint compares
    // the envelope's upper and lower extremes and their backing marks. A line whose result is not
    // OK leaves the envelope invalid until a reset. Other tests turn the extremes into a band
    // polygon between the extrados and intrados polylines and check the stored byte layout.
    bool inBacking;
    double upper;
    double lower;
};

CThrustLine MakeLine(const std::vector<JointEdges>& joints)
{
    // The line is built with one less than the joint count, and the loop relies on its arrays
    // having one slot per joint.
    CThrustLine line(static_cast<int>(joints.size()) - 1);
    for (std::size_t j = 0; j < joints.size(); ++j) {
        const JointEdges& e = joints[j];
        line.GetBackingFlags()[j] = e.inBacking ? 1 : 0;
        // The unused pair holds values that must never reach the envelope.
        line.GetUpperLimits()[j] = e.inBacking ? 99.0 : e.upper;
        line.GetLowerLimits()[j] = e.inBacking ? -99.0 : e.lower;
        line.GetBackingUpperLimits()[j] = e.inBacking ? e.upper : 99.0;
        line.GetBackingLowerLimits()[j] = e.inBacking ? e.lower : -99.0;
    }
    return line;
}

// Expected values for one joint. The marks are doubles: 1.0 means the edge comes from the backing
// and 0.0 from the ring.
struct Extremes {
    double upper;
    double lower;
    double upperMark;
    double lowerMark;
};

void ExpectJoint(const CEnvelope& envelope, std::size_t j, const Extremes& x)
{
    EXPECT_EQ(envelope.GetUpperExtremes()[j], x.upper) << j;
    EXPECT_EQ(envelope.GetLowerExtremes()[j], x.lower) << j;
    EXPECT_EQ(envelope.GetUpperInBacking()[j], x.upperMark) << j;
    EXPECT_EQ(envelope.GetLowerInBacking()[j], x.lowerMark) << j;
}

constexpr ThrustResult kOk = ThrustResult::OK;

} // namespace

// Reset must restore validity even after Invalidate, and it must empty the arrays.
TEST(EnvelopeTest, NewAndResetEnvelopesAreValidAndEmpty)
{
    CEnvelope envelope;
    EXPECT_TRUE(envelope.IsValid());
    EXPECT_TRUE(envelope.GetUpperExtremes().empty());
    envelope.ResetTo(MakeLine({{false, 0.3, 0.1}}), kOk);
    envelope.Invalidate();
    envelope.Reset();
    EXPECT_TRUE(envelope.IsValid());
    EXPECT_TRUE(envelope.GetLowerInBacking().empty());
}

TEST(EnvelopeTest, FirstLineFillsEveryJoint)
{
    CEnvelope envelope;
    envelope.AddThrustLine(MakeLine({{false, 0.3, 0.1}, {true, 0.2, -0.1}}), kOk);
    ASSERT_EQ(envelope.GetUpperExtremes().size(), 2u);
    ExpectJoint(envelope, 0, {0.3, 0.1, 0.0, 0.0});
    // The backing joint is marked 1.0 on both edges.
    ExpectJoint(envelope, 1, {0.2, -0.1, 1.0, 1.0});
}

// Within one domain the envelope widens, taking the larger upper and the smaller lower. Across
// domains the upper edge takes the backing value and the lower edge keeps the ring value, whatever
// their sizes and in either order.
TEST(EnvelopeTest, MergeRulesPerJoint)
{
    struct Case {
        const char* what;
        JointEdges first;
        JointEdges second;
        Extremes expected;
    };
    const Case cases[] = {
        {"ring then ring, wider", {false, 0.3, 0.1}, {false, 0.4, 0.05}, {0.4, 0.05, 0.0, 0.0}},
        {"ring then ring, narrower", {false, 0.3, 0.1}, {false, 0.2, 0.15}, {0.3, 0.1, 0.0, 0.0}},
        {"ring then backing", {false, 0.3, 0.1}, {true, 0.02, -0.05}, {0.02, 0.1, 1.0, 0.0}},
        {"backing then ring", {true, 0.02, -0.05}, {false, 0.3, 0.1}, {0.02, 0.1, 1.0, 0.0}},
        {"backing then backing, wider",
         {true, 0.02, -0.05},
         {true, 0.04, -0.08},
         {0.04, -0.08, 1.0, 1.0}},
        {"backing then backing, narrower",
         {true, 0.02, -0.05},
         {true, 0.01, -0.01},
         {0.02, -0.05, 1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEnvelope envelope;
        envelope.AddThrustLine(MakeLine({c.first}), kOk);
        envelope.AddThrustLine(MakeLine({c.second}), kOk);
        ExpectJoint(envelope, 0, c.expected);
    }
}

// Merging is idempotent, so adding a line already inside the envelope leaves every array as it
// was.
TEST(EnvelopeTest, MergingTheSameLineTwiceChangesNothing)
{
    const CThrustLine line = MakeLine({{false, 0.3, 0.1}, {true, 0.2, -0.1}, {false, 0.5, 0.2}});
    CEnvelope once;
    once.AddThrustLine(line, kOk);
    CEnvelope twice;
    twice.AddThrustLine(line, kOk);
    twice.AddThrustLine(line, kOk);
    EXPECT_EQ(twice.GetUpperExtremes(), once.GetUpperExtremes());
    EXPECT_EQ(twice.GetLowerExtremes(), once.GetLowerExtremes());
    EXPECT_EQ(twice.GetUpperInBacking(), once.GetUpperInBacking());
    EXPECT_EQ(twice.GetLowerInBacking(), once.GetLowerInBacking());
}

// A three-joint line after a two-joint one replaces the extremes instead of merging, so joint 0
// gets 0.3, not 0.9.
TEST(EnvelopeTest, ALineOfAnotherLengthStartsAfresh)
{
    CEnvelope envelope;
    envelope.AddThrustLine(MakeLine({{false, 0.9, 0.0}, {false, 0.9, 0.0}}), kOk);
    envelope.AddThrustLine(MakeLine({{false, 0.3, 0.1}, {false, 0.3, 0.1}, {true, 0.2, 0.1}}), kOk);
    ASSERT_EQ(envelope.GetUpperExtremes().size(), 3u);
    ExpectJoint(envelope, 0, {0.3, 0.1, 0.0, 0.0});
    ExpectJoint(envelope, 2, {0.2, 0.1, 1.0, 1.0});
    EXPECT_TRUE(envelope.IsValid());
}

// The failed line's wider limits are not merged. A later OK line does not restore validity; only
// ResetTo with an OK result does.
TEST(EnvelopeTest, AFailedLineIsNotMergedAndInvalidatesUntilTheNextReset)
{
    const CThrustLine good = MakeLine({{false, 0.3, 0.1}});
    const CThrustLine wild = MakeLine({{false, 0.9, -0.5}});
    CEnvelope envelope;
    envelope.AddThrustLine(good, kOk);
    envelope.AddThrustLine(wild, ThrustResult::FailedToRefineHingeOffsets);
    EXPECT_FALSE(envelope.IsValid());
    ExpectJoint(envelope, 0, {0.3, 0.1, 0.0, 0.0});
    envelope.AddThrustLine(good, kOk);
    EXPECT_FALSE(envelope.IsValid());
    envelope.ResetTo(good, kOk);
    EXPECT_TRUE(envelope.IsValid());
}

// ResetTo with a failed result both clears the arrays and invalidates the envelope.
TEST(EnvelopeTest, ResettingToAFailedLineLeavesItEmptyAndInvalid)
{
    CEnvelope envelope;
    envelope.AddThrustLine(MakeLine({{false, 0.3, 0.1}}), kOk);
    envelope.ResetTo(MakeLine({{false, 0.9, -0.5}}), ThrustResult::NormalForceZeroOrTensile);
    EXPECT_FALSE(envelope.IsValid());
    EXPECT_TRUE(envelope.GetUpperExtremes().empty());
    // A later good line fills it but cannot make it valid again.
    envelope.AddThrustLine(MakeLine({{false, 0.3, 0.1}}), kOk);
    EXPECT_EQ(envelope.GetUpperExtremes().size(), 1u);
    EXPECT_FALSE(envelope.IsValid());
}

// ---- band polygon ----

namespace {

// Three vertical joints 500 mm long at x = 0, 1000, 2000 from y = 0.
const Polyline kIntrados = {{0, 0}, {1000, 0}, {2000, 0}};
const Polyline kExtrados = {{0, 500}, {1000, 500}, {2000, 500}};

// Out is seeded with a dummy point, so an empty result shows that GetBandPolygon clears its
// output.
std::vector<CPoint> Band(const CEnvelope& envelope, double xLeft, double xRight, int count = 3)
{
    std::vector<CPoint> out{{1, 1}};
    envelope.GetBandPolygon(out, kExtrados, kIntrados, count, xLeft, xRight);
    return out;
}

} // namespace

// Ring limits are metres along the joint from the intrados, so 0.4 on a joint 500 mm long lands at
// y = 400. The band runs along the upper edge left to right and back along the lower edge, and
// each end is closed at its upper point, which is why (2000, 400) appears twice. Cut at x = 500
// and 1500, the ends become points at the cut lines with the same heights, and no closing points
// are added.
TEST(EnvelopeTest, BandRunsAlongTheTopThenBackAlongTheBottom)
{
    CEnvelope envelope;
    envelope.AddThrustLine(MakeLine({{false, 0.4, 0.1}, {false, 0.4, 0.1}, {false, 0.4, 0.1}}),
                           kOk);
    const std::vector<CPoint> whole = {{0, 400},    {1000, 400}, {2000, 400}, {2000, 400},
                                       {2000, 100}, {1000, 100}, {0, 100},    {0, 400}};
    EXPECT_EQ(Band(envelope, -10.0, 3000.0), whole);
    const std::vector<CPoint> cut = {{500, 400},  {1000, 400}, {1500, 400},
                                     {1500, 100}, {1000, 100}, {500, 100}};
    EXPECT_EQ(Band(envelope, 500.0, 1500.0), cut);
}

TEST(EnvelopeTest, BandClosesThroughTheSpringingWhenOnlyTheTopLiesInTheBacking)
{
    CEnvelope envelope;
    envelope.AddThrustLine(MakeLine({{false, 0.4, 0.1}, {false, 0.4, 0.1}, {false, 0.4, 0.1}}),
                           kOk);
    // The upper edge at joint 0 moves into the backing, 200 mm above the extrados point.
    envelope.AddThrustLine(MakeLine({{true, 0.2, 0.1}, {false, 0.4, 0.1}, {false, 0.4, 0.1}}), kOk);
    // Going back along the lower edge, the band passes up through the extrados point (0, 500)
    // before rejoining the backing point (0, 700).
    const std::vector<CPoint> expected = {{0, 700},    {1000, 400}, {2000, 400},
                                          {2000, 400}, {2000, 100}, {1000, 100},
                                          {0, 100},    {0, 500},    {0, 700}};
    EXPECT_EQ(Band(envelope, -10.0, 3000.0), expected);
}

TEST(EnvelopeTest, BandPointsInTheRingAreTruncatedTowardsZero)
{
    // A slanted joint from (-1000, 0) to (-1300, 400): 26.2 mm along it is (-15.72, 20.96).
    const Polyline I = {{-1000, 0}, {0, 0}};
    const Polyline E = {{-1300, 400}, {0, 500}};
    CEnvelope envelope;
    envelope.AddThrustLine(MakeLine({{false, 0.0262, 0.0262}, {false, 0.0262, 0.0262}}), kOk);
    std::vector<CPoint> out;
    envelope.GetBandPolygon(out, E, I, 2, -5000.0, 5000.0);
    ASSERT_FALSE(out.empty());
    // The joint direction is (-300, 400) / 500 = (-0.6, 0.8), so the point is (-1015.72, 20.96).
    // Truncation gives (-1015, 20), where rounding would give (-1016, 21).
    EXPECT_EQ(out.front(), (CPoint{-1015, 20}));
}

// No band comes from an empty envelope, a joint count that differs from the one passed (2 against
// 3), an invalidated envelope, or a count of 0.
TEST(EnvelopeTest, NoBandWhenInvalidEmptyOrOfAnotherCount)
{
    CEnvelope envelope;
    EXPECT_TRUE(Band(envelope, -10.0, 3000.0).empty());
    envelope.AddThrustLine(MakeLine({{false, 0.4, 0.1}, {false, 0.4, 0.1}, {false, 0.4, 0.1}}),
                           kOk);
    EXPECT_TRUE(Band(envelope, -10.0, 3000.0, 2).empty());
    envelope.Invalidate();
    EXPECT_TRUE(Band(envelope, -10.0, 3000.0).empty());
    envelope.Reset();
    EXPECT_TRUE(Band(envelope, -10.0, 3000.0, 0).empty());
}

// ---- stored form ----

TEST(EnvelopeTest, StoresJointCountAndBothExtremes)
{
    // The layout is an int32 equal to the joint count minus one, then upper and lower per joint: 4
    // + 2 × 16 bytes. The backing marks are not stored.
    CEnvelope envelope;
    envelope.AddThrustLine(MakeLine({{false, 0.4, 0.1}, {true, 0.2, -0.1}}), kOk);
    CArchive out;
    envelope.Serialize(out);
    CArchive check(out.Buffer());
    EXPECT_EQ(out.Buffer().size(), 4u + 2u * 16u);
    EXPECT_EQ(check.ReadInt(), 1);
    EXPECT_EQ(check.ReadDouble(), 0.4);
    EXPECT_EQ(check.ReadDouble(), 0.1);
    EXPECT_EQ(check.ReadDouble(), 0.2);
    EXPECT_EQ(check.ReadDouble(), -0.1);

    CEnvelope empty;
    CArchive none;
    empty.Serialize(none);
    CArchive noneCheck(none.Buffer());
    // An empty envelope stores only -1.
    EXPECT_EQ(noneCheck.ReadInt(), -1);
    EXPECT_EQ(noneCheck.BytesLeft(), 0u);
}

TEST(EnvelopeTest, LoadingConsumesTheValuesAndKeepsTheEnvelope)
{
    CEnvelope stored;
    stored.AddThrustLine(MakeLine({{false, 0.9, 0.0}, {false, 0.9, 0.0}, {false, 0.9, 0.0}}), kOk);
    CArchive out;
    stored.Serialize(out);
    std::vector<uint8_t> bytes = out.Buffer();
    // The extra byte checks that loading stops right after the stored values.
    bytes.push_back(0x7A);

    CEnvelope envelope;
    envelope.AddThrustLine(MakeLine({{false, 0.3, 0.1}}), kOk);
    CArchive in(bytes);
    envelope.Serialize(in);
    // Loading reads the count and all three pairs, yet the envelope keeps its earlier single
    // joint.
    EXPECT_EQ(in.BytesLeft(), 1u);
    ASSERT_EQ(envelope.GetUpperExtremes().size(), 1u);
    ExpectJoint(envelope, 0, {0.3, 0.1, 0.0, 0.0});

    // A count below -1, or more joints than the bytes left, is refused.
    for (int32_t count : {-2, 3}) {
        CArchive head;
        head.WriteInt(count);
        CArchive bad(head.Buffer());
        // A count of -2 is out of range. A count of 3 asks for four joints, 64 bytes, where none
        // are left.
        EXPECT_THROW(envelope.Serialize(bad), CArchiveException) << count;
    }
}

// Abutment outline, copy, equality and record.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/Abutment.h"
#include "support/ByteBuilder.h"

namespace {

// Little-endian bytes of a record, built by hand.

void ExpectPoint(const CDoublePoint& expected, const CDoublePoint& actual)
{
    // EXPECT_DOUBLE_EQ allows a few units of rounding, which the fractional case needs, for
    // example 1500.9 + 999.5 = 2500.4.
    EXPECT_DOUBLE_EQ(expected.x, actual.x);
    EXPECT_DOUBLE_EQ(expected.y, actual.y);
}

// One side's inputs and the outline, reference point and extent that must be built from them.
struct OutlineCase {
    const char* name;
    int side;
    bool exists;
    double thickness;
    double base;
    CDoublePoint i; // springing joint of the side
    CDoublePoint e;
    std::array<CDoublePoint, 5> outline;
    CDoublePoint reference;
    CRect extent;
};

// LeftExists traced: the joint runs from i(0,0) to e(-300,200). The outer face lies at i.x -
// thickness = -1000, at the extrados level 200, and the base is -2000. The reference point is the
// outer top corner (-1000,200), and the extent spans x -1000..0 and y -2000..200.
const OutlineCase kOutlineCases[] = {
    {"LeftExists",
     0,
     true,
     1000,
     -2000,
     {0, 0},
     {-300, 200},
     {{{0, 0}, {-300, 200}, {-1000, 200}, {-1000, -2000}, {0, -2000}}},
     {-1000, 200},
     {-1000, -2000, 0, 200}},
    {"RightExists",
     1,
     true,
     1000,
     -500,
     {10000, 0},
     {10300, 200},
     {{{10000, 0}, {10300, 200}, {11000, 200}, {11000, -500}, {10000, -500}}},
     {11000, 200},
     {10000, -500, 11000, 200}},
    // Without an abutment the joint's own width stands in for the thickness.
    {"LeftMissing",
     0,
     false,
     1000,
     -2000,
     {0, 0},
     {-300, 200},
     {{{0, 0}, {-300, 200}, {-300, 200}, {-300, 200}, {0, 0}}},
     {-300, 200},
     {-300, -2000, 0, 200}},
    // Extent edges are cut towards zero.
    {"RightFractional",
     1,
     true,
     999.5,
     -250.7,
     {1500.9, 10.2},
     {1800.4, 300.6},
     {{{1500.9, 10.2}, {1800.4, 300.6}, {2500.4, 300.6}, {2500.4, -250.7}, {1500.9, -250.7}}},
     {2500.4, 300.6},
     {1500, -250, 2500, 300}},
};

class AbutmentOutlineTest : public testing::TestWithParam<OutlineCase> {};

TEST_P(AbutmentOutlineTest, BuildsOutlineReferencePointAndExtent)
{
    const OutlineCase& c = GetParam();
    // Unit weight 20 and strength 5 do not enter the outline.
    CAbutment a(c.base, c.thickness, 20.0, 5.0, c.exists);
    // Three joints: the right abutment must take the last one, the left one the first.
    const std::vector<CDoublePoint> intrados =
        c.side == 0 ? std::vector<CDoublePoint>{c.i, {5000, 3000}, {9000, 0}}
                    : std::vector<CDoublePoint>{{-7000, 0}, {5000, 3000}, c.i};
    const std::vector<CDoublePoint> extrados =
        c.side == 0 ? std::vector<CDoublePoint>{c.e, {5000, 3500}, {9300, 200}}
                    : std::vector<CDoublePoint>{{-7300, 200}, {5000, 3500}, c.e};
    // The count is the number of joints; side 1 reads the joint at index count - 1.
    a.BuildOutline(c.side, intrados.data(), extrados.data(), 3);
    for (int k = 0; k < 5; ++k)
        ExpectPoint(c.outline[k], a.GetOutline()[k]);
    ExpectPoint(c.reference, a.GetReferencePoint());
    // The extents in these cases list smallest x, smallest y, largest x, largest y.
    // RightFractional gives 1500, -250, 2500, 300 from 1500.9, -250.7, 2500.4, 300.6.
    EXPECT_EQ(c.extent, a.GetExtent());
}

INSTANTIATE_TEST_SUITE_P(Cases, AbutmentOutlineTest, testing::ValuesIn(kOutlineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A left abutment built from a single joint, i(0,0) to e(-300,200).
CAbutment LeftAbutment(double thickness, bool exists = true)
{
    CAbutment a(-2000, thickness, 20.0, 5.0, exists);
    const CDoublePoint i(0, 0), e(-300, 200);
    a.BuildOutline(0, &i, &e, 1);
    return a;
}

TEST(AbutmentTest, LoadingDefaultsAreZeroAndExisting)
{
    const CAbutment a;
    EXPECT_EQ(0.0, a.GetBaseLevel());
    EXPECT_EQ(0.0, a.GetThickness());
    EXPECT_EQ(0.0, a.GetUnitWeight());
    EXPECT_EQ(0.0, a.GetStrength());
    EXPECT_TRUE(a.Exists());
}

TEST(AbutmentTest, CopyTakesInputValuesAndLeavesGeometryToTheRebuild)
{
    // A copy keeps the input values and the missing flag but not the geometry: the built
    // e(-300,200) at outline[1] reads (0,0) in the copy, and the extent is empty until
    // BuildOutline runs.
    const CAbutment built = LeftAbutment(1000, false);
    const CAbutment copy(built);
    EXPECT_FALSE(copy != built);
    EXPECT_FALSE(copy.Exists());
    EXPECT_EQ(-2000.0, copy.GetBaseLevel());
    ExpectPoint({0, 0}, copy.GetReferencePoint());
    ExpectPoint({0, 0}, copy.GetOutline()[1]);
    EXPECT_EQ(CRect{}, copy.GetExtent());
}

TEST(AbutmentTest, EqualityComparesTheInputValuesOnly)
{
    const CAbutment base = LeftAbutment(1000);
    using Change = void (*)(CAbutment&);
    // Each change alters one input field, and != is checked both ways so the comparison must be
    // symmetric.
    const Change differing[] = {
        [](CAbutment& a) { a.SetBaseLevel(-1999.0); }, [](CAbutment& a) { a.SetThickness(1000.5); },
        [](CAbutment& a) { a.SetUnitWeight(21.0); },   [](CAbutment& a) { a.SetStrength(5.5); },
        [](CAbutment& a) { a.SetExists(false); },
    };
    for (Change change : differing) {
        CAbutment other(base);
        change(other);
        EXPECT_TRUE(other != base);
        EXPECT_TRUE(base != other);
    }
    // The outline is computed: an unbuilt copy or one built elsewhere still compares equal.
    CAbutment other(base);
    // Rebuilding from a quite different joint moves the outline but leaves equality unchanged.
    const CDoublePoint i(5000, 100), e(4500, 900);
    other.BuildOutline(0, &i, &e, 1);
    EXPECT_FALSE(other != base);
}

// The record order: base level, thickness, springing level (outline[0].y), unit weight, strength,
// then the five outline points.
Bytes ExpectedRecord(const CAbutment& a)
{
    Bytes bytes;
    bytes.Dbl(a.GetBaseLevel()).Dbl(a.GetThickness()).Dbl(a.GetOutline()[0].y);
    bytes.Dbl(a.GetUnitWeight()).Dbl(a.GetStrength());
    for (const CDoublePoint& p : a.GetOutline())
        bytes.Pt(p);
    return bytes;
}

TEST(AbutmentRecordTest, WritesTheFieldsInRecordOrder)
{
    CAbutment a(-2000, 1000, 19.5, 4.25);
    const CDoublePoint i(0, 150), e(-300, 350);
    a.BuildOutline(0, &i, &e, 1);
    CArchive ar;
    a.Serialize(ar);
    Bytes expected;
    // The third value, 150, is i.y, the springing level taken from the built outline.
    expected.Dbl(-2000).Dbl(1000).Dbl(150).Dbl(19.5).Dbl(4.25);
    expected.Pt({0, 150}).Pt({-300, 350}).Pt({-1000, 350}).Pt({-1000, -2000}).Pt({0, -2000});
    EXPECT_EQ(expected.b, ar.Buffer());
    EXPECT_EQ(ExpectedRecord(a).b, ar.Buffer());
}

TEST(AbutmentRecordTest, ReadsBackAnEqualAbutmentWithoutItsOutline)
{
    const CAbutment a = LeftAbutment(1250);
    CArchive out;
    // Written and read back as a whole object. BytesLeft of 0 shows the reader consumed exactly
    // what the writer produced.
    out.WriteObject(&a);
    CArchive in(out.Buffer());
    const std::unique_ptr<CAbutment> read = in.ReadObject<CAbutment>();
    ASSERT_TRUE(read);
    EXPECT_FALSE(*read != a);
    EXPECT_EQ(1250.0, read->GetThickness());
    // The outline is not rebuilt from the record: point 2, (-1250,200) when built, reads (0,0).
    ExpectPoint({0, 0}, read->GetOutline()[2]);
    EXPECT_EQ(0u, in.BytesLeft());
}

TEST(AbutmentRecordTest, IgnoresTheStoredOutlineAndFirstLevel)
{
    Bytes bytes;
    // The third value 12345 and the five far-off points must have no effect on the abutment that
    // is read.
    bytes.Dbl(-100).Dbl(800).Dbl(12345).Dbl(18).Dbl(3);
    for (int k = 0; k < 5; ++k)
        bytes.Pt({1e6 + k, -1e6});
    CArchive in(bytes.b);
    CAbutment a;
    a.Serialize(in);
    EXPECT_FALSE(a != CAbutment(-100, 800, 18, 3));
    ExpectPoint({0, 0}, a.GetOutline()[0]);
}

TEST(AbutmentRecordTest, ARecordCutShortRaisesEndOfFile)
{
    const std::vector<uint8_t> full = ExpectedRecord(LeftAbutment(1000)).b;
    // Every length short of the full record, from 0 bytes up to one byte short, must raise
    // EndOfFile rather than return a partly read abutment.
    for (std::size_t size = 0; size < full.size(); ++size) {
        CArchive in(std::vector<uint8_t>(full.begin(), full.begin() + size));
        CAbutment a;
        try {
            a.Serialize(in);
            ADD_FAILURE() << "no error at " << size << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(ArchiveError::EndOfFile, e.Kind()) << size;
        }
    }
}

} // namespace

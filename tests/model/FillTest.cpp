// Fill record, copy and equality.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "model/Fill.h"
#include "support/ByteBuilder.h"

namespace {

// Little-endian bytes of a record, built by hand.

TEST(FillTest, DefaultsAndAngleCutTowardsZero)
{
    const CFill fill;
    EXPECT_EQ(25.0, fill.GetUnitWeight());
    EXPECT_EQ(30, fill.GetAngle());
    EXPECT_TRUE(fill.GetOutline().empty());
    // The angle is kept as a whole number cut towards zero: −5.7 gives −5, NaN gives 0 and 1e12
    // saturates at INT_MAX.
    const struct {
        double angle;
        int whole;
    } cases[] = {{32.9, 32},
                 {35.0, 35},
                 {-5.7, -5},
                 {0.99, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {1e12, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(c.whole, CFill(19.0, c.angle).GetAngle()) << c.angle;
}

TEST(FillTest, CopyTakesTheValuesAndStartsWithoutAnOutline)
{
    // The outline is set on the source so the copy can be checked for not taking it.
    CFill fill(18.5, 27.0);
    fill.SetOutline({{0, 0}, {1000, 0}, {1000, 500}});
    const CFill copy(fill);
    // Only operator != is used; a copy that differs in neither unit weight nor whole angle
    // compares equal.
    EXPECT_FALSE(copy != fill);
    EXPECT_EQ(18.5, copy.GetUnitWeight());
    EXPECT_EQ(27, copy.GetAngle());
    EXPECT_TRUE(copy.GetOutline().empty());
}

TEST(FillTest, EqualityComparesUnitWeightAndAngleOnly)
{
    const CFill base(18.5, 27.0);
    EXPECT_TRUE(CFill(18.6, 27.0) != base);
    EXPECT_TRUE(CFill(18.5, 28.0) != base);
    // Cut to the same whole degree.
    EXPECT_FALSE(CFill(18.5, 27.8) != base);
    CFill outlined(18.5, 27.0);
    outlined.SetOutline({{0, 0}, {5, 0}, {5, 5}});
    // The outline plays no part in the comparison.
    EXPECT_FALSE(outlined != base);
}

TEST(FillRecordTest, WritesUnitWeightThenAngle)
{
    CFill fill(19.25, 33.0);
    CArchive ar;
    fill.Serialize(ar);
    // The record is the unit weight as a double, then the whole angle as a 32-bit int, 12 bytes in
    // all.
    EXPECT_EQ(Bytes().Dbl(19.25).Int(33).b, ar.Buffer());
}

TEST(FillRecordTest, WrittenAsAnObjectAndReadBackEqual)
{
    const CFill fill(19.25, 33.0);
    CArchive out;
    out.WriteObject(&fill);
    // An object is written as three header words and the class name, then the same body that
    // Serialize writes.
    const Bytes expected = Bytes().Word(0xFFFF).Word(1).Word(5).Text("CFill").Dbl(19.25).Int(33);
    EXPECT_EQ(expected.b, out.Buffer());
    CArchive in(out.Buffer());
    const std::unique_ptr<CFill> read = in.ReadObject<CFill>();
    ASSERT_TRUE(read);
    EXPECT_FALSE(*read != fill);
    EXPECT_EQ(33, read->GetAngle());
}

TEST(FillRecordTest, ARecordCutShortRaisesEndOfFile)
{
    const std::vector<uint8_t> full = Bytes().Dbl(19.25).Int(33).b;
    // Every prefix from 0 to 11 bytes must raise EndOfFile, never a format error or a silent
    // partial read.
    for (std::size_t size = 0; size < full.size(); ++size) {
        CArchive in(std::vector<uint8_t>(full.begin(), full.begin() + size));
        CFill fill;
        try {
            fill.Serialize(in);
            ADD_FAILURE() << "no error at " << size << " bytes";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(ArchiveError::EndOfFile, e.Kind()) << size;
        }
    }
}

TEST(FillRecordTest, AUnitWeightThatIsNotFiniteIsAFormatError)
{
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // The angle 30 is valid, so only the unit weight can cause the refusal.
        CArchive in(Bytes().Dbl(bad).Int(30).b);
        CFill fill;
        try {
            fill.Serialize(in);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(ArchiveError::Format, e.Kind());
        }
    }
}

} // namespace

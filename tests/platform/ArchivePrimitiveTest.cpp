// Archive primitives: little-endian layout, end of data, direction of use and count checks.
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace {

// Gives the kind of a thrown CArchiveException, or nullopt if the action returns normally. Other
// exceptions pass through.
std::optional<ArchiveError> ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CArchiveException& e) {
        return e.Kind();
    }
    return std::nullopt;
}

// Shared by the write and read tests, so both directions must agree on the same
// least-significant-byte-first layout.
const std::vector<uint8_t> kPrimitives = {
    0xAB,                                           // byte
    0x34, 0x12,                                     // WORD 0x1234
    0xEF, 0xBE, 0xAD, 0xDE,                         // DWORD 0xDEADBEEF
    0xFE, 0xFF, 0xFF, 0xFF,                         // int -2
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xBF, // double -1.5
    0x09, 0x08, 0x07,                               // raw block
};

TEST(ArchivePrimitive, WritesLittleEndian)
{
    CArchive ar;
    ar.WriteByte(0xAB);
    ar.WriteWord(0x1234);
    ar.WriteDword(0xDEADBEEF);
    ar.WriteInt(-2);
    ar.WriteDouble(-1.5);
    const uint8_t block[3] = {9, 8, 7};
    // Raw bytes with no length prefix.
    ar.Write(block, sizeof block);
    EXPECT_EQ(ar.Buffer(), kPrimitives);
}

TEST(ArchivePrimitive, ReadsLittleEndian)
{
    CArchive ar(kPrimitives);
    EXPECT_EQ(ar.ReadByte(), 0xAB);
    EXPECT_EQ(ar.ReadWord(), 0x1234);
    EXPECT_EQ(ar.ReadDword(), 0xDEADBEEFu);
    EXPECT_EQ(ar.ReadInt(), -2);
    EXPECT_EQ(ar.ReadDouble(), -1.5);
    uint8_t block[3] = {};
    ar.Read(block, sizeof block);
    EXPECT_EQ(block[0], 9);
    EXPECT_EQ(block[2], 7);
    // Position counts the bytes consumed: 1 + 2 + 4 + 4 + 8 + 3 = 22.
    EXPECT_EQ(ar.Position(), kPrimitives.size());
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

// Each case has one byte fewer than the read needs; the block asks for 4 bytes where 3 are
// available.
TEST(ArchivePrimitive, ReadingPastTheEndIsEndOfFile)
{
    struct Case {
        const char* name;
        std::size_t available;
        std::function<void(CArchive&)> read;
    };
    const Case cases[] = {
        {"byte", 0, [](CArchive& ar) { ar.ReadByte(); }},
        {"word", 1, [](CArchive& ar) { ar.ReadWord(); }},
        {"dword", 3, [](CArchive& ar) { ar.ReadDword(); }},
        {"int", 3, [](CArchive& ar) { ar.ReadInt(); }},
        {"double", 7, [](CArchive& ar) { ar.ReadDouble(); }},
        {"block", 3,
         [](CArchive& ar) {
             uint8_t b[4];
             ar.Read(b, sizeof b);
         }},
    };
    for (const Case& c : cases) {
        CArchive ar(std::vector<uint8_t>(c.available, 0x11));
        EXPECT_EQ(ErrorOf([&] { c.read(ar); }), ArchiveError::EndOfFile) << c.name;
        // Position stays 0, so a short read consumes nothing, not even the bytes that were there.
        EXPECT_EQ(ar.Position(), 0u) << c.name;
    }
}

// A default-constructed CArchive stores and one built from bytes loads. Each call below belongs
// only to the other direction.
TEST(ArchivePrimitive, UseInTheWrongDirectionIsRefused)
{
    // CheckCount is a loading check, so a storing archive refuses it.
    const std::function<void(CArchive&)> reads[] = {
        [](CArchive& ar) { ar.ReadByte(); },          [](CArchive& ar) { ar.ReadDouble(); },
        [](CArchive& ar) { ar.ReadString(); },        [](CArchive& ar) { ar.ReadObject(nullptr); },
        [](CArchive& ar) { ar.CheckCount(0, 1, 1); },
    };
    const std::function<void(CArchive&)> writes[] = {
        [](CArchive& ar) { ar.WriteByte(1); },         [](CArchive& ar) { ar.WriteDouble(1.0); },
        [](CArchive& ar) { ar.Write("ab", 2); },       [](CArchive& ar) { ar.WriteString("a"); },
        [](CArchive& ar) { ar.WriteObject(nullptr); },
    };
    for (const auto& read : reads) {
        CArchive storing;
        EXPECT_EQ(ErrorOf([&] { read(storing); }), ArchiveError::WrongDirection);
        // The refused call leaves the storing buffer empty.
        EXPECT_TRUE(storing.Buffer().empty());
    }
    for (const auto& write : writes) {
        CArchive loading(std::vector<uint8_t>(8, 0));
        EXPECT_EQ(ErrorOf([&] { write(loading); }), ArchiveError::WrongDirection);
        // The size stays 8, so a refused write appends nothing.
        EXPECT_EQ(loading.Buffer().size(), 8u);
    }
}

// CheckCount accepts a count from 0 to maxCount whose count × bytesEach fits in the bytes left.
// For example, 3 × 4 = 12 fits 12 bytes but not 11, and elements of 0 bytes fit in none.
TEST(ArchivePrimitive, CheckCountRefusesCountsOutOfBounds)
{
    constexpr int64_t kHuge = int64_t{1} << 40;
    struct Case {
        int64_t count;
        int64_t maxCount;
        std::size_t bytesEach;
        std::size_t bytesLeft;
        bool accepted;
    };
    const Case cases[] = {
        {0, 10, 8, 0, true},
        {-1, 10, 1, 100, false},
        {10, 10, 1, 10, true},
        {11, 10, 1, 100, false},
        {3, 10, 4, 12, true},
        {3, 10, 4, 11, false},
        {5, 10, 0, 0, true},
        // The product wraps to 0 in 64 bits; it must still be refused.
        {kHuge, std::numeric_limits<int64_t>::max(), std::size_t{1} << 24, 16, false},
    };
    // In the last case, 2^40 × 2^24 = 2^64. A check that only compares the product with 16 would
    // accept it.
    for (const Case& c : cases) {
        // The loading archive holds exactly bytesLeft bytes.
        CArchive ar(std::vector<uint8_t>(c.bytesLeft, 0));
        const auto error = ErrorOf([&] { ar.CheckCount(c.count, c.maxCount, c.bytesEach); });
        if (c.accepted)
            EXPECT_EQ(error, std::nullopt) << c.count << " of " << c.bytesEach;
        else
            EXPECT_EQ(error, ArchiveError::Format) << c.count << " of " << c.bytesEach;
    }
}

// Both bounds are inclusive, so ±1e7 is accepted. A finite value outside the range gives Format
// with a message naming the field, the value and the range. A non-finite value gets its own
// message with no value in it.
TEST(ArchivePrimitive, CheckedDoublesNameTheFieldTheValueAndTheRange)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        double low;
        double high;
        const char* error; // empty: accepted
    };
    const Case cases[] = {
        {0.0, 0.0, 1e7, ""},
        {1e7, -1e7, 1e7, ""},
        {-1e7, -1e7, 1e7, ""},
        {10000000.5, -1e7, 1e7, "arch span 10000000.5 is outside -10000000 to 10000000"},
        {-1e10, -1e7, 1e7, "arch span -10000000000 is outside -10000000 to 10000000"},
        {1e308, 0.0, 1e7, "arch span 1e+308 is outside 0 to 10000000"},
        {-0.25, 0.0, 1e7, "arch span -0.25 is outside 0 to 10000000"},
        {kInf, 0.0, 1e7, "arch span is not a finite number"},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, 1e7, "arch span is not a finite number"},
    };
    for (const Case& c : cases) {
        CArchive storing;
        // Write is used rather than WriteDouble because WriteDouble refuses infinity and NaN (next
        // test), so those inputs could not be stored any other way.
        storing.Write(&c.value, sizeof c.value);
        CArchive ar(storing.Buffer());
        try {
            EXPECT_EQ(ar.ReadDouble("arch span", c.low, c.high), c.value);
            // Reached only when no exception was thrown, so it passes only for cases with an empty
            // error.
            EXPECT_STREQ(c.error, "") << c.value;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.Kind(), ArchiveError::Format);
            EXPECT_STREQ(e.what(), c.error) << c.value;
        }
    }
}

TEST(ArchivePrimitive, NoValueThatIsNotFiniteIsWritten)
{
    for (double v :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        CArchive ar;
        ar.WriteInt(7);
        EXPECT_EQ(ErrorOf([&] { ar.WriteDouble(v); }), ArchiveError::Format) << v;
        // The 4 bytes from WriteInt remain, so the value is checked before any byte of it is
        // appended.
        EXPECT_EQ(ar.Buffer().size(), 4u) << "nothing of the value is written";
    }
    CArchive ar;
    // The largest finite double is accepted and takes the full 8 bytes.
    ar.WriteDouble(std::numeric_limits<double>::max());
    EXPECT_EQ(ar.Buffer().size(), 8u);
}

} // namespace

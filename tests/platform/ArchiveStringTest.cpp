// Archive strings: the length prefixes, the wide-string form and the Windows-1252 conversion.
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Appends the text bytes after a length prefix to build the exact expected encoding.
std::vector<uint8_t> Concat(std::vector<uint8_t> head, const std::string& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Reads one string from bytes and gives the error kind, or nullopt if the read succeeds.
std::optional<ArchiveError> ReadError(const std::vector<uint8_t>& bytes)
{
    CArchive ar(bytes);
    try {
        ar.ReadString();
    } catch (const CArchiveException& e) {
        return e.Kind();
    }
    return std::nullopt;
}

// Lengths 0–254 take one byte. Larger ones take 0xFF and then a WORD up to 0xFFFD; 255 is FF FF
// 00. From 0xFFFE on, 0xFF FFFF is followed by a DWORD, because WORD 0xFFFE starts the wide marker
// FF FE FF.
TEST(ArchiveString, LengthPrefixAtEachBoundary)
{
    struct Case {
        std::size_t length;
        std::vector<uint8_t> prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        const std::vector<uint8_t> bytes = Concat(c.prefix, text);
        CArchive out;
        // The writer must choose the shortest form, and the reader must accept it back.
        out.WriteString(text);
        EXPECT_EQ(out.Buffer(), bytes) << c.length;

        CArchive in(bytes);
        EXPECT_EQ(in.ReadString(), text) << c.length;
        EXPECT_EQ(in.BytesLeft(), 0u) << c.length;
    }
}

// A wide string is marker FF FE FF followed by a length prefix counted in UTF-16 units. Here the
// length is 0xFF then WORD 0x0100, which is 256 units of 'B'.
TEST(ArchiveString, ReadsWideAndLongFormPrefixes)
{
    std::vector<uint8_t> wideLong = {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01};
    for (int i = 0; i < 256; ++i) {
        wideLong.push_back('B');
        wideLong.push_back(0x00);
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string text;
    };
    // The reader accepts a WORD length for a short string even though the writer would use one
    // byte. A lone surrogate becomes '?', and narrow bytes are read as Windows-1252 and returned
    // as UTF-8.
    const Case cases[] = {
        {"wide with a surrogate pair",
         {0xFF, 0xFE, 0xFF, 0x04, 0x41, 0x00, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE},
         "A\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"wide with a WORD length", wideLong, std::string(256, 'B')},
        {"wide with a lone surrogate", {0xFF, 0xFE, 0xFF, 0x02, 0x00, 0xD8, 0x41, 0x00}, "?A"},
        {"short length in a WORD", {0xFF, 0x03, 0x00, 'a', 'b', 'c'}, "abc"},
        {"Windows-1252 bytes", {0x03, 0x80, 0xE9, 0x81}, "\xE2\x82\xAC\xC3\xA9\xC2\x81"},
    };
    for (const Case& c : cases) {
        CArchive ar(c.bytes);
        EXPECT_EQ(ar.ReadString(), c.text) << c.name;
        EXPECT_EQ(ar.BytesLeft(), 0u) << c.name;
    }
}

TEST(ArchiveString, RefusesLengthsTheDataCannotHold)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ArchiveError kind;
    };
    // In "wide units", a length of 2 units needs 4 bytes but only 3 follow. Lengths larger than
    // the rest of the data are Format errors, while a prefix that itself runs out is EndOfFile.
    const Case cases[] = {
        {"short length", {0x05, 'a', 'b'}, ArchiveError::Format},
        {"DWORD length", {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'}, ArchiveError::Format},
        {"64-bit length",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 'a'},
         ArchiveError::Format},
        {"wide units", {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42}, ArchiveError::Format},
        {"huge wide length",
         {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x00},
         ArchiveError::Format},
        {"truncated prefix", {0xFF, 0x05}, ArchiveError::EndOfFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadError(c.bytes), c.kind) << c.name;
}

// Byte 0x80 maps to the euro sign. Bytes 1252 leaves undefined, such as 0x81, 0x8D, 0x8F, 0x90 and
// 0x9D, map to the code point of the same value, so they still round-trip.
TEST(ArchiveString, Cp1252MapsSpecialBytes)
{
    struct Case {
        uint8_t byte;
        std::string utf8;
    };
    const Case cases[] = {
        {0x41, "A"},        {0x80, "\xE2\x82\xAC"}, {0x81, "\xC2\x81"}, {0x8D, "\xC2\x8D"},
        {0x8F, "\xC2\x8F"}, {0x90, "\xC2\x90"},     {0x9D, "\xC2\x9D"}, {0x9F, "\xC5\xB8"},
        {0xA0, "\xC2\xA0"}, {0xE9, "\xC3\xA9"},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp1252ToUtf8(byte), c.utf8) << int(c.byte);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), byte) << int(c.byte);
    }
}

// All 256 byte values survive narrow → UTF-8 → narrow unchanged.
TEST(ArchiveString, Cp1252RoundTripsEveryByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(ArchiveString, Utf8WithoutACp1252FormBecomesQuestionMarks)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"Greek omega", "\xCE\xA9", "?"},
        {"U+0080, whose byte is the euro", "\xC2\x80", "?"},
        {"outside the BMP", "\xF0\x9F\x98\x80", "?"},
        {"truncated at the end", "a\xC3", "a?"},
        {"truncated before ASCII",
         "\xE2\x82"
         "A",
         "??A"},
        {"stray continuation", "\x80", "?"},
        {"overlong", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"byte 0xFF", "x\xFF", "x?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.name;
}

// Texts that 1252 holds keep their narrow bytes; any other text is written wide and reads
// back unchanged.
TEST(ArchiveString, WritesNarrowBytesUnlessACharacterNeedsTheWideForm)
{
    std::vector<uint8_t> longWide = {0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x01};
    std::string longText;
    for (int i = 0; i < 256; ++i) {
        longWide.insert(longWide.end(), {0x3B, 0x04});
        longText += "\xD0\xBB"; // Cyrillic el
    }
    struct Case {
        const char* name;
        std::string utf8;
        std::vector<uint8_t> bytes;
        std::string readBack;
    };
    // '?' from the input and '?' substituted for the stray 0xFF look the same, so "a\xFF" stays
    // narrow. U+0080 goes wide because its 1252 byte would read back as the euro. A stray byte
    // inside a wide string becomes unit 0x003F. Cyrillic el is U+043B, written 3B 04.
    const Case cases[] = {
        {"1252 letters and signs",
         "\xC3\xA9\xE2\x82\xAC\xE2\x80\x93?",
         {0x04, 0xE9, 0x80, 0x96, '?'},
         "\xC3\xA9\xE2\x82\xAC\xE2\x80\x93?"},
        {"a byte that starts no character", "a\xFF", {0x02, 'a', '?'}, "a?"},
        {"Polish",
         "\xC5\x81\xC4\x85",
         {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x01, 0x05, 0x01},
         "\xC5\x81\xC4\x85"},
        {"1252 letters beside a Greek omega",
         "\xC3\xA9\xE2\x82\xAC\xCE\xA9",
         {0xFF, 0xFE, 0xFF, 0x03, 0xE9, 0x00, 0xAC, 0x20, 0xA9, 0x03},
         "\xC3\xA9\xE2\x82\xAC\xCE\xA9"},
        {"U+0080, whose byte is the euro",
         "\xC2\x80",
         {0xFF, 0xFE, 0xFF, 0x01, 0x80, 0x00},
         "\xC2\x80"},
        {"outside the BMP",
         "\xF0\x9F\x98\x80",
         {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE},
         "\xF0\x9F\x98\x80"},
        {"a wide form with a stray byte",
         "\xE2\x89\xA5\x80",
         {0xFF, 0xFE, 0xFF, 0x02, 0x65, 0x22, '?', 0x00},
         "\xE2\x89\xA5?"},
        {"a wide form with a WORD length", longText, longWide, longText},
    };
    // Write, compare the exact bytes, then read back and expect every byte consumed.
    for (const Case& c : cases) {
        CArchive out;
        out.WriteString(c.utf8);
        EXPECT_EQ(out.Buffer(), c.bytes) << c.name;
        CArchive in(out.Buffer());
        EXPECT_EQ(in.ReadString(), c.readBack) << c.name;
        EXPECT_EQ(in.BytesLeft(), 0u) << c.name;
    }
}

} // namespace

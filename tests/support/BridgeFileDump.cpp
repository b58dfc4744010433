/*
 * Walks a bridge file's bytes from front to back against a fixed layout, recording each object
 * reference and each count, and turns the first departure into a stored error message. The
 * constructor runs WalkFile, which goes through the header, the structure, the trailer and the end
 * check. The Walk methods read their records field by field through checked primitives. Each
 * member object goes through Member, which reads its tag, numbers it and then walks its record.
 * Classes and objects share one numbering in m_numbered, so a later tag can only name an entry
 * already read. Each read first calls Need, and Fail throws the message the constructor catches.
 */
#include "BridgeFileDump.h"

#include <algorithm>
#include <array>
#include <bit>
#include <sstream>
#include <stdexcept>

namespace {

// Object tags are 16-bit words: 0 is null, 0xFFFF starts a class record, a word with the top bit
// set refers to a class by number, any other word refers back to an object, and 0x7FFF is followed
// by a 32-bit index whose top bit marks a class.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassBit = 0x8000;
constexpr uint16_t kEscapeTag = 0x7FFF;
constexpr uint32_t kEscapedClassBit = 0x80000000;
constexpr uint16_t kSchema = 1;
constexpr std::size_t kMaxClassName = 64;
// String lengths grow from a byte to a word to a dword; 0xFFFE in the word marks wide text, and
// 0xFFFFFFFF in the dword is refused.
constexpr uint16_t kWideStringMarker = 0xFFFE;
constexpr uint32_t kLongerLengthMarker = 0xFFFFFFFF;

// A class record may only name one of these; any other name stops the walk.
const std::array<std::string, 7> kClasses = {"CRoad",     "CFill", "CArch",   "CTrueShapeData",
                                             "CAbutment", "CPier", "CBacking"};

// Upper bounds for counts, so a corrupt count fails as out of range before any byte size is
// computed from it.
constexpr int32_t kMaxArches = 1000;
constexpr int32_t kMaxSegments = 10000;
constexpr int32_t kMaxPoints = 1000000;
constexpr int32_t kLegacyRoadGroups = 3;
// Values the layout fixes: the backing's constant double, the arch's constant int, and the arch
// shape that must carry a measured shape.
constexpr double kBackingConstant = 5.0;
constexpr int32_t kArchConstant = 3;
constexpr int32_t kTrueShape = 5;
constexpr std::size_t kPointBytes = 16;
constexpr std::size_t kDoubleBytes = 8;
constexpr std::size_t kIntBytes = 4;
// A class reference and the shortest arch record: an empty name and no measured shape.
constexpr std::size_t kMinArchBytes = 2 + 119;

std::string DoubleText(double value)
{
    std::ostringstream text;
    // Seventeen significant digits keep a near miss such as 5.0000000000000009 from printing as 5
    // in a mismatch message.
    text.precision(17);
    text << value;
    return text.str();
}

std::string ObjectLine(const DumpedObject& o)
{
    const std::string at = "@" + std::to_string(o.offset) + " ";
    const std::string number = " #" + std::to_string(o.objectIndex);
    const std::string size = " (" + std::to_string(o.recordSize) + " bytes)";
    const std::string ofClass = " (class " + std::to_string(o.classIndex) + ")";
    // A null shows only the class expected in its place; a back-reference shows the number it
    // refers to and no size, since no record follows it.
    switch (o.kind) {
    case ObjectTag::Null: return at + "null " + o.className;
    case ObjectTag::NewClass: return at + "new class " + o.className + ofClass + number + size;
    case ObjectTag::ClassReference:
        return at + "class reference " + o.className + ofClass + number + size;
    case ObjectTag::BackReference: return at + "back-reference " + o.className + number;
    }
    return at;
}

std::string CountText(const std::optional<int32_t>& count)
{
    // A count that was never read, because its object was null, prints as a dash.
    return count ? std::to_string(*count) : "-";
}

std::string CountsLine(const DumpedCounts& c)
{
    std::string line = "arches " + std::to_string(c.arches) + ", segments " +
                       std::to_string(c.segmentsPerArch) + ", piers " + std::to_string(c.piers) +
                       ", road points " + CountText(c.roadPoints) + ", measured points";
    for (const std::optional<int32_t>& count : c.measuredPoints)
        line += " " + CountText(count);
    return line;
}

} // namespace

CBridgeFileDump::CBridgeFileDump(const std::vector<uint8_t>& bytes) : m_archive(bytes)
{
    // A runtime_error, which Fail throws, ends the walk; the objects and counts gathered before
    // the fault stay, so Text shows how far the walk got.
    try {
        WalkFile();
    } catch (const std::runtime_error& e) {
        m_error = e.what();
    }
}

std::string CBridgeFileDump::Text() const
{
    // The header line is written even after an early failure, with version 0 when the file is too
    // short to hold one.
    std::string text = "version " + std::to_string(m_version) + ", " +
                       std::to_string(m_archive.Buffer().size()) + " bytes\n";
    for (const DumpedObject& o : m_objects)
        text += ObjectLine(o) + "\n";
    text += CountsLine(m_counts) + "\n";
    if (!Ok())
        text += "error: " + m_error + "\n";
    return text;
}

// ---- the file ----

void CBridgeFileDump::WalkFile()
{
    // ExpectEnd makes a file with trailing bytes fail even when every record matched.
    WalkHeader();
    WalkStructure();
    WalkTrailer();
    ExpectEnd();
}

void CBridgeFileDump::WalkHeader()
{
    const std::size_t at = At();
    m_version = ReadInt("the version");
    // Version 3 files carry four more doubles in the trailer.
    if (m_version != 2 && m_version != 3)
        Fail(at, "version 2 or 3", "found " + std::to_string(m_version));
    ReadInt("the live-load pressure");
    ReadInt("the distribution mode");
    Skip(6 * kDoubleBytes, "the six factors");
    ReadInt("the overlay-as-track flag");
    ReadInt("the skew angle");
    ReadInt("the skew mode");
    ReadInt("the available width");
}

void CBridgeFileDump::WalkStructure()
{
    ExpectInt(0, "the structure's first int");
    // Each arch needs at least 121 bytes: a 2-byte tag, 4+4+16+4 for shape, zero, springing and
    // index, 1 for an empty name, 56 for seven doubles, 4+4+8 for constant, segments and mortar
    // loss, 2 for a null shape tag and 16 for the last point. So with 500 bytes left, at most 4
    // arches pass.
    m_counts.arches = ReadCount("the number of arches", kMaxArches, kMinArchBytes);
    m_counts.segmentsPerArch = ReadInRange("the segments per arch", 1, kMaxSegments);
    const std::size_t at = At();
    m_counts.piers = ReadInt("the number of piers");
    // n arches need n - 1 piers, and max keeps zero arches from expecting -1; with 3 arches only 2
    // piers pass.
    const int32_t piers = std::max(0, m_counts.arches - 1);
    if (m_counts.piers != piers)
        Fail(at,
             std::to_string(piers) + " piers for " + std::to_string(m_counts.arches) + " arches",
             "found " + std::to_string(m_counts.piers));
    WalkTexts();
    // The road and the fill may each be written as null; a null road leaves roadPoints empty.
    Member("CRoad", true, [this] { WalkRoad(); });
    Member("CFill", true, [this] { WalkFill(); });
    Skip(4 * kIntBytes, "the extent");
    for (int k = 0; k < 3; ++k)
        ExpectInt(0, "the zeros after the extent");
    Skip(3 * kIntBytes, "the three same-for-all flags");
    WalkMembers();
}

void CBridgeFileDump::WalkTexts()
{
    // Eight texts of any length, each in the narrow or the wide string form.
    for (int k = 0; k < 8; ++k)
        ReadString("bridge detail text " + std::to_string(k + 1));
    const std::size_t at = At();
    const std::string ninth = ReadString("the ninth text");
    // The ninth slot must hold an empty string; any text found there is quoted in the error.
    if (!ninth.empty())
        Fail(at, "an empty ninth text", "found \"" + ninth + "\"");
}

void CBridgeFileDump::WalkMembers()
{
    // Members come in a fixed order: every arch, two abutments, every pier, then two backings per
    // arch. Arches and piers must be present, while abutments and backings may be null.
    for (int32_t i = 0; i < m_counts.arches; ++i)
        Member("CArch", false, [this, i] { WalkArch(i); });
    for (int side = 0; side < 2; ++side)
        Member("CAbutment", true, [this] { WalkAbutment(); });
    for (int32_t i = 0; i < m_counts.piers; ++i)
        Member("CPier", false, [this, i] { WalkPier(i); });
    for (int32_t k = 0; k < 2 * m_counts.arches; ++k) {
        // The slot is added before the tag is read, so a null backing leaves an empty count in its
        // own position instead of shifting later ones.
        m_counts.backingPoints.emplace_back();
        Member("CBacking", true, [this, k] { WalkBacking(k); });
    }
}

void CBridgeFileDump::WalkTrailer()
{
    ReadString("the notes");
    Skip(2 * kIntBytes, "the drawing size");
    if (m_version == 3)
        Skip(4 * kDoubleBytes, "the four distribution parameters");
}

void CBridgeFileDump::ExpectEnd() const
{
    // Leftover bytes are reported by their count.
    if (BytesLeft() != 0)
        Fail(At(), "the end of the file", "found bytes left over: " + std::to_string(BytesLeft()));
}

// ---- the records ----

void CBridgeFileDump::WalkRoad()
{
    ExpectDouble(0.0, "the road's first double");
    ExpectDouble(0.0, "the road's second double");
    // The road repeats the structure's arch count, which must match it.
    ExpectInt(m_counts.arches, "the road's number of arches");
    ExpectInt(kLegacyRoadGroups, "the road's number of legacy groups");
    ReadInt("the road method");
    Skip(2 * kDoubleBytes, "the surfacing depth and unit weight");
    const double overlayDepth = ReadDouble("the overlay depth");
    Skip(kDoubleBytes, "the overlay unit weight");
    ExpectDouble(0.0, "the road's double before its points");
    m_counts.roadPoints = ReadCount("the number of road points", kMaxPoints, kPointBytes);
    ExpectInt(0, "the road's int before its points");
    // roadPoints was just set by ReadCount, so the dereference always has a value.
    Skip(kPointBytes * static_cast<std::size_t>(*m_counts.roadPoints), "the road points");
    // An overlay adds a third legacy point to each group: with a positive overlay depth, 9 points
    // of 16 bytes follow; with 0, 6 follow.
    const int pointsPerGroup = overlayDepth > 0.0 ? 3 : 2;
    for (int g = 0; g < kLegacyRoadGroups; ++g) {
        for (int k = 0; k < pointsPerGroup; ++k)
            ExpectPoint(
                g, g, "legacy road point " + std::to_string(k) + " of group " + std::to_string(g));
    }
}

void CBridgeFileDump::WalkFill()
{
    Skip(kDoubleBytes, "the fill unit weight");
    ReadInt("the fill angle");
}

void CBridgeFileDump::WalkArch(int32_t index)
{
    const std::size_t at = At();
    const int32_t shape = ReadInt("the arch shape");
    ExpectInt(0, "the arch's int after its shape");
    Skip(kPointBytes, "the arch's left springing");
    // The index must equal the arch's position, counting from 0.
    ExpectInt(index, "the arch's index");
    ReadString("the arch's shape name");
    Skip(7 * kDoubleBytes, "the arch's span, rises, thicknesses, strength and unit weight");
    ExpectInt(kArchConstant, "the arch's constant");
    m_counts.archSegments.push_back(ReadInRange("the arch's segments", 1, kMaxSegments));
    Skip(kDoubleBytes, "the arch's mortar loss");
    // The slot is pushed before the shape's tag, so a null shape leaves it empty; the lambda fills
    // the last slot, which is this arch's, since nothing else pushes to measuredPoints in between.
    m_counts.measuredPoints.emplace_back();
    Member("CTrueShapeData", true,
           [this] { m_counts.measuredPoints.back() = WalkMeasuredShape(); });
    // Only shape 5 requires a measured shape; other shapes accept either a null or a present one.
    if (shape == kTrueShape && !m_counts.measuredPoints.back())
        Fail(at, "a measured shape for the arch of shape 5", "found a null object");
    ExpectPoint(0.0, 0.0, "the arch's last point");
}

int32_t CBridgeFileDump::WalkMeasuredShape()
{
    ReadInt("the measuring method");
    const int32_t count = ReadCount("the number of measured points", kMaxPoints, kPointBytes);
    // ReadCount has already checked that count points fit in the bytes left.
    Skip(kPointBytes * static_cast<std::size_t>(count), "the measured points");
    Skip(kPointBytes, "the measured shape's reference point");
    return count;
}

void CBridgeFileDump::WalkAbutment()
{
    Skip(5 * kDoubleBytes, "the abutment's levels, thickness, unit weight and strength");
    Skip(5 * kPointBytes, "the abutment's five outline points");
}

void CBridgeFileDump::WalkPier(int32_t index)
{
    ExpectInt(index, "the pier's index");
    Skip(5 * kDoubleBytes, "the pier's unit weight, strength, levels and top thickness");
    ReadInt("the pier's batter");
    ReadInt("the pier's levels");
    Skip(2 * kPointBytes, "the pier's top corners");
    Skip(6 * kPointBytes, "the pier's six outline points");
}

void CBridgeFileDump::WalkBacking(int32_t index)
{
    ExpectInt(index, "the backing's index");
    const std::size_t at = At();
    const int32_t type = ReadInt("the backing type");
    // A backing of type None is stored as a null tag, not as a record, so a record whose type is 0
    // fails.
    if (type == 0)
        Fail(at, "a backing type other than None", "found None, which is written as null");
    Skip(3 * kDoubleBytes, "the backing's width, height and unit weight");
    ExpectDouble(kBackingConstant, "the backing's constant");
    const int32_t count = ReadCount("the number of backing points", kMaxPoints, kPointBytes);
    // Fills the slot that WalkMembers pushed for this backing.
    m_counts.backingPoints.back() = count;
    ReadInt("the backing's touch joint");
    Skip(kPointBytes * static_cast<std::size_t>(count), "the backing points");
    Skip(kPointBytes, "the backing's touch point");
}

// ---- object references ----

void CBridgeFileDump::Member(const std::string& expected, bool nullable,
                             const std::function<void()>& record)
{
    // The entry is pushed before the record is walked, so nested objects follow their owner in
    // m_objects.
    DumpedObject object = ReadTag(expected);
    m_objects.push_back(object);
    if (object.kind == ObjectTag::Null) {
        // A null ends here, and fails only where the layout forbids one.
        if (!nullable)
            Fail(object.offset, "an object of class " + expected, "found a null object");
        return;
    }
    // Each member has one owner, so a reference back to an object already read fails.
    if (object.kind == ObjectTag::BackReference)
        Fail(object.offset, "a new object of class " + expected,
             "found a back-reference to object #" + std::to_string(object.objectIndex) +
                 ", a second owner");
    if (object.className != expected)
        Fail(object.offset, "class " + expected, "found class " + object.className);
    // An index is kept rather than a reference, because the nested walk pushes further entries and
    // may reallocate m_objects.
    const std::size_t entry = m_objects.size() - 1;
    // The object takes the number after any class record in its tag: a new CArch class numbered 5
    // makes its object #6.
    m_objects[entry].objectIndex = Number(expected, false);
    const std::size_t start = At();
    record();
    // The size covers the record and any nested objects, but not the tag or the class record.
    m_objects[entry].recordSize = At() - start;
}

DumpedObject CBridgeFileDump::ReadTag(const std::string& expected)
{
    DumpedObject o;
    o.offset = At();
    const uint16_t tag = ReadWord("an object tag for class " + expected);
    if (tag == kNullTag) {
        o.className = expected;
        return o;
    }
    if (tag == kNewClassTag) {
        o.kind = ObjectTag::NewClass;
        o.className = ReadClassRecord(o.offset, expected);
        // The class takes the next number before Member numbers the object.
        o.classIndex = Number(o.className, true);
        return o;
    }
    // The three reference forms decode to one 32-bit value. The word 0x8003 becomes 0x80000003, a
    // reference to class 3. The word 0x0004 stays 4, a back-reference to object 4. The word 0x7FFF
    // takes the value from the next dword.
    const uint32_t value = tag == kEscapeTag   ? ReadEscapedIndex(o.offset)
                           : (tag & kClassBit) ? kEscapedClassBit | (tag & ~kClassBit)
                                               : tag;
    const bool isClass = (value & kEscapedClassBit) != 0;
    const uint32_t index = value & ~kEscapedClassBit;
    o.kind = isClass ? ObjectTag::ClassReference : ObjectTag::BackReference;
    // Defined fails unless the index names an entry of the same kind that was numbered already.
    o.className = Defined(o.offset, index, isClass).className;
    (isClass ? o.classIndex : o.objectIndex) = index;
    return o;
}

std::string CBridgeFileDump::ReadClassRecord(std::size_t at, const std::string& expected)
{
    const std::size_t schemaAt = At();
    const uint16_t schema = ReadWord("the schema of class " + expected);
    if (schema != kSchema)
        Fail(schemaAt, "schema 1", "found schema " + std::to_string(schema));
    const std::size_t lengthAt = At();
    const uint16_t length = ReadWord("the length of a class name");
    // Lengths 0 to 63 pass; a longer one fails before the name is read.
    if (length >= kMaxClassName)
        Fail(lengthAt, "a class name shorter than 64 bytes", "found " + std::to_string(length));
    const std::string className = ReadBytes(length, "the class name");
    if (std::find(kClasses.begin(), kClasses.end(), className) == kClasses.end())
        Fail(at, "class " + expected, "found unknown class \"" + className + "\"");
    // A class is described once; after its first record, it must be referred to by number.
    for (const Numbered& n : m_numbered) {
        if (n.isClass && n.className == className)
            Fail(at, "a class reference to " + className, "found a second class record");
    }
    return className;
}

// Only indices of 0x7FFF or more are escaped.
uint32_t CBridgeFileDump::ReadEscapedIndex(std::size_t at)
{
    const uint32_t value = ReadDword("the escaped index");
    if ((value & ~kEscapedClassBit) < kEscapeTag)
        Fail(at, "a one-word tag for index " + std::to_string(value & ~kEscapedClassBit),
             "found it escaped");
    return value;
}

const CBridgeFileDump::Numbered& CBridgeFileDump::Defined(std::size_t at, uint32_t index,
                                                          bool isClass) const
{
    const std::string what = isClass ? "class" : "object";
    // Numbers start at 1, so index i is m_numbered[i - 1]. The index 0, any index beyond the
    // entries so far, and a class number used for an object or the reverse all fail.
    if (index == 0 || index > m_numbered.size() || m_numbered[index - 1].isClass != isClass)
        Fail(at, "the index of a " + what + " already read",
             "found " + what + " index " + std::to_string(index));
    return m_numbered[index - 1];
}

uint32_t CBridgeFileDump::Number(const std::string& className, bool isClass)
{
    m_numbered.push_back({className, isClass});
    // Classes and objects draw from one sequence; the number returned is the new entry's position
    // plus one.
    return static_cast<uint32_t>(m_numbered.size());
}

// ---- primitives ----

void CBridgeFileDump::Need(std::size_t size, const std::string& what) const
{
    // Checking first means the archive is never asked to read past the end.
    if (size > BytesLeft())
        Fail(At(), what + " (" + std::to_string(size) + " bytes)",
             "found the end of the file after " + std::to_string(BytesLeft()) + " bytes");
}

std::string CBridgeFileDump::ReadBytes(std::size_t size, const std::string& what)
{
    Need(size, what);
    std::string bytes(size, '\0');
    m_archive.Read(bytes.data(), size);
    return bytes;
}

uint8_t CBridgeFileDump::ReadByte(const std::string& what)
{
    Need(1, what);
    return m_archive.ReadByte();
}

uint16_t CBridgeFileDump::ReadWord(const std::string& what)
{
    Need(2, what);
    return m_archive.ReadWord();
}

uint32_t CBridgeFileDump::ReadDword(const std::string& what)
{
    Need(4, what);
    return m_archive.ReadDword();
}

int32_t CBridgeFileDump::ReadInt(const std::string& what)
{
    // The dword's bits are kept, so 0xFFFFFFFF reads as -1, which the range check in a count then
    // rejects.
    return static_cast<int32_t>(ReadDword(what));
}

double CBridgeFileDump::ReadDouble(const std::string& what)
{
    Need(kDoubleBytes, what);
    return m_archive.ReadDouble();
}

int32_t CBridgeFileDump::ReadInRange(const std::string& what, int32_t low, int32_t high)
{
    const std::size_t at = At();
    const int32_t value = ReadInt(what);
    if (value < low || value > high)
        Fail(at, what + " in " + std::to_string(low) + ".." + std::to_string(high),
             "found " + std::to_string(value));
    return value;
}

int32_t CBridgeFileDump::ReadCount(const std::string& what, int32_t high, std::size_t bytesEach)
{
    const std::size_t at = At();
    const int32_t count = ReadInRange(what, 0, high);
    // The bytes left are counted after the count itself: with 40 bytes left and 16-byte points, a
    // count of 3 fails because only 2 fit.
    const std::size_t fits = BytesLeft() / bytesEach;
    if (static_cast<std::size_t>(count) > fits)
        Fail(at,
             what + " at most " + std::to_string(fits) + " for the " + std::to_string(BytesLeft()) +
                 " bytes left",
             "found " + std::to_string(count));
    return count;
}

// The shortest of the three forms of a length; after the wide-string marker the length of
// the 16-bit units follows in the same forms.
std::size_t CBridgeFileDump::ReadStringLength(const std::string& what, bool& wide)
{
    const std::size_t at = At();
    // A byte below 0xFF is the length itself; 0xFF means that a word follows.
    const uint8_t shortLength = ReadByte("the length of " + what);
    if (shortLength < 0xFF)
        return shortLength;
    const uint16_t wordLength = ReadWord("the length of " + what);
    // The real length follows the marker in the same three forms; a second marker fails.
    if (wordLength == kWideStringMarker) {
        if (wide)
            Fail(at, "one wide-string marker for " + what, "found a second one");
        wide = true;
        return ReadStringLength(what, wide);
    }
    if (wordLength < 0xFFFF) {
        // Each length must use its shortest form, so a word holding 200 fails, while 300 is read
        // as FF 2C 01.
        if (wordLength < 0xFF)
            Fail(at, "a one-byte length for " + what,
                 "found length " + std::to_string(wordLength) + " in a word");
        return wordLength;
    }
    const uint32_t length = ReadDword("the length of " + what);
    // The dword form is only for lengths of 0xFFFE and up.
    if (length == kLongerLengthMarker || length < kWideStringMarker)
        Fail(at, "a shorter form for the length of " + what,
             "found length " + std::to_string(length) + " in a dword");
    return length;
}

// Narrow bytes, or the UTF-16LE units of the wide form.
std::string CBridgeFileDump::ReadString(const std::string& what)
{
    bool wide = false;
    const std::size_t length = ReadStringLength(what, wide);
    // A wide length counts 16-bit units, so 5 units read 10 bytes.
    return ReadBytes(wide ? 2 * length : length, what);
}

void CBridgeFileDump::ExpectInt(int32_t expected, const std::string& what)
{
    const std::size_t at = At();
    const int32_t value = ReadInt(what);
    if (value != expected)
        Fail(at, what + " " + std::to_string(expected), "found " + std::to_string(value));
}

// Bit for bit: the constants are written exactly.
void CBridgeFileDump::ExpectDouble(double expected, const std::string& what)
{
    const std::size_t at = At();
    const double value = ReadDouble(what);
    // Comparing bits makes -0.0 fail where 0.0 is expected, which == would let pass.
    if (std::bit_cast<uint64_t>(value) != std::bit_cast<uint64_t>(expected))
        Fail(at, what + " " + DoubleText(expected), "found " + DoubleText(value));
}

void CBridgeFileDump::ExpectPoint(double x, double y, const std::string& what)
{
    ExpectDouble(x, what + " x");
    ExpectDouble(y, what + " y");
}

void CBridgeFileDump::Fail(std::size_t at, const std::string& expected,
                           const std::string& found) const
{
    // Every failure goes through here, so the constructor's single catch sees each one.
    throw std::runtime_error("@" + std::to_string(at) + ": expected " + expected + ", " + found);
}

// Binary object archive: little-endian primitives, Windows-1252 or UTF-16 strings with length
// prefixes and object references that share one index counter with their class records.
#include "platform/Archive.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Tags that open an object reference: 0 is null, kNewClassTag introduces a class record, kClassTag
// marks a WORD tag as a class index, and kBigObjectTag says a DWORD tag follows.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
// kMaxIndex lies below kBigClassTag, so an index handed out by NextIndex never sets the class bit
// of a DWORD tag.
constexpr uint32_t kBigClassTag = 0x80000000;
constexpr uint32_t kMaxIndex = 0x7FFFFFFE;
// ReadClassRecord refuses a name length of this value or more, so a class name read back has at
// most 63 bytes.
constexpr std::size_t kMaxClassName = 64;

// After a 0xFF length byte, a WORD equal to kWideStringMarker makes the following length count
// UTF-16 units. A DWORD length of kLongLengthMarker is refused on reading and never written.
constexpr uint16_t kWideStringMarker = 0xFFFE;
constexpr uint32_t kLongLengthMarker = 0xFFFFFFFF;

[[noreturn]] void Fail(ArchiveError kind, const char* what)
{
    throw CArchiveException(kind, what);
}

// A WORD tag in the form of the escaped DWORD: a class index carries kBigClassTag.
uint32_t WidenTag(uint16_t tag)
{
    // Example: tag 0x8003 has the class bit and index 3, so it widens to 0x80000003; tag 0x0005
    // stays 5.
    const uint32_t index = tag & ~uint32_t{kClassTag};
    return (tag & kClassTag) ? (kBigClassTag | index) : index;
}

// A whole little-endian value, so that a read past the end consumes nothing.
uint64_t LittleEndian(const uint8_t* bytes, std::size_t size)
{
    uint64_t v = 0;
    // Builds the value from the last byte down, so the bytes {0x34, 0x12} give 0x1234.
    for (std::size_t i = size; i-- > 0;)
        v = (v << 8) | bytes[i];
    return v;
}

// The shortest text that reads back as v; whole bounds below 1e15 in full ("10000000").
std::string NumberText(double v)
{
    char text[40];
    // The 40-character buffer holds either form: a whole value below 1e15 in fixed notation has at
    // most 15 digits and a sign.
    const bool whole = std::abs(v) < 1e15 && v == std::trunc(v);
    const auto end = whole ? std::to_chars(text, text + sizeof text, v, std::chars_format::fixed)
                           : std::to_chars(text, text + sizeof text, v);
    return std::string(text, end.ptr);
}

// Code points of the bytes 0x80..0x9F; the five unassigned bytes keep their own value.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Cp1252ToCodePoint(uint8_t byte)
{
    // Only the bytes 0x80..0x9F need the table; every other byte equals its code point.
    if (byte >= 0x80 && byte < 0xA0)
        return kCp1252High[byte - 0x80];
    return byte;
}

char CodePointToCp1252(char32_t cp)
{
    // Code points below 0x80 and in 0xA0..0xFF are their own byte. Anything else is looked up in
    // the table, and one that is not found becomes '?'.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] == cp)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // UTF-8 by range: one byte below 0x80, two below 0x800, three below 0x10000, else four.
    // Example: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at `pos` (no overlongs, no surrogates, at most
// U+10FFFF). Returns its length in bytes, or 0 when the byte at `pos` starts none.
std::size_t DecodeUtf8(const std::string& s, std::size_t pos, char32_t& cp)
{
    // The caller must keep pos below s.size(); ForEachCodePoint does.
    const auto lead = static_cast<uint8_t>(s[pos]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // The lead bytes 0xC0, 0xC1 and 0xF5..0xFF reach the final else and are refused, because they
    // could only begin overlong or out-of-range sequences.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        cp = lead & 0x07;
    } else
        return 0;
    // The length is checked before the continuation loop, so no byte past the end is read.
    if (s.size() - pos < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(s[pos + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Example: 0xE0 0x80 0x80 decodes to 0, which is below the 0x800 minimum, so it is refused as
    // overlong; 0xED 0xA0 0x80 decodes to 0xD800, a surrogate.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

// UTF-16 code units to UTF-8; a lone surrogate becomes '?'.
std::string Utf16ToUtf8(const std::vector<uint16_t>& units)
{
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        const bool high = u >= 0xD800 && u <= 0xDBFF;
        const bool pairs =
            high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (pairs) {
            // ++i consumes the low unit. Example: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += '?';
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// Calls f with every code point of the text; a byte that starts no well-formed sequence
// gives '?'.
template <class F>
void ForEachCodePoint(const std::string& utf8, F f)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, pos, cp);
        f(length ? cp : U'?');
        // An undecodable byte advances by one. The loop therefore always moves forward, and a
        // broken sequence gives one '?' per byte.
        pos += length ? length : 1;
    }
}

// Whether every character of the text has a Windows-1252 byte.
bool FitsCp1252(const std::string& utf8)
{
    bool fits = true;
    ForEachCodePoint(utf8, [&fits](char32_t cp) {
        // CodePointToCp1252 also returns '?' on failure, so a real '?' (or the '?' for a malformed
        // byte) must be skipped; otherwise it would count as a character with no byte.
        if (cp != U'?' && CodePointToCp1252(cp) == '?')
            fits = false;
    });
    return fits;
}

std::vector<uint16_t> Utf8ToUtf16(const std::string& utf8)
{
    std::vector<uint16_t> units;
    ForEachCodePoint(utf8, [&units](char32_t cp) {
        if (cp < 0x10000) {
            units.push_back(static_cast<uint16_t>(cp));
            return;
        }
        // Example: U+1F600 gives 0xD800 + (0xF600 >> 10) = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        units.push_back(static_cast<uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        units.push_back(static_cast<uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    });
    return units;
}

// Reads a string length prefix; `wide` tells whether the wide-string marker preceded it.
uint32_t ReadStringLength(CArchive& ar, bool& wide)
{
    wide = false;
    // A byte below 0xFF is the length; otherwise a WORD below 0xFFFF is; otherwise a DWORD is.
    // Example: FF 2C 01 is a length of 300. After the wide marker the same chain starts again.
    uint8_t shortLength = ar.ReadByte();
    if (shortLength < 0xFF)
        return shortLength;
    uint16_t wordLength = ar.ReadWord();
    if (wordLength == kWideStringMarker) {
        wide = true;
        shortLength = ar.ReadByte();
        if (shortLength < 0xFF)
            return shortLength;
        wordLength = ar.ReadWord();
    }
    if (wordLength < 0xFFFF)
        return wordLength;
    const uint32_t length = ar.ReadDword();
    if (length == kLongLengthMarker)
        Fail(ArchiveError::Format, "string with a 64-bit length");
    return length;
}

void WriteStringLength(CArchive& ar, std::size_t length)
{
    // Mirrors ReadStringLength. A length of exactly 0xFFFE takes the DWORD form, because as a WORD
    // it would read back as the wide-string marker.
    if (length < 0xFF) {
        ar.WriteByte(static_cast<uint8_t>(length));
        return;
    }
    ar.WriteByte(0xFF);
    if (length < 0xFFFE) {
        ar.WriteWord(static_cast<uint16_t>(length));
        return;
    }
    // Lengths of kLongLengthMarker and above have no form the reader accepts.
    if (length >= kLongLengthMarker)
        Fail(ArchiveError::Format, "string too long for the archive");
    ar.WriteWord(0xFFFF);
    ar.WriteDword(static_cast<uint32_t>(length));
}

// Reads a class record after its tag: schema, name length, name.
const CRuntimeClass* ReadClassRecord(CArchive& ar)
{
    // The order is schema, name length, name. The name must be registered, and the schema must
    // equal the registered one exactly.
    const uint16_t schema = ar.ReadWord();
    const uint16_t nameLength = ar.ReadWord();
    if (nameLength >= kMaxClassName)
        Fail(ArchiveError::BadClass, "class name too long");
    std::string name(nameLength, '\0');
    ar.Read(name.data(), nameLength);
    const CRuntimeClass* cls = CClassRegistry::Find(name);
    if (!cls)
        Fail(ArchiveError::BadClass, "unknown class");
    if (schema != cls->schema)
        Fail(ArchiveError::BadSchema, "unexpected class schema");
    return cls;
}

std::unordered_map<std::string, const CRuntimeClass*>& RegisteredClasses()
{
    // A function-local static exists before its first use, so registrations made by static
    // initialisers in other files can reach it in any order.
    static std::unordered_map<std::string, const CRuntimeClass*> classes;
    return classes;
}

} // namespace

CArchiveException::CArchiveException(ArchiveError kind, const std::string& what)
    : std::runtime_error(what), m_kind(kind)
{}

void CClassRegistry::Register(const CRuntimeClass* cls)
{
    // emplace keeps the first class registered under a name and ignores any later one with the
    // same name.
    RegisteredClasses().emplace(cls->name, cls);
}

const CRuntimeClass* CClassRegistry::Find(const std::string& name)
{
    const auto& classes = RegisteredClasses();
    const auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

CArchive::CArchive() : m_mode(Mode::Store)
{}

CArchive::CArchive(std::vector<uint8_t> bytes) : m_mode(Mode::Load), m_buffer(std::move(bytes))
{}

std::size_t CArchive::BytesLeft() const
{
    // A storing archive has nothing to read and reports 0.
    return IsLoading() ? m_buffer.size() - m_pos : 0;
}

void CArchive::RequireStoring() const
{
    if (!IsStoring())
        Fail(ArchiveError::WrongDirection, "write to a loading archive");
}

void CArchive::RequireLoading() const
{
    if (!IsLoading())
        Fail(ArchiveError::WrongDirection, "read from a storing archive");
}

void CArchive::WriteByte(uint8_t v)
{
    Write(&v, 1);
}

void CArchive::WriteWord(uint16_t v)
{
    // Low byte first; WriteDword writes the low WORD before the high one, so 0x12345678 is stored
    // as 78 56 34 12.
    const uint8_t bytes[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    Write(bytes, sizeof bytes);
}

void CArchive::WriteDword(uint32_t v)
{
    WriteWord(static_cast<uint16_t>(v));
    WriteWord(static_cast<uint16_t>(v >> 16));
}

void CArchive::WriteInt(int32_t v)
{
    WriteDword(static_cast<uint32_t>(v));
}

void CArchive::WriteDouble(double v)
{
    RequireStoring();
    // The check comes before any byte is written, so a refused value leaves the buffer unchanged.
    if (!std::isfinite(v))
        Fail(ArchiveError::Format, "the bridge holds a value that is not a finite number");
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Low half first, so the eight bytes form the little-endian bit pattern that ReadDouble
    // reassembles.
    WriteDword(static_cast<uint32_t>(bits));
    WriteDword(static_cast<uint32_t>(bits >> 32));
}

void CArchive::Write(const void* data, std::size_t size)
{
    RequireStoring();
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
}

void CArchive::WriteString(const std::string& utf8)
{
    RequireStoring();
    // The narrow form is used whenever every character has a byte; only text with a character
    // outside Windows-1252 uses the wide form.
    if (FitsCp1252(utf8)) {
        const std::string bytes = Utf8ToCp1252(utf8);
        WriteStringLength(*this, bytes.size());
        Write(bytes.data(), bytes.size());
        return;
    }
    const std::vector<uint16_t> units = Utf8ToUtf16(utf8);
    // The wide form is the 0xFF byte, the marker, then the number of UTF-16 units (not bytes)
    // through the same length prefix.
    WriteByte(0xFF);
    WriteWord(kWideStringMarker);
    WriteStringLength(*this, units.size());
    for (uint16_t unit : units)
        WriteWord(unit);
}

void CArchive::WriteObject(const CObject* obj)
{
    RequireStoring();
    if (!obj) {
        WriteWord(kNullTag);
        return;
    }
    // An object written before is sent as its index alone, so it is serialised once.
    const auto stored = m_storedObjects.find(obj);
    if (stored != m_storedObjects.end()) {
        WriteTag(stored->second, false);
        return;
    }
    // The class record or class reference comes first. A new class takes an index before the
    // object does: in a fresh archive, the first object of a new class makes the class 1 and the
    // object 2.
    WriteClass(obj->GetRuntimeClass());
    // The object takes its number before its record, so nested objects come after it.
    m_storedObjects.emplace(obj, NextIndex());
    // Serialize is not const, hence the cast.
    const_cast<CObject*>(obj)->Serialize(*this);
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    const auto stored = m_storedClasses.find(cls);
    if (stored != m_storedClasses.end()) {
        WriteTag(stored->second, true);
        return;
    }
    const std::size_t nameLength = std::strlen(cls->name);
    WriteWord(kNewClassTag);
    WriteWord(cls->schema);
    WriteWord(static_cast<uint16_t>(nameLength));
    Write(cls->name, nameLength);
    // Classes and objects share one counter, and the reader calls NextIndex at the same points, so
    // both sides number them alike.
    m_storedClasses.emplace(cls, NextIndex());
}

void CArchive::WriteTag(uint32_t value, bool isClass)
{
    // Below kBigObjectTag the index fits a WORD beside the class bit: class 3 is 0x8003. From
    // 0x7FFF up, the escape tag comes first: object 40000 is 7FFF then the DWORD 0x00009C40.
    if (value < kBigObjectTag) {
        WriteWord(static_cast<uint16_t>(isClass ? (kClassTag | value) : value));
        return;
    }
    WriteWord(kBigObjectTag);
    WriteDword(isClass ? (kBigClassTag | value) : value);
}

uint32_t CArchive::NextIndex()
{
    // Indices run from 1 to kMaxIndex; 0 stays free for the null tag.
    if (m_nextIndex > kMaxIndex)
        Fail(ArchiveError::Format, "too many objects in the archive");
    return m_nextIndex++;
}

uint8_t CArchive::ReadByte()
{
    uint8_t v = 0;
    Read(&v, 1);
    return v;
}

uint16_t CArchive::ReadWord()
{
    uint8_t bytes[2];
    Read(bytes, sizeof bytes);
    // Read throws before consuming anything when fewer bytes remain, so a short word leaves the
    // position where it was.
    return static_cast<uint16_t>(LittleEndian(bytes, sizeof bytes));
}

uint32_t CArchive::ReadDword()
{
    uint8_t bytes[4];
    Read(bytes, sizeof bytes);
    return static_cast<uint32_t>(LittleEndian(bytes, sizeof bytes));
}

int32_t CArchive::ReadInt()
{
    return static_cast<int32_t>(ReadDword());
}

double CArchive::ReadDouble()
{
    uint8_t bytes[8];
    Read(bytes, sizeof bytes);
    const uint64_t bits = LittleEndian(bytes, sizeof bytes);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

double CArchive::ReadDouble(const char* field, double low, double high)
{
    const double v = ReadDouble();
    if (!std::isfinite(v))
        throw CArchiveException(ArchiveError::Format,
                                std::string(field) + " is not a finite number");
    // Example: 5 read for the range 0 to 1 gives a message with the field name, "5", "0" and "1".
    if (v < low || v > high)
        throw CArchiveException(ArchiveError::Format, std::string(field) + " " + NumberText(v) +
                                                          " is outside " + NumberText(low) +
                                                          " to " + NumberText(high));
    return v;
}

double CArchive::ReadFiniteDouble(const char* field)
{
    constexpr double most = std::numeric_limits<double>::max();
    return ReadDouble(field, -most, most);
}

void CArchive::Read(void* data, std::size_t size)
{
    RequireLoading();
    // The check comes before the copy, so a failed read moves nothing. A zero-size read needs no
    // copy.
    if (size > BytesLeft())
        Fail(ArchiveError::EndOfFile, "unexpected end of archive");
    if (size == 0)
        return;
    std::memcpy(data, m_buffer.data() + m_pos, size);
    m_pos += size;
}

std::string CArchive::ReadString()
{
    RequireLoading();
    bool wide = false;
    const uint32_t length = ReadStringLength(*this, wide);
    // Widening to size_t keeps 2 * length from overflowing. The comparison comes before any
    // allocation, so a forged length cannot reserve more than the data left.
    const std::size_t bytes = wide ? 2 * std::size_t{length} : length;
    if (bytes > BytesLeft())
        Fail(ArchiveError::Format, "string longer than the data left");
    if (!wide) {
        std::string narrow(length, '\0');
        Read(narrow.data(), length);
        return Cp1252ToUtf8(narrow);
    }
    std::vector<uint16_t> units(length);
    for (uint16_t& unit : units)
        unit = ReadWord();
    return Utf16ToUtf8(units);
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass* expected)
{
    RequireLoading();
    // Each new class record here and each new object in ReadNewObject takes NextIndex in the same
    // order as the writer.
    const uint16_t tag = ReadWord();
    if (tag == kNullTag)
        return nullptr;
    const CRuntimeClass* cls = nullptr;
    if (tag == kNewClassTag) {
        cls = ReadClassRecord(*this);
        m_loadedClasses.emplace(NextIndex(), cls);
    } else {
        // The escape tag is followed by the full DWORD; other tags are widened into the same form,
        // so one check serves both. A DWORD of 0 is also null.
        const uint32_t value = tag == kBigObjectTag ? ReadDword() : WidenTag(tag);
        if (value == kNullTag)
            return nullptr;
        // Without the class bit the value names an earlier object. ReadObject never accepts one,
        // and RefuseObjectReference always throws.
        if (!(value & kBigClassTag))
            RefuseObjectReference(value);
        cls = LoadedClass(value & ~kBigClassTag);
    }
    // Classes are compared as pointers, so only the registered record of `expected` itself passes.
    if (cls != expected)
        Fail(ArchiveError::BadClass, "unexpected class");
    return ReadNewObject(cls);
}

const CRuntimeClass* CArchive::LoadedClass(uint32_t index) const
{
    const auto it = m_loadedClasses.find(index);
    if (it == m_loadedClasses.end())
        Fail(ArchiveError::BadIndex, "reference to an undefined class");
    return it->second;
}

// Every member has one owner, so a second reference to an object read before is refused.
void CArchive::RefuseObjectReference(uint32_t index) const
{
    // An index already taken by a loaded object is reported apart from one that was never
    // assigned.
    if (m_loadedObjects.count(index))
        Fail(ArchiveError::Format, "second reference to an object");
    Fail(ArchiveError::BadIndex, "reference to an undefined object");
}

std::unique_ptr<CObject> CArchive::ReadNewObject(const CRuntimeClass* cls)
{
    // The index is taken before Serialize, as in WriteObject, so objects read inside it get later
    // indices.
    std::unique_ptr<CObject> obj = cls->create();
    m_loadedObjects.emplace(NextIndex(), true);
    obj->Serialize(*this);
    return obj;
}

void CArchive::CheckCount(int64_t count, int64_t maxCount, std::size_t bytesEach) const
{
    RequireLoading();
    // Example: with 79 bytes left and 8 bytes each, 79 / 8 = 9, so a count of 10 is refused before
    // anything is allocated for it.
    if (count < 0 || count > maxCount)
        Fail(ArchiveError::Format, "count out of range");
    // Compared by division so that a huge count cannot overflow the product.
    if (bytesEach != 0 && static_cast<uint64_t>(count) > BytesLeft() / bytesEach)
        Fail(ArchiveError::Format, "count larger than the data left");
}

std::string Cp1252ToUtf8(const std::string& bytes)
{
    std::string out;
    // Each byte gives at least one UTF-8 byte, so the reserve is a lower bound.
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(out, Cp1252ToCodePoint(static_cast<uint8_t>(c)));
    return out;
}

std::string Utf8ToCp1252(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    // Each code point gives exactly one byte, '?' for one with no byte, so the reserve is an upper
    // bound.
    ForEachCodePoint(utf8, [&out](char32_t cp) { out += CodePointToCp1252(cp); });
    return out;
}

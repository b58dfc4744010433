// Binary object archive with the byte format of the .brg bridge files:
// little-endian primitives, length-prefixed strings and object references with class records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CArchive;

enum class ArchiveError { EndOfFile, BadClass, BadSchema, BadIndex, Format, WrongDirection };

class CArchiveException : public std::runtime_error {
public:
    CArchiveException(ArchiveError kind, const std::string& what);
    ArchiveError Kind() const { return m_kind; }

private:
    ArchiveError m_kind;
};

class CObject;

// Name, schema and factory of a class that is written with a class record.
struct CRuntimeClass {
    const char* name;
    uint16_t schema;
    std::unique_ptr<CObject> (*create)();
};

// Base of every member written as an object reference.
class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    virtual void Serialize(CArchive& ar) = 0;
};

// The classes an archive may meet by name.
class CClassRegistry {
public:
    static void Register(const CRuntimeClass* cls);
    static const CRuntimeClass* Find(const std::string& name);
};

// Registers a class at static initialisation; TOLVAN_IMPLEMENT_SERIAL makes one per class.
struct CClassRegistration {
    explicit CClassRegistration(const CRuntimeClass* cls) { CClassRegistry::Register(cls); }
};

class CArchive {
public:
    enum class Mode { Store, Load };

    // A storing archive appends to an internal buffer; a loading one reads the given bytes.
    CArchive();
    explicit CArchive(std::vector<uint8_t> bytes);

    bool IsStoring() const { return m_mode == Mode::Store; }
    bool IsLoading() const { return m_mode == Mode::Load; }
    const std::vector<uint8_t>& Buffer() const { return m_buffer; }
    std::size_t Position() const { return m_pos; }
    std::size_t BytesLeft() const;

    void WriteByte(uint8_t v);
    void WriteWord(uint16_t v);
    void WriteDword(uint32_t v);
    void WriteInt(int32_t v);
    // A value that is not finite is a format error: no file holds one.
    void WriteDouble(double v);
    void Write(const void* data, std::size_t size);
    // UTF-8 text stored as Windows-1252, or in the wide form (UTF-16LE) when a character has
    // no 1252 byte. A byte that starts no UTF-8 sequence is written as '?'.
    void WriteString(const std::string& utf8);
    // Writes null, a new class record, a class reference or an object reference.
    void WriteObject(const CObject* obj);

    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDword();
    int32_t ReadInt();
    double ReadDouble();
    // Reads a double that must be finite and lie in [low, high]; anything else is a format
    // error whose text names the field, the value and the range.
    double ReadDouble(const char* field, double low, double high);
    // Reads a double that must be finite; otherwise a format error that names the field.
    double ReadFiniteDouble(const char* field);
    void Read(void* data, std::size_t size);
    // Returns UTF-8; also accepts the wide-string marker (UTF-16LE).
    std::string ReadString();
    // Reads an object reference that must be of class `expected` or null.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass* expected);
    template <class T>
    std::unique_ptr<T> ReadObject()
    {
        std::unique_ptr<CObject> obj = ReadObject(&T::classInfo);
        return std::unique_ptr<T>(static_cast<T*>(obj.release()));
    }

    // Throws a format error unless 0 <= count <= maxCount and count * bytesEach <= BytesLeft().
    void CheckCount(int64_t count, int64_t maxCount, std::size_t bytesEach) const;

    // What a read noticed for the user (a value it repaired, the fault it stopped at), in the
    // order noticed; the reader shows nothing itself.
    void AddNotice(std::string text) { m_notices.push_back(std::move(text)); }
    // The notices so far; the archive keeps none.
    std::vector<std::string> TakeNotices() { return std::exchange(m_notices, {}); }

    CArchive& operator<<(int32_t v)
    {
        WriteInt(v);
        return *this;
    }
    CArchive& operator<<(uint16_t v)
    {
        WriteWord(v);
        return *this;
    }
    CArchive& operator<<(uint32_t v)
    {
        WriteDword(v);
        return *this;
    }
    CArchive& operator<<(double v)
    {
        WriteDouble(v);
        return *this;
    }
    CArchive& operator<<(const std::string& s)
    {
        WriteString(s);
        return *this;
    }
    CArchive& operator>>(int32_t& v)
    {
        v = ReadInt();
        return *this;
    }
    CArchive& operator>>(uint16_t& v)
    {
        v = ReadWord();
        return *this;
    }
    CArchive& operator>>(uint32_t& v)
    {
        v = ReadDword();
        return *this;
    }
    CArchive& operator>>(double& v)
    {
        v = ReadDouble();
        return *this;
    }
    CArchive& operator>>(std::string& s)
    {
        s = ReadString();
        return *this;
    }

private:
    void RequireStoring() const;
    void RequireLoading() const;
    void WriteTag(uint32_t value, bool isClass);
    void WriteClass(const CRuntimeClass* cls);
    uint32_t NextIndex();
    const CRuntimeClass* LoadedClass(uint32_t index) const;
    [[noreturn]] void RefuseObjectReference(uint32_t index) const;
    std::unique_ptr<CObject> ReadNewObject(const CRuntimeClass* cls);

    Mode m_mode;
    std::vector<uint8_t> m_buffer;
    std::size_t m_pos = 0;
    uint32_t m_nextIndex = 1;
    std::unordered_map<const CObject*, uint32_t> m_storedObjects;
    std::unordered_map<const CRuntimeClass*, uint32_t> m_storedClasses;
    std::unordered_map<uint32_t, const CRuntimeClass*> m_loadedClasses;
    std::unordered_map<uint32_t, bool> m_loadedObjects;
    std::vector<std::string> m_notices;
};

// Windows-1252 <-> UTF-8. The five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// U+0081 .. U+009D and back, so they survive a round trip.
std::string Cp1252ToUtf8(const std::string& bytes);
std::string Utf8ToCp1252(const std::string& utf8);

// Declares the class record of a serialisable class: put it in the class body.
#define TOLVAN_DECLARE_SERIAL(cls)                                                                 \
public:                                                                                            \
    static const CRuntimeClass classInfo;                                                          \
    const CRuntimeClass* GetRuntimeClass() const override                                          \
    {                                                                                              \
        return &classInfo;                                                                         \
    }

// Defines the class record (schema 1) and registers it: put it in the class's .cpp file.
#define TOLVAN_IMPLEMENT_SERIAL(cls)                                                               \
    const CRuntimeClass cls::classInfo = {                                                         \
        #cls, 1, []() -> std::unique_ptr<CObject> { return std::make_unique<cls>(); }};            \
    static const CClassRegistration cls##Registration(&cls::classInfo)

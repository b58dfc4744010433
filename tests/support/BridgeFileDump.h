// A walk over the bytes of a bridge file that knows the file's layout but not the program's
// reader: every object tag, count and record, down to the last byte. A test compares what it
// finds with what a file should hold, and prints Text() when they differ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Archive.h"

// How an object reference is written.
enum class ObjectTag { Null, NewClass, ClassReference, BackReference };

// One object reference as met in the file.
struct DumpedObject {
    std::size_t offset = 0; // of the tag
    ObjectTag kind = ObjectTag::Null;
    std::string className;      // for a null, the class expected in its place
    uint32_t classIndex = 0;    // the class's number; 0 for a null or a back-reference
    uint32_t objectIndex = 0;   // the number the object takes, or the one referred to; 0 for a null
    std::size_t recordSize = 0; // after the tag and any class record, nested objects included
};

// The counts read, in file order.
struct DumpedCounts {
    int32_t arches = 0;
    int32_t segmentsPerArch = 0; // the structure's
    int32_t piers = 0;
    std::optional<int32_t> roadPoints;                  // none without a road
    std::vector<int32_t> archSegments;                  // each arch record's own
    std::vector<std::optional<int32_t>> measuredPoints; // per arch; none without a shape
    std::vector<std::optional<int32_t>> backingPoints;  // per backing; none for a null
};

class CBridgeFileDump {
public:
    // Walks the whole file; a file that breaks the layout stops the walk at the fault.
    explicit CBridgeFileDump(const std::vector<uint8_t>& bytes);

    bool Ok() const { return m_error.empty(); }
    // "@offset: expected ..., found ..." naming the first fault; empty when the walk ended on
    // the last byte.
    const std::string& Error() const { return m_error; }
    int32_t Version() const { return m_version; }
    // In file order; a member's nested objects follow it.
    const std::vector<DumpedObject>& Objects() const { return m_objects; }
    const DumpedCounts& Counts() const { return m_counts; }
    // One line per object ("@433 new class CArch (class 5) #6 (127 bytes)"), then the counts
    // and the fault.
    std::string Text() const;

private:
    struct Numbered {
        std::string className;
        bool isClass = false;
    };

    void WalkFile();
    void WalkHeader();
    void WalkStructure();
    void WalkTexts();
    void WalkMembers();
    void WalkRoad();
    void WalkFill();
    void WalkArch(int32_t index);
    int32_t WalkMeasuredShape();
    void WalkAbutment();
    void WalkPier(int32_t index);
    void WalkBacking(int32_t index);
    void WalkTrailer();
    void ExpectEnd() const;

    // An object reference to a member of the class expected; record walks the object's own
    // record when one follows.
    void Member(const std::string& expected, bool nullable, const std::function<void()>& record);
    DumpedObject ReadTag(const std::string& expected);
    std::string ReadClassRecord(std::size_t at, const std::string& expected);
    uint32_t ReadEscapedIndex(std::size_t at);
    const Numbered& Defined(std::size_t at, uint32_t index, bool isClass) const;
    uint32_t Number(const std::string& className, bool isClass);

    // Fails at the current offset unless size bytes are left.
    void Need(std::size_t size, const std::string& what) const;
    std::string ReadBytes(std::size_t size, const std::string& what);
    void Skip(std::size_t size, const std::string& what) { ReadBytes(size, what); }
    uint8_t ReadByte(const std::string& what);
    uint16_t ReadWord(const std::string& what);
    uint32_t ReadDword(const std::string& what);
    int32_t ReadInt(const std::string& what);
    double ReadDouble(const std::string& what);
    int32_t ReadInRange(const std::string& what, int32_t low, int32_t high);
    // A count of elements of at least bytesEach bytes, checked against the bytes left.
    int32_t ReadCount(const std::string& what, int32_t high, std::size_t bytesEach);
    std::size_t ReadStringLength(const std::string& what, bool& wide);
    std::string ReadString(const std::string& what);
    void ExpectInt(int32_t expected, const std::string& what);
    void ExpectDouble(double expected, const std::string& what);
    void ExpectPoint(double x, double y, const std::string& what);
    std::size_t At() const { return m_archive.Position(); }
    std::size_t BytesLeft() const { return m_archive.BytesLeft(); }
    [[noreturn]] void Fail(std::size_t at, const std::string& expected,
                           const std::string& found) const;

    CArchive m_archive; // the file's bytes, read with the archive's primitives
    int32_t m_version = 0;
    std::vector<Numbered> m_numbered; // index i + 1 at position i
    std::vector<DumpedObject> m_objects;
    DumpedCounts m_counts;
    std::string m_error;
};

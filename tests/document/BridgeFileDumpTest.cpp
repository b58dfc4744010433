// Bridge files walked byte by byte without the program's reader: the examples and the files the
// program writes hold every tag, count and record where the layout puts them and end on their
// last field; a walk that meets a broken layout names the offset and what it expected.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/TolvanDoc.h"
#include "support/BridgeFileDump.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"

using namespace document_test;
using namespace test_bridges;

namespace {

using Counts = std::vector<std::optional<int32_t>>;
// Marks a count the walk did not find, as for a null road, a null shape or a null backing.
constexpr std::nullopt_t kNone = std::nullopt;

// Kind, class, class number, object number and record size of each object met.
std::vector<std::string> Sequence(const CBridgeFileDump& dump)
{
    // New and ref entries carry class index, object index and record size, such as "new CRoad 1 #2
    // 188"; null and back entries carry only the class name.
    std::vector<std::string> sequence;
    for (const DumpedObject& o : dump.Objects()) {
        const std::string numbers = std::to_string(o.classIndex) + " #" +
                                    std::to_string(o.objectIndex) + " " +
                                    std::to_string(o.recordSize);
        switch (o.kind) {
        case ObjectTag::Null: sequence.push_back("null " + o.className); break;
        case ObjectTag::NewClass: sequence.push_back("new " + o.className + " " + numbers); break;
        case ObjectTag::ClassReference:
            sequence.push_back("ref " + o.className + " " + numbers);
            break;
        case ObjectTag::BackReference: sequence.push_back("back " + o.className); break;
        }
    }
    return sequence;
}

// Returns the first object in file order with this class name and tag kind; a missing one is
// reported as a test failure naming the class.
const DumpedObject& FirstOf(const CBridgeFileDump& dump, const std::string& className,
                            ObjectTag kind)
{
    const std::vector<DumpedObject>& objects = dump.Objects();
    const auto it = std::find_if(objects.begin(), objects.end(), [&](const DumpedObject& o) {
        return o.className == className && o.kind == kind;
    });
    EXPECT_NE(it, objects.end()) << className;
    return *it;
}

// Little-endian word, low byte first: bytes 0x05 then 0x80 give 0x8005.
uint16_t WordAt(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// ---- the examples ----

struct ExampleCase {
    const char* file;
    int32_t version;
    // New classes and objects share one running number: CRoad is class 1 and object 2, CFill class
    // 3 and object 4; a ref takes only an object number and a null takes none.
    std::vector<std::string> sequence;
    int32_t arches;
    int32_t piers;
    // Worked from the sizes above: 1 road point gives 76 + 16 + 96 = 188, and 8 points give 76 +
    // 128 + 96 = 300.
    std::optional<int32_t> roadPoints;
    Counts measuredPoints;
    // Backing records follow 64 + 16 per point: 8 points give 192, 9 give 208 and 13 give 272.
    Counts backingPoints;
};

// Record sizes: road 76 + 16 per point + 3 legacy groups of two points; arch 119 + its shape
// name, its measured shape's tag replaced by the shape's class record and record (8 + 16 per
// point + 16); abutment 15 doubles; pier 180; backing 64 + 16 per point.
const ExampleCase kExampleCases[] = {
    {"single-arch.brg",
     2,
     {"new CRoad 1 #2 188", "new CFill 3 #4 12", "new CArch 5 #6 127", "null CTrueShapeData",
      "new CAbutment 7 #8 120", "ref CAbutment 7 #9 120", "new CBacking 10 #11 192",
      "ref CBacking 10 #12 192"},
     1,
     0,
     1,
     {kNone},
     {8, 8}},
    {"three-span.brg",
     2,
     {"new CRoad 1 #2 300", "new CFill 3 #4 12", "new CArch 5 #6 127", "null CTrueShapeData",
      "ref CArch 5 #7 127", "null CTrueShapeData", "ref CArch 5 #8 126", "null CTrueShapeData",
      "new CAbutment 9 #10 120", "ref CAbutment 9 #11 120", "new CPier 12 #13 180",
      "ref CPier 12 #14 180", "new CBacking 15 #16 208", "ref CBacking 15 #17 256",
      "ref CBacking 15 #18 272", "ref CBacking 15 #19 208", "ref CBacking 15 #20 224",
      "ref CBacking 15 #21 272"},
     3,
     2,
     8,
     {kNone, kNone, kNone},
     {9, 12, 13, 9, 10, 13}},
    {"measured-arch.brg",
     3,
     {"new CRoad 1 #2 204", "new CFill 3 #4 12", "new CArch 5 #6 347",
      "new CTrueShapeData 7 #8 200", "new CAbutment 9 #10 120", "ref CAbutment 9 #11 120",
      "new CBacking 12 #13 192", "ref CBacking 12 #14 192"},
     1,
     0,
     2,
     {11},
     {8, 8}},
};

TEST(BridgeFileDumpTest, ExamplesHoldTheirObjectsAndCountsToTheLastByte)
{
    // Each example must walk cleanly to its last byte with 40 segments for every arch.
    for (const ExampleCase& c : kExampleCases) {
        const CBridgeFileDump dump(ReadBytes(ExamplePath(c.file)));
        ASSERT_TRUE(dump.Ok()) << c.file << "\n" << dump.Text();
        EXPECT_EQ(dump.Version(), c.version) << c.file;
        EXPECT_EQ(Sequence(dump), c.sequence) << c.file;
        const DumpedCounts& counts = dump.Counts();
        EXPECT_EQ(counts.arches, c.arches) << c.file;
        EXPECT_EQ(counts.piers, c.piers) << c.file;
        EXPECT_EQ(counts.segmentsPerArch, 40) << c.file;
        EXPECT_EQ(counts.archSegments, std::vector<int32_t>(c.arches, 40)) << c.file;
        EXPECT_EQ(counts.roadPoints, c.roadPoints) << c.file;
        EXPECT_EQ(counts.measuredPoints, c.measuredPoints) << c.file;
        EXPECT_EQ(counts.backingPoints, c.backingPoints) << c.file;
    }
}

// ---- files the program writes ----

std::unique_ptr<CStructure> TwoArchesOnAPier()
{
    // Two arches, so the second must be written as a reference to the class the first one
    // introduced, and the pier's numbers follow from both.
    BridgeDescription bridge;
    bridge.arches = {ArchDescription(), ArchDescription()};
    bridge.piers = {PierDescription()};
    bridge.road = {{-2000, 4500}, {23500, 4500}};
    return BuildBridge(bridge);
}

// No road, no fill, no abutments and None backings: every member that may be left out.
std::unique_ptr<CStructure> OneArchWithoutItsMembers()
{
    auto s = OneArchBridge();
    s->SetAbutmentExists(0, false);
    s->SetAbutmentExists(1, false);
    return s;
}

TEST(BridgeFileDumpTest, SecondArchIsWrittenAsAReferenceToTheArchClass)
{
    const std::vector<uint8_t> bytes = SavedBytes(*TwoArchesOnAPier());
    const CBridgeFileDump dump(bytes);
    ASSERT_TRUE(dump.Ok()) << dump.Text();
    const std::vector<std::string> sequence = Sequence(dump);
    // Entries 2 to 5 sit after the road and fill: each arch is followed by its null shape entry.
    const std::vector<std::string> arches(sequence.begin() + 2, sequence.begin() + 6);
    EXPECT_EQ(arches, (std::vector<std::string>{"new CArch 5 #6 127", "null CTrueShapeData",
                                                "ref CArch 5 #7 127", "null CTrueShapeData"}))
        << dump.Text();
    const DumpedObject& second = FirstOf(dump, "CArch", ObjectTag::ClassReference);
    // A class reference tag sets the high bit over the class index: 0x8000 | 5 points at CArch,
    // class 5.
    EXPECT_EQ(WordAt(bytes, second.offset), 0x8005);
    // Numbers run CRoad 1 #2, CFill 3 #4, CArch 5 #6, ref #7, CAbutment 8 #9, ref #10, so CPier
    // takes class 11 and object 12.
    EXPECT_EQ(FirstOf(dump, "CPier", ObjectTag::NewClass).objectIndex, 12u);
    EXPECT_EQ(dump.Counts().piers, 1);
}

TEST(BridgeFileDumpTest, MembersLeftOutAreWrittenAsNulls)
{
    // The nulls before it take no numbers, so the arch becomes class 1 and object 2.
    const CBridgeFileDump dump(SavedBytes(*OneArchWithoutItsMembers()));
    ASSERT_TRUE(dump.Ok()) << dump.Text();
    EXPECT_EQ(Sequence(dump),
              (std::vector<std::string>{"null CRoad", "null CFill", "new CArch 1 #2 127",
                                        "null CTrueShapeData", "null CAbutment", "null CAbutment",
                                        "null CBacking", "null CBacking"}));
    EXPECT_EQ(dump.Counts().roadPoints, kNone);
    EXPECT_EQ(dump.Counts().backingPoints, (Counts{kNone, kNone}));
}

// ---- files the walk refuses ----

// After the header of 76 bytes and the structure's first int.
constexpr std::size_t kArchCountAt = 80;

// Offset of the first occurrence of name, the text of a class record; bytes.size() when absent.
std::size_t NameAt(const std::vector<uint8_t>& bytes, const std::string& name)
{
    return static_cast<std::size_t>(
        std::search(bytes.begin(), bytes.end(), name.begin(), name.end()) - bytes.begin());
}

// Writes value over the file from `past` bytes after the tag of the first object of the class
// and kind in the clean walk; returns where it wrote.
std::size_t PatchObject(std::vector<uint8_t>& bytes, const CBridgeFileDump& clean,
                        const std::string& className, ObjectTag kind, std::size_t past,
                        const Bytes& value)
{
    // past counts from the object's tag: 0 overwrites the tag itself, 2 the word after it.
    const std::size_t at = FirstOf(clean, className, kind).offset + past;
    Patch(bytes, at, value);
    return at;
}

struct BrokenCase {
    const char* name;
    // Breaks the single-arch file, whose clean walk is given, and returns where the walk
    // must stop.
    std::function<std::size_t(std::vector<uint8_t>&, const CBridgeFileDump&)> breakFile;
    const char* expected; // the start of what the walk expected, and what it found
};

const BrokenCase kBrokenCases[] = {
    {"one trailing byte",
     [](std::vector<uint8_t>& b, const CBridgeFileDump&) {
         // The added byte is where the walk must find the leftover.
         b.push_back(0);
         return b.size() - 1;
     },
     "the end of the file, found bytes left over: 1"},
    {"cut short by one byte",
     [](std::vector<uint8_t>& b, const CBridgeFileDump&) {
         // The single-arch file ends on the 8-byte drawing size; dropping one byte leaves 7 of it,
         // starting 7 bytes before the new end.
         b.pop_back();
         return b.size() - 7;
     },
     "the drawing size (8 bytes), found the end of the file after 7 bytes"},
    {"unknown class name",
     [](std::vector<uint8_t>& b, const CBridgeFileDump& clean) {
         // Index 4 of "CArch" is its last letter, giving "CArcx"; the walk reports the arch's tag
         // offset, not the name's.
         b[NameAt(b, "CArch") + 4] = 'x';
         return FirstOf(clean, "CArch", ObjectTag::NewClass).offset;
     },
     "class CArch, found unknown class \"CArcx\""},
    {"known class in the wrong place",
     [](std::vector<uint8_t>& b, const CBridgeFileDump& clean) {
         // Same length as "CArch", so every later offset stays where the clean walk found it.
         Patch(b, NameAt(b, "CArch"), Bytes().Text("CPier"));
         return FirstOf(clean, "CArch", ObjectTag::NewClass).offset;
     },
     "class CArch, found class CPier"},
    {"schema 2",
     [](std::vector<uint8_t>& b, const CBridgeFileDump& clean) {
         // Two bytes past a new-class tag is the schema word.
         return PatchObject(b, clean, "CFill", ObjectTag::NewClass, 2, Bytes().Word(2));
     },
     "schema 1, found schema 2"},
    {"arch count beyond the bytes left",
     [](std::vector<uint8_t>& b, const CBridgeFileDump&) {
         // A count of 1000 arches cannot fit in the bytes left, so the walk stops at the count
         // itself.
         Patch(b, kArchCountAt, Bytes().Int(1000));
         return kArchCountAt;
     },
     "the number of arches at most"},
    {"null arch",
     [](std::vector<uint8_t>& b, const CBridgeFileDump& clean) {
         // A zero tag word reads as a null object where an arch is required.
         return PatchObject(b, clean, "CArch", ObjectTag::NewClass, 0, Bytes().Word(0));
     },
     "an object of class CArch, found a null object"},
    {"right abutment referring to the left one",
     [](std::vector<uint8_t>& b, const CBridgeFileDump& clean) {
         // Object #8 is the left abutment in the clean walk, so the right one would point at the
         // same object.
         return PatchObject(b, clean, "CAbutment", ObjectTag::ClassReference, 0, Bytes().Word(8));
     },
     "a new object of class CAbutment, found a back-reference to object #8, a second owner"},
    {"class reference to an undefined class",
     [](std::vector<uint8_t>& b, const CBridgeFileDump& clean) {
         // The high bit marks a class reference, here to class 99, which no class record defined.
         return PatchObject(b, clean, "CAbutment", ObjectTag::ClassReference, 0,
                            Bytes().Word(0x8000 | 99));
     },
     "the index of a class already read, found class index 99"},
    {"small class index escaped",
     [](std::vector<uint8_t>& b, const CBridgeFileDump& clean) {
         const std::size_t at = FirstOf(clean, "CAbutment", ObjectTag::ClassReference).offset;
         // The two-byte tag is replaced by 0x7FFF and a 32-bit tag 0x80000007, a long form of a
         // reference to class 7, which the walk must refuse because 7 fits a one-word tag.
         const Bytes escaped = Bytes().Word(0x7FFF).Dword(0x80000007);
         b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 2);
         b.insert(b.begin() + static_cast<long>(at), escaped.b.begin(), escaped.b.end());
         return at;
     },
     "a one-word tag for index 7, found it escaped"},
    {"backing numbered wrongly",
     [](std::vector<uint8_t>& b, const CBridgeFileDump& clean) {
         // The first backing class reference is the second backing; two bytes past its tag lies
         // its index, which must be 1.
         return PatchObject(b, clean, "CBacking", ObjectTag::ClassReference, 2, Bytes().Int(0));
     },
     "the backing's index 1, found 0"},
};

TEST(BridgeFileDumpTest, BrokenLayoutsAreRefusedWhereTheyBreak)
{
    const std::vector<uint8_t> example = ReadBytes(ExamplePath("single-arch.brg"));
    const CBridgeFileDump clean(example);
    ASSERT_TRUE(clean.Ok()) << clean.Text();
    for (const BrokenCase& c : kBrokenCases) {
        std::vector<uint8_t> bytes = example;
        const std::size_t at = c.breakFile(bytes, clean);
        const CBridgeFileDump dump(bytes);
        // Each error starts "@offset: expected ...", so comparing this prefix checks both where
        // the walk stopped and what it wanted there.
        const std::string start = "@" + std::to_string(at) + ": expected " + c.expected;
        EXPECT_EQ(dump.Error().substr(0, start.size()), start) << c.name;
        // The dump text must carry the same error after "error: ".
        EXPECT_NE(dump.Text().find("error: " + dump.Error()), std::string::npos) << c.name;
    }
}

} // namespace

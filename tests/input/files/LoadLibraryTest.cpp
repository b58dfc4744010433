// The load-case library: the sources and their scan order, ids across files, the tree,
// messages per file, change detection, the conversion to load cases and the shipped files.
#include "input/files/LoadLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <stdexcept>

#include "assessment/Load.h"
#include "model/Structure.h"
#include "support/ScriptedMessageService.h"
#include "support/TempFolder.h"
#include "support/TestBridges.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Gives the library a path, a structure and a message service. It keeps each load the library
// inserts in loads, at the index the library asks for.
class FakeDocument : public ILoadLibraryDocument {
public:
    // An empty path is a document with no file, so no project folder is scanned. withArch false
    // leaves the structure without an arch, which makes adding a file throw std::invalid_argument.
    explicit FakeDocument(std::string path = std::string(), bool withArch = true)
        : m_path(std::move(path))
    {
        if (!withArch)
            return;
        // The arch and the road are both set before RebuildGeometry runs; the placement test reads
        // the arch's extrados from the result and asserts it is not empty.
        m_structure.InsertArch(0, true, test_bridges::CircularArch(4000, 1000, 300, 400));
        const Polyline road = {{-3000, 1800}, {7000, 1800}};
        m_structure.SetRoad(RoadMethod::MultiPointLinear, road, 2, 200, 23.0, 0, 0);
        m_structure.RebuildGeometry();
    }
    std::string GetPathName() const override { return m_path; }
    const CStructure& GetModifiedStructure() const override { return m_structure; }
    void InsertLibraryLoad(std::unique_ptr<CLoad> load, int i) override
    {
        // An index equal to the size appends. ASSERT_ macros return from the enclosing function on
        // failure, so they can only sit in a function returning void such as this one.
        ASSERT_LE(static_cast<std::size_t>(i), loads.size());
        loads.insert(loads.begin() + i, std::move(load));
    }
    // The test's scripted service in use when the message shows.
    IMessageService& GetMessages() const override { return MessagesInUse(); }

    // Public so the tests can read the ids, names and axles the library gave each load, in the
    // order it inserted them.
    std::vector<std::unique_ptr<CLoad>> loads;

private:
    std::string m_path;
    CStructure m_structure;
};

// One line per node below the root: indentation, kind, name, id and the file's name.
void Flatten(const LoadTreeNode& node, int depth, std::vector<std::string>& lines)
{
    // Each line reads like "  2 W #-1 A.LDF": two spaces per level, the node kind as a number, the
    // name, the load id (-1 for nodes that are not loads), the file name of the node's path, and "
    // +" when the node is expanded. A source node has an empty path, so its line ends "#-1  +"
    // with two spaces.
    for (const auto& child : node.children) {
        const ItemData& d = child->data;
        lines.push_back(std::string(2 * depth, ' ') + std::to_string(d.kind) + " " + d.name + " #" +
                        std::to_string(d.loadId) + " " + fs::path(d.path).filename().string() +
                        (child->expanded ? " +" : ""));
        // Depth-first, so each node's line comes just before its children's lines, in the tree's
        // child order.
        Flatten(*child, depth + 1, lines);
    }
}

// The root itself gives no line; its children start at depth 0.
std::vector<std::string> Flatten(const CLoadLibrary& library)
{
    std::vector<std::string> lines;
    Flatten(library.Root(), 0, lines);
    return lines;
}

void SetWriteTime(const std::string& path, std::chrono::milliseconds sinceEpoch)
{
    // The milliseconds are taken as system-clock time and converted to the file clock, so the
    // tests can give write times as plain counts since the epoch.
    const std::chrono::sys_time<std::chrono::milliseconds> time(sinceEpoch);
    fs::last_write_time(path, std::chrono::file_clock::from_sys(time));
}

// Project, user and system folders with files that do and do not match.
struct Sources {
    TempFolder folder;
    // The document lies in the project folder, which makes that folder the project source.
    std::string document = folder / "project/bridge.brg";
    // The user folder has no trailing separator and the program folder has one, so both ways of
    // joining a folder and a pattern are exercised.
    std::string user = folder / "user"; // no trailing separator
    std::string program = folder / "program/";
    std::vector<std::string> files;

    Sources()
    {
        // The time-stamp test indexes this list: 0 is b.ldf, 2 broken.ldf, 3 u.ldf, 5 LOAD1.ldf
        // and 6 other.ldf. Of the system files in program/loads, only names starting LOAD and
        // ending .ldf in any case reach the tree. So other.ldf and LOAD3.ldf.bak are left out, as
        // is notes.txt in the project folder.
        files = {folder.Copy(TestDataPath("ldf/good.ldf"), "project/b.ldf"),
                 folder.Copy(TestDataPath("ldf/warnings.ldf"), "project/A.LDF"),
                 folder.Copy(TestDataPath("ldf/broken.ldf"), "project/broken.ldf"),
                 folder.Copy(TestDataPath("ldf/good.ldf"), "user/u.ldf"),
                 folder.Copy(TestDataPath("ldf/good.ldf"), "program/loads/load2.LDF"),
                 folder.Copy(TestDataPath("ldf/good.ldf"), "program/loads/LOAD1.ldf"),
                 folder.Copy(TestDataPath("ldf/broken.ldf"), "program/loads/other.ldf"),
                 folder.Copy(TestDataPath("ldf/broken.ldf"), "program/loads/LOAD3.ldf.bak"),
                 folder.Write("project/notes.txt", "not a load file")};
        // Folders whose names match the patterns must not be read as load files.
        fs::create_directories(folder.Path() / "program/loads/LOADdir.ldf");
        fs::create_directories(folder.Path() / "user/folder.ldf");
    }
};

TEST(LoadLibrary, ScansSourcesInOrderWithContinuingIds)
{
    Sources sources;
    FakeDocument document(sources.document);
    CLoadLibrary library(&document);
    ScriptedMessageService messages;
    // The messages are expected in the order the files are read: the warnings of A.LDF come before
    // the error of broken.ldf.
    messages.Expect("A.LDF\n\nAxle width and Minimum width to carry sections missing.");
    messages.Expect("broken.ldf\n\nToo few items in load case definition in line 4");
    // The last argument is the time stamp in seconds. It is 0 here, and this test does not check
    // the return value.
    library.CollectLoadModels(sources.program, sources.user, 0);

    const std::vector<std::string> expected = {
        "3 Project load models #-1  +", "  2 W #-1 A.LDF",           "    1 G #-1 A.LDF",
        "      0 Full #0 A.LDF",        "      0 NoWidths #1 A.LDF", "      0 NoMin #2 A.LDF",
        "  2 Good #-1 b.ldf",           "    1 Pair #-1 b.ldf",      "      0 Two #3 b.ldf",
        "      0 One #4 b.ldf",         "3 User load models #-1  +", "  2 Good #-1 u.ldf",
        "    1 Pair #-1 u.ldf",         "      0 Two #5 u.ldf",      "      0 One #6 u.ldf",
        "3 System load models #-1  +",  "  2 Good #-1 LOAD1.ldf",    "    1 Pair #-1 LOAD1.ldf",
        "      0 Two #7 LOAD1.ldf",     "      0 One #8 LOAD1.ldf",  "  2 Good #-1 load2.LDF",
        "    1 Pair #-1 load2.LDF",     "      0 Two #9 load2.LDF",  "      0 One #10 load2.LDF",
    };
    EXPECT_EQ(expected, Flatten(library));
    EXPECT_EQ(11, library.NextId());
    // The document receives the loads in id order, one for each load node of the tree.
    ASSERT_EQ(11u, document.loads.size());
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(i, document.loads[static_cast<std::size_t>(i)]->GetId());
    EXPECT_EQ("NoMin", document.loads[2]->GetName());
    // The family node keeps the full path of its file, not only the name Flatten shows.
    EXPECT_EQ((sources.folder / "project/A.LDF"),
              library.Root().children[0]->children[0]->data.path);
}

TEST(LoadLibrary, ReportsFilesWrittenAfterTheTimeStamp)
{
    Sources sources;
    // The stamp is in milliseconds, but the library is given stamp / 1000 in whole seconds. So a
    // file written at 1700000000500 ms falls in the same second and is not newer, while one a
    // second later is.
    const std::chrono::milliseconds stamp(1700000000000);
    for (const std::string& file : sources.files)
        SetWriteTime(file, stamp - std::chrono::seconds(100));
    struct Case {
        const char* what;
        std::size_t file; // index into sources.files
        std::chrono::milliseconds time;
        bool changed;
    };
    // A file with a read error still counts as changed. other.ldf does not, because the system
    // pattern does not match it.
    const Case cases[] = {
        {"nothing newer", 0, stamp, false},
        {"half a second later is the same second", 3, stamp + std::chrono::milliseconds(500),
         false},
        {"user file a second later", 3, stamp + std::chrono::seconds(1), true},
        {"file with an error", 2, stamp + std::chrono::seconds(1), true},
        {"system file", 5, stamp + std::chrono::seconds(7), true},
        {"unmatched system file", 6, stamp + std::chrono::seconds(7), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetWriteTime(sources.files[c.file], c.time);
        FakeDocument document(sources.document);
        CLoadLibrary library(&document);
        ScriptedMessageService messages;
        // Each case builds a fresh library and rescans, so both messages show again every time.
        messages.Expect("A.LDF");
        messages.Expect("broken.ldf");
        EXPECT_EQ(c.changed,
                  library.CollectLoadModels(sources.program, sources.user, stamp.count() / 1000));
        // Putting the old time back means the next case starts with only its own file changed.
        SetWriteTime(sources.files[c.file], stamp - std::chrono::seconds(100));
    }
}

// A document with no path gives no project source, and the current directory is not scanned in its
// place, even though it holds here.ldf. With a missing program folder and an empty user folder, no
// source node is made and nothing is reported as changed.
TEST(LoadLibrary, DocumentWithoutFileScansNoProjectFolder)
{
    TempFolder folder;
    folder.Copy(TestDataPath("ldf/good.ldf"), "here.ldf");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.Path());
    FakeDocument document;
    CLoadLibrary library(&document);
    const bool changed = library.CollectLoadModels((folder / "noprogram"), "", 0);
    // Restored here, while the temporary folder still exists.
    fs::current_path(previous);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(library.Root().children.empty());
    EXPECT_TRUE(document.loads.empty());
}

// A chooser that returns an empty string, or no chooser at all, adds nothing and gives "".
// Choosing the same file twice adds it twice under one Special load models node, with ids 0 to 3
// running across both copies.
TEST(LoadLibrary, SpecialFilesShareOneSource)
{
    FakeDocument document;
    CLoadLibrary library(&document);
    const std::string good = TestDataPath("ldf/good.ldf");
    EXPECT_EQ("", library.BrowseSpecialLoadFile([] { return std::string(); }));
    EXPECT_EQ("", library.BrowseSpecialLoadFile(nullptr));
    EXPECT_TRUE(library.Root().children.empty());
    EXPECT_EQ(good, library.BrowseSpecialLoadFile([&] { return good; }));
    EXPECT_EQ(good, library.BrowseSpecialLoadFile([&] { return good; }));
    const std::vector<std::string> expected = {
        "3 Special load models #-1  +", "  2 Good #-1 good.ldf",   "    1 Pair #-1 good.ldf",
        "      0 Two #0 good.ldf",      "      0 One #1 good.ldf", "  2 Good #-1 good.ldf",
        "    1 Pair #-1 good.ldf",      "      0 Two #2 good.ldf", "      0 One #3 good.ldf",
    };
    EXPECT_EQ(expected, Flatten(library));
    EXPECT_EQ(4u, document.loads.size());
}

// A file with a parse error and a file that cannot be opened both return false and insert no load.
// So the good file added after them still starts at id 0. The first message shown carries the
// warning icon.
TEST(LoadLibrary, FileWithErrorAddsNothing)
{
    FakeDocument document;
    CLoadLibrary library(&document);
    ScriptedMessageService messages;
    messages.Expect("Too few items in load case definition in line 4");
    EXPECT_FALSE(library.AddLoadFileToLibrary(TestDataPath("ldf/broken.ldf"), nullptr));
    messages.Expect("Error opening file ");
    EXPECT_FALSE(library.AddLoadFileToLibrary(TestDataPath("ldf/missing.ldf"), nullptr));
    EXPECT_TRUE(library.AddLoadFileToLibrary(TestDataPath("ldf/good.ldf"), nullptr));
    EXPECT_EQ(2u, document.loads.size());
    EXPECT_EQ(0, document.loads[0]->GetId());
    ASSERT_EQ(1u, library.Root().children.size());
    EXPECT_EQ(MessageIcon::Warning, messages.Shown().at(0).icon);
}

// A document whose messages go to a service of its own.
class DocumentWithMessages : public FakeDocument {
public:
    // Holds a reference, so the given service must outlive the document.
    explicit DocumentWithMessages(IMessageService& messages) : m_messages(messages) {}
    IMessageService& GetMessages() const override { return m_messages; }

private:
    IMessageService& m_messages;
};

// An open error goes to the document's own service. inUse fails on any message, so a message shown
// through it would fail the test.
TEST(LoadLibrary, AFileErrorGoesToTheDocumentsMessageService)
{
    ScriptedMessageService given;
    DocumentWithMessages document(given);
    CLoadLibrary library(&document);
    const ScriptedMessageService inUse; // fails on any message
    given.Expect("Error opening file ");
    EXPECT_FALSE(library.AddLoadFileToLibrary(TestDataPath("ldf/missing.ldf"), nullptr));
}

// All warnings of one file make one message: the file path, a blank line, then the warnings joined
// by newlines, each ending with its line number. The file's loads are still added despite the
// warnings.
TEST(LoadLibrary, WarningsOfOneFileComeInOneMessage)
{
    FakeDocument document;
    CLoadLibrary library(&document);
    ScriptedMessageService messages;
    const std::string path = TestDataPath("ldf/warnings.ldf");
    messages.Expect(path + "\n\nAxle width and Minimum width to carry sections missing. Default "
                           "values (1.80 and 2.50) will be used in line 4\nMinimum width to "
                           "carry section missing. A default value (2.50) will be used in line 5");
    EXPECT_TRUE(library.AddLoadFileToLibrary(path, nullptr));
    EXPECT_EQ(1u, messages.Shown().size());
    EXPECT_EQ(3u, document.loads.size());
}

// With no document the call returns false and adds no node. With a document whose structure has no
// arch, it throws std::invalid_argument instead of returning.
TEST(LoadLibrary, NeedsADocumentAndAnArch)
{
    CLoadLibrary orphan(nullptr);
    EXPECT_FALSE(orphan.AddLoadFileToLibrary(TestDataPath("ldf/good.ldf"), nullptr));
    EXPECT_TRUE(orphan.Root().children.empty());

    FakeDocument noArch(std::string(), false);
    CLoadLibrary library(&noArch);
    EXPECT_THROW(library.AddLoadFileToLibrary(TestDataPath("ldf/good.ldf"), nullptr),
                 std::invalid_argument);
}

// The first load of good.ldf is placed at the x of the arch's first extrados point. Its position
// and first axle are at that x, and its second axle is 2009 mm lower.
TEST(LoadLibrary, LoadsArePlacedAtTheFirstExtradosPoint)
{
    FakeDocument document;
    const CArch* arch = document.GetModifiedStructure().GetArch(0);
    ASSERT_NE(nullptr, arch);
    ASSERT_FALSE(arch->GetExtrados().empty());
    CLoadLibrary library(&document);
    ASSERT_TRUE(library.AddLoadFileToLibrary(TestDataPath("ldf/good.ldf"), nullptr));
    const CLoad& two = *document.loads.at(0);
    const double x = arch->GetExtrados().front().x;
    EXPECT_DOUBLE_EQ(x, two.GetPosition());
    EXPECT_DOUBLE_EQ(x, two.GetAxleX(0));
    EXPECT_DOUBLE_EQ(x - 2009, two.GetAxleX(1));
}

// Spacings are in metres, each measured from the axle before. Offsets are each axle's expected
// distance from the first, in whole millimetres.
struct ConversionCase {
    const char* what;
    std::vector<double> spacings; // first axle's spacing is 0
    std::vector<double> offsets;  // mm
};

const ConversionCase CONVERSION_CASES[] = {
    {"truncated before adding", {0, 2.01, 1.999}, {0, 2009, 4008}},
    {"below a millimetre", {0, 0.0009, 0.0009}, {0, 0, 0}},
    {"exact", {0, 1.3, 1.3}, {0, 1300, 2600}},
    {"beyond an int", {0, 1e12, 5}, {0, INT_MAX, INT_MAX}},
};

// Axle loads pass through unchanged, the direction starts at 1 and the overhangs stay in metres.
// The axle width and minimum width to carry are cut to whole millimetres, not rounded, so 2.0199 m
// gives 2019 and 2.5999 m gives 2599.
TEST(LoadLibrary, ConvertsSpacingsAndWidthsToWholeMillimetres)
{
    for (const ConversionCase& c : CONVERSION_CASES) {
        SCOPED_TRACE(c.what);
        LoadDefinition definition;
        definition.name = "Truck";
        definition.grossWeight = 30;
        definition.frontOverhang = 1.25;
        definition.rearOverhang = 0.75;
        definition.axleWidth = 2.0199;
        definition.minWidthToCarry = 2.5999;
        for (std::size_t i = 0; i < c.spacings.size(); ++i)
            definition.axles.emplace_back(c.spacings[i], 10.0 + static_cast<double>(i));
        const std::unique_ptr<CLoad> load = MakeLibraryLoad(definition, 7);
        ASSERT_EQ(static_cast<int>(c.offsets.size()), load->GetAxleCount());
        for (int i = 0; i < load->GetAxleCount(); ++i) {
            EXPECT_EQ(c.offsets[static_cast<std::size_t>(i)], load->GetAxle(i).GetOffset());
            EXPECT_EQ(10.0 + i, load->GetAxle(i).GetLoad());
        }
        EXPECT_EQ(7, load->GetId());
        EXPECT_EQ("Truck", load->GetName());
        EXPECT_EQ(30, load->GetGrossWeight());
        EXPECT_EQ(1, load->GetDirection());
        EXPECT_EQ(1.25, load->GetFrontOverhang());
        EXPECT_EQ(0.75, load->GetRearOverhang());
        EXPECT_EQ(2019.0, load->GetAxleWidth());
        EXPECT_EQ(2599, load->GetMinWidthToCarry());
    }
}

// Patterns match names in any case, with '?' standing for one character, and full paths come back
// in case-insensitive name order. Folders, names with more after .ldf, and names without the dot
// do not match. A folder with or without a trailing separator gives the same paths, and a missing
// folder gives none.
TEST(LoadLibrary, MatchesPatternsWithoutRegardToCase)
{
    TempFolder folder;
    for (const char* name :
         {"b.ldf", "A.LDF", "c.Ldf", "LOAD1.ldf", "load0.LDF", "x.ldf.txt", "xldf", ".ldf.swp"})
        folder.Write(name, "");
    fs::create_directory(folder.Path() / "dir.ldf");
    const std::string base = folder.Path().string();
    struct Case {
        std::string folder;
        const char* pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {base, "*.ldf", {"A.LDF", "b.ldf", "c.Ldf", "load0.LDF", "LOAD1.ldf"}},
        {base + "/", "LOAD*.ldf", {"load0.LDF", "LOAD1.ldf"}},
        {base, "?.LDF", {"A.LDF", "b.ldf", "c.Ldf"}},
        {base + "/missing", "*.ldf", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + " " + c.pattern);
        std::vector<std::string> expected;
        for (const std::string& name : c.names)
            expected.push_back((folder.Path() / name).string());
        EXPECT_EQ(expected, FindLoadFiles(JoinLoadPattern(c.folder, c.pattern)));
    }
    // With no folder the pattern comes back unchanged.
    EXPECT_EQ("*.ldf", JoinLoadPattern("", "*.ldf"));
}

std::vector<std::string> ShippedFiles()
{
    // The shipped files are the LOAD*.ldf files in the loads folder of the source tree.
    return FindLoadFiles(JoinLoadPattern(std::string(TOLVAN_SOURCE_ROOT) + "/loads", "LOAD*.ldf"));
}

// Each shipped file must read with no error and no warning, and each vehicle's gross weight must
// equal the sum of its axle loads within 1e-9.
TEST(ShippedLoadFiles, ParseCleanlyWithGrossWeightsOfTheirAxles)
{
    const std::vector<std::string> files = ShippedFiles();
    EXPECT_GE(files.size(), 3u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        LoadFileMessages messages;
        std::string error;
        std::string warning;
        ASSERT_TRUE(ReadLoadFile(file, error, warning, messages)) << error;
        EXPECT_EQ("", warning);
        for (const LoadFamily& family : messages.Families()) {
            for (const LoadGroup& group : family.groups) {
                for (const LoadDefinition& vehicle : group.definitions) {
                    SCOPED_TRACE(vehicle.name);
                    double sum = 0;
                    for (const auto& axle : vehicle.axles)
                        sum += axle.second;
                    EXPECT_NEAR(vehicle.grossWeight, sum, 1e-9);
                }
            }
        }
    }
}

TEST(ShippedLoadFiles, FormTheSystemSourceOfTheBuild)
{
    FakeDocument document;
    CLoadLibrary library(&document);
    // The build tree serves as the program folder, with no user folder and a document without a
    // path, so the system source is the only one. INT64_MAX as the stamp means no file can be
    // newer, and the return value is not checked.
    library.CollectLoadModels(TOLVAN_BINARY_ROOT, "", INT64_MAX);
    ASSERT_EQ(1u, library.Root().children.size());
    const LoadTreeNode& system = *library.Root().children[0];
    EXPECT_EQ(CLoadLibrary::SYSTEM_SOURCE, system.data.name);
    std::size_t families = 0;
    for (const std::string& file : ShippedFiles()) {
        LoadFileMessages messages;
        std::string error;
        std::string warning;
        ASSERT_TRUE(ReadLoadFile(file, error, warning, messages)) << error;
        families += messages.Families().size();
    }
    // The system source has one node for each family in the shipped files.
    EXPECT_EQ(families, system.children.size());
    // Each inserted load took the next id, starting at 0.
    EXPECT_EQ(static_cast<std::size_t>(library.NextId()), document.loads.size());
}

} // namespace

// The load-case file parser: every message with its line, the defaults and their warnings,
// and the reading of files (size limit, byte-order mark, NUL, non-regular files).
#include "input/files/LoadCaseFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/BoundedFile.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Lines 1 and 2 of most cases: a family and a group, so a vehicle line is line 3.
const std::string HEAD = "%FAMILY: Fam\n%GROUP: Grp\n";
// A one-axle vehicle: name, gross weight, axle count, front overhang, first axle load, rear
// overhang and an optional "axle width;minimum width" item; each further axle adds a position and
// a load before the rear overhang.
const std::string VEHICLE = "V, 1, 1, 0, 1, 0, 1.8;2.5\n";

struct ErrorCase {
    const char* what;
    std::string text;
    std::string error; // after "f.ldf\n\n"
};

// Line numbers count blank and comment lines, and whitespace around a header is ignored, so a
// header with only spaces has no description. The item count is 6 + 2 × (axles − 1) plus one
// optional width item: one axle needs 6 and allows 7, two axles need 8. Negative and infinite
// loads get the not-a-number message, and an axle count must be an integer that fits an int.
// Checks made at the end of the file name no line.
const ErrorCase ERROR_CASES[] = {
    {"bare family", "%FAMILY:\n", "FAMILY header has no description in line 1"},
    {"bare family between blanks", "\n \t%FAMILY:  \r\n",
     "FAMILY header has no description in line 2"},
    {"family after family", "%FAMILY: A\n# x\n%FAMILY: B\n", "FAMILY section unexpected in line 3"},
    {"group before family", "# x\n\n%GROUP: G\n", "GROUP section unexpected in line 3"},
    {"group after empty group", "%FAMILY: A\n%GROUP: G1\n\n%GROUP: G2\n" + VEHICLE,
     "GROUP section unexpected in line 4"},
    {"bare group between blanks", "%FAMILY: A\n   %GROUP:   \n",
     "GROUP header has no description in line 2"},
    {"vehicle before family", VEHICLE, "Load case definition unexpected in line 1"},
    {"vehicle after family header", "%FAMILY: A\n" + VEHICLE,
     "Load case definition unexpected in line 2"},
    {"vehicle after a new family in a group", HEAD + VEHICLE + "%FAMILY: B\n" + VEHICLE,
     "Load case definition unexpected in line 5"},
    {"five items", HEAD + "V, 1, 1, 0, 1\n", "Too few items in load case definition in line 3"},
    {"two axles, seven items", HEAD + "V, 2, 2, 0, 1, 1, 1\n",
     "Too few items in load case definition in line 3"},
    {"huge axle count", HEAD + "V, 1, 2147483647, 0, 1, 0\n",
     "Too few items in load case definition in line 3"},
    {"one axle, eight items", HEAD + "V, 1, 1, 0, 1, 0, 1.8;2.5, 0\n",
     "Too many items in load case definition in line 3"},
    {"gross weight", HEAD + "V, heavy, 1, 0, 1, 0\n", "Gross weight not a number in line 3"},
    {"axle count with a point", HEAD + "V, 1, 2.0, 0, 1, 1, 1, 0\n",
     "Number of axles not a number in line 3"},
    {"axle count beyond int", HEAD + "V, 1, 99999999999, 0, 1, 0\n",
     "Number of axles not a number in line 3"},
    {"no axles", HEAD + "V, 1, 0, 0, 1, 0\n", "Invalid number of axles in line 3"},
    {"negative axles", HEAD + "V, 1, -1, 0, 1, 0\n", "Invalid number of axles in line 3"},
    {"front overhang", HEAD + "V, 1, 1, front, 1, 0\n", "Front overhang not a number in line 3"},
    {"negative first load", HEAD + "V, 1, 1, 0, -1.5, 0\n",
     "First axle load not a number in line 3"},
    {"axle 3 load", HEAD + "V, 3, 3, 0, 1, 1, 1, 1, -1.5, 0\n",
     "Axle load not a number; axle 3 in line 3"},
    {"axle 2 spacing", HEAD + "\n" + "V, 2, 2, 0, 1, one, 1, 0\n",
     "Axle position not a number; axle 2 in line 4"},
    {"rear overhang", HEAD + "V, 1, 1, 0, 1, rear\n", "Rear overhang not a number in line 3"},
    {"axle width", HEAD + "V, 1, 1, 0, 1, 0, wide;2.5\n", "Axle width not a number in line 3"},
    {"minimum width", HEAD + "V, 1, 1, 0, 1, 0, 1.8;narrow\n",
     "Minimum width to carry not a number in line 3"},
    {"empty minimum width", HEAD + "V, 1, 1, 0, 1, 0, 1.8;\n",
     "Minimum width to carry not a number in line 3"},
    {"infinite load", HEAD + "V, 1, 1, 0, inf, 0\n", "First axle load not a number in line 3"},
    {"no family", "# nothing\n\n", "No FAMILY section found"},
    {"empty file", "", "No FAMILY section found"},
    {"family without groups", HEAD + VEHICLE + "%GROUP: G2\n" + VEHICLE + "%FAMILY: Last\n",
     "FAMILY section, Last, has no groups"},
    {"empty group closed by a family", HEAD + "%FAMILY: B\n%GROUP: H\n" + VEHICLE,
     "GROUP section, Grp, has no load definitions"},
    {"empty last group", HEAD + VEHICLE + "%GROUP: Tail\n",
     "GROUP section, Tail, has no load definitions"},
};

// Each case gets a new parser with LoadMessages called before parsing, and the error must begin
// with the given file name and a blank line.
TEST(LoadCaseFileParse, ErrorsNameFileAndLine)
{
    for (const ErrorCase& c : ERROR_CASES) {
        SCOPED_TRACE(c.what);
        LoadFileMessages messages;
        messages.LoadMessages();
        std::string error;
        std::string warning;
        EXPECT_FALSE(messages.ParseLoadFile(c.text, error, warning, "f.ldf"));
        EXPECT_EQ("f.ldf\n\n" + c.error, error);
    }
}

struct WarningCase {
    const char* what;
    std::string text;
    std::string warning;
    double axleWidth;
    double minWidth;
};

// Spaces around the semicolon are accepted; a vehicle with no width item gets 1.80 for axle width
// and 2.50 for minimum width, and one with no minimum width only the latter. Several warnings
// share one file-name header and are joined by line breaks.
const WarningCase WARNING_CASES[] = {
    {"both widths", HEAD + VEHICLE, "", 1.8, 2.5},
    {"other widths", HEAD + "V, 1, 1, 0, 1, 0, 2.1 ; 3.2\n", "", 2.1, 3.2},
    {"no widths", HEAD + "V, 1, 1, 0, 1, 0\n",
     "f.ldf\n\nAxle width and Minimum width to carry sections missing. Default values (1.80 and "
     "2.50) will be used in line 3",
     1.8, 2.5},
    {"no minimum width", HEAD + "V, 1, 1, 0, 1, 0, 2.1\n",
     "f.ldf\n\nMinimum width to carry section missing. A default value (2.50) will be used in "
     "line 3",
     2.1, 2.5},
    {"two warnings", HEAD + "# x\nV, 1, 1, 0, 1, 0\nV, 1, 1, 0, 1, 0, 2.1\n",
     "f.ldf\n\nAxle width and Minimum width to carry sections missing. Default values (1.80 and "
     "2.50) will be used in line 4\nMinimum width to carry section missing. A default value "
     "(2.50) will be used in line 5",
     2.1, 2.5},
};

TEST(LoadCaseFileParse, DefaultWidthsWarnOncePerFile)
{
    for (const WarningCase& c : WARNING_CASES) {
        SCOPED_TRACE(c.what);
        LoadFileMessages messages;
        messages.LoadMessages();
        std::string error;
        std::string warning;
        ASSERT_TRUE(messages.ParseLoadFile(c.text, error, warning, "f.ldf")) << error;
        EXPECT_EQ(c.warning, warning);
        const LoadDefinition& last = messages.Families()[0].groups[0].definitions.back();
        EXPECT_DOUBLE_EQ(c.axleWidth, last.axleWidth);
        EXPECT_DOUBLE_EQ(c.minWidth, last.minWidthToCarry);
    }
}

TEST(LoadCaseFileParse, ThousandsOfWarningsShowTheFirstFewAndACount)
{
    std::string text = HEAD;
    for (int i = 0; i < 5000; ++i)
        text += "V, 1, 1, 0, 1, 0\n";
    LoadFileMessages messages;
    messages.LoadMessages();
    std::string error;
    std::string warning;
    ASSERT_TRUE(messages.ParseLoadFile(text, error, warning, "f.ldf")) << error;
    // Every line is still parsed although only the first warnings are shown.
    EXPECT_EQ(messages.Families()[0].groups[0].definitions.size(), 5000u);
    const std::string first = "Axle width and Minimum width to carry sections missing. Default "
                              "values (1.80 and 2.50) will be used in line ";
    std::string expected = "f.ldf\n";
    for (int line = 3; line < 3 + LoadFileMessages::MAX_SHOWN_WARNINGS; ++line)
        expected += "\n" + first + std::to_string(line);
    EXPECT_EQ(warning, expected + "\n... and 4990 more warnings");
}

TEST(LoadCaseFileParse, ReadsFamiliesGroupsAndAxles)
{
    // Covers CRLF endings, a comment line, spaces around names and items, and a last line with no
    // line break.
    const std::string text = "# comment\r\n"
                             "  %FAMILY:   Trucks  \r\n"
                             "%GROUP: Heavy\r\n"
                             " Three axle , 24.5, 3, 1.25, 8, 1.3, 8.5, 2.01, 8, 0.75, 2.0;3.0\r\n"
                             "%GROUP: Light\r\n"
                             "Car, 1.5, 1, 0, 1.5, 0, 1.6;2.0\r\n"
                             "%FAMILY: Rail\n%GROUP: Axles\nOne, 25, 1, 0, 25, 0, 1.5;2.5";
    LoadFileMessages messages;
    messages.LoadMessages();
    std::string error;
    std::string warning;
    ASSERT_TRUE(messages.ParseLoadFile(text, error, warning, "f.ldf")) << error;
    EXPECT_EQ("", warning);
    const auto& families = messages.Families();
    ASSERT_EQ(2u, families.size());
    EXPECT_EQ("Trucks", families[0].name);
    ASSERT_EQ(2u, families[0].groups.size());
    EXPECT_EQ("Light", families[0].groups[1].name);
    EXPECT_EQ("Rail", families[1].name);
    const LoadDefinition& truck = families[0].groups[0].definitions.at(0);
    EXPECT_EQ("Three axle", truck.name);
    EXPECT_DOUBLE_EQ(24.5, truck.grossWeight);
    EXPECT_DOUBLE_EQ(1.25, truck.frontOverhang);
    // The first axle sits at position 0 with its load; each further pair is a position and a load.
    const std::vector<std::pair<double, double>> axles = {{0, 8}, {1.3, 8.5}, {2.01, 8}};
    EXPECT_EQ(axles, truck.axles);
    EXPECT_DOUBLE_EQ(0.75, truck.rearOverhang);
    EXPECT_DOUBLE_EQ(2.0, truck.axleWidth);
    EXPECT_DOUBLE_EQ(3.0, truck.minWidthToCarry);
}

struct ReadResult {
    bool ok;
    std::string error;
    std::string warning;
    LoadFileMessages messages;
};

// The warning is preset to "left over" so the tests can see that reading replaces it, as the empty
// warning expected below shows.
ReadResult Read(const std::string& path)
{
    ReadResult r;
    r.warning = "left over";
    r.ok = ReadLoadFile(path, r.error, r.warning, r.messages);
    return r;
}

TEST(LoadCaseFileRead, SkipsByteOrderMarkAndStopsAtNul)
{
    TempFolder folder;
    // The leading byte-order mark is skipped and the text ends at the NUL, so the bare "%FAMILY:"
    // header after it, which would fail as having no description, is never parsed.
    const std::string path =
        folder.Write("bom.ldf", "\xEF\xBB\xBF%FAMILY: Bom\n%GROUP: G\n" + VEHICLE +
                                    std::string(1, '\0') + "%FAMILY:\n");
    const ReadResult r = Read(path);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ("", r.warning);
    ASSERT_EQ(1u, r.messages.Families().size());
    EXPECT_EQ("Bom", r.messages.Families()[0].name);
}

TEST(LoadCaseFileRead, RefusesFilesLargerThan16MiB)
{
    TempFolder folder;
    const std::string big = folder.Write("big.ldf", "");
    // One byte over MAX_TEXT_FILE_BYTES is refused with the size error before any parsing.
    fs::resize_file(big, MAX_TEXT_FILE_BYTES + 1);
    const ReadResult tooLarge = Read(big);
    EXPECT_FALSE(tooLarge.ok);
    EXPECT_EQ(big + "\n\nThe file is too large to read (more than 16 MB).", tooLarge.error);

    // Exactly the limit is read: all NUL, so an empty text.
    fs::resize_file(big, MAX_TEXT_FILE_BYTES);
    const ReadResult atLimit = Read(big);
    // A file of exactly the limit is read, but resize_file fills it with zero bytes, so the text
    // ends at its first byte and no family is found.
    EXPECT_FALSE(atLimit.ok);
    EXPECT_EQ(big + "\n\nNo FAMILY section found", atLimit.error);
}

TEST(LoadCaseFileRead, ReportsFilesThatCannotBeOpened)
{
    TempFolder folder;
    // A directory named like a load file gives a path that exists but is not a regular file.
    fs::create_directory(folder.Path() / "folder.ldf");
    const std::pair<std::string, const char*> cases[] = {
        {folder / "folder.ldf", "Is a directory"},
        {folder / "missing.ldf", "No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        const ReadResult r = Read(path);
        EXPECT_FALSE(r.ok);
        // The error ends with the system's reason followed by a trailing space.
        EXPECT_EQ("Error opening file " + path + ": " + reason + " ", r.error);
    }
}

TEST(LoadCaseFileRead, ReadsFixtureWithWarnings)
{
    const ReadResult r = Read(TestDataPath("ldf/warnings.ldf"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(TestDataPath("ldf/warnings.ldf") +
                  "\n\nAxle width and Minimum width to carry sections missing. Default values "
                  "(1.80 and 2.50) will be used in line 4\nMinimum width to carry section "
                  "missing. A default value (2.50) will be used in line 5",
              r.warning);
}

} // namespace

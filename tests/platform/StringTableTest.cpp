// The compiled-in string table: named numbers, stored texts, the file format and inserts.
#include "platform/StringTable.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

std::string ReadSourceFile(const std::string& relative)
{
    std::ifstream in(std::string(TOLVAN_SOURCE_ROOT) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// name -> number of every constant declared in StringIds.h.
std::map<std::string, unsigned> DeclaredIds()
{
    const std::string header = ReadSourceFile("platform/StringIds.h");
    const std::regex declaration(R"(constexpr\s+unsigned\s+(\w+)\s*=\s*(\d+)\s*;)");
    std::map<std::string, unsigned> ids;
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration);
         it != std::sregex_iterator(); ++it)
        ids[(*it)[1]] = static_cast<unsigned>(std::stoul((*it)[2]));
    return ids;
}

TEST(StringTable, EveryNamedIdHasAText)
{
    const auto ids = DeclaredIds();
    ASSERT_GT(ids.size(), 100u);
    for (const auto& [name, id] : ids) {
        EXPECT_TRUE(HasResourceString(id)) << name << " = " << id;
        EXPECT_FALSE(LoadResourceString(id).empty()) << name << " = " << id;
    }
}

TEST(StringTable, FileIsSortedUniqueAndFullyNamed)
{
    std::map<unsigned, std::string> names;
    for (const auto& [name, id] : DeclaredIds())
        EXPECT_TRUE(names.emplace(id, name).second) << "two names for " << id;

    std::istringstream tsv(ReadSourceFile("res/strings.tsv"));
    std::string line;
    long previous = -1;
    while (std::getline(tsv, line)) {
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const unsigned id = static_cast<unsigned>(std::stoul(line.substr(0, tab)));
        EXPECT_GT(static_cast<long>(id), previous) << "out of order or repeated: " << line;
        EXPECT_EQ(names.count(id), 1u) << "no constant for " << line;
        previous = id;
    }
}

TEST(StringTable, StoredTextsFromSeveralAreas)
{
    const std::pair<unsigned, const char*> cases[] = {
        {IDS_APP_TITLE, "Tolvan-K"},
        {IDS_SAVE_CHANGES_TO, "Save changes to %1?"},
        {IDS_UNTITLED, "Untitled"},
        {IDS_SPAN_TITLE, "SPAN %1"},
        {IDS_PAGE_OF, "Page %1 of %2"},
        {IDS_ZOOM_LEVEL_RANGE, "Set the zoom level between 100% and 1000%"},
        {IDS_UNIT_KN_PER_M3, "[kN/m3]"},
        {IDS_AT_LEAST_7_POINTS, "There must be at least 7 points"},
        {IDS_LDF_FAMILY_NO_DESCRIPTION, "%s\n\nFAMILY header has no description in line %d"},
        {IDS_LDF_ERROR_OPENING_FILE, "Error opening file %s "},
        {IDS_LDF_WIDTHS_MISSING, "Axle width and Minimum width to carry sections missing. Default "
                                 "values (%.2f and %.2f) will be used in line %d"},
        {IDS_POINT_FILE_FILTER, "DSV files (*.sur;*.csv;*.tsv;*.txt)|*.sur;*.csv;*.tsv;*.txt|"
                                "All files (*.*)|*.*||"},
        {IDS_DOC_STRING_REPORT, "Data\nStructure\n\n\n\nTolvan-K.Document\nTolvan-K Document"},
    };
    for (const auto& [id, text] : cases)
        EXPECT_EQ(LoadResourceString(id), text) << id;
}

// The short name of the source tree's HEAD commit; empty without git.
std::string HeadCommit()
{
    const std::string command =
        std::string("git -C '") + TOLVAN_SOURCE_ROOT + "' rev-parse --short HEAD 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    const bool ok = ::pclose(pipe) == 0 && read;
    std::string commit = ok ? line : "";
    while (!commit.empty() && std::isspace(static_cast<unsigned char>(commit.back())))
        commit.pop_back();
    return commit;
}

TEST(StringTable, BuildTextNamesTheVersionAndTheCommitBuilt)
{
    const std::string version = LoadResourceString(IDS_VERSION_TEXT);
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+\.\d+)"))) << version;
    const std::string commit = HeadCommit();
    EXPECT_EQ(LoadResourceString(IDS_BUILD_TEXT),
              version + ".0" + (commit.empty() ? "" : "-" + commit));
}

TEST(StringTable, UnknownIdGivesEmptyText)
{
    EXPECT_FALSE(HasResourceString(1));
    EXPECT_EQ(LoadResourceString(1), "");
    EXPECT_EQ(LoadResourceString(177), "");
    EXPECT_EQ(LoadResourceString(4000000000u), "");
}

TEST(StringTable, ParseUndoesEscapesAndSkipsMalformedLines)
{
    const StringTableMap table = ParseStringTable("7\ta\\tb\\nc\\\\d\\x\n"
                                                  "no number\n"
                                                  "8 no tab\n"
                                                  "x9\tnot a number\n"
                                                  "10\t\r\n"
                                                  "11\tends with a backslash\\\n"
                                                  "12\ttab\tinside\n"
                                                  "13\tlast line without a line feed");
    const StringTableMap expected = {
        {7, "a\tb\nc\\d\\x"},
        {10, ""},
        {11, "ends with a backslash\\"},
        {12, "tab\tinside"},
        {13, "last line without a line feed"},
    };
    EXPECT_EQ(table, expected);
}

TEST(StringTable, FillInserts)
{
    struct Case {
        std::string text;
        std::initializer_list<std::string> inserts;
        std::string expected;
    };
    const Case cases[] = {
        {"SPAN %1", {"3"}, "SPAN 3"},
        {"Page %1 of %2", {"2", "14"}, "Page 2 of 14"},
        {"Save changes to %1?", {"bridge.brg"}, "Save changes to bridge.brg?"},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1%1", {"x"}, "xx"},
        {"missing %2 insert", {"a"}, "missing  insert"},
        {"%4 and %3", {"1", "2", "3", "4"}, "4 and 3"},
        {"inserts are not expanded again: %1", {"%2"}, "inserts are not expanded again: %2"},
        {"100%% and %5 and %0 stay", {"a"}, "100%% and %5 and %0 stay"},
        {"trailing %", {}, "trailing %"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillInserts(c.text, c.inserts), c.expected) << c.text;
}

} // namespace

// The compiled-in string table: named numbers, stored texts, the file format and inserts.
#include "platform/StringTable.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/SourceFiles.h"

namespace {

// Opens the file under TOLVAN_SOURCE_ROOT in binary mode, so line endings come back exactly as
// stored. A file that cannot be opened gives an empty string.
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
    // Only declarations written as `constexpr unsigned NAME = digits;` are collected. The map is
    // keyed by name, so two names that share one number are both kept for the next test to catch.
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
    // Guards against the pattern matching nothing, which would make the loop below pass without
    // checking anything.
    ASSERT_GT(ids.size(), 100u);
    for (const auto& [name, id] : ids) {
        EXPECT_TRUE(HasResourceString(id)) << name << " = " << id;
        EXPECT_FALSE(LoadResourceString(id).empty()) << name << " = " << id;
    }
}

TEST(StringTable, FileIsSortedUniqueAndFullyNamed)
{
    // Keyed by number, so emplace fails on a second name for a number already seen.
    std::map<unsigned, std::string> names;
    for (const auto& [name, id] : DeclaredIds())
        EXPECT_TRUE(names.emplace(id, name).second) << "two names for " << id;

    std::istringstream tsv(ReadSourceFile("res/strings.tsv"));
    std::string line;
    // Starting at -1 and comparing as long lets id 0 come first without unsigned wrap-around. The
    // strict greater-than rejects both a line out of order and a repeated id, for example 5
    // followed by 5.
    long previous = -1;
    while (std::getline(tsv, line)) {
        const size_t tab = line.find('\t');
        // A line without a tab stops the test here rather than feeding a bad substring to stoul.
        ASSERT_NE(tab, std::string::npos) << line;
        const unsigned id = static_cast<unsigned>(std::stoul(line.substr(0, tab)));
        EXPECT_GT(static_cast<long>(id), previous) << "out of order or repeated: " << line;
        EXPECT_EQ(names.count(id), 1u) << "no constant for " << line;
        previous = id;
    }
}

TEST(StringTable, StoredTextsFromSeveralAreas)
{
    // Texts with %1 inserts, printf conversions, embedded line feeds and a literal "%" are all
    // stored as written.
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

// The printf conversions of a format as the arguments they take: "%.2f" gives "%f", a "*"
// width or precision an int "%d", "%%" nothing; a conversion printf does not know gives "%?".
std::string Conversions(const std::string& format)
{
    // flags, width, precision, length, conversion
    static const std::regex conversion(
        R"(%([-+ #0]*)(\*|\d*)(\.(\*|\d*))?(hh|h|ll|l|j|z|t|L)?(.?))");
    // The conversion letters printf accepts. Any other character, or none at the end of the
    // format, is reported as "%?".
    static const std::string kPrintfConversions = "diouxXeEfFgGaAcsp";
    constexpr std::size_t npos = std::string::npos;
    std::string result;
    const auto add = [&result](const std::string& item) {
        result += (result.empty() ? "" : " ") + item;
    };
    for (auto it = std::sregex_iterator(format.begin(), format.end(), conversion);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        // "%%" is the only two-character match whose conversion is '%', and it takes no argument.
        // "100% sure" is different: it matches "% s", a space flag followed by s, and gives "%s".
        if (m[6] == "%" && m.length() == 2)
            continue;
        // A "*" width or precision takes an int before the value itself, so "%*d" gives "%d %d".
        if (m[2] == "*")
            add("%d");
        if (m[4] == "*")
            add("%d");
        // The length modifier is kept but flags, width and precision are dropped. So "%ld" stays
        // "%ld" while "%.2f" becomes "%f".
        const bool known = m[6].length() == 1 && kPrintfConversions.find(m.str(6)) != npos;
        add(known ? "%" + m.str(5) + m.str(6) : "%?");
    }
    return result;
}

TEST(StringTable, ConversionsOfAFormat)
{
    const std::pair<const char*, const char*> cases[] = {
        {"no conversions", ""},
        {"%s\n\nline %d", "%s %d"},
        {"(%.2f and %.2f) in line %d", "%f %f %d"},
        {"100%% of %ld", "%ld"},
        {"%*d", "%d %d"},
        {"100% sure", "%s"},
        {"a stray %", "%?"},
        {"%q", "%?"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(Conversions(format), expected) << format;
}

// The texts that reach printf as its format, with the conversions of what their call sites
// pass. Every id that a file of kRunTimeFormatFiles loads from the table belongs here.
const std::map<unsigned, std::string> kTableFormats = {
    {IDS_LDF_FAMILY_NO_DESCRIPTION, "%s %d"}, {IDS_LDF_FAMILY_UNEXPECTED, "%s %d"},
    {IDS_LDF_GROUP_UNEXPECTED, "%s %d"},      {IDS_LDF_GROUP_NO_DESCRIPTION, "%s %d"},
    {IDS_LDF_DEFINITION_UNEXPECTED, "%s %d"}, {IDS_LDF_TOO_FEW_ITEMS, "%s %d"},
    {IDS_LDF_TOO_MANY_ITEMS, "%s %d"},        {IDS_LDF_BAD_GROSS_WEIGHT, "%s %d"},
    {IDS_LDF_BAD_AXLE_COUNT, "%s %d"},        {IDS_LDF_INVALID_AXLE_COUNT, "%s %d"},
    {IDS_LDF_BAD_FRONT_OVERHANG, "%s %d"},    {IDS_LDF_BAD_FIRST_AXLE_LOAD, "%s %d"},
    {IDS_LDF_BAD_AXLE_LOAD, "%s %d %d"},      {IDS_LDF_BAD_AXLE_POSITION, "%s %d %d"},
    {IDS_LDF_BAD_REAR_OVERHANG, "%s %d"},     {IDS_LDF_BAD_AXLE_WIDTH, "%s %d"},
    {IDS_LDF_BAD_MIN_WIDTH, "%s %d"},         {IDS_LDF_NO_FAMILY, "%s"},
    {IDS_LDF_FAMILY_NO_GROUPS, "%s %s"},      {IDS_LDF_GROUP_NO_DEFINITIONS, "%s %s"},
    {IDS_LDF_ERROR_OPENING_FILE, "%s"},       {IDS_LDF_WIDTHS_MISSING, "%f %f %d"},
    {IDS_LDF_MIN_WIDTH_MISSING, "%f %d"},
};

// The sources that hand a text of the table to printf.
const std::set<std::string> kRunTimeFormatFiles = {"input/files/LoadCaseFile.cpp"};

// Reads strings.tsv directly. Each listed text's conversions must equal what its call sites pass,
// and a listed id missing from the file stops the test.
TEST(StringTable, FormatsOfTheTableMatchTheirCallSites)
{
    const StringTableMap table = ParseStringTable(ReadSourceFile("res/strings.tsv"));
    for (const auto& [id, passed] : kTableFormats) {
        const auto text = table.find(id);
        ASSERT_NE(text, table.end()) << id;
        EXPECT_EQ(Conversions(text->second), passed) << id << "\t" << text->second;
    }
}

// The first argument of a call whose opening parenthesis is at `open`.
std::string FirstArgument(const std::string& text, std::size_t open)
{
    // Depth reaches 1 at the opening parenthesis. A comma at depth 1 ends the first argument, and
    // a return to depth 0 ends a one-argument call: in "f(a(b,c), d)" with open at 1, this returns
    // "a(b,c)".
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if ((c == ',' && depth == 1) || depth == 0)
            return text.substr(open + 1, i - open - 1);
    }
    // No closing parenthesis before the end of the text gives an empty string.
    return {};
}

// A printf format that is not a literal of the code but a string's text, as the table's are.
bool IsStringText(const std::string& format)
{
    // True only for a format ending in ".c_str()" or ".data()", spaces allowed. A literal or a
    // bare variable does not match.
    static const std::regex text(R"(\.\s*(c_str|data)\s*\(\s*\)\s*$)");
    return std::regex_search(format, text);
}

TEST(StringTable, EveryTableFormatIsListed)
{
    // The \b keeps names that merely end in FormatText or AddRow from matching.
    static const std::regex call(R"(\b(FormatTextV?|AddRow)\s*\()");
    static const std::regex load(R"(LoadResourceString\s*\(\s*(IDS_\w+)\s*\))");
    const auto ids = DeclaredIds();
    for (const std::filesystem::path& path : ProgramSourceFiles(TOLVAN_SOURCE_ROOT)) {
        const std::string file = path.generic_string();
        const std::string text = ReadSourceFile(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), call);
             it != std::sregex_iterator(); ++it) {
            // The match ends with the opening parenthesis, so open points at it.
            const std::size_t open = static_cast<std::size_t>(it->position() + it->length() - 1);
            const std::string format = FirstArgument(text, open);
            // A format taken from a string's text is allowed only in the files listed in
            // kRunTimeFormatFiles.
            EXPECT_TRUE(!IsStringText(format) || kRunTimeFormatFiles.count(file) > 0)
                << file << ": a run-time format, list its texts: " << format;
        }
        if (kRunTimeFormatFiles.count(file) == 0)
            continue;
        // Every LoadResourceString(IDS_...) in a listed file needs an entry in kTableFormats.
        // ids.at throws for a name that StringIds.h does not declare, and gtest reports that as a
        // failure.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), load);
             it != std::sregex_iterator(); ++it)
            EXPECT_EQ(kTableFormats.count(ids.at((*it)[1])), 1u) << file << ": " << (*it)[1];
    }
}

// The short name of the source tree's HEAD commit; empty without git.
std::string HeadCommit()
{
    // Runs git through the shell with its error output discarded, so a missing git or a tree
    // outside a repository yields no output.
    const std::string command =
        std::string("git -C '") + TOLVAN_SOURCE_ROOT + "' rev-parse --short HEAD 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    // The commit is used only when git exited with 0 and a line was read; otherwise the result is
    // empty.
    const bool ok = ::pclose(pipe) == 0 && read;
    std::string commit = ok ? line : "";
    // Removes the line feed that fgets keeps.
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
    // Ids absent from the table, small or near the top of unsigned range, give empty text rather
    // than an error.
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
    // Per these cases, %2 with only one insert becomes empty, while %5, %0, %% and a trailing %
    // stay as written. Inserted text is not scanned again for inserts.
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

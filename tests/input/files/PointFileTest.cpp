// Point files: separators, comments, blank and skipped lines, row labels, read errors and the
// file limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "input/files/PointFile.h"
#include "platform/BoundedFile.h"
#include "support/GridTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/TempFolder.h"

namespace {

// Each test starts with road rows filled in, so a load that replaces the rows shows by the old
// ones being gone. The grid reports through the scripted service.
class PointFileTest : public ::testing::Test {
protected:
    PointFileTest() { FillGrid(grid, 0, 3, TableKind::Road); }

    // The rows as "label X Z" lines.
    std::vector<std::string> Rows() const { return RowTexts(grid); }

    ScriptedMessageService messages;
    CTableGrid grid{messages};
};

// Each case is read as a one-line file. A line is split at its first separator (space, comma,
// semicolon, tab or colon), and only one separator character is dropped, so "1200;;350" keeps
// ";350" as Z. The fields are not checked as numbers. A line with one field is skipped and the
// call returns true. Comments starting with # after spaces, and blank lines, are ignored without
// counting as skipped.
TEST_F(PointFileTest, LinesAndTheirPoints)
{
    const struct {
        const char* line;
        const char* row; // "X Z", empty when no row is added
        bool skipped;
    } cases[] = {
        {"1200, 350", "1200 350", false},
        {"1200 ,350", "1200 ,350", false},
        {"1200;;350", "1200 ;350", false},
        {"1200\t350", "1200 350", false},
        {"1200:350", "1200 350", false},
        {"  1200 350  ", "1200 350", false},
        {"1200,350\r", "1200 350", false},
        {"-5.5;abc", "-5.5 abc", false},
        {"1200", "", true},
        {",350", "", true},
        {"1200,", "", true},
        {"1200, \t", "", true},
        {"# 1200, 350", "", false},
        {"  #1200", "", false},
        {"", "", false},
        {" \t ", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.line + "\"");
        std::istringstream file(std::string(c.line) + "\n");
        // A one-line file leaves one row at most, so the earlier rows are gone after every case.
        EXPECT_EQ(LoadRowsFromFile(file, grid), c.skipped);
        const std::vector<std::string> rows =
            *c.row ? std::vector<std::string>{std::string("1 ") + c.row}
                   : std::vector<std::string>{};
        EXPECT_EQ(Rows(), rows);
    }
}

// Comment, blank and unsplittable lines take no row number.
TEST_F(PointFileTest, RowsAreNumberedFromOneAndReplaceTheOldRows)
{
    grid.SetCellText(0, 0, "old");
    std::istringstream file("# road survey\n0,10\nno-separator\n\n500,20\n1000,30");
    EXPECT_TRUE(LoadRowsFromFile(file, grid));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 0 10", "2 500 20", "3 1000 30"}));
}

// A stream that fails after its first chunk of text.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string text) : m_text(std::move(text))
    {
        // The whole text is readable at once; the first read past its end throws.
        setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
    }

protected:
    int_type underflow() override { throw std::runtime_error("read error"); }

private:
    std::string m_text;
};

// The last line "10" has no end, and reading on to find one throws. The rows before it stay and
// the call returns false.
TEST_F(PointFileTest, ReadErrorKeepsTheRowsReadSoFar)
{
    FailingBuffer buffer("0,10\n500,20\n10");
    std::istream file(&buffer);
    EXPECT_FALSE(LoadRowsFromFile(file, grid));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 0 10", "2 500 20"}));
}

// A UTF-8 byte order mark before the first line is dropped, so the first X reads as 100.
TEST_F(PointFileTest, FilesAreReadWithoutTheirByteOrderMark)
{
    TempFolder folder;
    const std::string path = folder.Write("road.csv", "\xEF\xBB\xBF"
                                                      "100,1\n200;2\n");
    bool skipped = true;
    EXPECT_TRUE(LoadPointFile(path, grid, skipped));
    EXPECT_FALSE(skipped);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 100 1", "2 200 2"}));
}

// A missing file, a folder, and a file one byte over MAX_TEXT_FILE_BYTES each show a warning and
// return false. The grid's text is left as it was.
TEST_F(PointFileTest, FilesThatCannotBeReadLeaveTheGridAlone)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "folder.csv");
    const std::string big = folder.Write("big.csv", "");
    // resize_file makes the file that long without writing its bytes one by one.
    std::filesystem::resize_file(big, MAX_TEXT_FILE_BYTES + 1);
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {folder / "missing.csv", "The file could not be opened. Is it opened in another program?"},
        {folder / "folder.csv", "The file could not be opened. Is it opened in another program?"},
        {big, "The file is too large to read (more than 16 MB)."},
    };
    grid.SetCellText(0, 0, "kept");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        messages.Expect(c.message);
        bool skipped = true;
        EXPECT_FALSE(LoadPointFile(c.path, grid, skipped));
        EXPECT_EQ(messages.Shown().back().icon, MessageIcon::Warning);
        EXPECT_EQ(Rows(), std::vector<std::string>{"kept  "});
    }
}

} // namespace

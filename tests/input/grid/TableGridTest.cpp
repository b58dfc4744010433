// The grid's cells, readers, colour rules and clipboard text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "input/files/PointFile.h"
#include "input/grid/TableOwner.h"
#include "platform/MessageService.h"
#include "support/GridTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/TempFolder.h"

namespace {

class TableGridTest : public ::testing::Test {
protected:
    ScriptedMessageService messages;
    CTableGrid grid{messages};
};

TEST_F(TableGridTest, ReadersParseTheFirst19Characters)
{
    // Leading blanks are accepted, but trailing blanks or other characters are not. On failure the
    // integer reader leaves the value at -99, while the double reader writes what it parsed even
    // when it rejects it: 12 for "12x", 0 for "", infinity for "inf". "2147483648" is one past the
    // int range but reads as a double.
    const struct {
        const char* text;
        bool isInt;
        int intValue; // what the integer reader writes (-99: untouched)
        bool isNonNegative;
        bool isPositive;
        bool isDouble;
        double doubleValue;
    } cases[] = {
        {"12 ", false, -99, false, false, false, 12.0},
        {" 12", true, 12, true, true, true, 12.0},
        {"+5", true, 5, true, true, true, 5.0},
        {"0", true, 0, true, false, true, 0.0},
        {"-3", true, -3, false, false, true, -3.0},
        {"", false, -99, false, false, false, 0.0},
        {"12x", false, -99, false, false, false, 12.0},
        {"1e3", false, -99, false, false, true, 1000.0},
        {"2.5", false, -99, false, false, true, 2.5},
        {"inf", false, -99, false, false, false, INFINITY},
        {"nan", false, -99, false, false, false, NAN},
        {"2147483647", true, 2147483647, true, true, true, 2147483647.0},
        {"2147483648", false, -99, false, false, true, 2147483648.0},
        {"-2147483648", true, -2147483647 - 1, false, false, true, -2147483648.0},
        // 20 characters: the reader sees "0000000000000000012" and not the "x".
        {"0000000000000000012x", true, 12, true, true, true, 12.0},
    };
    FillGrid(grid, 1, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        grid.SetCellText(0, 1, c.text);
        int value = -99;
        EXPECT_EQ(grid.GetCellInt(0, 1, value, true), c.isInt);
        EXPECT_EQ(value, c.intValue);
        EXPECT_EQ(grid.GetCellNonNegativeInt(0, 1, value, true), c.isNonNegative);
        EXPECT_EQ(grid.GetCellPositiveInt(0, 1, value, true), c.isPositive);
        double number = -99.0;
        EXPECT_EQ(grid.GetCellDouble(0, 1, number, true), c.isDouble);
        // NaN never equals itself, so a NaN expectation is checked with isnan instead.
        if (std::isnan(c.doubleValue))
            EXPECT_TRUE(std::isnan(number));
        else
            EXPECT_EQ(number, c.doubleValue);
    }
}

TEST_F(TableGridTest, SignTestsStillWriteTheValue)
{
    FillGrid(grid, 1, 2);
    grid.SetCellText(0, 1, "-4");
    // The sign readers write the parsed value before rejecting its sign: -4 stays in value after
    // the non-negative test fails, and 0 after the positive test fails.
    int value = 7;
    EXPECT_FALSE(grid.GetCellNonNegativeInt(0, 1, value, true));
    EXPECT_EQ(value, -4);
    grid.SetCellText(0, 1, "0");
    EXPECT_FALSE(grid.GetCellPositiveInt(0, 1, value, true));
    EXPECT_EQ(value, 0);
}

TEST_F(TableGridTest, CellTextIsCutTo19Characters)
{
    FillGrid(grid, 1, 2);
    // The cell keeps all 20 characters, as GetFullCellText shows, while GetCellText and
    // GetCellString return only the first 19.
    grid.SetCellText(0, 1, "abcdefghijklmnopqrst");
    EXPECT_EQ(grid.GetCellText(0, 1), "abcdefghijklmnopqrs");
    EXPECT_EQ(grid.GetCellString(0, 1), "abcdefghijklmnopqrs");
    EXPECT_EQ(grid.GetFullCellText(0, 1), "abcdefghijklmnopqrst");
    // Characters, not bytes: 20 two-byte letters keep 19 whole letters.
    std::string umlauts;
    for (int i = 0; i < 20; ++i)
        umlauts += "\xC3\xA4";
    grid.SetCellText(0, 1, umlauts);
    // 19 letters of two bytes each are 38 bytes.
    EXPECT_EQ(grid.GetCellText(0, 1), umlauts.substr(0, 38));
}

TEST_F(TableGridTest, ReaderFailuresTellTheUserAndOpenTheCell)
{
    const struct {
        const char* reader;
        const char* text;
        const char* message;
    } cases[] = {
        {"int", "x", "Please enter a valid integer."},
        {"non-negative", "-1", "Please enter a valid non-negative integer."},
        {"positive", "0", "Please enter a valid positive integer."},
        {"number", "1e999", "Please enter a valid number"},
    };
    FillGrid(grid, 3, 3);
    grid.SetHighlightCurrentRow(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        RecordingView view(grid);
        // Making row 0 current and clearing the calls leaves only the reader's own calls recorded,
        // so its move to row 2 shows up as "show 2".
        grid.SetCurrentRow(0);
        view.calls.clear();
        grid.SetCellText(2, 1, c.text);
        // Each case expects exactly its own message; "1e999" is beyond the range of a double, so
        // the number reader rejects it.
        messages.Expect(c.message);
        int value = 0;
        double number = 0.0;
        const std::string reader = c.reader;
        // The reader is picked by the case name; each is passed false, and each failing read shows
        // a warning.
        const bool read = reader == "int" ? grid.GetCellInt(2, 1, value, false)
                          : reader == "non-negative"
                              ? grid.GetCellNonNegativeInt(2, 1, value, false)
                          : reader == "positive" ? grid.GetCellPositiveInt(2, 1, value, false)
                                                 : grid.GetCellDouble(2, 1, number, false);
        EXPECT_FALSE(read);
        EXPECT_EQ(messages.Shown().back().icon, MessageIcon::Warning);
        // The integer readers bring the row forward first; all open the editor on the cell.
        const std::vector<std::string> integerCalls = {"focus", "show 2", "edit 2,1"};
        const std::vector<std::string> numberCalls = {"edit 2,1"};
        EXPECT_EQ(view.calls, reader == "number" ? numberCalls : integerCalls);
        // Every failing reader leaves (2,1) current.
        EXPECT_EQ(grid.GetCurrentCell(), CCellID(2, 1));
    }
}

TEST_F(TableGridTest, CellsOutsideTheTableReadEmpty)
{
    FillGrid(grid, 2, 3);
    // The cells lie left of, above, just past and far past the 2 by 3 table.
    for (const CCellID cell : {CCellID(-1, 0), CCellID(0, -1), CCellID(2, 0), CCellID(0, 3),
                               CCellID(1000000, 1000000)}) {
        SCOPED_TRACE(std::to_string(cell.row) + "," + std::to_string(cell.col));
        EXPECT_EQ(grid.GetCellText(cell.row, cell.col), "");
        int value = 5;
        EXPECT_FALSE(grid.GetCellInt(cell.row, cell.col, value, true));
        // The failing integer read leaves the value untouched.
        EXPECT_EQ(value, 5);
        EXPECT_FALSE(grid.IsCellDisabled(cell.row, cell.col));
        EXPECT_EQ(grid.OnGetCellBkColor(cell.row, cell.col), RGB(255, 255, 255));
        // Text in column 0 would add a row, so that case writes to column 1 instead; neither the
        // write nor the swap with an outside row may change the table.
        grid.SetCellText(cell.row, cell.col == 0 ? 1 : cell.col, "no");
        grid.SwapCellText(0, cell.row, 1);
    }
    EXPECT_EQ(grid.GetRowCount(), 2);
    // The clipboard still holds FillGrid's headings and row.column texts.
    EXPECT_EQ(grid.GetClipboardText(), "C0\tC1\tC2\n0.0\t0.1\t0.2\n1.0\t1.1\t1.2\n");
}

TEST_F(TableGridTest, ColumnZeroInsertsRowsAndOtherColumnsSetCells)
{
    FillGrid(grid, 0, 3);
    // In an empty table column-0 text at row 0 inserts a row there each time, so "before" ends
    // above "first"; row 7 is past the end and appends; column 2 of row 1 sets the row of "first",
    // and row 5 is past the end and ignored.
    grid.SetCellText(0, 0, "first");
    grid.SetCellText(0, 0, "before");
    grid.SetCellText(7, 0, "appended");
    grid.SetCellText(1, 2, "set");
    grid.SetCellText(5, 2, "nowhere");
    ASSERT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetClipboardText(), "C0\tC1\tC2\nbefore\t\t\nfirst\t\tset\nappended\t\t\n");

    // SwapCellText(0, 1, 2) swaps the column-2 text of rows 0 and 1, moving "set" up to row 0;
    // RenumberRows then writes 1 to 3 over column 0.
    grid.SwapCellText(0, 1, 2);
    grid.RenumberRows();
    EXPECT_EQ(grid.GetClipboardText(), "C0\tC1\tC2\n1\t\tset\n2\t\t\n3\t\t\n");
    // DeleteRow(1) removes the row numbered 2; row 9 does not exist and is ignored.
    grid.DeleteRow(1);
    grid.DeleteRow(9);
    EXPECT_EQ(grid.GetClipboardText(), "C0\tC1\tC2\n1\t\tset\n3\t\t\n");
}

TEST_F(TableGridTest, CurrentRowPastTheEndBecomesTheLastRow)
{
    FillGrid(grid, 3, 2);
    // Deleting the current last row moves the current row onto the new last row, 1; emptying the
    // table leaves -1.
    grid.SetCurrentRow(2);
    grid.DeleteRow(2);
    EXPECT_EQ(grid.GetCurrentRow(), 1);
    grid.DeleteAllRows();
    EXPECT_EQ(grid.GetCurrentRow(), -1);
}

TEST_F(TableGridTest, HighlightOffForgetsTheCurrentRow)
{
    FillGrid(grid, 3, 2);
    grid.SetHighlightCurrentRow(true);
    grid.SetCurrentRow(2);
    grid.SetHighlightCurrentRow(false);
    EXPECT_EQ(grid.GetCurrentRow(), -1);
}

TEST_F(TableGridTest, ColumnWidthsFollowTheirSamples)
{
    // At 10 pixels a character, a width is its widest heading line or sample plus 15: "Arch" gives
    // 40+15=55, "000000" gives 75 and beats "LHS X" at 50, "Arch 12" gives 85, and empty text
    // gives 0.
    grid.SetTextWidthMeasure([](const std::string& text) { return 10 * int(text.size()); });
    grid.AddColumn("Arch", 0);
    grid.AddColumn("LHS X\n[mm]", 1, "000000");
    // "Span" added at index 1 goes before the column already there, which moves to index 2.
    grid.AddColumn("Span", 1);
    EXPECT_EQ(grid.GetColumnHeading(1), "Span");
    EXPECT_EQ(grid.GetColumnWidth(0), 55);
    EXPECT_EQ(grid.GetColumnWidth(1), 55);
    EXPECT_EQ(grid.GetColumnWidth(2), 75);
    grid.FitColumnToText(0, "");
    EXPECT_EQ(grid.GetColumnWidth(0), 0);
    grid.FitColumnToText(0, "Arch 12");
    EXPECT_EQ(grid.GetColumnWidth(0), 85);
}

TEST_F(TableGridTest, AColumnFitsItsWidestCellOrHeadingLine)
{
    grid.SetTextWidthMeasure([](const std::string& text) { return 10 * int(text.size()); });
    grid.AddColumn("Load case", 0);
    grid.AddColumn("Load\nDirection", 1);
    // With no cells a column fits its widest heading line: "Load case" and "Direction" both have 9
    // characters and give 105.
    grid.FitColumnToContents(0);
    EXPECT_EQ(grid.GetColumnWidth(0), 105);
    grid.FitColumnToContents(1);
    EXPECT_EQ(grid.GetColumnWidth(1), 105);
    // Column-0 text in an empty table inserts rows; "Double bogie" at 12 characters widens column
    // 0 to 135, while "Right" is narrower than the heading and leaves column 1 at 105.
    grid.SetCellText(0, 0, "Double bogie");
    grid.SetCellText(1, 0, "Axle");
    grid.SetCellText(0, 1, "Right");
    grid.FitColumnToContents(0);
    EXPECT_EQ(grid.GetColumnWidth(0), 135);
    grid.FitColumnToContents(1);
    EXPECT_EQ(grid.GetColumnWidth(1), 105);
}

// ---- colours ----

const COLORREF RED = RGB(255, 0, 0);
const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF GREY = RGB(100, 100, 100);
const COLORREF LIST_BK = RGB(250, 250, 240);
const COLORREF LIST_TEXT = RGB(20, 20, 20);
const COLORREF INACTIVE = RGB(160, 160, 160);
const COLORREF BLUE = RGB(0, 0, 255);
const COLORREF PINK = RGB(255, 219, 219);

// An error paints the text red, and on an empty cell the background too, even in a highlighted
// row. A highlighted row, unless it is the only row, gives a grey background and white text over
// the cell's own colours. A disabled cell keeps its background but takes the inactive text colour.
TEST_F(TableGridTest, ColourRules)
{
    enum Setup { Plain, Error, Disabled, OwnColours, ErrorAndOwn, DisabledAndOwn };
    const struct {
        const char* name;
        Setup setup;
        const char* text;
        int rows;
        bool highlight;
        COLORREF bk;
        COLORREF fg;
    } cases[] = {
        {"plain", Plain, "1", 2, false, LIST_BK, LIST_TEXT},
        {"error on an empty cell", Error, "", 2, false, RED, RED},
        {"error on a filled cell", Error, "1", 2, false, LIST_BK, RED},
        {"error beats the highlight", Error, "1", 2, true, GREY, RED},
        {"empty error beats the highlight", Error, "", 2, true, RED, RED},
        {"disabled", Disabled, "---", 2, false, LIST_BK, INACTIVE},
        {"disabled in the highlighted row", Disabled, "---", 2, true, GREY, INACTIVE},
        {"highlighted row", Plain, "1", 2, true, GREY, WHITE},
        {"highlighted single row", Plain, "1", 1, true, LIST_BK, LIST_TEXT},
        {"own colours", OwnColours, "Fail", 2, false, PINK, BLUE},
        {"highlight beats own colours", OwnColours, "Fail", 2, true, GREY, WHITE},
        {"error beats own colours", ErrorAndOwn, "", 2, false, RED, RED},
        {"disabled beats own text colour", DisabledAndOwn, "x", 2, false, PINK, INACTIVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableGrid g{MessagesInUse()};
        // The palette order is list background, list text, inactive text, as the expected colours
        // show.
        g.SetPalette({LIST_BK, LIST_TEXT, INACTIVE});
        FillGrid(g, c.rows, 3, TableKind::AutorunResults);
        g.SetCellText(0, 1, c.text);
        g.SetCellError(0, 1, c.setup == Error || c.setup == ErrorAndOwn);
        g.SetCellDisabled(0, 1, c.setup == Disabled || c.setup == DisabledAndOwn);
        if (c.setup == OwnColours || c.setup == ErrorAndOwn || c.setup == DisabledAndOwn) {
            g.SetCellBkColor(0, 1, PINK);
            g.SetCellTextColor(0, 1, BLUE);
        }
        // The highlight is set before the current row because turning it off forgets the current
        // row.
        g.SetHighlightCurrentRow(c.highlight);
        g.SetCurrentRow(0);
        EXPECT_EQ(g.OnGetCellBkColor(0, 1), c.bk);
        EXPECT_EQ(g.OnGetCellTextColor(0, 1), c.fg);
    }
}

TEST_F(TableGridTest, MarkTablesGrowWithWhiteAndBlackFillers)
{
    grid.SetPalette({LIST_BK, LIST_TEXT, INACTIVE});
    FillGrid(grid, 3, 6, TableKind::Piers);
    grid.SetCellBkColor(1, 3, PINK);
    grid.SetCellTextColor(1, 3, BLUE);
    EXPECT_EQ(grid.OnGetCellBkColor(1, 3), PINK);
    EXPECT_EQ(grid.OnGetCellBkColor(1, 1), WHITE); // filled in up to column 3
    EXPECT_EQ(grid.OnGetCellTextColor(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(grid.OnGetCellBkColor(1, 4), LIST_BK); // past the row's entries
    EXPECT_EQ(grid.OnGetCellBkColor(0, 1), LIST_BK); // an empty row added on the way
    EXPECT_EQ(grid.OnGetCellBkColor(2, 3), LIST_BK); // past the table's rows
    // Bold applies only to the marked cell; its neighbour keeps the list font.
    grid.SetCellBold(2, 5, true);
    EXPECT_EQ(grid.OnGetCellFont(2, 5), GridFont::Bold);
    EXPECT_EQ(grid.OnGetCellFont(2, 4), GridFont::List);
}

TEST_F(TableGridTest, ArchShapeColumnIgnoresMarksAndColours)
{
    grid.SetPalette({LIST_BK, LIST_TEXT, INACTIVE});
    FillGrid(grid, 2, 6, TableKind::Arches);
    // Only the row whose column 4 reads "True shape" gets the shape button, and in that cell
    // error, bold, own colour and highlight are all ignored, while column 3 of the same row still
    // shows the highlight grey.
    grid.SetCellText(0, 4, "True shape");
    grid.SetCellError(0, 4, true);
    grid.SetCellBold(0, 4, true);
    grid.SetCellBkColor(0, 4, PINK);
    grid.SetHighlightCurrentRow(true);
    grid.SetCurrentRow(0);
    EXPECT_EQ(grid.OnGetCellBkColor(0, 4), LIST_BK);
    EXPECT_EQ(grid.OnGetCellTextColor(0, 4), LIST_TEXT);
    EXPECT_EQ(grid.OnGetCellFont(0, 4), GridFont::List);
    EXPECT_TRUE(grid.HasShapeButton(0, 4));
    EXPECT_FALSE(grid.HasShapeButton(1, 4));
    EXPECT_EQ(grid.OnGetCellBkColor(0, 3), GREY);
}

// ---- clipboard ----

TEST_F(TableGridTest, ClipboardTextHasBlanksForHeadingLineFeeds)
{
    grid.AddColumn("Load case", 0);
    grid.AddColumn("Load\nDirection", 1);
    grid.AddColumn("Minimum effective\nwidth [mm]", 2);
    // Line feeds in headings become single blanks in the clipboard's heading line; column-0 text
    // in row 1 appends an empty row, copied as tabs only.
    grid.SetCellText(0, 0, "A vehicle with a long name");
    grid.SetCellText(0, 1, "Right");
    grid.SetCellText(0, 2, "2500");
    grid.SetCellText(1, 0, "");
    EXPECT_EQ(grid.GetClipboardText(), "Load case\tLoad Direction\tMinimum effective width [mm]\n"
                                       "A vehicle with a long name\tRight\t2500\n"
                                       "\t\t\n");
}

TEST_F(TableGridTest, ClipboardHeadingsAreCutTo99Characters)
{
    // Headings are cut to 99 characters, but cell text is copied in full, all 120 characters,
    // unlike the 19 that GetCellText returns.
    grid.AddColumn(std::string(120, 'h'), 0);
    grid.SetCellText(0, 0, std::string(120, 'c'));
    EXPECT_EQ(grid.GetClipboardText(), std::string(99, 'h') + "\n" + std::string(120, 'c') + "\n");
}

class RefusingOwner : public ITableOwner {
public:
    // Refuses every edit by throwing a standard exception whose text becomes the message.
    void OnCellEdited(const CCellEdit&) override { throw std::runtime_error("Edit refused."); }
};

// What the grid reports, and what is read into it, goes to the service it was made with even
// while another one is in use.
TEST(TableGridMessagesTest, MessagesGoToTheServiceTheGridWasMadeWith)
{
    ScriptedMessageService given;
    RefusingOwner owner;
    CTableGrid grid(given);
    FillGrid(grid, 2, 3, TableKind::Piers);
    grid.SetCellText(1, 1, "x");
    grid.SetOwner(&owner);
    const ScriptedMessageService inUse; // fails on any message
    TempFolder folder;
    // Each step must fail and report its message to given, in order: a reader, an edit and a file
    // load. The edit step is false when the editor closes, so the refused edit must still close
    // it.
    const struct {
        std::function<bool()> step; // false when refused
        std::string message;
    } cases[] = {
        {[&] {
             int value = 0;
             return grid.GetCellInt(1, 1, value, false);
         },
         "Please enter a valid integer."},
        {[&] { return grid.OnEndEdit(0, 2, "3") != AfterEdit::CloseEditor; }, "Edit refused."},
        {[&] {
             bool skipped = false;
             // The file is missing from the fresh temporary folder, so loading fails with the open
             // error.
             return LoadPointFile(folder / "missing.csv", grid, skipped);
         },
         "The file could not be opened."},
    };
    for (const auto& c : cases) {
        given.Expect(c.message);
        EXPECT_FALSE(c.step()) << c.message;
    }
    // Exactly three messages are shown, one for each step.
    EXPECT_EQ(given.Shown().size(), 3u);
}

} // namespace

// What keys, clicks and edits do to the grid: the walk of the arrow keys, the hit test, the
// editors a click opens and the owner's notifications.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/MessageService.h"
#include "support/GridTestSupport.h"
#include "support/ScriptedMessageService.h"

namespace {

// Each test gets a fresh service and a grid made with it; messages is declared first because
// members are built in declaration order and grid is built from messages.
class TableGridInputTest : public ::testing::Test {
protected:
    ScriptedMessageService messages;
    CTableGrid grid{messages};
};

// ---- arrow keys ----

// Three rows of five columns; column 0 read-only; (0,2), (1,3), (1,4) disabled.
void WalkGrid(CTableGrid& grid)
{
    FillGrid(grid, 3, 5, TableKind::Piers);
    grid.SetCellDisabled(0, 2, true);
    grid.SetCellDisabled(1, 3, true);
    grid.SetCellDisabled(1, 4, true);
}

TEST_F(TableGridInputTest, ArrowKeysWalkOverDisabledCellsAndStopAtTheEnds)
{
    // Trace for "right past disabled row ends": from (1,2) the cells (1,3) and (1,4) are disabled,
    // so the walk wraps to row 2 and passes read-only column 0 to land on (2,1). Down and Up can
    // land on a disabled cell, as in "down onto a disabled cell"; the cell then becomes current
    // but no editor opens.
    const struct {
        const char* name;
        CCellID from;
        GridKey key;
        CCellID to;
        const char* editor; // the cell opened, empty for none
    } cases[] = {
        {"right skips a disabled cell", {0, 1}, GridKey::Right, {0, 3}, "edit 0,3"},
        {"right past the last column", {0, 4}, GridKey::Right, {1, 1}, "edit 1,1"},
        {"right past disabled row ends", {1, 2}, GridKey::Right, {2, 1}, "edit 2,1"},
        {"right at the last cell", {2, 4}, GridKey::Right, {2, 4}, ""},
        {"tab as right", {0, 1}, GridKey::Tab, {0, 3}, "edit 0,3"},
        {"left skips a disabled cell", {0, 3}, GridKey::Left, {0, 1}, "edit 0,1"},
        {"left past the first editable column", {2, 1}, GridKey::Left, {1, 2}, "edit 1,2"},
        {"left at the first editable cell", {0, 1}, GridKey::Left, {0, 1}, ""},
        {"backtab as left", {1, 1}, GridKey::Backtab, {0, 4}, "edit 0,4"},
        {"down keeps the column", {0, 1}, GridKey::Down, {1, 1}, "edit 1,1"},
        {"down onto a disabled cell", {0, 3}, GridKey::Down, {1, 3}, ""},
        {"down in the last row", {2, 3}, GridKey::Down, {2, 3}, ""},
        {"up keeps the column", {2, 4}, GridKey::Up, {1, 4}, ""},
        {"up in the first row", {0, 3}, GridKey::Up, {0, 3}, ""},
        {"delete is ignored", {1, 1}, GridKey::Delete, {1, 1}, ""},
        {"f2 opens the current cell", {1, 2}, GridKey::F2, {1, 2}, "edit 1,2"},
        {"f2 on a disabled cell", {1, 3}, GridKey::F2, {1, 3}, ""},
        {"no current cell", {-1, -1}, GridKey::Right, {-1, -1}, ""},
        {"no current column: right", {1, -1}, GridKey::Right, {1, 1}, "edit 1,1"},
        {"no current column: left", {1, -1}, GridKey::Left, {1, -1}, ""},
        {"no current row: down", {-1, 2}, GridKey::Down, {0, 2}, ""},
    };
    // Every case builds its own grid and view, so the current cell and the recorded calls of one
    // case never reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableGrid g{MessagesInUse()};
        WalkGrid(g);
        // The view is attached after the setup, and the cases that expect no call show that
        // SetCurrentCell itself records nothing here.
        RecordingView view(g);
        g.SetCurrentCell(c.from);
        g.OnKeyDown(c.key);
        EXPECT_EQ(g.GetCurrentCell(), c.to);
        // An empty editor string means the view must hear no call at all, not even for a move.
        const std::vector<std::string> editor =
            *c.editor ? std::vector<std::string>{c.editor} : std::vector<std::string>{};
        EXPECT_EQ(view.calls, editor);
    }
}

TEST_F(TableGridInputTest, WalkStartsRowsAtTheFirstEditableColumn)
{
    FillGrid(grid, 2, 5, TableKind::Backing);
    // With two read-only columns only columns 2 to 4 are editable, so each row's walk starts at
    // column 2: Right from (0,4) wraps to (1,2), Left from (1,2) returns to (0,4), and Left from
    // (0,2) has nothing before it and gives the empty CCellID.
    grid.SetReadOnlyColumns(2);
    EXPECT_EQ(grid.NextCellRight(CCellID(0, 4)), CCellID(1, 2));
    EXPECT_EQ(grid.NextCellLeft(CCellID(1, 2)), CCellID(0, 4));
    EXPECT_EQ(grid.NextCellLeft(CCellID(0, 2)), CCellID());
    // Nothing editable left: no cell, and no endless search.
    for (int c = 2; c < 5; ++c)
        grid.SetCellDisabled(1, c, true);
    // Row 1 now has no editable cell after (0,4), so the right walk ends without wrapping back to
    // row 0.
    EXPECT_EQ(grid.NextCellRight(CCellID(0, 4)), CCellID());
    grid.SetReadOnlyColumns(5);
    // With all five columns read-only no cell anywhere can be walked to, not even from the first
    // cell.
    EXPECT_EQ(grid.NextCellRight(CCellID(0, 0)), CCellID());
}

// Tab and Shift+Tab walk as Right and Left; past the last or first cell they tell the view
// that the focus leaves the grid.
TEST_F(TableGridInputTest, TabPastTheEndsLeavesTheGrid)
{
    // stays is OnKeyDown's result: true while the key keeps the focus in the grid, false when the
    // view is told the focus leaves. Right at (2,4) stays put and still reports true, unlike Tab
    // there.
    const struct {
        const char* name;
        CCellID from;
        GridKey key;
        bool stays;
    } cases[] = {
        {"tab inside", {1, 2}, GridKey::Tab, true},
        {"tab at the last cell", {2, 4}, GridKey::Tab, false},
        {"backtab inside", {1, 1}, GridKey::Backtab, true},
        {"backtab at the first cell", {0, 1}, GridKey::Backtab, false},
        {"tab without a current cell", {-1, -1}, GridKey::Tab, false},
        {"right at the last cell", {2, 4}, GridKey::Right, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableGrid g{MessagesInUse()};
        WalkGrid(g);
        g.SetCurrentCell(c.from);
        EXPECT_EQ(g.OnKeyDown(c.key), c.stays);
    }
}

// A grid entered with the keyboard starts at the first cell it can walk to.
TEST_F(TableGridInputTest, EnteringWithTheKeyboardMakesAFirstCellCurrent)
{
    // EnsureCurrentCell keeps a valid current cell and otherwise picks one: a row alone gets that
    // row's first editable column, so row 1 gives (1,1), while a row past the three rows is
    // dropped and the walk starts at (0,1).
    const struct {
        const char* name;
        CCellID from;
        CCellID to;
    } cases[] = {
        {"no current cell", {-1, -1}, {0, 1}},
        {"a current row only", {1, -1}, {1, 1}},
        {"a current cell stays", {2, 3}, {2, 3}},
        {"a row past the end", {7, -1}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTableGrid g{MessagesInUse()};
        WalkGrid(g);
        g.SetCurrentCell(c.from);
        g.EnsureCurrentCell();
        EXPECT_EQ(g.GetCurrentCell(), c.to);
    }
    // With zero rows there is nothing to make current, so the cell stays empty.
    FillGrid(grid, 0, 3, TableKind::Road);
    grid.EnsureCurrentCell();
    EXPECT_EQ(grid.GetCurrentCell(), CCellID());
}

TEST_F(TableGridInputTest, ArrowKeysOpenTheListsOfListColumns)
{
    // In an Arches table column 4 takes a list editor, so stepping Right from (0,3) records a list
    // call for (0,4) instead of an edit call, and the cell still becomes current.
    FillGrid(grid, 2, 6, TableKind::Arches);
    RecordingView view(grid);
    grid.SetCurrentCell(CCellID(0, 3));
    grid.OnKeyDown(GridKey::Right);
    EXPECT_EQ(view.calls, std::vector<std::string>{"list 0,4 Circular..True shape 0"});
    EXPECT_EQ(grid.GetCurrentCell(), CCellID(0, 4));
}

TEST_F(TableGridInputTest, HighlightedRowFollowsTheKeys)
{
    WalkGrid(grid);
    // With the highlight on, the wrap to row 1 records "show 1" before the editor opens on (1,1).
    grid.SetHighlightCurrentRow(true);
    RecordingView view(grid);
    grid.SetCurrentCell(CCellID(0, 4));
    grid.OnKeyDown(GridKey::Right);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"show 1", "edit 1,1"}));
}

TEST_F(TableGridInputTest, TablesWithoutEditingMoveButOpenNothing)
{
    // Without editing the walk still runs: Down from (0,2) gives (1,2) and Right then (1,3), yet
    // no editor is opened and the view hears nothing.
    FillGrid(grid, 3, 4, TableKind::AutorunResults);
    grid.SetCellsEditable(false);
    RecordingView view(grid);
    grid.SetCurrentCell(CCellID(0, 2));
    grid.OnKeyDown(GridKey::Down);
    grid.OnKeyDown(GridKey::Right);
    EXPECT_EQ(grid.GetCurrentCell(), CCellID(1, 3));
    EXPECT_TRUE(view.calls.empty());
}

// ---- hit test ----

TEST_F(TableGridInputTest, HitTestGivesBoundariesToTheLeftColumn)
{
    // Widths 50, 60 and 70 put the column edges at 50, 110 and 180; rows are 20 pixels high here,
    // so y=39 lies in row 1 and y=45 in row 2.
    FillGrid(grid, 3, 3);
    grid.OnColumnResized(0, 50);
    grid.OnColumnResized(1, 60);
    grid.OnColumnResized(2, 70);
    const CGridViewport top{0, 0, 0, 20, 5};
    // The scrolled viewport moves every column edge 30 pixels left, so the edge at 50 lies at
    // x=20; its rows begin at y=4 with row 1 on top, so y=3 is above them and y=30 falls in row 2.
    const CGridViewport scrolled{-30, 4, 1, 20, 1};
    // An edge pixel belongs to the column on its left: x=50 is column 0 and x=51 column 1. Any
    // miss returns row -1 and still writes column 0.
    const struct {
        const char* name;
        CGridViewport viewport;
        int x, y;
        int row, column;
    } cases[] = {
        {"first pixel", top, 0, 0, 0, 0},
        {"boundary", top, 50, 5, 0, 0},
        {"past the boundary", top, 51, 5, 0, 1},
        {"second row", top, 110, 39, 1, 1},
        {"last pixel of the last column", top, 179, 45, 2, 2},
        {"right edge of the row", top, 180, 5, -1, 0},
        {"below the last row", top, 10, 60, -1, 0},
        {"left of the rows", top, -1, 5, -1, 0},
        {"scrolled: boundary", scrolled, 20, 4, 1, 0},
        {"scrolled: past the boundary", scrolled, 21, 4, 1, 1},
        {"scrolled: the partly shown row", scrolled, 21, 30, 2, 1},
        {"scrolled: above the top row", scrolled, 21, 3, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at -7 shows that HitTestCell writes the column on every call, misses included.
        int column = -7;
        EXPECT_EQ(grid.HitTestCell(c.x, c.y, c.viewport, column), c.row);
        EXPECT_EQ(column, c.column);
    }
}

TEST_F(TableGridInputTest, HitTestPassesOverHiddenColumns)
{
    FillGrid(grid, 1, 3);
    grid.OnColumnResized(0, 50);
    // Fitting column 1 to empty text makes it 0 pixels wide, so the pixel right after column 0's
    // edge falls straight into column 2.
    grid.FitColumnToText(1, "");
    grid.OnColumnResized(2, 70);
    int column = -1;
    const CGridViewport viewport{0, 0, 0, 20, 5};
    EXPECT_EQ(grid.HitTestCell(50, 5, viewport, column), 0);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(grid.HitTestCell(51, 5, viewport, column), 0);
    EXPECT_EQ(column, 2);
}

// ---- clicks ----

// An arch-like table: five columns of 40 pixels, rows 20 high, "True shape" in row 1.
struct ClickTable {
    // grid is declared before view and owner, so it is built first and both can be attached to it
    // in this initializer list.
    explicit ClickTable(TableKind kind) : view(grid), owner(grid)
    {
        FillGrid(grid, 3, 6, kind);
        for (int c = 0; c < 6; ++c)
            grid.OnColumnResized(c, 40);
        grid.SetCellText(1, 4, "True shape");
        grid.SetCellDisabled(2, 3, true);
    }
    // A click at x in column `column` of `row`.
    void Click(int row, int column, int x)
    {
        // Clicks land 10 pixels down into the row, and x is measured from the column's left edge
        // at 40 times its index.
        grid.OnLeftButtonDown(40 * column + x, 20 * row + 10, CGridViewport{0, 0, 0, 20, 5});
    }
    CTableGrid grid{MessagesInUse()};
    RecordingView view;
    RecordingOwner owner;
};

TEST_F(TableGridInputTest, ClicksOpenTheEditorThatTheCellTakes)
{
    // In the true-shape cell x from 0 to 19 opens the list, while x from 20 up to the edge pixel
    // 40 goes to the owner's shape editor for row 1; the edge counts because edge pixels belong to
    // the left column. Column 0 only ends editing, a disabled cell records nothing, and a
    // TrueShape table edits column 4 as text whatever it holds.
    const struct {
        const char* name;
        TableKind kind;
        int row, column, x;
        const char* view;
        const char* owner;
    } cases[] = {
        {"text cell", TableKind::Arches, 0, 2, 5, "edit 0,2", ""},
        {"shape cell", TableKind::Arches, 0, 4, 39, "list 0,4 Circular..True shape 0", ""},
        {"true shape: left part", TableKind::Arches, 1, 4, 19, "list 1,4 Circular..True shape 0",
         ""},
        {"true shape: button", TableKind::Arches, 1, 4, 20, "", "shape 1"},
        {"true shape: right boundary", TableKind::Arches, 1, 4, 40, "", "shape 1"},
        {"backing type", TableKind::Backing, 0, 2, 5, "list 0,2 None..Tangential 0", ""},
        {"backing text cell", TableKind::Backing, 0, 4, 5, "edit 0,4", ""},
        {"read-only column", TableKind::Arches, 1, 0, 5, "end editing", ""},
        {"disabled cell", TableKind::Arches, 2, 3, 5, "", ""},
        {"true shape elsewhere", TableKind::TrueShape, 1, 4, 30, "edit 1,4", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickTable table(c.kind);
        table.Click(c.row, c.column, c.x);
        // An empty expectation string stands for no call at all.
        const auto one = [](const char* s) {
            return *s ? std::vector<std::string>{s} : std::vector<std::string>{};
        };
        EXPECT_EQ(table.view.calls, one(c.view));
        EXPECT_EQ(table.owner.heard, one(c.owner));
    }
}

TEST_F(TableGridInputTest, ClickMakesTheRowCurrentAndHighlighted)
{
    // The first click, on column 0 of row 2, ends editing and shows row 2; the second, on (1,2),
    // opens its editor before showing row 1, the reverse of the keyboard order in
    // HighlightedRowFollowsTheKeys.
    ClickTable table(TableKind::Road);
    table.grid.SetHighlightCurrentRow(true);
    table.Click(2, 0, 5);
    EXPECT_EQ(table.grid.GetCurrentRow(), 2);
    table.Click(1, 2, 5);
    EXPECT_EQ(table.grid.GetCurrentCell(), CCellID(1, 2));
    EXPECT_EQ(table.view.calls,
              (std::vector<std::string>{"end editing", "show 2", "edit 1,2", "show 1"}));
    table.view.calls.clear();
    // y=200 is row 9 of a three-row table, a miss, so nothing is recorded and row 1 stays current.
    table.grid.OnLeftButtonDown(5, 200, CGridViewport{0, 0, 0, 20, 5});
    EXPECT_TRUE(table.view.calls.empty());
    EXPECT_EQ(table.grid.GetCurrentRow(), 1);
}

TEST_F(TableGridInputTest, ReadOnlyTablesOnlyMoveTheCurrentCell)
{
    ClickTable table(TableKind::AutorunResults);
    table.grid.SetCellsEditable(false);
    table.Click(1, 3, 5);
    EXPECT_TRUE(table.view.calls.empty());
    EXPECT_EQ(table.grid.GetCurrentCell(), CCellID(1, 3));
}

// ---- edits ----

TEST_F(TableGridInputTest, OwnersHearTheEditsOfTheirKind)
{
    // Arches owners hear "changed" for each editor change and "edited" only at the end; Piers,
    // Road and Backing owners hear "edited" for each change and again at the end; TrueShape and
    // AutorunResults tables tell their owner nothing.
    const struct {
        TableKind kind;
        std::vector<std::string> heard;
    } cases[] = {
        {TableKind::Arches, {"changed 1,2 4", "changed 1,2 45", "edited 1,2 45"}},
        {TableKind::Piers, {"edited 1,2 4", "edited 1,2 45", "edited 1,2 45"}},
        {TableKind::Road, {"edited 1,2 4", "edited 1,2 45", "edited 1,2 45"}},
        {TableKind::Backing, {"edited 1,2 4", "edited 1,2 45", "edited 1,2 45"}},
        {TableKind::TrueShape, {}},
        {TableKind::AutorunResults, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ClickTable table(c.kind);
        table.grid.OnEditorChanged(1, 2, "4");
        // Each editor change is written into the cell before the edit ends.
        EXPECT_EQ(table.grid.GetCellText(1, 2), "4");
        table.grid.OnEditorChanged(1, 2, "45");
        EXPECT_EQ(table.grid.OnEndEdit(1, 2, "45"), AfterEdit::CloseEditor);
        EXPECT_EQ(table.grid.GetCellText(1, 2), "45");
        EXPECT_EQ(table.owner.heard, c.heard);
    }
}

TEST_F(TableGridInputTest, CancelRestoresTheCellAndHandsOnAnEmptyText)
{
    ClickTable table(TableKind::Arches);
    // Cancelling writes the text handed in, "0.5", back into the cell, and after the earlier
    // change the owner hears an edit with empty text.
    table.grid.OnEditorChanged(0, 5, "9");
    EXPECT_EQ(table.grid.OnCancelEdit(0, 5, "0.5"), AfterEdit::CloseEditor);
    EXPECT_EQ(table.grid.GetCellText(0, 5), "0.5");
    EXPECT_EQ(table.owner.heard, (std::vector<std::string>{"changed 0,5 9", "edited 0,5 "}));
}

TEST_F(TableGridInputTest, TextEditorsCloseAfterTheirEditButOverColumnZero)
{
    ClickTable table(TableKind::Backing);
    // Ending an edit in column 0 keeps the editor open; other columns, and a cancel, close it, and
    // none of the three calls the view.
    EXPECT_EQ(table.grid.OnEndEdit(0, 0, "7"), AfterEdit::KeepEditor);
    EXPECT_EQ(table.grid.OnEndEdit(0, 4, "8"), AfterEdit::CloseEditor);
    EXPECT_EQ(table.grid.OnCancelEdit(0, 3, "9"), AfterEdit::CloseEditor);
    EXPECT_TRUE(table.view.calls.empty());
}

TEST_F(TableGridInputTest, EditsOfVanishedCellsReachNoOwner)
{
    ClickTable table(TableKind::Piers);
    // Row 3 is past the three rows and row -1 and column 6 lie outside, so none of these edits
    // reaches the owner and none adds a row.
    table.grid.OnEditorChanged(3, 1, "x");
    table.grid.OnEndEdit(3, 1, "x");
    table.grid.OnCancelEdit(-1, 1, "x");
    table.grid.OnEndEdit(0, 6, "x");
    EXPECT_TRUE(table.owner.heard.empty());
    EXPECT_EQ(table.grid.GetRowCount(), 3);
}

// One failure is a standard exception carrying a message, the other a thrown int that carries
// none.
class ThrowingOwner : public ITableOwner {
public:
    void OnCellEdited(const CCellEdit&) override
    {
        throw std::out_of_range("Index 9 is out of range.");
    }
    void EditTrueShape(int) override { throw 42; }
};

TEST_F(TableGridInputTest, OwnerFailuresAreReportedNotThrown)
{
    ClickTable table(TableKind::Arches);
    ThrowingOwner owner;
    table.grid.SetOwner(&owner);
    // Messages are expected in call order: the exception's own text for the edit, then a general
    // one for the int thrown behind the shape button.
    messages.Expect("Index 9 is out of range.");
    messages.Expect("An unexpected error occurred.");
    AfterEdit after = AfterEdit::KeepEditor;
    // The edit still closes its editor although the owner threw.
    EXPECT_NO_THROW(after = table.grid.OnEndEdit(1, 2, "3"));
    EXPECT_EQ(after, AfterEdit::CloseEditor);
    // x=30 in (1,4) lies in the button part of the true-shape cell, so the click reaches
    // EditTrueShape.
    EXPECT_NO_THROW(table.Click(1, 4, 30));
    // The first message carries the error icon.
    EXPECT_EQ(messages.Shown().at(0).icon, MessageIcon::Error);
}

// An owner that empties the table when an edit ends, as a page reloading its rows does.
class ReloadingOwner : public ITableOwner {
public:
    // The owner registers itself with the grid on construction and empties the table from inside
    // its edit callback.
    explicit ReloadingOwner(CTableGrid& grid) : m_grid(grid) { grid.SetOwner(this); }
    void OnCellEdited(const CCellEdit&) override { m_grid.DeleteAllRows(); }

private:
    CTableGrid& m_grid;
};

TEST_F(TableGridInputTest, DeletingARowWhoseEditEmptiesTheTableIsSafe)
{
    FillGrid(grid, 2, 3, TableKind::Piers);
    ReloadingOwner owner(grid);
    // The view hands the open edit to the grid when asked to end editing.
    class EndingView : public ITableGridView {
    public:
        explicit EndingView(CTableGrid& grid) : m_grid(grid) {}
        void EndEditing() override
        {
            // m_open lets EndEditing hand over the open edit only once; later calls do nothing.
            if (m_open) {
                m_open = false;
                m_grid.OnEndEdit(1, 1, "5");
            }
        }

    private:
        CTableGrid& m_grid;
        bool m_open = true;
    } view(grid);
    grid.SetView(&view);
    // Deleting row 1 makes the view end the open edit first; the owner then deletes every row, so
    // DeleteRow must cope with row 1 no longer existing, and zero rows remain.
    grid.DeleteRow(1);
    EXPECT_EQ(grid.GetRowCount(), 0);
    // The view is a local that is destroyed before the fixture's grid, so it is detached before
    // the test ends.
    grid.SetView(nullptr);
}

} // namespace

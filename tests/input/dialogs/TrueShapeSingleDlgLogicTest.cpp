// The measured-shape dialog without a window: its set-up from the arch's data, the method's
// headings, and the checks of OK with their messages and limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/dialogs/TrueShapeSingleDlgLogic.h"
#include "support/GridTestSupport.h"
#include "support/ScriptedMessageService.h"

namespace {

using Rows = PointTexts;

// A segmental arch of 10 m span and 2.5 m rise measured both ways.
const Rows XZ_ROWS = {{"0", "0"},       {"1000", "1052"}, {"2500", "1978"}, {"5000", "2500"},
                      {"7500", "1978"}, {"9000", "1052"}, {"10000", "0"}};
// The tape rows are lengths from the left and right anchors: the first left tape and the last
// right tape are 0, and the last left tape equals the first right tape, 10000, the distance
// between the anchors.
const Rows TAPE_ROWS = {{"0", "10000"},   {"1452", "9061"}, {"3188", "7757"}, {"5590", "5590"},
                        {"7757", "3188"}, {"9061", "1452"}, {"10000", "0"}};

// The fields in their order: RHS Z, LHS X, LHS Z.
const TrueShapeFieldTexts FIELDS = {"0", "2000", "500"};

// Members are built in declaration order, so the message service exists before the grid made with
// it, and the grid before the view and dialog that take it; the two dialog commands record each
// focus move as "grid" or "field N".
class TrueShapeDialogTest : public ::testing::Test {
protected:
    TrueShapeDialogTest() : view(grid), dialog(grid)
    {
        dialog.SetDialogCommands(
            {[this] { focus.push_back("grid"); },
             [this](TrueShapeField field) { focus.push_back("field " + std::to_string(field)); }});
    }

    // Chooses the method before filling the grid; switching the method keeps the existing rows, as
    // a later test checks.
    void Enter(TrueShapeMethod method, const Rows& rows)
    {
        dialog.OnMethod(method);
        SetPointRows(grid, rows);
    }

    std::vector<std::string> Shown() const { return RowTexts(grid); }

    ScriptedMessageService messages;
    CTableGrid grid{messages};
    RecordingView view;
    CTrueShapeSingleDlgLogic dialog;
    std::vector<std::string> focus;
};

TEST_F(TrueShapeDialogTest, WithoutDataTheDialogStartsEmptyForXZ)
{
    dialog.SetLHS(CDoublePoint(1500, 200));
    // The method is −1 until OnInitDialog, which picks X/Z (0) when no data was given.
    EXPECT_EQ(dialog.GetMethod(), -1);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetMethod(), 0);
    EXPECT_EQ(grid.GetTableKind(), TableKind::TrueShape);
    EXPECT_TRUE(grid.IsHighlightCurrentRow());
    EXPECT_EQ(grid.GetColumnHeading(0), "Point");
    EXPECT_EQ(grid.GetColumnHeading(1), "X value [mm]");
    EXPECT_EQ(grid.GetColumnHeading(2), "Z value [mm]");
    EXPECT_EQ(grid.GetColumnWidth(1), grid.GetColumnWidth(2));
    EXPECT_EQ(grid.GetRowCount(), 0);
    // With no data the three fields stay empty even though an LHS was set.
    EXPECT_EQ(dialog.GetFieldTexts(), (TrueShapeFieldTexts{"", "", ""}));
    EXPECT_FALSE(dialog.IsRhsZEnabled());
    EXPECT_TRUE(dialog.IsCopyFirstPointEnabled());
    EXPECT_EQ(dialog.GetData(), nullptr);
}

TEST_F(TrueShapeDialogTest, DataGivenShowsItsMethodPointsAndEdits)
{
    const CTrueShapeData data(Polyline{{0, 10000.9}, {1452.7, -9061.6}, {10000, 0}},
                              TrueShapeMethod::TwoTapes, 0, -350);
    dialog.SetData(&data);
    dialog.SetLHS(CDoublePoint(1500.8, -200.4));
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetMethod(), 1);
    EXPECT_EQ(grid.GetColumnHeading(1), "Left Tape");
    EXPECT_EQ(grid.GetColumnHeading(2), "Right Tape");
    // Cells and fields show coordinates truncated toward zero: 10000.9 gives 10000, −9061.6 gives
    // −9061, 1500.8 gives 1500 and −200.4 gives −200.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 0 10000", "2 1452 -9061", "3 10000 0"}));
    // RHS Z, "-350", comes from the data's last constructor argument, the reference level.
    EXPECT_EQ(dialog.GetFieldTexts(), (TrueShapeFieldTexts{"-350", "1500", "-200"}));
    // RHS Z is enabled for two tapes and disabled again after the switch to X/Z below.
    EXPECT_TRUE(dialog.IsRhsZEnabled());
    EXPECT_FALSE(dialog.IsCopyFirstPointEnabled());

    dialog.OnMethod(TrueShapeMethod::XZDistances);
    EXPECT_EQ(grid.GetColumnHeading(1), "X value [mm]");
    EXPECT_EQ(grid.GetColumnHeading(2), "Z value [mm]");
    EXPECT_EQ(grid.GetRowCount(), 3) << "the rows stay";
    EXPECT_FALSE(dialog.IsRhsZEnabled());
}

TEST_F(TrueShapeDialogTest, FirstPointIsCopiedAsTyped)
{
    dialog.OnInitDialog();
    std::string x = "kept";
    std::string z = "kept";
    // With no rows the call returns false and leaves both strings as they were; with rows it
    // copies the first row's texts unchanged.
    EXPECT_FALSE(dialog.GetFirstPointTexts(x, z));
    EXPECT_EQ(x, "kept");
    Enter(TrueShapeMethod::XZDistances, {{"1250", "-75"}, {"2000", "10"}});
    EXPECT_TRUE(dialog.GetFirstPointTexts(x, z));
    EXPECT_EQ(x, "1250");
    EXPECT_EQ(z, "-75");
}

TEST_F(TrueShapeDialogTest, RowsAreInsertedAndDeletedWithoutACheck)
{
    dialog.OnInitDialog();
    dialog.OnInsertAfter();
    dialog.OnInsertAfter();
    grid.SetCellText(0, 1, "x");
    dialog.OnInsertBefore();
    // New rows start with "0" cells, and none of these edits shows a message.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 x 0", "2 0 0", "3 0 0"}));
    EXPECT_EQ(grid.GetCurrentCell(), CCellID(1, 1));
    dialog.OnDelete();
    dialog.OnDelete();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 x 0"}));
    // Two deletes leave only the first row, which becomes current.
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    EXPECT_TRUE(messages.Shown().empty());
}

// Takes the rows by value and replaces one row, so the shared tables stay unchanged for the other
// cases.
Rows With(Rows rows, int row, const char* first, const char* second)
{
    rows[static_cast<std::size_t>(row)] = {first, second};
    return rows;
}

// One refused OK: the method and input, the messages expected in order, the focus moves recorded
// by the dialog commands, and the grid's view calls apart from those beginning with "show".
struct OkCase {
    const char* name;
    TrueShapeMethod method;
    Rows rows;
    TrueShapeFieldTexts fields;
    std::vector<std::string> messages;
    std::vector<std::string> focus;
    std::vector<std::string> calls; // what the grid asked of its view, "show" left out
};

// The row count is checked first, even when every cell is bad; X and Z must lie within ±1000000
// and tapes within 0..1000000; points in messages count from one, so row 2 is point 3. Tapes too
// short: 3188 + 2000 = 5188 < 10000; too different: 16000 − 5590 = 10410 > 10000; too steep: 10501
// − 500 = 10001 > 10000. In the X/Z cases an empty RHS Z is not reported.
const OkCase REFUSED_CASES[] = {
    {"six rows",
     TrueShapeMethod::XZDistances,
     Rows(XZ_ROWS.begin(), XZ_ROWS.end() - 1),
     FIELDS,
     {"There must be at least 7 points"},
     {},
     {}},
    {"six rows of bad cells",
     TrueShapeMethod::TwoTapes,
     Rows(6, {"x", "y"}),
     FIELDS,
     {"There must be at least 7 points"},
     {},
     {}},
    {"not an integer",
     TrueShapeMethod::XZDistances,
     With(XZ_ROWS, 2, "2500", "19.5"),
     FIELDS,
     {"Please enter a valid integer."},
     {"grid"},
     {"focus", "edit 2,2"}},
    {"x beyond",
     TrueShapeMethod::XZDistances,
     With(XZ_ROWS, 0, "-1000001", "0"),
     FIELDS,
     {"Enter a valid X value between -1000000 and 1000000"},
     {"grid", "grid"},
     {"edit 0,1"}},
    {"z beyond",
     TrueShapeMethod::XZDistances,
     With(XZ_ROWS, 3, "5000", "1000001"),
     FIELDS,
     {"Enter a valid Z value between -1000000 and 1000000"},
     {"grid", "grid"},
     {"edit 3,2"}},
    {"left tape negative",
     TrueShapeMethod::TwoTapes,
     With(TAPE_ROWS, 1, "-1", "9061"),
     FIELDS,
     {"Enter a valid Left Tape value between 0 and 1000000"},
     {"grid", "grid"},
     {"edit 1,1"}},
    {"right tape too long",
     TrueShapeMethod::TwoTapes,
     With(TAPE_ROWS, 1, "1452", "1000001"),
     FIELDS,
     {"Enter a valid Right Tape value between 0 and 1000000"},
     {"grid", "grid"},
     {"edit 1,2"}},
    {"x decreasing",
     TrueShapeMethod::XZDistances,
     With(XZ_ROWS, 3, "2499", "2500"),
     FIELDS,
     {"X value must not decrease"},
     {"grid"},
     {}},
    {"adjacent equal",
     TrueShapeMethod::XZDistances,
     With(XZ_ROWS, 3, "2500", "1978"),
     FIELDS,
     {"Adjacent points must be different"},
     {"grid"},
     {}},
    {"first left tape",
     TrueShapeMethod::TwoTapes,
     With(TAPE_ROWS, 0, "1", "10000"),
     FIELDS,
     {"First left-tape and last right-tape values should be 0"},
     {"grid"},
     {}},
    {"last right tape",
     TrueShapeMethod::TwoTapes,
     With(TAPE_ROWS, 6, "10000", "1"),
     FIELDS,
     {"First left-tape and last right-tape values should be 0"},
     {"grid"},
     {}},
    {"last left tape",
     TrueShapeMethod::TwoTapes,
     With(TAPE_ROWS, 6, "10001", "0"),
     FIELDS,
     {"Last left-tape value must equal first right-tape value"},
     {"grid"},
     {}},
    {"rhs z",
     TrueShapeMethod::TwoTapes,
     TAPE_ROWS,
     {"-1000001", "0", "0"},
     {"Enter a valid RHS Z value between -1000000 and 1000000"},
     {"grid", "field 0"},
     {}},
    {"lhs x",
     TrueShapeMethod::XZDistances,
     XZ_ROWS,
     {"", "1.5", "0"},
     {"Enter a valid LHS X value between -1000000 and 1000000"},
     {"grid", "field 1"},
     {}},
    {"lhs z",
     TrueShapeMethod::TwoTapes,
     TAPE_ROWS,
     {"0", "0", ""},
     {"Enter a valid LHS Z value between -1000000 and 1000000"},
     {"grid", "field 2"},
     {}},
    {"tapes too short",
     TrueShapeMethod::TwoTapes,
     With(TAPE_ROWS, 2, "3188", "2000"),
     FIELDS,
     {"The tapes of point 3 cannot meet: the anchors are 10000 mm apart"},
     {"grid", "grid"},
     {"edit 2,1"}},
    {"tapes too different",
     TrueShapeMethod::TwoTapes,
     With(TAPE_ROWS, 3, "5590", "16000"),
     FIELDS,
     {"The tapes of point 4 cannot meet: the anchors are 10000 mm apart"},
     {"grid", "grid"},
     {"edit 3,1"}},
    {"anchors too steep",
     TrueShapeMethod::TwoTapes,
     TAPE_ROWS,
     {"10501", "0", "500"},
     {"RHS Z must not differ from LHS Z by more than the first Right Tape (10000 mm)"},
     {"grid", "field 0"},
     {}},
};

// A refused OK shows its message, moves the focus to the fault and changes nothing: the rows,
// the caller's data and the LHS stay as they were.
TEST_F(TrueShapeDialogTest, RefusedOkKeepsEverything)
{
    // The same dialog serves every case: each case enters its rows again and clears the recorded
    // focus moves and view calls, and the data set before opening must survive each refusal.
    const CTrueShapeData former(Polyline{{0, 0}, {5, 5}}, TrueShapeMethod::XZDistances, 0, 0);
    dialog.SetData(&former);
    dialog.SetLHS(CDoublePoint(-30, 40));
    dialog.OnInitDialog();
    for (const OkCase& c : REFUSED_CASES) {
        SCOPED_TRACE(c.name);
        Enter(c.method, c.rows);
        const std::vector<std::string> before = Shown();
        for (const std::string& message : c.messages)
            messages.Expect(message);
        focus.clear();
        view.calls.clear();
        EXPECT_FALSE(dialog.OnOK(c.fields));
        EXPECT_EQ(focus, c.focus);
        std::vector<std::string> calls;
        // Calls whose text begins with "show" are dropped: rfind at position 0 matches only a
        // prefix.
        for (const std::string& call : view.calls)
            if (call.rfind("show", 0) != 0)
                calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Shown(), before);
        ASSERT_NE(dialog.GetData(), nullptr);
        EXPECT_FALSE(*dialog.GetData() != former);
        EXPECT_EQ(dialog.GetLHS(), CDoublePoint(-30, 40));
    }
    ASSERT_FALSE(messages.Shown().empty());
    // Only the first message's icon is checked, and it must be Error.
    EXPECT_EQ(messages.Shown().front().icon, MessageIcon::Error);
}

TEST_F(TrueShapeDialogTest, AcceptedXZPointsBecomeTheNewShape)
{
    dialog.OnInitDialog();
    Enter(TrueShapeMethod::XZDistances, XZ_ROWS);
    // The RHS Z text is not used for X/Z, and the spaces around " 2000" and "-500 " are accepted.
    ASSERT_TRUE(dialog.OnOK({"ignored for X/Z", " 2000", "-500 "}));
    ASSERT_NE(dialog.GetData(), nullptr);
    const CTrueShapeData& data = *dialog.GetData();
    EXPECT_EQ(data.GetMethod(), TrueShapeMethod::XZDistances);
    EXPECT_EQ(data.GetPointCount(), 7);
    EXPECT_EQ(data.GetPoints()[1], CDoublePoint(1000, 1052));
    EXPECT_EQ(data.GetReferencePoint(), CDoublePoint(0, 0));
    EXPECT_EQ(dialog.GetLHS(), CDoublePoint(2000, -500));
    EXPECT_EQ(grid.GetCurrentRow(), 6) << "each row became current in turn";

    // Cancel clears the data even after an accepted OK.
    dialog.OnCancel();
    EXPECT_EQ(dialog.GetData(), nullptr);
}

// The accepted tapes turn into finite X/Z points of the arch; RHS Z is the reference level.
TEST_F(TrueShapeDialogTest, AcceptedTapesBecomeTheNewShape)
{
    dialog.OnInitDialog();
    Enter(TrueShapeMethod::TwoTapes, TAPE_ROWS);
    ASSERT_TRUE(dialog.OnOK({"600", "0", "100"}));
    const CTrueShapeData& data = *dialog.GetData();
    EXPECT_EQ(data.GetMethod(), TrueShapeMethod::TwoTapes);
    // RHS Z 600 becomes the reference point's Z.
    EXPECT_EQ(data.GetReferencePoint(), CDoublePoint(0, 600));
    Polyline xz;
    ASSERT_TRUE(CTrueShapeData::TapesToXZ(dialog.GetLHS().y, data.GetReferencePoint().y,
                                          data.GetPoints(), xz));
    ASSERT_EQ(xz.size(), 7u);
    for (const CDoublePoint& p : xz)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(xz[3].x, 4868.8, 0.1);
    EXPECT_NEAR(xz[3].y, 2746.5, 0.1);
    EXPECT_NEAR(xz[6].y, 500.0, 1.0) << "the right anchor lies 500 mm above the left one";
}

TEST_F(TrueShapeDialogTest, SkippedLinesOfAPointFileAreReported)
{
    dialog.OnInitDialog();
    // Only the call with both arguments true shows the warning, once, with a warning icon; the
    // other two combinations show nothing.
    dialog.OnPointFileLoaded(true, false);
    dialog.OnPointFileLoaded(false, true);
    messages.Expect("There were errors in the file and one or more lines were skipped");
    dialog.OnPointFileLoaded(true, true);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown().back().icon, MessageIcon::Warning);
}

// The refusals of OK and the point file's warning go to the grid's service, not to the one in
// use.
TEST_F(TrueShapeDialogTest, MessagesGoToTheServiceTheGridWasMadeWith)
{
    dialog.OnInitDialog();
    // One row is far below the seven-point minimum, so OK is refused with the count message.
    Enter(TrueShapeMethod::XZDistances, {{"0", "0"}});
    const ScriptedMessageService inUse; // fails on any message
    messages.Expect("There must be at least 7 points");
    EXPECT_FALSE(dialog.OnOK(FIELDS));
    messages.Expect("There were errors in the file and one or more lines were skipped");
    dialog.OnPointFileLoaded(true, true);
    EXPECT_EQ(messages.Shown().size(), 2u);
}

} // namespace

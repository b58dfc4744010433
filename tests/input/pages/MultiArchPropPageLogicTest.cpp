// The arches page's logic on a grid without a window: the rows it shows, the neighbour updates
// while typing, the row operations with their piers, and the row and page checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "input/grid/TableGrid.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "model/Arch.h"
#include "model/Pier.h"
#include "model/Structure.h"
#include "support/GridTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/TestBridges.h"

namespace {

constexpr int SPAN = 10000;

// Circular arches of span 10000 and rise 3000 side by side, each pier 1000 mm thicker than the
// one before it (1000, 2000, ...), so that a pier removed or copied shows by its thickness.
CStructure CircularBridge(int arches)
{
    CStructure s;
    double x = 0;
    // Each arch starts where the previous one ends plus the thickness of the pier after it: x runs
    // 0, then 0 + 10000 + 1000 = 11000, then 11000 + 10000 + 2000 = 23000, then 36000 for a fourth
    // arch. These are the LHS X values the later tests start from.
    for (int i = 0; i < arches; ++i) {
        // The insert position passed is i - 1, so the first arch goes in with -1 and each later
        // one with the index of the arch placed just before it.
        s.InsertArch(i - 1, false,
                     test_bridges::CircularArch(SPAN, 3000, 500, 500, CDoublePoint(x, 0)));
        // Only arches after the first get a pier, so n arches carry n - 1 piers. Pier i is 1000 ×
        // i thick, the same amount that x adds to the gap before arch i.
        if (i > 0)
            s.InsertPier(i - 2, false, -2000, 1000.0 * i, 0, 22.0, 6.0);
        x += SPAN + 1000.0 * (i + 1);
    }
    return s;
}

// Drives a CMultiArchPropPageLogic through a real CTableGrid and records what it writes, focuses,
// queues and asks of the dialog. Each test can then check both the grid's texts and the structure
// that comes out.
class MultiArchPropPageLogicTest : public ::testing::Test {
protected:
    MultiArchPropPageLogicTest()
    {
        // Every write the page makes arrives here: applied counts them and written keeps a copy of
        // the last one. A refusal shows as applied staying where it was, and tests read written to
        // see what reached the structure.
        page.Attach(current, [this](const CStructure& s) {
            ++applied;
            written = s;
        });
        // The window-side commands are replaced by recorders. focused lists each field the page
        // asks to focus, queued lists each row whose measured-shape edit it queues, and the dialog
        // returns whatever dialogAnswer holds at the time of the call.
        CMultiArchPropPageLogic::PageCommands commands;
        commands.focusField = [this](ArchPageField field) { focused.push_back(field); };
        commands.queueTrueShapeEdit = [this](int row) { queued.push_back(row); };
        // While dialogAnswer is empty this answers with nothing, which is how the cancel test
        // closes the dialog without data.
        commands.runTrueShapeDialog = [this](const CTrueShapeData*, const CDoublePoint&) {
            return dialogAnswer;
        };
        page.SetPageCommands(commands);
        // Runs once per fixture, before any Load; each test then brings in its own structure
        // through Load.
        page.OnInitDialog();
    }

    void Load(const CStructure& structure)
    {
        // current is the object handed to Attach, so the new structure goes there before page.Load
        // runs. applied is reset before the load, so any write the load itself makes is still
        // counted.
        current = structure;
        applied = 0;
        page.Load();
    }

    // Every keystroke of the text, as the grid's editor reports them, then the end of the edit.
    void Type(int row, int column, const std::string& text)
    {
        // Opens the editor, then reports each growing prefix in turn: "1", "12", "125", "1250" and
        // "12500" for "12500". The page's neighbour updates therefore run on every intermediate
        // value before the end of the edit commits the full text.
        grid.EditCell(row, column);
        for (std::size_t n = 1; n <= text.size(); ++n)
            grid.OnEditorChanged(row, column, text.substr(0, n));
        grid.OnEndEdit(row, column, text);
    }

    // Cell texts set without a notification, then the row check.
    bool CheckRow(int row, const std::vector<std::pair<int, std::string>>& cells,
                  CheckMode mode = CheckMode::Live)
    {
        // SetCellText sends no edit notification, so no neighbour moves and no thickness is
        // copied. Only the row check then reads the texts, in Live mode unless a case asks
        // otherwise.
        for (const auto& [column, text] : cells)
            grid.SetCellText(row, column, text);
        return page.ValidateRow(row, mode);
    }

    std::string At(int row, int column) const { return grid.GetFullCellText(row, column); }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < grid.GetRowCount(); ++row)
            texts.push_back(At(row, column));
        return texts;
    }
    // Columns of the row flagged as errors, in ascending order, compared against each case's list
    // of marked columns.
    std::vector<int> Marked(int row) const
    {
        std::vector<int> columns;
        for (int column = 0; column < ARCH_COLUMN_COUNT; ++column)
            if (grid.IsCellError(row, column))
                columns.push_back(column);
        return columns;
    }
    // Read from the page's own structure, not from written, so it also shows piers that have not
    // been written yet.
    std::vector<double> PierThicknesses() const
    {
        std::vector<double> thicknesses;
        const CStructure& s = page.GetStructure();
        for (int i = 0; i < s.GetPierCount(); ++i)
            thicknesses.push_back(s.GetPier(i).GetThickness());
        return thicknesses;
    }

    // Members are built in declaration order. The grid is constructed from the message service,
    // and the view and the page from the grid, so these members must keep this order.
    ScriptedMessageService messages;
    CTableGrid grid{messages};
    RecordingView view{grid};
    CStructure current;
    CMultiArchPropPageLogic page{grid};
    int applied = 0;
    CStructure written;
    std::vector<ArchPageField> focused;
    std::vector<int> queued;
    // Empty by default, so the dialog answers with nothing until a test sets it.
    std::optional<TrueShapeEntry> dialogAnswer;
};

// ---- rows ----

TEST_F(MultiArchPropPageLogicTest, ANewBridgeShowsOneZeroCircularRowAndAsksForTheSpan)
{
    // An empty structure still gives one editable row: the page adds an arch with zero values and
    // circular shape, and shows no pier for it. It refuses the zero span without writing anything.
    Load(CStructure());
    ASSERT_EQ(grid.GetRowCount(), 1);
    const std::vector<std::string> row = {"1", "---", "0", "0", "Circular", "0",
                                          "0", "---", "0", "0", "0"};
    for (int column = 0; column < ARCH_COLUMN_COUNT; ++column)
        EXPECT_EQ(At(0, column), row[column]) << "column " << column;
    EXPECT_EQ(page.GetErrorText(), "Enter a positive integer for the Span");
    // The first arch has no pier on its left, so its pier cell is disabled; a circular arch takes
    // no quarter rise.
    EXPECT_TRUE(grid.IsCellDisabled(0, ArchPierColumn));
    EXPECT_TRUE(grid.IsCellDisabled(0, QuarterRiseColumn));
    EXPECT_FALSE(grid.IsCellDisabled(0, SpanColumn));
    EXPECT_EQ(page.GetStructure().GetArchCount(), 1);
    EXPECT_EQ(applied, 0);
    // Delete stays disabled with a single row, matching the refusal that OnDelete gives further
    // down.
    EXPECT_FALSE(page.GetControls().deleteEnabled);
}

TEST_F(MultiArchPropPageLogicTest, EachShapeDisablesItsOwnCells)
{
    struct Case {
        const char* shape;
        std::vector<int> disabled; // row 1, besides nothing else
    };
    // Row 1 has a pier, so its pier cell stays enabled except under "Select Shape", which disables
    // every value cell. A measured shape disables span, rise and quarter rise, and a flat arch
    // disables rise and quarter rise.
    const std::vector<Case> cases = {
        {"Circular", {QuarterRiseColumn}},
        {"Elliptic", {QuarterRiseColumn}},
        {"Three-centred", {}},
        {"Pointed", {}},
        {"Flat", {RiseColumn, QuarterRiseColumn}},
        {"True shape", {SpanColumn, RiseColumn, QuarterRiseColumn}},
        {"Select Shape",
         {ArchPierColumn, LhsXColumn, LhsZColumn, SpanColumn, RiseColumn, QuarterRiseColumn,
          CrownThicknessColumn, SpringingThicknessColumn, MortarLossColumn}},
    };
    for (const Case& c : cases) {
        Load(CircularBridge(2));
        grid.OnEndEdit(1, ArchShapeColumn, c.shape);
        std::vector<int> disabled;
        // Counting starts at column 1, so the first column, which holds the arch number in the row
        // texts, is left out.
        for (int column = 1; column < ARCH_COLUMN_COUNT; ++column)
            if (grid.IsCellDisabled(1, column))
                disabled.push_back(column);
        EXPECT_EQ(disabled, c.disabled) << c.shape;
    }
}

// ---- neighbours ----

// Below 442 mm the rings meet over the pier and keep less than half their springings, so row 2
// fails its check and the arch after it stays where it was.
TEST_F(MultiArchPropPageLogicTest, PierThicknessMovesTheArchesToTheRightWithEveryKeystroke)
{
    Load(CircularBridge(3));
    ASSERT_EQ(Column(LhsXColumn), (std::vector<std::string>{"0", "11000", "23000"}));
    struct Keystroke {
        const char* text;
        std::vector<std::string> lhsX;
    };
    // Trace for the second arch, with the first spanning 10000 from 0: its LHS X is 10000 plus the
    // typed thickness, so 5 gives 10005 and 50 gives 10050. At 500 row 2 passes, and the third
    // arch moves to 10500 + 10000 + 2000 = 22500, keeping its pier of 2000.
    const std::vector<Keystroke> keystrokes = {
        {"5", {"0", "10005", "23000"}},
        {"50", {"0", "10050", "23000"}},
        {"500", {"0", "10500", "22500"}},
    };
    // The editor is opened before the keystrokes, as Type does, and closed with the final text
    // only after every step has been checked.
    grid.EditCell(1, ArchPierColumn);
    for (const Keystroke& k : keystrokes) {
        grid.OnEditorChanged(1, ArchPierColumn, k.text);
        EXPECT_EQ(Column(LhsXColumn), k.lhsX) << k.text;
    }
    grid.OnEndEdit(1, ArchPierColumn, "500");
    // The end of the edit writes the third arch at its moved start; the first pier becomes 500 and
    // the second keeps 2000.
    EXPECT_EQ(written.GetArch(2)->GetLHS().x, 22500);
    EXPECT_EQ(PierThicknesses(), (std::vector<double>{500, 2000}));
}

TEST_F(MultiArchPropPageLogicTest, AnLhsXSetsThePiersOnBothSidesAndANegativeOneIsRefused)
{
    Load(CircularBridge(3));
    // With the second arch starting at 12500, the pier before it is 12500 - 10000 = 2500 and the
    // one after it is 23000 - (12500 + 10000) = 500. The third arch stays at 23000 and the page
    // reports that arches 2 and 3 overlap.
    Type(1, LhsXColumn, "12500");
    EXPECT_EQ(Column(ArchPierColumn), (std::vector<std::string>{"---", "2500", "500"}));
    EXPECT_EQ(page.GetErrorText(),
              "Arches 2 and 3 overlap. Consult online help on overlapping arches.");
    // At 9000 the first pier comes out at 9000 - 10000 = -1000 and the second at 23000 - 19000 =
    // 4000. The negative pier is refused, and the mark falls on the LHS X cell that was typed.
    Type(1, LhsXColumn, "9000");
    EXPECT_EQ(Column(ArchPierColumn), (std::vector<std::string>{"---", "-1000", "4000"}));
    EXPECT_NE(page.GetErrorText(), "");
    EXPECT_TRUE(grid.IsCellError(1, LhsXColumn));
}

TEST_F(MultiArchPropPageLogicTest, TheCrownThicknessCopiesIntoTheSpringingUntilThatIsEntered)
{
    struct Case {
        const char* shape;
        bool complete; // a complete bridge starts with the springing set
        int column;
        const char* typed;
        const char* crown;
        const char* springing;
    };
    // A bridge that is not yet complete copies each crown typed into the springing, while a
    // complete one keeps its springing of 500. A springing typed on its own does not change the
    // crown. A flat arch, whose row check requires equal thicknesses, copies in both directions.
    const std::vector<Case> cases = {
        {"Circular", false, CrownThicknessColumn, "600", "600", "600"},
        {"Circular", true, CrownThicknessColumn, "400", "400", "500"},
        {"Circular", false, SpringingThicknessColumn, "700", "500", "700"},
        {"Flat", true, CrownThicknessColumn, "450", "450", "450"},
        {"Flat", false, SpringingThicknessColumn, "650", "650", "650"},
    };
    for (const Case& c : cases) {
        CStructure s = CircularBridge(1);
        // Fill and road make the one-arch bridge complete, and the assertion makes sure each
        // complete case really starts from one.
        if (c.complete) {
            s.SetFill(19.0, 35.0);
            s.SetRoad(RoadMethod::MultiPointSpline, {{-1000, 4000}, {11000, 4000}}, 2, 250, 23.0, 0,
                      0);
            ASSERT_TRUE(s.IsComplete());
        }
        Load(s);
        // The shape is chosen with its own end of edit first, so the flat cases are typed under
        // the flat rule.
        grid.OnEndEdit(0, ArchShapeColumn, c.shape);
        Type(0, c.column, c.typed);
        EXPECT_EQ(At(0, CrownThicknessColumn), c.crown) << c.shape << " " << c.typed;
        EXPECT_EQ(At(0, SpringingThicknessColumn), c.springing) << c.shape << " " << c.typed;
    }
}

TEST_F(MultiArchPropPageLogicTest, OnceTheSpringingIsEnteredTheCrownNoLongerCopies)
{
    // The springing typed first counts as entered, so the crown typed after it leaves 800 in place
    // even on an incomplete bridge.
    Load(CircularBridge(1));
    Type(0, SpringingThicknessColumn, "800");
    Type(0, CrownThicknessColumn, "600");
    EXPECT_EQ(At(0, SpringingThicknessColumn), "800");
}

TEST_F(MultiArchPropPageLogicTest, SkewStretchesTheSpansThatDeriveTheNextLhsX)
{
    struct Case {
        int mode;
        long long skewed;
    };
    // Mode 0 divides the span by cos 30° (10000 / 0.866 = 11547) and mode 1 multiplies it (10000 ×
    // 0.866 = 8660). The second arch then starts at the skewed span plus the pier typed, 12547 or
    // 9660.
    for (const Case& c : {Case{0, 11547}, Case{1, 8660}}) {
        Load(CircularBridge(2));
        // The angle arrives last, after skew is switched on and the mode is set.
        page.OnSkewBridge(true);
        page.OnSkewModeChanged(c.mode);
        page.OnFieldChanged(SkewAngleField, "30");
        long long skewed = 0;
        ASSERT_TRUE(page.GetSkewedSpan(0, skewed));
        EXPECT_EQ(skewed, c.skewed);
        Type(1, ArchPierColumn, "1000");
        EXPECT_EQ(At(1, LhsXColumn), std::to_string(c.skewed + 1000));
    }
}

// Whatever stretches or shortens a span moves the arches after it: the piers keep their tops
// and each still fills the gap between its springings.
TEST_F(MultiArchPropPageLogicTest, TheArchesAfterAChangedSpanFollowIt)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> lhsX;
    };
    // Shared by the skew cases. The case lambdas capture it by reference, and it lives in the test
    // body for as long as the cases run.
    const auto skew30 = [this] {
        page.OnSkewBridge(true);
        page.OnFieldChanged(SkewAngleField, "30");
    };
    // Piers of 1000 and 2000; 10000 / cos 30° = 11547, 10000 × cos 30° = 8660.
    const std::vector<Case> cases = {
        {"span typed", [this] { Type(0, SpanColumn, "8000"); }, {"0", "9000", "21000"}},
        {"second span typed", [this] { Type(1, SpanColumn, "12000"); }, {"0", "11000", "25000"}},
        {"skew angle", skew30, {"0", "12547", "26094"}},
        {"skew mode",
         [&] {
             skew30();
             page.OnSkewModeChanged(1);
         },
         {"0", "9660", "20320"}},
        {"skew off",
         [&] {
             skew30();
             page.OnSkewBridge(false);
         },
         {"0", "11000", "23000"}},
        {"unstretched shape",
         [&] {
             skew30();
             grid.OnEndEdit(0, ArchShapeColumn, "Flat");
         },
         {"0", "11000", "24547"}},
    };
    // Each case starts from a fresh three-arch bridge. A first span of 8000 gives 9000 and 9000 +
    // 10000 + 2000 = 21000. Skewed spans of 11547 give 12547 and 26094, and spans of 8660 give
    // 9660 and 20320. A flat first arch stays at 10000, giving 11000 and 11000 + 11547 + 2000 =
    // 24547.
    for (const Case& c : cases) {
        Load(CircularBridge(3));
        c.change();
        EXPECT_EQ(Column(LhsXColumn), c.lhsX) << c.name;
        EXPECT_EQ(Column(ArchPierColumn), (std::vector<std::string>{"---", "1000", "2000"}))
            << c.name;
        EXPECT_EQ(page.GetErrorText(), "") << c.name;
        // Checked on the written structure against the rule that each pier still fills the gap
        // between its springings, to within half a millimetre.
        EXPECT_LE(test_bridges::LargestPierGapMismatch(written), 0.5) << c.name;
    }
}

// The arches are laid out again from the same values: nothing moves.
TEST_F(MultiArchPropPageLogicTest, ASpanOrSkewSetAsItWasChangesNothing)
{
    // Every call below repeats a value the bridge already has: span 10000, skew mode 0, skew off
    // and shape Circular.
    Load(CircularBridge(3));
    const CStructure before = page.GetStructure();
    Type(1, SpanColumn, "10000");
    page.OnSkewModeChanged(0);
    page.OnSkewBridge(false);
    grid.OnEndEdit(0, ArchShapeColumn, "Circular");
    EXPECT_TRUE(page.GetStructure() == before);
    // written must match too, so the last structure handed to the write callback carries the same
    // layout as before.
    EXPECT_TRUE(written == before);
}

// Only an accepted angle stretches the spans; while the edit holds a refused one nothing is
// written, and the arches stay laid out for the angle last accepted.
TEST_F(MultiArchPropPageLogicTest, ARefusedSkewAngleStretchesNothingAndIsNeverWritten)
{
    Load(CircularBridge(2));
    page.OnSkewBridge(true);
    page.OnFieldChanged(SkewAngleField, "30");
    ASSERT_EQ(At(1, LhsXColumn), "12547");
    const CStructure before = page.GetStructure();
    const int applications = applied;
    const std::string refusal = "Enter a valid skew between 0 and 60 degrees";

    // 80 lies outside 0 to 60, so the arches stay laid out for 30.
    page.OnFieldChanged(SkewAngleField, "80");
    EXPECT_EQ(page.GetErrorText(), refusal);
    EXPECT_EQ(At(1, LhsXColumn), "12547");
    // The pier typed still moves the next arch, using the last accepted angle: 11547 + 1200 =
    // 12747. The page's structure stays as before and nothing is written while the refusal stands.
    Type(1, ArchPierColumn, "1200");
    EXPECT_EQ(At(1, LhsXColumn), "12747");
    EXPECT_EQ(page.GetErrorText(), refusal);
    EXPECT_TRUE(page.GetStructure() == before);
    EXPECT_EQ(applied, applications);

    // Accepting 30 again writes everything at once: the angle on the structure and on each arch,
    // and the pier of 1200 typed in the meantime.
    page.OnFieldChanged(SkewAngleField, "30");
    EXPECT_EQ(page.GetErrorText(), "");
    EXPECT_EQ(At(1, LhsXColumn), "12747");
    EXPECT_EQ(written.GetSkewAngle(), 30);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(written.GetArch(i)->GetSkewAngle(), 30);
    EXPECT_EQ(written.GetPier(0).GetThickness(), 1200);
    EXPECT_LE(test_bridges::LargestPierGapMismatch(written), 0.5);
}

TEST_F(MultiArchPropPageLogicTest, ASpanThatIsNoPositiveIntegerGivesNoSkewedSpan)
{
    Load(CircularBridge(1));
    long long skewed = 0;
    // Zero, negative, empty and non-numeric span texts each make GetSkewedSpan return false.
    for (const char* span : {"0", "-5", "", "12a"}) {
        grid.SetCellText(0, SpanColumn, span);
        EXPECT_FALSE(page.GetSkewedSpan(0, skewed)) << span;
    }
}

// A pointed arch is built unstretched whatever the skew, so the next arch follows its span.
TEST_F(MultiArchPropPageLogicTest, SkewLeavesTheSpanOfAPointedArch)
{
    Load(CircularBridge(2));
    page.OnSkewBridge(true);
    page.OnFieldChanged(SkewAngleField, "30");
    // SetCellText changes only the text. GetSkewedSpan takes the shape from the cell, so Pointed
    // counts here without a notification or a row check.
    grid.SetCellText(0, ArchShapeColumn, "Pointed");
    long long skewed = 0;
    ASSERT_TRUE(page.GetSkewedSpan(0, skewed));
    EXPECT_EQ(skewed, SPAN);
}

TEST_F(MultiArchPropPageLogicTest, SkewIsOnlyOfferedWithAnArchThatItStretches)
{
    struct Case {
        std::vector<const char*> shapes;
        bool enabled;
    };
    // Circular, elliptic and three-centred arches are stretched by skew; pointed, flat and
    // measured ones are not. Two arches of the latter kind leave the skew box disabled, unchecked
    // and showing an angle of 0, while any arch of the former kind keeps the loaded 20.
    const std::vector<Case> cases = {
        {{"Pointed", "Flat"}, false},         {{"True shape", "Pointed"}, false},
        {{"Flat", "Circular"}, true},         {{"Elliptic", "Pointed"}, true},
        {{"Pointed", "Three-centred"}, true},
    };
    for (const Case& c : cases) {
        CStructure s = CircularBridge(2);
        s.SetSkew(20, SkewMode::CentresOnSkew);
        Load(s);
        for (int row = 0; row < 2; ++row)
            grid.SetCellText(row, ArchShapeColumn, c.shapes[row]);
        // The cell texts were set without notifications, so a Live page check is what brings the
        // controls up to date.
        page.Validate(CheckMode::Live);
        const ArchPageControls controls = page.GetControls();
        EXPECT_EQ(controls.skewEnabled, c.enabled) << c.shapes[0] << " " << c.shapes[1];
        EXPECT_EQ(controls.skewChecked, c.enabled);
        EXPECT_EQ(page.GetFieldText(SkewAngleField), c.enabled ? "20" : "0");
    }
}

TEST_F(MultiArchPropPageLogicTest, SkewOffWritesAngleZero)
{
    CStructure s = CircularBridge(1);
    s.SetSkew(25, SkewMode::CentresOnSquare);
    // The loaded skew of 25 enables the skew details before skew is switched off.
    Load(s);
    EXPECT_TRUE(page.GetControls().skewDetailsEnabled);
    page.OnSkewBridge(false);
    EXPECT_EQ(written.GetSkewAngle(), 0);
    EXPECT_FALSE(page.GetControls().skewDetailsEnabled);
    EXPECT_EQ(page.GetFieldText(SkewAngleField), "0");
}

// ---- row operations ----

TEST_F(MultiArchPropPageLogicTest, EachInsertBringsAPierAndShowsIt)
{
    struct Case {
        int arches;
        int current;
        ArchInsert where;
        std::vector<std::string> pierCells;
        std::vector<std::string> lhsX;
        std::vector<double> piers;
        int newCurrent;
    };
    // The first pier is as wide as the ring at both springings (441 mm each) plus 1 mm.
    const std::vector<Case> cases = {
        {1, 0, ArchInsert::Before, {"---", "883"}, {"0", "10883"}, {883}, 0},
        {1, 0, ArchInsert::After, {"---", "883"}, {"0", "10883"}, {883}, 1},
        {2,
         0,
         ArchInsert::After,
         {"---", "1000", "1000"},
         {"0", "11000", "22000"},
         {1000, 1000},
         1},
        {3,
         1,
         ArchInsert::Before,
         {"---", "1000", "1000", "2000"},
         {"0", "11000", "22000", "34000"},
         {1000, 1000, 2000},
         1},
        {3,
         2,
         ArchInsert::After,
         {"---", "1000", "2000", "2000"},
         {"0", "11000", "23000", "35000"},
         {1000, 2000, 2000},
         3},
    };
    // Inserting next to a single arch gives a pier of 883 and a second arch at 10000 + 883 =
    // 10883. With three arches, inserting before row 1 adds a pier of 1000 there, so the later
    // arches shift to 22000 and 22000 + 10000 + 2000 = 34000. Inserting after row 2 adds a pier of
    // 2000 and a fourth arch at 23000 + 10000 + 2000 = 35000.
    for (const Case& c : cases) {
        Load(CircularBridge(c.arches));
        grid.SetCurrentRow(c.current);
        page.InsertArchRow(c.where);
        EXPECT_EQ(Column(ArchPierColumn), c.pierCells) << c.arches << " " << c.current;
        EXPECT_EQ(Column(LhsXColumn), c.lhsX) << c.arches << " " << c.current;
        EXPECT_EQ(Column(ArchNumberColumn).back(), std::to_string(c.arches + 1));
        EXPECT_EQ(page.GetStructure().GetArchCount(), c.arches + 1);
        EXPECT_EQ(PierThicknesses(), c.piers) << c.arches << " " << c.current;
        // Inserting before leaves the current index where it was, so the new row takes it.
        // Inserting after moves the current index one row down, onto the new row.
        EXPECT_EQ(grid.GetCurrentRow(), c.newCurrent);
        EXPECT_TRUE(page.GetControls().deleteEnabled);
    }
}

TEST_F(MultiArchPropPageLogicTest, NoInsertNextToARowThatFailsItsCheck)
{
    // A rise of 6000 exceeds half the 10000 span, so the row check refuses the current row with a
    // message box and the insert does nothing.
    Load(CircularBridge(1));
    grid.SetCellText(0, RiseColumn, "6000");
    messages.Expect("Rise is too big. Must be <= 5000");
    page.InsertArchRow(ArchInsert::After);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(page.GetStructure().GetPierCount(), 0);
}

TEST_F(MultiArchPropPageLogicTest, DeleteTakesThePierOnTheLeftAndClosesUpTheArchesAfter)
{
    struct Case {
        int deleted;
        std::vector<std::string> pierCells;
        std::vector<std::string> lhsX;
        std::vector<double> piers;
        int newCurrent;
    };
    // Arches at 0, 11000, 23000, 36000 on piers 1000, 2000 and 3000.
    const std::vector<Case> cases = {
        {0, {"---", "2000", "3000"}, {"11000", "23000", "36000"}, {2000, 3000}, 0},
        {1, {"---", "2000", "3000"}, {"0", "12000", "25000"}, {2000, 3000}, 1},
        {3, {"---", "1000", "2000"}, {"0", "11000", "23000"}, {1000, 2000}, 2},
    };
    // Deleting the first arch removes the pier of 1000 after it and leaves the other arches where
    // they stood. Deleting the second removes the pier of 1000 on its left and closes up to 0 +
    // 10000 + 2000 = 12000 and 12000 + 10000 + 3000 = 25000. Deleting the last removes the pier of
    // 3000.
    for (const Case& c : cases) {
        Load(CircularBridge(4));
        grid.SetCurrentRow(c.deleted);
        page.OnDelete();
        EXPECT_EQ(Column(ArchNumberColumn), (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_EQ(Column(ArchPierColumn), c.pierCells) << c.deleted;
        EXPECT_EQ(Column(LhsXColumn), c.lhsX) << c.deleted;
        EXPECT_EQ(PierThicknesses(), c.piers) << c.deleted;
        // The current row stays at the deleted index, or moves to the new last row when the last
        // row was deleted.
        EXPECT_EQ(grid.GetCurrentRow(), c.newCurrent);
        EXPECT_EQ(page.GetErrorText(), "") << c.deleted;
        EXPECT_EQ(written.GetArchCount(), 3);
        EXPECT_EQ(written.GetArch(1)->GetLHS().x, std::stod(c.lhsX[1]));
    }
}

TEST_F(MultiArchPropPageLogicTest, TheOnlyArchIsNotDeleted)
{
    Load(CircularBridge(1));
    // With one arch left, delete is refused with an error, and the row and the arch both stay.
    page.OnDelete();
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(page.GetErrorText(), "There must be at least 1 Arch");
    EXPECT_EQ(page.GetStructure().GetArchCount(), 1);
}

TEST_F(MultiArchPropPageLogicTest, MoveSwapsTheArchValuesButNotThePiersOrLhsX)
{
    CStructure s = CircularBridge(3);
    s.GetArch(0)->SetSpan(8000);
    Load(s);
    grid.SetCurrentRow(0);
    // Only the arch values swap; the piers stay in their rows and LHS X is laid out again from the
    // new spans. That gives 0 + 10000 + 1000 = 11000, then 11000 + 8000 + 2000 = 21000.
    page.OnMoveDown();
    EXPECT_EQ(grid.GetCurrentRow(), 1);
    EXPECT_EQ(Column(SpanColumn), (std::vector<std::string>{"10000", "8000", "10000"}));
    EXPECT_EQ(Column(ArchPierColumn), (std::vector<std::string>{"---", "1000", "2000"}));
    EXPECT_EQ(Column(LhsXColumn), (std::vector<std::string>{"0", "11000", "21000"}));
    // Moving back gives spans of 8000, 10000 and 10000, laid out as 0 + 8000 + 1000 = 9000 and
    // 9000 + 10000 + 2000 = 21000. The third arch therefore keeps its start.
    page.OnMoveUp();
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    EXPECT_EQ(Column(SpanColumn), (std::vector<std::string>{"8000", "10000", "10000"}));
    EXPECT_EQ(page.GetStructure().GetArch(2)->GetLHS().x, 21000);
}

TEST_F(MultiArchPropPageLogicTest, AMovedTrueShapeRowAsksForDataAtItsNewPlace)
{
    CStructure s = CircularBridge(2);
    // Measured points spanning 0 to 10000 and rising to 3000, the same span and rise as the
    // circular arch, so the load passes.
    const CTrueShapeData measured({{0, 0}, {2500, 2200}, {5000, 3000}, {7500, 2200}, {10000, 0}},
                                  TrueShapeMethod::XZDistances, 0, 0);
    s.GetArch(0)->SetShape(ArchShape::TrueShape);
    s.GetArch(0)->SetTrueShapeData(&measured);
    Load(s);
    EXPECT_EQ(page.GetErrorText(), "");
    grid.SetCurrentRow(0);
    // The moved row shows its shape at row 1, and the check then asks for data for arch 2.
    page.OnMoveDown();
    EXPECT_EQ(At(1, ArchShapeColumn), "True shape");
    EXPECT_EQ(page.GetErrorText(), "Please add True shape data for arch 2");
}

// ---- measured shapes ----

TEST_F(MultiArchPropPageLogicTest, ChoosingTrueShapeWithoutDataQueuesTheDialog)
{
    Load(CircularBridge(2));
    // Choosing the shape without data hands row 1 to queueTrueShapeEdit and leaves an error until
    // data arrive.
    grid.OnEndEdit(1, ArchShapeColumn, "True shape");
    EXPECT_EQ(queued, std::vector<int>{1});
    EXPECT_EQ(page.GetErrorText(), "Please add True shape data for arch 2");

    dialogAnswer =
        TrueShapeEntry{CTrueShapeData({{0, 0}, {2000, 1800}, {4000, 2500}, {6000, 1800}, {8000, 0}},
                                      TrueShapeMethod::XZDistances, 0, 0),
                       CDoublePoint(11500.7, 250.2)};
    // The answer fills the row: LHS X and Z come from the point, with 11500.7 shown as 11500 and
    // 250.2 as 250, cut to whole millimetres. The span of 8000 comes from the points' x range and
    // the rise of 2500 from their highest z.
    page.OpenTrueShapeDialog(1);
    EXPECT_EQ(At(1, LhsXColumn), "11500");
    EXPECT_EQ(At(1, LhsZColumn), "250");
    EXPECT_EQ(At(1, SpanColumn), "8000");
    EXPECT_EQ(At(1, RiseColumn), "2500");
    EXPECT_EQ(page.GetErrorText(), "");
    ASSERT_NE(written.GetArch(1)->GetTrueShapeData(), nullptr);
    EXPECT_EQ(written.GetArch(1)->GetShape(), ArchShape::TrueShape);
}

TEST_F(MultiArchPropPageLogicTest, CancellingTheDialogChangesNothing)
{
    Load(CircularBridge(1));
    grid.OnEndEdit(0, ArchShapeColumn, "True shape");
    // dialogAnswer is empty, so the dialog returns nothing: the row keeps its LHS X and the arch
    // gets no data.
    page.OpenTrueShapeDialog(0);
    EXPECT_EQ(At(0, LhsXColumn), "0");
    EXPECT_EQ(page.GetStructure().GetArch(0)->GetTrueShapeData(), nullptr);
}

TEST_F(MultiArchPropPageLogicTest, AMeasuredShapeWithoutSpanIsRefusedAndNotWritten)
{
    CStructure s = CircularBridge(1);
    // All points share x = 0, so the data give no span. The load refuses the arch, writes nothing
    // and leaves the span at 10000.
    const CTrueShapeData flatLine({{0, 0}, {0, 1500}, {0, 3000}}, TrueShapeMethod::XZDistances, 0,
                                  0);
    s.GetArch(0)->SetShape(ArchShape::TrueShape);
    s.GetArch(0)->SetTrueShapeData(&flatLine);
    Load(s);
    EXPECT_EQ(page.GetErrorText(),
              "The True shape data for arch 1 give no arch with a span. Check the data points.");
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(page.GetStructure().GetArch(0)->GetSpan(), SPAN);
}

// ---- the row check ----

struct RowCase {
    const char* name;
    std::vector<std::pair<int, std::string>> cells;
    const char* message; // "" passes
    // Columns expected in error after the check, in the ascending order Marked returns. An empty
    // list means no cell is marked, as for a missing shape or missing measured data.
    std::vector<int> marked;
};

TEST_F(MultiArchPropPageLogicTest, TheRowCheckBoundsEveryValueOfItsShape)
{
    // Traced on the loaded span of 10000. The rise may reach half the span, 10001 / 2 cut to 5000.
    // A three-centred quarter rise must lie below the rise and above the circle through the
    // springings and a crown of 2000: that circle's radius is (5000² + 2000²) / 4000 = 7250, so
    // its height at the quarter span is √(7250² − 2500²) − 5250 = 1555.3. A pointed quarter rise
    // at rise 3000 lies between the chord, 1500, and the circle, 2418.7.
    const std::vector<RowCase> cases = {
        {"rise above half the span",
         {{SpanColumn, "10001"}, {RiseColumn, "5001"}},
         "Rise is too big. Must be <= 5000",
         {RiseColumn}},
        {"rise of half the span", {{SpanColumn, "10001"}, {RiseColumn, "5000"}}, "", {}},
        {"longest span", {{SpanColumn, "1000000"}, {RiseColumn, "5000"}}, "", {}},
        {"span too long",
         {{SpanColumn, "1000001"}},
         "Enter a Span less than 1000000",
         {SpanColumn}},
        {"no span", {{SpanColumn, "0"}}, "Enter a positive integer for the Span", {SpanColumn}},
        {"rise too high", {{RiseColumn, "100001"}}, "Enter a Rise less than 100000", {RiseColumn}},
        {"thickest ring",
         {{CrownThicknessColumn, "10000"}, {SpringingThicknessColumn, "10000"}},
         "",
         {}},
        {"crown too thick",
         {{CrownThicknessColumn, "10001"}},
         "Enter a Ring Thickness less than 10000",
         {CrownThicknessColumn}},
        {"springing too thick",
         {{SpringingThicknessColumn, "10001"}},
         "Enter a Ring Thickness less than 10000",
         {SpringingThicknessColumn}},
        {"no crown",
         {{CrownThicknessColumn, ""}},
         "Enter a positive integer for the Crown Ring Thickness",
         {CrownThicknessColumn}},
        {"three-centred on the circle",
         {{ArchShapeColumn, "Three-centred"}, {RiseColumn, "2000"}, {QuarterRiseColumn, "1555"}},
         "Quarter rise is too small for a Three Centred Arch. Must be > 1555",
         {QuarterRiseColumn}},
        {"three-centred above the circle",
         {{ArchShapeColumn, "Three-centred"}, {RiseColumn, "2000"}, {QuarterRiseColumn, "1556"}},
         "",
         {}},
        {"three-centred quarter rise at the rise",
         {{ArchShapeColumn, "Three-centred"}, {RiseColumn, "2000"}, {QuarterRiseColumn, "2000"}},
         "Quarter rise is too big for a Three Centred Arch. Must be < 2000",
         {QuarterRiseColumn}},
        {"pointed on the chord",
         {{ArchShapeColumn, "Pointed"}, {QuarterRiseColumn, "1500"}},
         "Quarter rise is too small for a Pointed Arch. Must be > 1500",
         {QuarterRiseColumn}},
        {"pointed above the chord",
         {{ArchShapeColumn, "Pointed"}, {QuarterRiseColumn, "1501"}},
         "",
         {}},
        {"pointed on the circle",
         {{ArchShapeColumn, "Pointed"}, {QuarterRiseColumn, "2419"}},
         "Quarter rise is too big for a Pointed Arch. Must be < 2419",
         {QuarterRiseColumn}},
        {"pointed below the circle",
         {{ArchShapeColumn, "Pointed"}, {QuarterRiseColumn, "2418"}},
         "",
         {}},
        {"tall pointed on the arc",
         {{ArchShapeColumn, "Pointed"}, {RiseColumn, "6000"}, {QuarterRiseColumn, "4925"}},
         "Quarter rise is too big for a Pointed Arch. Must be < 4925",
         {QuarterRiseColumn}},
        {"tall pointed below the arc",
         {{ArchShapeColumn, "Pointed"}, {RiseColumn, "6000"}, {QuarterRiseColumn, "4924"}},
         "",
         {}},
        // The arc's radius is about rise² / span: squared, it leaves 64 bits.
        {"pointed of 1 mm rising 60 m",
         {{ArchShapeColumn, "Pointed"},
          {SpanColumn, "1"},
          {RiseColumn, "60000"},
          {QuarterRiseColumn, "1"}},
         "Quarter rise is too big for a Pointed Arch. Must be < 1",
         {QuarterRiseColumn}},
        {"pointed of 3 mm rising 100 m",
         {{ArchShapeColumn, "Pointed"},
          {SpanColumn, "3"},
          {RiseColumn, "100000"},
          {QuarterRiseColumn, "1"}},
         "Quarter rise is too big for a Pointed Arch. Must be < 1",
         {QuarterRiseColumn}},
        {"pointed of 10 m rising 100 m",
         {{ArchShapeColumn, "Pointed"}, {RiseColumn, "100000"}, {QuarterRiseColumn, "70755"}},
         "Quarter rise is too big for a Pointed Arch. Must be < 70755",
         {QuarterRiseColumn}},
        {"no mortar loss",
         {{MortarLossColumn, ""}},
         "Enter a non-negative integer for the Mortar Loss",
         {MortarLossColumn}},
        {"mortar loss as thick as the crown",
         {{MortarLossColumn, "500"}},
         "Mortar loss must be less than crown ring thickness.",
         {CrownThicknessColumn, MortarLossColumn}},
        {"flat with two thicknesses",
         {{ArchShapeColumn, "Flat"},
          {CrownThicknessColumn, "500"},
          {SpringingThicknessColumn, "600"}},
         "In flat arches ring thicknesses at crown and springing must be identical.",
         {CrownThicknessColumn, SpringingThicknessColumn}},
        {"springing thinner than the crown",
         {{CrownThicknessColumn, "600"}, {SpringingThicknessColumn, "500"}},
         "Springing ring thickness cannot be less than crown ring thickness.",
         {CrownThicknessColumn, SpringingThicknessColumn}},
        {"springing thicker than the crown",
         {{CrownThicknessColumn, "500"}, {SpringingThicknessColumn, "600"}},
         "",
         {}},
        {"no shape", {{ArchShapeColumn, "Select Shape"}}, "Choose an arch shape for Arch 1.", {}},
        {"lhs x no integer", {{LhsXColumn, "1.5"}}, "Enter an integer for the LHS X", {LhsXColumn}},
        {"lhs z too low",
         {{LhsZColumn, "-1000001"}},
         "Enter a LHS Z value between -1000000 and 1000000",
         {LhsZColumn}},
        {"lhs x too far",
         {{LhsXColumn, "1000001"}},
         "Enter a LHS X value between -1000000 and 1000000",
         {LhsXColumn}},
        {"true shape without data",
         {{ArchShapeColumn, "True shape"}},
         "Please add True shape data for arch 1",
         {}},
    };
    // Each case reloads the one-arch bridge, so cells it does not list keep a span of 10000, a
    // rise of 3000 and 500 at crown and springing. A mortar loss of 500 therefore equals the
    // crown.
    for (const RowCase& c : cases) {
        Load(CircularBridge(1));
        const bool passed = CheckRow(0, c.cells);
        EXPECT_EQ(passed, std::string(c.message).empty()) << c.name;
        EXPECT_EQ(page.GetErrorText(), c.message) << c.name;
        EXPECT_EQ(Marked(0), c.marked) << c.name;
    }
}

TEST_F(MultiArchPropPageLogicTest, APassingRowIsWrittenAsItsShapeTakesIt)
{
    Load(CircularBridge(1));
    // A flat arch needs equal thicknesses, so both are set to 700 to pass.
    ASSERT_TRUE(CheckRow(0, {{ArchShapeColumn, "Flat"},
                             {LhsXColumn, "-200"},
                             {LhsZColumn, "150"},
                             {SpanColumn, "4000"},
                             {CrownThicknessColumn, "700"},
                             {SpringingThicknessColumn, "700"},
                             {MortarLossColumn, "20"}}));
    const CArch& arch = *page.GetStructure().GetArch(0);
    EXPECT_EQ(arch.GetShape(), ArchShape::Flat);
    EXPECT_EQ(arch.GetLHS(), CDoublePoint(-200, 150));
    EXPECT_EQ(arch.GetSpan(), 4000);
    EXPECT_EQ(arch.GetRise(), 3000); // a flat arch keeps the rise it had
    EXPECT_EQ(arch.GetCrownThickness(), 700);
    EXPECT_EQ(arch.GetMortarLoss(), 20);
    EXPECT_EQ(At(0, RiseColumn), "0");
    EXPECT_EQ(At(0, QuarterRiseColumn), "0");
}

TEST_F(MultiArchPropPageLogicTest, ACircularRowShowsTheQuarterRiseOfItsOutline)
{
    Load(CircularBridge(1));
    // The circle is 2418.7 high at the quarter span; read between two joints, a chord lies
    // a little below it.
    EXPECT_EQ(At(0, QuarterRiseColumn), "2416");
}

TEST_F(MultiArchPropPageLogicTest, TheSecondArchMayNotStartInsideTheFirst)
{
    Load(CircularBridge(2));
    // The first arch ends at 0 + 10000, so a second arch starting at 9999 fails. In Live mode the
    // error carries the pier hint and marks LHS X.
    EXPECT_FALSE(CheckRow(1, {{LhsXColumn, "9999"}}));
    EXPECT_EQ(page.GetErrorText(), "LHS:x value in Arch 2 must be >= 10000 (or span in Arch 1 is "
                                   "too large).\nEnter a value in the pier thickness to resolve.");
    EXPECT_EQ(Marked(1), std::vector<int>{LhsXColumn});

    // The recorded view calls are cleared so only the final check's calls remain. Its message box
    // shows the shorter text, and the view opens the editor on row 1, column 2, which is the LHS X
    // cell in this grid.
    view.calls.clear();
    messages.Expect("LHS:x value in Arch 2 must be >= 10000");
    EXPECT_FALSE(page.ValidateRow(1, CheckMode::Final));
    EXPECT_EQ(view.calls, std::vector<std::string>{"edit 1,2"});
}

TEST_F(MultiArchPropPageLogicTest, PierThicknessBounds)
{
    Load(CircularBridge(2));
    // A pier of 0 is allowed and goes into the page's structure at once.
    EXPECT_TRUE(CheckRow(1, {{ArchPierColumn, "0"}}));
    EXPECT_EQ(page.GetStructure().GetPier(0).GetThickness(), 0);

    // In Final mode 100001 brings two expected messages: the bound first, then the general one,
    // which also stays as the error text. The pier keeps the 0 taken before.
    messages.Expect("Enter a Pier Thickness less than 100000");
    messages.Expect("Enter a non-negative integer for the Pier Thickness");
    EXPECT_FALSE(CheckRow(1, {{ArchPierColumn, "100001"}}, CheckMode::Final));
    EXPECT_EQ(page.GetErrorText(), "Enter a non-negative integer for the Pier Thickness");
    EXPECT_EQ(Marked(1), std::vector<int>{ArchPierColumn});
    EXPECT_EQ(page.GetStructure().GetPier(0).GetThickness(), 0);
}

TEST_F(MultiArchPropPageLogicTest, AFailingRowEndsThePageCheckBeforeTheRowsAfterIt)
{
    // Row 0 is checked and taken before row 1 fails on a rise of 7000, more than half the span.
    // Row 2's span of 9000 is never reached, and the page writes nothing.
    Load(CircularBridge(3));
    grid.SetCellText(1, RiseColumn, "7000");
    grid.SetCellText(2, SpanColumn, "9000");
    grid.SetCellText(0, CrownThicknessColumn, "450");
    applied = 0;
    EXPECT_FALSE(page.Validate(CheckMode::Live));
    EXPECT_EQ(page.GetErrorText(), "Rise is too big. Must be <= 5000");
    EXPECT_EQ(page.GetStructure().GetArch(0)->GetCrownThickness(), 450);
    EXPECT_EQ(page.GetStructure().GetArch(2)->GetSpan(), SPAN);
    EXPECT_EQ(applied, 0);
}

// ---- the page's fields ----

TEST_F(MultiArchPropPageLogicTest, ThePageFieldsAreBoundedAndFocusedInFinalMode)
{
    struct Case {
        ArchPageField field;
        const char* text;
        const char* message; // "" passes
    };
    // Each bound is inclusive: 60°, 45 kN/m³ and 1 MPa pass, while 61, 0.99 and 40.01 fail. An
    // empty angle fails like an out-of-range one.
    const std::vector<Case> cases = {
        {SkewAngleField, "61", "Enter a valid skew between 0 and 60 degrees"},
        {SkewAngleField, "60", ""},
        {SkewAngleField, "", "Enter a valid skew between 0 and 60 degrees"},
        {MasonryUnitWeightField, "0.99",
         "Enter a valid masonry unit weight between 1.00 and 45.00 kN/m^3"},
        {MasonryUnitWeightField, "45", ""},
        {MasonryStrengthField, "40.01",
         "Enter a valid masonry strength between 1.00 and 40.00 MPa"},
        {MasonryStrengthField, "1", ""},
    };
    for (const Case& c : cases) {
        Load(CircularBridge(1));
        // Skew is switched on first, so the angle field is active in every case.
        page.OnSkewBridge(true);
        page.OnFieldChanged(c.field, c.text);
        // Cleared after the edit so only focus requests from the final check are counted: a
        // refusal focuses its own field, and a pass focuses none.
        focused.clear();
        const bool refused = *c.message != '\0';
        if (refused)
            messages.Expect(c.message);
        EXPECT_EQ(page.Validate(CheckMode::Final), !refused) << c.text;
        EXPECT_EQ(page.GetErrorText(), c.message) << c.text;
        EXPECT_EQ(focused,
                  refused ? std::vector<ArchPageField>{c.field} : std::vector<ArchPageField>{})
            << c.text;
    }
}

TEST_F(MultiArchPropPageLogicTest, TheMasonryValuesGoIntoEveryArch)
{
    // One strength and one unit weight are entered for the page, and both written arches carry
    // them.
    Load(CircularBridge(2));
    page.OnFieldChanged(MasonryStrengthField, "7.5");
    page.OnFieldChanged(MasonryUnitWeightField, "21.25");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(written.GetArch(i)->GetStrength(), 7.5);
        EXPECT_EQ(written.GetArch(i)->GetUnitWeight(), 21.25);
    }
}

} // namespace

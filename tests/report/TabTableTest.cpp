// Report table: rows through the formatter, lines, measuring into tab stops and drawing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/StringIds.h"
#include "report/TabTable.h"

namespace {

// Every byte is 10 units wide, 12 in bold; lines are 17 high with 3 of external leading.
class FakeCanvas : public ITextCanvas {
public:
    // Records one DrawText call; the defaulted equality lets a test compare the whole list of
    // calls at once.
    struct Drawn {
        int x;
        int y;
        std::string text;
        bool bold;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };

    int LineHeight() const override { return 17 + 3; }
    int TextWidth(const std::string& text, bool bold) const override
    {
        // Width depends only on byte count and boldness, so the spacer "WW" is 20 and a bold
        // "1.00" is 48.
        return static_cast<int>(text.size()) * (bold ? 12 : 10);
    }
    void DrawText(int x, int y, const std::string& text, bool bold) override
    {
        drawn.push_back({x, y, text, bold});
    }

    std::vector<Drawn> drawn;
};

// AddRow formats printf-style, so "%%" becomes "%"; AppendRow stores the row as given and leaves
// "%%" and "%d" alone.
TEST(TabTableTest, RowsPassThroughTheFormatter)
{
    struct Case {
        const char* name;
        std::string (*make)();
        std::string expected;
    };
    const Case cases[] = {
        {"percent without arguments",
         [] {
             TabTable t;
             t.AddRow("\t[kN]\t[kN]\t[%%]");
             return t.GetRows()[0];
         },
         "\t[kN]\t[kN]\t[%]"},
        {"point row",
         [] {
             TabTable t;
             t.AddRow("%.0f\t%.0f", 1234.6, -20.2);
             return t.GetRows()[0];
         },
         "1235\t-20"},
        {"string and doubles",
         [] {
             TabTable t;
             t.AddRow("%s\t%.0f\t%.2f\t%d", "Left abutment", 1000.0, 2.5, 7);
             return t.GetRows()[0];
         },
         "Left abutment\t1000\t2.50\t7"},
        {"ready row is not formatted",
         [] {
             TabTable t;
             t.AppendRow("100%%\t%d");
             return t.GetRows()[0];
         },
         "100%%\t%d"},
        {"empty row",
         [] {
             TabTable t;
             t.AddRow("%s", "");
             return t.GetRows()[0];
         },
         ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.make(), c.expected) << c.name;
}

TEST(TabTableTest, LongRowIsFormattedWhole)
{
    // A 5000-byte cell checks that the formatted row keeps every byte.
    const std::string cell(5000, 'x');
    TabTable t;
    t.AddRow("%s\t%s", cell.c_str(), "end");
    EXPECT_EQ(t.GetRows()[0], cell + "\tend");
}

TEST(TabTableTest, LinesCountTheTitleFirst)
{
    TabTable titled("ROAD", false);
    titled.AppendRow("a");
    titled.AppendRow("b");
    EXPECT_EQ(titled.GetLineCount(), 3);
    EXPECT_EQ(titled.GetLine(0), "ROAD");
    EXPECT_EQ(titled.GetLine(2), "b");
    EXPECT_THROW(titled.GetLine(3), std::invalid_argument);
    EXPECT_THROW(titled.GetLine(-1), std::invalid_argument);

    TabTable untitled;
    untitled.AppendRow("a");
    EXPECT_EQ(untitled.GetLineCount(), 1);
    EXPECT_EQ(untitled.GetLine(0), "a");
    EXPECT_THROW(untitled.GetLine(1), std::invalid_argument);
}

TEST(TabTableTest, TitleFromTheStringTable)
{
    EXPECT_EQ(TabTable(IDS_SAFETY_FACTORS_TITLE, false).GetTitle(), "SAFETY FACTORS");
    // An id the string table gives no text for yields an empty title, and an empty title adds no
    // line.
    const TabTable missing(1u, false);
    EXPECT_EQ(missing.GetTitle(), "");
    EXPECT_EQ(missing.GetLineCount(), 0);
}

TEST(TabTableTest, MeasureTakesTheWidestCellOfEveryColumn)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool singleColumn;
        std::vector<int> stops; // spacer "WW" = 20, left offset 10
    };
    // Each stop is the previous stop (offset 10 first) plus the widest cell of that column plus
    // the spacer; the title is not measured. First case: "abcd" 40 gives 10+40+20=70, "c" gives
    // 70+10+20=100, "x" gives 130. A single column takes the widest cell of any column, "cdef", so
    // 70.
    const Case cases[] = {
        {"rows of different lengths", {"ab\tc", "abcd", "\t\tx"}, false, {70, 100, 130}},
        {"trailing tab adds an empty column", {"Fill\tphi\t"}, false, {70, 120, 140}},
        {"single column gathers every cell", {"ab\tcdef", "abc"}, true, {70}},
        {"no rows", {}, false, {10}},
    };
    FakeCanvas canvas;
    for (const Case& c : cases) {
        TabTable t("A VERY LONG TITLE THAT DOES NOT COUNT", c.singleColumn);
        for (const std::string& row : c.rows)
            t.AppendRow(row);
        const TextExtent extent = t.Measure(canvas, "WW", 10, false);
        EXPECT_EQ(t.GetTabStops(), c.stops) << c.name;
        EXPECT_EQ(extent.width, c.stops.back()) << c.name;
        EXPECT_EQ(extent.height, static_cast<int>(c.rows.size()) * 20) << c.name;
    }
}

TEST(TabTableTest, MeasureKeepsItsResultUntilAskedToRecompute)
{
    FakeCanvas canvas;
    TabTable t("T", false);
    t.AppendRow("abc");
    // "abc" is 30, so the stop is 10+30+20=60 and one row is 20 high.
    EXPECT_EQ(t.Measure(canvas, "WW", 10, false), (TextExtent{60, 20}));
    t.AppendRow("abcdefgh\tx");
    // Without the recompute flag, Measure returns the stored extent and stops even though a wider
    // row was added and the spacer and offset changed.
    EXPECT_EQ(t.Measure(canvas, "N", 0, false), (TextExtent{60, 20}));
    EXPECT_EQ(t.GetTabStops(), std::vector<int>{60});
    // Recomputed with spacer "N" (10) and offset 0: "abcdefgh" 80 gives 90, and "x" gives
    // 90+10+10=110; two rows are 40 high.
    EXPECT_EQ(t.Measure(canvas, "N", 0, true), (TextExtent{110, 40}));
    EXPECT_EQ(t.GetTabStops(), (std::vector<int>{90, 110}));
    t.ClearTabStops();
    // Clearing the stops forces a new measurement with no recompute flag: offset 5, empty spacer,
    // 5+80=85, then 85+10=95.
    EXPECT_EQ(t.Measure(canvas, "", 5, false), (TextExtent{95, 40}));
}

TEST(TabTableTest, DrawLinePlacesCellsOnTabStopsWithBoldCells)
{
    FakeCanvas canvas;
    TabTable t("SAFETY", false);
    t.AppendRow("Live\tDead\tSteel");
    t.AppendRow("1.90\t1.20\t1.00");
    // The first argument is the column and the second the line, so these mark "Live" and the last
    // cell "1.00".
    t.AddBoldCell(0, 1);
    t.AddBoldCell(2, 2);
    t.Measure(canvas, "WW", 10, false); // stops 70, 130, 200
    ASSERT_EQ(t.GetTabStops(), (std::vector<int>{70, 130, 200}));

    // The result is the x of the last cell plus its drawn width: "Steel" at 130 is 50 wide, while
    // bold "1.00" is 48.
    EXPECT_EQ(t.DrawLine(1, canvas, 10, 50), 130 + 50);
    EXPECT_EQ(t.DrawLine(2, canvas, 10, 70), 130 + 48);
    const std::vector<FakeCanvas::Drawn> expected = {
        {10, 50, "Live", true},  {70, 50, "Dead", false}, {130, 50, "Steel", false},
        {10, 70, "1.90", false}, {70, 70, "1.20", false}, {130, 70, "1.00", true}};
    EXPECT_EQ(canvas.drawn, expected);
}

TEST(TabTableTest, TitleIsDrawnBoldAsTabbedTextFromTabOriginOne)
{
    FakeCanvas canvas;
    TabTable t("AB\tC", false);
    t.AppendRow("abcdef\tx");
    t.Measure(canvas, "", 0, false); // stops 60, 70
    // Stops are 60 and 70 with no spacer or offset; the bold title's tab jumps to stop 60 plus the
    // origin 1, so "C" lands at 61 and ends at 73, which is 68 past x.
    EXPECT_EQ(t.DrawLine(0, canvas, 5, 2), 61 + 12 - 5);
    const std::vector<FakeCanvas::Drawn> expected = {{5, 2, "AB", true}, {61, 2, "C", true}};
    EXPECT_EQ(canvas.drawn, expected);
    // Tabbed width is the last cell's stop plus its plain width: "C" after stop 60, "x" after stop
    // 70.
    EXPECT_EQ(t.GetTabbedWidth(0, canvas), 60 + 10);
    EXPECT_EQ(t.GetTabbedWidth(1, canvas), 70 + 10);
}

TEST(TabTableTest, CellWithoutATabStopThrows)
{
    FakeCanvas canvas;
    TabTable unmeasured("T", false);
    unmeasured.AppendRow("one");
    unmeasured.AppendRow("a\tb");
    // A one-cell line needs no stop and draws 30 wide, but the second cell of "a\tb" has no stop
    // to go to.
    EXPECT_EQ(unmeasured.DrawLine(1, canvas, 0, 0), 30);
    EXPECT_THROW(unmeasured.DrawLine(2, canvas, 0, 0), std::invalid_argument);

    TabTable single("T", true);
    single.AppendRow("a\tb\tc");
    single.Measure(canvas, "", 0, false); // one stop
    // A single-column table gets one stop, so a three-cell row cannot be drawn until it is
    // measured again as columns with the recompute flag.
    EXPECT_THROW(single.DrawLine(1, canvas, 0, 0), std::invalid_argument);
    single.SetSingleColumn(false);
    single.Measure(canvas, "", 0, true);
    EXPECT_NO_THROW(single.DrawLine(1, canvas, 0, 0));
}

TEST(TabTableTest, CopyKeepsRowsStopsAndBoldCells)
{
    FakeCanvas canvas;
    TabTable t("T", false);
    t.AppendRow("a\tbb");
    t.AddBoldCell(1, 1);
    t.Measure(canvas, "", 0, false);
    // The copy must carry rows, title, measured stops and bold cells, so a copied report draws
    // like the original.
    const TabTable copy = t;
    EXPECT_EQ(copy.GetRows(), t.GetRows());
    EXPECT_EQ(copy.GetTitle(), "T");
    EXPECT_EQ(copy.GetTabStops(), t.GetTabStops());
    EXPECT_TRUE(copy.IsBoldCell(1, 1));
    EXPECT_FALSE(copy.IsBoldCell(1, 0));
}

} // namespace

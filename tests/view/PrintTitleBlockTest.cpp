// The printed title block: its three tables, its height against the notes, and where the
// frame, the lines, the tables and the notes go.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "view/PrintTitleBlock.h"

using print_test::FakePrintFonts;
using print_test::FindText;
using print_test::Sheet;

namespace {

// Fake Arial 8 pt: lines 26 (text 24), characters 8, indent 8. On the sheet the page
// rectangle is (100, 100, 2900, 1900); the frame grows it by 5 (half a millimetre).
// Default document: details 64 × 50 ("Date" only), factors 240 × 206, loads 56 × 76.
constexpr int kFactorsHeight = 206;

// Wraps GetRows so that EXPECT_EQ compares whole row lists; each row is its cells joined by tabs,
// as in "Bridge name\tMill Lane".
std::vector<std::string> Rows(const TabTable& table)
{
    return table.GetRows();
}

// Adds count active loads, built with the same arguments apart from the name, in order L01, L02
// and so on; a count of 0 adds none, which leaves the loads table showing only "None".
void AddLoads(CTolvanDoc& doc, int count)
{
    for (int j = 1; j <= count; ++j) {
        // The zero pad keeps names below 10 at two digits: j = 1 gives "L01", j = 25 gives "L25".
        const std::string name = (j < 10 ? "L0" : "L") + std::to_string(j);
        doc.AddActiveLoad(std::make_unique<CLoad>(name, 1, 10.0));
    }
}

// Joins count paragraphs "note 0" to "note <count-1>" with CR LF between them and none at the end,
// so 3 gives "note 0\r\nnote 1\r\nnote 2" and 0 gives an empty string.
std::string Paragraphs(int count)
{
    std::string notes;
    for (int i = 0; i < count; ++i)
        notes += (i ? "\r\n" : "") + std::string("note ") + std::to_string(i);
    return notes;
}

} // namespace

// Empty texts get no row, but the Date row always comes last, even as "Date\t" when the date is
// empty; the rows follow a fixed order and never the order of the fields.
TEST(PrintTitleBlockTest, DetailsListOnlyTheTextsGivenThenTheDate)
{
    BridgeDetails some;
    some.bridgeName = "Mill Lane";
    some.companyName = "Stone & Co";
    some.date = "01 May 2020";
    // The aggregate follows BridgeDetails' member order (number, creator, checker, reviser, date,
    // name, location, company), which is not the printed order.
    BridgeDetails all{"17", "Ann", "Bob", "Cy", "02 June 2021", "Ford", "Upton", "Co"};
    struct Case {
        const char* name;
        BridgeDetails details;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"empty texts", BridgeDetails{}, {"Date\t"}},
        {"some texts",
         some,
         {"Bridge name\tMill Lane", "Company name\tStone & Co", "Date\t01 May 2020"}},
        {"every text",
         all,
         {"Bridge name\tFord", "Bridge number\t17", "Bridge location\tUpton", "Creator name\tAnn",
          "Checker name\tBob", "Reviser name\tCy", "Company name\tCo", "Date\t02 June 2021"}},
    };
    for (const Case& c : cases) {
        const TabTable table = CPrintTitleBlock::BuildDetailsTable(c.details);
        // The details table has no title, so its first row starts where the other tables put their
        // titles.
        EXPECT_EQ(table.GetTitle(), "") << c.name;
        EXPECT_EQ(Rows(table), c.rows) << c.name;
    }
}

// Each factor prints with two decimals (1.9 as "1.90", 1.0 as "1.00") in a fixed order that begins
// with live load and load effect, not in the order the setters run; the surfacing label keeps a
// space before its tab.
TEST(PrintTitleBlockTest, FactorsWithTwoDecimals)
{
    CFactors factors;
    factors.SetDeadLoad(1.15);
    factors.SetSuperimposedDeadLoad(1.2);
    factors.SetSurfacing(1.75);
    factors.SetLiveLoad(1.9);
    factors.SetLoadEffect(1.0);
    factors.SetMaterialStrength(1.05);
    const TabTable table = CPrintTitleBlock::BuildFactorsTable(factors);
    EXPECT_EQ(table.GetTitle(), "Partial Factors");
    EXPECT_EQ(Rows(table),
              (std::vector<std::string>{"Live load\t1.90", "Load effect\t1.00", "Dead load\t1.15",
                                        "Superimposed dead load\t1.20", "Surfacing \t1.75",
                                        "Material strength\t1.05"}));
}

TEST(PrintTitleBlockTest, LoadsListTheFirstTwentyFive)
{
    struct Case {
        int loads;
        std::size_t rows;
        const char* last;
    };
    // Zero loads give the single row "None" with no header; otherwise two header rows come before
    // the loads, so 1 load gives 3 rows and 25 give 27, while 26 still give 27 because only the
    // first 25 are listed.
    const Case cases[] = {{0, 1, "None"}, {1, 3, "L01\t0"}, {25, 27, "L25\t0"}, {26, 27, "L25\t0"}};
    for (const Case& c : cases) {
        CTolvanDoc doc;
        AddLoads(doc, c.loads);
        const TabTable table = CPrintTitleBlock::BuildLoadsTable(doc);
        EXPECT_EQ(table.GetTitle(), "Loads");
        ASSERT_EQ(table.GetRows().size(), c.rows) << c.loads << " loads";
        EXPECT_EQ(table.GetRows().back(), c.last) << c.loads << " loads";
        // The header rows only exist when there are loads, so they are not checked for 0.
        if (c.loads > 0) {
            EXPECT_EQ(table.GetRows()[0], "Name\tPosition");
            EXPECT_EQ(table.GetRows()[1], "\t[mm]");
        }
    }
}

// The block's height is the larger of the tallest table and the notes, with the notes cut off at
// half the page.
TEST(PrintTitleBlockTest, BlockAsHighAsItsTallestTableOrItsNotes)
{
    struct Case {
        const char* name;
        int loads;
        int paragraphs;
        int height;
    };
    // Empty or 3 short notes (3 × 24 + 52 = 124) stay below the factors' 206; 26 loads give 27 ×
    // 26 + 24 + 26 = 752; 20 notes give 20 × 24 + 52 = 532; and 1000 notes stop at 35 lines, since
    // (900 − 52) / 24 is 35.3, giving 892.
    const Case cases[] = {
        {"empty notes", 0, 0, kFactorsHeight},
        {"short notes", 0, 3, kFactorsHeight},
        {"loads table tallest", 26, 0, 27 * 26 + 24 + 26},
        {"long notes", 0, 20, 20 * 24 + 2 * 26},
        // Notes stop where the block would pass half the page: (900 - 52) / 24 lines.
        {"notes longer than half the page", 0, 1000, 35 * 24 + 2 * 26},
    };
    const FakePrintFonts fonts;
    for (const Case& c : cases) {
        CTolvanDoc doc;
        AddLoads(doc, c.loads);
        doc.SetNotes(Paragraphs(c.paragraphs));
        const CPrintTitleBlock block(doc, Sheet(), fonts);
        // The page rectangle keeps its sides and its top, and the block takes its height off the
        // bottom: with empty notes the bottom is 1900 − 206 = 1694.
        EXPECT_EQ(block.ComputePageLayout(), (CRect{100, 100, 2900, 1900 - c.height})) << c.name;
    }
}

TEST(PrintTitleBlockTest, FrameLinesTablesAndNotesInTheirBoxes)
{
    CTolvanDoc doc;
    doc.SetNotes("first line\nsecond line");
    const FakePrintFonts fonts;
    CPrintTitleBlock block(doc, Sheet(), fonts);
    CDisplayList list;
    block.Draw(list);
    const std::vector<DlPrimitive>& items = list.GetItems();
    // At least five items: the frame and the four lines checked below.
    ASSERT_GE(items.size(), 5u);
    // The frame is the page rectangle grown by 5 on every side, drawn with a black pen 5 wide and
    // a hollow brush so that it does not cover what is under it.
    EXPECT_EQ(items[0].kind, DlKind::Polygon);
    EXPECT_EQ(items[0].points,
              (std::vector<CPoint>{{95, 95}, {2905, 95}, {2905, 1905}, {95, 1905}}));
    EXPECT_EQ(items[0].pen, DlPen::Make(DlPenStyle::Solid, 5, 0x000000));
    EXPECT_EQ(items[0].brush.style, DlBrushStyle::Hollow);

    // With the default document the factors table is the tallest, so the block's top line lies at
    // 1905 − 206 = 1699.
    const int top = 1905 - kFactorsHeight; // the block's upper line
    // The top line spans the frame; the details divider sits 64 (the details width) left of the
    // right edge at 2841, and the next dividers sit at 335 and 575, each 240 apart, even though
    // the loads table is only 56 wide.
    const std::vector<std::vector<CPoint>> lines = {{{95, top}, {2905, top}},
                                                    {{2905 - 64, 1905}, {2905 - 64, top}},
                                                    {{95 + 240, 1905}, {95 + 240, top}},
                                                    {{95 + 480, 1905}, {95 + 480, top}}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(items[i + 1].kind, DlKind::Polyline);
        EXPECT_EQ(items[i + 1].points, lines[i]) << "line " << i;
    }

    // Each table starts 12 below the top line, at 1711; titles are bold, rows below a title start
    // 26 lower, and notes lines then step by 24 (text height without leading), as "second line"
    // shows.
    const int y0 = top + 12;
    struct Placed {
        const char* text;
        CPoint at;
        bool bold;
    };
    // Every text starts 8 (the indent) right of its column's left edge: 2849, 103, 343 and 583.
    const Placed placed[] = {
        {"Date", {2841 + 8, y0}, false},       {"Partial Factors", {95 + 8, y0}, true},
        {"Live load", {103, y0 + 26}, false},  {"Loads", {95 + 8 + 240, y0}, true},
        {"None", {343, y0 + 26}, false},       {"Notes", {95 + 480 + 8, y0}, true},
        {"first line", {583, y0 + 26}, false}, {"second line", {583, y0 + 26 + 24}, false},
    };
    for (const Placed& p : placed) {
        // FindText returns the first match, so the expected texts must each appear only once in
        // the list.
        const DlPrimitive* text = FindText(list, p.text);
        ASSERT_TRUE(text) << p.text;
        EXPECT_EQ(text->points[0], p.at) << p.text;
        EXPECT_EQ(text->font.bold, p.bold) << p.text;
        EXPECT_EQ(text->font.pointSize, 8.0) << p.text;
    }
}

// The printed report pages: page counts from the report's own lines, lines per page, the
// lines of each page at their places, centred or from the left edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintTestSupport.h"
#include "view/ReportPages.h"

using print_test::FakePrintFonts;
using print_test::Sheet;
using print_test::Texts;

namespace {

// Report lines are 22 high: 1800 / 22 = 81 lines on a page of the sheet.
constexpr int kPerPage = 81;

// One untitled table of n rows "r0" .. "r<n-1>".
std::vector<TabTable> Lines(int n, const std::string& title = "")
{
    // An empty title adds no line, so Lines(n) gives n report lines, while a title such as "TWO"
    // adds one more (101 lines for 100 rows).
    TabTable table(title, false);
    for (int i = 0; i < n; ++i)
        table.AppendRow("r" + std::to_string(i));
    return {table};
}

} // namespace

TEST(ReportPagesTest, PagesFollowTheReportsLines)
{
    struct Case {
        int lines;
        int pages;
    };
    // The counts fit 1 + ceil(lines / 81), with at least one report page: 0 and 1 lines give 2, 81
    // gives 2, 82 gives 3, and 163 gives 4.
    const Case cases[] = {{0, 2}, {1, 2}, {kPerPage, 2}, {kPerPage + 1, 3}, {2 * kPerPage + 1, 4}};
    const FakePrintFonts fonts;
    for (const Case& c : cases) {
        std::vector<TabTable> tables = Lines(c.lines);
        const CReportPages pages(tables, Sheet(), fonts);
        EXPECT_EQ(pages.GetLinesPerPage(), kPerPage);
        EXPECT_EQ(pages.GetReportLines(), c.lines);
        EXPECT_EQ(pages.GetPageCount(), c.pages) << c.lines << " lines";
    }
}

// On a paper 221 high the page rectangle is only 221 − 200 = 21 high, less than one 22-high line,
// so there are no lines per page and no pages.
TEST(ReportPagesTest, PageTooShortForOneLineHasNoPages)
{
    std::vector<TabTable> tables = Lines(10);
    const FakePrintFonts fonts;
    const CReportPages pages(tables, Sheet(0, 3000, 221), fonts);
    EXPECT_EQ(pages.GetLinesPerPage(), 0);
    EXPECT_EQ(pages.GetPageCount(), 0);
    CDisplayList list;
    // Even page 2, the first report page elsewhere, draws nothing when no line fits.
    CReportPages(tables, Sheet(0, 3000, 221), fonts).DrawPage(2, list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ReportPagesTest, EachPageCarriesItsLinesFromTheTop)
{
    TabTable first("ONE", false);
    first.AppendRow("a\tb");
    first.AppendRow("");
    // ONE gives title, "a\tb" and an empty row (3 lines); TWO gives 101, so 104 lines need 1 +
    // ceil(104 / 81) = 3 pages.
    std::vector<TabTable> tables{first, Lines(100, "TWO")[0]}; // 3 + 101 lines
    const FakePrintFonts fonts;
    CReportPages pages(tables, Sheet(), fonts);
    ASSERT_EQ(pages.GetPageCount(), 3);
    // Widest line 21 ("a" and "N", then "b"; "ONE"; "r99"), centred on 3000.
    EXPECT_EQ(pages.GetWidestLine(), 21);
    // The widest line is centred by integer division: (3000 − 21) / 2 = 1489.
    const int left = (3000 - 21) / 2;
    EXPECT_EQ(pages.GetReportLeft(), left);

    CDisplayList second;
    pages.DrawPage(2, second);
    const auto texts = Texts(second);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0]->text, "ONE");
    EXPECT_TRUE(texts[0]->font.bold);
    EXPECT_EQ(texts[0]->points[0], (CPoint{left, 100}));
    EXPECT_EQ(texts[1]->text, "a");
    EXPECT_EQ(texts[1]->points[0], (CPoint{left, 122}));
    EXPECT_EQ(texts[2]->text, "b");
    // The tab moves "b" 14 right of the line's start.
    EXPECT_EQ(texts[2]->points[0], (CPoint{left + 14, 122}));
    EXPECT_EQ(texts[3]->text, "TWO");
    EXPECT_EQ(texts[3]->points[0], (CPoint{left, 100 + 3 * 22}));
    EXPECT_EQ(texts.back()->text, "r76"); // overall line 80
    EXPECT_EQ(texts.back()->points[0].y, 100 + 80 * 22);

    CDisplayList third;
    pages.DrawPage(3, third);
    const auto rest = Texts(third);
    ASSERT_EQ(rest.size(), 23u); // overall lines 81 to 103
    EXPECT_EQ(rest.front()->text, "r77");
    EXPECT_EQ(rest.front()->points[0], (CPoint{left, 100}));
    EXPECT_EQ(rest.back()->text, "r99");
    EXPECT_EQ(rest.back()->font, CReportPages::Font());

    CDisplayList beyond;
    pages.DrawPage(4, beyond);
    // Page 4 is past the page count, and page 1 carries no report lines, so neither draws
    // anything.
    pages.DrawPage(1, beyond);
    EXPECT_TRUE(beyond.IsEmpty());
    // Laying out the pages leaves no tab stops on the caller's tables.
    for (const TabTable& table : tables)
        EXPECT_TRUE(table.GetTabStops().empty());
}

TEST(ReportPagesTest, LineWiderThanThePrintableAreaStartsAtItsLeftEdge)
{
    std::vector<TabTable> tables = Lines(0);
    tables[0].AppendRow(std::string(500, 'x')); // 3500 wide on a sheet of 3000
    const FakePrintFonts fonts;
    CReportPages pages(tables, Sheet(), fonts);
    // Centring 3500 on 3000 would give (3000 − 3500) / 2 = −250, so the report starts at the
    // printable area's left edge, 0, instead.
    EXPECT_EQ(pages.GetReportLeft(), 0);
    CDisplayList list;
    pages.DrawPage(2, list);
    // The empty title draws nothing, so the one long line is the only item.
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetItems()[0].points[0], (CPoint{0, 100}));
}

// Page geometry of printing: margins against the unprintable margin, lines per page, page
// counts and where the report lines start.
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "view/PrintLayout.h"

using print_test::Sheet;

namespace {

// Takes the device by value and returns the changed copy, so each case starts from its own sheet.
PrintDevice WithDpi(PrintDevice d, int dpiX, int dpiY)
{
    d.dpiX = dpiX;
    d.dpiY = dpiY;
    return d;
}

} // namespace

TEST(PrintLayoutTest, PageRectKeepsTenMillimetresOrTheUnprintableMargin)
{
    PrintDevice uneven = Sheet();
    uneven.offsetX = 30;
    uneven.width = 2900; // 70 unprintable at the right
    struct Case {
        const char* name;
        PrintDevice device;
        CRect expected;
    };
    // Each margin is 100 units less the unprintable margin and never below 0: 100 - 50 = 50, and
    // 150 gives 0 at the sides while the top stays at 50. In the uneven case the left margin is
    // 100 - 30 = 70 and the right edge is 2900 - (100 - 70) = 2870. A doubled resolution across
    // doubles the side margins to 200.
    const Case cases[] = {
        {"no unprintable margin", Sheet(), {100, 100, 2900, 1900}},
        {"smaller unprintable margin", Sheet(50), {50, 50, 2850, 1850}},
        {"larger unprintable margin", Sheet(150), {0, 50, 2700, 1700}},
        {"margin that pushes the header down", Sheet(80), {20, 50, 2820, 1820}},
        {"uneven margins", uneven, {70, 100, 2870, 1900}},
        {"finer across than down", WithDpi(Sheet(), 508, 254), {200, 100, 2800, 1900}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPrintLayout::PageRect(c.device), c.expected) << c.name;
}

TEST(PrintLayoutTest, PagesAreTheDrawingAndEnoughForTheReport)
{
    struct Case {
        int lines;
        int perPage;
        int pages;
    };
    // One page holds the drawing, and report pages are added in whole pages, at least one even for
    // 0 lines. For example, 82 lines at 81 per page need 2 report pages, so 3 pages in all. A
    // count of 0 lines per page gives 0 pages.
    const Case cases[] = {
        {0, 81, 2},   {1, 81, 2}, {81, 81, 2}, {82, 81, 3},
        {163, 81, 4}, {5, 1, 6},  {5, 0, 0},   {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPrintLayout::PageCount(c.lines, c.perPage), c.pages)
            << c.lines << " lines, " << c.perPage << " per page";
}

TEST(PrintLayoutTest, LinesPerPageFillThePageRectangle)
{
    struct Case {
        const char* name;
        PrintDevice device;
        int lineHeight;
        int expected;
    };
    // The count is the page rectangle's height divided by the line height, rounded down: 1800 / 22
    // is 81 and 1650 / 22 is 75. A sheet 222 high leaves 22 between its margins, which is exactly
    // one line.
    const Case cases[] = {
        {"1800 high", Sheet(), 22, 81},
        {"1650 high under a larger margin", Sheet(150), 22, 75},
        {"exactly one line", Sheet(0, 3000, 222), 22, 1},
        {"too short for one line", Sheet(0, 3000, 221), 22, 0},
        {"shorter than its margins", Sheet(0, 3000, 150), 22, 0},
        {"no line height", Sheet(), 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPrintLayout::LinesPerPage(c.device, c.lineHeight), c.expected) << c.name;
}

TEST(PrintLayoutTest, ReportCentredWhenItFitsElseAtTheLeftEdge)
{
    struct Case {
        const char* name;
        PrintDevice device;
        int widest;
        int expected;
    };
    // The report is centred over the whole printable width, not the page rectangle, and starts at
    // 0 when it is too wide: (3000 - 800) / 2 = 1100, and under a 150 margin (2700 - 700) / 2 =
    // 1000.
    const Case cases[] = {
        {"narrow", Sheet(), 800, 1100},
        {"into the margins", Sheet(), 2900, 50},
        {"as wide as the printable area", Sheet(), 3000, 0},
        {"wider than the printable area", Sheet(), 3001, 0},
        {"narrow under a larger margin", Sheet(150), 700, 1000},
        {"wider under a larger margin", Sheet(150), 5000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPrintLayout::ReportLeft(c.device, c.widest), c.expected) << c.name;
}

TEST(PrintLayoutTest, HeaderKeepsFiveMillimetresFromTheTopEdge)
{
    struct Case {
        const char* name;
        PrintDevice device;
        int expected;
    };
    // The header sits 50 units below the paper's top edge, less the unprintable margin and not
    // below 0. It is scaled by the vertical resolution only.
    const Case cases[] = {
        {"no unprintable margin", Sheet(), 50},
        {"smaller unprintable margin", Sheet(30), 20},
        {"larger unprintable margin", Sheet(80), 0},
        {"millimetres taken down", WithDpi(Sheet(), 508, 254), 50},
        {"finer down than across", WithDpi(Sheet(), 254, 508), 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPrintLayout::HeaderTop(c.device), c.expected) << c.name;
}

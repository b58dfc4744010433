// The printed page header: its three texts, the page numbers within the printed range, the
// rule from page 2 on and English dates in every locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "PrintTestSupport.h"
#include "view/PageHeader.h"
#include "view/ReportPages.h"

using print_test::FindText;
using print_test::Sheet;

namespace {

const PrintTime kWhen{2024, 3, 5, 9, 7};

// Draws one header into a fresh list; the tests vary only the page info, the rule flag and the
// device, which defaults to the test sheet.
CDisplayList Header(const PrintPageInfo& info, bool rule, const PrintDevice& device = Sheet())
{
    CDisplayList list;
    CPageHeader::Draw("bridge.brg", device, info, kWhen, CReportPages::Font(), 22, rule, list);
    return list;
}

} // namespace

TEST(PageHeaderTest, TextsAtTheLeftMiddleAndRightOfThePage)
{
    const CDisplayList list = Header(PrintPageInfo{1, 1, 3, 3}, false);
    ASSERT_EQ(list.GetCount(), 3u);
    const DlPrimitive* printed = FindText(list, "Printed on 05 March 2024 09:07");
    const DlPrimitive* page = FindText(list, "Page 1 of 3");
    const DlPrimitive* name = FindText(list, "bridge.brg");
    ASSERT_TRUE(printed && page && name);
    // On the default sheet the texts sit at the page rectangle's edges 100 and 2900 and at its
    // middle 1500, at the header top 50, matching the layout tests.
    EXPECT_EQ(printed->points[0], (CPoint{100, 50}));
    EXPECT_EQ(printed->hAlign, DlHAlign::Left);
    EXPECT_EQ(page->points[0], (CPoint{2900, 50}));
    EXPECT_EQ(page->hAlign, DlHAlign::Right);
    EXPECT_EQ(name->points[0], (CPoint{1500, 50}));
    EXPECT_EQ(name->hAlign, DlHAlign::Centre);
    EXPECT_EQ(printed->font, CReportPages::Font());
    EXPECT_EQ(printed->vAlign, DlVAlign::Top);
}

TEST(PageHeaderTest, RuleUnderTheTextsOnlyWhenAsked)
{
    const CDisplayList first = Header(PrintPageInfo{1, 1, 3, 3}, false);
    EXPECT_EQ(first.GetCount(), 3u);
    // With the rule flag set, a polyline follows the three texts, so it is the last item.
    const CDisplayList later = Header(PrintPageInfo{2, 1, 3, 3}, true);
    ASSERT_EQ(later.GetCount(), 4u);
    const DlPrimitive& rule = later.GetItems().back();
    EXPECT_EQ(rule.kind, DlKind::Polyline);
    EXPECT_EQ(rule.points, (std::vector<CPoint>{{100, 74}, {2900, 74}}));
    EXPECT_EQ(rule.pen, DlPen::Make(DlPenStyle::Solid, 0, 0x000000));
}

TEST(PageHeaderTest, PageNumbersCountWithinThePrintedRange)
{
    struct Case {
        PrintPageInfo info;
        const char* expected;
    };
    // The number is the page minus the range start plus one, out of the range length: {3, 2, 4, 4}
    // gives 3 - 2 + 1 = 2 of 3. In the last case the range end 999 is cut to the fourth field, 5,
    // so the range holds 4 pages.
    const Case cases[] = {
        {{1, 1, 3, 3}, "Page 1 of 3"},
        {{3, 1, 3, 3}, "Page 3 of 3"},
        {{3, 2, 4, 4}, "Page 2 of 3"},
        {{2, 2, 999, 5}, "Page 1 of 4"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(FindText(Header(c.info, true), c.expected)) << c.expected;
}

TEST(PageHeaderTest, DatesInEnglishWhateverTheLocale)
{
    // The previous LC_TIME is copied into a string at once, because a later setlocale call may
    // overwrite what the returned pointer refers to; it is restored at the end.
    const std::string previous = std::setlocale(LC_TIME, nullptr);
    // If this locale is not installed, setlocale leaves the current one in place and the checks
    // still run.
    std::setlocale(LC_TIME, "de_DE.UTF-8");
    const char* const months[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(CPageHeader::DateText(PrintTime{2023, m, 28, 23, 59}),
                  "28 " + std::string(months[m - 1]) + " 2023");
    // Hours run to 23, and both fields keep two digits, as 09:07 shows.
    EXPECT_EQ(CPageHeader::TimeText(PrintTime{2023, 1, 1, 23, 59}), "23:59");
    EXPECT_EQ(CPageHeader::TimeText(kWhen), "09:07");
    std::setlocale(LC_TIME, previous.c_str());
}

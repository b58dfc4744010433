// The text view's screen drawing: only the lines in the painted band, each at its place, and
// the scroll area that follows the report and the widest line drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/TextViewLogic.h"

namespace {

// Every byte is 10 units wide.
class RecordingCanvas : public ITextCanvas {
public:
    // One recorded DrawText call: where it was and what it drew.
    struct Drawn {
        int x;
        int y;
        std::string text;
    };
    // A fixed line height of 20, while the logic is built with its own 20 as well; the bold flag
    // does not change widths.
    int LineHeight() const override { return 20; }
    int TextWidth(const std::string& text, bool) const override
    {
        return static_cast<int>(text.size()) * 10;
    }
    void DrawText(int x, int y, const std::string& text, bool) override
    {
        drawn.push_back({x, y, text});
    }
    std::vector<Drawn> drawn;
};

// "HEAD" with rows "r0" .. "r<n-1>"; a table of n + 1 lines.
TabTable Rows(const std::string& title, int n)
{
    // The title plus n rows, so n + 1 lines, as long as the title is not empty.
    TabTable table(title, false);
    for (int i = 0; i < n; ++i)
        table.AppendRow("r" + std::to_string(i));
    return table;
}

} // namespace

TEST(TextViewLogicTest, VisibleLinesMeetThePaintedBand)
{
    struct Case {
        int top;
        int bottom;
        int total;
        int first;
        int last;
    };
    // With 10-high lines, the last line is cut to total − 1 (480..600 of 50 gives 48..49, and
    // 0..100 of 5 gives 0..4); no lines, or an empty band such as 40..40, give last < first.
    const Case cases[] = {
        {0, 100, 50, 0, 10},    {95, 205, 50, 9, 21}, {0, 100, 5, 0, 4},
        {480, 600, 50, 48, 49}, {0, 100, 0, 0, -1},   {40, 40, 50, 0, -1},
    };
    for (const Case& c : cases) {
        const CTextViewLogic::LineRange r =
            CTextViewLogic::VisibleLines(c.top, c.bottom, 10, c.total);
        // For empty ranges only last < first is required, since first may be any value.
        if (c.last < c.first) {
            EXPECT_LT(r.last, r.first) << c.top << ".." << c.bottom;
            continue;
        }
        EXPECT_EQ(r.first, c.first) << c.top << ".." << c.bottom;
        EXPECT_EQ(r.last, c.last) << c.top << ".." << c.bottom;
    }
}

TEST(TextViewLogicTest, DrawsOnlyTheBandsLinesAtTheirPlaces)
{
    std::vector<TabTable> tables{Rows("ONE", 2), Rows("TWO", 5)};
    CTextViewLogic logic(20);
    RecordingCanvas canvas;
    logic.Draw(tables, canvas, 40, 100); // lines 2 to 5
    // 3 + 6 = 9 lines, so the scroll height is 9 × 20 = 180.
    EXPECT_EQ(logic.GetTotalLines(), 9);
    EXPECT_EQ(logic.GetScrollHeight(), 180);
    ASSERT_EQ(canvas.drawn.size(), 4u);
    const char* const expected[] = {"r1", "TWO", "r0", "r1"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(canvas.drawn[i].text, expected[i]);
        EXPECT_EQ(canvas.drawn[i].x, 10);
        EXPECT_EQ(canvas.drawn[i].y, (i + 2) * 20 + 2);
    }
}

TEST(TextViewLogicTest, ScrollWidthGrowsWithTheWidestLineDrawn)
{
    TabTable wide("T", false);
    wide.AppendRow("short");
    wide.AppendRow(std::string(30, 'x')); // 300 wide
    std::vector<TabTable> tables{wide};
    CTextViewLogic logic(20);
    RecordingCanvas canvas;
    logic.Draw(tables, canvas, 0, 20); // title and "short" only
    // After the title and the 50-wide "short" are drawn the width is 100; the 300-wide line, drawn
    // once, makes it 320, and a later narrower draw keeps 320, so the width never shrinks.
    EXPECT_EQ(logic.GetScrollWidth(), 100);
    logic.Draw(tables, canvas, 0, 60);
    EXPECT_EQ(logic.GetScrollWidth(), 10 + 300 + 10);
    logic.Draw(tables, canvas, 0, 20);
    EXPECT_EQ(logic.GetScrollWidth(), 320);
}

TEST(TextViewLogicTest, EmptyReportDrawsNothing)
{
    std::vector<TabTable> tables;
    CTextViewLogic logic(20);
    RecordingCanvas canvas;
    logic.Draw(tables, canvas, 0, 500);
    // No tables means no lines and no scroll height, and nothing reaches the canvas.
    EXPECT_TRUE(canvas.drawn.empty());
    EXPECT_EQ(logic.GetTotalLines(), 0);
    EXPECT_EQ(logic.GetScrollHeight(), 0);
}

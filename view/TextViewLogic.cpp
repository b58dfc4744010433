// The text view's drawing of the report.
#include "view/TextViewLogic.h"

#include <algorithm>

#include "view/ReportPages.h"

namespace {

// The spacer for on-screen measuring; the printed report passes its own.
const char* const kSpacer = "WW";

} // namespace

CTextViewLogic::LineRange CTextViewLogic::VisibleLines(int clipTop, int clipBottom, int lineHeight,
                                                       int totalLines)
{
    LineRange range;
    if (lineHeight <= 0 || totalLines <= 0 || clipBottom <= clipTop)
        return range;
    // Dividing by the line height finds the line under each clip edge, with the bottom edge
    // rounded up. Example: lineHeight 15, clip 40 to 100 and 20 lines give first 2 and last 7.
    range.first = std::max(0, clipTop / lineHeight);
    range.last = std::min((clipBottom + lineHeight - 1) / lineHeight, totalLines - 1);
    return range;
}

// The line height is at least 1, so the scroll height grows with every counted line.
CTextViewLogic::CTextViewLogic(int lineHeight) : m_lineHeight(std::max(1, lineHeight))
{}

void CTextViewLogic::Count(const std::vector<TabTable>& tables)
{
    m_totalLines = CReportPages::CountLines(tables);
    m_scrollHeight = m_totalLines * m_lineHeight;
}

void CTextViewLogic::Draw(std::vector<TabTable>& tables, ITextCanvas& canvas, int clipTop,
                          int clipBottom)
{
    // Counting on every draw keeps the total and the scroll height in step with the tables as they
    // are now.
    Count(tables);
    const LineRange range = VisibleLines(clipTop, clipBottom, m_lineHeight, m_totalLines);
    if (range.last < range.first)
        return;
    int start = 0; // overall index of the table's line 0
    for (TabTable& table : tables) {
        const int count = table.GetLineCount();
        if (start <= range.last && start + count > range.first)
            DrawTable(table, start, range, canvas);
        start += count;
    }
}

void CTextViewLogic::DrawTable(TabTable& table, int start, const LineRange& range,
                               ITextCanvas& canvas)
{
    table.Measure(canvas, kSpacer, kLeft, false);
    const int count = table.GetLineCount();
    for (int v = std::max(range.first, start); v <= std::min(range.last, start + count - 1); ++v) {
        const int line = v - start;
        const int drawn = table.DrawLine(line, canvas, kLeft, v * m_lineHeight + kTop);
        const bool title = line == 0 && !table.GetTitle().empty();
        // A title line's returned value gets kLeft added; any other line's value is used as it is.
        // The scroll width only grows, to the right edge plus a kLeft margin. Example: a row
        // returning 410 makes it at least 420.
        const int right = title ? kLeft + drawn : drawn;
        m_scrollWidth = std::max(m_scrollWidth, right + kLeft);
    }
}

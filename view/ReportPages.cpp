// The printed report pages.
#include "view/ReportPages.h"

#include <algorithm>

#include "view/DisplayListCanvas.h"

namespace {

// The spacer given to every Measure call of the printed report, in the width pass and in each
// page's pass alike, so both passes find the same column layout.
const char* const kSpacer = "N";

} // namespace

int CReportPages::CountLines(const std::vector<TabTable>& tables)
{
    int lines = 0;
    for (const TabTable& table : tables)
        lines += table.GetLineCount();
    return lines;
}

CReportPages::CReportPages(std::vector<TabTable>& tables, const PrintDevice& device,
                           const IPrintFonts& fonts)
    : m_tables(tables), m_device(device), m_fonts(fonts)
{
    // Must run first, because LinesPerPage needs m_lineHeight and ReportLeft needs m_widestLine,
    // and both are set here.
    MeasureLines();
    m_linesPerPage = CPrintLayout::LinesPerPage(device, m_lineHeight);
    m_reportLeft = CPrintLayout::ReportLeft(device, m_widestLine);
    m_top = CPrintLayout::PageRect(device).top;
}

void CReportPages::MeasureLines()
{
    // Without a display list the canvas only measures.
    const CDisplayListCanvas canvas(m_fonts, Font(), nullptr);
    m_lineHeight = canvas.LineHeight();
    for (TabTable& table : m_tables) {
        // Measured from x 0, so m_widestLine is a plain width that ReportLeft can place on the
        // page.
        table.Measure(canvas, kSpacer, 0, true);
        for (int i = 0; i < table.GetLineCount(); ++i)
            m_widestLine = std::max(m_widestLine, table.GetTabbedWidth(i, canvas));
        table.ClearTabStops();
        m_reportLines += table.GetLineCount();
    }
}

void CReportPages::DrawPage(int page, CDisplayList& out)
{
    if (page < 2 || m_linesPerPage <= 0)
        return;
    const int first = (page - 2) * m_linesPerPage;
    const int last = std::min(first + m_linesPerPage - 1, m_reportLines - 1);
    CDisplayListCanvas canvas(m_fonts, Font(), &out);
    int start = 0; // overall index of the table's line 0
    for (TabTable& table : m_tables) {
        const int count = table.GetLineCount();
        if (start <= last && start + count > first) {
            // The tab stops are measured with single-column mode off, and the table's own setting
            // is put back before drawing.
            const bool singleColumn = table.IsSingleColumn();
            table.SetSingleColumn(false);
            table.Measure(canvas, kSpacer, m_reportLeft, true);
            table.SetSingleColumn(singleColumn);
            // Report line t sits t − first line heights below the page top.
            for (int t = std::max(first, start); t <= std::min(last, start + count - 1); ++t)
                table.DrawLine(t - start, canvas, m_reportLeft, m_top + (t - first) * m_lineHeight);
            table.ClearTabStops();
        }
        start += count;
    }
}

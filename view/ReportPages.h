// The text report on the printed pages after the drawing page: measured once when printing
// begins, then drawn page by page, one line per line height, centred when it fits the page.
#pragma once

#include <vector>

#include "report/TabTable.h"
#include "view/DisplayList.h"
#include "view/PrintFonts.h"
#include "view/PrintLayout.h"

class CReportPages {
public:
    // Arial 6.6 pt.
    static DlFont Font() { return DlFont{"Arial", 6.6, false}; }
    // Lines of the tables: their rows, and one more for each title.
    static int CountLines(const std::vector<TabTable>& tables);

    // Measures every line of the tables on the device; their tab stops are emptied again.
    // tables and fonts must outlive the pages.
    CReportPages(std::vector<TabTable>& tables, const PrintDevice& device,
                 const IPrintFonts& fonts);

    int GetLineHeight() const { return m_lineHeight; }
    int GetReportLines() const { return m_reportLines; }
    int GetWidestLine() const { return m_widestLine; }
    // 0 when the page rectangle is too short for one line.
    int GetLinesPerPage() const { return m_linesPerPage; }
    // The drawing page and the report pages; 0 when no line fits a page.
    int GetPageCount() const { return CPrintLayout::PageCount(m_reportLines, m_linesPerPage); }
    int GetReportLeft() const { return m_reportLeft; }

    // The report lines of page 2 or later; a page past the report draws nothing.
    void DrawPage(int page, CDisplayList& out);

private:
    void MeasureLines();

    std::vector<TabTable>& m_tables;
    PrintDevice m_device;
    const IPrintFonts& m_fonts;
    int m_lineHeight = 0;
    int m_reportLines = 0;
    int m_widestLine = 0;
    int m_linesPerPage = 0;
    int m_reportLeft = 0;
    int m_top = 0;
};

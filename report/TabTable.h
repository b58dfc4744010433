// One titled table of the text report: lines whose cells are separated by tabs, with bold
// cells, measured into tab stops and drawn line by line on a text device.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "report/TextMetrics.h"

// Width and height in device units.
struct TextExtent {
    int width = 0;
    int height = 0;
    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// Line 0 is the title when the title is not empty, otherwise the first row; the rows follow.
// Line indices outside the table throw std::invalid_argument.
class TabTable {
public:
    // Empty title, single-column flag cleared, no rows, no tab stops, extent 0.
    TabTable() = default;
    TabTable(const std::string& title, bool singleColumn);
    // The title is the string-table text of titleId (empty when it has none).
    TabTable(unsigned titleId, bool singleColumn);

    // Formats one row with printf conversions (C locale) and appends it; a row without arguments is
    // formatted too, so "%%" becomes "%". The format is always a literal of the program.
    void AddRow(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends a ready row as it is.
    void AppendRow(const std::string& row);
    // The cell in this column of this line (line 0 is the title) is drawn bold.
    void AddBoldCell(int column, int line);
    bool IsBoldCell(int column, int line) const;
    const std::vector<std::pair<int, int>>& GetBoldCells() const { return m_boldCells; }

    const std::string& GetTitle() const { return m_title; }
    const std::vector<std::string>& GetRows() const { return m_rows; }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    // Row count, plus 1 when the title is not empty.
    int GetLineCount() const;
    // The text of a line as drawn.
    const std::string& GetLine(int line) const;

    bool IsSingleColumn() const { return m_singleColumn; }
    void SetSingleColumn(bool singleColumn) { m_singleColumn = singleColumn; }

    // Entry k is the right edge of column k; empty until measured.
    const std::vector<int>& GetTabStops() const { return m_tabStops; }
    void ClearTabStops() { m_tabStops.clear(); }
    const TextExtent& GetExtent() const { return m_extent; }

    // Measures the columns (each cell plus the spacer text), fills the tab stops from
    // leftOffset and returns the extent: the last tab stop by the rows' height (the title line
    // not counted). A measured table returns its cached extent unless recompute is set.
    TextExtent Measure(const ITextMetrics& metrics, const std::string& spacer, int leftOffset,
                       bool recompute);
    // Draws one line at (x, y) and returns the width of a title line, or else the right end
    // of the line's last cell. A cell beyond the tab stops throws std::invalid_argument.
    int DrawLine(int line, ITextCanvas& canvas, int x, int y) const;
    // Width of a line as tabbed text on the tab stops, tabs counted from its start.
    int GetTabbedWidth(int line, const ITextMetrics& metrics) const;

    // Width of tabbed text: each tab moves on to the first stop (tabOrigin + stop) to the
    // right of the text so far; a tab beyond the last stop moves nowhere.
    static int TabbedTextWidth(const ITextMetrics& metrics, const std::string& text,
                               const std::vector<int>& tabStops, int tabOrigin, bool bold);
    // The cells of a line: split at every tab, empty cells kept.
    static std::vector<std::string> SplitCells(const std::string& line);

private:
    bool HasTitle() const { return !m_title.empty(); }
    int DrawTitle(ITextCanvas& canvas, int x, int y) const;
    void AddColumnWidths(const std::string& row, const ITextMetrics& metrics, int spacerWidth,
                         std::vector<int>& widths) const;

    std::vector<std::string> m_rows;
    bool m_singleColumn = false;
    std::string m_title;
    std::vector<int> m_tabStops;
    TextExtent m_extent;
    std::vector<std::pair<int, int>> m_boldCells;
};

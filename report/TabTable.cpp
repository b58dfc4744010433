// One titled table of the text report: rows, bold cells, measuring and drawing.
#include "report/TabTable.h"

#include <algorithm>
#include <cstdarg>
#include <stdexcept>

#include "platform/StringTable.h"
#include "platform/TextFormat.h"

namespace {

// The first tab stop right of pen, or pen when none is.
int NextTabStop(const std::vector<int>& tabStops, int tabOrigin, int pen)
{
    for (int stop : tabStops) {
        if (tabOrigin + stop > pen)
            return tabOrigin + stop;
    }
    return pen;
}

// Lays out tabbed text from x; emit(x, piece) receives every piece between tabs. Returns the
// right end of the text.
template <class Emit>
int LayoutTabbed(const ITextMetrics& metrics, const std::string& text,
                 const std::vector<int>& tabStops, int tabOrigin, bool bold, int x, Emit emit)
{
    int pen = x;
    const std::vector<std::string> pieces = TabTable::SplitCells(text);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0)
            pen = NextTabStop(tabStops, tabOrigin, pen);
        emit(pen, pieces[k]);
        pen += metrics.TextWidth(pieces[k], bold);
    }
    return pen;
}

} // namespace

TabTable::TabTable(const std::string& title, bool singleColumn)
    : m_singleColumn(singleColumn), m_title(title)
{}

TabTable::TabTable(unsigned titleId, bool singleColumn)
    : m_singleColumn(singleColumn), m_title(LoadResourceString(titleId))
{}

void TabTable::AddRow(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_rows.push_back(FormatTextV(format, args));
    va_end(args);
}

void TabTable::AppendRow(const std::string& row)
{
    m_rows.push_back(row);
}

void TabTable::AddBoldCell(int column, int line)
{
    m_boldCells.emplace_back(column, line);
}

bool TabTable::IsBoldCell(int column, int line) const
{
    return std::find(m_boldCells.begin(), m_boldCells.end(), std::make_pair(column, line)) !=
           m_boldCells.end();
}

int TabTable::GetLineCount() const
{
    return GetRowCount() + (HasTitle() ? 1 : 0);
}

const std::string& TabTable::GetLine(int line) const
{
    if (line < 0 || line >= GetLineCount())
        throw std::invalid_argument("Table line index out of range");
    if (HasTitle())
        return line == 0 ? m_title : m_rows[static_cast<std::size_t>(line - 1)];
    return m_rows[static_cast<std::size_t>(line)];
}

std::vector<std::string> TabTable::SplitCells(const std::string& line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

void TabTable::AddColumnWidths(const std::string& row, const ITextMetrics& metrics, int spacerWidth,
                               std::vector<int>& widths) const
{
    const std::vector<std::string> cells = SplitCells(row);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int width = metrics.TextWidth(cells[k], false) + spacerWidth;
        const std::size_t column = m_singleColumn ? 0 : k;
        if (column >= widths.size())
            widths.resize(column + 1, 0);
        widths[column] = std::max(widths[column], width);
    }
}

TextExtent TabTable::Measure(const ITextMetrics& metrics, const std::string& spacer, int leftOffset,
                             bool recompute)
{
    if (!m_tabStops.empty()) {
        if (!recompute)
            return m_extent;
        m_tabStops.clear();
    }
    const int lineHeight = metrics.LineHeight();
    m_extent.height = GetRowCount() * lineHeight;
    const int spacerWidth = metrics.TextWidth(spacer, false);
    std::vector<int> widths;
    for (const std::string& row : m_rows)
        AddColumnWidths(row, metrics, spacerWidth, widths);
    if (widths.empty())
        widths.push_back(0);
    int edge = leftOffset;
    for (int width : widths) {
        edge += width;
        m_tabStops.push_back(edge);
    }
    m_extent.width = m_tabStops.back();
    return m_extent;
}

int TabTable::DrawTitle(ITextCanvas& canvas, int x, int y) const
{
    const int end = LayoutTabbed(
        canvas, m_title, m_tabStops, 1, true, x,
        [&](int px, const std::string& piece) { canvas.DrawText(px, y, piece, true); });
    return end - x;
}

int TabTable::DrawLine(int line, ITextCanvas& canvas, int x, int y) const
{
    if (line == 0 && HasTitle())
        return DrawTitle(canvas, x, y);
    const std::vector<std::string> cells = SplitCells(GetLine(line));
    int right = x;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k > m_tabStops.size())
            throw std::invalid_argument("Table cell without a tab stop");
        const int cellX = k == 0 ? x : m_tabStops[k - 1];
        const bool bold = IsBoldCell(static_cast<int>(k), line);
        canvas.DrawText(cellX, y, cells[k], bold);
        right = cellX + canvas.TextWidth(cells[k], bold);
    }
    return right;
}

int TabTable::GetTabbedWidth(int line, const ITextMetrics& metrics) const
{
    return TabbedTextWidth(metrics, GetLine(line), m_tabStops, 0, false);
}

int TabTable::TabbedTextWidth(const ITextMetrics& metrics, const std::string& text,
                              const std::vector<int>& tabStops, int tabOrigin, bool bold)
{
    return LayoutTabbed(metrics, text, tabStops, tabOrigin, bold, 0,
                        [](int, const std::string&) {});
}

// Per-cell marks and colours of a grid, grown on demand.
#include "input/grid/CellMarks.h"

#include <cstddef>

namespace {

// Rows are added empty, and only the target row is widened, padded with fill. Setting (2, 3) on an
// empty table gives three rows. Rows 0 and 1 are empty, and row 2 holds four entries, the first
// three equal to fill.
template <typename T>
void SetEntry(std::vector<std::vector<T>>& table, int row, int column, T value, T fill)
{
    if (row < 0 || column < 0)
        return;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    if (table.size() <= r)
        table.resize(r + 1);
    if (table[r].size() <= c)
        table[r].resize(c + 1, fill);
    table[r][c] = value;
}

// Any cell past the end of its row, or past the last row, reads as absent.
template <typename T>
std::optional<T> GetEntry(const std::vector<std::vector<T>>& table, int row, int column)
{
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= table.size())
        return std::nullopt;
    const std::vector<T>& entries = table[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= entries.size())
        return std::nullopt;
    return entries[static_cast<std::size_t>(column)];
}

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

} // namespace

// Bold leaves the switch and uses the return after it, so every path returns a table.
CCellMarks::Table<char>& CCellMarks::MarkTable(CellMark mark)
{
    switch (mark) {
    case CellMark::Disabled: return m_disabled;
    case CellMark::Error: return m_error;
    case CellMark::Bold: break;
    }
    return m_bold;
}

const CCellMarks::Table<char>& CCellMarks::MarkTable(CellMark mark) const
{
    // The non-const overload only selects a member and changes nothing. Casting away const here
    // just reuses that selection.
    return const_cast<CCellMarks*>(this)->MarkTable(mark);
}

void CCellMarks::SetMark(CellMark mark, int row, int column, bool on)
{
    SetEntry<char>(MarkTable(mark), row, column, on ? 1 : 0, 0);
}

void CCellMarks::SetBkColor(int row, int column, COLORREF colour)
{
    SetEntry(m_bkColours, row, column, colour, WHITE);
}

void CCellMarks::SetTextColor(int row, int column, COLORREF colour)
{
    SetEntry(m_textColours, row, column, colour, BLACK);
}

bool CCellMarks::HasMark(CellMark mark, int row, int column) const
{
    return GetEntry(MarkTable(mark), row, column).value_or(0) != 0;
}

// Cells that only padding created read as white, not as absent. Only cells beyond the row's end
// give nullopt.
std::optional<COLORREF> CCellMarks::GetBkColor(int row, int column) const
{
    return GetEntry(m_bkColours, row, column);
}

std::optional<COLORREF> CCellMarks::GetTextColor(int row, int column) const
{
    return GetEntry(m_textColours, row, column);
}

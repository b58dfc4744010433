// The five per-cell tables of a grid: disabled, error and bold marks, background and text
// colours. Each is indexed by row and column, grows on demand and is never shifted when rows
// are inserted or deleted (owners set their marks again).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;
constexpr COLORREF RGB(unsigned red, unsigned green, unsigned blue)
{
    return red | (green << 8) | (blue << 16);
}

enum class CellMark { Disabled, Error, Bold };

class CCellMarks {
public:
    // Setting at (row, column) first adds empty rows up to that row, then extends that row up to
    // that column with no mark, white backgrounds and black texts. Negative indices do nothing.
    void SetMark(CellMark mark, int row, int column, bool on);
    void SetBkColor(int row, int column, COLORREF colour);
    void SetTextColor(int row, int column, COLORREF colour);

    // A cell outside a table has no mark and no colour of its own.
    bool HasMark(CellMark mark, int row, int column) const;
    std::optional<COLORREF> GetBkColor(int row, int column) const;
    std::optional<COLORREF> GetTextColor(int row, int column) const;

private:
    template <typename T>
    using Table = std::vector<std::vector<T>>;

    Table<char>& MarkTable(CellMark mark);
    const Table<char>& MarkTable(CellMark mark) const;

    Table<char> m_disabled;
    Table<char> m_error;
    Table<char> m_bold;
    Table<COLORREF> m_bkColours;
    Table<COLORREF> m_textColours;
};

// The copying of an edited cell into the other rows of its column.
#include "input/grid/SameForAllCopy.h"

#include "input/grid/TableGrid.h"
#include "input/grid/TableOwner.h"

CSameForAllCopy::CSameForAllCopy(CTableGrid& grid) : m_grid(grid)
{}

// Keystrokes copy as they change the cell; the end or the cancel of the edit finishes it.
void CSameForAllCopy::OnCellEdited(const CCellEdit& edit, bool sameForAll)
{
    const CCellID cell = edit.cell;
    if (!m_grid.IsCell(cell.row, cell.col)) {
        Reset();
        return;
    }
    const std::string text = m_grid.GetFullCellText(cell.row, cell.col);
    if (edit.kind != CellEditKind::Cancel && sameForAll && text != edit.before) {
        if (cell != m_cell)
            Remember(edit);
        CopyToOtherRows();
    }
    if (edit.kind == CellEditKind::Keystroke)
        return;
    if (cell == m_cell && LeftAsItBegan(text))
        RestoreOtherRows();
    Reset();
}

void CSameForAllCopy::Reset()
{
    m_cell = CCellID();
    m_before.clear();
}

void CSameForAllCopy::Remember(const CCellEdit& edit)
{
    m_cell = edit.cell;
    m_before.clear();
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        m_before.push_back(row == m_cell.row ? edit.before
                                             : m_grid.GetFullCellText(row, m_cell.col));
}

void CSameForAllCopy::CopyToOtherRows()
{
    const std::string text = m_grid.GetFullCellText(m_cell.row, m_cell.col);
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        if (row != m_cell.row)
            m_grid.SetCellText(row, m_cell.col, text);
    }
}

// Rows that came or went since the first copy have no texts of before to take back.
bool CSameForAllCopy::LeftAsItBegan(const std::string& text) const
{
    return static_cast<int>(m_before.size()) == m_grid.GetRowCount() &&
           text == m_before[static_cast<std::size_t>(m_cell.row)];
}

void CSameForAllCopy::RestoreOtherRows()
{
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        if (row != m_cell.row)
            m_grid.SetCellText(row, m_cell.col, m_before[static_cast<std::size_t>(row)]);
    }
}

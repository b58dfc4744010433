// The copying of an edited cell into the other rows of its column.
#include "input/SameForAllCopy.h"

#include "input/TableGrid.h"
#include "input/TableOwner.h"

CSameForAllCopy::CSameForAllCopy(CTableGrid& grid) : m_grid(grid)
{}

// An edit copies while it changes its cell; it ends with the end of the edit or its cancel.
void CSameForAllCopy::OnCellEdited(const CCellEdit& edit, bool sameForAll)
{
    if (edit.kind == CellEditKind::Cancel) {
        if (edit.cell == m_cell)
            RestoreOtherRows();
        Reset();
        return;
    }
    if (sameForAll && edit.changed && m_grid.IsCell(edit.cell.row, edit.cell.col))
        CopyToOtherRows(edit.cell);
    if (edit.kind == CellEditKind::End)
        Reset();
}

void CSameForAllCopy::Reset()
{
    m_cell = CCellID();
    m_before.clear();
}

void CSameForAllCopy::CopyToOtherRows(CCellID cell)
{
    if (cell != m_cell) {
        m_cell = cell;
        m_before.clear();
        for (int row = 0; row < m_grid.GetRowCount(); ++row)
            m_before.push_back(m_grid.GetFullCellText(row, cell.col));
    }
    const std::string text = m_grid.GetFullCellText(cell.row, cell.col);
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        if (row != cell.row)
            m_grid.SetCellText(row, cell.col, text);
    }
}

// Rows that came or went since the first copy have no texts of before to take back.
void CSameForAllCopy::RestoreOtherRows()
{
    if (static_cast<int>(m_before.size()) != m_grid.GetRowCount())
        return;
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        if (row != m_cell.row)
            m_grid.SetCellText(row, m_cell.col, m_before[static_cast<std::size_t>(row)]);
    }
}

// The grid's current cell, its editors and what clicks, keys and edits do to it.
#include "input/grid/TableGrid.h"

#include <algorithm>
#include <utility>

#include "input/grid/TableGridView.h"
#include "input/grid/TableOwner.h"

namespace {

// The piers, road and backing tables hear every keystroke as an end of edit.
bool HearsKeystrokesAsEdits(TableKind kind)
{
    // These tables hear each keystroke through OnCellEdited; the arch table hears keystrokes
    // through OnCellChanged instead.
    return kind == TableKind::Piers || kind == TableKind::Road || kind == TableKind::Backing;
}

bool HearsEdits(TableKind kind)
{
    // Only these four kinds hear the end of an edit; the true-shape and autorun-results tables
    // write their cells without telling the owner.
    return kind == TableKind::Arches || HearsKeystrokesAsEdits(kind);
}

} // namespace

// ---- current cell and row ----

void CTableGrid::SetCurrentCell(CCellID cell)
{
    // Sets the row as well as the column.
    m_current = cell;
    Redraw();
}

int CTableGrid::GetCurrentRow()
{
    // Clamps the stored row itself, so the getter can change state: with 5 rows and row 6 current
    // it becomes 4, and with no rows it becomes -1.
    if (m_current.row >= GetRowCount())
        m_current.row = GetRowCount() - 1;
    return m_current.row;
}

void CTableGrid::SetCurrentRow(int row)
{
    // Any value is stored, even one outside the table; only a valid row is scrolled into view.
    m_current.row = row;
    if (m_highlight && m_view && row >= 0 && row < GetRowCount())
        m_view->ShowRow(row);
    Redraw();
}

void CTableGrid::EnsureCurrentCell()
{
    if (IsCell(m_current.row, m_current.col))
        return;
    // A current row outside the table falls back to row 0; an empty table then finds no cell and
    // nothing changes.
    const int row = m_current.row >= 0 && m_current.row < GetRowCount() ? m_current.row : 0;
    // Column -1 makes the walk start at the first column past the read-only ones. When that row is
    // wholly disabled, the walk goes on to later rows.
    const CCellID first = NextCellRight(CCellID(row, -1));
    if (!IsCell(first.row, first.col))
        return;
    SetCurrentRow(first.row);
    SetCurrentCell(first);
}

// ---- editors ----

void CTableGrid::EditCell(int row, int column)
{
    if (m_view && IsCell(row, column))
        m_view->EditCell(row, column);
}

void CTableGrid::EndEditing()
{
    if (m_view)
        m_view->EndEditing();
}

bool CTableGrid::ShowInPlaceList(int row, int column, const std::vector<std::string>& items,
                                 int initial)
{
    // False without a view or for a cell outside the table.
    return m_view && IsCell(row, column) && m_view->ShowInPlaceList(row, column, items, initial);
}

// The cell becomes current first: ending the last edit may make another cell current.
void CTableGrid::OpenCellEditor(CCellID cell)
{
    SetCurrentCell(cell);
    // Only the arch shape column and the backing type column open a list, each starting at item 0.
    // This method does not check CanOpenEditor; its callers do.
    if (IsShapeColumn(cell.col))
        ShowInPlaceList(cell.row, cell.col, ArchShapeNames(), 0);
    else if (m_kind == TableKind::Backing && cell.col == BACKING_TYPE_COLUMN)
        ShowInPlaceList(cell.row, cell.col, BackingTypeNames(), 0);
    else
        EditCell(cell.row, cell.col);
}

// A cell that the user may open: an editable table, past the read-only columns, not disabled.
bool CTableGrid::CanOpenEditor(CCellID cell) const
{
    return m_editable && IsCell(cell.row, cell.col) && cell.col >= m_readOnlyColumns &&
           !IsCellDisabled(cell.row, cell.col);
}

// ---- mouse ----

int CTableGrid::ColumnLeft(int column) const
{
    int left = 0;
    // The sum of the widths before the column; a column past the end gives the width of the whole
    // table.
    for (int i = 0; i < column && i < GetColumnCount(); ++i)
        left += m_columns[i].width;
    return left;
}

int CTableGrid::TotalWidth() const
{
    return ColumnLeft(GetColumnCount());
}

int CTableGrid::HitTestCell(int x, int y, const CGridViewport& viewport, int& column) const
{
    column = 0;
    // Tests the rows from topRow to topRow + pageRows, capped at the last row, so one partly shown
    // row below the page can be hit as well.
    const int lastRow = std::min(viewport.topRow + viewport.pageRows, GetRowCount() - 1);
    for (int row = std::max(viewport.topRow, 0); row <= lastRow; ++row) {
        const int top = viewport.firstRowTop + (row - viewport.topRow) * viewport.rowHeight;
        // A point right of the last column is outside every row, so a click there hits nothing.
        const bool inRow = y >= top && y < top + viewport.rowHeight && x >= viewport.originX &&
                           x < viewport.originX + TotalWidth();
        if (!inRow)
            continue;
        int left = viewport.originX;
        for (int i = 0; i < GetColumnCount(); ++i) {
            // `<=` gives a shared edge to the left column: with widths 40 and 60 and originX 0, x
            // = 40 hits column 0 and x = 41 hits column 1.
            if (x >= left && x <= left + m_columns[i].width) {
                column = i;
                return row;
            }
            left += m_columns[i].width;
        }
        return -1;
    }
    return -1;
}

void CTableGrid::OnLeftButtonDown(int x, int y, const CGridViewport& viewport)
{
    int column = 0;
    const int row = HitTestCell(x, y, viewport, column);
    if (row < 0)
        return;
    // A click in a read-only column only ends the edit; a click on a disabled cell does nothing to
    // the cell. Either way the row still becomes current when highlighting.
    if (column < m_readOnlyColumns)
        EndEditing();
    else if (!IsCellDisabled(row, column))
        ClickCell(row, column, x, viewport);
    if (m_highlight)
        SetCurrentRow(row);
}

void CTableGrid::ClickCell(int row, int column, int x, const CGridViewport& viewport)
{
    SetCurrentCell(CCellID(row, column));
    if (!m_editable)
        return;
    // The button takes the rightmost rowHeight pixels of the cell: with its right edge at 300 and
    // rows 20 high, x from 280 to 300 opens the true shape instead of the list.
    const int right = viewport.originX + ColumnLeft(column + 1);
    if (HasShapeButton(row, column) && x >= right - viewport.rowHeight)
        NotifyOwner([row](ITableOwner& owner) { owner.EditTrueShape(row); });
    else
        OpenCellEditor(CCellID(row, column));
}

// ---- keys ----

bool CTableGrid::OnKeyDown(GridKey key)
{
    // Without a current row this is -1, so Down moves to row 0 and Up does nothing.
    const int row = GetCurrentRow();
    const CCellID here(row, m_current.col);
    switch (key) {
    case GridKey::Down:
        if (row < GetRowCount() - 1)
            MoveToRow(row + 1);
        break;
    case GridKey::Up:
        if (row > 0)
            MoveToRow(row - 1);
        break;
    // Right and Left report true even when they find no cell; only Tab and Shift+Tab let the focus
    // leave.
    case GridKey::Right: MoveToCell(NextCellRight(here)); break;
    case GridKey::Left: MoveToCell(NextCellLeft(here)); break;
    case GridKey::Tab: return MoveToCell(NextCellRight(here));
    case GridKey::Backtab: return MoveToCell(NextCellLeft(here));
    case GridKey::F2:
        if (CanOpenEditor(here))
            OpenCellEditor(here);
        break;
    // Delete is accepted here and changes nothing.
    case GridKey::Delete: break;
    }
    return true;
}

// Up and Down keep the column; a disabled cell becomes current without an editor.
void CTableGrid::MoveToRow(int row)
{
    SetCurrentRow(row);
    const CCellID cell(row, m_current.col);
    if (CanOpenEditor(cell))
        OpenCellEditor(cell);
}

bool CTableGrid::MoveToCell(CCellID cell)
{
    if (!IsCell(cell.row, cell.col))
        return false;
    // The row changes first, so with the highlight on the new row is scrolled into view before its
    // editor opens.
    if (cell.row != m_current.row)
        SetCurrentRow(cell.row);
    if (CanOpenEditor(cell))
        OpenCellEditor(cell);
    else
        SetCurrentCell(cell);
    return true;
}

// Without a current column the walk starts at the first editable column of the row.
CCellID CTableGrid::NextCellRight(CCellID from) const
{
    if (from.row < 0 || from.row >= GetRowCount())
        return {};
    // Starts one column to the right, but never inside the read-only columns.
    int column = std::max(from.col + 1, m_readOnlyColumns);
    // Past the last column the walk wraps to the next row's first editable column: with one
    // read-only column and four columns, (0, 3) leads to (1, 1). After the last row it returns an
    // invalid cell.
    for (int row = from.row; row < GetRowCount(); ++row, column = m_readOnlyColumns) {
        for (; column < GetColumnCount(); ++column)
            if (!IsCellDisabled(row, column))
                return {row, column};
    }
    return {};
}

// Without a current column there is nothing to the left.
CCellID CTableGrid::NextCellLeft(CCellID from) const
{
    if (from.row < 0 || from.row >= GetRowCount() || from.col < m_readOnlyColumns)
        return {};
    // A column past the end is treated as the end, so the walk starts at the last column.
    int column = std::min(from.col, GetColumnCount()) - 1;
    // Wraps to the previous row's last column: with one read-only column and four columns, (2, 1)
    // leads to (1, 3). Above row 0 it returns an invalid cell.
    for (int row = from.row; row >= 0; --row, column = GetColumnCount() - 1) {
        for (; column >= m_readOnlyColumns; --column)
            if (!IsCellDisabled(row, column))
                return {row, column};
    }
    return {};
}

// ---- edits ----

void CTableGrid::OnEditorChanged(int row, int column, const std::string& text)
{
    if (!IsCell(row, column))
        return;
    // Each keystroke writes the cell at once; the edit carries the text the cell held before that
    // keystroke.
    const CCellEdit edit{
        {row, column}, text, CellEditKind::Keystroke, WriteCell(row, column, text)};
    if (m_kind == TableKind::Arches)
        NotifyOwner([&](ITableOwner& owner) { owner.OnCellChanged(edit); });
    else if (HearsKeystrokesAsEdits(m_kind))
        NotifyOwner([&](ITableOwner& owner) { owner.OnCellEdited(edit); });
}

AfterEdit CTableGrid::OnEndEdit(int row, int column, const std::string& text)
{
    // A cell that went away while its editor was open is not written, and its edit is not heard.
    const std::string before = IsCell(row, column) ? WriteCell(row, column, text) : "";
    return FinishEdit({{row, column}, text, CellEditKind::End, before});
}

AfterEdit CTableGrid::OnCancelEdit(int row, int column, const std::string& textBefore)
{
    // Puts the text from before the edit back; the edit's `before` then holds the text that was
    // being typed, and its text is empty.
    const std::string before = IsCell(row, column) ? WriteCell(row, column, textBefore) : "";
    return FinishEdit({{row, column}, std::string(), CellEditKind::Cancel, before});
}

// Returns the cell's text before.
std::string CTableGrid::WriteCell(int row, int column, const std::string& text)
{
    // Callers must have checked the cell with IsCell: there is no bounds check here.
    std::string before = std::exchange(m_rows[row][column], text);
    Redraw();
    return before;
}

// The owner hears the end of an edit of a cell that still exists. Only the editor that ended
// closes: one that the owner opened meanwhile (on a cell it refused) stays.
AfterEdit CTableGrid::FinishEdit(const CCellEdit& edit)
{
    if (HearsEdits(m_kind) && IsCell(edit.cell.row, edit.cell.col))
        NotifyOwner([&](ITableOwner& owner) { owner.OnCellEdited(edit); });
    // Over column 0 the editor stays open, and every other column closes it.
    return edit.cell.col == 0 ? AfterEdit::KeepEditor : AfterEdit::CloseEditor;
}

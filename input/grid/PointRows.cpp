// Row operations shared by the road-point and measured-shape tables.
#include "input/grid/PointRows.h"

#include <algorithm>

#include "input/grid/TableGrid.h"
#include "model/Geometry.h"
#include "platform/MessageService.h"

namespace {

// Clamps the index into 0..row count, so an index past the end appends; writing column 0 inserts
// the row, columns 1 and 2 then fill it, and renumbering rewrites every number.
void InsertPointRowAt(CTableGrid& grid, int row)
{
    const int at = std::clamp(row, 0, grid.GetRowCount());
    grid.SetCellText(at, 0, IntToString(at + 1));
    grid.SetCellText(at, 1, "0");
    grid.SetCellText(at, 2, "0");
    grid.RenumberRows();
    grid.SetCurrentRow(at);
    grid.EditCell(at, 1);
}

} // namespace

void InsertPointRowBefore(CTableGrid& grid)
{
    // Without a current row (-1) the row goes to the top; with row 2 current it goes in at index 2
    // and the old row 2 moves down.
    InsertPointRowAt(grid, std::max(grid.GetCurrentRow(), 0));
}

void InsertPointRowAfter(CTableGrid& grid)
{
    // With row 2 current the row lands at index 3; -1 without a current row gives 0, the top.
    InsertPointRowAt(grid, grid.GetCurrentRow() + 1);
}

bool DeletePointRow(CTableGrid& grid)
{
    const int row = grid.GetCurrentRow();
    if (row < 0)
        return false;
    grid.DeleteRow(row);
    grid.RenumberRows();
    // Deleting row 2 of three leaves two rows and makes row 1 current; deleting the only row makes
    // it -1.
    grid.SetCurrentRow(std::min(row, grid.GetRowCount() - 1));
    return true;
}

void ShowPointRows(CTableGrid& grid, const Polyline& points)
{
    grid.DeleteAllRows();
    for (int row = 0; row < static_cast<int>(points.size()); ++row) {
        const CDoublePoint& point = points[static_cast<std::size_t>(row)];
        grid.SetCellText(row, 0, IntToString(row + 1));
        grid.SetCellText(row, 1, WholeNumberText(point.x));
        grid.SetCellText(row, 2, WholeNumberText(point.y));
    }
}

void WarnSkippedPointLines(IMessageService& messages, bool read, bool skipped)
{
    if (read && skipped)
        ShowMessage(messages, POINT_FILE_SKIPPED_MESSAGE, MessageIcon::Warning);
}

// The rows of the point tables (road points, measured shapes): column 0 the 1-based number,
// columns 1 and 2 the two values of a point; inserting, deleting and showing points.
#pragma once

#include <string>

#include "model/DoublePoint.h"

class CTableGrid;
class IMessageService;

inline constexpr const char* POINT_FILE_SKIPPED_MESSAGE =
    "There were errors in the file and one or more lines were skipped";

// A row "n", "0", "0" before the current row (at the top without one), the rows numbered
// again, the new row current and its first value's cell open for editing.
void InsertPointRowBefore(CTableGrid& grid);
// The same after the current row (at the top without one).
void InsertPointRowAfter(CTableGrid& grid);
// The current row deleted, the rows numbered again and the row at the same index (the last
// one when the last was deleted) current. False without a current row.
bool DeletePointRow(CTableGrid& grid);
// One row per point, its values cut to whole numbers.
void ShowPointRows(CTableGrid& grid, const Polyline& points);
// After a point file was offered: the warning when one was read with lines skipped.
void WarnSkippedPointLines(IMessageService& messages, bool read, bool skipped);

// The rows of the point tables (road points, measured shapes): column 0 the 1-based number,
// columns 1 and 2 the two values of a point; inserting, deleting and showing points.
#pragma once

#include <string>

#include "model/DoublePoint.h"

class CTableGrid;

inline constexpr const char* POINT_FILE_SKIPPED_MESSAGE =
    "There were errors in the file and one or more lines were skipped";

// A row "n", "0", "0" at that index, the rows numbered again, the new row current and its
// first value's cell open for editing.
void InsertPointRow(CTableGrid& grid, int row);
// The current row deleted, the rows numbered again and the row at the same index (the last
// one when the last was deleted) current. False without a current row.
bool DeletePointRow(CTableGrid& grid);
// One row per point, its values cut to whole numbers.
void ShowPointRows(CTableGrid& grid, const Polyline& points);
// After a point file was offered: the warning when one was read with lines skipped.
void WarnSkippedPointLines(bool read, bool skipped);

// A value as its cell shows it: cut to a whole number towards zero.
std::string WholeNumberText(double value);

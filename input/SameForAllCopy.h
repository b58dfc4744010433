// The copying behind a "same ... for all" box: the text of a cell that an edit changed goes into
// the same column of every other row, and a cancelled edit gives those rows back the texts they
// had before it. An edit that changes nothing (a click, a focus change, Escape) copies nothing.
#pragma once

#include <string>
#include <vector>

#include "input/CellID.h"

class CTableGrid;
struct CCellEdit;

class CSameForAllCopy {
public:
    explicit CSameForAllCopy(CTableGrid& grid);

    // Every edit of the grid; sameForAll: the box of the edited column is checked.
    void OnCellEdited(const CCellEdit& edit, bool sameForAll);
    // Forgets the edit in progress (the rows were loaded again).
    void Reset();

private:
    void CopyToOtherRows(CCellID cell);
    void RestoreOtherRows();

    CTableGrid& m_grid;
    CCellID m_cell;                    // the cell whose edit in progress has copied
    std::vector<std::string> m_before; // its column's texts before the first copy
};

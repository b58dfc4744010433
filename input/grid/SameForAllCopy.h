// The copying behind a "same ... for all" box: the text of a cell that an edit changed goes into
// the same column of every other row. An edit that leaves its cell as it began (a click, a
// focus change, Escape, the same text typed again) gives those rows back what they had.
#pragma once

#include <string>
#include <vector>

#include "input/grid/CellID.h"

class CTableGrid;
struct CCellEdit;

class CSameForAllCopy {
public:
    explicit CSameForAllCopy(CTableGrid& grid);

    // Every step of an edit of the grid; sameForAll: the box of the edited column is checked.
    void OnCellEdited(const CCellEdit& edit, bool sameForAll);
    // Forgets the edit in progress (the rows were loaded again).
    void Reset();

private:
    void Remember(const CCellEdit& edit);
    void CopyToOtherRows();
    bool LeftAsItBegan(const std::string& text) const;
    void RestoreOtherRows();

    CTableGrid& m_grid;
    CCellID m_cell;                    // the cell whose edit in progress has copied
    std::vector<std::string> m_before; // its column's texts before that edit
};

// What a table's owner (a page or dialog) hears from its grid: cell changes while typing, the
// end of every edit, and the "..." button of a measured-shape cell in the arch table. An owner
// that goes before its grid detaches itself first (CTableGrid::SetOwner(nullptr)): a grid whose
// window closes with an editor open still ends that edit.
#pragma once

#include <string>

#include "input/grid/CellID.h"

// What reached the owner: a keystroke in the text editor, the end of an edit (the text editor
// or the list closed) or a cancelled edit (the cell has its text of before back).
enum class CellEditKind { Keystroke, End, Cancel };

// One step of an edit of a cell, told after the grid wrote the cell.
struct CCellEdit {
    CCellID cell;
    std::string text; // the new text; empty after a cancel
    CellEditKind kind = CellEditKind::End;
    std::string before; // the cell's text before this step
};

class ITableOwner {
public:
    virtual ~ITableOwner() = default;
    // Arch table only: every keystroke in a cell's text editor (the other tables hear
    // OnCellEdited instead).
    virtual void OnCellChanged(const CCellEdit& /*edit*/) {}
    // The end of an edit, or a cancel; the piers, road and backing tables also hear every
    // keystroke here.
    virtual void OnCellEdited(const CCellEdit& edit) = 0;
    // Arch table only: a click on the "..." button of a "True shape" cell.
    virtual void EditTrueShape(int /*row*/) {}
};

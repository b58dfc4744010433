// What a table's owner (a page or dialog) hears from its grid: cell changes while typing, the
// end of every edit, and the "..." button of a measured-shape cell in the arch table. An owner
// that goes before its grid detaches itself first (CTableGrid::SetOwner(nullptr)): a grid whose
// window closes with an editor open still ends that edit.
#pragma once

#include <string>

class ITableOwner {
public:
    virtual ~ITableOwner() = default;
    // Arch table only: every keystroke in a cell's text editor (the other tables hear
    // OnCellEdited instead).
    virtual void OnCellChanged(int /*row*/, int /*column*/, const std::string& /*text*/) {}
    // The end of an edit with the new text, or an empty text after a cancel; the piers, road
    // and backing tables also hear every keystroke here.
    virtual void OnCellEdited(int row, int column, const std::string& text) = 0;
    // Arch table only: a click on the "..." button of a "True shape" cell.
    virtual void EditTrueShape(int /*row*/) {}
};

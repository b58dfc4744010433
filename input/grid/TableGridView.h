// What a grid asks of the window that shows it: to follow its rows and columns, and to open,
// close and place the in-place editors. Each request does nothing unless a view overrides it,
// so a grid without a window opens no editor.
#pragma once

#include <string>
#include <vector>

class ITableGridView {
public:
    virtual ~ITableGridView() = default;

    // Rows and columns: each change is announced before and confirmed after it is made.
    virtual void BeginInsertRow(int /*row*/) {}
    virtual void EndInsertRow() {}
    virtual void BeginRemoveRow(int /*row*/) {}
    virtual void EndRemoveRow() {}
    virtual void BeginReset() {}
    virtual void EndReset() {}
    // Texts, marks or colours changed: redraw the rows.
    virtual void Redraw() {}
    // Column headings, widths or the header's form changed.
    virtual void HeaderChanged() {}

    // Opens the text editor over the cell (nothing when the row cannot be shown or the column
    // is missing or narrower than 5 pixels); makes the cell current through the grid.
    virtual void EditCell(int /*row*/, int /*column*/) {}
    // Opens the drop-down list over the cell with the initial item selected, then the first
    // item that begins with the cell's text; false when the row cannot be shown or the column
    // is missing or narrower than 10 pixels.
    virtual bool ShowInPlaceList(int /*row*/, int /*column*/,
                                 const std::vector<std::string>& /*items*/, int /*initial*/)
    {
        return false;
    }
    // Closes the text editor; one that still has the focus first hands its edit to the grid.
    virtual void EndEditing() {}
    // Scrolls the row into view.
    virtual void ShowRow(int /*row*/) {}
    // Gives the keyboard focus to the grid (an open editor loses it and ends its edit).
    virtual void TakeFocus() {}
};

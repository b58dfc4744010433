// The editable table behind every input grid, without a window: rows of texts, the per-cell
// marks and colours, the current cell, the walk of the arrow keys, the click rules, the cell
// readers and the owner's notifications. A view (ITableGridView) shows it and hosts its editors.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "input/grid/CellID.h"
#include "input/grid/CellMarks.h"

class IMessageService;
class ITableGridView;
class ITableOwner;
struct CCellEdit;

// Which owner a grid serves; the notifications and some editors depend on it.
enum class TableKind : int {
    Arches = 0,
    Piers = 1,
    Road = 2,
    Backing = 3,
    TrueShape = 4,
    AutorunResults = 6
};

// The keys that the grid handles itself; the editors pass them on to it.
enum class GridKey { Up, Down, Left, Right, Tab, Backtab, F2, Delete };

enum class GridFont { List, Bold };

// What the text editor that ended an edit does next.
enum class AfterEdit { CloseEditor, KeepEditor };

// The colours of the list itself and of disabled texts.
struct CGridPalette {
    COLORREF listBk = RGB(255, 255, 255);
    COLORREF listText = RGB(0, 0, 0);
    COLORREF inactiveCaption = RGB(191, 205, 219);
};

// Where the rows are on the screen: rows of one height, the first visible one at a y, and the
// columns from an x (negative when scrolled to the right).
struct CGridViewport {
    int originX = 0;
    int firstRowTop = 0;
    int topRow = 0;
    int rowHeight = 1;
    int pageRows = 0; // rows that fit in the window
};

class CTableGrid {
public:
    // The arch table's shape column, its drop-down list and the backing table's type column.
    static constexpr int SHAPE_COLUMN = 4;
    static constexpr int BACKING_TYPE_COLUMN = 2;
    static constexpr const char* TRUE_SHAPE = "True shape";
    static const std::vector<std::string>& ArchShapeNames();
    static const std::vector<std::string>& BackingTypeNames();

    // Bad cells and what the owner's handlers throw are shown through messages.
    explicit CTableGrid(IMessageService& messages);

    IMessageService& Messages() const { return m_messages; }

    // ---- set-up ----
    void SetOwner(ITableOwner* owner) { m_owner = owner; }
    void SetView(ITableGridView* view) { m_view = view; }
    // Text widths in the list's font, for the column widths.
    void SetTextWidthMeasure(std::function<int(const std::string&)> measure);
    void SetPalette(const CGridPalette& palette);
    void SetTableKind(TableKind kind) { m_kind = kind; }
    TableKind GetTableKind() const { return m_kind; }
    // Cells in columns below this number never open an editor by a click (default 1).
    void SetReadOnlyColumns(int count) { m_readOnlyColumns = count; }
    int GetReadOnlyColumns() const { return m_readOnlyColumns; }
    // Tables whose cells are not editable never open an editor (default editable).
    void SetCellsEditable(bool editable) { m_editable = editable; }
    void SetTallHeader(bool tall);
    bool IsTallHeader() const { return m_tallHeader; }
    void SetHighlightCurrentRow(bool on);
    bool IsHighlightCurrentRow() const { return m_highlight; }

    // ---- columns ----
    // Inserts a column as wide as the sample's text (the heading's when empty) plus 15 pixels.
    void AddColumn(const std::string& heading, int column, const std::string& widthSample = "");
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    std::string GetColumnHeading(int column) const;
    // Renames a column; its width stays.
    void SetColumnHeading(int column, const std::string& heading);
    int GetColumnWidth(int column) const;
    // The text's width plus 15 pixels, or 0 (a hidden column) for an empty text.
    void FitColumnToText(int column, const std::string& text);
    // The widest of the heading's lines and the column's cells, plus 15 pixels.
    void FitColumnToContents(int column);
    // The user dragged a column's edge in the view.
    void OnColumnResized(int column, int width);

    // ---- rows and cells ----
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    bool IsCell(int row, int column) const;
    // Column 0 inserts a new row at that index; any other column sets a cell of a row.
    void SetCellText(int row, int column, const std::string& text);
    void DeleteRow(int row);
    void DeleteAllRows();
    // At most 19 characters; empty for a cell outside the table.
    std::string GetCellText(int row, int column) const;
    std::string GetCellString(int row, int column) const { return GetCellText(row, column); }
    // The whole text, as shown and copied.
    std::string GetFullCellText(int row, int column) const;
    // Writes 1, 2, 3, ... into column 0.
    void RenumberRows();
    void SwapCellText(int row1, int row2, int column);

    // ---- readers: false and, unless quiet, a message and the editor on the cell ----
    bool GetCellInt(int row, int column, int& value, bool quiet);
    bool GetCellNonNegativeInt(int row, int column, int& value, bool quiet);
    bool GetCellPositiveInt(int row, int column, int& value, bool quiet);
    bool GetCellDouble(int row, int column, double& value, bool quiet);
    // Quietly, a whole number of any sign; one beyond the range of int is held at the end it
    // passed, for the range checks to refuse.
    bool GetCellSaturatedInt(int row, int column, int& value) const;

    // ---- marks and colours ----
    void SetCellDisabled(int row, int column, bool on);
    void SetCellError(int row, int column, bool on);
    void SetCellBold(int row, int column, bool on);
    void SetCellBkColor(int row, int column, COLORREF colour);
    void SetCellTextColor(int row, int column, COLORREF colour);
    bool IsCellDisabled(int row, int column) const;
    bool IsCellError(int row, int column) const;
    COLORREF OnGetCellBkColor(int row, int column) const;
    COLORREF OnGetCellTextColor(int row, int column) const;
    GridFont OnGetCellFont(int row, int column) const;
    // The arch table's shape column, drawn by the grid without the marks and colours.
    bool IsShapeColumn(int column) const;
    // A shape cell that reads "True shape" carries the "..." button at its right end.
    bool HasShapeButton(int row, int column) const;

    // ---- current cell and row ----
    // The current cell is drawn framed while the grid has the focus.
    CCellID GetCurrentCell() const { return m_current; }
    void SetCurrentCell(CCellID cell);
    // A current row past the last row becomes the last row (-1 for an empty table) first.
    int GetCurrentRow();
    // With the highlight on, the row is also scrolled into view.
    void SetCurrentRow(int row);
    // For a grid entered with the keyboard: without a current cell, the first cell that Right
    // walks to in the current row (row 0 when there is none) becomes current.
    void EnsureCurrentCell();

    // ---- editors ----
    void EditCell(int row, int column);
    void EndEditing();
    // The editor that the cell takes (text editor or list); the cell becomes current.
    void OpenCellEditor(CCellID cell);
    bool ShowInPlaceList(int row, int column, const std::vector<std::string>& items, int initial);

    // ---- events from the view ----
    // The row under the point (-1 when none) and its column; a point on the boundary of two
    // columns belongs to the left one.
    int HitTestCell(int x, int y, const CGridViewport& viewport, int& column) const;
    void OnLeftButtonDown(int x, int y, const CGridViewport& viewport);
    // False when Tab or Shift+Tab finds no cell in its direction: the focus leaves the grid.
    bool OnKeyDown(GridKey key);
    // The next cell that the Right (Left) key moves to from a cell; invalid when none.
    CCellID NextCellRight(CCellID from) const;
    CCellID NextCellLeft(CCellID from) const;
    // The text editor's text after every keystroke.
    void OnEditorChanged(int row, int column, const std::string& text);
    // An editor ended its edit with a text, or cancelled it (the cell gets its text of before
    // back). The text editor closes afterwards, except over column 0; a list closes itself.
    AfterEdit OnEndEdit(int row, int column, const std::string& text);
    AfterEdit OnCancelEdit(int row, int column, const std::string& textBefore);

    // The headings (line feeds as blanks) and every row, cells separated by tabs, each line
    // ended by a line feed.
    std::string GetClipboardText() const;

private:
    struct Column {
        std::string heading;
        int width = 0;
    };

    bool ReadInt(int row, int column, int& value, int minimum, unsigned messageId, bool quiet);
    void ReportBadCell(int row, int column, unsigned messageId, bool focusRow);
    bool CanOpenEditor(CCellID cell) const;
    void MoveToRow(int row);
    // False when the cell does not exist.
    bool MoveToCell(CCellID cell);
    void ClickCell(int row, int column, int x, const CGridViewport& viewport);
    int ColumnLeft(int column) const;
    int TotalWidth() const;
    int TextWidth(const std::string& text) const;
    std::string WriteCell(int row, int column, const std::string& text);
    AfterEdit FinishEdit(const CCellEdit& edit);
    void NotifyOwner(const std::function<void(ITableOwner&)>& call);
    void Redraw();

    IMessageService& m_messages;
    std::vector<Column> m_columns;
    std::vector<std::vector<std::string>> m_rows;
    CCellMarks m_marks;
    CGridPalette m_palette;
    std::function<int(const std::string&)> m_measure;
    CCellID m_current;
    TableKind m_kind = TableKind::Arches;
    int m_readOnlyColumns = 1;
    bool m_highlight = false;
    bool m_editable = true;
    bool m_tallHeader = false;
    ITableOwner* m_owner = nullptr;   // not owned
    ITableGridView* m_view = nullptr; // not owned
};

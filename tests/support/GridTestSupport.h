// A grid with columns and rows for the grid tests, and a view and an owner that record what the
// grid asks of them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "input/grid/TableGrid.h"
#include "input/grid/TableGridView.h"
#include "input/grid/TableOwner.h"

inline std::string Cell(int row, int column)
{
    return std::to_string(row) + "," + std::to_string(column);
}

// Records the editor requests; an opened text editor makes its cell current, as the window does.
class RecordingView : public ITableGridView {
public:
    explicit RecordingView(CTableGrid& grid) : m_grid(grid) { grid.SetView(this); }
    ~RecordingView() override { m_grid.SetView(nullptr); }

    void EditCell(int row, int column) override
    {
        calls.push_back("edit " + Cell(row, column));
        m_grid.SetCurrentCell(CCellID(row, column));
    }
    bool ShowInPlaceList(int row, int column, const std::vector<std::string>& items,
                         int initial) override
    {
        calls.push_back("list " + Cell(row, column) + " " + items.front() + ".." + items.back() +
                        " " + std::to_string(initial));
        return true;
    }
    void EndEditing() override { calls.push_back("end editing"); }
    void ShowRow(int row) override { calls.push_back("show " + std::to_string(row)); }
    void TakeFocus() override { calls.push_back("focus"); }

    std::vector<std::string> calls;

private:
    CTableGrid& m_grid;
};

// Records the notifications as "changed r,c text", "edited r,c text" and "shape r".
class RecordingOwner : public ITableOwner {
public:
    explicit RecordingOwner(CTableGrid& grid) : m_grid(grid) { grid.SetOwner(this); }
    ~RecordingOwner() override { m_grid.SetOwner(nullptr); }

    void OnCellChanged(const CCellEdit& edit) override
    {
        heard.push_back("changed " + Cell(edit.cell.row, edit.cell.col) + " " + edit.text);
    }
    void OnCellEdited(const CCellEdit& edit) override
    {
        heard.push_back("edited " + Cell(edit.cell.row, edit.cell.col) + " " + edit.text);
    }
    void EditTrueShape(int row) override { heard.push_back("shape " + std::to_string(row)); }

    std::vector<std::string> heard;

private:
    CTableGrid& m_grid;
};

// A grid of the given kind with `columns` columns "C0", "C1", ... and `rows` rows whose cells
// read "r.c".
inline void FillGrid(CTableGrid& grid, int rows, int columns, TableKind kind = TableKind::Arches)
{
    grid.SetTableKind(kind);
    for (int c = 0; c < columns; ++c)
        grid.AddColumn("C" + std::to_string(c), c);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid.SetCellText(r, c, std::to_string(r) + "." + std::to_string(c));
}

// The rows of a table of three columns, each as "column 0, column 1, column 2" with blanks
// between them.
inline std::vector<std::string> RowTexts(const CTableGrid& grid)
{
    std::vector<std::string> rows;
    for (int r = 0; r < grid.GetRowCount(); ++r)
        rows.push_back(grid.GetFullCellText(r, 0) + " " + grid.GetFullCellText(r, 1) + " " +
                       grid.GetFullCellText(r, 2));
    return rows;
}

using PointTexts = std::vector<std::pair<std::string, std::string>>;

// The rows of a point table replaced: numbered from 1, then the two values of each point.
inline void SetPointRows(CTableGrid& grid, const PointTexts& points)
{
    grid.DeleteAllRows();
    for (int r = 0; r < static_cast<int>(points.size()); ++r) {
        grid.SetCellText(r, 0, std::to_string(r + 1));
        grid.SetCellText(r, 1, points[static_cast<std::size_t>(r)].first);
        grid.SetCellText(r, 2, points[static_cast<std::size_t>(r)].second);
    }
}

// What the backing page shows and writes into the structure, without widgets: the backing grid
// with two rows per arch, the cells each type takes, and the page check.
#pragma once

#include <string>

#include "input/grid/SameForAllCopy.h"
#include "input/pages/BasePageLogic.h"
#include "model/ModelTypes.h"

class CBacking;
class CStructure;
class CTableGrid;
struct CCellEdit;

// The backing grid's columns.
enum BackingColumn {
    BackingArchColumn,
    BackingSideColumn,
    BackingTypeColumn,
    BackingHeightColumn,
    BackingWidthColumn,
    BackingUnitWeightColumn,
    BACKING_COLUMN_COUNT
};

// The text of a cell that the row's type does not take.
inline constexpr const char* NO_BACKING_VALUE = "---";
inline constexpr double DEFAULT_BACKING_UNIT_WEIGHT = 20.0; // kN/m3

// "None", "Flat-top" and "Tangential"; any other text is None.
BackingType BackingTypeFromName(const std::string& name);

class CBackingPropPageLogic : public CBasePageLogic {
public:
    explicit CBackingPropPageLogic(CTableGrid& grid);

    // The grid's kind, its two read-only columns and its six columns.
    void OnInitDialog();
    // The "Arch" column (hidden for a single arch), one row per backing and the row states, and
    // the structure's same-backing flag.
    void Load();

    bool GetSameBackingForAll() const { return m_sameForAll; }
    void SetSameBackingForAll(bool same) { m_sameForAll = same; }

    // Every row's cells enabled, then those its type does not take disabled and shown as "---";
    // a cell the type takes that shows "---" gets its default.
    void UpdateRowStates();
    // An edit of a cell: with "Same backing for all" checked, a changed text goes into that
    // column of every other row.
    void OnCellEdited(const CCellEdit& edit);

    // The page check: the first refused cell's message, with that cell marked, and nothing
    // written; empty when every row passed, and the backings went to the document.
    std::string Validate();

private:
    void AddRow(int row, const CBacking* backing);
    void UpdateRowState(int row);
    void SetIfNoValue(int row, int column, const std::string& text);
    std::string CheckRow(int row);
    std::string CheckHeight(int row, BackingType type, int height);
    int MinimumHeight(int row, BackingType type) const;
    std::string Refuse(int row, int column, std::string message);
    void WriteRow(int row, CStructure& edited);

    CTableGrid& m_grid;
    bool m_sameForAll = true;
    CSameForAllCopy m_copy;
};

// The backing page's grid, row states and check.
#include "input/pages/BackingPropPageLogic.h"

#include "input/grid/TableGrid.h"
#include "input/grid/TableOwner.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"

namespace {

// Joins the heading's resource text and the unit's resource text with one space, for a column
// title.
std::string WithUnit(unsigned heading, unsigned unit)
{
    return LoadResourceString(heading) + " " + LoadResourceString(unit);
}

// Two decimals, so 20.0 shows as "20.00"; loaded rows and the default that SetIfNoValue writes
// share this form.
std::string UnitWeightText(double unitWeight)
{
    return FormatText("%.2f", unitWeight);
}

// Each arch has two rows, left then right: row 5 belongs to arch 2 (zero-based, shown as 3) on
// side 1.
int ArchOfRow(int row)
{
    return row / 2;
}

// 0 is the left side and 1 the right, as AddRow and CheckHeight name them.
int SideOfRow(int row)
{
    return row % 2;
}

} // namespace

// A name's position in the list is taken as its BackingType value, so the list must follow the
// enum's order; text that matches no name from position 1 on gives None.
BackingType BackingTypeFromName(const std::string& name)
{
    const std::vector<std::string>& names = CTableGrid::BackingTypeNames();
    for (std::size_t type = 1; type < names.size(); ++type) {
        if (names[type] == name)
            return static_cast<BackingType>(type);
    }
    return BackingType::None;
}

CBackingPropPageLogic::CBackingPropPageLogic(CTableGrid& grid) : m_grid(grid), m_copy(grid)
{}

void CBackingPropPageLogic::OnInitDialog()
{
    m_grid.SetTableKind(TableKind::Backing);
    // The first two columns, Arch and Side, are read-only; OnCellEdited compares the edited column
    // with this count, so edits to those two columns are never copied to other rows.
    m_grid.SetReadOnlyColumns(2);
    m_grid.AddColumn("Arch", BackingArchColumn);
    m_grid.AddColumn("Side", BackingSideColumn, "Rightx");
    m_grid.AddColumn(LoadResourceString(IDS_TYPE), BackingTypeColumn, "TangentialXX");
    m_grid.AddColumn(WithUnit(IDS_HEIGHT, IDS_UNIT_MM), BackingHeightColumn);
    m_grid.AddColumn(WithUnit(IDS_WIDTH, IDS_UNIT_MM), BackingWidthColumn);
    m_grid.AddColumn(WithUnit(IDS_UNIT_WEIGHT, IDS_UNIT_KN_PER_M3), BackingUnitWeightColumn);
}

// The "Arch" column follows the number of arches on every activation: the arches page may
// have changed it since the page was set up.
void CBackingPropPageLogic::Load()
{
    const CStructure& s = Current();
    // The rows are rebuilt from scratch because the arch count, and so the row count, may have
    // changed.
    m_grid.DeleteAllRows();
    m_grid.FitColumnToText(BackingArchColumn, s.GetArchCount() == 1 ? "" : "Arch");
    m_sameForAll = s.GetSameBackingForAll();
    m_copy.Reset();
    // One row per entry; a null entry shows as None through AddRow.
    const std::vector<const CBacking*> backings = s.GetBackings();
    for (std::size_t row = 0; row < backings.size(); ++row)
        AddRow(static_cast<int>(row), backings[row]);
    // Row states run once all rows exist, so None and Tangential rows show "---" in the cells they
    // do not take.
    UpdateRowStates();
}

// An arch without a backing on a side shows None there.
void CBackingPropPageLogic::AddRow(int row, const CBacking* backing)
{
    // A placeholder for a missing backing; its zero height and width are replaced by "---" when
    // the row states run.
    const CBacking none(BackingType::None, 0.0, 0.0, DEFAULT_BACKING_UNIT_WEIGHT);
    const CBacking& b = backing ? *backing : none;
    // The type is used as an index into the names, and at() throws if it is out of range.
    const auto type = static_cast<std::size_t>(b.GetType());
    m_grid.SetCellText(row, BackingArchColumn, IntToString(ArchOfRow(row) + 1));
    m_grid.SetCellText(row, BackingSideColumn,
                       LoadResourceString(SideOfRow(row) == 0 ? IDS_LEFT : IDS_RIGHT));
    m_grid.SetCellText(row, BackingTypeColumn, CTableGrid::BackingTypeNames().at(type));
    m_grid.SetCellText(row, BackingHeightColumn, WholeNumberText(b.GetHeight()));
    m_grid.SetCellText(row, BackingWidthColumn, WholeNumberText(b.GetWidth()));
    m_grid.SetCellText(row, BackingUnitWeightColumn, UnitWeightText(b.GetUnitWeight()));
}

// ---- row states ----

void CBackingPropPageLogic::UpdateRowStates()
{
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        UpdateRowState(row);
}

void CBackingPropPageLogic::UpdateRowState(int row)
{
    // Every cell is enabled first, so a row whose type changed from None or Tangential gets its
    // cells back.
    for (int column = 0; column < BACKING_COLUMN_COUNT; ++column)
        m_grid.SetCellDisabled(row, column, false);
    const BackingType type = BackingTypeFromName(m_grid.GetCellText(row, BackingTypeColumn));
    if (type == BackingType::None) {
        for (int column : {BackingHeightColumn, BackingWidthColumn, BackingUnitWeightColumn}) {
            m_grid.SetCellDisabled(row, column, true);
            // The typed values are lost here, so switching back from None shows defaults instead
            // of the old numbers.
            m_grid.SetCellText(row, column, NO_BACKING_VALUE);
        }
        return;
    }
    if (type == BackingType::Tangential) {
        m_grid.SetCellDisabled(row, BackingWidthColumn, true);
        m_grid.SetCellText(row, BackingWidthColumn, NO_BACKING_VALUE);
    } else {
        // Flat-top takes a width: a "---" left by Tangential or None becomes "0".
        SetIfNoValue(row, BackingWidthColumn, "0");
    }
    SetIfNoValue(row, BackingHeightColumn, "0");
    // Example: a row changed from None to Flat-top ends with height 0, width 0 and unit weight
    // "20.00".
    SetIfNoValue(row, BackingUnitWeightColumn, UnitWeightText(DEFAULT_BACKING_UNIT_WEIGHT));
}

void CBackingPropPageLogic::SetIfNoValue(int row, int column, const std::string& text)
{
    // Only a cell that still shows "---" gets the default, so a typed value survives repeated
    // state updates.
    if (m_grid.GetFullCellText(row, column) == NO_BACKING_VALUE)
        m_grid.SetCellText(row, column, text);
}

void CBackingPropPageLogic::OnCellEdited(const CCellEdit& edit)
{
    // Copied only when the flag is set and the column is at or past the read-only count, never for
    // Arch or Side.
    m_copy.OnCellEdited(edit, m_sameForAll && edit.cell.col >= m_grid.GetReadOnlyColumns());
}

// ---- the check ----

std::string CBackingPropPageLogic::Validate()
{
    // States are run first so that cells the type does not take show "---" before any row is read;
    // then every mark is cleared, so only the refused cell stays marked.
    UpdateRowStates();
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        for (int column = 0; column < BACKING_COLUMN_COUNT; ++column)
            m_grid.SetCellError(row, column, false);
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        std::string error = CheckRow(row);
        if (!error.empty())
            return error;
    }
    // The edits go into a copy of the current structure, which reaches the document only after
    // every row has passed.
    CStructure edited = Current();
    edited.SetSameBackingForAll(m_sameForAll);
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        WriteRow(row, edited);
    Apply(edited);
    UpdateRowStates();
    return {};
}

std::string CBackingPropPageLogic::CheckRow(int row)
{
    const BackingType type = BackingTypeFromName(m_grid.GetCellText(row, BackingTypeColumn));
    // None rows pass without any cell being read.
    if (type == BackingType::None)
        return {};
    // This refusal marks no cell.
    if (Current().GetArch(ArchOfRow(row))->GetShape() == ArchShape::Flat)
        return "Can't have backing on a flat arch";
    int height = 0;
    if (!m_grid.GetCellInt(row, BackingHeightColumn, height, true))
        return Refuse(row, BackingHeightColumn, "Enter a valid integer for the height");
    int width = 0;
    // The width is read only for Flat-top; a Tangential row's width cell shows "---".
    if (type == BackingType::FlatTop && !m_grid.GetCellInt(row, BackingWidthColumn, width, true))
        return Refuse(row, BackingWidthColumn, "Enter a valid integer for the width");
    double unitWeight = 0.0;
    if (!m_grid.GetCellDouble(row, BackingUnitWeightColumn, unitWeight, true))
        return Refuse(row, BackingUnitWeightColumn, "Enter a valid number for the density");
    // Sign checks follow all three reads, so text that is not a number in any cell is reported
    // before a negative value.
    if (height < 0)
        return Refuse(row, BackingHeightColumn, "Backing height cannot be negative.");
    if (type == BackingType::FlatTop && width < 0)
        return Refuse(row, BackingWidthColumn, "Backing width cannot be negative.");
    return CheckHeight(row, type, height);
}

std::string CBackingPropPageLogic::CheckHeight(int row, BackingType type, int height)
{
    const int minimum = MinimumHeight(row, type);
    if (height >= minimum)
        return {};
    const char* side = SideOfRow(row) == 0 ? "left" : "right";
    // Row 3, for example, gives "2, right side.".
    const std::string arch = FormatText("%d, %s side.", ArchOfRow(row) + 1, side);
    return Refuse(
        row, BackingHeightColumn,
        FillInserts(LoadResourceString(IDS_BACKING_HEIGHT_INSUFFICIENT),
                    {IntToString(height), arch}) +
            " " +
            FillInserts(LoadResourceString(IDS_INCREASE_BACKING_HEIGHT), {IntToString(minimum)}));
}

// Flat-top: above the springing corner; tangential: above the extrados over the springing.
// An arch without geometry has no levels to reach.
int CBackingPropPageLogic::MinimumHeight(int row, BackingType type) const
{
    const CArch& arch = *Current().GetArch(ArchOfRow(row));
    // Returns 0 when the arch has no geometry, so any non-negative height passes.
    if (!arch.HasGeometry())
        return 0;
    const int side = SideOfRow(row);
    const CDoublePoint springing = arch.GetSpringing(side);
    const double level = type == BackingType::FlatTop ? arch.GetCorner(side).y
                                                      : arch.GetExtradosLevelAt(springing.x);
    // Example: level 3400.7 above springing 2200 gives a difference of 1200.7, truncated to 1200,
    // plus 1 = 1201; a height of 1200 is refused.
    return TruncateToInt(level - springing.y) + 1;
}

std::string CBackingPropPageLogic::Refuse(int row, int column, std::string message)
{
    m_grid.SetCellError(row, column, true);
    return message;
}

// A None backing takes its arch's masonry weight, as a new arch's backings do and as the
// loader gives the None backings that a file leaves out: it reopens equal.
void CBackingPropPageLogic::WriteRow(int row, CStructure& edited)
{
    const BackingType type = BackingTypeFromName(m_grid.GetCellText(row, BackingTypeColumn));
    if (type == BackingType::None) {
        // None writes zero width and height.
        edited.SetBacking(row, type, 0.0, 0.0, edited.GetArch(ArchOfRow(row))->GetUnitWeight());
        return;
    }
    double height = 0.0;
    double width = 0.0;
    double unitWeight = DEFAULT_BACKING_UNIT_WEIGHT;
    // The reads' results are not checked because CheckRow already passed; if a read fails, the
    // preset value stays.
    m_grid.GetCellDouble(row, BackingHeightColumn, height, true);
    m_grid.GetCellDouble(row, BackingUnitWeightColumn, unitWeight, true);
    if (type == BackingType::FlatTop)
        m_grid.GetCellDouble(row, BackingWidthColumn, width, true);
    // A Tangential row writes width 0, since its width is never read.
    edited.SetBacking(row, type, width, height, unitWeight);
}

// The arches page's row work: keeping LHS X and the pier thicknesses consistent while typing,
// the crown-to-springing copy, and inserting, deleting and moving arches with their piers.
#include <algorithm>
#include <utility>

#include "input/grid/TableGrid.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "model/Arch.h"
#include "model/Geometry.h"
#include "model/Pier.h"

namespace {

constexpr double FIRST_PIER_UNIT_WEIGHT = 20.0; // kN/m^3
constexpr double FIRST_PIER_STRENGTH = 5.0;     // MPa

} // namespace

// ---- neighbours ----

// The LHS X of an arch is the LHS X of its left neighbour plus that arch's skewed span plus the
// pier between them. Every read is quiet: what cannot be read stops the update. A span moves
// the arches after it, so that each pier's top still fills the gap between its springings.
void CMultiArchPropPageLogic::SyncNeighbours(int row, int column)
{
    switch (column) {
    case ArchPierColumn: SyncFromPierThickness(row); break;
    case LhsXColumn: SyncFromLhsX(row); break;
    case SpanColumn: PropagateLHS(row); break;
    case ArchShapeColumn:
        if (m_grid.GetFullCellText(row, column).empty())
            m_grid.SetCellText(row, column, "Select Shape");
        break;
    case CrownThicknessColumn:
    case SpringingThicknessColumn: SyncRingThicknesses(row, column); break;
    default: break;
    }
}

void CMultiArchPropPageLogic::SyncFromPierThickness(int row)
{
    int leftX = 0;
    int thickness = 0;
    long long leftSpan = 0;
    if (row < 1 || !m_grid.GetCellInt(row - 1, LhsXColumn, leftX, true) ||
        !GetSkewedSpan(row - 1, leftSpan) ||
        !m_grid.GetCellNonNegativeInt(row, ArchPierColumn, thickness, true))
        return;
    SetCell(row, LhsXColumn, leftX + leftSpan + thickness);
    if (ValidateRow(row, CheckMode::Live))
        PropagateLHS(row);
}

// The piers on both sides of the arch take up the move; they may become negative, which the
// checks then report.
void CMultiArchPropPageLogic::SyncFromLhsX(int row)
{
    SyncLeftPier(row);
    int x = 0;
    int nextX = 0;
    long long span = 0;
    if (m_grid.GetCellInt(row, LhsXColumn, x, true) && row + 1 < m_grid.GetRowCount() &&
        m_grid.GetCellInt(row + 1, LhsXColumn, nextX, true) && GetSkewedSpan(row, span))
        SetCell(row + 1, ArchPierColumn, nextX - span - x);
}

// The pier on the arch's left fills the gap up to the arch's LHS X.
void CMultiArchPropPageLogic::SyncLeftPier(int row)
{
    int leftX = 0;
    int x = 0;
    long long leftSpan = 0;
    if (row > 0 && m_grid.GetCellInt(row - 1, LhsXColumn, leftX, true) &&
        GetSkewedSpan(row - 1, leftSpan) && m_grid.GetCellInt(row, LhsXColumn, x, true))
        SetCell(row, ArchPierColumn, x - leftSpan - leftX);
}

// Until the springing thickness has been entered the crown thickness is copied into it; a flat
// arch keeps the two equal both ways.
void CMultiArchPropPageLogic::SyncRingThicknesses(int row, int column)
{
    const std::size_t mark = static_cast<std::size_t>(row);
    if (mark >= m_springingSet.size())
        return;
    const bool flat = GetRowShape(row) == ArchShape::Flat;
    if (column == CrownThicknessColumn) {
        if (!m_springingSet[mark] || flat)
            m_grid.SetCellText(row, SpringingThicknessColumn,
                               m_grid.GetFullCellText(row, CrownThicknessColumn));
        return;
    }
    if (flat)
        m_grid.SetCellText(row, CrownThicknessColumn,
                           m_grid.GetFullCellText(row, SpringingThicknessColumn));
    m_springingSet[mark] = true;
}

// From the row on, each next arch starts at the previous one's LHS X plus its skewed span plus
// its own pier, up to the first row where a value cannot be read.
void CMultiArchPropPageLogic::PropagateLHS(int row)
{
    for (int r = row + 1; r < m_grid.GetRowCount(); ++r) {
        int leftX = 0;
        int span = 0;
        int thickness = 0;
        long long skewedSpan = 0;
        if (!m_grid.GetCellInt(r - 1, LhsXColumn, leftX, true) ||
            !CheckSpan(r - 1, CheckMode::Live, span) ||
            !CheckPierThickness(r, CheckMode::Live, thickness) || !GetSkewedSpan(r - 1, skewedSpan))
            return;
        SetCell(r, LhsXColumn, leftX + skewedSpan + thickness);
    }
}

// ---- insert ----

void CMultiArchPropPageLogic::InsertArchRow(ArchInsert where)
{
    const int c = m_grid.GetRowCount() > 0 ? m_grid.GetCurrentRow() : -1;
    if (c >= 0 && ValidateRow(c, CheckMode::Final)) {
        BeginSpanListChange();
        m_suppressChanges = true;
        const bool springingSet = m_springingSet[static_cast<std::size_t>(c)];
        InsertArch(c, where);
        InsertPierWithArch(c, where);
        m_springingSet[static_cast<std::size_t>(m_grid.GetCurrentRow())] = springingSet;
        PropagateLHS(c);
        m_grid.RenumberRows();
        UpdateRowStates();
        m_suppressChanges = false;
    }
    Validate(CheckMode::Live);
    ShowControls();
}

// The new arch is a copy of arch c, its backings new copies of c's.
void CMultiArchPropPageLogic::InsertArch(int c, ArchInsert where)
{
    const CArch& a = ArchOfRow(c);
    const bool before = where == ArchInsert::Before;
    m_structure.InsertArch(c, before, a.GetInputs(), a.GetTrueShapeData());
    const int added = before ? c : c + 1;
    const CArch& copied = ArchOfRow(before ? c + 1 : c);
    CArch& inserted = ArchOfRow(added);
    for (int side : {0, 1}) {
        if (const CBacking* backing = copied.GetBacking(side))
            inserted.SetBacking(side, std::make_unique<CBacking>(*backing));
    }
}

// Each new arch brings a pier: a pier sized to the ring's springings next to the first arch
// when there was none to copy, otherwise a copy of the pier beside it. The new row shows it.
void CMultiArchPropPageLogic::InsertPierWithArch(int c, ArchInsert where)
{
    const bool before = where == ArchInsert::Before;
    const int added = before ? c : c + 1;
    if (c == 0 && before) {
        const int thickness = InsertFirstPier(ArchOfRow(0), ArchOfRow(1));
        SetCell(0, ArchPierColumn, thickness);
        FillRow(0, ArchOfRow(0), nullptr);
    } else if (c == 0 && m_grid.GetRowCount() == 1) {
        const int thickness = InsertFirstPier(ArchOfRow(0), ArchOfRow(1));
        FillRow(1, ArchOfRow(1), nullptr);
        SetCell(1, ArchPierColumn, thickness);
    } else {
        const int copied = c == 0 ? 0 : c - 1;
        const CPier& pier = m_structure.GetPier(copied);
        m_structure.InsertPier(copied, c == 0 ? false : before, pier.GetBaseLevel(),
                               pier.GetThickness(), pier.GetBatter(), pier.GetUnitWeight(),
                               pier.GetStrength());
        FillRow(added, ArchOfRow(added), PierOrNull(added - 1));
    }
    m_grid.SetCurrentRow(added);
}

// The new first pier: its top as wide as the rings at both springings of the left arch, its
// other values from the structure's first pier where the piers share them.
int CMultiArchPropPageLogic::InsertFirstPier(CArch& left, CArch& right)
{
    const int thickness = GetSpringingWidths(left, right);
    double baseLevel = 0.0;
    int batter = 0;
    double unitWeight = FIRST_PIER_UNIT_WEIGHT;
    double strength = FIRST_PIER_STRENGTH;
    if (const CPier* first = PierOrNull(0)) {
        unitWeight = first->GetUnitWeight();
        strength = first->GetStrength();
        if (m_structure.GetSameBaseLevelForAll())
            baseLevel = TruncateToInt(first->GetBaseLevel());
        if (m_structure.GetSameBatterForAll())
            batter = first->GetBatter();
    }
    m_structure.InsertPier(0, true, baseLevel, thickness, batter, unitWeight, strength);
    return thickness;
}

int CMultiArchPropPageLogic::GetSpringingWidths(CArch& a, CArch& b)
{
    const bool generatedA = a.GenerateGeometry();
    const bool generatedB = b.GenerateGeometry();
    if (!generatedA || !generatedB)
        return 0;
    return TruncateToInt(a.GetSpringingWidth(0) + a.GetSpringingWidth(1)) + 1;
}

// ---- delete and move ----

// The pier on the arch's left goes with it (the first pier with the first arch). The arches
// after it close up to their left neighbours as after an insert or a move.
void CMultiArchPropPageLogic::OnDelete()
{
    if (m_grid.GetRowCount() == 1) {
        ShowError("There must be at least 1 Arch", CheckMode::Live);
        return;
    }
    const int c = m_grid.GetCurrentRow();
    if (c < 0)
        return;
    BeginSpanListChange();
    m_suppressChanges = true;
    m_grid.DeleteRow(c);
    m_springingSet.erase(m_springingSet.begin() + c);
    m_structure.RemoveArch(c);
    if (PierOrNull(std::max(c - 1, 0)))
        m_structure.RemovePier(std::max(c - 1, 0));
    m_grid.SetCurrentRow(std::min(c, m_grid.GetRowCount() - 1));
    if (c == 0)
        m_grid.SetCellText(0, ArchPierColumn, NOT_APPLICABLE);
    else
        PropagateLHS(c - 1);
    m_grid.RenumberRows();
    EndRowChange();
}

void CMultiArchPropPageLogic::OnMoveUp()
{
    MoveRow(-1);
}

void CMultiArchPropPageLogic::OnMoveDown()
{
    MoveRow(1);
}

// Only the texts from LHS Z on move: pier thickness and LHS X stay with the position, and so do
// the arch objects with their backings and measured shapes.
void CMultiArchPropPageLogic::MoveRow(int step)
{
    m_suppressChanges = true;
    const int c = m_grid.GetCurrentRow();
    const int other = c + step;
    if (c >= 0 && other >= 0 && other < m_grid.GetRowCount()) {
        BeginSpanListChange();
        for (int column = LhsZColumn; column < ARCH_COLUMN_COUNT; ++column)
            m_grid.SwapCellText(c, other, column);
        std::vector<bool>::swap(m_springingSet[static_cast<std::size_t>(c)],
                                m_springingSet[static_cast<std::size_t>(other)]);
        PropagateLHS(std::min(c, other));
        m_grid.SetCurrentRow(other);
        m_grid.RenumberRows();
    }
    EndRowChange();
}

void CMultiArchPropPageLogic::BeginSpanListChange()
{
    m_editStart.reset();
    m_structure.ClearThrustAdjustments();
    if (m_spanListChanging)
        m_spanListChanging();
}

void CMultiArchPropPageLogic::EndRowChange()
{
    UpdateRowStates();
    m_suppressChanges = false;
    Validate(CheckMode::Live);
    ShowControls();
}

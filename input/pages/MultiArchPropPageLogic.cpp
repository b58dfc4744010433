// The arches page's table and fields: loading them from the structure, the cell states by
// shape, the skew controls, and what the page's controls and the grid's edits do.
#include "input/pages/MultiArchPropPageLogic.h"

#include <algorithm>

#include "input/grid/TableGrid.h"
#include "input/validation/DialogChecks.h"
#include "model/Arch.h"
#include "model/ArchShapes.h"
#include "model/Geometry.h"
#include "model/Pier.h"

namespace {

constexpr std::array<ArchColumnHeading, ARCH_COLUMN_COUNT> ARCH_COLUMNS = {{
    {"Arch", ""},
    {"Pier Top\nThickness  [mm]", "ThicknessX  [mm]"},
    {"LHS X\n[mm]", "000000"},
    {"LHS Z\n[mm]", "000000"},
    {"Shape", "Three-centredXXXX"},
    {"Span\n[mm]", "000000"},
    {"Rise\n[mm]", "00000"},
    {"Quarter Rise\n[mm]", "Quarter Rise"},
    {"Ring Thickness\nCrown [mm]", "Ring Thickness"},
    {"Ring Thickness\nSpringing [mm]", "Ring Thickness"},
    {"Mortar Loss\n[mm]", "Mortar Loss"},
}};

// The columns that each shape disables, besides the first row's pier thickness.
std::vector<int> DisabledColumns(ArchShape shape)
{
    switch (shape) {
    case ArchShape::Circular:
    case ArchShape::Elliptic: return {QuarterRiseColumn};
    case ArchShape::ThreeCentred:
    case ArchShape::Pointed: return {};
    case ArchShape::Flat: return {RiseColumn, QuarterRiseColumn};
    case ArchShape::TrueShape: return {SpanColumn, RiseColumn, QuarterRiseColumn};
    default:
        return {ArchPierColumn,  LhsXColumn,        LhsZColumn,           SpanColumn,
                RiseColumn,      QuarterRiseColumn, CrownThicknessColumn, SpringingThicknessColumn,
                MortarLossColumn};
    }
}

// Shape names as the table shows them; Unset for any other text.
ArchShape ShapeIndexFromName(const std::string& name)
{
    const std::vector<std::string>& names = CTableGrid::ArchShapeNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? ArchShape::Unset : static_cast<ArchShape>(found - names.begin());
}

// The shapes whose generators stretch the span by the skew.
bool TakesSkew(ArchShape shape)
{
    return shape == ArchShape::Circular || shape == ArchShape::Elliptic ||
           shape == ArchShape::ThreeCentred;
}

} // namespace

const std::array<ArchColumnHeading, ARCH_COLUMN_COUNT>& ArchColumnHeadings()
{
    return ARCH_COLUMNS;
}

CMultiArchPropPageLogic::CMultiArchPropPageLogic(CTableGrid& grid) : m_grid(grid)
{}

CMultiArchPropPageLogic::~CMultiArchPropPageLogic()
{
    m_grid.SetOwner(nullptr);
}

void CMultiArchPropPageLogic::OnInitDialog()
{
    m_grid.SetOwner(this);
    m_grid.SetTableKind(TableKind::Arches);
    for (int column = 0; column < ARCH_COLUMN_COUNT; ++column)
        m_grid.AddColumn(ARCH_COLUMNS[column].heading, column, ARCH_COLUMNS[column].widthSample);
    m_grid.SetTallHeader(true);
    m_grid.SetHighlightCurrentRow(true);
}

void CMultiArchPropPageLogic::Load()
{
    m_editStart.reset();
    m_structure = Current();
    if (m_structure.GetArchCount() == 0)
        m_structure.AddArch();
    LoadRows();
    m_skew = m_structure.GetSkewAngle() > 0;
    m_skewAngle = m_structure.GetSkewAngle();
    m_texts[SkewAngleField] = IntToString(m_skewAngle);
    m_skewMode = static_cast<int>(m_structure.GetSkewMode());
    UpdateSkewControls();
    const CArch& first = *m_structure.GetArch(0);
    m_unitWeight = first.GetUnitWeight();
    m_strength = first.GetStrength();
    m_texts[MasonryUnitWeightField] = FormatNumberField(m_unitWeight);
    m_texts[MasonryStrengthField] = FormatNumberField(m_strength);
    ShowControls();
    Validate(CheckMode::Live);
    m_grid.SetCurrentRow(0);
}

ArchPageControls CMultiArchPropPageLogic::GetControls() const
{
    ArchPageControls controls;
    controls.skewChecked = m_skew;
    controls.skewEnabled = m_skewPossible;
    controls.skewDetailsEnabled = m_skew && m_skewPossible;
    controls.skewMode = m_skewMode;
    controls.deleteEnabled = m_grid.GetRowCount() > 1;
    return controls;
}

void CMultiArchPropPageLogic::ShowControls()
{
    if (m_commands.showControls)
        m_commands.showControls();
}

// ---- rows ----

void CMultiArchPropPageLogic::LoadRows()
{
    m_grid.DeleteAllRows();
    m_springingSet.clear();
    const bool complete = m_structure.IsComplete();
    for (int i = 0; i < m_structure.GetArchCount(); ++i) {
        FillRow(i, *m_structure.GetArch(i), i > 0 ? PierOrNull(i - 1) : nullptr);
        m_springingSet[static_cast<std::size_t>(i)] = complete;
    }
    UpdateRowStates();
}

void CMultiArchPropPageLogic::FillRow(int row, const CArch& arch, const CPier* pier)
{
    m_grid.SetCellText(row, ArchNumberColumn, IntToString(row + 1));
    if (pier)
        SetCell(row, ArchPierColumn, pier->GetThickness());
    else
        m_grid.SetCellText(row, ArchPierColumn, NOT_APPLICABLE);
    SetCell(row, LhsXColumn, arch.GetLHS().x);
    SetCell(row, LhsZColumn, arch.GetLHS().y);
    m_grid.SetCellText(row, ArchShapeColumn, arch.GetShapeName());
    SetCell(row, SpanColumn, arch.GetSpan());
    SetCell(row, RiseColumn, arch.GetRise());
    SetCell(row, QuarterRiseColumn, arch.GetQuarterRise());
    SetCell(row, CrownThicknessColumn, arch.GetCrownThickness());
    SetCell(row, SpringingThicknessColumn, arch.GetSpringingThickness());
    SetCell(row, MortarLossColumn, arch.GetMortarLoss());
    m_springingSet.insert(m_springingSet.begin() + row, false);
}

void CMultiArchPropPageLogic::SetCell(int row, int column, double value)
{
    m_grid.SetCellText(row, column, WholeNumberText(value));
}

const CPier* CMultiArchPropPageLogic::PierOrNull(int i) const
{
    return i >= 0 && i < m_structure.GetPierCount() ? &m_structure.GetPier(i) : nullptr;
}

CArch& CMultiArchPropPageLogic::ArchOfRow(int row)
{
    CArch* arch = m_structure.GetArch(row);
    if (!arch)
        throw std::invalid_argument("The arch table has a row without an arch.");
    return *arch;
}

void CMultiArchPropPageLogic::UpdateRowStates()
{
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        UpdateRowState(row);
}

void CMultiArchPropPageLogic::UpdateRowState(int row)
{
    for (int column = 0; column < ARCH_COLUMN_COUNT; ++column)
        m_grid.SetCellDisabled(row, column, false);
    if (row == 0)
        m_grid.SetCellDisabled(row, ArchPierColumn, true);
    for (int column : DisabledColumns(GetRowShape(row)))
        m_grid.SetCellDisabled(row, column, true);
}

ArchShape CMultiArchPropPageLogic::GetRowShape(int row) const
{
    return ShapeIndexFromName(m_grid.GetFullCellText(row, ArchShapeColumn));
}

// Skew is offered while some arch has a shape that the skew stretches; without it the skew is
// off with angle 0 and the first mode.
void CMultiArchPropPageLogic::UpdateSkewControls()
{
    m_skewPossible = false;
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        m_skewPossible = m_skewPossible || TakesSkew(GetRowShape(row));
    if (!m_skewPossible)
        m_skew = false;
    if (!m_skew) {
        m_skewAngle = 0;
        m_texts[SkewAngleField] = IntToString(m_skewAngle);
        m_skewMode = 0;
    }
    ShowControls();
}

// The factor applies only to the arches it stretches: pointed, flat and measured arches keep
// their span whatever the skew.
bool CMultiArchPropPageLogic::GetSkewedSpan(int row, long long& span) const
{
    int read = 0;
    if (!m_grid.GetCellPositiveInt(row, SpanColumn, read, true))
        return false;
    double factor = 1.0;
    if (m_skew && m_skewAngle > 0 && TakesSkew(GetRowShape(row)))
        factor = SkewFactor(static_cast<SkewMode>(m_skewMode), m_skewAngle);
    span = RoundToInt(read * factor);
    return true;
}

// ---- control handlers ----

// An accepted skew angle stretches the spans and the arches after them follow; a refused one
// changes nothing but the text, and takes back what the edit's earlier texts wrote.
void CMultiArchPropPageLogic::OnFieldChanged(ArchPageField field, const std::string& text)
{
    BeginEdit(CCellID(), field, m_texts[field]);
    m_texts[field] = text;
    int angle = 0;
    if (field == SkewAngleField && m_skew && ReadSkewAngle(angle)) {
        m_skewAngle = angle;
        PropagateLHS(0);
    }
    if (!Validate(CheckMode::Live) && DocumentChangedByEdit())
        RestoreEditStart();
}

void CMultiArchPropPageLogic::OnFieldEditFinished(ArchPageField field)
{
    if (m_editStart && m_editStart->field == field)
        m_editStart.reset();
}

void CMultiArchPropPageLogic::OnSkewModeChanged(int mode)
{
    m_editStart.reset();
    m_skewMode = std::clamp(mode, 0, 1);
    PropagateLHS(0);
    Validate(CheckMode::Live);
}

void CMultiArchPropPageLogic::OnSkewBridge(bool checked)
{
    m_editStart.reset();
    m_skew = checked;
    UpdateSkewControls();
    PropagateLHS(0);
    Validate(CheckMode::Live);
}

// ---- the grid's notifications ----

void CMultiArchPropPageLogic::OnCellChanged(const CCellEdit& edit)
{
    if (m_suppressChanges)
        return;
    BeginEdit(edit.cell, -1, edit.before);
    SyncNeighbours(edit.cell.row, edit.cell.col);
    Validate(CheckMode::Live);
}

void CMultiArchPropPageLogic::OnCellEdited(const CCellEdit& edit)
{
    if (m_suppressChanges)
        return;
    const int row = edit.cell.row;
    const int column = edit.cell.col;
    BeginEdit(edit.cell, -1, edit.before);
    const bool changed = m_grid.GetFullCellText(row, column) != m_editStart->text;
    bool accepted = false;
    if (edit.kind == CellEditKind::Cancel) {
        RestoreEditStart();
        accepted = Validate(CheckMode::Live);
    } else if (column == ArchShapeColumn) {
        accepted = OnShapeChosen(row, edit.text);
    } else {
        if (changed)
            SyncNeighbours(row, column);
        accepted = Validate(CheckMode::Live);
    }
    if (!accepted && DocumentChangedByEdit())
        RestoreEditStart();
    m_editStart.reset();
}

// A first shape for an arch without one starts its values at 0; a measured shape without data
// asks for the data at once.
bool CMultiArchPropPageLogic::OnShapeChosen(int row, const std::string& text)
{
    const ArchShape chosen = ShapeIndexFromName(text);
    const CArch& arch = ArchOfRow(row);
    if (arch.GetShape() == ArchShape::Unset && chosen != ArchShape::Unset) {
        for (int column : {LhsXColumn, LhsZColumn, SpanColumn, RiseColumn, QuarterRiseColumn,
                           CrownThicknessColumn, SpringingThicknessColumn, MortarLossColumn})
            m_grid.SetCellText(row, column, "0");
        if (row > 0)
            m_grid.SetCellText(row, ArchPierColumn, "0");
    }
    if (chosen == ArchShape::TrueShape && !arch.GetTrueShapeData())
        EditTrueShape(row);
    PropagateLHS(row); // the skew stretches some shapes only
    const bool accepted = Validate(CheckMode::Live);
    UpdateRowStates();
    return accepted;
}

// The dialog never opens inside the grid's own event (a focus change or a click).
void CMultiArchPropPageLogic::EditTrueShape(int row)
{
    if (m_commands.queueTrueShapeEdit)
        m_commands.queueTrueShapeEdit(row);
}

void CMultiArchPropPageLogic::OpenTrueShapeDialog(int row)
{
    if (GetRowShape(row) != ArchShape::TrueShape || !m_commands.runTrueShapeDialog)
        return;
    CDoublePoint lhs;
    if (!ReadLHSQuietly(row, lhs))
        lhs = CDoublePoint(0, 0);
    CArch& arch = ArchOfRow(row);
    const std::optional<TrueShapeEntry> entry =
        m_commands.runTrueShapeDialog(arch.GetTrueShapeData(), lhs);
    if (!entry)
        return;
    m_editStart.reset();
    SetCell(row, LhsXColumn, entry->lhs.x);
    SetCell(row, LhsZColumn, entry->lhs.y);
    arch.SetTrueShapeData(&entry->data);
    // The pier on the left takes up the new LHS X; the arches after it follow the new span.
    SyncLeftPier(row);
    if (ValidateRow(row, CheckMode::Live))
        PropagateLHS(row);
    Validate(CheckMode::Live);
}

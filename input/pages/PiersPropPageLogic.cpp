// The piers, abutments and fill page's values, pier grid and check.
#include "input/pages/PiersPropPageLogic.h"

#include <algorithm>

#include "input/grid/TableGrid.h"
#include "input/grid/TableOwner.h"
#include "input/validation/DialogChecks.h"
#include "input/validation/Validation.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"

namespace {

// A failing result carries the message and, for the page's own edits, the field to return to. Grid
// errors pass no field.
PiersCheckResult Refused(std::string error, std::optional<PiersField> field = std::nullopt)
{
    return {std::move(error), field};
}

// Passes with the parsed value in value; otherwise the message gives the allowed range from
// MIN_UNIT_WEIGHT and MAX_UNIT_WEIGHT.
PiersCheckResult CheckUnitWeight(const std::string& text, const char* format, PiersField field,
                                 double& value)
{
    if (ParseEditDoubleInRange(text, MIN_UNIT_WEIGHT, MAX_UNIT_WEIGHT, value))
        return {};
    return Refused(FormatText(format, MIN_UNIT_WEIGHT, MAX_UNIT_WEIGHT), field);
}

PiersCheckResult CheckStrength(const std::string& text, const char* format, PiersField field,
                               double& value)
{
    if (ParseEditDoubleInRange(text, MIN_STRENGTH, MAX_STRENGTH, value))
        return {};
    return Refused(FormatText(format, MIN_STRENGTH, MAX_STRENGTH), field);
}

} // namespace

// m_copy works on the same grid and receives every cell edit through OnCellEdited.
CPiersPropPageLogic::CPiersPropPageLogic(CTableGrid& grid) : m_grid(grid), m_copy(grid)
{}

void CPiersPropPageLogic::OnInitDialog()
{
    m_grid.SetTableKind(TableKind::Piers);
    // Each column is appended after the last one, so the grid's columns follow the order of this
    // list.
    for (unsigned id : {IDS_PIER, IDS_BASE_LEVEL_MM, IDS_TOP_THICKNESS_MM, IDS_BATTER_ONE_IN_N})
        m_grid.AddColumn(LoadResourceString(id), m_grid.GetColumnCount());
}

void CPiersPropPageLogic::Load()
{
    const CStructure& s = Current();
    PiersPageValues v;
    // Pier strength, unit weight and the two "same for all" flags are read only when piers exist.
    // Strength and unit weight come from the last pier. Without piers, the PiersPageValues
    // defaults stay.
    if (HasPiers()) {
        const CPier& last = s.GetPier(s.GetPierCount() - 1);
        v.pierStrength = last.GetStrength();
        v.pierUnitWeight = last.GetUnitWeight();
        v.sameBaseLevel = s.GetSameBaseLevelForAll();
        v.sameBatter = s.GetSameBatterForAll();
    }
    const CAbutment& left = s.GetAbutment(0);
    const CAbutment& right = s.GetAbutment(1);
    // noAbutments is true only when neither abutment exists. The abutment strength and unit weight
    // shown are those of the left abutment alone.
    v.noAbutments = !left.Exists() && !right.Exists();
    v.leftBase = TruncateToInt(left.GetBaseLevel());
    v.rightBase = TruncateToInt(right.GetBaseLevel());
    v.leftThickness = TruncateToInt(left.GetThickness());
    v.rightThickness = TruncateToInt(right.GetThickness());
    v.abutmentStrength = left.GetStrength();
    v.abutmentUnitWeight = left.GetUnitWeight();
    // Without a fill, the default fill values stay.
    if (const CFill* fill = s.GetFill()) {
        v.fillUnitWeight = fill->GetUnitWeight();
        v.fillPhi = fill->GetAngle();
    }
    m_values = v;
    // The copy helper and the grid are cleared before the rows are rebuilt, so no row from an
    // earlier structure is left behind.
    m_copy.Reset();
    m_grid.DeleteAllRows();
    m_grid.SetTableKind(TableKind::Piers);
    for (int i = 0; i < s.GetPierCount(); ++i)
        AddPierRow(i);
}

void CPiersPropPageLogic::AddPierRow(int i)
{
    const CPier& pier = Current().GetPier(i);
    // Pier numbers are one-based. The top thickness is shown but disabled, so it cannot be edited
    // on this page.
    m_grid.SetCellText(i, PierNumberColumn, IntToString(i + 1));
    m_grid.SetCellText(i, PierBaseColumn, WholeNumberText(pier.GetBaseLevel()));
    m_grid.SetCellText(i, PierThicknessColumn, WholeNumberText(pier.GetThickness()));
    m_grid.SetCellText(i, PierBatterColumn, IntToString(pier.GetBatter()));
    m_grid.SetCellDisabled(i, PierThicknessColumn, true);
}

// Double values go through FormatNumberField and integer values through IntToString.
PiersTexts CPiersPropPageLogic::GetTexts() const
{
    PiersTexts t;
    t[PierUnitWeightField] = FormatNumberField(m_values.pierUnitWeight);
    t[PierStrengthField] = FormatNumberField(m_values.pierStrength);
    t[LeftBaseField] = IntToString(m_values.leftBase);
    t[LeftThicknessField] = IntToString(m_values.leftThickness);
    t[RightBaseField] = IntToString(m_values.rightBase);
    t[RightThicknessField] = IntToString(m_values.rightThickness);
    t[AbutmentStrengthField] = FormatNumberField(m_values.abutmentStrength);
    t[AbutmentUnitWeightField] = FormatNumberField(m_values.abutmentUnitWeight);
    t[FillUnitWeightField] = FormatNumberField(m_values.fillUnitWeight);
    t[FillPhiField] = IntToString(m_values.fillPhi);
    return t;
}

bool CPiersPropPageLogic::HasPiers() const
{
    return Current().GetPierCount() > 0;
}

void CPiersPropPageLogic::OnCellEdited(const CCellEdit& edit)
{
    const int column = edit.cell.col;
    // The flag is true only for the base column when all piers share one base level, or for the
    // batter column when all share one batter.
    m_copy.OnCellEdited(edit, (column == PierBaseColumn && m_values.sameBaseLevel) ||
                                  (column == PierBatterColumn && m_values.sameBatter));
}

// ---- the check ----

PiersCheckResult CPiersPropPageLogic::Validate(const PiersTexts& texts)
{
    // The checks run on copies of the structure and of the page values: piers first, then
    // abutments, then fill. The first failure is returned. Nothing is applied and m_values is
    // unchanged until all three checks pass.
    CStructure edited = Current();
    PiersPageValues values = m_values;
    PiersCheckResult result = CheckPiers(texts, values, edited);
    if (result.Passed())
        result = CheckAbutments(texts, values);
    if (result.Passed())
        result = CheckFill(texts, values);
    if (!result.Passed())
        return result;
    // Side 0 is the left abutment and side 1 the right. With "no abutments", both are written as
    // not existing, with the values the page kept.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        edited.SetAbutment(side, !values.noAbutments, left ? values.leftBase : values.rightBase,
                           left ? values.leftThickness : values.rightThickness,
                           values.abutmentUnitWeight, values.abutmentStrength);
    }
    edited.SetFill(values.fillUnitWeight, values.fillPhi);
    m_values = values;
    Apply(edited);
    return result;
}

// Each pier is written after its own checks passed.
PiersCheckResult CPiersPropPageLogic::CheckPiers(const PiersTexts& texts, PiersPageValues& values,
                                                 CStructure& edited)
{
    if (!HasPiers())
        return {};
    // The flags are written to the copy before the loop. If a later pier fails, the piers already
    // written are discarded, because Validate returns before Apply.
    edited.SetSameBaseLevelForAll(values.sameBaseLevel);
    edited.SetSameBatterForAll(values.sameBatter);
    for (int i = 0; i < edited.GetPierCount(); ++i) {
        int base = 0;
        int batter = 0;
        PiersCheckResult result = CheckPier(i, texts, values, base, batter);
        if (!result.Passed())
            return result;
        // Every pier gets the page's shared unit weight and strength, so all piers end up with the
        // same two values.
        CPier& pier = edited.GetPier(i);
        pier.SetBatter(batter);
        pier.SetBaseLevel(base);
        pier.SetUnitWeight(values.pierUnitWeight);
        pier.SetStrength(values.pierStrength);
    }
    return {};
}

PiersCheckResult CPiersPropPageLogic::CheckPier(int i, const PiersTexts& texts,
                                                PiersPageValues& values, int& base, int& batter)
{
    // Checked in order: batter is an integer, batter is in 0..MAX_PIER_BATTER, base is an integer,
    // base is not above the lower springing, base is not below LOWEST_BASE_LEVEL. Unit weight and
    // strength are then re-checked from the same texts for each pier.
    if (!m_grid.GetCellInt(i, PierBatterColumn, batter, true))
        return Refused(FormatText("Enter a valid integer for Pier %d batter", i + 1));
    if (batter < 0 || batter > MAX_PIER_BATTER)
        return Refused(
            FormatText("Enter a valid Pier batter between %d and %d", 0, MAX_PIER_BATTER));
    if (!m_grid.GetCellInt(i, PierBaseColumn, base, true))
        return Refused(FormatText("Enter a valid integer for Pier %d base level", i + 1));
    // For example, springing 1000 with base 1200 is refused, and so is base 1000 when the
    // springings are 1000.4 and 998.6, which round to 999.
    const int springing = LowerSpringingLevel(i);
    if (base > springing)
        return Refused(FormatText("Pier %d base level must be <= lower springing z value (%d mm)",
                                  i + 1, springing));
    if (base < LOWEST_BASE_LEVEL)
        return Refused(FormatText("Enter a valid Pier base value above %d mm", LOWEST_BASE_LEVEL));
    PiersCheckResult result = CheckUnitWeight(
        texts[PierUnitWeightField], "Enter a valid pier unit weight between %.2f and %.2f kN/m^3",
        PierUnitWeightField, values.pierUnitWeight);
    if (result.Passed())
        result = CheckStrength(texts[PierStrengthField],
                               "Enter a valid pier strength between %.2f and %.2f MPa",
                               PierStrengthField, values.pierStrength);
    return result;
}

// The lower of the two springings that pier i carries, rounded to whole millimetres.
int CPiersPropPageLogic::LowerSpringingLevel(int pier) const
{
    // Pier i stands between arch i and arch i+1. So it is compared with the right springing of
    // arch i and the LHS of arch i+1.
    const double left = Current().GetArch(pier)->GetSpringing(1).y;
    const double right = Current().GetArch(pier + 1)->GetLHS().y;
    return RoundToInt(std::min(left, right));
}

// "No abutments" reads none of their edits: the page keeps the values it has.
PiersCheckResult CPiersPropPageLogic::CheckAbutments(const PiersTexts& texts,
                                                     PiersPageValues& values) const
{
    if (values.noAbutments)
        return {};
    PiersCheckResult result = CheckAbutmentLevels(texts, values);
    if (result.Passed())
        result = CheckAbutmentThicknesses(texts, values);
    if (result.Passed())
        result = CheckUnitWeight(texts[AbutmentUnitWeightField],
                                 "Enter a valid abutment unit weight between %.2f and %.2f kN/m^3",
                                 AbutmentUnitWeightField, values.abutmentUnitWeight);
    if (result.Passed())
        result = CheckStrength(texts[AbutmentStrengthField],
                               "Enter a valid abutment strength between %.2f and %.2f MPa",
                               AbutmentStrengthField, values.abutmentStrength);
    return result;
}

PiersCheckResult CPiersPropPageLogic::CheckAbutmentLevels(const PiersTexts& texts,
                                                          PiersPageValues& values) const
{
    // Both bases must be integers between LOWEST_BASE_LEVEL and HIGHEST_ABUTMENT_BASE. The left
    // base is checked first.
    if (!ParseEditIntInRange(texts[LeftBaseField], LOWEST_BASE_LEVEL, HIGHEST_ABUTMENT_BASE,
                             values.leftBase))
        return Refused(FormatText("Enter a valid Left abutment base between %d and %d mm",
                                  LOWEST_BASE_LEVEL, HIGHEST_ABUTMENT_BASE),
                       LeftBaseField);
    if (!ParseEditIntInRange(texts[RightBaseField], LOWEST_BASE_LEVEL, HIGHEST_ABUTMENT_BASE,
                             values.rightBase))
        return Refused(FormatText("Enter a valid Right abutment base between %d and %d mm",
                                  LOWEST_BASE_LEVEL, HIGHEST_ABUTMENT_BASE),
                       RightBaseField);
    const int arches = Current().GetArchCount();
    // With no arches, only the range checks apply.
    if (arches == 0)
        return {};
    // The left base is compared with the first arch's LHS z, and the right base with the last
    // arch's right springing z. Both z values go through TruncateToInt, so an LHS z of 1500.9
    // gives 1500 and a base of 1501 is refused.
    const int lhs = TruncateToInt(Current().GetArch(0)->GetLHS().y);
    if (values.leftBase > lhs)
        return Refused(
            FormatText("Left abutment base must be less than or equal to the LHS Z (%dmm)", lhs),
            LeftBaseField);
    const int rhs = TruncateToInt(Current().GetArch(arches - 1)->GetSpringing(1).y);
    if (values.rightBase > rhs)
        return Refused(
            FormatText("Right abutment base must be less than or equal to the RHS Z (%dmm)", rhs),
            RightBaseField);
    return {};
}

PiersCheckResult CPiersPropPageLogic::CheckAbutmentThicknesses(const PiersTexts& texts,
                                                               PiersPageValues& values) const
{
    // The smallest accepted thickness is the springing width on that side of the end arch. A width
    // of 450.7 gives 450, so 449 is refused.
    const int leftMin = GetMinAbutmentThickness(0);
    if (!ParseEditIntInRange(texts[LeftThicknessField], leftMin, MAX_ABUTMENT_THICKNESS,
                             values.leftThickness))
        return Refused(FormatText("Enter a valid Left abutment thickness between %d and %d mm",
                                  leftMin, MAX_ABUTMENT_THICKNESS),
                       LeftThicknessField);
    const int rightMin = GetMinAbutmentThickness(1);
    if (!ParseEditIntInRange(texts[RightThicknessField], rightMin, MAX_ABUTMENT_THICKNESS,
                             values.rightThickness))
        return Refused(FormatText("Enter a valid Right abutment thickness between %d and %d mm",
                                  rightMin, MAX_ABUTMENT_THICKNESS),
                       RightThicknessField);
    return {};
}

int CPiersPropPageLogic::GetMinAbutmentThickness(int side) const
{
    const int arches = Current().GetArchCount();
    // With no arches, any thickness from 0 is accepted on either side.
    if (arches == 0)
        return 0;
    return TruncateToInt(Current().GetArch(side == 0 ? 0 : arches - 1)->GetSpringingWidth(side));
}

PiersCheckResult CPiersPropPageLogic::CheckFill(const PiersTexts& texts, PiersPageValues& values)
{
    // The fill unit weight is checked first. Phi is read only when the unit weight passes, and
    // must be a whole number of degrees from 0 to MAX_FILL_PHI.
    PiersCheckResult result = CheckUnitWeight(
        texts[FillUnitWeightField], "Enter a valid fill unit weight between %.2f and %.2f kN/m^3",
        FillUnitWeightField, values.fillUnitWeight);
    if (result.Passed() &&
        !ParseEditIntInRange(texts[FillPhiField], 0, MAX_FILL_PHI, values.fillPhi))
        result =
            Refused(FormatText("Enter a valid fill phi between %d and %d degrees", 0, MAX_FILL_PHI),
                    FillPhiField);
    return result;
}

// The arches page's checks: the page's fields, then every row in turn. A row check reads and
// bounds the row's cells, writes the row into its arch and its pier, joins the arch to its left
// neighbour and shows what follows from the shape.
#include <cmath>

#include "input/grid/TableGrid.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "input/validation/DialogChecks.h"
#include "input/validation/Validation.h"
#include "model/Arch.h"
#include "model/ArchShapes.h"
#include "model/Geometry.h"
#include "model/Pier.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"

namespace {

constexpr int MAX_SKEW_ANGLE = 60; // degrees
constexpr int MAX_LHS = 1000000;   // mm, either sign
// The ring thickness with which a measured shape is fitted to show its span and rise.
constexpr double PREVIEW_RING_THICKNESS = 300.0;

constexpr const char* PIER_THICKNESS_MESSAGE =
    "Enter a non-negative integer for the Pier Thickness";

// Above the springing line's semicircle: the arc through the left springing and the crown
// whose centre lies on the springing line, its height at the quarter point, plus 1. The radius
// a may be near rise² itself, so a² − (a − q)² is formed as q × (2a − q).
int PointedArcLimit(int span, int rise)
{
    const long long s = span;
    const long long h = rise;
    const long long a = (s * s / 4 + h * h) / s;
    const long long q = s / 4;
    return TruncateToInt(std::sqrt(static_cast<double>(q * (2 * a - q)))) + 1;
}

// The straight line from the springing to the crown at the quarter span, rounded.
int PointedLowerLimit(int span, int rise)
{
    return TruncateToInt(rise / (span / 2.0) * (span / 4.0) + 0.5);
}

struct CellCheck {
    int column;
    bool positive; // else non-negative
    int bound;     // 0: none
    const char* notReadable;
    const char* aboveBound;
};

// By RowCell.
constexpr CellCheck CELL_CHECKS[] = {
    {SpanColumn, true, 1000000, "Enter a positive integer for the Span",
     "Enter a Span less than %d"},
    {RiseColumn, true, 100000, "Enter a positive integer for the Rise",
     "Enter a Rise less than %d"},
    {QuarterRiseColumn, true, 100000, "Enter a positive integer for the Quarter Rise",
     "Enter a Quater Rise less than %d"},
    {CrownThicknessColumn, true, 10000, "Enter a positive integer for the Crown Ring Thickness",
     "Enter a Ring Thickness less than %d"},
    {SpringingThicknessColumn, true, 10000,
     "Enter a positive integer for the Springing Ring Thickness",
     "Enter a Ring Thickness less than %d"},
    {MortarLossColumn, false, 0, "Enter a non-negative integer for the Mortar Loss", ""},
    {ArchPierColumn, false, 100000, PIER_THICKNESS_MESSAGE, "Enter a Pier Thickness less than %d"},
};

bool InsideLHSBounds(int value)
{
    return value >= -MAX_LHS && value <= MAX_LHS;
}

// A bounded cell reads a number too large for any reader as above its bound.
bool ReadCheckedCell(CTableGrid& grid, const CellCheck& check, int row, int& value)
{
    if (check.bound == 0)
        return check.positive ? grid.GetCellPositiveInt(row, check.column, value, true)
                              : grid.GetCellNonNegativeInt(row, check.column, value, true);
    return grid.GetCellSaturatedInt(row, check.column, value) && value >= (check.positive ? 1 : 0);
}

} // namespace

// ---- the page check ----

bool CMultiArchPropPageLogic::Validate(CheckMode mode)
{
    if (!CheckSkewAngle(mode))
        return false;
    if (!CheckNumberField(MasonryUnitWeightField, mode, MIN_UNIT_WEIGHT, MAX_UNIT_WEIGHT,
                          "Enter a valid masonry unit weight between %.2f and %.2f kN/m^3",
                          m_unitWeight) ||
        !CheckNumberField(MasonryStrengthField, mode, MIN_STRENGTH, MAX_STRENGTH,
                          "Enter a valid masonry strength between %.2f and %.2f MPa", m_strength))
        return false;
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        if (!ValidateRow(row, mode))
            return false;
    }
    m_structure.SetSkew(WrittenSkewAngle(), WrittenSkewMode());
    Apply(m_structure);
    return true;
}

bool CMultiArchPropPageLogic::ReadSkewAngle(int& angle) const
{
    return ParseEditIntInRange(m_texts[SkewAngleField], 0, MAX_SKEW_ANGLE, angle);
}

// Only checks: the angle in use is the last one accepted (OnFieldChanged).
bool CMultiArchPropPageLogic::CheckSkewAngle(CheckMode mode)
{
    int angle = 0;
    return !m_skew || CheckField(SkewAngleField, mode, ReadSkewAngle(angle),
                                 FormatText("Enter a valid skew between %d and %d degrees", 0,
                                            MAX_SKEW_ANGLE));
}

// A refused field gets the focus (final check) before its message shows.
bool CMultiArchPropPageLogic::CheckField(ArchPageField field, CheckMode mode, bool read,
                                         const std::string& message)
{
    if (read)
        return true;
    if (mode == CheckMode::Final && m_commands.focusField)
        m_commands.focusField(field);
    ShowError(message, mode);
    return false;
}

bool CMultiArchPropPageLogic::CheckNumberField(ArchPageField field, CheckMode mode, double lo,
                                               double hi, const char* format, double& value)
{
    return CheckField(field, mode, ParseEditDoubleInRange(m_texts[field], lo, hi, value),
                      FormatText(format, lo, hi));
}

// ---- the row check ----

bool CMultiArchPropPageLogic::ValidateRow(int row, CheckMode mode)
{
    UpdateSkewControls();
    for (int column = 0; column < ARCH_COLUMN_COUNT; ++column)
        m_grid.SetCellError(row, column, false);
    ShowError("", CheckMode::Live);
    const ArchShape shape = GetRowShape(row);
    NormaliseRow(row, shape);
    RowValues v;
    if (!CheckShapeRules(row, shape, mode, v) || !GetLHS(row, v.lhs, mode))
        return false;
    if (shape == ArchShape::TrueShape && !FitTrueShape(row, mode, v))
        return false;
    if (!CheckCell(RowCell::Crown, row, mode, v.crown) ||
        !CheckCell(RowCell::Springing, row, mode, v.springing) ||
        !CheckCell(RowCell::MortarLoss, row, mode, v.mortarLoss))
        return false;
    if (row > 0 && !CheckClearOfLeftArch(row, mode, v))
        return false;
    if (!CheckRingThicknesses(row, shape, mode, v) || !CheckMortarLoss(row, mode, v) ||
        !ReadControls(mode))
        return false;
    WriteArch(row, shape, v);
    if (row > 0 && !JoinLeftArch(row, mode))
        return false;
    ShowDerivedValues(row, shape, v);
    return true;
}

// Cells that the shape takes no value in show "---"; a value it needs again starts at 0.
void CMultiArchPropPageLogic::NormaliseRow(int row, ArchShape shape)
{
    const auto notApplicable = [&](int column) { m_grid.SetCellText(row, column, NOT_APPLICABLE); };
    const auto zeroIfNotApplicable = [&](int column) {
        if (m_grid.GetFullCellText(row, column) == NOT_APPLICABLE)
            m_grid.SetCellText(row, column, "0");
    };
    switch (shape) {
    case ArchShape::Circular:
    case ArchShape::Elliptic:
        notApplicable(QuarterRiseColumn);
        zeroIfNotApplicable(RiseColumn);
        break;
    case ArchShape::ThreeCentred:
    case ArchShape::Pointed:
        zeroIfNotApplicable(QuarterRiseColumn);
        zeroIfNotApplicable(RiseColumn);
        break;
    case ArchShape::Flat:
        notApplicable(RiseColumn);
        notApplicable(QuarterRiseColumn);
        break;
    case ArchShape::TrueShape: break;
    default:
        for (int column :
             {LhsXColumn, LhsZColumn, SpanColumn, RiseColumn, QuarterRiseColumn,
              CrownThicknessColumn, SpringingThicknessColumn, MortarLossColumn, ArchPierColumn})
            notApplicable(column);
        break;
    }
}

bool CMultiArchPropPageLogic::CheckShapeRules(int row, ArchShape shape, CheckMode mode,
                                              RowValues& v)
{
    switch (shape) {
    case ArchShape::Circular:
    case ArchShape::Elliptic:
        return CheckSpan(row, mode, v.span) && CheckCell(RowCell::Rise, row, mode, v.rise) &&
               CheckRiseOfSpan(row, mode, v);
    case ArchShape::ThreeCentred:
        return CheckSpan(row, mode, v.span) && CheckCell(RowCell::Rise, row, mode, v.rise) &&
               CheckCell(RowCell::QuarterRise, row, mode, v.quarterRise) &&
               CheckRiseOfSpan(row, mode, v) && CheckThreeCentred(row, mode, v);
    case ArchShape::Pointed:
        return CheckSpan(row, mode, v.span) && CheckCell(RowCell::Rise, row, mode, v.rise) &&
               CheckCell(RowCell::QuarterRise, row, mode, v.quarterRise) &&
               CheckPointed(row, mode, v);
    case ArchShape::Flat: return CheckSpan(row, mode, v.span);
    case ArchShape::TrueShape:
        if (ArchOfRow(row).GetTrueShapeData())
            return true;
        ShowError(FormatText("Please add True shape data for arch %d", row + 1), mode);
        return false;
    default:
        ShowError(FormatText("Choose an arch shape for Arch %d.", row + 1), mode);
        return false;
    }
}

bool CMultiArchPropPageLogic::CheckRiseOfSpan(int row, CheckMode mode, const RowValues& v)
{
    if (v.rise <= v.span / 2)
        return true;
    return RefuseCell(row, RiseColumn, FormatText("Rise is too big. Must be <= %d", v.span / 2),
                      mode);
}

bool CMultiArchPropPageLogic::CheckThreeCentred(int row, CheckMode mode, const RowValues& v)
{
    const int circle = CircleQuarterLevel(v.span, v.rise);
    if (v.quarterRise >= v.rise)
        return RefuseCell(
            row, QuarterRiseColumn,
            FormatText("Quarter rise is too big for a Three Centred Arch. Must be < %d", v.rise),
            mode);
    if (v.quarterRise <= circle)
        return RefuseCell(
            row, QuarterRiseColumn,
            FormatText("Quarter rise is too small for a Three Centred Arch. Must be > %d", circle),
            mode);
    return true;
}

// A pointed arch may rise above half its span: its upper limit is then the arc centred on the
// springing line.
bool CMultiArchPropPageLogic::CheckPointed(int row, CheckMode mode, const RowValues& v)
{
    const int upper =
        v.rise <= v.span / 2 ? CircleQuarterLevel(v.span, v.rise) : PointedArcLimit(v.span, v.rise);
    const int lower = PointedLowerLimit(v.span, v.rise);
    if (v.quarterRise >= upper)
        return RefuseCell(
            row, QuarterRiseColumn,
            FormatText("Quarter rise is too big for a Pointed Arch. Must be < %d", upper), mode);
    if (v.quarterRise <= lower)
        return RefuseCell(
            row, QuarterRiseColumn,
            FormatText("Quarter rise is too small for a Pointed Arch. Must be > %d", lower), mode);
    return true;
}

// A measured shape that gives no arch, or one without a span, is refused before anything of
// the row is written. The fit is kept to show its span and rise.
bool CMultiArchPropPageLogic::FitTrueShape(int row, CheckMode mode, RowValues& v)
{
    const CTrueShapeData& data = *ArchOfRow(row).GetTrueShapeData();
    const int joints = m_structure.GetSegmentCount() + 1;
    Polyline converted;
    const Polyline* points = &data.GetPoints();
    bool fitted = true;
    if (data.GetMethod() == TrueShapeMethod::TwoTapes) {
        fitted = CTrueShapeData::TapesToXZ(v.lhs.y, data.GetReferencePoint().y, *points, converted);
        points = &converted;
    }
    Polyline intrados;
    Polyline extrados;
    ArchInputs ring;
    ring.lhs = v.lhs;
    ring.crownThickness = PREVIEW_RING_THICKNESS;
    ring.springingThickness = PREVIEW_RING_THICKNESS;
    fitted = fitted &&
             CTrueShapeData::FitSpline(ring, *points, joints, intrados, extrados, v.xCorrected);
    if (fitted) {
        GetTrueShapeSpanAndRise(data, joints, intrados, v.fittedSpan, v.fittedRise);
        v.fittedQuarterRise = ComputeQuarterRise(joints, intrados);
    }
    if (fitted && TruncateToInt(v.fittedSpan) > 0)
        return true;
    ShowError(FormatText("The True shape data for arch %d give no arch with a span. Check the "
                         "data points.",
                         row + 1),
              mode);
    return false;
}

// The arch may not start left of the right springing of the arch before it.
bool CMultiArchPropPageLogic::CheckClearOfLeftArch(int row, CheckMode mode, const RowValues& v)
{
    CDoublePoint left;
    int leftSpan = 0;
    long long skewedSpan = 0;
    if (!GetLHS(row - 1, left, mode) || !CheckSpan(row - 1, mode, leftSpan) ||
        !GetSkewedSpan(row - 1, skewedSpan))
        return false;
    const long long minimum = static_cast<long long>(left.x) + skewedSpan;
    const bool below = v.lhs.x < static_cast<double>(minimum);
    m_grid.SetCellError(row, LhsXColumn, below);
    if (!below)
        return true;
    ShowError(FormatText("LHS:x value in Arch %d must be >= %lld (or span in Arch %d is too "
                         "large).\nEnter a value in the pier thickness to resolve.",
                         row + 1, minimum, row),
              mode);
    EditCellIfFinal(row, LhsXColumn, mode);
    return false;
}

bool CMultiArchPropPageLogic::CheckRingThicknesses(int row, ArchShape shape, CheckMode mode,
                                                   const RowValues& v)
{
    const bool flat = shape == ArchShape::Flat;
    const bool refused = flat ? v.springing != v.crown : v.springing < v.crown;
    m_grid.SetCellError(row, CrownThicknessColumn, refused);
    m_grid.SetCellError(row, SpringingThicknessColumn, refused);
    if (!refused)
        return true;
    ShowError(flat ? "In flat arches ring thicknesses at crown and springing must be identical."
                   : "Springing ring thickness cannot be less than crown ring thickness.",
              mode);
    EditCellIfFinal(row, CrownThicknessColumn, mode);
    return false;
}

// The editor goes to the mortar loss, which the message is about.
bool CMultiArchPropPageLogic::CheckMortarLoss(int row, CheckMode mode, const RowValues& v)
{
    const bool refused = v.mortarLoss >= v.crown;
    m_grid.SetCellError(row, CrownThicknessColumn, refused);
    m_grid.SetCellError(row, MortarLossColumn, refused);
    if (!refused)
        return true;
    ShowError("Mortar loss must be less than crown ring thickness.", mode);
    EditCellIfFinal(row, MortarLossColumn, mode);
    return false;
}

// The page's values as the row writes them into its arch; a text that is no number is
// reported as the dialog exchange reports it. A refused skew angle refuses the row, so that
// it is never written.
bool CMultiArchPropPageLogic::ReadControls(CheckMode mode)
{
    const auto refuse = [&](ArchPageField field, const char* message) {
        ShowError(message, mode);
        if (mode == CheckMode::Final && m_commands.focusField)
            m_commands.focusField(field);
        return false;
    };
    double unitWeight = 0.0;
    double strength = 0.0;
    if (!ParseEditDouble(m_texts[MasonryUnitWeightField], unitWeight))
        return refuse(MasonryUnitWeightField, ENTER_NUMBER_MESSAGE);
    if (!ParseEditDouble(m_texts[MasonryStrengthField], strength))
        return refuse(MasonryStrengthField, ENTER_NUMBER_MESSAGE);
    if (!CheckSkewAngle(mode))
        return false;
    m_unitWeight = unitWeight;
    m_strength = strength;
    return true;
}

// Values that the shape does not take keep what the arch had.
void CMultiArchPropPageLogic::WriteArch(int row, ArchShape shape, const RowValues& v)
{
    CArch& arch = ArchOfRow(row);
    arch.SetShape(shape);
    arch.SetLHS(v.lhs);
    if (shape != ArchShape::TrueShape)
        arch.SetSpan(v.span);
    if (shape != ArchShape::Flat && shape != ArchShape::TrueShape)
        arch.SetRise(v.rise);
    if (IsQuarterRiseInput(shape))
        arch.SetQuarterRise(v.quarterRise);
    arch.SetCrownThickness(v.crown);
    arch.SetSpringingThickness(v.springing);
    arch.SetStrength(m_strength);
    arch.SetUnitWeight(m_unitWeight);
    arch.SetMortarLoss(v.mortarLoss);
    arch.SetSkew(WrittenSkewAngle(), WrittenSkewMode());
}

int CMultiArchPropPageLogic::WrittenSkewAngle() const
{
    return m_skew && m_skewPossible ? m_skewAngle : 0;
}

// Without an angle the mode changes nothing, and a later visit, which shows skew off for
// angle 0, starts from the first mode.
SkewMode CMultiArchPropPageLogic::WrittenSkewMode() const
{
    return WrittenSkewAngle() > 0 ? static_cast<SkewMode>(m_skewMode) : SkewMode::CentresOnSquare;
}

// The pier on the arch's left takes the row's thickness; then the two rings are joined over
// it, and each must keep more than half of its springing.
bool CMultiArchPropPageLogic::JoinLeftArch(int row, CheckMode mode)
{
    int thickness = 0;
    if (!CheckPierThickness(row, mode, thickness)) {
        ShowError(PIER_THICKNESS_MESSAGE, mode);
        return false;
    }
    if (row - 1 < m_structure.GetPierCount())
        m_structure.GetPier(row - 1).SetThickness(thickness);
    CArch& left = ArchOfRow(row - 1);
    CArch& arch = ArchOfRow(row);
    left.GenerateGeometry();
    arch.GenerateGeometry();
    const double wR = left.GetSpringingWidth(1);
    const double wL = arch.GetSpringingWidth(0);
    switch (left.JoinNextArch(arch)) {
    case ArchJoinResult::CornerFailed:
        ShowError(FormatText("Failed to intersect the rings between arches %d and %d. The pier "
                             "is probably too narrow.",
                             row, row + 1),
                  mode);
        return false;
    case ArchJoinResult::NoIntersection:
        ShowError(FormatText("Arches %d and %d extrados springings overlap but do not touch or "
                             "intersect. This is not supported.",
                             row, row + 1),
                  mode);
        return false;
    case ArchJoinResult::Overlapping:
        ShowError(FormatText("Arches %d and %d overlap. Consult online help on overlapping "
                             "arches.",
                             row, row + 1),
                  CheckMode::Live);
        break;
    case ArchJoinResult::Apart: break;
    }
    return CheckSpringingWidths(row, mode, wR, wL);
}

bool CMultiArchPropPageLogic::CheckSpringingWidths(int row, CheckMode mode, double wR, double wL)
{
    const double vR = ArchOfRow(row - 1).GetSpringingWidth(1);
    const double vL = ArchOfRow(row).GetSpringingWidth(0);
    const char* const narrow = "Arch %d %s springing too narrow (%.0fmm), must be more than half "
                               "of the non-intersected springing (%.0fmm)";
    if (wR / 2 > vR) {
        ShowError(FormatText(narrow, row, "right", vR, wR / 2), mode);
        return false;
    }
    if (wL / 2 > vL) {
        ShowError(FormatText(narrow, row + 1, "left", vL, wL / 2), mode);
        return false;
    }
    return true;
}

// The quarter rise of circular and elliptic arches, and span, rise and quarter rise of a
// measured shape, as their outlines give them.
void CMultiArchPropPageLogic::ShowDerivedValues(int row, ArchShape shape, const RowValues& v)
{
    const int joints = m_structure.GetSegmentCount() + 1;
    Polyline intrados;
    Polyline extrados;
    switch (shape) {
    case ArchShape::Circular:
    case ArchShape::Elliptic: {
        ArchInputs inputs;
        inputs.lhs = v.lhs;
        inputs.span = v.span;
        inputs.rise = v.rise;
        inputs.crownThickness = v.crown;
        inputs.springingThickness = v.springing;
        inputs.skewAngle = m_skewAngle;
        inputs.skewMode = static_cast<SkewMode>(m_skewMode);
        const auto make = shape == ArchShape::Circular ? MakeCircularArch : MakeEllipticArch;
        if (make(inputs, joints, intrados, extrados))
            SetCell(row, QuarterRiseColumn, ComputeQuarterRise(joints, intrados));
        else
            m_grid.SetCellText(row, QuarterRiseColumn, NOT_APPLICABLE);
        break;
    }
    case ArchShape::Flat:
        m_grid.SetCellText(row, RiseColumn, "0");
        m_grid.SetCellText(row, QuarterRiseColumn, "0");
        break;
    case ArchShape::TrueShape:
        SetCell(row, LhsXColumn, v.lhs.x);
        SetCell(row, LhsZColumn, v.lhs.y);
        SetCell(row, SpanColumn, v.fittedSpan);
        SetCell(row, RiseColumn, v.fittedRise);
        SetCell(row, QuarterRiseColumn, v.fittedQuarterRise);
        if (v.xCorrected)
            ShowError("The true shape data points caused x values for the intrados to decrease "
                      "and were corrected, check the values and maybe add intermediate points.",
                      CheckMode::Live);
        break;
    default: break;
    }
}

// ---- cell checks and readers ----

bool CMultiArchPropPageLogic::CheckCell(RowCell cell, int row, CheckMode mode, int& value)
{
    const CellCheck& check = CELL_CHECKS[static_cast<int>(cell)];
    const bool read = ReadCheckedCell(m_grid, check, row, value);
    const bool above = read && check.bound > 0 && value > check.bound;
    m_grid.SetCellError(row, check.column, !read || above);
    if (!read)
        ShowError(check.notReadable, mode);
    else if (above)
        ShowError(FormatText(check.aboveBound, check.bound), mode);
    if (!read || above)
        EditCellIfFinal(row, check.column, mode);
    return read && !above;
}

bool CMultiArchPropPageLogic::CheckSpan(int row, CheckMode mode, int& value)
{
    return CheckCell(RowCell::Span, row, mode, value);
}

bool CMultiArchPropPageLogic::CheckPierThickness(int row, CheckMode mode, int& value)
{
    return CheckCell(RowCell::PierThickness, row, mode, value);
}

// Each failure replaces the label's text (and shows its own box in final mode), in the order
// X not an integer, Z not an integer, X out of bounds, Z out of bounds.
bool CMultiArchPropPageLogic::GetLHS(int row, CDoublePoint& point, CheckMode mode)
{
    int x = 0;
    int z = 0;
    const bool xRead = m_grid.GetCellSaturatedInt(row, LhsXColumn, x);
    const bool zRead = m_grid.GetCellSaturatedInt(row, LhsZColumn, z);
    const bool xInside = xRead && InsideLHSBounds(x);
    const bool zInside = zRead && InsideLHSBounds(z);
    if (!xRead) {
        ShowError("Enter an integer for the LHS X", mode);
    } else {
        if (!zRead)
            ShowError("Enter an integer for the LHS Z", mode);
        if (!xInside)
            ShowError(FormatText("Enter a LHS X value between %d and %d", -MAX_LHS, MAX_LHS), mode);
    }
    if (zRead && !zInside)
        ShowError(FormatText("Enter a LHS Z value between %d and %d", -MAX_LHS, MAX_LHS), mode);
    m_grid.SetCellError(row, LhsXColumn, !xInside);
    m_grid.SetCellError(row, LhsZColumn, !zInside);
    if (xInside && zInside)
        point = CDoublePoint(x, z);
    return xInside && zInside;
}

bool CMultiArchPropPageLogic::ReadLHSQuietly(int row, CDoublePoint& point)
{
    int x = 0;
    int z = 0;
    if (!m_grid.GetCellInt(row, LhsXColumn, x, true) ||
        !m_grid.GetCellInt(row, LhsZColumn, z, true) || !InsideLHSBounds(x) || !InsideLHSBounds(z))
        return false;
    point = CDoublePoint(x, z);
    return true;
}

void CMultiArchPropPageLogic::ShowError(const std::string& text, CheckMode mode)
{
    m_errorText = text;
    if (m_commands.showLabel)
        m_commands.showLabel(text);
    if (mode == CheckMode::Final && !text.empty())
        ShowMessage(m_grid.Messages(), text, MessageIcon::Error);
}

bool CMultiArchPropPageLogic::RefuseCell(int row, int column, const std::string& message,
                                         CheckMode mode)
{
    m_grid.SetCellError(row, column, true);
    ShowError(message, mode);
    return false;
}

void CMultiArchPropPageLogic::EditCellIfFinal(int row, int column, CheckMode mode)
{
    if (mode == CheckMode::Final)
        m_grid.EditCell(row, column);
}

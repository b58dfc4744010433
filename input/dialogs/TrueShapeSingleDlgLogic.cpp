// The measured-shape dialog's set-up, its row handlers and the checks of OK.
#include "input/dialogs/TrueShapeSingleDlgLogic.h"

#include <cstdlib>

#include "input/grid/PointRows.h"
#include "input/grid/TableGrid.h"
#include "input/validation/Validation.h"
#include "model/Geometry.h"
#include "platform/MessageService.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"

namespace {

// These numbers are the column identifiers given to AddColumn and used in every cell read, write
// and heading.
enum TrueShapeColumn { PointColumn, FirstValueColumn, SecondValueColumn };

// This sample text sizes the two value columns.
const char* const VALUE_WIDTH_SAMPLE = "XXXXXXXX";

// Returns false so that a check can end with "return Refuse(...)".
bool Refuse(IMessageService& messages, const std::string& text)
{
    ShowMessage(messages, text, MessageIcon::Error);
    return false;
}

// In the order of TrueShapeField.
constexpr std::array<const char*, TRUE_SHAPE_FIELD_COUNT> FIELD_RANGE_FORMATS = {
    "Enter a valid RHS Z value between %d and %d",
    "Enter a valid LHS X value between %d and %d",
    "Enter a valid LHS Z value between %d and %d",
};

// Two tapes from the anchors a distance apart meet only when each is at most the other plus
// that distance and both together reach across it; otherwise no triangle has these sides.
bool TapesMeet(int left, int right, int distance)
{
    // This is the triangle rule, with equality allowed. For anchors 1000 apart, tapes 300 and 800
    // meet (difference 500 ≤ 1000, sum 1100 ≥ 1000). Tapes 100 and 800 do not, because their sum
    // of 900 falls short.
    return std::abs(left - right) <= distance && left + right >= distance;
}

} // namespace

CTrueShapeSingleDlgLogic::CTrueShapeSingleDlgLogic(CTableGrid& grid) : m_grid(grid)
{}

void CTrueShapeSingleDlgLogic::SetData(const CTrueShapeData* data)
{
    // The data is copied, so the caller's object need not outlive the dialog. A null pointer
    // leaves no data.
    m_data = data ? std::make_unique<CTrueShapeData>(*data) : nullptr;
}

void CTrueShapeSingleDlgLogic::OnInitDialog()
{
    // The method and the edit texts are reset on every set-up, so values from an earlier data
    // never show through.
    m_method = static_cast<int>(TrueShapeMethod::XZDistances);
    m_fieldTexts = {};
    m_grid.SetTableKind(TableKind::TrueShape);
    m_grid.SetHighlightCurrentRow(true);
    m_grid.AddColumn(LoadResourceString(IDS_POINT), PointColumn);
    m_grid.AddColumn(LoadResourceString(IDS_X_VALUE_MM), FirstValueColumn, VALUE_WIDTH_SAMPLE);
    m_grid.AddColumn(LoadResourceString(IDS_Z_VALUE_MM), SecondValueColumn, VALUE_WIDTH_SAMPLE);
    if (m_data) {
        m_method = static_cast<int>(m_data->GetMethod());
        // RHS Z is the y of the reference point, and it is shown only for two tapes.
        if (IsTwoTapes())
            m_fieldTexts[RhsZField] = WholeNumberText(m_data->GetReferencePoint().y);
        ShowPointRows(m_grid, m_data->GetPoints());
        // The LHS edits come from whatever SetLHS last gave. They are filled only when data was
        // given.
        m_fieldTexts[LhsXField] = WholeNumberText(m_lhs.x);
        m_fieldTexts[LhsZField] = WholeNumberText(m_lhs.y);
    }
    // The headings follow the method just chosen.
    ShowHeadings();
}

void CTrueShapeSingleDlgLogic::ShowHeadings()
{
    m_grid.SetColumnHeading(FirstValueColumn,
                            LoadResourceString(IsTwoTapes() ? IDS_LEFT_TAPE : IDS_X_VALUE_MM));
    m_grid.SetColumnHeading(SecondValueColumn,
                            LoadResourceString(IsTwoTapes() ? IDS_RIGHT_TAPE : IDS_Z_VALUE_MM));
}

// ---- control handlers ----

void CTrueShapeSingleDlgLogic::OnMethod(TrueShapeMethod method)
{
    m_method = static_cast<int>(method);
    ShowHeadings();
}

bool CTrueShapeSingleDlgLogic::GetFirstPointTexts(std::string& x, std::string& z) const
{
    if (m_grid.GetRowCount() == 0)
        return false;
    x = m_grid.GetFullCellText(0, FirstValueColumn);
    z = m_grid.GetFullCellText(0, SecondValueColumn);
    return true;
}

void CTrueShapeSingleDlgLogic::OnInsertBefore()
{
    InsertPointRowBefore(m_grid);
}

void CTrueShapeSingleDlgLogic::OnInsertAfter()
{
    InsertPointRowAfter(m_grid);
}

void CTrueShapeSingleDlgLogic::OnDelete()
{
    DeletePointRow(m_grid);
}

void CTrueShapeSingleDlgLogic::OnPointFileLoaded(bool read, bool skipped)
{
    WarnSkippedPointLines(m_grid.Messages(), read, skipped);
}

// ---- OK and Cancel ----

bool CTrueShapeSingleDlgLogic::OnOK(const TrueShapeFieldTexts& texts)
{
    // The row count is checked before any cell is read, so fewer than 7 rows are refused without
    // moving the focus.
    if (m_grid.GetRowCount() < MIN_TRUE_SHAPE_POINTS)
        return Refuse(m_grid.Messages(), LoadResourceString(IDS_AT_LEAST_7_POINTS));
    Polyline points;
    if (!ReadRows(points))
        return false;
    int rhsZ = 0;
    // For two tapes, the end tapes are checked before RHS Z is read, and a failure of either stops
    // OK.
    if (IsTwoTapes() && (!CheckTapeEnds(points) || !ReadField(texts, RhsZField, rhsZ)))
        return false;
    int lhsX = 0;
    int lhsZ = 0;
    if (!ReadField(texts, LhsXField, lhsX) || !ReadField(texts, LhsZField, lhsZ))
        return false;
    // Whether the tapes meet needs LHS Z, so this check comes only after the LHS edits have been
    // read.
    if (IsTwoTapes() && !CheckTapesMeet(points, lhsZ, rhsZ))
        return false;
    // The data and the LHS are replaced only after every check has passed. The reference point
    // keeps x 0 and takes RHS Z as its level.
    m_data =
        std::make_unique<CTrueShapeData>(points, static_cast<TrueShapeMethod>(m_method), 0, rhsZ);
    m_lhs = CDoublePoint(lhsX, lhsZ);
    return true;
}

void CTrueShapeSingleDlgLogic::OnCancel()
{
    m_data.reset();
}

bool CTrueShapeSingleDlgLogic::ReadRows(Polyline& points)
{
    // Each row is made current while it is read, so a refusal from the order check leaves the
    // offending row selected.
    m_commands.focusGrid();
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        m_grid.SetCurrentRow(row);
        CDoublePoint point;
        // Row 0 has no previous point. Each later row is compared only with the point accepted
        // just before it.
        if (!ReadRow(row, point) || (row > 0 && !CheckOrder(points.back(), point)))
            return false;
        points.push_back(point);
    }
    return true;
}

// A cell that is not an integer is reported by the grid, which opens it for editing.
bool CTrueShapeSingleDlgLogic::ReadRow(int row, CDoublePoint& point)
{
    int first = 0;
    int second = 0;
    if (!m_grid.GetCellInt(row, FirstValueColumn, first, false) ||
        !m_grid.GetCellInt(row, SecondValueColumn, second, false))
        return false;
    if (!CheckRange(row, FirstValueColumn, first) || !CheckRange(row, SecondValueColumn, second))
        return false;
    point = CDoublePoint(first, second);
    return true;
}

bool CTrueShapeSingleDlgLogic::CheckRange(int row, int column, int value)
{
    const bool first = column == FirstValueColumn;
    // Two tapes must be from 0 to MAX_TAPE_LENGTH. X/Z values may take either sign, up to
    // MAX_SHAPE_COORDINATE.
    if (IsTwoTapes()) {
        if (value >= 0 && value <= MAX_TAPE_LENGTH)
            return true;
        return RefuseCell(row, column,
                          FormatText(first ? "Enter a valid Left Tape value between 0 and %d"
                                           : "Enter a valid Right Tape value between 0 and %d",
                                     MAX_TAPE_LENGTH));
    }
    if (value >= -MAX_SHAPE_COORDINATE && value <= MAX_SHAPE_COORDINATE)
        return true;
    return RefuseCell(row, column,
                      FormatText(first ? "Enter a valid X value between %d and %d"
                                       : "Enter a valid Z value between %d and %d",
                                 -MAX_SHAPE_COORDINATE, MAX_SHAPE_COORDINATE));
}

bool CTrueShapeSingleDlgLogic::CheckOrder(const CDoublePoint& previous, const CDoublePoint& point)
{
    // X may repeat between neighbouring points when Z differs, but it may never go down, and two
    // identical neighbours are refused.
    if (point.x < previous.x)
        return Refuse(m_grid.Messages(), LoadResourceString(IDS_X_MUST_NOT_DECREASE));
    if (point.x == previous.x && point.y == previous.y)
        return Refuse(m_grid.Messages(), LoadResourceString(IDS_ADJACENT_POINTS_EQUAL));
    return true;
}

// The tapes run from the left springing (left tape 0) to the right one (right tape 0); the
// first right tape and the last left tape both span the anchors.
bool CTrueShapeSingleDlgLogic::CheckTapeEnds(const Polyline& points)
{
    // For two tapes, x holds the left tape and y the right one. Rows (0, 5000) first and (5000, 0)
    // last pass both checks here.
    if (points.front().x != 0.0 || points.back().y != 0.0)
        return Refuse(m_grid.Messages(), LoadResourceString(IDS_END_TAPES_NOT_ZERO));
    if (points.back().x != points.front().y)
        return Refuse(m_grid.Messages(), LoadResourceString(IDS_LAST_LEFT_TAPE_NOT_FIRST_RIGHT));
    return true;
}

bool CTrueShapeSingleDlgLogic::ReadField(const TrueShapeFieldTexts& texts, TrueShapeField field,
                                         int& value)
{
    // The field message names both range ends, in the order of FIELD_RANGE_FORMATS.
    return ParseEditIntInRange(texts[field], -MAX_SHAPE_COORDINATE, MAX_SHAPE_COORDINATE, value) ||
           RefuseField(field, FormatText(FIELD_RANGE_FORMATS[field], -MAX_SHAPE_COORDINATE,
                                         MAX_SHAPE_COORDINATE));
}

// Tapes that cannot meet, or anchors further apart in level than along the first right tape,
// give no point of the arch: they are refused here rather than turned into a shape.
bool CTrueShapeSingleDlgLogic::CheckTapesMeet(const Polyline& points, int lhsZ, int rhsZ)
{
    // The first right tape is the distance between the anchors, as CheckTapeEnds requires.
    const int distance = static_cast<int>(points.front().y);
    for (int row = 0; row < static_cast<int>(points.size()); ++row) {
        const CDoublePoint& tapes = points[static_cast<std::size_t>(row)];
        // Each row's two tapes are checked against that distance, and the first row that cannot
        // meet is opened for editing.
        if (!TapesMeet(static_cast<int>(tapes.x), static_cast<int>(tapes.y), distance))
            return RefuseCell(row, FirstValueColumn,
                              FormatText("The tapes of point %d cannot meet: the anchors are %d "
                                         "mm apart",
                                         row + 1, distance));
    }
    // With anchors 5000 apart, LHS Z 100 and RHS Z 6000 differ by 5900 and are refused.
    if (std::abs(rhsZ - lhsZ) > distance)
        return RefuseField(RhsZField,
                           FormatText("RHS Z must not differ from LHS Z by more than the first "
                                      "Right Tape (%d mm)",
                                      distance));
    return true;
}

bool CTrueShapeSingleDlgLogic::RefuseField(TrueShapeField field, const std::string& text)
{
    Refuse(m_grid.Messages(), text);
    // The edit takes the focus after the message, with its text selected.
    m_commands.focusField(field);
    return false;
}

bool CTrueShapeSingleDlgLogic::RefuseCell(int row, int column, const std::string& text)
{
    Refuse(m_grid.Messages(), text);
    // The grid gets the focus first, then the refused row becomes current and its cell opens for
    // editing.
    m_commands.focusGrid();
    m_grid.SetCurrentRow(row);
    m_grid.EditCell(row, column);
    return false;
}

// The road page's state, its check in the order of the page and the write of an accepted road.
#include "input/pages/SingleRoadPropPageLogic.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "document/TolvanDoc.h"
#include "input/grid/PointRows.h"
#include "input/grid/TableGrid.h"
#include "input/validation/DialogChecks.h"
#include "input/validation/RoadClearance.h"
#include "input/validation/Validation.h"
#include "model/Geometry.h"
#include "model/Road.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"

namespace {

// Shown until a road is loaded: ShowDefaults writes these into the field texts at construction and
// at each activation, and ShowRoad overwrites them when the structure has a road. Both layers
// start with the same unit weight.
constexpr int DEFAULT_SURFACING_DEPTH = 50;   // mm
constexpr int DEFAULT_OVERLAY_DEPTH = 0;      // mm
constexpr double DEFAULT_UNIT_WEIGHT = 15.0;  // kN/m^3
constexpr int DEFAULT_AVAILABLE_WIDTH = 2500; // mm

// Both ends are inclusive: -1000000 and 1000000 pass, while 1000001 is refused.
bool InRoadRange(int value)
{
    return value >= -MAX_ROAD_COORDINATE && value <= MAX_ROAD_COORDINATE;
}

// Fills both %d of the format with the same bounds that InRoadRange tests, so the message always
// names the range that refused the value.
std::string RoadRangeMessage(const char* format)
{
    return FormatText(format, -MAX_ROAD_COORDINATE, MAX_ROAD_COORDINATE);
}

// Each x is compared exactly with the first point's x. That is reliable because every point comes
// from a whole-millimetre integer.
bool AllXEqual(const Polyline& points)
{
    return std::all_of(points.begin(), points.end(),
                       [&](const CDoublePoint& p) { return p.x == points.front().x; });
}

// No point strictly inside the masonry and the points beyond it on one side only.
bool AllOutsideOnOneSide(const Polyline& points, double left, double right)
{
    // The flags only accumulate over the points. With masonry from 0 to 10000, the points -500 and
    // -100 set only beyondLeft, so the result is true and they are refused. The points -500 and
    // 12000 set both flags, so the result is false. A point exactly at left or right sets no flag
    // at all.
    bool inside = false;
    bool beyondLeft = false;
    bool beyondRight = false;
    for (const CDoublePoint& p : points) {
        inside = inside || (p.x > left && p.x < right);
        beyondLeft = beyondLeft || p.x < left;
        beyondRight = beyondRight || p.x > right;
    }
    return !inside && beyondLeft != beyondRight;
}

// Whole-millimetre points: the cross product is exact, so points on one straight line are
// found whatever their spacing.
bool OnOneLine(const CDoublePoint& a, const CDoublePoint& b, const CDoublePoint& c)
{
    // With (0,0), (1000,100) and (3000,300): 1000*200 - 100*2000 = 0, so the three points lie on
    // one line.
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) == 0.0;
}

// x increases from a to b (the order check ran first).
bool SteeperThanLimit(const CDoublePoint& a, const CDoublePoint& b)
{
    // The comparison is strict. With a limit of 1.0, (0,0) to (1000,1000) passes, while (0,0) to
    // (1000,1001) is refused because 1001 > 1000.
    return std::fabs(b.y - a.y) > MAX_TWO_POINT_SLOPE * (b.x - a.x);
}

} // namespace

// Showing the defaults here gives GetFieldTexts meaningful texts before the first activation.
CSingleRoadPropPageLogic::CSingleRoadPropPageLogic(CTableGrid& grid) : m_grid(grid)
{
    ShowDefaults();
}

// Only these two methods get the row buttons, the current-row highlight, the extent check and the
// extent note.
bool CSingleRoadPropPageLogic::IsMultiPoint(RoadMethod method)
{
    return method == RoadMethod::MultiPointSpline || method == RoadMethod::MultiPointLinear;
}

void CSingleRoadPropPageLogic::OnInitDialog()
{
    // The column ids are the RoadColumn values that every later cell access uses.
    m_grid.SetTableKind(TableKind::Road);
    m_grid.AddColumn(LoadResourceString(IDS_POINT), RoadPointColumn);
    m_grid.AddColumn(LoadResourceString(IDS_X_VALUE_MM), RoadXColumn);
    m_grid.AddColumn(LoadResourceString(IDS_Z_VALUE_MM), RoadZColumn);
}

void CSingleRoadPropPageLogic::OnSetActive(const CStructure& structure)
{
    // Defaults come first, so a structure without a road shows them rather than texts from an
    // earlier activation. This also resets m_method to OnePoint.
    ShowDefaults();
    if (structure.GetRoad())
        ShowRoad(structure);
    else
        StartRows(1);
    // This runs last because it reads m_method and writes row 0, which must already exist.
    ShowMethodState();
}

void CSingleRoadPropPageLogic::ShowDefaults()
{
    // A structure without a road is shown as a one-point road.
    m_method = RoadMethod::OnePoint;
    m_fieldTexts[SurfacingDepthField] = IntToString(DEFAULT_SURFACING_DEPTH);
    m_fieldTexts[OverlayDepthField] = IntToString(DEFAULT_OVERLAY_DEPTH);
    m_fieldTexts[SurfacingUnitWeightField] = FormatNumberField(DEFAULT_UNIT_WEIGHT);
    m_fieldTexts[OverlayUnitWeightField] = FormatNumberField(DEFAULT_UNIT_WEIGHT);
    m_fieldTexts[AvailableWidthField] = IntToString(DEFAULT_AVAILABLE_WIDTH);
}

// A one-point road shows its single row whatever the number of points it holds.
void CSingleRoadPropPageLogic::ShowRoad(const CStructure& structure)
{
    // Only reached after OnSetActive has found that the structure has a road. The available width
    // is read from the structure, not from the road.
    const CRoad& road = *structure.GetRoad();
    m_method = road.GetMethod();
    m_fieldTexts[SurfacingDepthField] = WholeNumberText(road.GetSurfacingDepth());
    m_fieldTexts[OverlayDepthField] = WholeNumberText(road.GetOverlayDepth());
    m_fieldTexts[SurfacingUnitWeightField] = FormatNumberField(road.GetSurfacingUnitWeight());
    m_fieldTexts[OverlayUnitWeightField] = FormatNumberField(road.GetOverlayUnitWeight());
    m_fieldTexts[AvailableWidthField] = IntToString(structure.GetAvailableWidth());
    // Every method except one-point shows all stored points as rows and returns here.
    if (m_method != RoadMethod::OnePoint) {
        ShowPointRows(m_grid, road.GetPoints());
        return;
    }
    // The one-point row gets only the first point's level. Its X cell is filled by
    // ShowMethodState.
    StartRows(1);
    if (!road.GetPoints().empty())
        m_grid.SetCellText(0, RoadZColumn, WholeNumberText(road.GetPoints().front().y));
}

// The one-point row's X is not an input; the multi-point methods edit their rows.
void CSingleRoadPropPageLogic::ShowMethodState()
{
    // For a one-point road, row 0's X shows the placeholder and is disabled. Any other method
    // re-enables that cell but leaves its text as it is.
    const bool onePoint = m_method == RoadMethod::OnePoint;
    if (onePoint)
        m_grid.SetCellText(0, RoadXColumn, ONE_POINT_X_TEXT);
    m_grid.SetCellDisabled(0, RoadXColumn, onePoint);
    m_grid.SetHighlightCurrentRow(IsMultiPoint(m_method));
}

void CSingleRoadPropPageLogic::StartRows(int count)
{
    // Builds count default-constructed points and shows them as count rows.
    ShowPointRows(m_grid, Polyline(static_cast<std::size_t>(count)));
}

// ---- control handlers ----

void CSingleRoadPropPageLogic::OnMethod(RoadMethod method)
{
    // Returning here leaves the rows untouched: they are neither kept nor reset.
    if (method == m_method)
        return;
    // Row 0's Z is read before the grid changes. Only a freshly started one-point row uses it. An
    // empty grid gives "0".
    const std::string firstZ =
        m_grid.GetRowCount() > 0 ? m_grid.GetFullCellText(0, RoadZColumn) : "0";
    // KeepRows stores under m_method, so it must run before m_method takes the new value.
    // Otherwise the old rows would be filed under the new method.
    KeepRows();
    m_method = method;
    // Rows kept for the method win. Only a method with none kept starts its own rows.
    if (!ShowKeptRows(method))
        StartMethodRows(method, firstZ);
    ShowMethodState();
}

void CSingleRoadPropPageLogic::StartMethodRows(RoadMethod method, const std::string& firstZ)
{
    // The fixed-count methods start their own number of rows. The multi-point methods keep
    // whatever rows the grid holds, so they begin with the rows of the method just left.
    switch (method) {
    case RoadMethod::OnePoint:
        StartRows(1);
        m_grid.SetCellText(0, RoadZColumn, firstZ);
        break;
    case RoadMethod::TwoPoint: StartRows(2); break;
    case RoadMethod::ThreePoint: StartRows(3); break;
    case RoadMethod::MultiPointSpline:
    case RoadMethod::MultiPointLinear: break;
    }
}

void CSingleRoadPropPageLogic::KeepRows()
{
    // The list for the method now shown is replaced, not appended to. For a one-point road it
    // holds the placeholder X text, which ShowMethodState writes again later anyway.
    auto& kept = m_keptRows[static_cast<std::size_t>(m_method)];
    kept.clear();
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        kept.push_back(
            {m_grid.GetFullCellText(row, RoadXColumn), m_grid.GetFullCellText(row, RoadZColumn)});
}

bool CSingleRoadPropPageLogic::ShowKeptRows(RoadMethod method)
{
    // An empty list means nothing was kept for this method, so the caller starts fresh rows
    // instead.
    const auto& kept = m_keptRows[static_cast<std::size_t>(method)];
    if (kept.empty())
        return false;
    // Clearing first ensures that no rows from the previous method remain beyond the kept count.
    // The point numbers are rebuilt as 1..n.
    m_grid.DeleteAllRows();
    for (int row = 0; row < static_cast<int>(kept.size()); ++row) {
        m_grid.SetCellText(row, RoadPointColumn, IntToString(row + 1));
        m_grid.SetCellText(row, RoadXColumn, kept[static_cast<std::size_t>(row)][0]);
        m_grid.SetCellText(row, RoadZColumn, kept[static_cast<std::size_t>(row)][1]);
    }
    return true;
}

void CSingleRoadPropPageLogic::OnInsertAfter()
{
    InsertPointRowAfter(m_grid);
}

void CSingleRoadPropPageLogic::OnInsertBefore()
{
    InsertPointRowBefore(m_grid);
}

bool CSingleRoadPropPageLogic::OnDelete()
{
    return DeletePointRow(m_grid);
}

void CSingleRoadPropPageLogic::OnPointFileLoaded(bool read, bool skipped)
{
    // The warning about skipped lines goes through the grid's message service.
    WarnSkippedPointLines(m_grid.Messages(), read, skipped);
}

// ---- the check ----

bool CSingleRoadPropPageLogic::Validate(bool live, const RoadFieldTexts& texts,
                                        const CTolvanDoc& document)
{
    // The steps run in page order and each one returns false at its first refusal, so the live
    // check shows only the first error. Nothing is written unless every step passes.
    Layers layers;
    if (!ReadLayers(live, texts, document, layers) || !CheckPointCount(live))
        return false;
    Polyline points;
    if (!ReadPoints(live, points))
        return false;
    const Polyline extrados = document.GetCurrentStructure().GetExtradosPoints();
    // With no extrados the extent stays unknown. The outside-the-structure check and the extent
    // note are then skipped.
    Extent extent;
    if (!extrados.empty())
        extent = Extent{true, extrados.front().x, extrados.back().x};
    if (!CheckShape(live, points, extent) ||
        !CheckAboveArches(live, layers, points, document.GetCurrentStructure()))
        return false;
    Write(layers, points, extent, document);
    return true;
}

bool CSingleRoadPropPageLogic::ReadLayers(bool live, const RoadFieldTexts& texts,
                                          const CTolvanDoc& document, Layers& layers)
{
    // The && chain reads the fields in RoadField order and stops at the first one refused. The
    // remaining members of layers stay unset but are never used, because Validate returns false.
    return ReadIntField(live, texts, SurfacingDepthField, 0, MAX_ROAD_DEPTH,
                        "Enter a valid surfacing depth between %d and %d mm",
                        layers.surfacingDepth) &&
           ReadIntField(live, texts, OverlayDepthField, 0, MAX_ROAD_DEPTH,
                        "Enter a valid overlay depth between %d and %d mm", layers.overlayDepth) &&
           ReadUnitWeight(live, texts, SurfacingUnitWeightField,
                          "Enter a valid surfacing unit weight between %.2f and %.2f kN/m^3",
                          layers.surfacingUnitWeight) &&
           ReadUnitWeight(live, texts, OverlayUnitWeightField,
                          "Enter a valid overlay unit weight between %.2f and %.2f kN/m^3",
                          layers.overlayUnitWeight) &&
           ReadAvailableWidth(live, texts, document, layers.availableWidth);
}

// Active loads raise the lower limit to the widest minimum width to carry among them; a width
// below 1 mm is never accepted.
bool CSingleRoadPropPageLogic::ReadAvailableWidth(bool live, const RoadFieldTexts& texts,
                                                  const CTolvanDoc& document, int& width)
{
    const bool loadsSetLimit = document.HasActiveLoads();
    // With active loads and a widest width to carry of 3000, the lower limit is 3000. If that
    // width is 0 or below, the lower limit stays 1.
    const int lo = loadsSetLimit ? std::max(1, document.GetMaxWidthToCarry()) : 1;
    const char* format =
        loadsSetLimit
            ? "Enter a valid available width between %d and %d mm (lower limit set by applied "
              "loads)"
            : "Enter a valid available width between %d and %d mm";
    return ReadIntField(live, texts, AvailableWidthField, lo, MAX_AVAILABLE_WIDTH, format, width);
}

bool CSingleRoadPropPageLogic::ReadIntField(bool live, const RoadFieldTexts& texts, RoadField field,
                                            int lo, int hi, const char* format, int& value)
{
    // A parse within lo..hi returns true. Otherwise RefuseField reports the same lo and hi that
    // were tested and returns false, for example "between 0 and 5000 mm".
    return ParseEditIntInRange(texts[field], lo, hi, value) ||
           RefuseField(live, field, FormatText(format, lo, hi));
}

bool CSingleRoadPropPageLogic::ReadUnitWeight(bool live, const RoadFieldTexts& texts,
                                              RoadField field, const char* format, double& value)
{
    // Both unit-weight fields share the MIN_UNIT_WEIGHT..MAX_UNIT_WEIGHT limits. The format prints
    // them with two decimals.
    return ParseEditDoubleInRange(texts[field], MIN_UNIT_WEIGHT, MAX_UNIT_WEIGHT, value) ||
           RefuseField(live, field, FormatText(format, MIN_UNIT_WEIGHT, MAX_UNIT_WEIGHT));
}

bool CSingleRoadPropPageLogic::CheckPointCount(bool live)
{
    const int rows = m_grid.GetRowCount();
    // Only the multi-point methods have a minimum here: 7 rows for the spline and 2 for the linear
    // road.
    if (m_method == RoadMethod::MultiPointSpline && rows < 7)
        return Refuse(live, LoadResourceString(IDS_AT_LEAST_7_POINTS));
    if (m_method == RoadMethod::MultiPointLinear && rows < 2)
        return Refuse(live, LoadResourceString(IDS_AT_LEAST_2_POINTS));
    return true;
}

bool CSingleRoadPropPageLogic::ReadPoints(bool live, Polyline& points)
{
    // Rows are read top to bottom. Each point is checked against the one before it, and the first
    // refused row stops the loop. When row > 0, points holds at least one point, so back() is
    // valid.
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        CDoublePoint point;
        const std::string error = ReadPoint(row, point);
        if (!error.empty())
            return Refuse(live, error);
        if (row > 0 && !CheckOrder(live, row, points.back(), point))
            return false;
        points.push_back(point);
    }
    return true;
}

// The row's point, or the message that refuses it; a number too large for any reader is out
// of range.
std::string CSingleRoadPropPageLogic::ReadPoint(int row, CDoublePoint& point)
{
    // For a one-point road, x stays 0 and the placeholder in the X cell is never read.
    int x = 0;
    if (m_method != RoadMethod::OnePoint) {
        if (!m_grid.GetCellSaturatedInt(row, RoadXColumn, x))
            return FormatText("Enter a valid integer for road point %d x value", row + 1);
        if (!InRoadRange(x))
            return RoadRangeMessage("Enter a valid Road X value between %d and %d mm");
    }
    int z = 0;
    if (!m_grid.GetCellSaturatedInt(row, RoadZColumn, z))
        return m_method == RoadMethod::OnePoint
                   ? std::string("Enter a valid integer for road z value")
                   : FormatText("Enter a valid integer for road point %d z value", row + 1);
    if (!InRoadRange(z))
        return RoadRangeMessage("Enter a valid Road Z value between %d and %d mm");
    // The road level goes into y, and the later checks compare y values.
    point = CDoublePoint(x, z);
    return std::string();
}

// The piecewise-linear road may step vertically (the same x with another level); every other
// method needs x to increase.
bool CSingleRoadPropPageLogic::CheckOrder(bool live, int row, const CDoublePoint& previous,
                                          const CDoublePoint& point)
{
    // Any strict increase passes. For the linear road, (1000,0) then (1000,200) is accepted as a
    // vertical step, (1000,0) then (1000,0) is refused as equal, and (1000,0) then (900,0) is
    // refused as decreasing. Every other method refuses the step at the first test.
    if (point.x > previous.x)
        return true;
    if (m_method != RoadMethod::MultiPointLinear)
        return RefuseRow(live, row, LoadResourceString(IDS_X_MUST_INCREASE));
    if (point.x < previous.x)
        return RefuseRow(live, row, LoadResourceString(IDS_X_MUST_NOT_DECREASE));
    if (point.y == previous.y)
        return RefuseRow(live, row, LoadResourceString(IDS_ADJACENT_POINTS_EQUAL));
    return true;
}

bool CSingleRoadPropPageLogic::CheckShape(bool live, const Polyline& points, const Extent& extent)
{
    // This case can only arise for the linear road, because CheckOrder lets equal x through only
    // for that method.
    if (m_method == RoadMethod::MultiPointLinear && points.size() > 1 && AllXEqual(points))
        return RefuseInGrid(live, LoadResourceString(IDS_X_VALUES_ALL_SAME));
    if (IsMultiPoint(m_method) && extent.known &&
        AllOutsideOnOneSide(points, extent.left, extent.right))
        return RefuseInGrid(live, LoadResourceString(IDS_POINTS_OUTSIDE_STRUCTURE));
    // The size guards keep the fixed indices within the points that were actually read.
    if (m_method == RoadMethod::ThreePoint && points.size() >= 3 &&
        OnOneLine(points[0], points[1], points[2]))
        return Refuse(live, LoadResourceString(IDS_CURVE_POINTS_IN_LINE));
    if (m_method == RoadMethod::TwoPoint && points.size() >= 2 &&
        SteeperThanLimit(points[0], points[1]))
        return Refuse(live, FormatText("Road slope must be less than %.2f", MAX_TWO_POINT_SLOPE));
    return true;
}

// No bridge carries its road inside the masonry: the surface may touch an extrados, never run
// below it.
bool CSingleRoadPropPageLogic::CheckAboveArches(bool live, const Layers& layers,
                                                const Polyline& points, const CStructure& structure)
{
    // The road is built from the same checked values that Write passes to SetRoad, so the check
    // judges the road that would be stored.
    const CRoad road(m_method, points, static_cast<int>(points.size()), layers.surfacingDepth,
                     layers.surfacingUnitWeight, layers.overlayDepth, layers.overlayUnitWeight);
    const std::optional<RoadBelowExtrados> below = FindRoadBelowExtrados(structure, road);
    if (!below)
        return true;
    const int x = RoundToInt(below->x);
    const int surface = RoundToInt(below->surface);
    const int extrados = RoundToInt(below->extrados);
    // A negative point index means the surface crosses between data points, so the whole grid is
    // refused. Otherwise the offending row's Z cell is edited. Arches and points are shown
    // 1-based.
    if (below->point < 0)
        return RefuseInGrid(live, FormatText("The road surface runs below the extrados of Arch %d "
                                             "at x = %d mm: the road surface is at %d mm, the "
                                             "extrados at %d mm. Raise the road.",
                                             below->arch + 1, x, surface, extrados));
    return RefuseRow(live, below->point,
                     FormatText("Road point %d lies below the extrados of Arch %d: at x = %d mm "
                                "the road surface is at %d mm, the extrados at %d mm. Raise the "
                                "road.",
                                below->point + 1, below->arch + 1, x, surface, extrados),
                     RoadZColumn);
}

// The road, its layers and the available width go together; the railway-track flag of the
// road replaced is kept. Nothing changed spares the recompute.
void CSingleRoadPropPageLogic::Write(const Layers& layers, const Polyline& points,
                                     const Extent& extent, const CTolvanDoc& document)
{
    const CStructure& current = document.GetCurrentStructure();
    // The edits go into a copy, so a refused state never reaches the current structure.
    CStructure edited = current;
    edited.SetAvailableWidth(layers.availableWidth);
    edited.SetRoad(m_method, points, static_cast<int>(points.size()), layers.surfacingDepth,
                   layers.surfacingUnitWeight, layers.overlayDepth, layers.overlayUnitWeight);
    // Copied from the current structure, so the new road keeps the railway-track flag.
    edited.SetOverlayAsTrack(current.GetOverlayAsTrack());
    // An empty note hides the label, which also clears any error left by an earlier live check.
    m_commands.showError(ExtentNote(points, extent), false);
    // An unchanged state skips applyAndRefresh, so repeated live checks cause no recompute.
    if (edited != current)
        m_commands.applyAndRefresh(edited);
}

std::string CSingleRoadPropPageLogic::ExtentNote(const Polyline& points, const Extent& extent) const
{
    // With masonry from 0 to 20000, points from 500 to 19000 give the two-ended note. Points from
    // -100 to 19000 give the right-end note only.
    if (!IsMultiPoint(m_method) || !extent.known || points.empty())
        return std::string();
    const bool startsAfter = points.front().x > extent.left;
    const bool endsBefore = points.back().x < extent.right;
    if (startsAfter && endsBefore)
        return "The masonry extent is greater than that of the road data points. The road ends "
               "have been extrapolated by the end segment slopes.";
    if (startsAfter)
        return "The left masonry extent is greater than that of the road data points. The road "
               "end has been extrapolated by the end segment slope.";
    if (endsBefore)
        return "The right masonry extent is greater than that of the road data points. The road "
               "end has been extrapolated by the end segment slope.";
    return std::string();
}

// ---- refusals: the label always, a box and the focus in the final check ----

bool CSingleRoadPropPageLogic::Refuse(bool live, const std::string& text)
{
    // The label always shows the text, but the box appears only in the final check.
    m_commands.showError(text, !live);
    return false;
}

bool CSingleRoadPropPageLogic::RefuseField(bool live, RoadField field, const std::string& text)
{
    Refuse(live, text);
    if (!live)
        m_commands.focusField(field);
    return false;
}

bool CSingleRoadPropPageLogic::RefuseRow(bool live, int row, const std::string& text,
                                         RoadColumn column)
{
    // The grid takes the focus before the row is made current and its cell edited.
    Refuse(live, text);
    if (!live) {
        m_commands.focusGrid();
        m_grid.SetCurrentRow(row);
        m_grid.EditCell(row, column);
    }
    return false;
}

bool CSingleRoadPropPageLogic::RefuseInGrid(bool live, const std::string& text)
{
    Refuse(live, text);
    if (!live)
        m_commands.focusGrid();
    return false;
}

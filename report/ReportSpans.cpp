// Report sections of one span (input values, measured shape, backings, thrust adjustment and
// per-joint geometry and thrust) and of one pier (its data and per-level forces and stresses).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/Geometry.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "report/Report.h"
#include "report/ReportFormat.h"
#include "report/ReportSections.h"

namespace {

// Appended to a table title when any of its inputs carries a modification.
const char* const MODIFIED = " (Modified)";
// Shown in any cell whose value does not exist, such as a computed shape value or geometry of an
// arch without a built ring.
const char* const NOT_APPLICABLE = "---";
// Appended to a span header name when the arch shape computes that value instead of taking it as
// input.
const char* const CALCULATED = " (Calculated)";
// Cells of a joint row after the thrust-independent columns 0 to 14.
constexpr int THRUST_CELLS = 14;

std::string Text(unsigned id)
{
    return LoadResourceString(id);
}

// Everything a span's tables read.
struct Span {
    const Modifications& modifications;
    const CStructure& structure;
    const CArch& arch;
    int index;     // 0-based
    int segments;  // n, the structure's segment count
    bool geometry; // the ring exists with n + 1 joints
};

// Ring geometry counts only when n is above 0 and all three joint polylines hold exactly n + 1
// points; with n = 8, each needs 9. The per-joint reads of the geometry table run only when this
// holds.
bool HasRingGeometry(const CArch& arch, int n)
{
    const std::size_t joints = static_cast<std::size_t>(n) + 1;
    return n > 0 && arch.HasGeometry() && arch.GetIntrados().size() == joints &&
           arch.GetEffectiveIntrados().size() == joints && arch.GetExtrados().size() == joints;
}

// ---- span table ----

bool IsSpanCalculated(ArchShape shape)
{
    // Only the measured true shape computes its span. The three Is...Calculated tests choose both
    // the (Calculated) header suffix and where ShapeValue may print ---.
    return shape == ArchShape::TrueShape;
}

bool IsRiseCalculated(ArchShape shape)
{
    return shape == ArchShape::Flat || shape == ArchShape::TrueShape;
}

bool IsQuarterRiseCalculated(ArchShape shape)
{
    return shape == ArchShape::Circular || shape == ArchShape::Elliptic ||
           shape == ArchShape::Flat || shape == ArchShape::TrueShape;
}

// Eleven cells in a fixed order, and a nonzero skew angle adds Skew and Mode. SpanUnits and
// SpanValues must keep the same order and count.
std::string SpanHeader(const CArch& arch)
{
    const ArchShape shape = arch.GetShape();
    std::string header = JoinCells(
        {Text(IDS_SHAPE), "LHS X", "LHS Z",
         Text(IDS_SPAN) + (IsSpanCalculated(shape) ? CALCULATED : ""),
         Text(IDS_RISE) + (IsRiseCalculated(shape) ? CALCULATED : ""),
         Text(IDS_QUARTER_RISE) + (IsQuarterRiseCalculated(shape) ? CALCULATED : ""),
         Text(IDS_RING_THICKNESS_AT_CROWN), Text(IDS_RING_THICKNESS_AT_SPRINGING),
         Text(IDS_MORTAR_LOSS), Text(IDS_MASONRY_UNIT_WEIGHT), Text(IDS_MASONRY_STRENGTH)});
    if (arch.GetSkewAngle() != 0)
        header += "\tSkew\tMode";
    return header;
}

std::string SpanUnits(const CArch& arch)
{
    // The leading tab skips the shape column. The eight [mm] cells cover LHS X through mortar
    // loss, and a skewed arch adds degrees plus an empty unit for the mode.
    std::string units = "\t";
    for (int k = 0; k < 8; ++k)
        units += "[mm]\t";
    units += "[kN/m3]\t[MPa]";
    if (arch.GetSkewAngle() != 0)
        units += "\t[degrees]\t";
    return units;
}

// A value the shape computes exists only with the ring's geometry.
std::string ShapeValue(double value, bool calculated, bool geometry)
{
    // Only calculated values depend on geometry: a Flat arch without a ring prints --- for rise
    // and quarter rise but still prints its span.
    return calculated && !geometry ? NOT_APPLICABLE : Number0(value);
}

std::string SpanValues(const Span& s)
{
    const CArch& a = s.arch;
    const ArchShape shape = a.GetShape();
    std::string values = JoinCells(
        {a.GetShapeName(), Number0(a.GetLHS().x), Number0(a.GetLHS().y),
         ShapeValue(a.GetSpan(), IsSpanCalculated(shape), s.geometry),
         ShapeValue(a.GetRise(), IsRiseCalculated(shape), s.geometry),
         ShapeValue(a.GetQuarterRise(), IsQuarterRiseCalculated(shape), s.geometry),
         Number0(a.GetCrownThickness()), Number0(a.GetSpringingThickness()),
         Number0(a.GetMortarLoss()), Number2(a.GetUnitWeight()), Number2(a.GetStrength())});
    if (a.GetSkewAngle() != 0) {
        // Any skew mode other than CentresOnSquare is written as Centres on skew.
        values += FormatText("\t%d\t%s", a.GetSkewAngle(),
                             a.GetSkewMode() != SkewMode::CentresOnSquare ? "Centres on skew"
                                                                          : "Centres on square");
    }
    return values;
}

void AddSpanTable(const Span& s, ReportTables& report)
{
    // A modification counts when its stored value is not zero. The quarter rise counts only for
    // shapes that take it as input.
    const bool mortar = s.modifications.GetMortarLoss(s.index) != 0.0;
    const bool ring = s.modifications.GetRingThickness(s.index) != 0.0;
    const bool quarter =
        s.modifications.GetQuarterRise(s.index) != 0.0 && IsQuarterRiseInput(s.arch.GetShape());
    const std::string title = FillInserts(Text(IDS_SPAN_TITLE), {std::to_string(s.index + 1)});
    TabTable table(title + (mortar || ring || quarter ? MODIFIED : ""), false);
    table.AppendRow(SpanHeader(s.arch));
    table.AppendRow(SpanUnits(s.arch));
    table.AppendRow(SpanValues(s));
    for (int line : {1, 3}) {
        if (mortar)
            table.AddBoldCell(8, line);
        if (ring) {
            table.AddBoldCell(6, line);
            table.AddBoldCell(7, line);
        }
        if (quarter)
            table.AddBoldCell(5, line);
    }
    AppendTable(report, table);
}

// ---- measured shape ----

void AddTrueShapeTable(const CArch& arch, ReportTables& report)
{
    TabTable table("Arch true shape data", false);
    const CTrueShapeData* data = arch.GetTrueShapeData();
    // Without data, only the Method row is written. Every method other than XZDistances is
    // reported as two tapes, with the reference height and the tape headings before the points.
    if (data == nullptr) {
        table.AppendRow("Method:\t---");
    } else if (data->GetMethod() != TrueShapeMethod::XZDistances) {
        table.AppendRow("Method:\tTwo tapes");
        table.AppendRow("RHS Z\t" + Number0(data->GetReferencePoint().y));
        table.AppendRow("");
        table.AppendRow(Text(IDS_LEFT_TAPE) + "\t" + Text(IDS_RIGHT_TAPE));
    } else {
        table.AppendRow("Method:\tXZ");
        table.AppendRow("");
        table.AppendRow("x\tz");
    }
    if (data != nullptr) {
        for (const CDoublePoint& p : data->GetPoints())
            table.AppendRow(JoinCells({Number0(p.x), Number0(p.y)}));
    }
    AppendTable(report, table);
}

// ---- backings ----

bool IsBackingModified(const Span& s, int side)
{
    // Sides are 0 for left and 1 for right, and the modification index is 2 * span + side, so the
    // right backing of span index 2 reads entry 5. A missing backing, or one of type None, never
    // counts as modified.
    const CBacking* backing = s.arch.GetBacking(side);
    return s.modifications.GetBackingHeight(2 * s.index + side) != 0.0 && backing != nullptr &&
           backing->GetType() != BackingType::None;
}

void AddBackingTable(const Span& s, ReportTables& report)
{
    const bool left = IsBackingModified(s, 0);
    const bool right = IsBackingModified(s, 1);
    TabTable table(std::string("Backing") + (left || right ? MODIFIED : ""), false);
    AddBackingToReport(s.arch.GetBacking(0), true, s.index + 1, "left", s.geometry, table);
    AddBackingToReport(s.arch.GetBacking(1), false, s.index + 1, "right", s.geometry, table);
    // Column 3 is Height. The heading row is made bold when either side is modified, and rows 3
    // and 4 are the left and right backing rows in the order AddBackingToReport writes them.
    if (left || right)
        table.AddBoldCell(3, 1);
    if (left)
        table.AddBoldCell(3, 3);
    if (right)
        table.AddBoldCell(3, 4);
    AppendTable(report, table);
}

// ---- thrust adjustment ----

// The working thrust point's height at the crown joint as a whole percentage of the joint.
std::string WorkingThrustPosition(const Span& s, int m)
{
    // The share runs from the effective intrados to the extrados at crown joint m. With low 1000,
    // high 1500 and a thrust point at 1190, q is 0.38 and the cell reads 38. A missing ring or a
    // too short thrust line gives ---.
    const Polyline& points = s.arch.GetWorking().line.GetThrustPoints();
    if (!s.geometry || static_cast<int>(points.size()) <= m)
        return NOT_APPLICABLE;
    const double low = s.arch.GetEffectiveIntrados()[m].y;
    const double high = s.arch.GetExtrados()[m].y;
    const double q = (points[m].y - low) / (high - low);
    // A joint of zero height divides by zero; the resulting infinity or NaN is shown as ---.
    if (!std::isfinite(q))
        return NOT_APPLICABLE;
    return Number0(SharePercent(q));
}

void AddThrustAdjustmentTable(const Span& s, ReportTables& report)
{
    const ThrustAdjustment& adjustment = s.arch.GetThrustAdjustment();
    const ThrustSolution& working = s.arch.GetWorking();
    // m is the crown joint, half the segment count cut down: 9 segments give joint 4.
    const int m = s.segments / 2;
    const bool forces = s.geometry && static_cast<int>(working.jointH.size()) > m;
    TabTable table("Thrust adjustments", false);
    table.AppendRow("Active\tH\tV\tPosition");
    table.AppendRow(FormatText("\t[kN]\t[kN]\t[%%]"));
    // H is the horizontal factor times the size of the working crown force, and V is the vertical
    // factor times v0, both shown with a sign. An active adjustment shows its own position as a
    // percentage; otherwise the cell shows the working thrust's measured share at the crown.
    table.AppendRow(JoinCells(
        {adjustment.active ? "Yes" : "No",
         forces ? FormatSigned(adjustment.hFactor * std::fabs(working.jointH[m])) : NOT_APPLICABLE,
         forces ? FormatSigned(adjustment.vFactor * working.v0) : NOT_APPLICABLE,
         adjustment.active ? Number0(adjustment.position * 100.0) : WorkingThrustPosition(s, m)}));
    AppendTable(report, table);
}

// ---- geometry and thrust ----

std::string GeometryHeader()
{
    const std::string intrados = Text(IDS_INTRADOS);
    const std::string extrados = Text(IDS_EXTRADOS);
    const std::string dead = Text(IDS_DEAD);
    const std::string live = Text(IDS_LIVE);
    const std::string passive = Text(IDS_PASSIVE);
    const std::string total = Text(IDS_TOTAL);
    // Thirty heading cells, one for each row column 0 to 29. The two rows added after it complete
    // the names and give the units.
    return JoinCells({"Segment", intrados,  intrados,       "Effective", "Effective", extrados,
                      extrados,  "Backing", Text(IDS_ROAD), dead,        dead,        dead,
                      live,      live,      live,           passive,     passive,     total,
                      total,     total,     total,          total,       "Thrust",    "Thrust",
                      "Extra-",  "Offset",  "Thrust",       "Thrust",    "Backing-",  ""});
}

void AddGeometryHeader(TabTable& table)
{
    table.AppendRow(GeometryHeader());
    table.AppendRow("boundary\tx\tz\tx\tz\tx\tz\tz\tz\tFx \tFz \tMy \tFx \tFz \tMy \tFx \tMy "
                    "\tFx \tFz \tFn\tFs\tMy \tin\tout\tthrust\tproportion\tin-Extra\tout-Extra"
                    "\tThrust\t");
    table.AppendRow("\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]\t[kN/m]\t[kN/m]\t[kN.m/m]"
                    "\t[kN/m]\t[kN/m]\t[kN.m/m]\t[kN/m]\t[kN.m/m]\t[kN/m]\t[kN/m]\t[kN/m]\t[kN/m]"
                    "\t[kN.m/m]\t[mm]\t[mm]\t[mm]\t\t[mm]\t[mm]\t[mm]\t");
}

bool IsThrustValid(const CArch& arch)
{
    // Both the working and the final solutions must have succeeded before any thrust column is
    // filled.
    return arch.GetWorking().result == ThrustResult::OK &&
           arch.GetFinal().result == ThrustResult::OK;
}

std::string GeometryTitle(const CArch& arch)
{
    if (!IsThrustValid(arch))
        return "Geometry and thrust (Thrust invalid: Thrust dependant columns not filled)";
    if (arch.GetThrustAdjustment().active)
        return "Geometry and thrust (Thrust has been adjusted)";
    return "Geometry and thrust";
}

// 0 (left) when the arch's middle lies right of the joint's extrados point, else 1 (right).
int JointSide(const CArch& arch, int j)
{
    // The middle is the first extrados x plus half the intrados span. With extrados[0].x = 0 and a
    // span of 10000, a joint at x 4000 takes the left backing and one at exactly 5000 the right.
    const double middle = arch.GetExtrados()[0].x + arch.GetIntradosSpan() / 2.0;
    return middle > arch.GetExtrados()[j].x ? 0 : 1;
}

std::string BackingTopCell(const CArch& arch, int j)
{
    const CBacking* backing = arch.GetBacking(JointSide(arch, j));
    double level = 0.0;
    // A missing backing, or one whose top level is not found at the joint's x, shows ---.
    if (backing == nullptr || !backing->GetTopLevel(arch.GetExtrados()[j].x, level))
        return NOT_APPLICABLE;
    return Number0(level);
}

std::string RoadCell(const CStructure& structure, double x)
{
    const CRoad* road = structure.GetRoad();
    return road ? Number0(road->GetOverlayBaseLevel(x)) : NOT_APPLICABLE;
}

// Entry j + 1 of a per-segment array: the segment after joint j; none after the last joint.
std::string SegmentCell(const std::vector<double>& values, int j, int n)
{
    // With n = 8, joint 8 has no following segment and gives ---, while joint 3 prints values[4].
    // An array that is too short also gives ---.
    if (j >= n || static_cast<int>(values.size()) <= j + 1)
        return NOT_APPLICABLE;
    return Number2(values[static_cast<std::size_t>(j) + 1]);
}

// Columns 0 to 14: geometry and the segment loads.
std::vector<std::string> GeometryCells(const Span& s, int j)
{
    const CArch& a = s.arch;
    const CDoublePoint& in = a.GetIntrados()[j];
    const CDoublePoint& eff = a.GetEffectiveIntrados()[j];
    const CDoublePoint& ex = a.GetExtrados()[j];
    const ArchLoads& loads = a.GetLoads();
    const int n = s.segments;
    // Fifteen cells matching heading columns 0 to 14: the joint index, the three joint points, the
    // backing top, the road level, then the dead and live segment loads.
    return {FormatText("%d", j),
            Number0(in.x),
            Number0(in.y),
            Number0(eff.x),
            Number0(eff.y),
            Number0(ex.x),
            Number0(ex.y),
            BackingTopCell(a, j),
            RoadCell(s.structure, ex.x),
            SegmentCell(loads.deadH, j, n),
            SegmentCell(loads.deadV, j, n),
            SegmentCell(loads.deadM, j, n),
            SegmentCell(loads.liveH, j, n),
            SegmentCell(loads.liveV, j, n),
            SegmentCell(loads.liveM, j, n)};
}

// The backing-thrust cell: the backing's top above the zone's upper edge in the backing.
std::string BackingThrustCell(const Span& s, int j)
{
    const CArch& a = s.arch;
    const CThrustLine& line = a.GetFinal().line;
    const int side = JointSide(a, j);
    const CBacking* backing = a.GetBacking(side);
    // The cell stays empty unless the final thrust line is flagged in the backing at this joint
    // and the side's backing has a type.
    if (!line.GetBackingFlags()[j] || backing == nullptr || backing->GetType() == BackingType::None)
        return {};
    const CDoublePoint& ex = a.GetExtrados()[j];
    const double touchX = backing->GetTouchPoint().x;
    // The joint must lie on the outer side of the touch point: strictly left of it on the left
    // side, and at or right of it on the right side.
    if (side == 0 ? !(touchX > ex.x) : !(ex.x >= touchX))
        return {};
    // This backing is chosen by the crown split, with joints up to n / 2 on the left, while the
    // side test above uses JointSide.
    const CBacking* measured = a.GetBacking(j <= s.segments / 2 ? 0 : 1);
    if (measured == nullptr)
        return {};
    // The upper limit, scaled by 1000, is added to the extrados level, and the backing's height
    // above that point is rounded to a whole number.
    const double top = ex.y + line.GetBackingUpperLimits()[j] * 1000.0;
    return FormatText("%d", RoundToInt(measured->GetHeightAbove(ex.x, top, true)));
}

// Columns 26 to 29, filled between the corner joints only.
void AddCornerRangeCells(const Span& s, int j, std::vector<std::string>& cells)
{
    const CArch& a = s.arch;
    const CThrustLine& line = a.GetFinal().line;
    // Outside the corner joints, four empty cells keep the row at thirty columns.
    if (j < a.GetCornerJoint(0) || j > a.GetCornerJoint(1)) {
        cells.insert(cells.end(), 4, std::string());
        return;
    }
    // Columns 26 and 27 are the thrust zone's lower and upper limits in the backing, scaled by
    // 1000 and rounded. They are filled only when the joint is flagged in the backing.
    const bool inBacking = line.GetBackingFlags()[j] != 0;
    cells.push_back(inBacking
                        ? FormatText("%d", RoundToInt(line.GetBackingLowerLimits()[j] * 1000.0))
                        : std::string());
    cells.push_back(inBacking
                        ? FormatText("%d", RoundToInt(line.GetBackingUpperLimits()[j] * 1000.0))
                        : std::string());
    cells.push_back(BackingThrustCell(s, j));
    cells.push_back(JointMarks(a, j));
}

// Normal and shear force on joint j from the joint force (h, v), the joint running from
// the intrados point to the extrados point.
void JointComponents(const CArch& arch, int j, double h, double v, double& fn, double& fs)
{
    // The joint's direction (dx, dz) gives fn across it and fs along it. For a vertical joint with
    // dx 0 and dz 500, fn equals h and fs equals v. A joint of zero length gives 0 for both.
    const double dx = arch.GetExtrados()[j].x - arch.GetIntrados()[j].x;
    const double dz = arch.GetExtrados()[j].y - arch.GetIntrados()[j].y;
    const double length = std::hypot(dx, dz);
    fn = length > 0.0 ? (h * dz - v * dx) / length : 0.0;
    fs = length > 0.0 ? (h * dx + v * dz) / length : 0.0;
}

// Columns 15 to 29 of a joint of a sound thrust calculation.
void AddThrustCells(const Span& s, int j, std::vector<std::string>& cells)
{
    const CArch& a = s.arch;
    const ArchLoads& loads = a.GetLoads();
    const ThrustSolution& final = a.GetFinal();
    const double h = final.jointH[j];
    const double v = final.jointV[j];
    double fn = 0.0;
    double fs = 0.0;
    JointComponents(a, j, h, v, fn, fs);
    const double lower = final.line.GetLowerLimits()[j];
    const double upper = final.line.GetUpperLimits()[j];
    const double length = a.GetJointLength(j);
    // After passive H and M and the joint forces, the zone limits are scaled by 1000. With a joint
    // length of 0.6 and an upper limit of 0.45, thrust out reads 450, extra-thrust 150 and the
    // offset proportion 0.75.
    cells.insert(cells.end(),
                 {SegmentCell(loads.passiveH, j, s.segments),
                  SegmentCell(loads.passiveM, j, s.segments), Number2(h), Number2(v), Number2(fn),
                  Number2(fs), Number2(final.jointM[j]),
                  FormatText("%d", RoundToInt(lower * 1000.0)), Number0(upper * 1000.0),
                  FormatText("%d", RoundToInt((length - upper) * 1000.0)),
                  Number2(length > 0.0 ? upper / length : 0.0)});
    AddCornerRangeCells(s, j, cells);
}

bool HasThrustArrays(const CArch& arch, int n)
{
    // All eight per-joint arrays of the final solution must hold n + 1 entries, so AddThrustCells
    // can index every joint from 0 to n.
    const ThrustSolution& final = arch.GetFinal();
    const std::size_t joints = static_cast<std::size_t>(n) + 1;
    const CThrustLine& line = final.line;
    return final.jointH.size() == joints && final.jointV.size() == joints &&
           final.jointM.size() == joints && line.GetLowerLimits().size() == joints &&
           line.GetUpperLimits().size() == joints && line.GetBackingFlags().size() == joints &&
           line.GetBackingLowerLimits().size() == joints &&
           line.GetBackingUpperLimits().size() == joints;
}

std::string JointRow(const Span& s, int j, bool thrustValid)
{
    std::vector<std::string> cells;
    // Without a ring, the joint index is followed by --- in the fourteen geometry and load
    // columns.
    if (!s.geometry) {
        cells.push_back(FormatText("%d", j));
        cells.insert(cells.end(), THRUST_CELLS, NOT_APPLICABLE);
    } else {
        cells = GeometryCells(s, j);
    }
    // An invalid thrust leaves its columns empty instead.
    if (thrustValid)
        AddThrustCells(s, j, cells);
    else
        cells.insert(cells.end(), THRUST_CELLS, std::string());
    return JoinCells(cells);
}

void AddGeometryTable(const Span& s, ReportTables& report)
{
    // Thrust cells read the ring's points too, so they need the geometry as well as a sound and
    // complete solution.
    const bool valid = s.geometry && IsThrustValid(s.arch) && HasThrustArrays(s.arch, s.segments);
    // Without geometry, the title always reports an invalid thrust, whatever the solutions hold.
    TabTable table(s.geometry ? GeometryTitle(s.arch)
                              : "Geometry and thrust (Thrust invalid: Thrust dependant "
                                "columns not filled)",
                   false);
    AddGeometryHeader(table);
    // One row per joint: n + 1 rows, from joint 0 to joint n.
    for (int j = 0; j <= s.segments; ++j)
        table.AppendRow(JointRow(s, j, valid));
    AppendTable(report, table);
}

// ---- piers ----

// Whether the pier's outline and levels were built (both neighbours have geometry).
bool HasPierGeometry(const CPier& pier)
{
    // L levels need 2L + 2 outline points and L + 1 values in each array; with L = 4, that is 10
    // points and 5 values.
    const int levels = pier.GetSegmentCount();
    const std::size_t points = 2 * static_cast<std::size_t>(levels) + 2;
    const std::size_t values = static_cast<std::size_t>(levels) + 1;
    const PierLevelValues& v = pier.GetLevelValues();
    return levels >= 1 && pier.GetLevelOutline().size() == points &&
           pier.GetZoneOutline().size() == points && v.weight.size() == values &&
           v.h.size() == values && v.v.size() == values && v.m.size() == values;
}

void AddPierData(const CPier& pier, int index, ReportTables& report)
{
    TabTable table(FormatText("PIER %d", index + 1), false);
    table.AppendRow(
        JoinCells({Text(IDS_BASE_LEVEL_MM), Text(IDS_TOP_LEVEL), Text(IDS_THICKNESS_AT_TOP),
                   Text(IDS_BATTER), Text(IDS_MASONRY_UNIT_WEIGHT), Text(IDS_MASONRY_STRENGTH)}));
    table.AppendRow("[mm]\t[mm]\t[mm]\t\t[kN/m3]\t[MPa]");
    const auto& outline = pier.GetOutline();
    // The top level is the lower of outline points 2 and 5, shown only when the pier's geometry
    // was built.
    const std::string top = HasPierGeometry(pier) ? Number0(std::min(outline[2].y, outline[5].y))
                                                  : std::string(NOT_APPLICABLE);
    table.AppendRow(JoinCells({Number0(pier.GetBaseLevel()), top, Number0(pier.GetThickness()),
                               FormatText("1:%d", pier.GetBatter()), Number2(pier.GetUnitWeight()),
                               Number2(pier.GetStrength()), ""}));
    AppendTable(report, table);
}

std::string PierLevelsHeader()
{
    return JoinCells({"Segment", Text(IDS_LEFT_X), Text(IDS_RIGHT_X), "z", Text(IDS_WEIGHT), "Fx",
                      "Fz", "My", Text(IDS_THRUST_LEFT), Text(IDS_THRUST_RIGHT),
                      Text(IDS_STRESS_LEFT), Text(IDS_STRESS_RIGHT), Text(IDS_DIST_LEFT), "",
                      Text(IDS_DIST_RIGHT), "", ""});
}

std::string PierLevelRow(const CPier& pier, int k)
{
    const int levels = pier.GetSegmentCount();
    const std::size_t left = static_cast<std::size_t>(k);
    // The level outline runs up one face and back down the other, so level k pairs left point k
    // with right point 2L + 1 - k. With L = 4, level 0 pairs points 0 and 9.
    const std::size_t right = static_cast<std::size_t>(2 * levels + 1 - k);
    const CDoublePoint& face = pier.GetLevelOutline()[left];
    const double rightX = pier.GetLevelOutline()[right].x;
    const double zoneLeft = pier.GetZoneOutline()[left].x;
    const double zoneRight = pier.GetZoneOutline()[right].x;
    const PierLevelValues& values = pier.GetLevelValues();
    const double v = values.v[left];
    const double m = values.m[left];
    const double w = rightX - face.x; // mm
    const double distLeft = RoundToInt(zoneLeft - face.x);
    const double distRight = RoundToInt(rightX - zoneRight);
    // Face stresses are v / w plus and minus 6000 m / w squared, with w the width in mm: v 100, m
    // 10 and w 1000 give 0.16 and 0.04. The distances from the zone edges to the faces are rounded
    // first, so MarginMarks flags a zone outside a face; -15 gives two stars.
    return JoinCells({FormatText("%d", k), Number0(face.x), Number0(rightX), Number0(face.y),
                      Number2(values.weight[left]), Number2(values.h[left]), Number2(v), Number2(m),
                      Number0(zoneLeft), Number0(zoneRight),
                      w > 0.0 ? Number2(v / w + 6000.0 * m / (w * w)) : NOT_APPLICABLE,
                      w > 0.0 ? Number2(v / w - 6000.0 * m / (w * w)) : NOT_APPLICABLE,
                      Number0(distLeft), MarginMarks(distLeft), Number0(distRight),
                      MarginMarks(distRight)});
}

void AddPierLevels(const CPier& pier, ReportTables& report)
{
    TabTable table("Geometry and thrust", false);
    table.AppendRow(PierLevelsHeader());
    table.AppendRow("boundary\t[mm]\t[mm]\t[mm]\t[kN/m]\t[kN/m]\t[kN/m]\t[kN.m/m]\t[mm]\t[mm]"
                    "\t[N/mm^2]\t[N/mm^2]\t[mm]\t\t[mm]\t\t");
    // Without built geometry, only the two heading rows are written.
    if (HasPierGeometry(pier)) {
        for (int k = 0; k <= pier.GetSegmentCount(); ++k)
            table.AppendRow(PierLevelRow(pier, k));
    }
    AppendTable(report, table);
}

} // namespace

void AddBackingToReport(const CBacking* backing, bool header, int spanNumber,
                        const std::string& position, bool hasGeometry, TabTable& table)
{
    if (header) {
        table.AppendRow("Span\tPosition\tType\tHeight\tWidth\tUnit weight\tBack corner x"
                        "\tBack corner z\tFront corner x\tFront corner z\tTouch point x"
                        "\tTouch point z");
        const std::string mm = Text(IDS_UNIT_MM);
        table.AppendRow(
            JoinCells({"", "", "", mm, mm, Text(IDS_UNIT_KN_PER_M3), mm, mm, mm, mm, mm, mm}));
    }
    // A null backing is reported like one of type None, with --- in every value cell.
    const BackingType type = backing ? backing->GetType() : BackingType::None;
    if (type == BackingType::None) {
        table.AppendRow(FormatText("%d\t%s\t%s\t---\t---\t---\t---\t---\t---\t---\t---\t---",
                                   spanNumber, position.c_str(), "None"));
        return;
    }
    // Only a flat-top backing has a width; any other type is written as Tangential, with --- for
    // the width.
    const bool flat = type == BackingType::FlatTop;
    std::vector<std::string> cells = {FormatText("%d", spanNumber),
                                      position,
                                      flat ? "Flat-top" : "Tangential",
                                      Number0(backing->GetHeight()),
                                      flat ? Number0(backing->GetWidth()) : NOT_APPLICABLE,
                                      Number2(backing->GetUnitWeight())};
    // The back corner, front corner and touch point each give an x cell and a z cell, or --- twice
    // without ring geometry.
    for (const CDoublePoint& p :
         {backing->GetBackCorner(), backing->GetFrontCorner(), backing->GetTouchPoint()}) {
        cells.push_back(hasGeometry ? Number0(p.x) : NOT_APPLICABLE);
        cells.push_back(hasGeometry ? Number0(p.y) : NOT_APPLICABLE);
    }
    table.AppendRow(JoinCells(cells));
}

void AddSpanSections(const ReportInputs& inputs, const CStructure& structure, int span,
                     ReportTables& report)
{
    // The arch pointer for this span is dereferenced, so the span index must name an existing
    // arch.
    const CArch& arch = *structure.GetArch(span);
    const int n = structure.GetSegmentCount();
    // The ring check runs once here, and every span table reads its result from s.
    const Span s{inputs.modifications, structure, arch, span, n, HasRingGeometry(arch, n)};
    AddSpanTable(s, report);
    // The measured-shape table appears only for true-shape arches. The order of these calls is the
    // order of the tables in the report.
    if (arch.GetShape() == ArchShape::TrueShape)
        AddTrueShapeTable(arch, report);
    AddBackingTable(s, report);
    AddThrustAdjustmentTable(s, report);
    AddGeometryTable(s, report);
}

void AddPierSections(const CStructure& structure, int pier, ReportTables& report)
{
    // The pier's data table comes before its per-level table.
    const CPier& p = structure.GetPier(pier);
    AddPierData(p, pier, report);
    AddPierLevels(p, report);
}

// The text report: BuildReportTables with the order of all sections, and the bridge-wide
// sections that open the report (details, factors, settings, road, fill, supports).
#include <string>

#include "report/Report.h"

#include "model/DistributionModes.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "report/ReportFormat.h"
#include "report/ReportSections.h"

namespace {

// Shown for a structure without fill.
constexpr double NO_FILL_UNIT_WEIGHT = 18.0; // kN/m3
constexpr int NO_FILL_ANGLE = 30;            // degrees

const char* const MODIFIED = " (Modified)";
const char* const NOT_APPLICABLE = "---";

std::string Text(unsigned id)
{
    return LoadResourceString(id);
}

// Marks the cell of column on each of the lines bold.
void BoldColumn(TabTable& table, int column, std::initializer_list<int> lines)
{
    for (int line : lines)
        table.AddBoldCell(column, line);
}

void AddDetailRow(TabTable& table, const char* label, const std::string& value)
{
    if (!value.empty())
        table.AppendRow(std::string(label) + "\t" + value);
}

void AddBridgeDetails(const CStructure& structure, ReportTables& report)
{
    TabTable table("BRIDGE DETAILS", false);
    AddBridgeDetailRows(structure.GetDetails(), table);
    AppendTable(report, table);
}

void AddSafetyFactors(const ReportInputs& inputs, ReportTables& report)
{
    const bool live = inputs.modifications.liveLoadMultiplier != 1.0;
    const bool dead = inputs.modifications.deadLoadMultiplier != 1.0;
    const bool material = inputs.modifications.materialStrengthMultiplier != 1.0;
    TabTable table(Text(IDS_SAFETY_FACTORS_TITLE) + (live || dead || material ? MODIFIED : ""),
                   false);
    table.AppendRow(
        "Live load\tLoad effect\tDead load\tSuperimposed dead load\tSurfacing \tMaterial strength");
    const CFactors& f = inputs.modifiedFactors;
    table.AppendRow(JoinCells({Number2(f.GetLiveLoad()), Number2(f.GetLoadEffect()),
                               Number2(f.GetDeadLoad()), Number2(f.GetSuperimposedDeadLoad()),
                               Number2(f.GetSurfacing()), Number2(f.GetMaterialStrength())}));
    if (live)
        BoldColumn(table, 0, {1, 2});
    if (dead) {
        for (int column : {2, 3, 4})
            BoldColumn(table, column, {1, 2});
    }
    if (material)
        BoldColumn(table, 5, {1, 2});
    AppendTable(report, table);
}

std::string DistributionModeName(DistributionMode mode)
{
    const DistributionModeEntry* entry = FindDistributionMode(mode);
    return entry ? entry->reportName : "";
}

std::string PressureText(LiveLoadPressure pressure)
{
    switch (pressure) {
    case LiveLoadPressure::Active: return Text(IDS_ACTIVE_PRESSURE);
    case LiveLoadPressure::AtRest: return Text(IDS_AT_REST_PRESSURE);
    }
    return {};
}

void AddLiveLoadSettings(const CStructure& structure, ReportTables& report)
{
    const bool custom = structure.GetDistributionMode() == DistributionMode::Custom;
    TabTable table("LIVE LOAD SETTINGS", false);
    std::string header = "Overlay as track\t" + Text(IDS_APPLIED_LIVE_LOAD_PRESSURE) + "\t" +
                         Text(IDS_APPLIED_DISTRIBUTION_MODE);
    if (custom) {
        header += "\tTransverse Constant [mm]\tTransverse Multiplier"
                  "\tLongitudinal Constant [mm]\tLongitudinal Multiplier";
    }
    table.AppendRow(header);
    std::string values = std::string(structure.GetOverlayAsTrack() ? "Yes\t" : "No\t") +
                         PressureText(structure.GetLiveLoadPressure()) + "\t" +
                         DistributionModeName(structure.GetDistributionMode());
    if (custom) {
        const CDistributionParameters& p = structure.GetDistributionParameters();
        values += "\t" + JoinCells({Number2(p.GetTransverseConstant()),
                                    Number2(p.GetTransverseMultiplier()),
                                    Number2(p.GetLongitudinalConstant()),
                                    Number2(p.GetLongitudinalMultiplier())});
    }
    table.AppendRow(values);
    AppendTable(report, table);
}

std::string RoadMethodText(const CRoad* road)
{
    if (road == nullptr)
        return NOT_APPLICABLE;
    switch (road->GetMethod()) {
    case RoadMethod::OnePoint: return Text(IDS_ROAD_FLAT_LINE);
    case RoadMethod::TwoPoint: return Text(IDS_ROAD_SLOPING_LINE);
    case RoadMethod::ThreePoint: return Text(IDS_ROAD_CURVED);
    default: return Text(IDS_ROAD_TRUE_SHAPE);
    }
}

void AddRoad(const CStructure& structure, ReportTables& report)
{
    TabTable table("ROAD", false);
    table.AppendRow(Text(IDS_ROAD_SHAPE) + ": \t" + RoadMethodText(structure.GetRoad()));
    AppendTable(report, table);
}

void AddRoadPoints(const CStructure& structure, ReportTables& report)
{
    TabTable table(IDS_ROAD_POINTS, false);
    table.AppendRow("x\tz");
    if (const CRoad* road = structure.GetRoad()) {
        const bool onePoint = road->GetMethod() == RoadMethod::OnePoint;
        for (const CDoublePoint& p : road->GetPoints()) {
            table.AppendRow(JoinCells({onePoint ? NOT_APPLICABLE : Number0(p.x), Number0(p.y)}));
        }
    }
    AppendTable(report, table);
}

void AddSurface(const ReportInputs& inputs, const CStructure& structure, ReportTables& report)
{
    const bool overlay = inputs.modifications.overlayDepth != 0.0;
    const bool width = inputs.modifications.availableWidth != 0;
    TabTable table(std::string("SURFACE") + (overlay || width ? MODIFIED : ""), false);
    table.AppendRow(JoinCells({Text(IDS_DEPTH_OF_SURFACING), Text(IDS_DEPTH_OF_OVERLAY),
                               Text(IDS_SURFACE_UNIT_WEIGHT), Text(IDS_OVERLAY_UNIT_WEIGHT),
                               Text(IDS_AVAILABLE_WIDTH)}));
    const std::string mm = Text(IDS_UNIT_MM);
    const std::string kn = Text(IDS_UNIT_KN_PER_M3);
    table.AppendRow(JoinCells({mm, mm, kn, kn, mm}));
    if (const CRoad* road = structure.GetRoad()) {
        table.AppendRow(JoinCells(
            {Number0(road->GetSurfacingDepth()), Number0(road->GetOverlayDepth()),
             Number2(road->GetSurfacingUnitWeight()), Number2(road->GetOverlayUnitWeight()),
             FormatText("%d", structure.GetAvailableWidth())}));
    } else {
        table.AppendRow(FormatText("---\t---\t---\t---\t%d", structure.GetAvailableWidth()));
    }
    if (overlay)
        BoldColumn(table, 1, {1, 3});
    if (width)
        BoldColumn(table, 4, {1, 3});
    AppendTable(report, table);
}

void AddFill(const CStructure& structure, ReportTables& report)
{
    TabTable table("FILL", false);
    table.AppendRow(Text(IDS_FILL_UNIT_WEIGHT) + "\t" + Text(IDS_FILL_PHI) + "\t");
    table.AppendRow(Text(IDS_UNIT_KN_PER_M3) + "\t" + Text(IDS_UNIT_DEGREE));
    const CFill* fill = structure.GetFill();
    table.AppendRow(JoinCells({Number2(fill ? fill->GetUnitWeight() : NO_FILL_UNIT_WEIGHT),
                               FormatText("%d", fill ? fill->GetAngle() : NO_FILL_ANGLE)}));
    AppendTable(report, table);
}

// The top level of an abutment is its outline's first point, the springing of the end arch;
// it exists only when that arch has geometry.
std::string AbutmentTopLevel(const CStructure& structure, int side)
{
    const int count = structure.GetArchCount();
    const CArch* arch = count == 0 ? nullptr : structure.GetArch(side == 0 ? 0 : count - 1);
    if (arch == nullptr || !arch->HasGeometry())
        return NOT_APPLICABLE;
    return Number0(structure.GetAbutment(side).GetOutline()[0].y);
}

void AddAbutments(const CStructure& structure, ReportTables& report)
{
    TabTable table("ABUTMENTS", false);
    table.AppendRow("\tBase level\tTop level\t" + Text(IDS_WIDTH));
    table.AppendRow("\t[mm]\t[mm]\t[mm]");
    for (int side = 0; side < 2; ++side) {
        const CAbutment& abutment = structure.GetAbutment(side);
        if (!abutment.Exists())
            continue;
        table.AppendRow(
            JoinCells({Text(side == 0 ? IDS_LEFT_ABUTMENT : IDS_RIGHT_ABUTMENT),
                       Number0(abutment.GetBaseLevel()), AbutmentTopLevel(structure, side),
                       Number0(abutment.GetThickness())}));
    }
    AppendTable(report, table);
}

} // namespace

void AddBridgeDetailRows(const BridgeDetails& details, TabTable& table)
{
    AddDetailRow(table, "Bridge name", details.bridgeName);
    AddDetailRow(table, "Bridge number", details.bridgeNumber);
    AddDetailRow(table, "Bridge location", details.bridgeLocation);
    AddDetailRow(table, "Creator name", details.creatorName);
    AddDetailRow(table, "Checker name", details.checkerName);
    AddDetailRow(table, "Reviser name", details.reviserName);
    AddDetailRow(table, "Company name", details.companyName);
    table.AppendRow("Date\t" + details.date);
}

void AppendTable(ReportTables& report, TabTable& table)
{
    table.AppendRow("");
    report.push_back(std::move(table));
}

void AddBridgeSections(const ReportInputs& inputs, const CStructure& structure,
                       ReportTables& report)
{
    AddBridgeDetails(structure, report);
    AddSafetyFactors(inputs, report);
    AddLiveLoadSettings(structure, report);
    AddRoad(structure, report);
    AddRoadPoints(structure, report);
    AddSurface(inputs, structure, report);
    AddFill(structure, report);
    AddAbutments(structure, report);
}

ReportTables BuildReportTables(const ReportInputs& inputs, const CStructure& structure)
{
    ReportTables report;
    AddBridgeSections(inputs, structure, report);
    const int spans = structure.GetArchCount();
    for (int i = 0; i < spans; ++i) {
        AddSpanSections(inputs, structure, i, report);
        if (i + 1 < spans && i < structure.GetPierCount())
            AddPierSections(structure, i, report);
    }
    AddLoadSections(inputs, structure, report);
    return report;
}

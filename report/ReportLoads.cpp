// Report sections of the live loads: the active load cases with their vehicle data, every
// axle with its factored weight, cover and distribution, and the minimum effective width.
#include <cmath>
#include <string>
#include <vector>

#include "assessment/Axle.h"
#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "assessment/StructureAssessment.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "report/Report.h"
#include "report/ReportFormat.h"
#include "report/ReportSections.h"

namespace {

// True as soon as one load case reports a lifted axle, and false for an empty list; the axle index
// found is thrown away. The answer decides whether the Loads table gets its extra Lifted Axle
// column.
bool AnyLiftedAxle(const std::vector<CLoad*>& loads)
{
    for (const CLoad* load : loads) {
        int axle = 0;
        if (load->FindLiftedAxle(axle))
            return true;
    }
    return false;
}

// One row of the Loads table for load k (0-based, shown as k + 1). Overhangs are scaled by 1000 to
// match the [mm] units row. A direction of -1 prints LEFT and every other value prints RIGHT.
std::string LoadRow(const CLoad& load, int k)
{
    std::string row =
        JoinCells({FormatText("%d", k + 1), load.GetName(), Number2(load.GetGrossWeight()),
                   Number0(load.GetAxleWidth()), FormatText("%d", load.GetMinWidthToCarry()),
                   FormatText("%d", load.GetAxleCount()), Number0(load.GetFrontOverhang() * 1000.0),
                   Number0(load.GetRearOverhang() * 1000.0), Number0(load.GetPosition()),
                   load.GetDirection() == -1 ? "LEFT" : "RIGHT"});
    // The 1-based lifted axle cell is added only for a load that has one, so rows of other loads
    // end one cell earlier.
    int lifted = 0;
    if (load.FindLiftedAxle(lifted))
        row += FormatText("\t%d", lifted + 1);
    return row;
}

// False, after the "None" row, when no load case is active.
bool AddLoadsTable(const std::vector<CLoad*>& loads, ReportTables& report)
{
    TabTable table("Loads", false);
    // The false return makes AddLoadSections skip the Axles and Min Effective Width tables.
    if (loads.empty()) {
        table.AppendRow(LoadResourceString(IDS_NONE));
        AppendTable(report, table);
        return false;
    }
    const bool lifted = AnyLiftedAxle(loads);
    table.AppendRow(std::string("Load\tName\tGVW\tAxle width\tMin width to carry\tNo. axles"
                                "\tFront overhang\tRear overhang\tPosition\tDirection") +
                    (lifted ? "\tLifted Axle" : ""));
    // The extra tab keeps the units row as wide as the heading row when the Lifted Axle column is
    // present.
    table.AppendRow(std::string("\t\t[tonne]\t[mm]\t[mm]\t\t[mm]\t[mm]\t[mm]\t") +
                    (lifted ? "\t" : ""));
    for (std::size_t k = 0; k < loads.size(); ++k)
        table.AppendRow(LoadRow(*loads[k], static_cast<int>(k)));
    AppendTable(report, table);
    return true;
}

// Cover of the axle: from the bottom of its wheel down to the arches' extrados at its x.
std::string AxleDepth(const CAxle& axle, double x, const Polyline& extrados)
{
    if (extrados.empty())
        return "---";
    // The wheel radius is cut towards zero before it is subtracted. A centre at 500 with radius
    // 120.7 puts the bottom at 380, and an extrados at 300 under x then gives 80. A wheel below
    // the extrados gives a negative depth.
    const double bottom = axle.GetWheelCentre().y - std::trunc(axle.GetWheelRadius());
    return Number0(bottom - InterpolateClamped(x, extrados));
}

std::string AxleRow(const CLoad& load, int k, int a, const CFactors& factors,
                    const Polyline& extrados)
{
    const CAxle& axle = load.GetAxle(a);
    const double x = load.GetAxleX(a);
    // The factored weight is the axle's factored load times GRAVITY, shown in kN. The final empty
    // cell matches the heading row's trailing tab.
    return JoinCells({FormatText("%d", k + 1), FormatText("%d", a + 1), Number0(axle.GetOffset()),
                      Number2(axle.GetLoad()), Number0(x),
                      Number2(axle.GetFactoredLoad(factors) * GRAVITY),
                      AxleDepth(axle, x, extrados), Number0(axle.GetEffectiveWidth()),
                      Number0(axle.GetDistributionLength()), ""});
}

void AddAxlesTable(const ReportInputs& inputs, const CStructure& structure, ReportTables& report)
{
    TabTable table("Axles", false);
    table.AppendRow("Load\tAxle\tOffset\tLoad\tPosition\tFactored weight\tDepth"
                    "\tEffective width\tDistribution length\t");
    table.AppendRow("\t\t[mm]\t[tonne]\t[mm]\t[kN]\t[mm]\t[mm]\t[mm]\t");
    // The extrados is fetched once and shared by every axle row.
    const Polyline extrados = structure.GetExtradosPoints();
    // The factored weights follow the current factors, not the modified ones.
    const CFactors& factors = inputs.currentFactors;
    for (std::size_t k = 0; k < inputs.activeLoads.size(); ++k) {
        const CLoad& load = *inputs.activeLoads[k];
        for (int a = 0; a < load.GetAxleCount(); ++a)
            table.AppendRow(AxleRow(load, static_cast<int>(k), a, factors, extrados));
    }
    AppendTable(report, table);
}

void AddMinEffectiveWidth(const std::vector<CLoad*>& loads, const CStructure& structure,
                          ReportTables& report)
{
    TabTable table("Min Effective Width", false);
    table.AppendRow("[mm]");
    table.AppendRow(FormatText("%d", StructureAssessment::GetEffectiveWidth(structure, loads)));
    AppendTable(report, table);
}

} // namespace

void AddLoadSections(const ReportInputs& inputs, const CStructure& structure, ReportTables& report)
{
    // The heading goes in before the Loads table, so it appears even when no load case is active.
    TabTable heading(IDS_APPLIED_LOAD_MODELS_TITLE, false);
    AppendTable(report, heading);
    if (!AddLoadsTable(inputs.activeLoads, report))
        return;
    AddAxlesTable(inputs, structure, report);
    AddMinEffectiveWidth(inputs.activeLoads, structure, report);
}

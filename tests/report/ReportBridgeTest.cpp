// Report frame and bridge-wide sections: section order by span count, the bridge details,
// safety factors, live-load settings, road, surface, fill and abutments with their titles
// and bold cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReportTestSupport.h"
#include "document/EditSession.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"

namespace {

using namespace report_test;
using BoldCells = std::vector<std::pair<int, int>>;

// Adds nothing to ReportFixture. The tests use its m_doc together with the Report, Table, Rows and
// Cells helpers.
class ReportBridgeTest : public ReportFixture {};

// The bridge-wide table titles, in report order, that come before any span.
const std::vector<std::string> kBridgeTitles = {
    "BRIDGE DETAILS", "SAFETY FACTORS", "LIVE LOAD SETTINGS", "ROAD", "Road points:",
    "SURFACE",        "FILL",           "ABUTMENTS"};
// The tables that follow each "SPAN n" title.
const std::vector<std::string> kSpanTitles = {"Backing", "Thrust adjustments",
                                              "Geometry and thrust"};

// For two spans this gives the eight bridge titles, then SPAN 1 with its three, PIER 1 with
// "Geometry and thrust", SPAN 2 with its three, and finally "APPLIED LOAD MODELS" and "Loads", 20
// titles in all.
std::vector<std::string> ExpectedTitles(int spans)
{
    std::vector<std::string> titles = kBridgeTitles;
    for (int i = 1; i <= spans; ++i) {
        titles.push_back("SPAN " + std::to_string(i));
        titles.insert(titles.end(), kSpanTitles.begin(), kSpanTitles.end());
        if (i < spans) {
            titles.push_back("PIER " + std::to_string(i));
            titles.push_back("Geometry and thrust");
        }
    }
    titles.push_back("APPLIED LOAD MODELS");
    titles.push_back("Loads");
    return titles;
}

// The three-span bridge with its last arches (and the piers between them) taken off.
std::unique_ptr<CStructure> BridgeOfSpans(int spans)
{
    // Three arches and two piers step down as arch then pier, arch then pier, then the last arch
    // alone. The pier count check covers that final step, where no pier is left.
    std::unique_ptr<CStructure> s = test_bridges::ThreeSpanBridge();
    while (s->GetArchCount() > spans) {
        s->RemoveArch(s->GetArchCount() - 1);
        if (s->GetPierCount() > 0)
            s->RemovePier(s->GetPierCount() - 1);
    }
    return s;
}

TEST_F(ReportBridgeTest, SectionsFollowTheSpansAndPiers)
{
    for (int spans : {0, 1, 2, 3}) {
        const std::vector<TabTable>& report = Report(BridgeOfSpans(spans));
        EXPECT_EQ(Titles(report), ExpectedTitles(spans)) << spans << " spans";
        // Ten fixed tables, four per span and two per pier, with one pier fewer than spans. The
        // conditional keeps the unsigned subtraction from wrapping when there are no spans, and
        // two spans give 10 + 8 + 2 = 20.
        EXPECT_EQ(report.size(), 10u + 4u * spans + 2u * (spans > 0 ? spans - 1 : 0));
        for (const TabTable& table : report) {
            EXPECT_FALSE(table.IsSingleColumn()) << table.GetTitle();
            ASSERT_GT(table.GetRowCount(), 0) << table.GetTitle();
            // Every table closes with one empty row.
            EXPECT_EQ(table.GetRows().back(), "") << table.GetTitle() << " ends with a blank";
        }
    }
}

TEST_F(ReportBridgeTest, BridgeDetailsListOnlyTheTextsGiven)
{
    auto bare = test_bridges::SingleArchBridge();
    bare->SetDetails(BridgeDetails{});
    // With empty details only the Date row appears, with an empty value. Rows whose text is empty
    // are left out.
    EXPECT_EQ(Rows(Table(Report(std::move(bare)), "BRIDGE DETAILS")),
              (std::vector<std::string>{"Date\t", ""}));

    auto full = test_bridges::SingleArchBridge();
    BridgeDetails d;
    d.bridgeName = "N";
    d.bridgeNumber = "No";
    d.bridgeLocation = "L";
    d.creatorName = "Cr";
    d.checkerName = "Ch";
    d.reviserName = "R";
    d.companyName = "Co";
    d.date = "D";
    full->SetDetails(d);
    // All eight rows appear in this fixed order when every text is given.
    EXPECT_EQ(Rows(Table(Report(std::move(full)), "BRIDGE DETAILS")),
              (std::vector<std::string>{"Bridge name\tN", "Bridge number\tNo", "Bridge location\tL",
                                        "Creator name\tCr", "Checker name\tCh", "Reviser name\tR",
                                        "Company name\tCo", "Date\tD", ""}));
}

TEST_F(ReportBridgeTest, PercentSignsInTheBridgeNameAppearVerbatim)
{
    auto bridge = test_bridges::SingleArchBridge();
    BridgeDetails d = bridge->GetDetails();
    // Percent signs and conversion-like sequences must reach the table unchanged, not be read as a
    // printf format.
    d.bridgeName = "100% %d %s %n bridge";
    d.date = "%%";
    bridge->SetDetails(d);
    const std::vector<TabTable>& report = Report(std::move(bridge));
    const TabTable& details = Table(report, "BRIDGE DETAILS");
    EXPECT_EQ(details.GetLine(1), "Bridge name\t100% %d %s %n bridge");
    // The row before the closing blank is the date.
    EXPECT_EQ(details.GetRows()[details.GetRowCount() - 2], "Date\t%%");
}

TEST_F(ReportBridgeTest, FactorMultipliersModifyTheTitleAndMarkTheirColumns)
{
    const struct {
        double live, dead, material;
        const char* title;
        const char* values;
        BoldCells bold;
    } cases[] = {
        {1.0, 1.0, 1.0, "SAFETY FACTORS", "1.90\t1.00\t1.00\t1.00\t1.00\t1.00", {}},
        {1.0,
         1.0,
         1.3,
         "SAFETY FACTORS (Modified)",
         "1.90\t1.00\t1.00\t1.00\t1.00\t1.30",
         {{5, 1}, {5, 2}}},
        {1.5,
         1.0,
         1.0,
         "SAFETY FACTORS (Modified)",
         "2.85\t1.00\t1.00\t1.00\t1.00\t1.00",
         {{0, 1}, {0, 2}}},
        {1.0,
         1.2,
         1.0,
         "SAFETY FACTORS (Modified)",
         "1.90\t1.00\t1.20\t1.20\t1.20\t1.00",
         {{2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 1}, {4, 2}}},
    };
    // The fixture's document keeps its multipliers between iterations, so each case sets all
    // three.
    for (const auto& c : cases) {
        m_doc.SetLiveLoadMultiplier(c.live);
        m_doc.SetDeadLoadMultiplier(c.dead);
        m_doc.SetMaterialStrengthMultiplier(c.material);
        const TabTable& table = Table(Report(test_bridges::SingleArchBridge()), "SAFETY");
        EXPECT_EQ(table.GetTitle(), c.title);
        EXPECT_EQ(table.GetLine(1), "Live load\tLoad effect\tDead load\tSuperimposed dead load"
                                    "\tSurfacing \tMaterial strength");
        // Live load 1.90 × 1.5 gives 2.85. The dead-load multiplier scales the three middle load
        // columns, 1.00 × 1.2 = 1.20, and the material multiplier scales the last column. Load
        // effect stays at 1.00 throughout.
        EXPECT_EQ(table.GetLine(2), c.values);
        BoldCells bold = table.GetBoldCells();
        std::sort(bold.begin(), bold.end());
        // Pairs are (column, row) covering the header and value rows of each changed column,
        // sorted before comparing because GetBoldCells does not promise an order. Any multiplier
        // other than 1 also adds "(Modified)" to the title.
        EXPECT_EQ(bold, c.bold) << c.title << " " << c.live << " " << c.dead << " " << c.material;
    }
}

TEST_F(ReportBridgeTest, LiveLoadSettingsNameTheModeAndShowCustomParameters)
{
    const struct {
        DistributionMode mode;
        const char* name;
    } cases[] = {{DistributionMode::TolvanMulti, "Tolvan/Multi"},
                 {DistributionMode::CS454, "CS454/BD21"},
                 {DistributionMode::LegacyRailway, "Legacy Railway"},
                 {DistributionMode::EN1991, "EN1991-2:2003"},
                 {DistributionMode::Custom, "Custom"},
                 {DistributionMode::NRGNCIV025, "NR/GN/CIV/025"}};
    for (const auto& c : cases) {
        auto bridge = test_bridges::SingleArchBridge();
        bridge->SetDistributionMode(c.mode);
        // Constructed as (1.25, 1400, 0.75, 250), but shown in column order as transverse constant
        // 1400.00, transverse multiplier 1.25, longitudinal constant 250.00, longitudinal
        // multiplier 0.75.
        bridge->SetDistributionParameters(CDistributionParameters(1.25, 1400.0, 0.75, 250.0));
        bridge->SetLiveLoadPressure(LiveLoadPressure::AtRest);
        bridge->SetOverlayAsTrack(true);
        const TabTable& table = Table(Report(std::move(bridge)), "LIVE LOAD SETTINGS");
        const bool custom = c.mode == DistributionMode::Custom;
        EXPECT_EQ(table.GetLine(1),
                  std::string("Overlay as track\tApplied live load pressure\tApplied "
                              "distribution mode") +
                      (custom ? "\tTransverse Constant [mm]\tTransverse Multiplier"
                                "\tLongitudinal Constant [mm]\tLongitudinal Multiplier"
                              : ""));
        // The four parameter columns appear only in Custom mode.
        EXPECT_EQ(table.GetLine(2), std::string("Yes\tAt rest pressure\t") + c.name +
                                        (custom ? "\t1400.00\t1.25\t250.00\t0.75" : ""));
    }
}

TEST_F(ReportBridgeTest, RoadTablesNameTheMethodAndListThePoints)
{
    const Polyline points = {{-500, 3000}, {4000, 3200.4}, {8500, 2999.5}};
    const struct {
        RoadMethod method;
        int count;
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {RoadMethod::OnePoint, 1, "Flat line (1-point method)", {"---\t3000"}},
        {RoadMethod::TwoPoint, 2, "Sloping line (2-point method)", {"-500\t3000", "4000\t3200"}},
        {RoadMethod::ThreePoint,
         3,
         "Curved (3-point method)",
         {"-500\t3000", "4000\t3200", "8500\t3000"}},
        {RoadMethod::MultiPointSpline,
         3,
         "True shape (multi-point method)",
         {"-500\t3000", "4000\t3200", "8500\t3000"}},
        {RoadMethod::MultiPointLinear,
         3,
         "True shape (multi-point method)",
         {"-500\t3000", "4000\t3200", "8500\t3000"}},
    };
    for (const auto& c : cases) {
        auto bridge = test_bridges::SingleArchBridge();
        // The count decides how many points are listed. The remaining arguments are surfacing
        // depth, surface weight, overlay depth and overlay weight, as the SURFACE test shows.
        bridge->SetRoad(c.method, points, c.count, 150, 23.0, 0, 0);
        const std::vector<TabTable>& report = Report(std::move(bridge));
        EXPECT_EQ(Rows(Table(report, "ROAD")),
                  (std::vector<std::string>{std::string("Road shape: \t") + c.text, ""}));
        // One-point roads show "---" for x. Heights are shown whole: 3200.4 as 3200 and 2999.5 as
        // 3000. The two multi-point methods share one text.
        std::vector<std::string> rows = {"x\tz"};
        rows.insert(rows.end(), c.rows.begin(), c.rows.end());
        rows.push_back("");
        EXPECT_EQ(Rows(Table(report, "Road points:")), rows) << c.text;
    }
}

TEST_F(ReportBridgeTest, SurfaceShowsDepthsWholeAndWeightsWithTwoDecimals)
{
    auto bridge = test_bridges::SingleArchBridge();
    // Depths are rounded to whole numbers, 150.4 to 150 and 75.6 to 76, while weights keep two
    // decimals, 23.456 to 23.46 and 22.0 to 22.00.
    bridge->SetRoad(RoadMethod::OnePoint, {{0, 3000}}, 1, 150.4, 23.456, 75.6, 22.0);
    bridge->SetAvailableWidth(6250);
    const TabTable& table = Table(Report(std::move(bridge)), "SURFACE");
    EXPECT_EQ(table.GetTitle(), "SURFACE");
    EXPECT_EQ(Rows(table),
              (std::vector<std::string>{"Depth of surfacing\tDepth of overlay\tSurface unit "
                                        "weight\tOverlay unit weight\tAvailable width",
                                        "[mm]\t[mm]\t[kN/m3]\t[kN/m3]\t[mm]",
                                        "150\t76\t23.46\t22.00\t6250", ""}));
    // Without increments nothing is bold and the title stays plain.
    EXPECT_TRUE(table.GetBoldCells().empty());
}

TEST_F(ReportBridgeTest, SurfaceIncrementsModifyTheTitleAndMarkTheirColumns)
{
    const struct {
        double overlay;
        int width;
        const char* values;
        BoldCells bold;
    } cases[] = {
        {40.0, 0, "150\t40\t23.00\t0.00\t6000", {{1, 1}, {1, 3}}},
        {0.0, -500, "150\t0\t23.00\t0.00\t5500", {{4, 1}, {4, 3}}},
        {25.0, 300, "150\t25\t23.00\t0.00\t6300", {{1, 1}, {1, 3}, {4, 1}, {4, 3}}},
    };
    for (const auto& c : cases) {
        // The bridge's available width is 6000, so increments of -500 and 300 give 5500 and 6300,
        // and an overlay increment of 40 on a depth of 0 gives 40. A zero increment leaves its
        // column unmarked. Bold cells are the header (row 1) and value (row 3) of each changed
        // column, never the unit row.
        m_doc.SetOverlayDepthIncrement(c.overlay);
        m_doc.SetAvailableWidthIncrement(c.width);
        const TabTable& table = Table(Report(test_bridges::SingleArchBridge()), "SURFACE");
        EXPECT_EQ(table.GetTitle(), "SURFACE (Modified)");
        EXPECT_EQ(table.GetLine(3), c.values);
        BoldCells bold = table.GetBoldCells();
        std::sort(bold.begin(), bold.end());
        EXPECT_EQ(bold, c.bold) << c.values;
    }
}

TEST_F(ReportBridgeTest, FillShowsItsValuesOrTheDefaultsWithoutFill)
{
    const std::vector<std::string> header = {"Fill unit weight\tFill phi\t", "[kN/m3]\t[degree]"};
    std::vector<std::string> withFill = header;
    withFill.insert(withFill.end(), {"19.00\t35", ""});
    // The single-arch bridge carries fill of 19.00 kN/m3 at 35 degrees.
    EXPECT_EQ(Rows(Table(Report(test_bridges::SingleArchBridge()), "FILL")), withFill);

    // A structure built without fill shows 18.00 and 30 in place of fill values.
    auto noFill = std::make_unique<CStructure>();
    noFill->InsertArch(0, true, test_bridges::SingleArch());
    noFill->SetRoad(RoadMethod::OnePoint, {{0, 3000}}, 1, 150, 23.0, 0, 0);
    std::vector<std::string> defaults = header;
    defaults.insert(defaults.end(), {"18.00\t30", ""});
    EXPECT_EQ(Rows(Table(Report(std::move(noFill)), "FILL")), defaults);
}

TEST_F(ReportBridgeTest, AbutmentsListOnlyThoseThatExist)
{
    const std::vector<std::string> header = {"\tBase level\tTop level\tWidth",
                                             "\t[mm]\t[mm]\t[mm]"};
    auto both = test_bridges::SingleArchBridge();
    // The right abutment's base level of -1500.4 is shown whole as -1500, with a width of 1200.
    // The left row keeps the values of the single-arch bridge.
    both->SetAbutment(1, true, -1500.4, 1200, 20.0, 5.0);
    std::vector<std::string> rows = header;
    rows.insert(rows.end(), {"Left abutment\t0\t0\t1000", "Right abutment\t-1500\t0\t1200", ""});
    EXPECT_EQ(Rows(Table(Report(std::move(both)), "ABUTMENTS")), rows);

    auto none = test_bridges::SingleArchBridge();
    none->SetAbutmentExists(0, false);
    none->SetAbutmentExists(1, false);
    std::vector<std::string> empty = header;
    empty.push_back("");
    // With neither abutment present, only the two header rows and the closing blank remain.
    EXPECT_EQ(Rows(Table(Report(std::move(none)), "ABUTMENTS")), empty);
}

TEST_F(ReportBridgeTest, WithoutRoadTheRoadValuesAreMissing)
{
    // Built without SetRoad, so every road-derived value shows "---". The available width, set on
    // its own, still appears.
    auto bridge = std::make_unique<CStructure>();
    bridge->InsertArch(0, true, test_bridges::SingleArch());
    bridge->SetAvailableWidth(4000);
    const std::vector<TabTable>& report = Report(std::move(bridge));
    EXPECT_EQ(Table(report, "ROAD").GetLine(1), "Road shape: \t---");
    EXPECT_EQ(Rows(Table(report, "Road points:")), (std::vector<std::string>{"x\tz", ""}));
    EXPECT_EQ(Table(report, "SURFACE").GetLine(3), "---\t---\t---\t---\t4000");
    const TabTable& joints = Table(report, "Geometry and thrust");
    // Row 4, cell 8 of the first "Geometry and thrust" table holds the road level at joint 0.
    EXPECT_EQ(Cells(joints, 4).at(8), "---"); // road level at joint 0
}

TEST_F(ReportBridgeTest, OpenPropertySheetKeepsTheEarlierReport)
{
    const std::string before = ReportText(Report(test_bridges::SingleArchBridge()));
    // Dereferences straight into a copy, since the unique_ptr returned is destroyed at the end of
    // the statement.
    const CStructure changed = *test_bridges::ThreeSpanBridge();
    CEditSession session(m_doc);
    // While the edit session is open, BuildReport leaves the earlier tables in place. After
    // Commit, the same call replaces them.
    m_doc.BuildReport(changed);
    EXPECT_EQ(ReportText(m_doc.GetReportTables()), before);
    session.Commit();
    m_doc.BuildReport(changed);
    EXPECT_NE(ReportText(m_doc.GetReportTables()), before);
}

} // namespace

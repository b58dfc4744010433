// Report sections of the live loads: the tables without loads, the load cases with lifted
// axles and directions, the axles' factored weights and cover, and the minimum width.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "assessment/Factors.h"
#include "assessment/StructureAssessment.h"
#include "model/Geometry.h"
#include "report/ReportFormat.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

namespace {

using namespace report_test;

// A three-axle vehicle standing with its first axle at x on the bridge's road.
std::unique_ptr<CLoad> Lorry(const std::string& name, double x, const CRoad& road, int d = 1)
{
    // Axle offsets 0, 1300 and 2600 mm carry 6.0, 9.5 and 9.5; the overhangs 1.25 and 0.8 appear
    // in the Loads table as 1250 and 800, and d shows there as RIGHT for 1 and LEFT for -1.
    auto load = test_bridges::Vehicle({{0, 6.0}, {1300, 9.5}, {2600, 9.5}}, d);
    load->SetName(name);
    load->SetGrossWeight(25.0);
    load->SetAxleWidth(1800.0);
    load->SetFrontOverhang(1.25);
    load->SetRearOverhang(0.8);
    CDoublePoint last;
    load->PlaceAt(last, x, road);
    return load;
}

class ReportLoadTest : public ::testing::Test {
protected:
    void SetUp() override { StageBridge(m_doc, *test_bridges::SingleArchBridge()); }

    const CRoad& Road() const { return *m_doc.GetModifiedStructure().GetRoad(); }

    ScriptedMessageService m_messages;
    CTolvanDoc m_doc;
};

// Without loads the last two tables are the load heading, holding one blank row, and a Loads table
// reading None; nothing follows them.
TEST_F(ReportLoadTest, WithoutLoadsTheReportEndsWithNone)
{
    m_doc.BuildReport(m_doc.GetModifiedStructure());
    const std::vector<TabTable>& report = m_doc.GetReportTables();
    ASSERT_GE(report.size(), 2u);
    const TabTable& heading = report[report.size() - 2];
    EXPECT_EQ(heading.GetTitle(), "APPLIED LOAD MODELS");
    EXPECT_EQ(Rows(heading), (std::vector<std::string>{""}));
    EXPECT_EQ(report.back().GetTitle(), "Loads");
    EXPECT_EQ(Rows(report.back()), (std::vector<std::string>{"None", ""}));
}

TEST_F(ReportLoadTest, LoadRowsShowTheVehicleDirectionAndLiftedAxle)
{
    // The name holds printf directives, which must reach the table exactly as written.
    m_doc.AddActiveLoad(Lorry("100% %s lorry", 2500, Road()));
    m_doc.AddActiveLoad(Lorry("back", 6000, Road(), -1));
    m_doc.GetActiveLoad(1).SetAxleLiftOff(true, 1);
    m_doc.ReassessLiveLoads(false);
    const std::vector<TabTable>& report = Rebuild(m_doc);
    // With loads present the report ends with the Min Effective Width table instead of Loads.
    EXPECT_EQ(Titles(report).back(), "Min Effective Width");
    const TabTable& loads = Table(report, "Loads");
    EXPECT_EQ(loads.GetLine(1),
              "Load\tName\tGVW\tAxle width\tMin width to carry\tNo. axles"
              "\tFront overhang\tRear overhang\tPosition\tDirection\tLifted Axle");
    EXPECT_EQ(loads.GetLine(2), "\t\t[tonne]\t[mm]\t[mm]\t\t[mm]\t[mm]\t[mm]\t\t");
    // The Lifted Axle column exists because load 2 has a lifted axle; load 1, with none, ends
    // after its direction with no empty cell, and load 2's lifted axle index 1 shows 1-based as 2.
    EXPECT_EQ(loads.GetLine(3), "1\t100% %s lorry\t25.00\t1800\t2500\t3\t1250\t800\t2500\tRIGHT");
    EXPECT_EQ(loads.GetLine(4), "2\tback\t25.00\t1800\t2500\t3\t1250\t800\t6000\tLEFT\t2");

    // Lowering the axle again removes the Lifted Axle header, its unit cell and its value from
    // every line.
    m_doc.GetActiveLoad(1).SetAxleLiftOff(false, 0);
    const TabTable& plain = Table(Rebuild(m_doc), "Loads");
    EXPECT_EQ(plain.GetLine(1), "Load\tName\tGVW\tAxle width\tMin width to carry\tNo. axles"
                                "\tFront overhang\tRear overhang\tPosition\tDirection");
    EXPECT_EQ(plain.GetLine(2), "\t\t[tonne]\t[mm]\t[mm]\t\t[mm]\t[mm]\t[mm]\t");
    EXPECT_EQ(plain.GetLine(4), "2\tback\t25.00\t1800\t2500\t3\t1250\t800\t6000\tLEFT");
}

TEST_F(ReportLoadTest, FactoredWeightsFollowTheCurrentFactors)
{
    m_doc.AddActiveLoad(Lorry("lorry", 3000, Road()));
    m_doc.GetActiveLoad(0).SetAxleLiftOff(true, 1);
    FactorSet factors = m_doc.GetCurrentFactors().GetCurrent();
    factors.loadEffect = 1.1;
    m_doc.SetCurrentFactors(factors);
    m_doc.SetLiveLoadMultiplier(1.5);
    const std::vector<TabTable>& report = Rebuild(m_doc);
    // The first cell, 2.85, is 1.9 times the multiplier 1.5; the second is the load effect 1.10
    // set above.
    EXPECT_EQ(Table(report, "SAFETY FACTORS").GetLine(2), "2.85\t1.10\t1.00\t1.00\t1.00\t1.00");
    const TabTable& axles = Table(report, "Axles");
    EXPECT_EQ(axles.GetLine(1), "Load\tAxle\tOffset\tLoad\tPosition\tFactored weight\tDepth"
                                "\tEffective width\tDistribution length\t");
    EXPECT_EQ(axles.GetLine(2), "\t\t[mm]\t[tonne]\t[mm]\t[kN]\t[mm]\t[mm]\t[mm]\t");
    const CLoad& load = m_doc.GetActiveLoad(0);
    // Two header lines, one row per axle and a closing blank row.
    ASSERT_EQ(axles.GetRowCount(), 2 + load.GetAxleCount() + 1);
    for (int a = 0; a < load.GetAxleCount(); ++a) {
        const std::vector<std::string> c = Cells(axles, 3 + a);
        // Ten cells, the last one empty, matching the header's trailing tab.
        ASSERT_EQ(c.size(), 10u);
        EXPECT_EQ(c[0], "1");
        EXPECT_EQ(c[1], std::to_string(a + 1));
        EXPECT_EQ(c[2], FormatText("%.0f", load.GetAxle(a).GetOffset()));
        EXPECT_EQ(c[4], FormatText("%.0f", load.GetAxleX(a)));
        // Tonnes times 1.9, the load effect 1.1, the axle's lift factor and 9.81 give kN; the 1.5
        // multiplier seen in the factor table is not part of this product.
        const double expected =
            load.GetAxle(a).GetLoad() * 1.9 * 1.1 * load.GetAxle(a).GetLiftFactor() * 9.81;
        EXPECT_NEAR(std::stod(c[5]), expected, 0.005) << a;
        EXPECT_EQ(c[9], "");
    }
    // Makes sure the lifted axle's factor differs from 1, so the loop above really checked a lift.
    EXPECT_NE(load.GetAxle(1).GetLiftFactor(), 1.0);
}

TEST_F(ReportLoadTest, DepthRunsFromTheWheelBottomToTheExtrados)
{
    // The last axle stands beyond the left springing: its depth takes the end point's level.
    m_doc.AddActiveLoad(Lorry("lorry", 1000, Road()));
    const std::vector<TabTable>& report = Rebuild(m_doc);
    const TabTable& axles = Table(report, "Axles");
    const CLoad& load = m_doc.GetActiveLoad(0);
    const Polyline extrados = m_doc.GetModifiedStructure().GetExtradosPoints();
    // Confirms the third axle stands left of the first extrados point, the case the comment above
    // describes.
    ASSERT_LT(load.GetAxleX(2), extrados.front().x);
    for (int a = 0; a < load.GetAxleCount(); ++a) {
        const CAxle& axle = load.GetAxle(a);
        // The wheel radius loses its fraction before it is subtracted from the centre level.
        const double bottom = axle.GetWheelCentre().y - std::trunc(axle.GetWheelRadius());
        const double level =
            a == 2 ? extrados.front().y : InterpolateClamped(load.GetAxleX(a), extrados);
        EXPECT_EQ(Cells(axles, 3 + a)[6], FormatText("%.0f", bottom - level)) << a;
    }
    // The table holds a unit row, the width from GetEffectiveWidth as std::to_string writes it,
    // and a blank row.
    EXPECT_EQ(
        Rows(Table(report, "Min Effective Width")),
        (std::vector<std::string>{"[mm]",
                                  std::to_string(StructureAssessment::GetEffectiveWidth(
                                      m_doc.GetModifiedStructure(), m_doc.GetActiveLoadList())),
                                  ""}));
}

} // namespace

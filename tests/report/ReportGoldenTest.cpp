// Whole reports of the example bridges compared with golden files, with and without a load
// and with modifications, and the cross-checks that hold inside one report: joint forces
// against the segment loads, factored axle weights against the factors, table counts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "assessment/Factors.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"

namespace {

using namespace report_test;

// The user's thrust adjustment of the first span; inactive when active is 0.
struct Adjustment {
    int active = 0;
    double hFactor = 0.0;
    double vFactor = 0.0;
    double position = 1.0;
};

struct GoldenCase {
    const char* example;
    const char* golden;
    bool loaded;   // a lorry and a van stand on the road
    double lorryX; // mm, first axle of the lorry
    bool modified; // multipliers and increments set
    Adjustment adjustment;
};

const GoldenCase kCases[] = {
    {"single-arch.brg", "single-arch", false, 0, false, {}},
    {"single-arch.brg", "single-arch-load", true, 3500, false, {}},
    {"single-arch.brg", "single-arch-modified", true, 3500, true, {}},
    // The zone passes the intrados near both springings.
    {"single-arch.brg", "single-arch-adjusted", true, 3500, false, {1, -0.25, 0.1, 0.8}},
    // The zone leaves the extrados over the haunches, partly into the left backing's side.
    {"single-arch.brg", "single-arch-zone-in-backing", false, 0, false, {1, 0.3, 0.0, 1.0}},
    {"three-span.brg", "three-span", false, 0, false, {}},
    {"three-span.brg", "three-span-load", true, 12000, false, {}},
    {"measured-arch.brg", "measured-arch", false, 0, false, {}},
    {"measured-arch.brg", "measured-arch-load", true, 6000, false, {}},
};

void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.golden;
}

// A lorry whose name holds printf directives, with its middle axle lifted.
std::unique_ptr<CLoad> Lorry(double x, const CRoad& road)
{
    auto load = test_bridges::Vehicle({{0, 7.5}, {1800, 10.0}, {3100, 10.0}});
    load->SetName("HGV 100% %d %s");
    load->SetGrossWeight(27.5);
    load->SetAxleWidth(1800.0);
    load->SetFrontOverhang(1.25);
    load->SetRearOverhang(0.9);
    load->SetAxleLiftOff(true, 1);
    CDoublePoint last;
    load->PlaceAt(last, x, road);
    return load;
}

// A second vehicle driving left.
std::unique_ptr<CLoad> Van(double x, const CRoad& road)
{
    auto load = test_bridges::Vehicle({{0, 1.8}, {2900, 1.7}}, -1);
    load->SetName("van");
    load->SetGrossWeight(3.5);
    load->SetAxleWidth(1600.0);
    CDoublePoint last;
    load->PlaceAt(last, x, road);
    return load;
}

void ApplyModifications(CTolvanDoc& doc)
{
    doc.SetLiveLoadMultiplier(1.2);
    doc.SetDeadLoadMultiplier(1.1);
    doc.SetMaterialStrengthMultiplier(1.25);
    doc.SetOverlayDepthIncrement(50.0);
    doc.SetAvailableWidthIncrement(-500);
    doc.SetMortarLossIncrement(0, 5.0);
    doc.SetRingThicknessIncrement(0, 25.0);
    doc.SetQuarterRiseIncrement(0, 100.0); // a circular arch: no effect
    doc.SetBackingHeightIncrement(0, 100.0);
}

class ReportGoldenTest : public ::testing::TestWithParam<GoldenCase> {
protected:
    void SetUp() override
    {
        const GoldenCase& c = GetParam();
        ASSERT_TRUE(m_doc.OpenDocumentFile(ExamplePath(c.example))) << c.example;
        if (c.loaded) {
            const CRoad& road = *m_doc.GetModifiedStructure().GetRoad();
            m_doc.AddActiveLoad(Lorry(c.lorryX, road));
            m_doc.AddActiveLoad(Van(c.lorryX + 1000.0, road));
        }
        if (c.modified)
            ApplyModifications(m_doc);
        const Adjustment& a = c.adjustment;
        m_doc.SetThrustAdjustment(0, a.active, a.hFactor, a.vFactor, a.position);
        m_doc.RecomputeAll();
    }

    const std::vector<TabTable>& Report()
    {
        m_doc.BuildReport(m_doc.GetModifiedStructure());
        return m_doc.GetReportTables();
    }

    ScriptedMessageService m_messages;
    CTolvanDoc m_doc;
};

TEST_P(ReportGoldenTest, ReportMatchesItsGoldenFile)
{
    ExpectGolden(GetParam().golden, ReportText(Report()));
}

double Number(const std::vector<std::string>& cells, int column)
{
    return std::stod(cells.at(static_cast<std::size_t>(column)));
}

// The joint force of row j less that of row j + 1 is row j's segment load.
TEST_P(ReportGoldenTest, JointForcesStepByTheSegmentLoads)
{
    int checked = 0;
    for (const TabTable& table : Report()) {
        const std::string& title = table.GetTitle();
        if (title.rfind("Geometry and thrust", 0) != 0 ||
            table.GetLine(1).rfind("Segment\tIntrados", 0) != 0)
            continue;
        ASSERT_EQ(title.find("Thrust invalid"), std::string::npos) << title;
        const int joints = table.GetRowCount() - 4;
        for (int j = 0; j + 1 < joints; ++j) {
            const std::vector<std::string> row = Cells(table, 4 + j);
            const std::vector<std::string> next = Cells(table, 5 + j);
            const double fx = Number(row, 9) + Number(row, 12) + Number(row, 15);
            const double fz = Number(row, 10) + Number(row, 13);
            EXPECT_NEAR(Number(row, 17) - Number(next, 17), fx, 0.03) << "joint " << j;
            EXPECT_NEAR(Number(row, 18) - Number(next, 18), fz, 0.03) << "joint " << j;
        }
        ++checked;
    }
    EXPECT_EQ(checked, m_doc.GetModifiedStructure().GetArchCount());
}

TEST_P(ReportGoldenTest, FactoredAxleLoadsFollowTheCurrentFactors)
{
    if (!m_doc.HasActiveLoads()) {
        EXPECT_TRUE(TablesTitled(Report(), "Axles").empty());
        return;
    }
    const TabTable& axles = Table(Report(), "Axles");
    const CFactors& f = m_doc.GetCurrentFactors();
    int line = 3;
    for (int k = 0; k < m_doc.GetActiveLoadCount(); ++k) {
        const CLoad& load = m_doc.GetActiveLoad(k);
        for (int a = 0; a < load.GetAxleCount(); ++a, ++line) {
            const CAxle& axle = load.GetAxle(a);
            const double expected =
                axle.GetLoad() * f.GetLiveLoad() * f.GetLoadEffect() * axle.GetLiftFactor() * 9.81;
            EXPECT_NEAR(Number(Cells(axles, line), 5), expected, 0.005) << k << " " << a;
        }
    }
    EXPECT_EQ(line, axles.GetRowCount()); // two header lines and the blank row
}

TEST_P(ReportGoldenTest, TableCountFollowsTheSpans)
{
    const CStructure& s = m_doc.GetModifiedStructure();
    const int spans = s.GetArchCount();
    int measured = 0;
    for (int i = 0; i < spans; ++i)
        measured += s.GetArch(i)->GetShape() == ArchShape::TrueShape ? 1 : 0;
    const std::size_t loads = m_doc.HasActiveLoads() ? 2 : 0;
    EXPECT_EQ(Report().size(), 10u + 4u * spans + measured + 2u * (spans - 1) + loads);
}

// A value that rounds to zero shows no sign, in whatever table it stands.
TEST_P(ReportGoldenTest, NoCellShowsANegativeZero)
{
    const std::regex negativeZero("-0(\\.0+)?");
    for (const TabTable& table : Report()) {
        for (int line = 0; line < table.GetLineCount(); ++line) {
            for (const std::string& cell : TabTable::SplitCells(table.GetLine(line)))
                EXPECT_FALSE(std::regex_match(cell, negativeZero))
                    << table.GetTitle() << ", line " << line << ": " << table.GetLine(line);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ReportGoldenTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             std::string name = info.param.golden;
                             for (char& ch : name)
                                 ch = ch == '-' ? '_' : ch;
                             return name;
                         });

} // namespace

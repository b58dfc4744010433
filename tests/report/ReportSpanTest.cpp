// Report sections of spans and piers: the span's header cells by shape and skew, its
// modification marks, backing rows, thrust adjustment, the per-joint rows of sound, failed and
// missing geometry, and the pier tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ReportTestSupport.h"
#include "report/ReportFormat.h"
#include "report/ReportSections.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

namespace {

using namespace report_test;
using BoldCells = std::vector<std::pair<int, int>>;

// Report and m_doc come from ReportFixture; after each Report call the tests read the reported
// bridge back through m_doc.
class ReportSpanTest : public ReportFixture {};

// One arch of the given shape under fill and a flat road; quarter rise 1400 where it is input.
std::unique_ptr<CStructure> ArchOfShape(ArchShape shape, double rise = 2000)
{
    auto s = std::make_unique<CStructure>();
    Polyline measured;
    // Nine points 1000 mm apart sample y = 2000(1 - (x - 4000)²/16e6), which is 0 at both ends and
    // 2000 at x = 4000; at x = 2000 it is 1500. Only the measured shape receives these points, the
    // others get nullptr.
    for (int k = 0; k <= 8; ++k) {
        const double x = 1000.0 * k;
        measured.emplace_back(x, 2000.0 * (1.0 - (x - 4000.0) * (x - 4000.0) / 16e6));
    }
    const CTrueShapeData data(measured, TrueShapeMethod::XZDistances, 0, 0);
    s->InsertArch(0, true,
                  ArchInputs{.shape = shape,
                             .span = 8000,
                             .rise = rise,
                             .quarterRise = 1400,
                             .crownThickness = 450,
                             .springingThickness = 550,
                             .strength = 5.0,
                             .unitWeight = 20.0},
                  shape == ArchShape::TrueShape ? &data : nullptr);
    s->SetFill(19.0, 35.0);
    s->SetRoad(RoadMethod::OnePoint, {{0, 3200}}, 1, 150, 23.0, 0, 0);
    s->SetAvailableWidth(6000);
    return s;
}

TEST_F(ReportSpanTest, ShapeComputedValuesAreMarkedCalculated)
{
    const struct {
        ArchShape shape;
        const char* span;
        const char* rise;
        const char* quarterRise;
    } cases[] = {
        {ArchShape::Circular, "Span", "Rise", "Q-rise (Calculated)"},
        {ArchShape::Elliptic, "Span", "Rise", "Q-rise (Calculated)"},
        {ArchShape::ThreeCentred, "Span", "Rise", "Q-rise"},
        {ArchShape::Pointed, "Span", "Rise", "Q-rise"},
        {ArchShape::Flat, "Span", "Rise (Calculated)", "Q-rise (Calculated)"},
        {ArchShape::TrueShape, "Span (Calculated)", "Rise (Calculated)", "Q-rise (Calculated)"},
    };
    for (const auto& c : cases) {
        const std::vector<TabTable>& report = Report(ArchOfShape(c.shape));
        const std::vector<std::string> header = Cells(Table(report, "SPAN 1"), 1);
        // Eleven cells while the span has no skew.
        ASSERT_EQ(header.size(), 11u);
        EXPECT_EQ(header[3], c.span);
        EXPECT_EQ(header[4], c.rise);
        EXPECT_EQ(header[5], c.quarterRise);
        const bool measured = c.shape == ArchShape::TrueShape;
        EXPECT_EQ(TablesTitled(report, "Arch true shape data").size(), measured ? 1u : 0u);
        if (measured) {
            EXPECT_EQ(Titles(report)[9], "Arch true shape data");
        }
    }
}

TEST_F(ReportSpanTest, MeasuredShapeListsItsStoredPoints)
{
    // Tapes from anchors at both springings (level 500) to points of a parabolic intrados.
    Polyline tapes;
    for (int k = 0; k <= 8; ++k) {
        const double x = 1000.0 * k;
        const double y = 500.0 + 2000.0 * (1.0 - (x - 4000.0) * (x - 4000.0) / 16e6);
        // Each pair is the distance from the left anchor (0, 500) and from the right anchor (8000,
        // 500); at x = 0 the point is the left anchor itself, giving 0 and 8000, which rows[4]
        // checks.
        tapes.emplace_back(std::hypot(x, y - 500.0), std::hypot(8000.0 - x, y - 500.0));
    }
    const CTrueShapeData data(tapes, TrueShapeMethod::TwoTapes, 0, 500);
    auto bridge = ArchOfShape(ArchShape::Circular);
    // The circular arch is swapped for a measured one starting at (0, 500), keeping the fill, road
    // and width set by ArchOfShape.
    bridge->RemoveArch(0);
    bridge->InsertArch(0, true,
                       ArchInputs{.shape = ArchShape::TrueShape,
                                  .lhs = CDoublePoint(0, 500),
                                  .span = 8000,
                                  .rise = 2000,
                                  .crownThickness = 450,
                                  .springingThickness = 550,
                                  .strength = 5.0,
                                  .unitWeight = 20.0},
                       &data);
    const TabTable& table = Table(Report(std::move(bridge)), "Arch true shape data");
    // Method line, RHS Z line, a blank, the tape header, one line per stored pair and a closing
    // blank.
    std::vector<std::string> rows = {"Method:\tTwo tapes", "RHS Z\t500", "",
                                     "Left Tape\tRight Tape"};
    for (const CDoublePoint& t : tapes)
        rows.push_back(FormatText("%.0f\t%.0f", t.x, t.y));
    rows.push_back("");
    EXPECT_EQ(Rows(table), rows);
    EXPECT_EQ(rows[4], "0\t8000");
}

TEST_F(ReportSpanTest, SpanTableListsTheInputsWithSkewOnlyWhenSkewed)
{
    // The three-centred shape keeps its input quarter rise 1400 in the row, and mortar loss shows
    // 0.
    const TabTable plain = Table(Report(ArchOfShape(ArchShape::ThreeCentred)), "SPAN 1");
    EXPECT_EQ(plain.GetLine(1), "Shape\tLHS X\tLHS Z\tSpan\tRise\tQ-rise\tRing thickness at crown"
                                "\tRing thickness at springing\tMortar loss\tMasonry unit weight"
                                "\tMasonry strength");
    EXPECT_EQ(plain.GetLine(2), "\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]\t[kN/m3]\t[MPa]");
    EXPECT_EQ(plain.GetLine(3), "Three-centred\t0\t0\t8000\t2000\t1400\t450\t550\t0\t20.00\t5.00");

    // Either skew mode appends the same Skew and Mode cells to all three lines; the unit is
    // degrees and the mode cell has no unit.
    for (const auto& [mode, text] : {std::pair{SkewMode::CentresOnSquare, "Centres on square"},
                                     std::pair{SkewMode::CentresOnSkew, "Centres on skew"}}) {
        auto skewed = ArchOfShape(ArchShape::ThreeCentred);
        skewed->SetSkew(15, mode);
        const TabTable& table = Table(Report(std::move(skewed)), "SPAN 1");
        EXPECT_EQ(table.GetLine(1), plain.GetLine(1) + "\tSkew\tMode");
        EXPECT_EQ(table.GetLine(2), plain.GetLine(2) + "\t[degrees]\t");
        EXPECT_EQ(table.GetLine(3), plain.GetLine(3) + "\t15\t" + text);
    }
}

TEST_F(ReportSpanTest, ArchIncrementsModifyTheTitleAndMarkTheirCells)
{
    const struct {
        ArchShape shape;
        double mortar, ring, quarter;
        const char* title;
        BoldCells bold;
    } cases[] = {
        {ArchShape::Circular, 0, 0, 0, "SPAN 1", {}},
        {ArchShape::Circular, 0, 0, 100, "SPAN 1", {}},
        {ArchShape::Pointed, 0, 0, 100, "SPAN 1 (Modified)", {{5, 1}, {5, 3}}},
        {ArchShape::ThreeCentred, 0, 0, -50, "SPAN 1 (Modified)", {{5, 1}, {5, 3}}},
        {ArchShape::Circular, 5, 0, 0, "SPAN 1 (Modified)", {{8, 1}, {8, 3}}},
        {ArchShape::Circular, 0, 20, 0, "SPAN 1 (Modified)", {{6, 1}, {6, 3}, {7, 1}, {7, 3}}},
    };
    for (const auto& c : cases) {
        // A fresh document per case, so increments never carry into the next case.
        CTolvanDoc doc;
        StageBridge(doc, *ArchOfShape(c.shape));
        doc.SetMortarLossIncrement(0, c.mortar);
        doc.SetRingThicknessIncrement(0, c.ring);
        doc.SetQuarterRiseIncrement(0, c.quarter);
        const TabTable& table = Table(Rebuild(doc), "SPAN 1");
        EXPECT_EQ(table.GetTitle(), c.title);
        BoldCells bold = table.GetBoldCells();
        // Sorted so the comparison does not depend on the order the cells were marked.
        std::sort(bold.begin(), bold.end());
        EXPECT_EQ(bold, c.bold) << c.title << " " << c.mortar << " " << c.ring << " " << c.quarter;
        const std::vector<std::string> values = Cells(table, 3);
        // The springing thickness shows 550 plus the ring increment, e.g. 570 for 20, and the
        // mortar loss shows the increment itself.
        EXPECT_EQ(values[7], FormatText("%.0f", 550 + c.ring));
        EXPECT_EQ(values[8], FormatText("%.0f", c.mortar));
    }
}

TEST_F(ReportSpanTest, BackingRowsByType)
{
    const std::vector<TabTable>& report = Report(test_bridges::SingleArchBridge());
    const TabTable& table = Table(report, "Backing");
    EXPECT_EQ(table.GetTitle(), "Backing");
    EXPECT_EQ(table.GetLine(1), "Span\tPosition\tType\tHeight\tWidth\tUnit weight\tBack corner x"
                                "\tBack corner z\tFront corner x\tFront corner z\tTouch point x"
                                "\tTouch point z");
    EXPECT_EQ(table.GetLine(2), "\t\t\t[mm]\t[mm]\t[kN/m3]\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]\t[mm]");
    const CBacking& left = *m_doc.GetModifiedStructure().GetArch(0)->GetBacking(0);
    // The left backing is flat-top with height 800 and width 1500; its corner and touch points are
    // read back from the staged backing rather than restated.
    EXPECT_EQ(table.GetLine(3),
              FormatText("1\tleft\tFlat-top\t800\t1500\t21.00\t%.0f\t%.0f\t%.0f\t%.0f\t%.0f\t%.0f",
                         left.GetBackCorner().x, left.GetBackCorner().y, left.GetFrontCorner().x,
                         left.GetFrontCorner().y, left.GetTouchPoint().x, left.GetTouchPoint().y));
    const std::vector<std::string> right = Cells(table, 4);
    ASSERT_EQ(right.size(), 12u);
    // The right backing is tangential, so its width cell is a dash; only the first six cells are
    // compared.
    EXPECT_EQ(std::vector<std::string>(right.begin(), right.begin() + 6),
              (std::vector<std::string>{"1", "right", "Tangential", "800", "---", "21.00"}));

    // A backing of type None and a missing backing both give None followed by dashes in all nine
    // value cells, whatever sizes the None backing holds.
    TabTable none("Backing", false);
    const CBacking noBacking(BackingType::None, 300, 400, 20.0);
    AddBackingToReport(&noBacking, false, 2, "right", true, none);
    AddBackingToReport(nullptr, false, 2, "left", true, none);
    EXPECT_EQ(Rows(none), (std::vector<std::string>{
                              "2\tright\tNone\t---\t---\t---\t---\t---\t---\t---\t---\t---",
                              "2\tleft\tNone\t---\t---\t---\t---\t---\t---\t---\t---\t---"}));
}

TEST_F(ReportSpanTest, BackingHeightIncrementCountsOnlyOnARealBacking)
{
    const struct {
        int side;
        BackingType leftType;
        const char* title;
        BoldCells bold;
    } cases[] = {
        {0, BackingType::FlatTop, "Backing (Modified)", {{3, 1}, {3, 3}}},
        {1, BackingType::FlatTop, "Backing (Modified)", {{3, 1}, {3, 4}}},
        {0, BackingType::None, "Backing", {}},
    };
    for (const auto& c : cases) {
        auto bridge = test_bridges::SingleArchBridge();
        bridge->SetBacking(0, c.leftType, 1500, 800, 21.0);
        CTolvanDoc doc;
        StageBridge(doc, *bridge);
        doc.SetBackingHeightIncrement(c.side, 150.0);
        const TabTable& table = Table(Rebuild(doc), "Backing");
        EXPECT_EQ(table.GetTitle(), c.title);
        BoldCells bold = table.GetBoldCells();
        std::sort(bold.begin(), bold.end());
        EXPECT_EQ(bold, c.bold) << c.side;
    }
}

TEST_F(ReportSpanTest, ThrustAdjustmentShowsFactorsOfTheWorkingThrust)
{
    const std::vector<TabTable>& plain = Report(test_bridges::SingleArchBridge());
    const TabTable& inactive = Table(plain, "Thrust adjustments");
    EXPECT_EQ(Rows(inactive)[0], "Active\tH\tV\tPosition");
    EXPECT_EQ(Rows(inactive)[1], "\t[kN]\t[kN]\t[%]");
    const CArch& arch = *m_doc.GetModifiedStructure().GetArch(0);
    const int m = arch.GetSegmentCount() / 2;
    // q is where the working thrust crosses the middle joint, as a share of the ring depth
    // measured up from the effective intrados; a point 0.4 of the way up gives 40 through
    // SharePercent.
    const double q =
        (arch.GetWorking().line.GetThrustPoints()[m].y - arch.GetEffectiveIntrados()[m].y) /
        (arch.GetExtrados()[m].y - arch.GetEffectiveIntrados()[m].y);
    // An inactive adjustment shows No, zero forces and the position where the thrust already
    // passes.
    EXPECT_EQ(Rows(inactive)[2], FormatText("No\t0.00\t0.00\t%.0f", SharePercent(q)));
    EXPECT_EQ(Table(plain, "Geometry and thrust").GetTitle(), "Geometry and thrust");

    auto bridge = test_bridges::SingleArchBridge();
    bridge->SetThrustAdjustment(0, 1, 0.1, -0.05, 0.4);
    const std::vector<TabTable>& adjusted = Report(std::move(bridge));
    const CArch& a = *m_doc.GetModifiedStructure().GetArch(0);
    // An active adjustment shows H as 0.1 of the middle joint's horizontal thrust magnitude and V
    // as -0.05 of v0, both signed, and the position 0.4 as 40.
    EXPECT_EQ(Rows(Table(adjusted, "Thrust adjustments"))[2],
              "Yes\t" + FormatSigned(0.1 * std::fabs(a.GetWorking().jointH[m])) + "\t" +
                  FormatSigned(-0.05 * a.GetWorking().v0) + "\t40");
    // Taking fabs keeps H positive for a positive factor, which this prefix confirms.
    EXPECT_EQ(Rows(Table(adjusted, "Thrust adjustments"))[2].substr(0, 5), "Yes\t+");
    EXPECT_EQ(Table(adjusted, "Geometry and thrust").GetTitle(),
              "Geometry and thrust (Thrust has been adjusted)");
}

// Three header lines, one row per joint 0 to n and a closing blank; the upper limit, in m, appears
// in column 23 as mm and in column 25 as a share of the joint length.
TEST_F(ReportSpanTest, JointRowsOfASoundArch)
{
    const std::vector<TabTable>& report = Report(test_bridges::SingleArchBridge());
    const TabTable& table = Table(report, "Geometry and thrust");
    const CArch& arch = *m_doc.GetModifiedStructure().GetArch(0);
    const int n = arch.GetSegmentCount();
    ASSERT_EQ(table.GetRowCount(), 3 + n + 1 + 1);
    EXPECT_EQ(Cells(table, 1).size(), 30u);
    EXPECT_EQ(Cells(table, 2).size(), 30u);
    EXPECT_EQ(Cells(table, 3).size(), 30u);
    for (int j = 0; j <= n; ++j) {
        const std::vector<std::string> cells = Cells(table, 4 + j);
        ASSERT_EQ(cells.size(), 30u) << j;
        EXPECT_EQ(cells[0], std::to_string(j));
        const double length = arch.GetJointLength(j);
        const double upper = arch.GetFinal().line.GetUpperLimits()[j];
        EXPECT_EQ(cells[23], FormatText("%.0f", upper * 1000.0));
        EXPECT_EQ(cells[25], FormatText("%.2f", upper / length));
        // Columns 9 to 16 hold segment values, and the last joint, with no segment beyond it, is
        // the only one showing dashes there.
        for (int col = 9; col <= 16; ++col)
            EXPECT_EQ(cells[col] == "---", j == n) << "joint " << j << " column " << col;
    }
    // The crown's Fn is the whole horizontal thrust on a vertical joint.
    const std::vector<std::string> crown = Cells(table, 4 + n / 2);
    EXPECT_EQ(crown[19], crown[17]);
}

TEST_F(ReportSpanTest, FailedThrustLeavesTheThrustColumnsEmpty)
{
    auto weak = test_bridges::SingleArchBridge();
    weak->GetArch(0)->SetStrength(0.01); // a zone far wider than the ring
    weak->SetThrustAdjustment(0, 1, 0.0, 0.0, 0.5);
    const std::vector<TabTable>& report = Report(std::move(weak));
    const CArch& arch = *m_doc.GetModifiedStructure().GetArch(0);
    // The assessment must really fail, or the checks below would test nothing.
    ASSERT_NE(arch.GetFinal().result, ThrustResult::OK);
    const TabTable& table = Table(report, "Geometry and thrust");
    EXPECT_EQ(table.GetTitle(),
              "Geometry and thrust (Thrust invalid: Thrust dependant columns not filled)");
    for (int j = 0; j <= arch.GetSegmentCount(); ++j) {
        const std::vector<std::string> cells = Cells(table, 4 + j);
        // A failed row has 29 cells: geometry cells through column 14 keep values and every thrust
        // cell from 15 on is empty.
        ASSERT_EQ(cells.size(), 29u) << j;
        EXPECT_NE(cells[1], "");
        EXPECT_NE(cells[14], "");
        EXPECT_TRUE(std::all_of(cells.begin() + 15, cells.end(), [](const std::string& c) {
            return c.empty();
        })) << j;
    }
}

TEST_F(ReportSpanTest, ArchWithoutGeometryIsReportedWithDashes)
{
    // A rise of 0 leaves the arch without geometry.
    const std::vector<TabTable>& report = Report(ArchOfShape(ArchShape::Circular, 0.0));
    ASSERT_FALSE(m_doc.GetModifiedStructure().GetArch(0)->HasGeometry());
    // Geometry-derived cells become dashes: the quarter rise, the abutment's second value and all
    // three adjustment values.
    EXPECT_EQ(Cells(Table(report, "SPAN 1"), 3)[5], "---");
    EXPECT_EQ(Rows(Table(report, "ABUTMENTS"))[2], "Left abutment\t0\t---\t1000");
    EXPECT_EQ(Rows(Table(report, "Thrust adjustments"))[2], "No\t---\t---\t---");
    const TabTable& joints = Table(report, "Geometry and thrust");
    EXPECT_EQ(joints.GetTitle(),
              "Geometry and thrust (Thrust invalid: Thrust dependant columns not filled)");
    // Joint 0 shows its number, 14 dashes where geometry is missing and 14 empty thrust cells, 29
    // in all like a failed row.
    std::vector<std::string> expected = {"0"};
    expected.insert(expected.end(), 14, "---");
    expected.insert(expected.end(), 14, "");
    EXPECT_EQ(Cells(joints, 4), expected);
    // The row count matches a sound arch: three header lines, segment count plus one joints and a
    // blank.
    EXPECT_EQ(joints.GetRowCount(), 3 + m_doc.GetModifiedStructure().GetSegmentCount() + 2);
}

TEST_F(ReportSpanTest, PierTablesReadTheLevelsOfThePier)
{
    const std::vector<TabTable>& report = Report(test_bridges::ThreeSpanBridge());
    const CStructure& s = m_doc.GetModifiedStructure();
    const TabTable& data = Table(report, "PIER 1");
    // The first pier: base -3000, top 0, thickness 1000, batter 1:10, then weight and strength;
    // the row ends in an empty cell after a tab.
    EXPECT_EQ(Rows(data)[0], "Base level [mm]\tTop level\tThickness at top\tBatter"
                             "\tMasonry unit weight\tMasonry strength");
    EXPECT_EQ(Rows(data)[1], "[mm]\t[mm]\t[mm]\t\t[kN/m3]\t[MPa]");
    EXPECT_EQ(Rows(data)[2], "-3000\t0\t1000\t1:10\t22.00\t6.00\t");
    EXPECT_EQ(Rows(Table(report, "PIER 2"))[2], "-2500\t0\t1000\t1:0\t22.00\t6.00\t");

    // The second table of this title holds the first pier's levels, as its header shows.
    const TabTable& levels = *TablesTitled(report, "Geometry and thrust")[1];
    EXPECT_EQ(levels.GetLine(1), "Segment\tLeft x\tRight x\tz\tWeight\tFx\tFz\tMy\tThrust left"
                                 "\tThrust right\tStress left\tStress right\tDist. left\t"
                                 "\tDist. right\t\t");
    const CPier& pier = s.GetPier(0);
    const int count = pier.GetSegmentCount();
    // Two header lines, one row per level 0 to count and a closing blank.
    ASSERT_EQ(levels.GetRowCount(), 2 + count + 1 + 1);
    for (int k = 0; k <= count; ++k) {
        const std::vector<std::string> c = Cells(levels, 3 + k);
        ASSERT_EQ(c.size(), 16u);
        const double left = std::stod(c[1]);
        const double right = std::stod(c[2]);
        const double v = std::stod(c[6]);
        const double m = std::stod(c[7]);
        const double w = right - left;
        // Stress follows V/w ± 6000·M/w² over the width w between the level's left and right x;
        // the tolerances allow for the rounded cells.
        EXPECT_NEAR(std::stod(c[10]), v / w + 6000.0 * m / (w * w), 0.011) << k;
        EXPECT_NEAR(std::stod(c[11]), v / w - 6000.0 * m / (w * w), 0.011) << k;
        // Distances run from each face to the thrust point on that side, and their mark cells
        // follow MarginMarks, so a thrust beyond a face gets stars.
        EXPECT_NEAR(std::stod(c[12]), std::stod(c[8]) - left, 1.0) << k;
        EXPECT_NEAR(std::stod(c[14]), right - std::stod(c[9]), 1.0) << k;
        EXPECT_EQ(c[13], MarginMarks(std::stod(c[12])));
        EXPECT_EQ(c[15], MarginMarks(std::stod(c[14])));
        // Column 3 is the level's z from the pier outline.
        EXPECT_EQ(c[3], FormatText("%.0f", pier.GetLevelOutline()[k].y));
    }
}

TEST_F(ReportSpanTest, PierBesideAFailedArchKeepsBothTables)
{
    auto bridge = test_bridges::ThreeSpanBridge();
    bridge->GetArch(1)->SetStrength(0.01);
    const std::vector<TabTable>& report = Report(std::move(bridge));
    ASSERT_NE(m_doc.GetModifiedStructure().GetArch(1)->GetFinal().result, ThrustResult::OK);
    // Ten fixed tables, four per span and two per pier: a failed arch removes none of them.
    EXPECT_EQ(Titles(report).size(), 10u + 3 * 4 + 2 * 2);
    const TabTable& levels = *TablesTitled(report, "Geometry and thrust")[1];
    // The pier's levels table keeps its full row count beside the failed arch.
    EXPECT_EQ(levels.GetRowCount(),
              2 + m_doc.GetModifiedStructure().GetPier(0).GetSegmentCount() + 2);
}

} // namespace

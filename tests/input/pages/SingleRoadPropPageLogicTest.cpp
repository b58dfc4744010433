// The road page without a window: what activation shows, the rows of each method, the page
// check with its messages and limits, and the write of an accepted road.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "input/files/PointFile.h"
#include "input/grid/PointRows.h"
#include "input/pages/SingleRoadPropPageLogic.h"
#include "platform/BoundedFile.h"
#include "platform/MessageService.h"
#include "support/GridTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"
#include "support/TempFolder.h"
#include "support/TestBridges.h"

using namespace test_bridges;

namespace {

using Rows = PointTexts;

// The single-arch bridge (masonry from about -500 to 8500 mm) with a one-point road whose
// layers the page accepts.
std::unique_ptr<CStructure> RoadBridge()
{
    auto bridge = SingleArchBridge();
    // The page shows this road's layers as 150 and 40 mm of surfacing and overlay depth and 23 and
    // 18.5 kN/m^3 of unit weight. The level 3000 mm plus the 40 mm overlay clears the crown's
    // extrados at 2450 mm, so the road passes the page check.
    bridge->SetRoad(RoadMethod::OnePoint, Polyline{{0, 3000}}, 1, 150, 23.0, 40, 18.5);
    return bridge;
}

// Each test starts from the road bridge staged into the document, with the page wired to record
// what it reports and writes, and then activated.
class RoadPageTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so grid is built from messages before view and page
    // use it. view records the show and edit calls that the final-check and row tests compare.
    RoadPageTest() : view(grid), page(grid)
    {
        StageBridge(doc, *RoadBridge());
        // The four commands record the page's output: the label text (with a box on request), each
        // write of an edited structure, focus on a field, and focus on the grid.
        page.SetPageCommands(
            {[this](const std::string& text, bool box) {
                 label = text;
                 // An empty text only clears the label. A box goes out as an error and reaches the
                 // scripted service, which the final-check test counts.
                 if (box && !text.empty())
                     ShowMessage(text, MessageIcon::Error);
             },
             [this](const CStructure& edited) {
                 // The count lets a test prove that a repeated check with the same state does not
                 // write again.
                 ++applies;
                 // The edited structure becomes the document's current one, so Road() reads back
                 // what the page wrote.
                 StageBridge(doc, edited);
             },
             [this](RoadField field) { focus.push_back("field " + std::to_string(field)); },
             [this] { focus.push_back("grid"); }});
        // The page is initialised once, before the first activation. Activate may run again
        // whenever a test stages another structure.
        page.OnInitDialog();
        Activate();
    }

    void Activate()
    {
        // Activation reads the document's current structure, so a test must stage a structure
        // before calling this for it to count.
        page.OnSetActive(doc.GetCurrentStructure());
        // Tests edit this copy of the five field texts, not the page. Check hands the copy to
        // Validate, so an edited text counts without passing through the page.
        texts = page.GetFieldTexts();
    }

    // A live check only reports in the label. With live false it is the final check, which also
    // opens a box and moves the focus, as the final-check test shows.
    bool Check(bool live = true) { return page.Validate(live, texts, doc); }

    // The method chosen, then its rows replaced by these X and Z texts.
    void Enter(RoadMethod method, const Rows& rows)
    {
        // The method is chosen first, so the rows it shows on arrival are then overwritten by the
        // typed ones.
        page.OnMethod(method);
        SetPointRows(grid, rows);
    }

    // Each row reads as its number, the X text and the Z text. A one-point row shows "---" as its
    // X.
    std::vector<std::string> Shown() const { return RowTexts(grid); }

    // Only valid while the current structure has a road: the staged bridge, or one the page has
    // written.
    const CRoad& Road() const { return *doc.GetCurrentStructure().GetRoad(); }

    // Fails on any message it was not told to expect, so each expected box needs an Expect first.
    ScriptedMessageService messages;
    CTolvanDoc doc;
    CTableGrid grid{messages};
    RecordingView view;
    CSingleRoadPropPageLogic page;
    RoadFieldTexts texts;
    // The last text the page gave its label command.
    std::string label;
    // Holds "field N" for a field focus and "grid" for a grid focus, in the order they came.
    std::vector<std::string> focus;
    int applies = 0;
};

TEST_F(RoadPageTest, ActivationShowsTheStructuresRoadOrTheDefaults)
{
    EXPECT_EQ(page.GetMethod(), RoadMethod::OnePoint);
    // Field order is surfacing depth, overlay depth, surfacing unit weight, overlay unit weight,
    // then available width.
    EXPECT_EQ(texts, (RoadFieldTexts{"150", "40", "23", "18.5", "6000"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 --- 3000"}));
    // Column 1 holds X, which a one-point road does not use, so that cell is disabled.
    EXPECT_TRUE(grid.IsCellDisabled(0, 1));
    EXPECT_FALSE(page.AreRowButtonsEnabled());
    EXPECT_FALSE(grid.IsHighlightCurrentRow());
    EXPECT_EQ(grid.GetColumnHeading(1), "X value [mm]");

    CStructure noRoad = *SingleArchBridge(false);
    // Although this structure's width is 7000 mm, a structure without a road shows the default
    // width of 2500 mm along with the default layers.
    noRoad.SetAvailableWidth(7000);
    StageBridge(doc, noRoad);
    Activate();
    EXPECT_EQ(texts, (RoadFieldTexts{"50", "0", "15", "15", "2500"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 --- 0"}));

    // The three-span bridge carries an eight-point spline road, so the page switches to the
    // multi-point grid: editable X, row buttons, and a highlighted current row.
    StageBridge(doc, *ThreeSpanBridge());
    Activate();
    EXPECT_EQ(page.GetMethod(), RoadMethod::MultiPointSpline);
    EXPECT_EQ(texts[AvailableWidthField], "7300");
    EXPECT_EQ(grid.GetRowCount(), 8);
    EXPECT_EQ(Shown()[0], "1 -2000 4000");
    EXPECT_FALSE(grid.IsCellDisabled(0, 1));
    EXPECT_TRUE(page.AreRowButtonsEnabled());
    EXPECT_TRUE(grid.IsHighlightCurrentRow());
    EXPECT_TRUE(label.empty()) << "activation runs no check";
    EXPECT_EQ(applies, 0);
}

TEST_F(RoadPageTest, EachMethodStartsWithItsRows)
{
    // Each case types rows under the method "from", then switches to "to". Leaving for one point
    // keeps the first Z (or 0 when there are no rows). Two and three points start from zeroed
    // rows. The multi-point methods keep the rows typed.
    const struct {
        RoadMethod from;
        Rows rows;
        RoadMethod to;
        std::vector<std::string> shown;
    } cases[] = {
        {RoadMethod::MultiPointLinear,
         {{"-1000", "2900"}, {"4000", "3100"}, {"9000", "3000"}},
         RoadMethod::OnePoint,
         {"1 --- 2900"}},
        {RoadMethod::MultiPointLinear, {}, RoadMethod::OnePoint, {"1 --- 0"}},
        {RoadMethod::OnePoint, {{"---", "3000"}}, RoadMethod::TwoPoint, {"1 0 0", "2 0 0"}},
        {RoadMethod::TwoPoint,
         {{"0", "10"}, {"10", "20"}},
         RoadMethod::ThreePoint,
         {"1 0 0", "2 0 0", "3 0 0"}},
        {RoadMethod::TwoPoint,
         {{"0", "10"}, {"10", "20"}},
         RoadMethod::MultiPointSpline,
         {"1 0 10", "2 10 20"}},
        {RoadMethod::MultiPointSpline,
         {{"0", "10"}, {"10", "20"}},
         RoadMethod::MultiPointLinear,
         {"1 0 10", "2 10 20"}},
        // The method already chosen keeps what was typed.
        {RoadMethod::TwoPoint, {{"5", "6"}, {"7", "8"}}, RoadMethod::TwoPoint, {"1 5 6", "2 7 8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.to));
        // A page of its own that opens on a road of the first method: the second has shown no
        // rows yet.
        std::unique_ptr<CStructure> bridge = SingleArchBridge();
        bridge->SetRoad(c.from, Polyline{{0, 3000}}, 1, 150, 23.0, 40, 18.5);
        CTableGrid fresh{MessagesInUse()};
        CSingleRoadPropPageLogic road(fresh);
        road.OnInitDialog();
        road.OnSetActive(*bridge);
        SetPointRows(fresh, c.rows);
        road.OnMethod(c.to);
        EXPECT_EQ(road.GetMethod(), c.to);
        EXPECT_EQ(RowTexts(fresh), c.shown);
        // Only the one-point method disables the X column.
        EXPECT_EQ(fresh.IsCellDisabled(0, 1), c.to == RoadMethod::OnePoint);
        // Row buttons and the current-row highlight come on exactly for the multi-point methods.
        EXPECT_EQ(road.AreRowButtonsEnabled(), CSingleRoadPropPageLogic::IsMultiPoint(c.to));
        EXPECT_EQ(fresh.IsHighlightCurrentRow(), CSingleRoadPropPageLogic::IsMultiPoint(c.to));
    }
}

// Each method shows again the rows it showed when it was left, whatever came between.
TEST_F(RoadPageTest, MethodChosenAgainShowsItsRows)
{
    // Each method's typed rows are stored when the page leaves it, and this holds across several
    // switches in a row.
    Enter(RoadMethod::TwoPoint, {{"5", "6"}, {"7", "8"}});
    Enter(RoadMethod::ThreePoint, {{"0", "1"}, {"2", "3"}, {"4", "5"}});
    page.OnMethod(RoadMethod::MultiPointLinear);
    page.OnMethod(RoadMethod::TwoPoint);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 5 6", "2 7 8"}));
    page.OnMethod(RoadMethod::OnePoint);
    // One point comes back with the level it showed at activation, not with any typed Z.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 --- 3000"}));
    page.OnMethod(RoadMethod::ThreePoint);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 0 1", "2 2 3", "3 4 5"}));
}

const char* const COLLINEAR =
    "Cannot fit a curve to these points: The three control points lie on a horizontal line.";
const char* const LEFT_NOTE = "The left masonry extent is greater than that of the road data "
                              "points. The road end has been extrapolated by the end segment "
                              "slope.";
const char* const RIGHT_NOTE = "The right masonry extent is greater than that of the road data "
                               "points. The road end has been extrapolated by the end segment "
                               "slope.";
const char* const BOTH_NOTE = "The masonry extent is greater than that of the road data points. "
                              "The road ends have been extrapolated by the end segment slopes.";

// The road surface below the crown's extrados, for a surface at that level.
std::string BelowCrown(int surface)
{
    // Every surface message names x = 4000 mm, the crown, where the extrados reaches 2450 mm.
    return "The road surface runs below the extrados of Arch 1 at x = 4000 mm: the road surface "
           "is at " +
           std::to_string(surface) + " mm, the extrados at 2450 mm. Raise the road.";
}
// A level of 0 plus the 40 mm overlay gives a surface at 40 mm.
const std::string BELOW_CROWN = BelowCrown(40);
// 2409 + 40 = 2449, one below the extrados.
const std::string BELOW_CROWN_BY_1 = BelowCrown(2449);
// 2440 with the overlay depth set to 0 stays at 2440.
const std::string BELOW_CROWN_WITHOUT_OVERLAY = BelowCrown(2440);
// Point 2 at 2200 mm plus the 40 mm overlay puts the surface at 2240 mm, under the extrados.
const char* const POINT_IN_RING = "Road point 2 lies below the extrados of Arch 1: at x = 4000 mm "
                                  "the road surface is at 2240 mm, the extrados at 2450 mm. Raise "
                                  "the road.";
// Both points lie above the extrados: the line between them, or the spline, dips below it.
const std::string LINE_THROUGH_RING = BelowCrown(1040);
// The spline points at 3000 and 5000 mm give a surface of 2540 mm. The curve between them sinks to
// 2438 mm at the crown.
const std::string SPLINE_THROUGH_RING = BelowCrown(2438);

// "---" is what the disabled X cell of a one-point road shows.
const Rows ONE_POINT = {{"---", "3000"}};
// Seven points, the fewest a spline accepts. They span -1000 to 11000 mm and so cover the whole
// masonry.
const Rows SPLINE_7 = {{"-1000", "3000"}, {"1000", "3100"}, {"3000", "3200"}, {"5000", "3300"},
                       {"7000", "3200"},  {"9000", "3100"}, {"11000", "3000"}};

struct CheckCase {
    const char* name;
    RoadMethod method;
    Rows rows;
    // A case is accepted exactly when refusal is nullptr.
    const char* refusal; // nullptr: accepted
    // An empty note means the label is cleared on acceptance.
    const char* note;    // the label after an acceptance
    RoadField field = SurfacingDepthField;
    // When set, this text replaces the chosen field's text before the check. The default field
    // then does not matter.
    const char* fieldText = nullptr; // nullptr: the field as shown
};

// The limits are inclusive: 5000 mm of depth and 45 kN/m^3 are accepted, and a slope of 1000 in
// 1000 passes while 1001 fails. Any input too large to read still gets the range message. Points
// that all lie left or right of the masonry are refused. Points that end inside it pass with a
// note about extrapolation.
const CheckCase CHECK_CASES[] = {
    {"surfacing depth", RoadMethod::OnePoint, ONE_POINT,
     "Enter a valid surfacing depth between 0 and 5000 mm", "", SurfacingDepthField, "5001"},
    {"overlay depth", RoadMethod::OnePoint, ONE_POINT,
     "Enter a valid overlay depth between 0 and 5000 mm", "", OverlayDepthField, "-1"},
    {"surfacing weight", RoadMethod::OnePoint, ONE_POINT,
     "Enter a valid surfacing unit weight between 1.00 and 45.00 kN/m^3", "",
     SurfacingUnitWeightField, "0.99"},
    {"overlay weight", RoadMethod::OnePoint, ONE_POINT,
     "Enter a valid overlay unit weight between 1.00 and 45.00 kN/m^3", "", OverlayUnitWeightField,
     "45.01"},
    {"weight at its limit", RoadMethod::OnePoint, ONE_POINT, nullptr, "", OverlayUnitWeightField,
     "45"},
    {"width 0", RoadMethod::OnePoint, ONE_POINT,
     "Enter a valid available width between 1 and 100000 mm", "", AvailableWidthField, "0"},
    {"width too wide", RoadMethod::OnePoint, ONE_POINT,
     "Enter a valid available width between 1 and 100000 mm", "", AvailableWidthField, "100001"},
    {"spline of 6", RoadMethod::MultiPointSpline, Rows(SPLINE_7.begin(), SPLINE_7.end() - 1),
     "There must be at least 7 points", ""},
    {"linear of 1",
     RoadMethod::MultiPointLinear,
     {{"0", "3000"}},
     "There must be at least 2 points",
     ""},
    {"x not integer",
     RoadMethod::TwoPoint,
     {{"0", "3000"}, {"1e3", "3000"}},
     "Enter a valid integer for road point 2 x value",
     ""},
    {"x beyond",
     RoadMethod::TwoPoint,
     {{"-1000001", "3000"}, {"1000", "3000"}},
     "Enter a valid Road X value between -1000000 and 1000000 mm",
     ""},
    {"x too large for any reader",
     RoadMethod::TwoPoint,
     {{"-99999999999999", "3000"}, {"1000", "3000"}},
     "Enter a valid Road X value between -1000000 and 1000000 mm",
     ""},
    {"z too large for any reader",
     RoadMethod::OnePoint,
     {{"---", "99999999999999"}},
     "Enter a valid Road Z value between -1000000 and 1000000 mm",
     ""},
    {"one-point z",
     RoadMethod::OnePoint,
     {{"---", "3000 "}},
     "Enter a valid integer for road z value",
     ""},
    {"z not integer",
     RoadMethod::TwoPoint,
     {{"0", "3000"}, {"1000", "3.5"}},
     "Enter a valid integer for road point 2 z value",
     ""},
    {"z beyond",
     RoadMethod::OnePoint,
     {{"---", "1000001"}},
     "Enter a valid Road Z value between -1000000 and 1000000 mm",
     ""},
    {"linear vertical step",
     RoadMethod::MultiPointLinear,
     {{"-1000", "3000"}, {"4000", "3000"}, {"4000", "3200"}, {"9000", "3200"}},
     nullptr,
     ""},
    {"spline repeated x",
     RoadMethod::MultiPointSpline,
     {{"-1000", "3000"},
      {"1000", "3100"},
      {"3000", "3200"},
      {"3000", "3300"},
      {"7000", "3200"},
      {"9000", "3100"},
      {"11000", "3000"}},
     "Each X value must be greater than the previous",
     ""},
    {"linear decreasing",
     RoadMethod::MultiPointLinear,
     {{"-1000", "3000"}, {"4000", "3000"}, {"3999", "3000"}},
     "X value must not decrease",
     ""},
    {"linear repeated",
     RoadMethod::MultiPointLinear,
     {{"-1000", "3000"}, {"4000", "3000"}, {"4000", "3000"}},
     "Adjacent points must be different",
     ""},
    {"linear on one x",
     RoadMethod::MultiPointLinear,
     {{"4000", "3000"}, {"4000", "3100"}},
     "The X values can't all be the same",
     ""},
    {"right of the masonry",
     RoadMethod::MultiPointLinear,
     {{"20000", "3000"}, {"30000", "3000"}},
     "At least some points must be within the structure",
     ""},
    {"left of the masonry",
     RoadMethod::MultiPointLinear,
     {{"-30000", "3000"}, {"-20000", "3000"}},
     "At least some points must be within the structure",
     ""},
    {"across the masonry",
     RoadMethod::MultiPointLinear,
     {{"-20000", "3000"}, {"30000", "3000"}},
     nullptr,
     ""},
    {"spline across", RoadMethod::MultiPointSpline, SPLINE_7, nullptr, ""},
    {"starts inside",
     RoadMethod::MultiPointLinear,
     {{"1000", "3000"}, {"30000", "3000"}},
     nullptr,
     LEFT_NOTE},
    {"ends inside",
     RoadMethod::MultiPointLinear,
     {{"-1000", "3000"}, {"7000", "3000"}},
     nullptr,
     RIGHT_NOTE},
    {"inside at both ends",
     RoadMethod::MultiPointLinear,
     {{"1000", "3000"}, {"7000", "3000"}},
     nullptr,
     BOTH_NOTE},
    {"three on a sloping line",
     RoadMethod::ThreePoint,
     {{"0", "0"}, {"1000", "500"}, {"2000", "1000"}},
     COLLINEAR,
     ""},
    {"three on a line, unevenly",
     RoadMethod::ThreePoint,
     {{"0", "0"}, {"1000", "1"}, {"6000", "6"}},
     COLLINEAR,
     ""},
    {"three on a crest",
     RoadMethod::ThreePoint,
     {{"0", "3000"}, {"4000", "3500"}, {"8000", "3000"}},
     nullptr,
     ""},
    {"slope 1000/1000", RoadMethod::TwoPoint, {{"0", "3000"}, {"1000", "4000"}}, nullptr, ""},
    {"slope 1001/1000",
     RoadMethod::TwoPoint,
     {{"0", "3000"}, {"1000", "4001"}},
     "Road slope must be less than 1.00",
     ""},
    {"slope -1001/1000",
     RoadMethod::TwoPoint,
     {{"0", "4001"}, {"1000", "3000"}},
     "Road slope must be less than 1.00",
     ""},
    {"two points on one x",
     RoadMethod::TwoPoint,
     {{"1000", "3000"}, {"1000", "3000"}},
     "Each X value must be greater than the previous",
     ""},
    // The ring's extrados rises to 2450 mm over the crown; the overlay of 40 mm lies on the
    // road points.
    {"one point under the arch", RoadMethod::OnePoint, {{"---", "0"}}, BELOW_CROWN.c_str(), ""},
    {"overlay up to the crown's extrados", RoadMethod::OnePoint, {{"---", "2410"}}, nullptr, ""},
    {"overlay 1 mm under the crown's extrados",
     RoadMethod::OnePoint,
     {{"---", "2409"}},
     BELOW_CROWN_BY_1.c_str(),
     ""},
    {"no overlay",
     RoadMethod::OnePoint,
     {{"---", "2440"}},
     BELOW_CROWN_WITHOUT_OVERLAY.c_str(),
     "",
     OverlayDepthField,
     "0"},
    {"point in the ring",
     RoadMethod::MultiPointLinear,
     {{"-1000", "3000"}, {"4000", "2200"}, {"9000", "3000"}},
     POINT_IN_RING,
     ""},
    {"line through the ring between its points",
     RoadMethod::TwoPoint,
     {{"0", "1000"}, {"8000", "1000"}},
     LINE_THROUGH_RING.c_str(),
     ""},
    {"spline dipping into the ring",
     RoadMethod::MultiPointSpline,
     {{"-1000", "3000"},
      {"1000", "3000"},
      {"3000", "2500"},
      {"5000", "2500"},
      {"7000", "3000"},
      {"9000", "3000"},
      {"11000", "3000"}},
     SPLINE_THROUGH_RING.c_str(),
     ""},
};

// Every refusal shows its message in the label only and writes nothing; every acceptance
// writes the road with its layers and width and shows its note (none: an empty label).
TEST_F(RoadPageTest, LiveCheckRefusesOrAcceptsInTheOrderOfThePage)
{
    for (const CheckCase& c : CHECK_CASES) {
        SCOPED_TRACE(c.name);
        // Restaging before each case undoes the writes of earlier accepted cases, so each case
        // starts from the same road.
        StageBridge(doc, *RoadBridge());
        Activate();
        if (c.fieldText)
            texts[c.field] = c.fieldText;
        Enter(c.method, c.rows);
        const CStructure before = doc.GetCurrentStructure();
        // A value the page never gives. A check that left the label alone would fail both
        // comparisons below, including the one against an empty note.
        label = "not shown";
        EXPECT_EQ(Check(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(label, c.refusal);
            // A refused check must leave the structure unchanged.
            EXPECT_TRUE(doc.GetCurrentStructure() == before);
            continue;
        }
        EXPECT_EQ(label, c.note);
        EXPECT_EQ(Road().GetMethod(), c.method);
        // The written road holds exactly the typed rows, so a vertical step or points beyond the
        // masonry are kept and not trimmed.
        EXPECT_EQ(Road().GetPointCount(), static_cast<int>(c.rows.size()));
    }
    EXPECT_TRUE(focus.empty()) << "a live check moves no focus";
}

TEST_F(RoadPageTest, AcceptedRoadIsWrittenWithItsLayersWidthAndTrackFlag)
{
    // The flag is set in the document before activation, and the road the page writes carries it.
    doc.SetOverlayAsTrack(true);
    Activate();
    texts = {"120", "300", "22.5", "19", "4200"};
    Enter(RoadMethod::MultiPointLinear, {{"-1000", "2900"}, {"4000", "3100"}, {"9000", "3000"}});
    ASSERT_TRUE(Check());
    const CRoad& road = Road();
    EXPECT_EQ(road.GetMethod(), RoadMethod::MultiPointLinear);
    EXPECT_EQ(road.GetPoints(), (Polyline{{-1000, 2900}, {4000, 3100}, {9000, 3000}}));
    EXPECT_EQ(road.GetSurfacingDepth(), 120.0);
    EXPECT_EQ(road.GetOverlayDepth(), 300.0);
    EXPECT_EQ(road.GetSurfacingUnitWeight(), 22.5);
    EXPECT_EQ(road.GetOverlayUnitWeight(), 19.0);
    EXPECT_TRUE(road.GetOverlayAsTrack());
    EXPECT_EQ(doc.GetCurrentStructure().GetAvailableWidth(), 4200);
    EXPECT_EQ(applies, 1);

    // The one-point road stands at x = 0 with the level it showed at activation; the same state
    // again is not written again.
    page.OnMethod(RoadMethod::OnePoint);
    ASSERT_TRUE(Check());
    EXPECT_EQ(Road().GetPoints(), (Polyline{{0, 3000}}));
    EXPECT_TRUE(Road().GetOverlayAsTrack());
    EXPECT_EQ(applies, 2);
    // The state is unchanged since the last write, so applies stays at 2.
    ASSERT_TRUE(Check());
    EXPECT_EQ(applies, 2);
}

// A structure without a road gets one; its track flag starts cleared.
TEST_F(RoadPageTest, StructureWithoutRoadGetsTheDefaults)
{
    StageBridge(doc, *SingleArchBridge(false));
    Activate();
    // The default level 0 lies under the arch.
    grid.SetCellText(0, RoadZColumn, "3000");
    ASSERT_TRUE(Check());
    EXPECT_EQ(Road().GetMethod(), RoadMethod::OnePoint);
    EXPECT_EQ(Road().GetSurfacingDepth(), 50.0);
    EXPECT_EQ(Road().GetOverlayUnitWeight(), 15.0);
    EXPECT_FALSE(Road().GetOverlayAsTrack());
    // The default width of 2500 mm is written with the default layers.
    EXPECT_EQ(doc.GetCurrentStructure().GetAvailableWidth(), 2500);
}

TEST_F(RoadPageTest, ActiveLoadsRaiseTheLowestWidth)
{
    // Each active load sets its own lowest width. The page's lower limit becomes the largest of
    // these, 3000 mm, replacing the usual 1 mm.
    auto narrow = Vehicle({{0, 10.0}});
    narrow->SetMinWidthToCarry(2500);
    auto wide = Vehicle({{0, 10.0}, {1500, 10.0}});
    wide->SetMinWidthToCarry(3000);
    doc.AddActiveLoad(std::move(narrow));
    doc.AddActiveLoad(std::move(wide));
    const struct {
        const char* width;
        bool accepted;
    } cases[] = {{"2999", false}, {"3000", true}, {"100000", true}, {"100001", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        texts[AvailableWidthField] = c.width;
        // Cleared first, so an acceptance that reports nothing shows as an empty label.
        label.clear();
        EXPECT_EQ(Check(), c.accepted);
        EXPECT_EQ(label, c.accepted ? ""
                                    : "Enter a valid available width between 3000 and 100000 mm "
                                      "(lower limit set by applied loads)");
    }
}

// The final check shows the refusal in a box too and puts the focus where the fault is.
TEST_F(RoadPageTest, FinalCheckShowsABoxAndFocusesTheFault)
{
    const struct {
        const char* name;
        RoadMethod method;
        Rows rows;
        const char* width;
        const char* message;
        std::vector<std::string> focus;
        std::vector<std::string> calls;
        int currentRow;
    } cases[] = {
        {"field",
         RoadMethod::OnePoint,
         ONE_POINT,
         "0",
         "Enter a valid available width",
         {"field 4"},
         {},
         -1},
        {"order",
         RoadMethod::MultiPointLinear,
         {{"-1000", "3000"}, {"4000", "3000"}, {"3000", "3000"}},
         "6000",
         "X value must not decrease",
         {"grid"},
         {"show 2", "edit 2,1"},
         2},
        {"one x",
         RoadMethod::MultiPointLinear,
         {{"4000", "3000"}, {"4000", "3100"}},
         "6000",
         "The X values can't all be the same",
         {"grid"},
         {},
         -1},
        {"count",
         RoadMethod::MultiPointSpline,
         {{"0", "0"}},
         "6000",
         "There must be at least 7 points",
         {},
         {},
         -1},
        {"slope",
         RoadMethod::TwoPoint,
         {{"0", "3000"}, {"1000", "4001"}},
         "6000",
         "Road slope must be less than 1.00",
         {},
         {},
         -1},
        {"point in the ring",
         RoadMethod::MultiPointLinear,
         {{"-1000", "3000"}, {"4000", "2200"}, {"9000", "3000"}},
         "6000",
         "Road point 2 lies below the extrados of Arch 1",
         {"grid"},
         {"show 1", "edit 1,2"},
         1},
        {"surface under the arch",
         RoadMethod::OnePoint,
         {{"---", "0"}},
         "6000",
         "The road surface runs below the extrados of Arch 1",
         {"grid"},
         {},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.method, c.rows);
        texts[AvailableWidthField] = c.width;
        focus.clear();
        // Only the calls made by this case's check are compared.
        view.calls.clear();
        messages.Expect(c.message);
        // The final check refuses with a box, so the expected message must be set before it runs.
        EXPECT_FALSE(Check(false));
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(view.calls, c.calls);
        if (c.currentRow >= 0) {
            EXPECT_EQ(grid.GetCurrentRow(), c.currentRow);
        }
    }
    // One error box for each of the seven cases.
    ASSERT_EQ(messages.Shown().size(), 7u);
    EXPECT_EQ(messages.Shown()[0].icon, MessageIcon::Error);
}

// Notes never open a box, also in the final check.
TEST_F(RoadPageTest, FinalCheckShowsNotesInTheLabelOnly)
{
    Enter(RoadMethod::MultiPointLinear, {{"1000", "3000"}, {"30000", "3000"}});
    // The note about extrapolation goes to the label. An acceptance opens no box, so the scripted
    // service sees nothing.
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(label, LEFT_NOTE);
    EXPECT_TRUE(messages.Shown().empty());
}

TEST_F(RoadPageTest, RowsAreInsertedAndDeletedAroundTheCurrentRow)
{
    Enter(RoadMethod::MultiPointLinear, {{"-1000", "2900"}, {"4000", "3100"}});
    view.calls.clear();
    page.OnInsertBefore(); // no current row: at the top
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 0 0", "2 -1000 2900", "3 4000 3100"}));
    // The new row becomes current, and the view shows it and starts an edit in its X column.
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"show 0", "edit 0,1"}));
    grid.SetCurrentRow(2);
    page.OnInsertAfter();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 0 0", "2 -1000 2900", "3 4000 3100", "4 0 0"}));
    // Inserting after row 2 places the zeroed row at 3 and starts editing its X cell.
    EXPECT_EQ(grid.GetCurrentCell(), CCellID(3, 1));
    page.OnInsertBefore();
    // Inserting before row 3 places a second zeroed row at 3 and makes it current.
    EXPECT_EQ(Shown()[3], "4 0 0");
    EXPECT_EQ(grid.GetCurrentRow(), 3);

    EXPECT_TRUE(page.OnDelete());
    // Deleting one of the two zeroed rows leaves row 3 current, which is now the last row.
    EXPECT_EQ(grid.GetCurrentRow(), 3);
    EXPECT_TRUE(page.OnDelete()); // the last row: the new last one becomes current
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 0 0", "2 -1000 2900", "3 4000 3100"}));
    EXPECT_EQ(grid.GetCurrentRow(), 2);
    grid.SetCurrentRow(0);
    EXPECT_TRUE(page.OnDelete());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 -1000 2900", "2 4000 3100"}));
    // Deleting the first row keeps row 0 current, which now holds the former second row.
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    grid.SetHighlightCurrentRow(false); // no current row
    EXPECT_FALSE(page.OnDelete());
    // A refused delete returns false and removes nothing.
    EXPECT_EQ(grid.GetRowCount(), 2);
}

class RoadPointFileTest : public RoadPageTest {
protected:
    // Each test gets its own folder for the files it writes.
    TempFolder folder;
};

TEST_F(RoadPointFileTest, FileWithSkippedLinesGivesItsRowsAndTheWarning)
{
    // A single seed row. The file's rows must replace it, not add to it.
    Enter(RoadMethod::MultiPointLinear, {{"0", "0"}});
    // Commas, semicolons and tabs each separate X from Z. The three full pairs become rows, while
    // the lines without a pair are left out.
    const std::string path = folder.Write("road.csv", "# surveyed levels\n"
                                                      "-2000, 2950\n"
                                                      "\n"
                                                      "4000;3150\n"
                                                      "12500\n"
                                                      "10000\t3050\n");
    bool skipped = false;
    const bool read = LoadPointFile(path, grid, skipped);
    // The skipped-lines warning must be expected before the page reports the load.
    messages.Expect(POINT_FILE_SKIPPED_MESSAGE);
    page.OnPointFileLoaded(read, skipped);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown().back().icon, MessageIcon::Warning);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 -2000 2950", "2 4000 3150", "3 10000 3050"}));
    // The loaded rows pass the check and are written as the road's points.
    EXPECT_TRUE(Check());
    EXPECT_EQ(Road().GetPoints(), (Polyline{{-2000, 2950}, {4000, 3150}, {10000, 3050}}));
}

TEST_F(RoadPointFileTest, FileThatCannotBeReadLeavesTheRows)
{
    Enter(RoadMethod::MultiPointLinear, {{"-1000", "2900"}, {"9000", "3000"}});
    // Writing a file inside "folder" creates it as a directory, which then cannot be opened as a
    // point file.
    folder.Write("folder/inside.txt", "1,2\n");
    const std::string large =
        folder.Write("large.csv", std::string(MAX_TEXT_FILE_BYTES + 1024u * 1024u, '1'));
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {folder / "folder", POINT_FILE_CANNOT_OPEN_MESSAGE},
        {folder / "missing.csv", POINT_FILE_CANNOT_OPEN_MESSAGE},
        {large, FILE_TOO_LARGE_MESSAGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        bool skipped = false;
        // Expected before the load, since the refusal may already be shown while reading.
        messages.Expect(c.message);
        const bool read = LoadPointFile(c.path, grid, skipped);
        EXPECT_FALSE(read);
        page.OnPointFileLoaded(read, skipped);
        // Each failed read leaves the two typed rows as they were.
        EXPECT_EQ(Shown(), (std::vector<std::string>{"1 -1000 2900", "2 9000 3000"}));
    }
}

} // namespace

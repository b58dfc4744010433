// The view's mouse, key and wheel logic on the example bridges, through a window stand-in that
// maps like the graphical view: hit order, drags, keys and zoom around the cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ViewTestSupport.h"
#include "model/Arch.h"

using namespace view_test;

namespace {

double RoadMiddle(const CTolvanDoc& doc, double x)
{
    // Halfway between the road surface and the surfacing base at x, a point inside the surfacing
    // layer of the modified structure.
    const CRoad& road = *doc.GetModifiedStructure().GetRoad();
    return (road.GetSurfaceLevel(x) + road.GetSurfacingBaseLevel(x)) / 2.0;
}

// Sum over the joints of the envelope's band width (m along the joints).
double BandWidth(const CArch& arch)
{
    // Sums upper minus lower extreme over the joints; a larger sum means the envelope spans more
    // load positions.
    const CEnvelope& envelope = arch.GetEnvelope();
    double width = 0.0;
    for (std::size_t j = 0; j < envelope.GetUpperExtremes().size(); ++j)
        width += envelope.GetUpperExtremes()[j] - envelope.GetLowerExtremes()[j];
    return width;
}

// Whether a menu's logical point lies on the load, on top of the arch or in the bridge.
bool IsOverItsItem(const CTolvanDoc& doc, ViewHit menu, int arch, CPoint at)
{
    const CStructure& s = doc.GetModifiedStructure();
    // Outputs of HitTestActiveLoads that this check does not use.
    int selected = -1;
    int axle = -1;
    switch (menu) {
    case ViewHit::Load: return doc.HitTestActiveLoads(at, selected, axle);
    case ViewHit::Arch: {
        const CRect r = s.GetArch(arch)->GetBoundingRect();
        // Strictly between the arch's left and right and within 50 of the bounding rectangle's
        // bottom.
        return at.x > r.left && at.x < r.right && std::abs(at.y - r.bottom) < 50;
    }
    // Every other menu only has to open inside the structure's extent.
    default: return s.GetExtent().PtInRect(at);
    }
}

// A fixture of its own so these tests can run with their own name over ViewLogicTest.
class ViewInteractionTest : public ViewLogicTest {};

} // namespace

// ---- right click: the first member hit chooses the menu ----

struct HitCase {
    const char* name;
    // Where y is NAN, the case uses RoadMiddle, a point in the road whatever its level.
    double x, y; // logical point (mm); NAN y: the middle of the road at x
    ViewHit menu;
    // Each expected index is 0 unless that member was hit: arch 1, pier 1 and backing 4.
    int arch, pier, backing; // indices stored afterwards (-1: left as they were, 0)
};

TEST_F(ViewInteractionTest, RightClickShowsTheMenuOfTheFirstMemberHit)
{
    // The first member hit wins: at x 11000 the point at 3400 in the fill above the middle crown
    // gets the fill menu, and only the point at 2725 in the ring gets the arch menu.
    const HitCase cases[] = {
        {"road", 11000, NAN, ViewHit::Road, 0, 0, 0},
        {"abutment", -700, 100, ViewHit::Abutment, 0, 0, 0},
        {"backing 4", 15700, 1000, ViewHit::Backing, 0, 0, 4},
        {"fill over the middle crown", 11000, 3400, ViewHit::Fill, 0, 0, 0},
        {"middle arch", 11000, 2725, ViewHit::Arch, 1, 0, 0},
        {"second pier", 15600, -1200, ViewHit::Pier, 0, 1, 0},
        {"empty space", -3700, -3000, ViewHit::Nothing, 0, 0, 0},
    };
    for (const HitCase& c : cases) {
        // Reopened for each case so that the hit indices and the host's menus start again.
        Open("three-span.brg");
        const double y = std::isnan(c.y) ? RoadMiddle(*doc, c.x) : c.y;
        view->OnRightButtonDown(At(c.x, y));
        ASSERT_EQ(host->menus.size(), 1u) << c.name;
        EXPECT_EQ(host->menus[0], c.menu) << c.name;
        EXPECT_EQ(view->GetHitArch(), c.arch) << c.name;
        EXPECT_EQ(view->GetHitPier(), c.pier) << c.name;
        EXPECT_EQ(view->GetHitBacking(), c.backing) << c.name;
        // With no loads on the bridge, a right click never selects one.
        EXPECT_EQ(view->GetSelectedLoad(), -1) << c.name;
    }
}

TEST_F(ViewInteractionTest, RightClickOnALoadOverTheRoadSelectsItAndShowsTheLoadMenu)
{
    Open("three-span.brg");
    AddVehicle(*doc, 2000);
    AddVehicle(*doc, 12000);
    // Over load 1, which the road lies under, the load is chosen first: it becomes selected with
    // its axle 0, the view is redrawn, and no drag begins.
    view->OnRightButtonDown(OnWheel(1));
    EXPECT_EQ(host->menus, std::vector<ViewHit>{ViewHit::Load});
    EXPECT_EQ(view->GetSelectedLoad(), 1);
    EXPECT_EQ(view->GetHitAxle(), 0);
    EXPECT_GT(host->invalidations, 0);
    EXPECT_FALSE(view->IsDragging());
}

// ---- double click ----

TEST_F(ViewInteractionTest, DoubleClickOpensThePageOfTheMemberOrAddsALoad)
{
    struct Case {
        const char* name;
        double x, y;
        // A page for a member, −1 for the add-load command, or −2 for nothing; the fill and the
        // abutment open the piers page.
        int page; // -1: the add-load command; -2: nothing
    };
    const Case cases[] = {
        {"road", 11000, NAN, PROPERTY_PAGE_ROAD},
        {"abutment", -700, 100, PROPERTY_PAGE_PIERS},
        {"backing", 15700, 1000, PROPERTY_PAGE_BACKING},
        {"fill", 11000, 3400, PROPERTY_PAGE_PIERS},
        {"arch", 11000, 2725, PROPERTY_PAGE_ARCHES},
        {"pier", 15600, -1200, PROPERTY_PAGE_PIERS},
        {"nothing inside the extent", -3700, -3000, -2},
        {"outside the extent", -6000, -3000, -2},
        {"load", 0, 0, -1},
    };
    for (const Case& c : cases) {
        Open("three-span.brg");
        AddVehicle(*doc, 2000);
        AddVehicle(*doc, 12000);
        // Load 0 is selected before each click, so the test can see that a double click on load 1
        // leaves the selection as it was.
        view->SetSelectedLoad(0);
        const ViewMouseEvent event =
            c.page == -1 ? OnWheel(1) : At(c.x, std::isnan(c.y) ? RoadMiddle(*doc, c.x) : c.y);
        view->OnDoubleClick(event);
        // Points in empty space, inside the extent or not, open no page.
        EXPECT_EQ(host->pages, c.page >= 0 ? std::vector<int>{c.page} : std::vector<int>{})
            << c.name;
        EXPECT_EQ(host->loadsAdded, c.page == -1 ? 1 : 0) << c.name;
        EXPECT_EQ(view->GetSelectedLoad(), 0) << c.name; // a load hit does not select it
        EXPECT_FALSE(view->IsDragging()) << c.name;
    }
}

// The window sends the second press of a double-click before the double-click itself.
TEST_F(ViewInteractionTest, TheDoubleClickEndsTheDragItsSecondPressStarted)
{
    Open("single-arch.brg");
    AddVehicle(*doc, 1000);
    const ViewMouseEvent wheel = OnWheel(0);
    // The order the window sends: press, release, press, double-click; the second press starts a
    // drag that the double-click must end and release capture for.
    view->OnLeftButtonDown(wheel);
    view->OnLeftButtonUp(wheel);
    view->OnLeftButtonDown(wheel);
    view->OnDoubleClick(wheel);
    EXPECT_FALSE(view->IsDragging());
    EXPECT_FALSE(view->HasCapture());
    const double before = doc->GetActiveLoad(0).GetPosition();
    // After the double-click, moving the pointer leaves the load where it was.
    view->OnMouseMove(ViewMouseEvent{CPoint{wheel.point.x + 300, wheel.point.y}, {}});
    EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), before);
}

// ---- press, drag and release ----

TEST_F(ViewInteractionTest, DraggingMovesTheLoadByThePointersLogicalTravel)
{
    Open("single-arch.brg");
    AddVehicle(*doc, 1000);
    const ViewMouseEvent start = OnWheel(0);
    view->OnLeftButtonDown(start);
    EXPECT_TRUE(view->IsDragging());
    EXPECT_EQ(view->GetSelectedLoad(), 0);
    // Under maps a device point to logical millimetres, so the expected travel follows the view's
    // scale and not pixels.
    const CPoint from = Under(start.point);
    const ViewMouseEvent step{CPoint{start.point.x + 100, start.point.y}, {}};
    view->OnMouseMove(step);
    // The load moves by the logical travel of the pointer from where the press began.
    EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), 1000 + Under(step.point).x - from.x);
    view->OnLeftButtonUp(step);
    EXPECT_FALSE(view->IsDragging());
    view->OnMouseMove(ViewMouseEvent{CPoint{step.point.x + 100, step.point.y}, {}});
    // After the release, moving on changes nothing, so the position still matches the last drag
    // step.
    EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), 1000 + Under(step.point).x - from.x);
}

TEST_F(ViewInteractionTest, APressBesideTheLoadsDragsNothingAndKeepsTheSelection)
{
    Open("single-arch.brg");
    AddVehicle(*doc, 1000);
    view->SetSelectedLoad(0);
    // A press away from any load holds capture but starts no drag, so moving does not shift load 0
    // and its selection stays.
    view->OnLeftButtonDown(At(4000, 2200));
    EXPECT_FALSE(view->IsDragging());
    EXPECT_TRUE(view->HasCapture());
    view->OnMouseMove(At(5000, 2200));
    EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), 1000);
    EXPECT_EQ(view->GetSelectedLoad(), 0);
}

TEST_F(ViewInteractionTest, DraggingAcrossTheSpanBuildsTheEnvelope)
{
    Open("single-arch.brg");
    const int load = AddVehicle(*doc, 1800);
    // Band widths for the vehicle at 1800 and at 8000 alone give the baselines; the load is then
    // put back at 1800 before the drag.
    const double atStart = BandWidth(*doc->GetModifiedStructure().GetArch(0));
    view->MoveLoad(load, 8000);
    doc->ReassessLiveLoads(true);
    const double atEnd = BandWidth(*doc->GetModifiedStructure().GetArch(0));
    view->MoveLoad(load, 1800);
    doc->ReassessLiveLoads(true);

    ViewMouseEvent pointer = OnWheel(load);
    view->OnLeftButtonDown(pointer);
    // Steps of 20 device units until the load reaches 8000, capped at 500 steps so that a stuck
    // drag ends the loop.
    for (int step = 0; step < 500 && doc->GetActiveLoad(load).GetPosition() < 8000; ++step) {
        pointer.point.x += 20;
        view->OnMouseMove(pointer);
    }
    EXPECT_GE(doc->GetActiveLoad(load).GetPosition(), 8000);
    view->OnLeftButtonUp(pointer);
    const CArch& arch = *doc->GetModifiedStructure().GetArch(0);
    EXPECT_TRUE(arch.GetEnvelope().IsValid());
    // After the release the envelope holds the extremes of every position passed, so it is more
    // than 1.5 times the band of either end.
    EXPECT_GT(BandWidth(arch), 1.5 * atStart);
    EXPECT_GT(BandWidth(arch), 1.5 * atEnd);
    EXPECT_TRUE(host->errors.empty());
}

TEST_F(ViewInteractionTest, AFailedDragStepIsReportedLaterAndTheDragGoesOn)
{
    Open("single-arch.brg");
    AddVehicle(*doc, 1000);
    const ViewMouseEvent start = OnWheel(0);
    view->OnLeftButtonDown(start);
    // Removing the loads mid-drag makes the next drag step fail.
    doc->RemoveAllActiveLoads();
    view->OnMouseMove(ViewMouseEvent{CPoint{start.point.x + 50, start.point.y}, {}});
    // The failure is reported to the host once and the drag goes on.
    EXPECT_EQ(host->errors.size(), 1u);
    EXPECT_TRUE(view->IsDragging());
    AddVehicle(*doc, 1000);
    view->OnMouseMove(ViewMouseEvent{CPoint{start.point.x + 150, start.point.y}, {}});
    // Once a load exists again, the next move moves it without a new error.
    EXPECT_GT(doc->GetActiveLoad(0).GetPosition(), 1000);
    EXPECT_EQ(host->errors.size(), 1u);
}

// ---- keys ----

TEST_F(ViewInteractionTest, TabWalksThroughTheLoadsFromNoSelection)
{
    Open("three-span.brg");
    // Tab is consumed even with no loads, and leaves no selection.
    EXPECT_TRUE(view->OnKeyDown({ViewKey::Tab, {}}));
    EXPECT_EQ(view->GetSelectedLoad(), -1);
    for (double x : {0.0, 8000.0, 16000.0})
        AddVehicle(*doc, x);
    // From no selection, Tab walks 0, 1 and 2, then wraps to 0.
    for (int expected : {0, 1, 2, 0}) {
        view->OnKeyDown({ViewKey::Tab, {}});
        EXPECT_EQ(view->GetSelectedLoad(), expected);
    }
}

TEST_F(ViewInteractionTest, ArrowsMoveTheSelectedLoadAlongXWhateverItsDirection)
{
    struct Case {
        ViewKey key;
        bool shift;
        double moved;
    };
    // Arrows move 100 along x, or 1000 with Shift, left being negative.
    const Case cases[] = {{ViewKey::Right, false, 100},
                          {ViewKey::Left, false, -100},
                          {ViewKey::Right, true, 1000},
                          {ViewKey::Left, true, -1000}};
    for (int direction : {1, -1}) {
        for (const Case& c : cases) {
            Open("single-arch.brg");
            // The last argument sets the vehicle's direction, 1 or −1, and the expected move is
            // the same for both.
            AddVehicle(*doc, 3000, {{0, 5.0}, {1800, 5.0}}, direction);
            view->SetSelectedLoad(0);
            EXPECT_TRUE(view->OnKeyDown({c.key, {c.shift, false}}));
            EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), 3000 + c.moved)
                << "direction " << direction << " shift " << c.shift;
        }
    }
}

TEST_F(ViewInteractionTest, ArrowsWithoutAValidSelectionDoNothing)
{
    Open("single-arch.brg");
    AddVehicle(*doc, 3000);
    // Neither −1 nor 1, which is past the single load, is a valid selection: the key is consumed
    // and nothing moves.
    for (int selected : {-1, 1}) {
        view->SetSelectedLoad(selected);
        EXPECT_TRUE(view->OnKeyDown({ViewKey::Right, {true, false}}));
        EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), 3000);
    }
    // A key the view does not handle is left to the window.
    EXPECT_FALSE(view->OnKeyDown({ViewKey::Other, {}}));
}

// The menu key's item: the selected load, else the arch under the keyboard cursor (the arrows
// walk it, off the first arch to the whole view), else the view; the menu opens over it.
TEST_F(ViewInteractionTest, TheMenuKeyOpensTheMenuOfTheKeyboardItemOverIt)
{
    struct Case {
        const char* name;
        bool selectedLoad;
        std::vector<ViewKey> keys;
        ViewHit menu;
        int arch; // the hit arch afterwards
    };
    using enum ViewKey;
    // The cursor starts on arch 0; Right walks to arch 2 and stops there, two Lefts leave it on
    // the whole view with the hit arch left at 0, and Escape drops the selected load so that Right
    // moves the cursor to arch 1.
    const Case cases[] = {
        {"selected load", true, {}, ViewHit::Load, 0},
        {"first arch", false, {}, ViewHit::Arch, 0},
        {"third arch", false, {Right, Right}, ViewHit::Arch, 2},
        {"the last arch stops the cursor", false, {Right, Right, Right, Right}, ViewHit::Arch, 2},
        {"left of the first arch", false, {Left, Left}, ViewHit::Nothing, 0},
        {"back from the view", false, {Left, Right}, ViewHit::Arch, 0},
        {"Escape drops the load", true, {Escape, Right}, ViewHit::Arch, 1},
    };
    for (const Case& c : cases) {
        Open("three-span.brg");
        AddVehicle(*doc, 9000);
        view->SetSelectedLoad(c.selectedLoad ? 0 : -1);
        for (ViewKey key : c.keys)
            EXPECT_TRUE(view->OnKeyDown({key, {}})) << c.name;
        EXPECT_TRUE(view->OnKeyDown({ContextMenu, {}})) << c.name;
        ASSERT_EQ(host->menus, std::vector<ViewHit>{c.menu}) << c.name;
        EXPECT_EQ(view->GetHitArch(), c.arch) << c.name;
        // The menu point is given in device units, so Under maps it back to logical millimetres
        // before checking that it lies over its item.
        EXPECT_TRUE(IsOverItsItem(*doc, c.menu, c.arch, Under(host->menuPoints[0]))) << c.name;
    }
}

TEST_F(ViewInteractionTest, EscapeWithoutASelectedLoadIsLeftToTheWindow)
{
    Open("single-arch.brg");
    AddVehicle(*doc, 3000);
    // With no selected load, Escape is not consumed, so the window gets it.
    EXPECT_FALSE(view->OnKeyDown({ViewKey::Escape, {}}));
    view->SetSelectedLoad(0);
    EXPECT_TRUE(view->OnKeyDown({ViewKey::Escape, {}}));
    EXPECT_EQ(view->GetSelectedLoad(), -1);
}

// ---- zoom ----

TEST_F(ViewInteractionTest, ZoomStepsStopAtTheLimits)
{
    struct Case {
        double from;
        bool in;
        double to;
        int changes;
    };
    // Steps are 0.1 within 1 to 10: 9.95 in stops at 10 and 1.05 out at 1.0; at 10 zooming in does
    // nothing, while at 1.0 zooming out still counts one change and one combo update.
    const Case cases[] = {{9.95, true, 10.0, 1},
                          {1.05, false, 1.0, 1},
                          {10.0, true, 10.0, 0},
                          {1.0, false, 1.0, 1},
                          {2.0, true, 2.1, 1}};
    for (const Case& c : cases) {
        Open("single-arch.brg");
        host->zoom = c.from;
        if (c.in)
            view->ZoomIn(CPoint{500, 500});
        else
            view->ZoomOut(CPoint{500, 500});
        EXPECT_DOUBLE_EQ(host->zoom, c.to) << c.from;
        // The combo box is updated exactly as often as the zoom changes.
        EXPECT_EQ(host->zoomChanges, c.changes) << c.from;
        EXPECT_EQ(host->comboUpdates, c.changes) << c.from;
    }
}

TEST_F(ViewInteractionTest, WheelZoomsWithShiftOrControlAndScrollsOtherwise)
{
    struct Case {
        ViewModifiers modifiers;
        int delta;
        bool consumed;
        double zoom;
    };
    // Shift or Control with a delta of ±120 zooms one 0.1 step and is consumed; a plain wheel is
    // left to the window for scrolling and keeps 2.0.
    const Case cases[] = {{{false, true}, 120, true, 2.1},   {{true, false}, 120, true, 2.1},
                          {{false, true}, -120, true, 1.9},  {{true, false}, -120, true, 1.9},
                          {{false, false}, 120, false, 2.0}, {{false, false}, -120, false, 2.0}};
    for (const Case& c : cases) {
        Open("single-arch.brg");
        host->zoom = 2.0;
        EXPECT_EQ(view->OnMouseWheel({CPoint{400, 300}, c.delta, c.modifiers}), c.consumed);
        EXPECT_DOUBLE_EQ(host->zoom, c.zoom);
    }
}

TEST_F(ViewInteractionTest, ZoomKeepsTheModelPointUnderTheCursor)
{
    Open("three-span.brg");
    const CPoint cursor{1300, 400};
    // The model point under the cursor at the start; each zoom step must leave it within 1 device
    // unit of the cursor.
    const CPoint model = Under(cursor);
    for (int turn = 0; turn < 12; ++turn) {
        view->OnMouseWheel({cursor, 120, {false, true}});
        const CPoint shown = host->GetScreenMapping().LogicalToDevice(model);
        EXPECT_LE(std::abs(shown.x - cursor.x), 1) << "turn " << turn;
        EXPECT_LE(std::abs(shown.y - cursor.y), 1) << "turn " << turn;
    }
    // Twelve steps out undo the twelve steps in and come back to exactly 1.0.
    for (int turn = 0; turn < 12; ++turn)
        view->OnMouseWheel({cursor, -120, {true, false}});
    EXPECT_DOUBLE_EQ(host->zoom, 1.0);
}

// ---- MoveLoad ----

TEST_F(ViewInteractionTest, MoveLoadRefusesAnIndexOutsideTheActiveLoads)
{
    Open("single-arch.brg");
    AddVehicle(*doc, 3000);
    // With a single load, indices 1 and −1 throw std::invalid_argument.
    EXPECT_THROW(view->MoveLoad(1, 0), std::invalid_argument);
    EXPECT_THROW(view->MoveLoad(-1, 0), std::invalid_argument);
    // A valid index sets the position directly to 4321.
    view->MoveLoad(0, 4321);
    EXPECT_EQ(doc->GetActiveLoad(0).GetPosition(), 4321);
}

// The enable and check rules of the view's commands and the commands without a dialog, on the
// one-span and the three-span example bridges.
#include <gtest/gtest.h>

#include <map>

#include "commands/CommandIds.h"
#include "commands/ViewCommands.h"
#include "view/ViewTestSupport.h"

using namespace CommandIds;
using namespace view_test;

namespace {

// Each Open loads an example bridge through the base fixture, then remakes the commands object
// over the new document and view. It also resets two slot sets: `all` offers every dialog and
// handles every command, and `none` offers and handles nothing. Tests that call Open inside a loop
// therefore start each pass fresh.
class ViewCommandsTest : public ViewLogicTest {
protected:
    void Open(const char* example)
    {
        ViewLogicTest::Open(example);
        // Built from the document and view that the base Open has just created, so it has to come
        // after that call.
        commands = std::make_unique<CViewCommands>(*doc, *view);
        all.available = [](ViewDialog) { return true; };
        all.handled = [](unsigned) { return true; };
        none.available = [](ViewDialog) { return false; };
        none.handled = [](unsigned) { return false; };
    }
    CommandState State(unsigned id, const ViewDialogSlots& slots)
    {
        // GetState gives no value for ids the view does not own. Every id asked for here is
        // expected to be the view's, so a missing state fails at this check, and the fallback
        // {false, -2} lets the test go on with a disabled state.
        const std::optional<CommandState> state = commands->GetState(id, slots);
        EXPECT_TRUE(state.has_value()) << id;
        return state.value_or(CommandState{false, -2});
    }
    // Asks with `all`, so only the document and selection decide, not whether a dialog is offered.
    bool Enabled(unsigned id) { return State(id, all).enabled; }
    // A vehicle with the given number of 4 t axles 1500 mm apart, selected, its axle hit.
    void SelectVehicle(int axleCount, int hitAxle)
    {
        std::vector<std::pair<int, double>> axles;
        // Axle i sits 1500 * i along the vehicle, so three axles lie at 0, 1500 and 3000, each
        // given 4.0.
        for (int i = 0; i < axleCount; ++i)
            axles.push_back({1500 * i, 4.0});
        // AddVehicle's return value is used as the load index to select.
        view->SetSelectedLoad(AddVehicle(*doc, 4000, axles));
        const CAxle& axle =
            doc->GetActiveLoad(view->GetSelectedLoad()).GetAxle(hitAxle < 0 ? 0 : hitAxle);
        // For hitAxle -1 the click uses axle 0's wheel centre moved 500 along x, which falls on
        // the vehicle between its wheels. Otherwise it lands on the chosen axle's centre. Either
        // way the click is 200 above the wheel centre.
        const double x = axle.GetWheelCentre().x + (hitAxle < 0 ? 500 : 0);
        view->OnRightButtonDown(At(x, axle.GetWheelCentre().y + 200));
    }

    std::unique_ptr<CViewCommands> commands;
    ViewDialogSlots all;
    ViewDialogSlots none;
};

} // namespace

TEST_F(ViewCommandsTest, CommandsOfOtherTargetsAreNotTheViews)
{
    Open("single-arch.brg");
    // Commands owned by other windows, and an id with no record, get no state at all, even with
    // every dialog offered.
    for (unsigned id : {FILE_NEW, FILE_OPEN, FILE_PRINT, FILE_PRINT_PREVIEW, EDIT_COPY,
                        SUPPORT_WEBSITE, SUPPORT_MAIL, WINDOW_NEW, VIEW_TOOLBAR, 12345u})
        EXPECT_FALSE(commands->GetState(id, all).has_value()) << id;
}

// Each dialog command stands disabled while nobody provides its dialog, or, for a command
// that only runs a dialog, while nobody runs it.
TEST_F(ViewCommandsTest, ADialogNobodyProvidesDisablesItsCommands)
{
    // Pairs each dialog command with the one dialog kind it needs. Several commands can share one
    // kind, as the property-sheet pages and the two results commands do.
    const std::map<unsigned, ViewDialog> kinds = {
        {EDIT_DETAILS, ViewDialog::PropertySheet},
        {EDIT_ARCH, ViewDialog::PropertySheet},
        {EDIT_PIER, ViewDialog::PropertySheet},
        {EDIT_ABUTMENT, ViewDialog::PropertySheet},
        {EDIT_FILL, ViewDialog::PropertySheet},
        {EDIT_BACKING, ViewDialog::PropertySheet},
        {EDIT_ROAD, ViewDialog::PropertySheet},
        {ADD_LOAD, ViewDialog::LoadCases},
        {SET_LOAD_POSITION, ViewDialog::LoadPosition},
        {AUTORUN, ViewDialog::AutorunSelection},
        {OPTIONS, ViewDialog::Options},
        {SHOW_RESULTS, ViewDialog::ReportWindow},
        {SHOW_RESULTS_WINDOW, ViewDialog::ReportWindow},
        {MODIFY_ARCH, ViewDialog::ArchModify},
        {ADJUST_THRUST, ViewDialog::ThrustModify},
        {MODIFY_STRUCTURE, ViewDialog::StructureModify},
        {MODIFY_SAFETY_FACTORS, ViewDialog::SafetyFactorsModify},
    };
    // The custom distribution mode also keeps DISTRIBUTION_PARAMETERS enabled, so the second loop
    // tests only the slot gating.
    Open("measured-arch.brg"); // custom distribution mode
    for (const auto& [id, kind] : kinds) {
        EXPECT_TRUE(State(id, all).enabled) << id;
        EXPECT_FALSE(State(id, none).enabled) << id;
        // Withholds only this command's kind, so a disabled result shows that the command depends
        // on that very kind and is not merely cut off by `none`.
        ViewDialogSlots allBut = all;
        allBut.available = [missing = kind](ViewDialog k) { return k != missing; };
        EXPECT_FALSE(State(id, allBut).enabled) << id;
    }
    // These three commands have no ViewDialog kind; they are gated by handled(id), and each is
    // withheld one id at a time.
    for (unsigned id : {SEGMENT_COUNT, NOTES, DISTRIBUTION_PARAMETERS}) {
        EXPECT_TRUE(State(id, all).enabled) << id;
        EXPECT_FALSE(State(id, none).enabled) << id;
        ViewDialogSlots allBut = all;
        allBut.handled = [missing = id](unsigned k) { return k != missing; };
        EXPECT_FALSE(State(id, allBut).enabled) << id;
    }
    ViewDialogSlots noResults = all;
    // AUTORUN also needs the results dialog: with its selection dialog offered but AutorunResults
    // withheld, it stays disabled.
    noResults.available = [](ViewDialog k) { return k != ViewDialog::AutorunResults; };
    EXPECT_FALSE(State(AUTORUN, noResults).enabled);
}

TEST_F(ViewCommandsTest, AnIncompleteBridgeKeepsOnlyThePagesAndTheViewCommands)
{
    // Opens no example, so the document holds no bridge. The `all` slots are set up here because
    // the fixture's Open is skipped.
    doc = std::make_unique<CTolvanDoc>();
    host = std::make_unique<FakeHost>(*doc);
    view = std::make_unique<CViewInteraction>(*doc, *host);
    commands = std::make_unique<CViewCommands>(*doc, *view);
    all.available = [](ViewDialog) { return true; };
    all.handled = [](unsigned) { return true; };
    // These need a complete bridge and stay disabled.
    for (unsigned id :
         {EDIT_DETAILS, SEGMENT_COUNT, NOTES, ADD_LOAD, REMOVE_ALL_LOADS, DISTRIBUTION_PARAMETERS,
          PASSIVE_PRESSURE, VIEW_PIER_SEGMENTS, ADJUST_THRUST})
        EXPECT_FALSE(Enabled(id)) << id;
    // These stay enabled on the empty document.
    for (unsigned id : {EDIT_ARCH, EDIT_ROAD, CLEAR_ENVELOPE, SHOW_RESULTS_WINDOW, OPTIONS, ZOOM_IN,
                        ZOOM_OUT, VIEW_ENVELOPE, MODIFY_STRUCTURE, MODIFY_ARCH})
        EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(ViewCommandsTest, ThePierCommandsNeedMoreThanOneSpan)
{
    for (const char* example : {"single-arch.brg", "three-span.brg"}) {
        Open(example);
        // Single-arch has one arch and three-span more than one, so the pier commands are expected
        // to be off for the first and on for the second.
        const bool piers = doc->GetModifiedStructure().GetArchCount() > 1;
        EXPECT_EQ(Enabled(FIND_WORST_POSITION_PIER), piers) << example;
        EXPECT_EQ(Enabled(VIEW_PIER_SEGMENTS), piers) << example;
        EXPECT_EQ(Enabled(VIEW_PIER_MIDDLE_THIRD), piers) << example;
        EXPECT_TRUE(Enabled(FIND_WORST_POSITION)) << example;
        // True shape points stay grey on both examples and are enabled only on the measured bridge
        // below.
        EXPECT_FALSE(Enabled(VIEW_TRUE_SHAPE_POINTS)) << example;
    }
    Open("measured-arch.brg");
    EXPECT_TRUE(Enabled(VIEW_TRUE_SHAPE_POINTS));
}

TEST_F(ViewCommandsTest, AxleCommandsFollowTheVehicleAndTheAxleHit)
{
    struct Case {
        int axles;
        int hit; // -1: on the vehicle between its wheels
        bool liftOff;
        bool changeDirection;
    };
    // By this table, lift-off is enabled on either axle of a two-axle vehicle and on the end axles
    // of a three-axle one. It is off for the middle axle of three, for axle 0 of four, for a
    // single axle, and for a hit between the wheels. Changing direction is enabled for every
    // vehicle here except the one-axle vehicle.
    const Case cases[] = {{1, 0, false, false}, {2, 0, true, true},  {2, 1, true, true},
                          {3, 0, true, true},   {3, 1, false, true}, {3, 2, true, true},
                          {4, 0, false, true},  {2, -1, false, true}};
    for (const Case& c : cases) {
        Open("single-arch.brg");
        SelectVehicle(c.axles, c.hit);
        // Guards the click geometry: if the click missed the intended axle, the state checks below
        // would test another case.
        ASSERT_EQ(view->GetHitAxle(), c.hit) << c.axles << " axles, hit " << c.hit;
        // The check part is 0 because no axle has been lifted yet.
        EXPECT_EQ(State(AXLE_LIFT_OFF, all), (CommandState{c.liftOff, 0}))
            << c.axles << " axles, hit " << c.hit;
        EXPECT_EQ(Enabled(CHANGE_DIRECTION), c.changeDirection) << c.axles;
    }
}

TEST_F(ViewCommandsTest, LiftOffChecksAndTurnsTheHitAxle)
{
    Open("single-arch.brg");
    SelectVehicle(2, 1);
    // The first run lifts axle 1 of load 0 and sets the check to 1; the second run lowers it
    // again.
    ASSERT_TRUE(commands->Run(AXLE_LIFT_OFF));
    EXPECT_TRUE(doc->IsAxleLifted(0, 1));
    EXPECT_EQ(State(AXLE_LIFT_OFF, all), (CommandState{true, 1}));
    commands->Run(AXLE_LIFT_OFF);
    EXPECT_FALSE(doc->IsAxleLifted(0, 1));
}

TEST_F(ViewCommandsTest, LoadCommandsWithoutAValidSelection)
{
    Open("single-arch.brg");
    // Single-arch starts with no active loads, so removing all loads is disabled.
    EXPECT_FALSE(Enabled(REMOVE_ALL_LOADS));
    EXPECT_FALSE(Enabled(CHANGE_DIRECTION));
    EXPECT_EQ(State(AXLE_LIFT_OFF, all), (CommandState{false, 0}));
    AddVehicle(*doc, 3000);
    // Index 3 names no load, since only one load exists. Removing loads becomes possible, but the
    // axle and direction commands stay off without a valid selection.
    view->SetSelectedLoad(3);
    EXPECT_TRUE(Enabled(REMOVE_ALL_LOADS));
    EXPECT_TRUE(Enabled(REMOVE_LOAD));
    EXPECT_FALSE(Enabled(CHANGE_DIRECTION));
    EXPECT_EQ(State(AXLE_LIFT_OFF, all), (CommandState{false, 0}));
}

TEST_F(ViewCommandsTest, RemovingALoadKeepsTheSelectionIndex)
{
    Open("single-arch.brg");
    AddVehicle(*doc, 1000);
    AddVehicle(*doc, 5000);
    view->SetSelectedLoad(1);
    // After the remove one load is left. The selected index stays 1, while GetValidSelection gives
    // -1 because index 1 no longer names a load.
    commands->Run(REMOVE_LOAD);
    EXPECT_EQ(doc->GetActiveLoadCount(), 1);
    EXPECT_EQ(view->GetSelectedLoad(), 1);
    EXPECT_EQ(view->GetValidSelection(), -1);
}

TEST_F(ViewCommandsTest, ChangingDirectionReversesTheSelectedLoad)
{
    Open("single-arch.brg");
    view->SetSelectedLoad(AddVehicle(*doc, 3000));
    commands->Run(CHANGE_DIRECTION);
    EXPECT_EQ(doc->GetActiveLoad(0).GetDirection(), -1);
}

TEST_F(ViewCommandsTest, PassivePressureBelongsToASingleSpanWithoutThrustAdjustment)
{
    Open("three-span.brg");
    // Three spans keep passive pressure grey; a single span enables it unchecked until a thrust
    // adjustment is set.
    EXPECT_EQ(State(PASSIVE_PRESSURE, all), (CommandState{false, 0}));
    Open("single-arch.brg");
    EXPECT_EQ(State(PASSIVE_PRESSURE, all), (CommandState{true, 0}));
    doc->SetThrustAdjustment(0, 1, 1.0, 0.0, 0.5);
    EXPECT_EQ(State(PASSIVE_PRESSURE, all), (CommandState{false, 0}));
}

TEST_F(ViewCommandsTest, PassivePressureTurnsBothStructuresAndRestartsTheEnvelopes)
{
    Open("single-arch.brg");
    AddVehicle(*doc, 1000);
    // Moving the load spreads the envelope over two positions, so the check below shows that
    // toggling restarted it.
    view->MoveLoad(0, 6000); // the envelope now spans two positions
    commands->Run(PASSIVE_PRESSURE);
    EXPECT_TRUE(doc->GetModifiedStructure().IsPassivePressureOn());
    EXPECT_TRUE(doc->GetCurrentStructure().GetPassivePressureSwitch());
    EXPECT_EQ(commands->GetPassivePressureShown(), 1);
    EXPECT_EQ(State(PASSIVE_PRESSURE, all), (CommandState{true, 1}));
    const CArch& arch = *doc->GetModifiedStructure().GetArch(0);
    // After toggling, the envelope extremes equal the final line's limits, which means it started
    // again from the current line.
    EXPECT_EQ(arch.GetEnvelope().GetUpperExtremes(), arch.GetFinal().line.GetUpperLimits());
    EXPECT_EQ(arch.GetEnvelope().GetLowerExtremes(), arch.GetFinal().line.GetLowerLimits());
    commands->Run(PASSIVE_PRESSURE);
    EXPECT_FALSE(doc->GetModifiedStructure().IsPassivePressureOn());
    EXPECT_FALSE(doc->GetCurrentStructure().GetPassivePressureSwitch());
    EXPECT_EQ(commands->GetPassivePressureShown(), 0);
}

TEST_F(ViewCommandsTest, AdjustThrustFollowsPassivePressureAndTheHitArchsSlot)
{
    Open("single-arch.brg");
    ViewDialogSlots dialogs = all;
    // An empty thrustModify means no dialog is open, so the command is enabled. {true} means arch
    // 0's dialog is open, which disables it until that dialog closes. Passive pressure disables it
    // whatever the slots say.
    EXPECT_TRUE(State(ADJUST_THRUST, dialogs).enabled); // no slots yet
    dialogs.thrustModify = {true};
    EXPECT_FALSE(State(ADJUST_THRUST, dialogs).enabled);
    dialogs.thrustModify = {false};
    EXPECT_TRUE(State(ADJUST_THRUST, dialogs).enabled);
    commands->Run(PASSIVE_PRESSURE);
    EXPECT_FALSE(State(ADJUST_THRUST, dialogs).enabled);

    Open("three-span.brg");
    // The click hits arch 1, so only entry 1 of the slots counts: {false, true, false} disables
    // the command, and {true, false, true} enables it.
    view->OnRightButtonDown(At(11000, 2725));
    ASSERT_EQ(view->GetHitArch(), 1);
    dialogs = all;
    dialogs.thrustModify = {false, true, false};
    EXPECT_FALSE(State(ADJUST_THRUST, dialogs).enabled);
    dialogs.thrustModify = {true, false, true};
    EXPECT_TRUE(State(ADJUST_THRUST, dialogs).enabled);
    EXPECT_TRUE(State(MODIFY_ARCH, dialogs).enabled);
}

TEST_F(ViewCommandsTest, SingleDialogCommandsWaitForTheirDialogToClose)
{
    Open("single-arch.brg");
    ViewDialogSlots dialogs = all;
    // Marks each of these single dialogs as already open, so its command waits until it closes.
    dialogs.autorunResults = true;
    dialogs.structureModify = true;
    dialogs.safetyFactorsModify = true;
    EXPECT_FALSE(State(AUTORUN, dialogs).enabled);
    EXPECT_FALSE(State(MODIFY_STRUCTURE, dialogs).enabled);
    EXPECT_FALSE(State(MODIFY_SAFETY_FACTORS, dialogs).enabled);
    EXPECT_TRUE(State(AUTORUN, all).enabled);
}

TEST_F(ViewCommandsTest, DistributionParametersOnlyInTheCustomMode)
{
    Open("single-arch.brg");
    EXPECT_FALSE(Enabled(DISTRIBUTION_PARAMETERS));
    Open("measured-arch.brg");
    EXPECT_TRUE(Enabled(DISTRIBUTION_PARAMETERS));
}

// The check mark is the flag; a grey item leaves the flag as it is.
TEST_F(ViewCommandsTest, DisplaySwitchesTurnOverWhileTheirItemIsEnabled)
{
    struct Case {
        unsigned id;
        // Reads the matching display flag from the document through a member-function pointer.
        int (CTolvanDoc::*get)() const;
    };
    const Case cases[] = {{VIEW_ENVELOPE, &CTolvanDoc::GetShowEnvelope},
                          {VIEW_STRESS_INDICATORS, &CTolvanDoc::GetShowStressIndicators},
                          {VIEW_LOAD_WHEELS, &CTolvanDoc::GetShowLoadWheels},
                          {VIEW_ARCH_SEGMENTS, &CTolvanDoc::GetShowArchSegments},
                          {VIEW_PIER_SEGMENTS, &CTolvanDoc::GetShowPierSegments},
                          {VIEW_PIER_MIDDLE_THIRD, &CTolvanDoc::GetShowPierMiddleThird},
                          {VIEW_TRUE_SHAPE_POINTS, &CTolvanDoc::GetShowTrueShapePoints},
                          {VIEW_HINGES, &CTolvanDoc::GetShowHinges},
                          {VIEW_FORCE_VECTORS, &CTolvanDoc::GetShowForceVectors}};
    for (const char* example : {"single-arch.brg", "three-span.brg"}) {
        Open(example);
        for (const Case& c : cases) {
            const int before = (doc.get()->*c.get)();
            // Asked with `none`, so the dialog slots play no part. On single-arch the pier
            // switches and true shape points are grey, so their flag must stay as it is.
            const CommandState state = State(c.id, none);
            EXPECT_EQ(state.check, before) << c.id;
            // ToggleMenuCheck gives the check that will follow, for example 0 becomes 1 while
            // enabled and 0 stays 0 while grey. The flag read after Run changes at most once, so
            // this call only computes the value and does not change it.
            EXPECT_EQ(commands->ToggleMenuCheck(c.id, before), state.enabled ? 1 - before : before);
            commands->Run(c.id);
            EXPECT_EQ((doc.get()->*c.get)(), state.enabled ? 1 - before : before)
                << example << " " << c.id;
        }
    }
}

TEST_F(ViewCommandsTest, ClearEnvelopeRestartsEveryEnvelopeFromTheCurrentLine)
{
    Open("three-span.brg");
    AddVehicle(*doc, 1000);
    // Moves the load onto the spans so the envelopes widen before being cleared.
    view->MoveLoad(0, 12000);
    commands->Run(CLEAR_ENVELOPE);
    // Clearing restarts the envelope of each of the three arches from its current final line.
    for (int i = 0; i < 3; ++i) {
        const CArch& arch = *doc->GetModifiedStructure().GetArch(i);
        EXPECT_EQ(arch.GetEnvelope().GetUpperExtremes(), arch.GetFinal().line.GetUpperLimits());
        EXPECT_EQ(arch.GetEnvelope().GetLowerExtremes(), arch.GetFinal().line.GetLowerLimits());
    }
}

// Autorun: the rows against direct rolls, the worst cases, what a run leaves in the document,
// the row actions and the staleness check.
#include "input/dialogs/LogDlgLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/RollingExtent.h"
#include "assessment/StructureAssessment.h"
#include "document/TolvanDoc.h"
#include "input/grid/TableGrid.h"
#include "model/Envelope.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"
#include "support/AutorunTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"
#include "support/TestBridges.h"

using namespace autorun_test;
using test_bridges::SingleArchBridge;
using test_bridges::ThreeSpanBridge;

namespace {

// Records what the dialog would show besides its table.
class RecordingView : public ILogDlgView {
public:
    // Counts every repaint the logic asks for.
    void Repaint() override { ++repaints; }
    // Keeps every status in order, so back() is the latest one.
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    // Keeps the last visibility the logic set for the rerun control.
    void ShowRerun(bool visible) override { rerunVisible = visible; }

    int repaints = 0;
    std::vector<std::string> statuses;
    bool rerunVisible = true;
};

using AutorunRow = std::array<std::string, AUTORUN_COLUMN_COUNT>;

// Records the last value each callback received; -1 means it was never called.
struct Links {
    int passiveShown = -1;
    int selectedLoad = -1;
    // The callbacks capture this object, so it has to stay in place while the logic holds them.
    AutorunViewLinks Make()
    {
        return {[this](int shown) { passiveShown = shown; },
                [this](int index) { selectedLoad = index; }};
    }
};

// A document with a bridge, an Autorun selection and the results dialog's logic over it.
struct Autorun {
    CTolvanDoc doc;
    CTableGrid table{MessagesInUse()};
    RecordingView view;
    Links links;
    std::unique_ptr<CLogDlgLogic> logic;

    // The default roll is RollAutorunCase; tests pass a scripted or recording roll in its place.
    Autorun(const CStructure& bridge, std::vector<std::unique_ptr<CLoad>> vehicles,
            AutorunRoll roll = RollAutorunCase)
    {
        StageBridge(doc, bridge);
        SelectForAutorun(doc, std::move(vehicles));
        logic = std::make_unique<CLogDlgLogic>(doc, table, view, links.Make(), std::move(roll));
        // The columns are set up before any run fills rows.
        logic->SetupColumns();
    }
    int RowCount() const { return table.GetRowCount(); }
    // Reads the full text of each column of row r; EXPECT_LT reports a row past the end.
    AutorunRow Row(int r) const
    {
        EXPECT_LT(r, table.GetRowCount());
        AutorunRow row;
        for (int c = 0; c < AUTORUN_COLUMN_COUNT; ++c)
            row[static_cast<std::size_t>(c)] = table.GetFullCellText(r, c);
        return row;
    }
    int SelectedRow() { return table.GetCurrentRow(); }
    double FirstRoadX() const
    {
        return doc.GetModifiedStructure().GetRoad()->GetOverlayBaseLine().front().x;
    }
};

// Makes count identical two-axle vehicles named V0, V1 and so on, so the rows of each case can be
// told apart by name.
std::vector<std::unique_ptr<CLoad>> Vehicles(int count)
{
    std::vector<std::unique_ptr<CLoad>> vehicles;
    for (int i = 0; i < count; ++i)
        vehicles.push_back(NamedVehicle("V" + std::to_string(i), {{0, 5.0}, {1500, 5.0}}));
    return vehicles;
}

// ---- rows against a direct roll ----

struct DirectRollCase {
    const char* name;
    std::function<std::unique_ptr<CStructure>()> bridge;
};

void PrintTo(const DirectRollCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutorunRows : public ::testing::TestWithParam<DirectRollCase> {};

// The case rolled by itself on a copy of the modified structure with passive pressure off and
// the current factors.
RollLoadOutputs DirectRoll(const CTolvanDoc& doc, const CLoad& entry, bool& ok)
{
    // A copy, so that this roll leaves the document's structure as the run left it.
    CStructure s = doc.GetModifiedStructure();
    // The structure is analysed with the modified factors before it is rolled.
    StructureAssessment(s).Analyse({}, doc.GetModifiedFactors());
    s.SetPassivePressure(false);
    const Polyline& line = s.GetRoad()->GetOverlayBaseLine();
    // The roll works on its own copy of the entry, not on the document's selection.
    CLoad load(entry);
    const std::vector<CLoad*> loads{&load};
    RollLoadOutputs out;
    // The roll runs from the first road x rounded down to a multiple of 100 to the last one
    // rounded up; a road from 250 to 9870 rolls from 200 to 9900. ok is whether the roll
    // succeeded.
    ok = StructureAssessment(s).RollLoad(
        doc.GetCurrentFactors(), RoundDownToMultiple(static_cast<int>(line.front().x), 100),
        RoundUpToMultiple(static_cast<int>(line.back().x), 100), loads, 0, ROLLING_LOAD_STEP, out);
    return out;
}

TEST_P(AutorunRows, EachRowIsADirectRollOfItsCase)
{
    ScriptedMessageService messages;
    std::vector<std::unique_ptr<CLoad>> vehicles;
    vehicles.push_back(NamedVehicle("Light pair", {{0, 2.0}, {1200, 2.0}}));
    vehicles.push_back(NamedVehicle("Tipper", {{0, 6.0}, {1300, 9.0}, {2600, 9.0}}));
    vehicles.push_back(NamedVehicle("Crane", {{0, 300.0}}));
    vehicles.push_back(NamedVehicle("Heavy pair", {{0, 20.0}, {1500, 20.0}}));
    Autorun run(*GetParam().bridge(), std::move(vehicles));
    run.logic->RunAutorun();

    const int spans = run.doc.GetModifiedStructure().GetArchCount();
    const int entries = run.doc.GetAutorunLoadCount();
    // Four vehicles give five entries.
    ASSERT_EQ(entries, 5); // the tipper runs both ways
    // On more than one span each entry has an arch row at 2c followed by its pier row at 2c+1; on
    // one span row c is entry c.
    ASSERT_EQ(run.RowCount(), spans == 1 ? entries : 2 * entries);
    EXPECT_EQ(run.logic->HasPierRows(), spans > 1);
    for (int c = 0; c < entries; ++c) {
        CLoad& entry = run.doc.GetAutorunLoad(c);
        bool ok = false;
        const RollLoadOutputs out = DirectRoll(run.doc, entry, ok);
        const AutorunRow arch = run.Row(spans == 1 ? c : 2 * c);
        SCOPED_TRACE(entry.GetName() + (entry.GetDirection() == -1 ? " left" : " right"));
        EXPECT_EQ(arch[LOAD_CASE_COLUMN], entry.GetName());
        EXPECT_EQ(arch[DIRECTION_COLUMN], entry.GetDirection() == -1 ? "Left" : "Right");
        EXPECT_EQ(arch[POSITION_COLUMN], FormatText("%.0f", out.worstPosition));
        EXPECT_EQ(arch[RESULT_COLUMN], GetLoadCaseResultText(out.result));
        EXPECT_EQ(arch[WHERE_COLUMN],
                  spans == 1 ? "In arch" : FormatText("In arch %d", out.archIndex + 1));
        // The offset is shown only after a successful roll; a failed roll shows "--".
        EXPECT_EQ(arch[OFFSET_COLUMN], ok ? FormatText("%.2f", out.offsetProportion) : "--");
        EXPECT_EQ(arch[WIDTH_COLUMN], std::to_string(out.minEffectiveWidth));
        if (spans == 1)
            continue;
        const AutorunRow pier = run.Row(2 * c + 1);
        EXPECT_EQ(pier[LOAD_CASE_COLUMN], "");
        EXPECT_EQ(pier[POSITION_COLUMN], FormatText("%.0f", out.worstPierPosition));
        EXPECT_EQ(pier[WHERE_COLUMN], "In pier");
        // On a pier row the offset column holds the pier utilisation.
        EXPECT_EQ(pier[OFFSET_COLUMN], ok ? FormatText("%.2f", out.pierUtilisation) : "--");
        EXPECT_EQ(pier[BACKING_COLUMN], "--");
        // A failed roll makes the pier row "Thrust Fail"; otherwise it reads "Adjust" above a
        // utilisation of 1.0 and "OK" at or below it.
        EXPECT_EQ(pier[RESULT_COLUMN],
                  !ok ? "Thrust Fail" : (out.pierUtilisation > 1.0 ? "Adjust" : "OK"));
        EXPECT_EQ(pier[WIDTH_COLUMN], std::to_string(out.pierMinEffectiveWidth));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bridges, AutorunRows,
    ::testing::Values(DirectRollCase{"OneSpan", [] { return SingleArchBridge(); }},
                      DirectRollCase{"ThreeSpans", [] { return ThreeSpanBridge(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the real roll: the light vehicle passes in the arch while the three-span bridge's pier
// already asks for adjustment.
TEST(AutorunRows, ThePierOfTheThreeSpanBridgeNeedsAdjustingUnderAnyVehicle)
{
    ScriptedMessageService messages;
    Autorun run(*ThreeSpanBridge(), Vehicles(1));
    run.logic->RunAutorun();
    EXPECT_EQ(run.Row(0)[RESULT_COLUMN], "OK");
    EXPECT_EQ(run.Row(1)[RESULT_COLUMN], "Adjust");
}

// ---- rows and worst cases from scripted rolls ----

struct PierRowCase {
    // As the tests use it, the outcome gives in order whether the roll succeeds, the position, the
    // offset, the backing, the pier utilisation, the pier position and, optionally, the arch
    // result.
    Outcome outcome;
    const char* result;
    const char* utilisation;
};

TEST(AutorunRows, PierRowsAdjustOnlyAboveAUtilisationOfOne)
{
    // 1.004 prints as "1.00" but still reads "Adjust", because the verdict compares the value, not
    // its rounded text. 1.0 itself stays "OK".
    const PierRowCase cases[] = {
        {{true, 100, 0.2, -1, 0.5, 300}, "OK", "0.50"},
        {{true, 100, 0.2, -1, 1.0, 300}, "OK", "1.00"},
        {{true, 100, 0.2, -1, 1.004, 300}, "Adjust", "1.00"},
        {{false, 100, 0.2, -1, 1.5, 300}, "Thrust Fail", "--"},
    };
    for (const PierRowCase& c : cases) {
        ScriptedMessageService messages;
        Autorun run(*ThreeSpanBridge(), Vehicles(1), Scripted({c.outcome}));
        run.logic->RunAutorun();
        SCOPED_TRACE(c.result);
        EXPECT_EQ(run.Row(1)[RESULT_COLUMN], c.result);
        EXPECT_EQ(run.Row(1)[OFFSET_COLUMN], c.utilisation);
        // The pier row shows the scripted pier position, 300.
        EXPECT_EQ(run.Row(1)[POSITION_COLUMN], "300");
        EXPECT_EQ(run.Row(1)[WIDTH_COLUMN], "3900");
    }
}

TEST(AutorunRows, ArchRowsShowTheProportionsOnlyAfterASuccessfulRoll)
{
    struct Case {
        Outcome outcome;
        const char* offset;
        const char* backing;
    };
    // A backing of -1 prints as "--" while 0.0 prints as "0.00"; 0.456 rounds to "0.46". A failed
    // roll hides both offset and backing.
    const Case cases[] = {
        {{true, -2800, 0.456, 0.0, 0, 0}, "0.46", "0.00"},
        {{true, -2800, 0.456, -1.0, 0, 0}, "0.46", "--"},
        {{true, 6100, 1.2, 0.333, 0, 0}, "1.20", "0.33"},
        {{false, 6100, 1.2, 0.333, 0, 0}, "--", "--"},
    };
    for (const Case& c : cases) {
        ScriptedMessageService messages;
        Autorun run(*SingleArchBridge(), Vehicles(1), Scripted({c.outcome}));
        run.logic->RunAutorun();
        const AutorunRow row = run.Row(0);
        EXPECT_EQ(row[POSITION_COLUMN], FormatText("%.0f", c.outcome.position));
        EXPECT_EQ(row[OFFSET_COLUMN], c.offset);
        EXPECT_EQ(row[BACKING_COLUMN], c.backing);
        EXPECT_EQ(row[WHERE_COLUMN], "In arch");
        EXPECT_EQ(row[WIDTH_COLUMN], "4100");
    }
}

TEST(AutorunRows, ResultCellsTakeTheColoursOfTheirVerdict)
{
    struct Case {
        int row;
        const char* text;
        COLORREF background;
        COLORREF colour;
        GridFont font;
    };
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF lilac = RGB(247, 219, 255);
    const COLORREF pink = RGB(255, 219, 219);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    const COLORREF red = RGB(255, 0, 0);
    // Four vehicles on three spans give eight rows. V0's arch is OK and its pier at 1.2 needs
    // adjusting. V1 is Inspect with its pier at 0.7 OK. V2 fails with its pier at 1.7 needing
    // adjusting. V3's roll fails, so both its rows read "Thrust Fail".
    const Case cases[] = {
        {0, "OK", white, black, GridFont::List},
        {1, "Adjust", lilac, blue, GridFont::Bold},
        {2, "Inspect", lilac, blue, GridFont::Bold},
        {3, "OK", white, black, GridFont::List},
        {4, "Fail", pink, red, GridFont::Bold},
        {5, "Adjust", lilac, blue, GridFont::Bold},
        {6, "Thrust Fail", pink, red, GridFont::Bold},
        {7, "Thrust Fail", pink, red, GridFont::Bold},
    };
    ScriptedMessageService messages;
    Autorun run(*ThreeSpanBridge(), Vehicles(4),
                Scripted({{true, 100, 0.2, -1, 1.2, 300, LoadCaseResult::Ok},
                          {true, 100, 0.2, -1, 0.7, 300, LoadCaseResult::Inspect},
                          {true, 100, 0.2, -1, 1.7, 300, LoadCaseResult::Fail},
                          {false, 100, 0.2, -1, 0.2, 300}}));
    run.logic->RunAutorun();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(run.Row(c.row)[RESULT_COLUMN], c.text);
        EXPECT_EQ(run.table.OnGetCellBkColor(c.row, RESULT_COLUMN), c.background);
        EXPECT_EQ(run.table.OnGetCellTextColor(c.row, RESULT_COLUMN), c.colour);
        EXPECT_EQ(run.table.OnGetCellFont(c.row, RESULT_COLUMN), c.font);
    }
}

// ---- what a run does to the document and the view ----

TEST(AutorunRun, ShowsEachRowWhileItsCaseRollsAndFinishes)
{
    ScriptedMessageService messages;
    std::vector<std::string> seen;
    // Set only after run is built, because the lambda is copied into the logic before run exists.
    Autorun* current = nullptr;
    auto record = [&](CStructure&, const CFactors&, double, double, const std::vector<CLoad*>&,
                      RollLoadOutputs&) {
        // Records the state the user would see while each case is being rolled.
        const int rows = current->RowCount();
        seen.push_back(current->view.statuses.back() + " | " + std::to_string(rows) + " rows | " +
                       current->Row(rows - 2)[DIRECTION_COLUMN] + " | " +
                       current->Row(rows - 1)[LOAD_CASE_COLUMN] + " | " +
                       std::to_string(current->view.repaints) + " repaints");
        return true;
    };
    Autorun run(*ThreeSpanBridge(), Vehicles(2), record);
    current = &run;
    run.logic->RunAutorun();
    // Each case's arch and pier rows are added and painted before its roll, with "Processing..."
    // in the direction column and an empty pier row. The repaint count goes 1, 3, then 4 at the
    // end.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Processing load case 1 of 2 | 2 rows | Processing... |  | 1 repaints",
                        "Processing load case 2 of 2 | 4 rows | Processing... |  | 3 repaints"}));
    // After the last case, the status changes to the finish message and the rerun control is
    // visible.
    EXPECT_EQ(run.view.statuses.back(), "Autorun has finished.");
    EXPECT_EQ(run.view.repaints, 4);
    EXPECT_TRUE(run.view.rerunVisible);
}

TEST(AutorunRun, LeavesNoActiveLoadPassivePressureOffAndTheAdjustmentsAsTheyWere)
{
    ScriptedMessageService messages;
    CStructure bridge = *SingleArchBridge();
    // Passive pressure starts on, so the run's switching it off on the modified structure can be
    // seen.
    bridge.SetPassivePressure(true);
    Autorun run(bridge, Vehicles(2));
    // Switches a thrust adjustment on for arch 0; the run has to leave it as it finds it.
    run.doc.SetThrustAdjustment(0, 1, 0.9, 1.1, 0.5);
    run.doc.AddActiveLoadFromLibrary(0);
    const ThrustAdjustment before =
        run.doc.GetModifiedStructure().GetArch(0)->GetThrustAdjustment();
    ASSERT_EQ(before.active, 1);

    run.logic->RunAutorun();

    // The run clears the active loads and leaves the current structure's passive pressure
    // untouched.
    EXPECT_EQ(run.doc.GetActiveLoadCount(), 0);
    EXPECT_FALSE(run.doc.GetModifiedStructure().IsPassivePressureOn());
    EXPECT_TRUE(run.doc.GetCurrentStructure().IsPassivePressureOn());
    // Each view link was called with 0: passive pressure shown as off, and load index 0 selected.
    EXPECT_EQ(run.links.passiveShown, 0);
    EXPECT_EQ(run.links.selectedLoad, 0);
    EXPECT_EQ(run.doc.GetModifiedStructure().GetArch(0)->GetThrustAdjustment(), before);
    // The Autorun selection itself is kept.
    EXPECT_EQ(run.doc.GetAutorunLoadCount(), 2);
}

TEST(AutorunRun, RollsWithTheAdjustmentsSetAsideAndRestoresThemWhenARollThrows)
{
    ScriptedMessageService messages;
    std::vector<int> activeDuringRolls;
    int rolls = 0;
    auto roll = [&](CStructure& s, const CFactors&, double, double, const std::vector<CLoad*>&,
                    RollLoadOutputs&) {
        // Records whether the adjustment was active during each roll; the second roll then throws.
        activeDuringRolls.push_back(s.GetArch(0)->GetThrustAdjustment().active);
        if (++rolls == 2)
            throw std::invalid_argument("roll failed");
        return true;
    };
    Autorun run(*SingleArchBridge(), Vehicles(3), roll);
    run.doc.SetThrustAdjustment(0, 1, 0.9, 1.1, 0.5);
    const ThrustAdjustment before =
        run.doc.GetModifiedStructure().GetArch(0)->GetThrustAdjustment();

    EXPECT_THROW(run.logic->RunAutorun(), std::invalid_argument);

    // Both rolls ran with the adjustment inactive, although it was set active before the run.
    EXPECT_EQ(activeDuringRolls, (std::vector<int>{0, 0}));
    // Even after the throw, the adjustment is restored, the rerun control shown and the results
    // marked stale.
    EXPECT_EQ(run.doc.GetModifiedStructure().GetArch(0)->GetThrustAdjustment(), before);
    EXPECT_TRUE(run.view.rerunVisible);
    EXPECT_TRUE(run.logic->IsStale());
}

TEST(AutorunRun, ABridgeWithoutARoadIsRefusedBeforeAnythingChanges)
{
    ScriptedMessageService messages;
    // SingleArchBridge(false) gives a bridge with no road.
    Autorun run(*SingleArchBridge(false), Vehicles(1));
    run.doc.AddActiveLoadFromLibrary(0);
    EXPECT_THROW(run.logic->RunAutorun(), std::invalid_argument);
    // The throw comes before the run clears the active loads.
    EXPECT_EQ(run.doc.GetActiveLoadCount(), 1);
}

// ---- the row actions ----

// Sum over the joints of the band's width between the highest and the lowest edge.
double EnvelopeWidth(const CTolvanDoc& doc)
{
    // A wider total means more load positions have left their mark on the envelope.
    const CEnvelope& e = doc.GetModifiedStructure().GetArch(0)->GetEnvelope();
    double width = 0;
    for (std::size_t j = 0; j < e.GetUpperExtremes().size(); ++j)
        width += e.GetUpperExtremes()[j] - e.GetLowerExtremes()[j];
    return width;
}

TEST(AutorunActions, PutTheCaseAloneOnTheBridgeAtItsWorstPositionWithItsEnvelope)
{
    ScriptedMessageService messages;
    std::vector<std::unique_ptr<CLoad>> vehicles;
    vehicles.push_back(NamedVehicle("Light", {{0, 1.0}}));
    vehicles.push_back(NamedVehicle("Heavy", {{0, 12.0}, {1500, 12.0}}));
    Autorun run(*SingleArchBridge(), std::move(vehicles));
    run.logic->RunAutorun();
    // Heavy, entry 1, is the worst arch case.
    ASSERT_EQ(run.logic->GetWorstArchCase(), 1);
    const double worst = run.logic->GetWorstArchPosition();

    // A plain placement: the envelope holds that one position.
    run.doc.AddActiveLoad(std::make_unique<CLoad>(run.doc.GetAutorunLoad(1)));
    run.doc.PlaceActiveLoad(0, worst);
    run.doc.ClearEnvelopes();
    const double single = EnvelopeWidth(run.doc);
    run.doc.RemoveAllActiveLoads();
    run.doc.ClearEnvelopes();

    // Going to the worst case also rolls it, so its envelope covers far more than the one
    // placement measured above.
    run.logic->GoToWorstArchCase();
    ASSERT_EQ(run.doc.GetActiveLoadCount(), 1);
    EXPECT_EQ(run.doc.GetActiveLoad(0).GetName(), "Heavy");
    EXPECT_EQ(run.doc.GetActiveLoad(0).GetPosition(), worst);
    EXPECT_GT(EnvelopeWidth(run.doc), single + 1.0);
    // On one span, row 1 is entry 1's arch row.
    EXPECT_EQ(run.SelectedRow(), 1);
}

// The envelope roll assesses with the thrust adjustments in effect and leaves the envelope that
// placing the case at every step of the roll, then at the row's position, gives.
TEST(AutorunActions, TheEnvelopeRollKeepsTheThrustAdjustments)
{
    ScriptedMessageService messages;
    // Both documents get the same scripted outcome, so the worst position is 500 in each.
    const Outcome worst{true, 500, 0.4, -1, 0, 0};
    Autorun run(*SingleArchBridge(), Vehicles(1), Scripted({worst}));
    Autorun placed(*SingleArchBridge(), Vehicles(1), Scripted({worst}));
    for (Autorun* a : {&run, &placed}) {
        a->doc.SetThrustAdjustment(0, 1, 0.9, 1.1, 0.5);
        a->logic->RunAutorun();
    }
    // The double-click rolls the envelope in one document; the loop below repeats the same
    // placements by hand in the other.
    run.logic->OnRowDoubleClicked(0);

    placed.doc.AddActiveLoad(std::make_unique<CLoad>(placed.doc.GetAutorunLoad(0)));
    const RollingExtent extent = GetRollingExtent(*placed.doc.GetModifiedStructure().GetRoad());
    const int span = static_cast<int>(placed.doc.GetActiveLoad(0).GetAxleSpan());
    // Steps from one axle span before the road's rolling extent to one span past its end, then
    // ends at the worst position.
    for (int x = static_cast<int>(extent.start) - span; x < extent.end + span;
         x += ROLLING_LOAD_STEP)
        placed.doc.PlaceActiveLoad(0, x);
    placed.doc.PlaceActiveLoad(0, worst.position);

    const CEnvelope& e = run.doc.GetModifiedStructure().GetArch(0)->GetEnvelope();
    const CEnvelope& expected = placed.doc.GetModifiedStructure().GetArch(0)->GetEnvelope();
    // The thrust adjustment is still active after the double-click.
    EXPECT_EQ(run.doc.GetModifiedStructure().GetArch(0)->GetThrustAdjustment().active, 1);
    EXPECT_EQ(e.GetUpperExtremes(), expected.GetUpperExtremes());
    EXPECT_EQ(e.GetLowerExtremes(), expected.GetLowerExtremes());
}

TEST(AutorunActions, ThePierButtonGoesToThePierRowOfTheWorstPierCase)
{
    ScriptedMessageService messages;
    Autorun run(*ThreeSpanBridge(), Vehicles(2),
                Scripted({{true, 500, 0.9, -1, 0.5, 700}, {true, 900, 0.3, -1, 0.8, 1100}}));
    run.logic->RunAutorun();
    run.logic->GoToWorstPierCase();
    // Row 3 is V1's pier row, and the load stands at its pier position, 1100.
    EXPECT_EQ(run.SelectedRow(), 3);
    EXPECT_EQ(run.doc.GetActiveLoad(0).GetPosition(), 1100);
    run.logic->GoToWorstArchCase();
    EXPECT_EQ(run.SelectedRow(), 0);
    EXPECT_EQ(run.doc.GetActiveLoad(0).GetPosition(), 500);
    // Going to a case replaces the previous active load instead of adding one.
    EXPECT_EQ(run.doc.GetActiveLoadCount(), 1);
}

TEST(AutorunActions, ADoubleClickPutsTheRowsCaseAtTheRowsPosition)
{
    struct Case {
        int row;
        int activeLoads;
        const char* name;
        double position;
        int selected;
    };
    const Case cases[] = {
        {0, 1, "V0", 500, 0}, {1, 1, "V0", 700, 1}, {3, 1, "V1", 1100, 3},
        {4, 0, "", 0, -1},    {-1, 0, "", 0, -1},
    };
    for (const Case& c : cases) {
        ScriptedMessageService messages;
        Autorun run(*ThreeSpanBridge(), Vehicles(2),
                    Scripted({{true, 500, 0.9, -1, 0.5, 700}, {true, 900, 0.3, -1, 0.8, 1100}}));
        run.logic->RunAutorun();
        SCOPED_TRACE(c.row);
        run.logic->OnRowDoubleClicked(c.row);
        EXPECT_EQ(run.SelectedRow(), c.selected);
        ASSERT_EQ(run.doc.GetActiveLoadCount(), c.activeLoads);
        if (c.activeLoads == 0)
            continue;
        EXPECT_EQ(run.doc.GetActiveLoad(0).GetName(), c.name);
        EXPECT_EQ(run.doc.GetActiveLoad(0).GetPosition(), c.position);
    }
}

TEST(AutorunActions, ADoubleClickOnARowStillProcessingDoesNothing)
{
    ScriptedMessageService messages;
    Autorun* current = nullptr;
    auto roll = [&](CStructure&, const CFactors&, double, double, const std::vector<CLoad*>&,
                    RollLoadOutputs&) {
        // A double-click while row 0 is still being rolled.
        current->logic->OnRowDoubleClicked(0);
        return true;
    };
    Autorun run(*SingleArchBridge(), Vehicles(1), roll);
    current = &run;
    run.logic->RunAutorun();
    EXPECT_EQ(run.SelectedRow(), 0);
    // No load was put on the bridge by that double-click.
    EXPECT_EQ(run.doc.GetActiveLoadCount(), 0);
}

// An Autorun from another window of the document replaces its selection: the results dialog
// goes on acting on the cases it ran.
TEST(AutorunActions, ActOnTheCasesTheyRanWhateverTheSelectionBecomes)
{
    struct Case {
        const char* name;
        std::function<void(CLogDlgLogic&)> action;
        const char* active;
    };
    // Row 2 is V1's arch row. The rerun is scripted for two more rolls and runs V0 and V1 again,
    // not the new "Other" selection.
    const Case cases[] = {
        {"for arch", [](CLogDlgLogic& l) { l.GoToWorstArchCase(); }, "V0"},
        {"for pier", [](CLogDlgLogic& l) { l.GoToWorstPierCase(); }, "V1"},
        {"double-click", [](CLogDlgLogic& l) { l.OnRowDoubleClicked(2); }, "V1"},
        {"rerun", [](CLogDlgLogic& l) { l.RunAutorun(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageService messages;
        const Outcome first{true, 500, 0.9, -1, 0.5, 700};
        const Outcome second{true, 900, 0.3, -1, 0.8, 1100};
        Autorun run(*ThreeSpanBridge(), Vehicles(2), Scripted({first, second, first, second}));
        run.logic->RunAutorun();
        std::vector<std::unique_ptr<CLoad>> other;
        other.push_back(NamedVehicle("Other", {{0, 3.0}}));
        // Replaces the document's Autorun selection after the run, as another window of the
        // document could.
        SelectForAutorun(run.doc, std::move(other));
        c.action(*run.logic);
        if (c.active) {
            EXPECT_EQ(ActiveNames(run.doc), std::vector<std::string>{c.active});
            continue;
        }
        ASSERT_EQ(run.RowCount(), 4);
        EXPECT_EQ(run.Row(0)[LOAD_CASE_COLUMN], "V0");
        EXPECT_EQ(run.Row(2)[LOAD_CASE_COLUMN], "V1");
    }
}

// ---- staleness ----

struct StaleCase {
    const char* name;
    std::function<void(CTolvanDoc&)> change;
    bool stale;
};

void PrintTo(const StaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutorunStaleness : public ::testing::TestWithParam<StaleCase> {};

TEST_P(AutorunStaleness, TheStatusSaysWhetherTheResultsStillFit)
{
    ScriptedMessageService messages;
    // One default outcome is enough for the single vehicle.
    Autorun run(*ThreeSpanBridge(), Vehicles(1), Scripted({{}}));
    run.logic->RunAutorun();
    GetParam().change(run.doc);
    // The comparison with the run's inputs happens here, not when the document changes.
    run.logic->RefreshFromDocument();
    EXPECT_EQ(run.logic->IsStale(), GetParam().stale);
    EXPECT_EQ(run.view.statuses.back(), GetParam().stale
                                            ? "Structure changes detected - you should re-run"
                                            : "Autorun has finished.");
    EXPECT_TRUE(run.view.rerunVisible);
}

// Active loads and envelopes are not among the run's inputs. The structure, factors, distribution
// parameters, increments and multiplier are. An increment set and then taken back leaves nothing
// stale, so the check compares values, not whether a change happened.
INSTANTIATE_TEST_SUITE_P(
    Changes, AutorunStaleness,
    ::testing::Values(StaleCase{"Nothing", [](CTolvanDoc&) {}, false},
                      StaleCase{"ActiveLoadsAndEnvelopes",
                                [](CTolvanDoc& d) {
                                    d.AddActiveLoadFromLibrary(0);
                                    d.ClearEnvelopes();
                                },
                                false},
                      StaleCase{"Structure",
                                [](CTolvanDoc& d) {
                                    CStructure s = d.GetCurrentStructure();
                                    s.SetAvailableWidth(s.GetAvailableWidth() + 1);
                                    StageBridge(d, s);
                                },
                                true},
                      StaleCase{"Factors",
                                [](CTolvanDoc& d) {
                                    FactorSet f = d.GetCurrentFactors().GetCurrent();
                                    f.liveLoad += 0.1;
                                    d.SetCurrentFactors(f);
                                },
                                true},
                      StaleCase{"DistributionParameters",
                                [](CTolvanDoc& d) {
                                    CDistributionParameters p =
                                        d.GetCurrentStructure().GetDistributionParameters();
                                    p.SetTransverseConstant(p.GetTransverseConstant() + 100.0);
                                    d.SetDistributionParameters(p);
                                },
                                true},
                      StaleCase{"MortarLossIncrement",
                                [](CTolvanDoc& d) { d.SetMortarLossIncrement(1, 5.0); }, true},
                      StaleCase{"IncrementSetAndTakenBack",
                                [](CTolvanDoc& d) {
                                    d.SetMortarLossIncrement(1, 5.0);
                                    d.SetMortarLossIncrement(1, 0.0);
                                },
                                false},
                      StaleCase{"BackingIncrement",
                                [](CTolvanDoc& d) { d.SetBackingHeightIncrement(5, 50.0); }, true},
                      StaleCase{"WidthIncrement",
                                [](CTolvanDoc& d) { d.SetAvailableWidthIncrement(-100); }, true},
                      StaleCase{"OverlayIncrement",
                                [](CTolvanDoc& d) { d.SetOverlayDepthIncrement(20.0); }, true},
                      StaleCase{"Multiplier",
                                [](CTolvanDoc& d) { d.SetMaterialStrengthMultiplier(0.8); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

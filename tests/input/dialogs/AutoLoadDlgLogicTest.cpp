// The Autorun selection dialog's check states and the selection its OK builds.
#include "input/dialogs/AutoLoadDlgLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "support/AutorunTestSupport.h"
#include "support/ScriptedMessageService.h"
#include "support/TestBridges.h"

using namespace autorun_test;

namespace {

// The selection dialog opened over the test files.
struct Fixture : LoadFilesDocument {
    // The base class is built first, so the document and sources exist before this member takes
    // them.
    CAutoLoadDlgLogic dialog{doc, sources};

    // Opening in the constructor gives every test a built tree with nothing checked, the state the
    // NothingChecked case confirms.
    Fixture() { dialog.Open(); }
    // Looks a node up by its path of names from the root of the dialog's tree.
    const LoadTreeNode& Node(const std::vector<std::string>& names)
    {
        return NodeAt(dialog.Tree().Root(), names);
    }
};

// One scripted sequence of clicks and the check states expected once all of them are done.
struct ClickCase {
    const char* name;
    // An empty path clicks "System load models" itself.
    std::vector<std::vector<std::string>> clicks; // below "System load models"
    // An empty path here means the "System load models" node, reported on failure as "the source".
    std::vector<std::pair<std::vector<std::string>, CheckState>> expected;
};

// Lets gtest print a case by its name.
void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class AutoLoadChecks : public ::testing::TestWithParam<ClickCase> {};

// The clicks are applied in order because a click's effect depends on the state it finds. In
// APartlyCheckedFamilyUnchecksEverythingBelowIt, clicking Pair leaves Trucks partly checked, so
// the next click on Trucks unchecks it and everything below it, and the source goes back to
// unchecked.
TEST_P(AutoLoadChecks, FollowTheClicks)
{
    // The messages the dialog shows go to this service, and Shown() later lists them.
    ScriptedMessageService messages;
    Fixture f;
    CAutoLoadDlgLogic& dialog = f.dialog;
    const LoadTreeNode& system = f.Node({"System load models"});
    for (const auto& click : GetParam().clicks)
        dialog.Click(NodeAt(system, click));
    for (const auto& [path, state] : GetParam().expected)
        EXPECT_EQ(dialog.GetCheck(NodeAt(system, path)), state)
            << (path.empty() ? "the source" : path.back());
}

constexpr CheckState ON = CheckState::Checked;
constexpr CheckState OFF = CheckState::Unchecked;
constexpr CheckState PART = CheckState::PartlyChecked;

// Each case becomes its own test named after the case. In TheSourceChecksAllItsFamilies the empty
// click path clicks the source, which checks every case down to Abnormal, Cranes, Crane.
INSTANTIATE_TEST_SUITE_P(
    Clicks, AutoLoadChecks,
    ::testing::Values(
        ClickCase{"NothingChecked", {}, {{{}, OFF}, {{"Trucks", "Two axles", "Pair"}, OFF}}},
        ClickCase{"OneCaseMakesItsAncestorsPartlyChecked",
                  {{"Trucks", "Two axles", "Pair"}},
                  {{{"Trucks", "Two axles", "Pair"}, ON},
                   {{"Trucks", "Two axles", "Tipper"}, OFF},
                   {{"Trucks", "Two axles"}, PART},
                   {{"Trucks"}, PART},
                   {{}, PART},
                   {{"Abnormal"}, OFF}}},
        ClickCase{"EveryChildChecksTheParent",
                  {{"Trucks", "Two axles", "Pair"}, {"Trucks", "Two axles", "Tipper"}},
                  {{{"Trucks", "Two axles"}, ON}, {{"Trucks"}, PART}}},
        ClickCase{"AFamilyChecksEverythingBelowIt",
                  {{"Trucks"}},
                  {{{"Trucks"}, ON},
                   {{"Trucks", "Wide"}, ON},
                   {{"Trucks", "Wide", "Van"}, ON},
                   {{}, PART}}},
        ClickCase{"APartlyCheckedFamilyUnchecksEverythingBelowIt",
                  {{"Trucks", "Two axles", "Pair"}, {"Trucks"}},
                  {{{"Trucks"}, OFF},
                   {{"Trucks", "Two axles"}, OFF},
                   {{"Trucks", "Two axles", "Pair"}, OFF},
                   {{}, OFF}}},
        ClickCase{"ACheckedCaseUnchecksAndItsGroupFollows",
                  {{"Trucks", "Wide"}, {"Trucks", "Wide", "Van"}},
                  {{{"Trucks", "Wide", "Van"}, OFF},
                   {{"Trucks", "Wide", "Low loader"}, ON},
                   {{"Trucks", "Wide"}, PART}}},
        ClickCase{"TheSourceChecksAllItsFamilies",
                  {{}},
                  {{{}, ON}, {{"Abnormal", "Cranes", "Crane"}, ON}, {{"Trucks"}, ON}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Lists the document's Autorun selection in order, each name followed by " left" for direction -1
// and " right" for any other direction, so a case selected both ways shows twice.
std::vector<std::string> Selection(CTolvanDoc& doc)
{
    std::vector<std::string> names;
    for (int i = 0; i < doc.GetAutorunLoadCount(); ++i)
        names.push_back(doc.GetAutorunLoad(i).GetName() +
                        (doc.GetAutorunLoad(i).GetDirection() == -1 ? " left" : " right"));
    return names;
}

// Checking "User load models" and Two axles gives Pair, Tipper both ways, then Cart. The system
// cases come first because the sorted top level puts "System load models" before "User load
// models".
TEST(AutoLoadDlgLogic, OkSelectsTheCheckedCasesInTreeOrder)
{
    ScriptedMessageService messages;
    Fixture f;
    CAutoLoadDlgLogic& dialog = f.dialog;
    dialog.Click(f.Node({"User load models"}));
    dialog.Click(f.Node({"System load models", "Trucks", "Two axles"}));
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(Selection(f.doc), (std::vector<std::string>{"Pair right", "Tipper right",
                                                          "Tipper left", "Cart right"}));
}

// Clicking the source checks every system case, including Low loader and Wide crane, which are too
// wide for the test bridge.
TEST(AutoLoadDlgLogic, UnchecksAndListsTheVehiclesWiderThanTheBridge)
{
    ScriptedMessageService messages;
    Fixture f;
    CAutoLoadDlgLogic& dialog = f.dialog;
    const LoadTreeNode& system = f.Node({"System load models"});
    dialog.Click(system);
    // Ok lists the too-wide cases with OK and Cancel; the scripted Cancel makes Ok return false.
    messages.Expect("The following load cases are too wide to put on the bridge and have been "
                    "de-selected:\n\nLow loader\nWide crane\n\nClick OK to continue with excluded "
                    "load cases or Cancel to change selection.",
                    MessageAnswer::Cancel);
    EXPECT_FALSE(dialog.Ok());
    EXPECT_EQ(messages.Shown().at(0).buttons, MessageButtons::OkCancel);
    // The too-wide cases stay unchecked after the Cancel.
    EXPECT_EQ(dialog.GetCheck(NodeAt(system, {"Trucks", "Wide", "Low loader"})), OFF);
    // Wide is only partly checked because Van beside Low loader is still checked.
    EXPECT_EQ(dialog.GetCheck(NodeAt(system, {"Trucks", "Wide"})), PART);
    EXPECT_EQ(dialog.GetCheck(NodeAt(system, {"Abnormal", "Cranes", "Wide crane"})), OFF);

    EXPECT_TRUE(dialog.Ok()); // nothing too wide is checked any more
    // Five entries, because the tipper again runs both ways.
    EXPECT_EQ(Selection(f.doc),
              (std::vector<std::string>{"Pair right", "Tipper right", "Tipper left", "Van right",
                                        "Crane right"}));
}

TEST(AutoLoadDlgLogic, ContinuesWithoutTheTooWideVehiclesAfterOk)
{
    ScriptedMessageService messages;
    Fixture f;
    CAutoLoadDlgLogic& dialog = f.dialog;
    dialog.Click(f.Node({"System load models", "Trucks", "Wide"}));
    // This expectation gives only part of the message text and no answer. Ok still goes on, and
    // the selection keeps Van alone.
    messages.Expect("Low loader\n");
    EXPECT_TRUE(dialog.Ok());
    EXPECT_EQ(Selection(f.doc), (std::vector<std::string>{"Van right"}));
}

TEST(AutoLoadDlgLogic, RefusesAnEmptySelection)
{
    struct Case {
        const char* name;
        // Each case's messages are expected in this order, and the last one shown is checked after
        // Ok.
        std::vector<std::string> click; // empty: none
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"NothingChecked", {}, {"There are no load cases left"}},
        {"OnlyTooWide",
         {"System load models", "Trucks", "Wide", "Low loader"},
         {"Low loader", "There are no load cases left"}},
    };
    for (const Case& c : cases) {
        // A fresh service and fixture for each case keep one case's checks and messages from
        // reaching the next.
        SCOPED_TRACE(c.name);
        ScriptedMessageService messages;
        Fixture f;
        CAutoLoadDlgLogic& dialog = f.dialog;
        if (!c.click.empty())
            dialog.Click(f.Node(c.click));
        for (const std::string& text : c.messages)
            messages.Expect(text);
        EXPECT_FALSE(dialog.Ok());
        EXPECT_EQ(
            messages.Shown().back().text,
            "There are no load cases left or selected for the test! Select load cases first.");
        // The refusal uses the error icon, and Ok returns false so the dialog stays open for a new
        // selection.
        EXPECT_EQ(messages.Shown().back().icon, MessageIcon::Error);
    }
}

} // namespace

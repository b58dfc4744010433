// The command records: one per id, one for every item of the menus, the toolbar and the context
// menus, each key on one command, the menu texts with their shown keys, who runs each command,
// and the prompts split as the status bar and tooltips show them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>

#include "commands/CommandIds.h"
#include "commands/CommandRecord.h"
#include "commands/ContextMenus.h"
#include "commands/MenuLayout.h"

using namespace CommandIds;

// The set and the map reject repeats through the bool that insert and emplace return, so a second
// record with an id already seen, or a key string already bound to another command, fails at that
// entry and prints the id or key.
TEST(CommandRecord, EachIdHasOneRecordAndEachKeyOneCommand)
{
    std::set<unsigned> ids;
    std::map<std::string, unsigned> keys;
    for (const CommandRecord& record : CommandRecords()) {
        EXPECT_TRUE(ids.insert(record.id).second) << record.id;
        for (const char* key : record.keys)
            EXPECT_TRUE(keys.emplace(key, record.id).second) << key;
    }
    // Counts distinct key strings over all records, so adding a key to any record, or taking one
    // away, changes this total of fifteen.
    EXPECT_EQ(keys.size(), 15u);
}

TEST(CommandRecord, EveryItemOfTheMenusTheToolbarAndTheContextMenusHasARecord)
{
    // Gathers every id placed anywhere: the toolbar buttons first, then the items of each popup of
    // each menu set, then each context menu's items. The set keeps an id placed in several of them
    // only once, so each is looked up once.
    std::set<unsigned> placed(ToolbarButtons().begin(), ToolbarButtons().end());
    for (const MenuSet& set : MenuSets()) {
        for (const PopupMenu& popup : set.popups) {
            for (const MenuItem& item : popup.items)
                placed.insert(item.id);
        }
    }
    for (const ContextMenu& menu : ContextMenus()) {
        for (const MenuItem& item : menu.items)
            placed.insert(item.id);
    }
    // The separator and the zoom combo sit among the items like commands but are removed before
    // the lookup, so they need neither a record nor a label.
    placed.erase(SEPARATOR);
    placed.erase(ZOOM_COMBO);
    for (unsigned id : placed) {
        const CommandRecord* record = FindCommand(id);
        ASSERT_NE(record, nullptr) << id;
        // A placed command must both have a record and carry a label that is not empty.
        EXPECT_NE(std::string(record->label), "") << id;
    }
}

// Every record's menu text, the shortcut after a tab coming from its first key.
TEST(CommandRecord, MenuTextsShowTheFirstKeyWhereTheRecordSaysSo)
{
    struct Case {
        unsigned id;
        const char* text;
    };
    // The expected text is the label, then a tab and the first key where the record shows one, as
    // in "&Copy\tCtrl+C"; "&Close" and "Save &As..." show no tab part. The recent-file ids are
    // listed as sixteen entries that all share one text.
    const Case cases[] = {
        {EDIT_COPY, "&Copy\tCtrl+C"},
        {FILE_NEW, "&New...\tCtrl+N"},
        {FILE_OPEN, "&Open...\tCtrl+O"},
        {FILE_PRINT, "&Print...\tCtrl+P"},
        {FILE_SAVE, "&Save\tCtrl+S"},
        {FILE_CLOSE, "&Close"},
        {FILE_SAVE_AS, "Save &As..."},
        {FILE_PRINT_SETUP, "P&rint Setup..."},
        {FILE_PRINT_PREVIEW, "Print Pre&view"},
        {FILE_PRINT_DIRECT, ""},
        {FILE_MRU_FIRST, "Recent File"},
        {FILE_MRU_FIRST + 1, "Recent File"},
        {FILE_MRU_FIRST + 2, "Recent File"},
        {FILE_MRU_FIRST + 3, "Recent File"},
        {FILE_MRU_FIRST + 4, "Recent File"},
        {FILE_MRU_FIRST + 5, "Recent File"},
        {FILE_MRU_FIRST + 6, "Recent File"},
        {FILE_MRU_FIRST + 7, "Recent File"},
        {FILE_MRU_FIRST + 8, "Recent File"},
        {FILE_MRU_FIRST + 9, "Recent File"},
        {FILE_MRU_FIRST + 10, "Recent File"},
        {FILE_MRU_FIRST + 11, "Recent File"},
        {FILE_MRU_FIRST + 12, "Recent File"},
        {FILE_MRU_FIRST + 13, "Recent File"},
        {FILE_MRU_FIRST + 14, "Recent File"},
        {FILE_MRU_LAST, "Recent File"},
        {APP_EXIT, "E&xit"},
        {VIEW_TOOLBAR, "&Toolbar"},
        {VIEW_STATUS_BAR, "&Status Bar"},
        {WINDOW_NEW, "&New Window"},
        {WINDOW_CASCADE, "&Cascade"},
        {WINDOW_TILE, "&Tile"},
        {NEXT_PANE, "Next Pane"},
        {PREV_PANE, "Previous Pane"},
        {ZOOM_LEVEL_LABEL, "Zoom level label"},
        {APP_ABOUT, "&About Tolvan-K..."},
        {SUPPORT_WEBSITE, "Online &Help and Support"},
        {SUPPORT_MAIL, "&Send e-mail to Zelko"},
        {UPDATES, "&Updates"},
        {EDIT_DETAILS, "Edit &details..."},
        {EDIT_ARCH, "Edit &arch..."},
        {EDIT_FILL, "Edit &fill..."},
        {EDIT_PIER, "Edit &pier..."},
        {EDIT_ABUTMENT, "Edit &abutment..."},
        {EDIT_BACKING, "Edit &backing..."},
        {EDIT_ROAD, "Edit &road..."},
        {SEGMENT_COUNT, "Set number of &segments..."},
        {MODIFY_STRUCTURE, "Modify &structure..."},
        {MODIFY_SAFETY_FACTORS, "Modify &safety factors..."},
        {NOTES, "&Notes..."},
        {MODIFY_ARCH, "Modify &arch..."},
        {ADJUST_THRUST, "Adjust &thrust..."},
        {PASSIVE_PRESSURE, "&Passive pressure ON"},
        {ADD_LOAD, "&Add/Remove..."},
        {REMOVE_ALL_LOADS, "&Remove All"},
        {AUTORUN, "Autoru&n..."},
        {AXLE_LIFT_OFF, "&Axle lifts off"},
        {CHANGE_DIRECTION, "&Change load direction"},
        {REMOVE_LOAD, "Remove load"},
        {FIND_WORST_POSITION, "Find worst position"},
        {FIND_WORST_POSITION_PIER, "Find worst position for pier"},
        {SET_LOAD_POSITION, "Set load position"},
        {DISTRIBUTION_PARAMETERS, "&Distribution Parameters..."},
        {CLEAR_ENVELOPE, "&Clear envelope"},
        {SHOW_RESULTS_WINDOW, "Show tabular &results..."},
        {SHOW_RESULTS, "Show tabular results"},
        {OPTIONS, "&Options..."},
        {ZOOM_OUT, "Zoom out"},
        {ZOOM_IN, "Zoom in"},
        {VIEW_ENVELOPE, "&Envelope"},
        {VIEW_STRESS_INDICATORS, "&Stress indicators"},
        {VIEW_LOAD_WHEELS, "&Load wheels"},
        {VIEW_ARCH_SEGMENTS, "&Arch segments"},
        {VIEW_PIER_SEGMENTS, "&Pier segments"},
        {VIEW_PIER_MIDDLE_THIRD, "&Pier middle third"},
        {VIEW_TRUE_SHAPE_POINTS, "&True shape points"},
        {VIEW_HINGES, "&Hinges"},
        {VIEW_FORCE_VECTORS, "&Force vectors"},
        {EDIT_CUT, "Cut"},
        {EDIT_PASTE, "Paste"},
        {EDIT_UNDO, "Undo"},
    };
    // Each case id must find a record (the ASSERT below), so the distinct case ids are a subset of
    // the record ids. With equal sizes the two sets are equal, and a record added without a case
    // fails the final check.
    std::set<unsigned> checked;
    for (const Case& c : cases) {
        const CommandRecord* record = FindCommand(c.id);
        ASSERT_NE(record, nullptr) << c.id;
        EXPECT_EQ(record->MenuText(), c.text) << c.id;
        checked.insert(c.id);
    }
    EXPECT_EQ(checked.size(), CommandRecords().size());
}

namespace {

// A ViewHandler or a DocumentDialog is the view's side; the monostate of a record without a
// handler belongs to neither side.
bool RunsInTheView(const CommandHandler& handler)
{
    return std::holds_alternative<ViewHandler>(handler) ||
           std::holds_alternative<DocumentDialog>(handler);
}

// A FrameHandler or an AppHandler is the frame's side, the counterpart of RunsInTheView.
bool RunsInTheFrame(const CommandHandler& handler)
{
    return std::holds_alternative<FrameHandler>(handler) ||
           std::holds_alternative<AppHandler>(handler);
}

} // namespace

// A record runs its command itself or names one handler, of the window its scope gives; only
// the platform's standard keys run nothing.
TEST(CommandRecord, EachCommandHasOneRunnerOfItsOwnScope)
{
    // Cut, paste and undo are the only ids expected to have neither a run function nor a named
    // handler.
    const std::set<unsigned> unhandled = {EDIT_CUT, EDIT_PASTE, EDIT_UNDO};
    for (const CommandRecord& record : CommandRecords()) {
        // Any alternative other than monostate counts as a named handler.
        const bool named = !std::holds_alternative<std::monostate>(record.handler);
        EXPECT_FALSE(record.run && named) << record.id;
        // Each record needs at least one runner unless it is in the unhandled set, and a record in
        // that set must have none. For EDIT_UNDO, run and named are both false, which matches the
        // false from count() == 0.
        EXPECT_EQ(record.run || named, unhandled.count(record.id) == 0) << record.id;
        // View-scoped records may not hold a frame or app handler, and records of every other
        // scope may not hold a view handler or a document dialog. A record with no handler passes
        // both checks.
        if (record.scope == CommandScope::View)
            EXPECT_FALSE(RunsInTheFrame(record.handler)) << record.id;
        else
            EXPECT_FALSE(RunsInTheView(record.handler)) << record.id;
    }
}

TEST(CommandRecord, PromptsGiveTheStatusTextBeforeTheLineFeedAndTheTooltipAfterIt)
{
    struct Case {
        unsigned id;
        const char* prompt;
        const char* status;
        const char* tip;
    };
    // CommandStatusText gives the prompt up to a line feed and CommandToolTip the rest. A prompt
    // without a line feed is all status text with an empty tip, and an empty prompt leaves both
    // empty.
    const Case cases[] = {
        {EDIT_DETAILS, "Edit structure parameters\nEdit structure", "Edit structure parameters",
         "Edit structure"},
        // A backslash, not a line feed: all of it is the status text.
        {AXLE_LIFT_OFF, "Toggle Lift-off for current axle\\Lift-off",
         "Toggle Lift-off for current axle\\Lift-off", ""},
        {FILE_MRU_FIRST, "Open this document", "Open this document", ""},
        {FILE_MRU_FIRST + 1, "", "", ""},
        {EDIT_PIER, "", "", ""},
    };
    for (const Case& c : cases) {
        ASSERT_NE(FindCommand(c.id), nullptr) << c.id;
        // Checks the stored prompt as well, so each case pins the raw string and not only its two
        // halves.
        EXPECT_EQ(std::string(FindCommand(c.id)->prompt), c.prompt) << c.id;
        EXPECT_EQ(CommandStatusText(c.id), c.status) << c.id;
        EXPECT_EQ(CommandToolTip(c.id), c.tip) << c.id;
    }
    // An id with no record finds no record and gets empty status text and an empty tip, with no
    // failure.
    EXPECT_EQ(FindCommand(12345), nullptr);
    EXPECT_EQ(CommandStatusText(12345), "");
    EXPECT_EQ(CommandToolTip(12345), "");
}

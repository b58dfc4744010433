// The command records: one per id, one for every item of the menus, the toolbar and the context
// menus, each key on one command, who runs each command,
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

TEST(CommandRecord, EachIdHasOneRecordAndEachKeyOneCommand)
{
    std::set<unsigned> ids;
    std::map<std::string, unsigned> keys;
    for (const CommandRecord& record : CommandRecords()) {
        EXPECT_TRUE(ids.insert(record.id).second) << record.id;
        for (const char* key : record.keys)
            EXPECT_TRUE(keys.emplace(key, record.id).second) << key;
    }
    EXPECT_EQ(keys.size(), 15u);
}

TEST(CommandRecord, EveryItemOfTheMenusTheToolbarAndTheContextMenusHasARecord)
{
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
    placed.erase(SEPARATOR);
    placed.erase(ZOOM_COMBO);
    for (unsigned id : placed) {
        const CommandRecord* record = FindCommand(id);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_NE(std::string(record->label), "") << id;
    }
}

namespace {

bool RunsInTheView(const CommandHandler& handler)
{
    return std::holds_alternative<ViewHandler>(handler) ||
           std::holds_alternative<DocumentDialog>(handler);
}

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
    const std::set<unsigned> unhandled = {EDIT_CUT, EDIT_PASTE, EDIT_UNDO};
    for (const CommandRecord& record : CommandRecords()) {
        const bool named = !std::holds_alternative<std::monostate>(record.handler);
        EXPECT_FALSE(record.run && named) << record.id;
        EXPECT_EQ(record.run || named, unhandled.count(record.id) == 0) << record.id;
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
        EXPECT_EQ(std::string(FindCommand(c.id)->prompt), c.prompt) << c.id;
        EXPECT_EQ(CommandStatusText(c.id), c.status) << c.id;
        EXPECT_EQ(CommandToolTip(c.id), c.tip) << c.id;
    }
    EXPECT_EQ(FindCommand(12345), nullptr);
    EXPECT_EQ(CommandStatusText(12345), "");
    EXPECT_EQ(CommandToolTip(12345), "");
}

// One record per command: its texts, keys and image, who handles it, what it runs and the
// rules of its enable and check states. The menus, the toolbar, the accelerators, the context
// menus and the status-bar prompts are built from these records.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "commands/CommandContext.h"

// Who handles a command: the main window, or the active graphical view (disabled without one).
enum class CommandScope { Window, View };

// The toolbar's images.
enum class CommandIcon {
    None,
    NewBridge,
    OpenFile,
    SaveFile,
    Copy,
    Print,
    About,
    AddLoad,
    Autorun,
    RemoveAllLoads,
    Backing,
    Notes,
    ResultsTable,
    ZoomOut,
    ZoomIn
};

// The main window's handlers.
enum class FrameHandler {
    CloseDocument,
    ToggleToolBar,
    ToggleStatusBar,
    NewWindow,
    CascadeWindows,
    TileWindows,
    OtherPane,
    Print,
    PrintDirect,
    PrintPreview,
    Copy
};

// The application's handlers, which the main window passes on while it has an application.
enum class AppHandler {
    NewFile,
    OpenFile,
    PrintSetup,
    Exit,
    About,
    SupportWebsite,
    SupportMail,
    Updates,
    RecentFile // the record's argument is the list's index
};

// The graphical view's handlers that need its window.
enum class ViewHandler {
    PropertySheet, // at the page the record's argument gives
    ArchModify,
    ThrustModify,
    StructureModify,
    SafetyFactorsModify,
    Autorun,
    ShowResults,
    AddLoad,
    SetLoadPosition,
    Options,
    ZoomIn,
    ZoomOut,
    WorstPosition,
    WorstPositionForPier
};

// Who runs a command whose record has no run: a window's handler or the dialog it opens; none
// leaves the command disabled.
using CommandHandler =
    std::variant<std::monostate, FrameHandler, AppHandler, ViewHandler, DocumentDialog>;

// A command's state: enabled, and its check mark (-1 none, 0 unchecked, 1 checked).
struct CommandState {
    bool enabled = true;
    int check = -1;
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

struct CommandRecord {
    unsigned id = 0;
    // The menu text without its shortcut.
    const char* label = "";
    // The accelerator keys, in the platform's portable key text.
    std::vector<const char*> keys = {};
    // The menu text shows the first key after a tab.
    bool keyShown = false;
    // The status-bar text, then the tooltip after a line feed; empty for none.
    const char* prompt = "";
    CommandIcon icon = CommandIcon::None;
    CommandScope scope = CommandScope::Window;
    // What the command runs; empty when a window's handler or a dialog runs it.
    std::function<void(CommandContext&)> run = {};
    CommandHandler handler = {};
    // The handler's argument.
    int argument = 0;
    // Enabled in a context; empty for always.
    std::function<bool(const CommandContext&)> enabled = {};
    // The check mark (0 or 1) in a context; empty for none.
    std::function<int(const CommandContext&)> checked = {};

    // The label, then the first key after a tab when the record shows it.
    std::string MenuText() const;
    // The state in a context; handled tells whether a window runs a command without run. A
    // command that nobody runs, or a view command without a graphical view, stands disabled.
    CommandState StateIn(const CommandContext& context, bool handled) const;
};

// Every command, in the order of the accelerators.
const std::vector<CommandRecord>& CommandRecords();
// The record of a command; null for an id no record holds.
const CommandRecord* FindCommand(unsigned id);
// The two halves of a command's prompt; empty when it has none.
std::string CommandStatusText(unsigned id);
std::string CommandToolTip(unsigned id);

// The one table of actions: every command with its menu text and prompt, the three menu sets,
// the accelerators and the toolbar; the menus, toolbar and shortcuts are built from it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QString;
class QToolBar;
class QWidget;

// Command ids.
namespace CommandIds {
inline constexpr unsigned SEPARATOR = 0;
inline constexpr unsigned OPTIONS = 32776;
inline constexpr unsigned SHOW_RESULTS = 32818;
inline constexpr unsigned EDIT_DETAILS = 32821;
inline constexpr unsigned NOTES = 32822;
inline constexpr unsigned REMOVE_ALL_LOADS = 32823;
inline constexpr unsigned ADD_LOAD = 32825;
inline constexpr unsigned VIEW_HINGES = 32832;
inline constexpr unsigned EDIT_ARCH = 32834;
inline constexpr unsigned EDIT_ROAD = 32835;
inline constexpr unsigned VIEW_ENVELOPE = 32836;
inline constexpr unsigned SHOW_RESULTS_WINDOW = 32843;
inline constexpr unsigned SEGMENT_COUNT = 32844;
inline constexpr unsigned VIEW_FORCE_VECTORS = 32845;
inline constexpr unsigned EDIT_BACKING = 32846;
inline constexpr unsigned EDIT_PIER = 32853;
inline constexpr unsigned EDIT_FILL = 32864;
inline constexpr unsigned CLEAR_ENVELOPE = 32876;
inline constexpr unsigned AUTORUN = 32877;
inline constexpr unsigned DISTRIBUTION_PARAMETERS = 32884;
inline constexpr unsigned SUPPORT_WEBSITE = 32893;
inline constexpr unsigned SUPPORT_MAIL = 32894;
inline constexpr unsigned UPDATES = 32921;
inline constexpr unsigned ZOOM_COMBO = 32933;
inline constexpr unsigned ZOOM_OUT = 32934;
inline constexpr unsigned ZOOM_IN = 32935;
inline constexpr unsigned MODIFY_STRUCTURE = 32949;
inline constexpr unsigned MODIFY_SAFETY_FACTORS = 32950;
inline constexpr unsigned VIEW_STRESS_INDICATORS = 32951;
inline constexpr unsigned VIEW_PIER_MIDDLE_THIRD = 32952;
inline constexpr unsigned VIEW_LOAD_WHEELS = 32953;
inline constexpr unsigned VIEW_ARCH_SEGMENTS = 32954;
inline constexpr unsigned VIEW_PIER_SEGMENTS = 32955;
inline constexpr unsigned VIEW_TRUE_SHAPE_POINTS = 32956;
inline constexpr unsigned ZOOM_LEVEL_LABEL = 39452;
inline constexpr unsigned FILE_NEW = 57600;
inline constexpr unsigned FILE_OPEN = 57601;
inline constexpr unsigned FILE_CLOSE = 57602;
inline constexpr unsigned FILE_SAVE = 57603;
inline constexpr unsigned FILE_SAVE_AS = 57604;
inline constexpr unsigned FILE_PRINT_SETUP = 57606;
inline constexpr unsigned FILE_PRINT = 57607;
inline constexpr unsigned FILE_PRINT_DIRECT = 57608;
inline constexpr unsigned FILE_PRINT_PREVIEW = 57609;
inline constexpr unsigned FILE_MRU_FIRST = 57616;
inline constexpr unsigned FILE_MRU_LAST = 57631;
inline constexpr unsigned EDIT_COPY = 57634;
inline constexpr unsigned EDIT_CUT = 57635;
inline constexpr unsigned EDIT_PASTE = 57637;
inline constexpr unsigned EDIT_UNDO = 57643;
inline constexpr unsigned WINDOW_NEW = 57648;
inline constexpr unsigned WINDOW_CASCADE = 57650;
inline constexpr unsigned WINDOW_TILE = 57651;
inline constexpr unsigned APP_ABOUT = 57664;
inline constexpr unsigned APP_EXIT = 57665;
inline constexpr unsigned NEXT_PANE = 57680;
inline constexpr unsigned PREV_PANE = 57681;
inline constexpr unsigned VIEW_TOOLBAR = 59392;
inline constexpr unsigned VIEW_STATUS_BAR = 59393;
} // namespace CommandIds

// Menu resources: no document, graphical document, report.
inline constexpr unsigned MENU_NO_DOCUMENT = 128;
inline constexpr unsigned MENU_GRAPHICAL = 129;
inline constexpr unsigned MENU_REPORT = 130;

// A command: its menu text (a shortcut shown after a tab) and the string-table number of its
// prompt (status-bar text, then the tooltip after a line feed; 0 when it has none).
struct CommandInfo {
    unsigned id;
    const char* text;
    unsigned promptId;
};

// A menu item: a command (with the text this menu gives it, or null for the command's own) or
// a separator (id SEPARATOR).
struct MenuItem {
    unsigned id;
    const char* text = nullptr;
};

struct PopupMenu {
    const char* title;
    std::vector<MenuItem> items;
};

struct MenuSet {
    unsigned resourceId;
    std::vector<PopupMenu> popups;
};

// One key of the accelerator table, in the platform's portable key text.
struct Accelerator {
    const char* keys;
    unsigned id;
};

class CActionTable {
public:
    using CommandHandler = std::function<void(unsigned id)>;

    static const std::vector<CommandInfo>& Commands();
    // The command's entry; null for an id the table does not hold.
    static const CommandInfo* FindCommand(unsigned id);
    static const std::vector<MenuSet>& MenuSets();
    // The menu set of that resource; the no-document set for another id.
    static const MenuSet& GetMenuSet(unsigned resourceId);
    static const std::vector<Accelerator>& Accelerators();
    // The toolbar's buttons in order, SEPARATOR between groups; ZOOM_COMBO is the zoom box.
    static const std::vector<unsigned>& ToolbarButtons();

    // The text of a menu item.
    static std::string ItemText(const MenuItem& item);
    // The two halves of a command's prompt.
    static std::string StatusText(unsigned id);
    static std::string ToolTip(unsigned id);

    // ---- Qt builders ----
    // Every action made here carries its command id (CommandId) and runs handler with it.
    // The menu bar of a set, owned by parent.
    static QMenuBar* BuildMenuBar(const MenuSet& set, QWidget* parent,
                                  const CommandHandler& handler);
    // The toolbar's buttons with their images; the zoom box's place gets placeholder.
    static void BuildToolBar(QToolBar& toolbar, bool largeImages, QWidget* placeholder,
                             const CommandHandler& handler);
    // One window-wide shortcut per accelerator key on window.
    static std::vector<QAction*> InstallAccelerators(QWidget& window,
                                                     const CommandHandler& handler);
    // The command id an action of these builders carries; 0 for any other action.
    static unsigned CommandId(const QAction* action);
    // An action of command id with its status text; triggering it runs handler with the id.
    static QAction* MakeAction(const QString& text, unsigned id, QObject* parent,
                               const CommandHandler& handler);

private:
    static void AddItems(QMenu& menu, const PopupMenu& popup, const CommandHandler& handler);
};

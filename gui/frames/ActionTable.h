// The one table of actions: every command with its menu text and prompt, the three menu sets,
// the accelerators and the toolbar; the menus, toolbar and shortcuts are built from it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/CommandIds.h"

class QAction;
class QMenu;
class QObject;
class QString;
class QToolBar;
class QWidget;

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
    // The popups of a set in order, each with its title and owned by parent; a menu bar shows
    // them through their menu actions.
    static std::vector<QMenu*> BuildMenus(const MenuSet& set, QWidget* parent,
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

// Where the commands stand: the three menu sets of the main window and the toolbar's buttons,
// by command id; each item shows its command's record.
#pragma once

#include <string>
#include <vector>

#include "commands/CommandIds.h"

// Menu resources: no document, graphical document, report.
inline constexpr unsigned MENU_NO_DOCUMENT = 128;
inline constexpr unsigned MENU_GRAPHICAL = 129;
inline constexpr unsigned MENU_REPORT = 130;

// A menu item: a command (with the text this menu gives it, or null for the command's label)
// or a separator (id SEPARATOR).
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

const std::vector<MenuSet>& MenuSets();
// The menu set of that resource; the no-document set for another id.
const MenuSet& GetMenuSet(unsigned resourceId);
// The text of a menu item.
std::string MenuItemText(const MenuItem& item);
// The toolbar's buttons in order, SEPARATOR between groups; ZOOM_COMBO is the zoom box.
const std::vector<unsigned>& ToolbarButtons();

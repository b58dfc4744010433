// The graphical view's context menus: which member a click hit, the menu of each member and
// the items of every menu; each item shows its command's state and prompt.
#pragma once

#include <vector>

#include "commands/MenuLayout.h"
#include "view/ViewHit.h"

// The items are those of the main menus: a command, with the text this menu gives it or its
// record's label, or a separator.
struct ContextMenu {
    unsigned resourceId;
    ViewHit hit;
    std::vector<MenuItem> items;
};

// The menu resource ids.
inline constexpr unsigned MENU_CONTEXT_NOTHING = 170;
inline constexpr unsigned MENU_CONTEXT_ROAD = 189;
inline constexpr unsigned MENU_CONTEXT_LOAD = 190;
inline constexpr unsigned MENU_CONTEXT_FILL = 191;
inline constexpr unsigned MENU_CONTEXT_ARCH = 192;
inline constexpr unsigned MENU_CONTEXT_PIER = 193;
inline constexpr unsigned MENU_CONTEXT_ABUTMENT = 194;
inline constexpr unsigned MENU_CONTEXT_BACKING = 212;

// Every context menu, one per kind of hit.
const std::vector<ContextMenu>& ContextMenus();
// The menu of a kind of hit.
const ContextMenu& ContextMenuForHit(ViewHit hit);

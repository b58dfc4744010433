// The graphical view's context menus: which member a click hit, the menu of each member and
// the items of every menu; each item shows its command's state and prompt.
#pragma once

#include <vector>

// What a point of the view lies on, in the order the view tests them.
enum class ViewHit { Load, Road, Abutment, Backing, Fill, Arch, Pier, Nothing };

// One item of a context menu: a command with its text, or a separator (id 0).
struct ContextMenuItem {
    unsigned id;
    const char* text;
};

struct ContextMenu {
    unsigned resourceId;
    ViewHit hit;
    std::vector<ContextMenuItem> items;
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

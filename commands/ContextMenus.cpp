// The context menus of the graphical view.
#include "commands/ContextMenus.h"

#include "commands/CommandIds.h"

using namespace CommandIds;

const std::vector<ContextMenu>& ContextMenus()
{
    // The table is built on the first call and kept for the rest of the program, so references
    // returned here and by ContextMenuForHit stay valid. Each entry pairs a resource id with a
    // ViewHit. An item given only an id takes its command record's label through MenuItemText,
    // while an item with text shows that text in this menu alone.
    static const std::vector<ContextMenu> menus = {
        {MENU_CONTEXT_LOAD,
         ViewHit::Load,
         {{AXLE_LIFT_OFF},
          {SEPARATOR},
          {CHANGE_DIRECTION},
          {REMOVE_LOAD},
          {SEPARATOR},
          {FIND_WORST_POSITION},
          {FIND_WORST_POSITION_PIER},
          {SEPARATOR},
          {SET_LOAD_POSITION}}},
        {MENU_CONTEXT_ROAD, ViewHit::Road, {{EDIT_ROAD, "Edit &road"}}},
        {MENU_CONTEXT_ABUTMENT, ViewHit::Abutment, {{EDIT_ABUTMENT}, {EDIT_BACKING}}},
        {MENU_CONTEXT_BACKING, ViewHit::Backing, {{EDIT_BACKING, "&Edit backing..."}}},
        {MENU_CONTEXT_FILL,
         ViewHit::Fill,
         {{EDIT_FILL}, {EDIT_BACKING, "Edit &Backing..."}, {SEPARATOR}, {PASSIVE_PRESSURE}}},
        {MENU_CONTEXT_ARCH, ViewHit::Arch, {{EDIT_ARCH}, {ADJUST_THRUST}, {MODIFY_ARCH}}},
        {MENU_CONTEXT_PIER,
         ViewHit::Pier,
         {{EDIT_PIER, "Edit &Pier..."}, {EDIT_BACKING, "Edit &Backing..."}}},
        {MENU_CONTEXT_NOTHING,
         ViewHit::Nothing,
         {{EDIT_DETAILS, "Edit &structure..."},
          {SEPARATOR},
          {ADD_LOAD, "Add &load case..."},
          {SEPARATOR},
          {SHOW_RESULTS_WINDOW},
          {SEPARATOR},
          {MODIFY_STRUCTURE}}},
    };
    return menus;
}

const ContextMenu& ContextMenuForHit(ViewHit hit)
{
    // Searches in table order, and the first menu whose hit matches is returned, so a duplicated
    // hit would hide any later entry for it.
    for (const ContextMenu& menu : ContextMenus()) {
        if (menu.hit == hit)
            return menu;
    }
    // A hit with no entry falls back to the last menu, which is the Nothing menu as the table
    // stands, so that entry must stay last.
    return ContextMenus().back();
}

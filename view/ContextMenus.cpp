// The context menus of the graphical view.
#include "view/ContextMenus.h"

#include "app/CommandIds.h"

using namespace CommandIds;

const std::vector<ContextMenu>& ContextMenus()
{
    // Built once on first use and kept for the program's life, so returned references stay valid.
    // Entries follow the ViewHit order with the Nothing menu last, which ContextMenuForHit relies
    // on for its fallback. Separators carry SEPARATOR and empty text. EDIT_BACKING appears in four
    // menus under different labels, so one command can be reached from several members.
    static const std::vector<ContextMenu> menus = {
        {MENU_CONTEXT_LOAD,
         ViewHit::Load,
         {{AXLE_LIFT_OFF, "&Axle lifts off"},
          {SEPARATOR, ""},
          {CHANGE_DIRECTION, "&Change load direction"},
          {REMOVE_LOAD, "Remove load"},
          {SEPARATOR, ""},
          {FIND_WORST_POSITION, "Find worst position"},
          {FIND_WORST_POSITION_PIER, "Find worst position for pier"},
          {SEPARATOR, ""},
          {SET_LOAD_POSITION, "Set load position"}}},
        {MENU_CONTEXT_ROAD, ViewHit::Road, {{EDIT_ROAD, "Edit &road"}}},
        {MENU_CONTEXT_ABUTMENT,
         ViewHit::Abutment,
         {{EDIT_ABUTMENT, "Edit &abutment..."}, {EDIT_BACKING, "Edit &backing..."}}},
        {MENU_CONTEXT_BACKING, ViewHit::Backing, {{EDIT_BACKING, "&Edit backing..."}}},
        {MENU_CONTEXT_FILL,
         ViewHit::Fill,
         {{EDIT_FILL, "Edit &fill..."},
          {EDIT_BACKING, "Edit &Backing..."},
          {SEPARATOR, ""},
          {PASSIVE_PRESSURE, "&Passive pressure ON"}}},
        {MENU_CONTEXT_ARCH,
         ViewHit::Arch,
         {{EDIT_ARCH, "Edit &arch..."},
          {ADJUST_THRUST, "Adjust &thrust..."},
          {MODIFY_ARCH, "Modify &arch..."}}},
        {MENU_CONTEXT_PIER,
         ViewHit::Pier,
         {{EDIT_PIER, "Edit &Pier..."}, {EDIT_BACKING, "Edit &Backing..."}}},
        {MENU_CONTEXT_NOTHING,
         ViewHit::Nothing,
         {{EDIT_DETAILS, "Edit &structure..."},
          {SEPARATOR, ""},
          {ADD_LOAD, "Add &load case..."},
          {SEPARATOR, ""},
          {SHOW_RESULTS_WINDOW, "Show tabular &results..."},
          {SEPARATOR, ""},
          {MODIFY_STRUCTURE, "Modify &structure..."}}},
    };
    return menus;
}

const ContextMenu& ContextMenuForHit(ViewHit hit)
{
    // Linear search; the first menu whose hit matches is returned.
    for (const ContextMenu& menu : ContextMenus()) {
        if (menu.hit == hit)
            return menu;
    }
    // A hit that no menu claims gets the last entry, the menu for ViewHit::Nothing.
    return ContextMenus().back();
}

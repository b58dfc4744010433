// The three menu sets and the toolbar's buttons.
#include "commands/MenuLayout.h"

#include "commands/CommandRecord.h"

using namespace CommandIds;

namespace {

// The popups every menu set ends with.
PopupMenu HelpPopup()
{
    // All three menu sets end with this popup. It is built anew on each call, so each set holds
    // its own copy.
    return {"&Help", {{APP_ABOUT}, {SEPARATOR}, {SUPPORT_WEBSITE}, {SUPPORT_MAIL}, {UPDATES}}};
}

// Only the graphical and report sets use this popup; the no-document set has no Window popup.
PopupMenu WindowPopup()
{
    return {"&Window", {{WINDOW_NEW}, {WINDOW_CASCADE}, {WINDOW_TILE}}};
}

PopupMenu GraphicalFilePopup()
{
    return {"&File",
            {{FILE_NEW},
             {FILE_OPEN},
             {FILE_CLOSE},
             {FILE_SAVE},
             {FILE_SAVE_AS},
             {SEPARATOR},
             {FILE_PRINT_SETUP},
             {FILE_PRINT_PREVIEW},
             {FILE_PRINT},
             {SEPARATOR},
             {FILE_MRU_FIRST},
             {SEPARATOR},
             {APP_EXIT}}};
}

PopupMenu GraphicalViewPopup()
{
    return {"&View",
            {{VIEW_ENVELOPE},
             {VIEW_STRESS_INDICATORS},
             {VIEW_LOAD_WHEELS},
             {VIEW_ARCH_SEGMENTS},
             {VIEW_PIER_SEGMENTS},
             {VIEW_PIER_MIDDLE_THIRD},
             {VIEW_TRUE_SHAPE_POINTS},
             {VIEW_HINGES},
             {VIEW_FORCE_VECTORS},
             {SEPARATOR},
             {VIEW_TOOLBAR},
             {VIEW_STATUS_BAR}}};
}

PopupMenu StructurePopup()
{
    return {"&Structure",
            {{EDIT_DETAILS},
             {EDIT_ARCH},
             {EDIT_FILL},
             {EDIT_PIER},
             {EDIT_BACKING},
             {EDIT_ROAD},
             {SEPARATOR},
             {SEGMENT_COUNT},
             {SEPARATOR},
             {MODIFY_STRUCTURE},
             {MODIFY_SAFETY_FACTORS},
             {SEPARATOR},
             {NOTES}}};
}

PopupMenu LoadsPopup()
{
    return {"&Loads", {{ADD_LOAD}, {REMOVE_ALL_LOADS}, {AUTORUN}}};
}

PopupMenu ToolsPopup()
{
    return {"&Tools",
            {{DISTRIBUTION_PARAMETERS},
             {SEPARATOR},
             {CLEAR_ENVELOPE},
             {SHOW_RESULTS_WINDOW},
             {SEPARATOR},
             {OPTIONS}}};
}

// This set writes its File and View popups inline rather than using the graphical ones. Its File
// popup has no close, save or print items, and its View popup has only the toolbar and status-bar
// switches.
MenuSet NoDocumentMenus()
{
    return {MENU_NO_DOCUMENT,
            {{"&File",
              {{FILE_NEW},
               {FILE_OPEN},
               {SEPARATOR},
               {FILE_PRINT_SETUP},
               {SEPARATOR},
               {FILE_MRU_FIRST},
               {SEPARATOR},
               {APP_EXIT}}},
             {"&View", {{VIEW_TOOLBAR}, {VIEW_STATUS_BAR}}},
             HelpPopup()}};
}

// The graphical set is the only one with the Edit-copy, Structure, Loads and Tools popups
// together. Its popups follow this order in the menu bar.
MenuSet GraphicalMenus()
{
    return {MENU_GRAPHICAL,
            {GraphicalFilePopup(),
             {"&Edit", {{EDIT_COPY}}},
             GraphicalViewPopup(),
             StructurePopup(),
             LoadsPopup(),
             ToolsPopup(),
             WindowPopup(),
             HelpPopup()}};
}

// In the report set's File popup, Print and Print Preview carry their own text, so they do not use
// the command records' labels.
MenuSet ReportMenus()
{
    return {
        MENU_REPORT,
        {{"&File",
          {{FILE_PRINT_SETUP}, {FILE_PRINT, "&Print..."}, {FILE_PRINT_PREVIEW, "Print Prev&iew"}}},
         {"&Edit", {{EDIT_COPY}}},
         {"&View", {{VIEW_TOOLBAR}, {VIEW_STATUS_BAR}}},
         WindowPopup(),
         HelpPopup()}};
}

} // namespace

const std::vector<MenuSet>& MenuSets()
{
    // The sets are built once, on the first call. The no-document set must stay first, because
    // GetMenuSet falls back to front().
    static const std::vector<MenuSet> sets = {NoDocumentMenus(), GraphicalMenus(), ReportMenus()};
    return sets;
}

const MenuSet& GetMenuSet(unsigned resourceId)
{
    // The first set with a matching resource id wins.
    for (const MenuSet& set : MenuSets()) {
        if (set.resourceId == resourceId)
            return set;
    }
    // Any unknown id gives the no-document set rather than failing. For example, a request for 131
    // returns the set for 128.
    return MenuSets().front();
}

std::string MenuItemText(const MenuItem& item)
{
    // A text given by the menu overrides the command's label.
    if (item.text)
        return item.text;
    // Otherwise the text is the command record's menu text. An id with no record gives an empty
    // string.
    const CommandRecord* command = FindCommand(item.id);
    return command ? command->MenuText() : std::string();
}

const std::vector<unsigned>& ToolbarButtons()
{
    // The vector order is the toolbar's left-to-right order. It is built once, on the first call.
    static const std::vector<unsigned> buttons = {
        FILE_NEW,  FILE_OPEN,    FILE_SAVE, SEPARATOR, EDIT_COPY,        SEPARATOR, FILE_PRINT,
        APP_ABOUT, SEPARATOR,    ADD_LOAD,  AUTORUN,   REMOVE_ALL_LOADS, SEPARATOR, EDIT_BACKING,
        NOTES,     SHOW_RESULTS, SEPARATOR, ZOOM_OUT,  ZOOM_IN,          ZOOM_COMBO};
    return buttons;
}

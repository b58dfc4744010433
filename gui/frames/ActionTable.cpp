// The one table of actions and the builders of the menus, the toolbar and the shortcuts.
#include "gui/frames/ActionTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>

#include "gui/frames/ToolbarImages.h"
#include "platform/StringTable.h"

using namespace CommandIds;

namespace {

const char* const COMMAND_ID_PROPERTY = "tolvanCommandId";

// The popups every menu set ends with.
PopupMenu HelpPopup()
{
    return {"&Help", {{APP_ABOUT}, {SEPARATOR}, {SUPPORT_WEBSITE}, {SUPPORT_MAIL}, {UPDATES}}};
}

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

const std::vector<CommandInfo>& CActionTable::Commands()
{
    static const std::vector<CommandInfo> commands = {
        {FILE_NEW, "&New...\tCtrl+N", FILE_NEW},
        {FILE_OPEN, "&Open...\tCtrl+O", FILE_OPEN},
        {FILE_CLOSE, "&Close", FILE_CLOSE},
        {FILE_SAVE, "&Save\tCtrl+S", FILE_SAVE},
        {FILE_SAVE_AS, "Save &As...", FILE_SAVE_AS},
        {FILE_PRINT_SETUP, "P&rint Setup...", FILE_PRINT_SETUP},
        {FILE_PRINT_PREVIEW, "Print Pre&view", FILE_PRINT_PREVIEW},
        {FILE_PRINT, "&Print...\tCtrl+P", FILE_PRINT},
        {FILE_MRU_FIRST, "Recent File", FILE_MRU_FIRST},
        {APP_EXIT, "E&xit", APP_EXIT},
        {EDIT_COPY, "&Copy\tCtrl+C", EDIT_COPY},
        {VIEW_ENVELOPE, "&Envelope", VIEW_ENVELOPE},
        {VIEW_STRESS_INDICATORS, "&Stress indicators", VIEW_STRESS_INDICATORS},
        {VIEW_LOAD_WHEELS, "&Load wheels", VIEW_LOAD_WHEELS},
        {VIEW_ARCH_SEGMENTS, "&Arch segments", VIEW_ARCH_SEGMENTS},
        {VIEW_PIER_SEGMENTS, "&Pier segments", VIEW_PIER_SEGMENTS},
        {VIEW_PIER_MIDDLE_THIRD, "&Pier middle third", VIEW_PIER_MIDDLE_THIRD},
        {VIEW_TRUE_SHAPE_POINTS, "&True shape points", VIEW_TRUE_SHAPE_POINTS},
        {VIEW_HINGES, "&Hinges", VIEW_HINGES},
        {VIEW_FORCE_VECTORS, "&Force vectors", VIEW_FORCE_VECTORS},
        {VIEW_TOOLBAR, "&Toolbar", VIEW_TOOLBAR},
        {VIEW_STATUS_BAR, "&Status Bar", VIEW_STATUS_BAR},
        {EDIT_DETAILS, "Edit &details...", EDIT_DETAILS},
        {EDIT_ARCH, "Edit &arch...", EDIT_ARCH},
        {EDIT_FILL, "Edit &fill...", 0},
        {EDIT_PIER, "Edit &pier...", 0},
        {EDIT_BACKING, "Edit &backing...", EDIT_BACKING},
        {EDIT_ROAD, "Edit &road...", EDIT_ROAD},
        {SEGMENT_COUNT, "Set number of &segments...", SEGMENT_COUNT},
        {MODIFY_STRUCTURE, "Modify &structure...", MODIFY_STRUCTURE},
        {MODIFY_SAFETY_FACTORS, "Modify &safety factors...", MODIFY_SAFETY_FACTORS},
        {NOTES, "&Notes...", NOTES},
        {ADD_LOAD, "&Add/Remove...", ADD_LOAD},
        {REMOVE_ALL_LOADS, "&Remove All", REMOVE_ALL_LOADS},
        {AUTORUN, "Autoru&n...", AUTORUN},
        {DISTRIBUTION_PARAMETERS, "&Distribution Parameters...", 0},
        {CLEAR_ENVELOPE, "&Clear envelope", CLEAR_ENVELOPE},
        {SHOW_RESULTS_WINDOW, "Show tabular &results...", SHOW_RESULTS_WINDOW},
        {OPTIONS, "&Options...", OPTIONS},
        {WINDOW_NEW, "&New Window", WINDOW_NEW},
        {WINDOW_CASCADE, "&Cascade", WINDOW_CASCADE},
        {WINDOW_TILE, "&Tile", WINDOW_TILE},
        {APP_ABOUT, "&About Tolvan-K...", APP_ABOUT},
        {SUPPORT_WEBSITE, "Online &Help and Support", 0},
        {SUPPORT_MAIL, "&Send e-mail to Zelko", 0},
        {UPDATES, "&Updates", 0},
        // Toolbar and accelerator commands that no menu carries.
        {SHOW_RESULTS, "Show tabular results", SHOW_RESULTS},
        {ZOOM_OUT, "Zoom out", ZOOM_OUT},
        {ZOOM_IN, "Zoom in", ZOOM_IN},
        {NEXT_PANE, "Next Pane", NEXT_PANE},
        {PREV_PANE, "Previous Pane", PREV_PANE},
        {EDIT_CUT, "Cut", 0},
        {EDIT_PASTE, "Paste", 0},
        {EDIT_UNDO, "Undo", 0},
    };
    return commands;
}

const CommandInfo* CActionTable::FindCommand(unsigned id)
{
    for (const CommandInfo& command : Commands()) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

const std::vector<MenuSet>& CActionTable::MenuSets()
{
    static const std::vector<MenuSet> sets = {NoDocumentMenus(), GraphicalMenus(), ReportMenus()};
    return sets;
}

const MenuSet& CActionTable::GetMenuSet(unsigned resourceId)
{
    for (const MenuSet& set : MenuSets()) {
        if (set.resourceId == resourceId)
            return set;
    }
    return MenuSets().front();
}

const std::vector<Accelerator>& CActionTable::Accelerators()
{
    static const std::vector<Accelerator> keys = {
        {"Ctrl+C", EDIT_COPY},     {"Ctrl+Ins", EDIT_COPY}, {"Ctrl+N", FILE_NEW},
        {"Ctrl+O", FILE_OPEN},     {"Ctrl+P", FILE_PRINT},  {"Ctrl+S", FILE_SAVE},
        {"F6", NEXT_PANE},         {"Shift+F6", PREV_PANE}, {"Ctrl+B", EDIT_BACKING},
        {"Ctrl+X", EDIT_CUT},      {"Shift+Del", EDIT_CUT}, {"Ctrl+V", EDIT_PASTE},
        {"Shift+Ins", EDIT_PASTE}, {"Ctrl+Z", EDIT_UNDO},   {"Alt+Backspace", EDIT_UNDO},
    };
    return keys;
}

const std::vector<unsigned>& CActionTable::ToolbarButtons()
{
    static const std::vector<unsigned> buttons = {
        FILE_NEW,  FILE_OPEN,    FILE_SAVE, SEPARATOR, EDIT_COPY,        SEPARATOR, FILE_PRINT,
        APP_ABOUT, SEPARATOR,    ADD_LOAD,  AUTORUN,   REMOVE_ALL_LOADS, SEPARATOR, EDIT_BACKING,
        NOTES,     SHOW_RESULTS, SEPARATOR, ZOOM_OUT,  ZOOM_IN,          ZOOM_COMBO};
    return buttons;
}

std::string CActionTable::ItemText(const MenuItem& item)
{
    if (item.text)
        return item.text;
    const CommandInfo* command = FindCommand(item.id);
    return command ? command->text : std::string();
}

std::string CActionTable::StatusText(unsigned id)
{
    const CommandInfo* command = FindCommand(id);
    if (!command || command->promptId == 0)
        return {};
    const std::string prompt = LoadResourceString(command->promptId);
    return prompt.substr(0, prompt.find('\n'));
}

std::string CActionTable::ToolTip(unsigned id)
{
    const CommandInfo* command = FindCommand(id);
    if (!command || command->promptId == 0)
        return {};
    const std::string prompt = LoadResourceString(command->promptId);
    const std::size_t lineFeed = prompt.find('\n');
    return lineFeed == std::string::npos ? std::string() : prompt.substr(lineFeed + 1);
}

// ---- Qt builders ----

QAction* CActionTable::MakeAction(const QString& text, unsigned id, QObject* parent,
                                  const CommandHandler& handler)
{
    auto* action = new QAction(text, parent);
    action->setProperty(COMMAND_ID_PROPERTY, id);
    action->setStatusTip(QString::fromStdString(StatusText(id)));
    QObject::connect(action, &QAction::triggered, action, [action, id, handler] {
        // The check mark shows the state before the command, as its handler reads it.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        handler(id);
    });
    return action;
}

unsigned CActionTable::CommandId(const QAction* action)
{
    return action ? action->property(COMMAND_ID_PROPERTY).toUInt() : 0;
}

void CActionTable::AddItems(QMenu& menu, const PopupMenu& popup, const CommandHandler& handler)
{
    for (const MenuItem& item : popup.items) {
        if (item.id == SEPARATOR)
            menu.addSeparator();
        else
            menu.addAction(
                MakeAction(QString::fromStdString(ItemText(item)), item.id, &menu, handler));
    }
}

std::vector<QMenu*> CActionTable::BuildMenus(const MenuSet& set, QWidget* parent,
                                             const CommandHandler& handler)
{
    std::vector<QMenu*> menus;
    for (const PopupMenu& popup : set.popups) {
        auto* menu = new QMenu(QString::fromLatin1(popup.title), parent);
        AddItems(*menu, popup, handler);
        menus.push_back(menu);
    }
    return menus;
}

void CActionTable::BuildToolBar(QToolBar& toolbar, bool largeImages, QWidget* placeholder,
                                const CommandHandler& handler)
{
    for (unsigned id : ToolbarButtons()) {
        if (id == SEPARATOR) {
            toolbar.addSeparator();
        } else if (id == ZOOM_COMBO) {
            if (placeholder)
                toolbar.addWidget(placeholder);
        } else {
            const CommandInfo* command = FindCommand(id);
            QAction* action = MakeAction(QString::fromLatin1(command ? command->text : ""), id,
                                         &toolbar, handler);
            action->setIcon(ToolbarImage(id, largeImages));
            action->setToolTip(QString::fromStdString(ToolTip(id)));
            toolbar.addAction(action);
        }
    }
}

std::vector<QAction*> CActionTable::InstallAccelerators(QWidget& window,
                                                        const CommandHandler& handler)
{
    std::vector<QAction*> actions;
    for (const Accelerator& accelerator : Accelerators()) {
        QAction* action =
            MakeAction(QString::fromLatin1(accelerator.keys), accelerator.id, &window, handler);
        action->setShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
        actions.push_back(action);
    }
    return actions;
}

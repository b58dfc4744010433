// Every command of the program, one record each. A command without run names its handler: one
// of the main frame (files, windows, printing), the application's, one of the graphical view
// (its dialogs and windows) or the dialog it opens on the document.
#include "commands/CommandIds.h"
#include "commands/CommandRecord.h"
#include "commands/CommandRules.h"
#include "commands/ViewCommands.h"
#include "document/TolvanDoc.h"
#include "view/PropertyPages.h"

using namespace CommandIds;
using namespace command_rules;

namespace {

using Flag = int (CTolvanDoc::*)() const;
using SetFlag = void (CTolvanDoc::*)(int);

// A display switch of the View menu: checked while its document flag is set.
CommandRecord DisplaySwitch(unsigned id, const char* label, const char* prompt, Flag get,
                            SetFlag set, std::function<bool(const CommandContext&)> enabled = {})
{
    // The run passes the document's current flag to the view's ToggleMenuCheck for this id and
    // stores the returned value back through the setter. The check reads the same getter, so the
    // menu mark follows the document flag. The member pointers are captured by value, so one
    // helper serves every switch.
    return {
        .id = id,
        .label = label,
        .prompt = prompt,
        .scope = CommandScope::View,
        .run =
            [id, get, set](CommandContext& c) {
                (c.document->*set)(c.view->ToggleMenuCheck(id, (c.document->*get)()));
            },
        .enabled = std::move(enabled),
        .checked = [get](const CommandContext& c) { return (c.document->*get)() != 0 ? 1 : 0; }};
}

// An edit command of the view: the property sheet at a page, enabled while somebody provides
// the sheet unless the record has a rule of its own.
CommandRecord PropertyPage(CommandRecord record, int page)
{
    // The record is taken by value, and scope, handler and argument are overwritten. Only a
    // caller's own enabled rule survives; otherwise the default below is set.
    record.scope = CommandScope::View;
    record.handler = ViewHandler::PropertySheet;
    record.argument = page;
    if (!record.enabled)
        record.enabled = [](const CommandContext& c) { return Can(c, ViewDialog::PropertySheet); };
    return record;
}

// Save and Save As are the only file commands with a run of their own. They call the document
// directly, and their HasDocument rule disables them when no document is active.
void AddFileCommands(std::vector<CommandRecord>& r)
{
    r.push_back({.id = FILE_NEW,
                 .label = "&New...",
                 .keys = {"Ctrl+N"},
                 .keyShown = true,
                 .prompt = "Create a new bridge\nNew",
                 .icon = CommandIcon::NewBridge,
                 .handler = AppHandler::NewFile});
    r.push_back({.id = FILE_OPEN,
                 .label = "&Open...",
                 .keys = {"Ctrl+O"},
                 .keyShown = true,
                 .prompt = "Open an existing document\nOpen",
                 .icon = CommandIcon::OpenFile,
                 .handler = AppHandler::OpenFile});
    r.push_back({.id = FILE_PRINT,
                 .label = "&Print...",
                 .keys = {"Ctrl+P"},
                 .keyShown = true,
                 .prompt = "Print report\nPrint",
                 .icon = CommandIcon::Print,
                 .handler = FrameHandler::Print,
                 .enabled = [](const CommandContext& c) { return c.printer && ReportReady(c); }});
    r.push_back({.id = FILE_SAVE,
                 .label = "&Save",
                 .keys = {"Ctrl+S"},
                 .keyShown = true,
                 .prompt = "Save the active document\nSave",
                 .icon = CommandIcon::SaveFile,
                 .run = [](CommandContext& c) { c.document->DoFileSave(); },
                 .enabled = HasDocument});
    r.push_back({.id = FILE_CLOSE,
                 .label = "&Close",
                 .prompt = "Close the active document\nClose",
                 .handler = FrameHandler::CloseDocument,
                 .enabled = HasDocument});
    r.push_back({.id = FILE_SAVE_AS,
                 .label = "Save &As...",
                 .prompt = "Save the active document with a new name\nSave As",
                 .run = [](CommandContext& c) { c.document->DoSave("", true); },
                 .enabled = HasDocument});
    r.push_back({.id = FILE_PRINT_SETUP,
                 .label = "P&rint Setup...",
                 .prompt = "Change the printer and printing options\nPrint Setup",
                 .handler = AppHandler::PrintSetup});
    r.push_back({.id = FILE_PRINT_PREVIEW,
                 .label = "Print Pre&view",
                 .prompt = "Preview report\nPreview",
                 .handler = FrameHandler::PrintPreview,
                 .enabled = [](const CommandContext& c) { return c.printer && HasView(c); }});
    // No item carries the direct print of the graphical view.
    r.push_back({.id = FILE_PRINT_DIRECT,
                 .handler = FrameHandler::PrintDirect,
                 .enabled = [](const CommandContext& c) {
                     // Direct print is enabled only for the graphical view. The text view never
                     // enables it, even with a printer.
                     return c.printer && c.activeView == ViewKind::Graphical;
                 }});
    // The first entry stands for the empty list in the File menu.
    for (unsigned i = 0; i <= FILE_MRU_LAST - FILE_MRU_FIRST; ++i)
        r.push_back({.id = FILE_MRU_FIRST + i,
                     .label = "Recent File",
                     .prompt = i == 0 ? "Open this document" : "",
                     .handler = AppHandler::RecentFile,
                     .argument = static_cast<int>(i),
                     .enabled = [i](const CommandContext& c) {
                         // Index i is enabled only while the list holds more than i files. With
                         // recentFiles 2, indices 0 and 1 are enabled and every later one is
                         // disabled. With an empty list even index 0 is disabled.
                         return static_cast<int>(i) < c.recentFiles;
                     }});
    // Exit has no enable rule, so it stays enabled whenever a window handles it, with or without a
    // document.
    r.push_back({.id = APP_EXIT,
                 .label = "E&xit",
                 .prompt = "Quit the application; prompts to save documents\nExit",
                 .handler = AppHandler::Exit});
}

void AddWindowCommands(std::vector<CommandRecord>& r)
{
    // The Toolbar and Status Bar check marks only read the main window's flags. The frame handlers
    // named in the records do the showing and hiding.
    r.push_back({.id = VIEW_TOOLBAR,
                 .label = "&Toolbar",
                 .prompt = "Show or hide the toolbar\nToggle Toolbar",
                 .handler = FrameHandler::ToggleToolBar,
                 .checked = [](const CommandContext& c) { return c.toolbarShown ? 1 : 0; }});
    r.push_back({.id = VIEW_STATUS_BAR,
                 .label = "&Status Bar",
                 .prompt = "Show or hide the status bar\nToggle Status Bar",
                 .handler = FrameHandler::ToggleStatusBar,
                 .checked = [](const CommandContext& c) { return c.statusBarShown ? 1 : 0; }});
    // New Window needs an active document and the main window's report that another window can be
    // opened on it.
    r.push_back(
        {.id = WINDOW_NEW,
         .label = "&New Window",
         .prompt = "Open another window for the active document\nNew Window",
         .handler = FrameHandler::NewWindow,
         .enabled = [](const CommandContext& c) { return HasDocument(c) && c.newWindows; }});
    // Cascade and Tile need only an active document.
    r.push_back({.id = WINDOW_CASCADE,
                 .label = "&Cascade",
                 .prompt = "Arrange windows so they overlap\nCascade Windows",
                 .handler = FrameHandler::CascadeWindows,
                 .enabled = HasDocument});
    r.push_back({.id = WINDOW_TILE,
                 .label = "&Tile",
                 .prompt = "Arrange windows as non-overlapping tiles\nTile Windows",
                 .handler = FrameHandler::TileWindows,
                 .enabled = HasDocument});
    // Next Pane and Previous Pane share the OtherPane handler and differ in id, key and texts.
    // Both are disabled unless the active document window is split.
    r.push_back({.id = NEXT_PANE,
                 .label = "Next Pane",
                 .keys = {"F6"},
                 .prompt = "Switch to the next window pane\nNext Pane",
                 .handler = FrameHandler::OtherPane,
                 .enabled = [](const CommandContext& c) { return c.panes; }});
    r.push_back({.id = PREV_PANE,
                 .label = "Previous Pane",
                 .keys = {"Shift+F6"},
                 .prompt = "Switch back to the previous window pane\nPrevious Pane",
                 .handler = FrameHandler::OtherPane,
                 .enabled = [](const CommandContext& c) { return c.panes; }});
    // The empty run makes this id count as run and enabled with no action, so no window has to
    // handle it.
    r.push_back(
        {.id = ZOOM_LEVEL_LABEL, .label = "Zoom level label", .run = [](CommandContext&) {}});
    // About, the support items and Updates have no enable rule and stay enabled whenever a window
    // handles their application handler.
    r.push_back({.id = APP_ABOUT,
                 .label = "&About Tolvan-K...",
                 .prompt = "Display program information, version number and copyright\nAbout",
                 .icon = CommandIcon::About,
                 .handler = AppHandler::About});
    r.push_back({.id = SUPPORT_WEBSITE,
                 .label = "Online &Help and Support",
                 .handler = AppHandler::SupportWebsite});
    r.push_back(
        {.id = SUPPORT_MAIL, .label = "&Send e-mail to Zelko", .handler = AppHandler::SupportMail});
    r.push_back({.id = UPDATES, .label = "&Updates", .handler = AppHandler::Updates});
}

void AddStructureCommands(std::vector<CommandRecord>& r)
{
    // Edit details brings its own rule, which requires a complete structure as well as the sheet.
    // PropertyPage keeps this rule in place of its default.
    r.push_back(PropertyPage({.id = EDIT_DETAILS,
                              .label = "Edit &details...",
                              .prompt = "Edit structure parameters\nEdit structure",
                              .enabled =
                                  [](const CommandContext& c) {
                                      return Complete(c) && Can(c, ViewDialog::PropertySheet);
                                  }},
                             PROPERTY_PAGE_DETAILS));
    r.push_back(PropertyPage({.id = EDIT_ARCH,
                              .label = "Edit &arch...",
                              .prompt = "Edit arch geometry and material properties"},
                             PROPERTY_PAGE_ARCHES));
    // Fill, pier and abutment all open the property sheet at PROPERTY_PAGE_PIERS, and they take
    // the default rule.
    r.push_back(PropertyPage({.id = EDIT_FILL, .label = "Edit &fill..."}, PROPERTY_PAGE_PIERS));
    r.push_back(PropertyPage({.id = EDIT_PIER, .label = "Edit &pier..."}, PROPERTY_PAGE_PIERS));
    r.push_back(PropertyPage({.id = EDIT_ABUTMENT,
                              .label = "Edit &abutment...",
                              .prompt = "Edit abutment geometry and material properties"},
                             PROPERTY_PAGE_PIERS));
    // Ctrl+B works as an accelerator, but keyShown stays false, so the menu text shows no
    // shortcut.
    r.push_back(PropertyPage({.id = EDIT_BACKING,
                              .label = "Edit &backing...",
                              .keys = {"Ctrl+B"},
                              .prompt = "Edit backing\nEdit backing",
                              .icon = CommandIcon::Backing},
                             PROPERTY_PAGE_BACKING));
    r.push_back(PropertyPage(
        {.id = EDIT_ROAD, .label = "Edit &road...", .prompt = "Edit road properties\nEdit road"},
        PROPERTY_PAGE_ROAD));
    // The command is run by a document dialog but is scoped to the view. It therefore needs an
    // active graphical view as well as a complete structure.
    r.push_back({.id = SEGMENT_COUNT,
                 .label = "Set number of &segments...",
                 .prompt = "Change the number of arch segments in the structure",
                 .scope = CommandScope::View,
                 .handler = DocumentDialog::SegmentCount,
                 .enabled = Complete});
    r.push_back({.id = MODIFY_STRUCTURE,
                 .label = "Modify &structure...",
                 .prompt = "Modify structure parameters interactively\nModify structure "
                           "parameters interactively",
                 .scope = CommandScope::View,
                 .handler = ViewHandler::StructureModify,
                 .enabled = [](const CommandContext& c) {
                     // Disabled while the structure dialog's slot holds an open dialog, so this
                     // command cannot open a second one.
                     return !c.dialogs.structureModify && Can(c, ViewDialog::StructureModify);
                 }});
    r.push_back({.id = MODIFY_SAFETY_FACTORS,
                 .label = "Modify &safety factors...",
                 .prompt = "Modify safety factors interactively\nModify safety factors "
                           "interactively",
                 .scope = CommandScope::View,
                 .handler = ViewHandler::SafetyFactorsModify,
                 .enabled = [](const CommandContext& c) {
                     return !c.dialogs.safetyFactorsModify &&
                            Can(c, ViewDialog::SafetyFactorsModify);
                 }});
    // Notes follow the same rule as the segment count: a graphical view and a complete structure.
    r.push_back({.id = NOTES,
                 .label = "&Notes...",
                 .prompt = "Add notes to the report\nAdd notes",
                 .icon = CommandIcon::Notes,
                 .scope = CommandScope::View,
                 .handler = DocumentDialog::Notes,
                 .enabled = Complete});
    // Modify arch needs only the dialog to be provided. No open-slot test applies here, unlike
    // Modify structure and Modify safety factors.
    r.push_back(
        {.id = MODIFY_ARCH,
         .label = "Modify &arch...",
         .prompt = "Modify arch interactively",
         .scope = CommandScope::View,
         .handler = ViewHandler::ArchModify,
         .enabled = [](const CommandContext& c) { return Can(c, ViewDialog::ArchModify); }});
    // The thrust dialog has one slot per arch. CanAdjustThrust looks at the slot of the hit arch
    // and is disabled while passive pressure is on.
    r.push_back({.id = ADJUST_THRUST,
                 .label = "Adjust &thrust...",
                 .prompt = "Adjust thrust line in span\nAdjust thrust",
                 .scope = CommandScope::View,
                 .handler = ViewHandler::ThrustModify,
                 .enabled = CanAdjustThrust});
    // The label says ON, but the check mark carries the actual state. Thrust adjustment and
    // passive pressure shut each other out: CanAdjustThrust fails while passive pressure is on,
    // and CanSwitchPassivePressure fails while a thrust adjustment is active.
    r.push_back({.id = PASSIVE_PRESSURE,
                 .label = "&Passive pressure ON",
                 .prompt = "Toggle passive pressure On/Off\nPassive pressure",
                 .scope = CommandScope::View,
                 .run = [](CommandContext& c) { c.view->TogglePassivePressure(); },
                 .enabled = CanSwitchPassivePressure,
                 .checked = PassivePressureCheck});
}

void AddLoadCommands(std::vector<CommandRecord>& r)
{
    r.push_back({.id = ADD_LOAD,
                 .label = "&Add/Remove...",
                 .prompt = "Add new loadcase to structure\nAdd load case",
                 .icon = CommandIcon::AddLoad,
                 .scope = CommandScope::View,
                 .handler = ViewHandler::AddLoad,
                 .enabled = [](const CommandContext& c) {
                     // Adding or removing load cases needs a complete structure and a provided
                     // load-case dialog.
                     return Complete(c) && Can(c, ViewDialog::LoadCases);
                 }});
    r.push_back({.id = REMOVE_ALL_LOADS,
                 .label = "&Remove All",
                 .prompt = "Delete all load cases from structure\nDelete all load cases",
                 .icon = CommandIcon::RemoveAllLoads,
                 .scope = CommandScope::View,
                 .run = [](CommandContext& c) { c.document->RemoveAllActiveLoads(); },
                 .enabled = [](const CommandContext& c) { return c.document->HasActiveLoads(); }});
    r.push_back({.id = AUTORUN,
                 .label = "Autoru&n...",
                 .prompt = "Check worst case positions for a set of loads\nAutorun",
                 .icon = CommandIcon::Autorun,
                 .scope = CommandScope::View,
                 .handler = ViewHandler::Autorun,
                 .enabled = [](const CommandContext& c) {
                     // Autorun needs both its selection dialog and its results window to be
                     // provided. It is disabled while the results window's slot is open.
                     return !c.dialogs.autorunResults && Can(c, ViewDialog::AutorunSelection) &&
                            Can(c, ViewDialog::AutorunResults);
                 }});
    // Run, enable and check all come from command_rules. They work on the hit axle of the load
    // chosen in the view's interaction.
    r.push_back({.id = AXLE_LIFT_OFF,
                 .label = "&Axle lifts off",
                 .prompt = "Toggle Lift-off for current axle\\Lift-off",
                 .scope = CommandScope::View,
                 .run = ToggleAxleLiftOff,
                 .enabled = CanLiftAxle,
                 .checked = AxleLiftOffCheck});
    r.push_back(
        {.id = CHANGE_DIRECTION,
         .label = "&Change load direction",
         .prompt = "Change the direction of the given load case",
         .scope = CommandScope::View,
         .run = [](CommandContext& c) { c.document->ReverseLoadDirection(SelectedLoad(c)); },
         .enabled = CanChangeDirection});
    r.push_back({.id = REMOVE_LOAD,
                 .label = "Remove load",
                 .prompt = "Remove this load from structure",
                 .scope = CommandScope::View,
                 .run = [](CommandContext& c) { c.document->RemoveActiveLoad(SelectedLoad(c)); }});
    r.push_back({.id = FIND_WORST_POSITION,
                 .label = "Find worst position",
                 .scope = CommandScope::View,
                 .handler = ViewHandler::WorstPosition});
    r.push_back({.id = FIND_WORST_POSITION_PIER,
                 .label = "Find worst position for pier",
                 .scope = CommandScope::View,
                 .handler = ViewHandler::WorstPositionForPier,
                 .enabled = [](const CommandContext& c) { return ArchCount(c) != 1; }});
    r.push_back(
        {.id = SET_LOAD_POSITION,
         .label = "Set load position",
         .scope = CommandScope::View,
         .handler = ViewHandler::SetLoadPosition,
         .enabled = [](const CommandContext& c) { return Can(c, ViewDialog::LoadPosition); }});
}

void AddToolCommands(std::vector<CommandRecord>& r)
{
    r.push_back({.id = DISTRIBUTION_PARAMETERS,
                 .label = "&Distribution Parameters...",
                 .scope = CommandScope::View,
                 .handler = DocumentDialog::DistributionParameters,
                 .enabled = CustomDistribution});
    r.push_back({.id = CLEAR_ENVELOPE,
                 .label = "&Clear envelope",
                 .prompt = "Clear envelope",
                 .scope = CommandScope::View,
                 .run = [](CommandContext& c) { c.document->ClearEnvelopes(); }});
    // One rule serves both results commands. They run the same ShowResults handler and differ only
    // in their texts and the toolbar image.
    const auto report = [](const CommandContext& c) { return Can(c, ViewDialog::ReportWindow); };
    r.push_back({.id = SHOW_RESULTS_WINDOW,
                 .label = "Show tabular &results...",
                 .prompt = "Display tabular calculation results in a separate window",
                 .scope = CommandScope::View,
                 .handler = ViewHandler::ShowResults,
                 .enabled = report});
    r.push_back({.id = SHOW_RESULTS,
                 .label = "Show tabular results",
                 .prompt = "Show tabulated calculation results\nShow tabular results",
                 .icon = CommandIcon::ResultsTable,
                 .scope = CommandScope::View,
                 .handler = ViewHandler::ShowResults,
                 .enabled = report});
    r.push_back({.id = OPTIONS,
                 .label = "&Options...",
                 .prompt = "Set options\nOptions",
                 .scope = CommandScope::View,
                 .handler = ViewHandler::Options,
                 .enabled = [](const CommandContext& c) { return Can(c, ViewDialog::Options); }});
    // The zoom commands have no enable rule. With a graphical view they stay enabled whenever the
    // view handles them.
    r.push_back({.id = ZOOM_OUT,
                 .label = "Zoom out",
                 .prompt = "Zoom out\nZoom out",
                 .icon = CommandIcon::ZoomOut,
                 .scope = CommandScope::View,
                 .handler = ViewHandler::ZoomOut});
    r.push_back({.id = ZOOM_IN,
                 .label = "Zoom in",
                 .prompt = "Zoom in\nZoom in",
                 .icon = CommandIcon::ZoomIn,
                 .scope = CommandScope::View,
                 .handler = ViewHandler::ZoomIn});
}

// Each switch pairs a document getter with its setter. The pier switches need more than one arch,
// the true-shape points need an arch of true shape, and the rest are always enabled in a graphical
// view.
void AddDisplaySwitches(std::vector<CommandRecord>& r)
{
    using D = CTolvanDoc;
    r.push_back(DisplaySwitch(VIEW_ENVELOPE, "&Envelope", "Toggle envelope display",
                              &D::GetShowEnvelope, &D::SetShowEnvelope));
    r.push_back(DisplaySwitch(VIEW_STRESS_INDICATORS, "&Stress indicators",
                              "Toggle stress indicators", &D::GetShowStressIndicators,
                              &D::SetShowStressIndicators));
    r.push_back(DisplaySwitch(VIEW_LOAD_WHEELS, "&Load wheels", "Toggle load wheel circles",
                              &D::GetShowLoadWheels, &D::SetShowLoadWheels));
    r.push_back(DisplaySwitch(VIEW_ARCH_SEGMENTS, "&Arch segments", "Toggle arch segment lines",
                              &D::GetShowArchSegments, &D::SetShowArchSegments));
    r.push_back(DisplaySwitch(VIEW_PIER_SEGMENTS, "&Pier segments", "Toggle pier segment lines",
                              &D::GetShowPierSegments, &D::SetShowPierSegments, SeveralArches));
    r.push_back(DisplaySwitch(VIEW_PIER_MIDDLE_THIRD, "&Pier middle third",
                              "Toggle pier middle third markers", &D::GetShowPierMiddleThird,
                              &D::SetShowPierMiddleThird, SeveralArches));
    r.push_back(DisplaySwitch(VIEW_TRUE_SHAPE_POINTS, "&True shape points",
                              "Toggle true shape point crosses", &D::GetShowTrueShapePoints,
                              &D::SetShowTrueShapePoints, AnyTrueShape));
    r.push_back(DisplaySwitch(VIEW_HINGES, "&Hinges", "Toggle hinge display", &D::GetShowHinges,
                              &D::SetShowHinges));
    r.push_back(DisplaySwitch(VIEW_FORCE_VECTORS, "&Force vectors",
                              "Toggle display of force vectors in arch", &D::GetShowForceVectors,
                              &D::SetShowForceVectors));
}

std::vector<CommandRecord> MakeRecords()
{
    // Copy is pushed first and then the groups in a fixed sequence. This push order is the record
    // order, which is also the order of the accelerators.
    std::vector<CommandRecord> r;
    r.push_back({.id = EDIT_COPY,
                 .label = "&Copy",
                 .keys = {"Ctrl+C", "Ctrl+Ins"},
                 .keyShown = true,
                 .prompt = "Copy the selection and put it on the Clipboard\nCopy",
                 .icon = CommandIcon::Copy,
                 .handler = FrameHandler::Copy,
                 .enabled = ReportReady});
    AddFileCommands(r);
    AddWindowCommands(r);
    AddStructureCommands(r);
    AddLoadCommands(r);
    AddToolCommands(r);
    AddDisplaySwitches(r);
    // The platform's standard keys, which no command of this program handles.
    r.push_back({.id = EDIT_CUT, .label = "Cut", .keys = {"Ctrl+X", "Shift+Del"}});
    r.push_back({.id = EDIT_PASTE, .label = "Paste", .keys = {"Ctrl+V", "Shift+Ins"}});
    r.push_back({.id = EDIT_UNDO, .label = "Undo", .keys = {"Ctrl+Z", "Alt+Backspace"}});
    return r;
}

} // namespace

const std::vector<CommandRecord>& CommandRecords()
{
    // A function-local static builds the table once, on the first call, and C++ makes that
    // initialisation thread-safe. The vector is never changed afterwards, so pointers from
    // FindCommand stay valid.
    static const std::vector<CommandRecord> records = MakeRecords();
    return records;
}

// Every command of the graphical view: where the menus, the toolbar and the context menus
// carry it, the prompt the user sees, and its state on a one-span and on a three-span bridge
// with a two-axle lorry selected by a right click on its first wheel.
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <map>
#include <set>

#include "ViewWidgetSupport.h"
#include "commands/CommandIds.h"
#include "commands/CommandRecord.h"
#include "commands/ContextMenus.h"
#include "gui/frames/ActionTable.h"
#include "support/QtTestMain.h"

using namespace CommandIds;

namespace {

// One row of the command table: for one command id, where it appears and what it shows; each
// string is compared as text, so "" means absent or empty.
struct CommandRow {
    unsigned id;
    const char* popup; // the graphical document's menu that carries it, "" for none
    // Whether the frame's toolbar has a button for it.
    bool toolbar;
    const char* contexts; // the context menus that carry it, "170,192"
    const char* status;   // the status-bar prompt
    const char* tip;      // the tooltip
    const char* oneSpan;  // "on", "off", with "/0" or "/1" for a check mark
    // The same state on the three-span example.
    const char* threeSpans;
};

// The printing work owns Print, Print Preview, Print Setup and Copy.
const CommandRow kCommands[] = {
    {FILE_NEW, "&File", true, "", "Create a new bridge", "New", "on", "on"},
    {EDIT_DETAILS, "&Structure", false, "170", "Edit structure parameters", "Edit structure", "on",
     "on"},
    {EDIT_ARCH, "&Structure", false, "192", "Edit arch geometry and material properties", "", "on",
     "on"},
    {EDIT_PIER, "&Structure", false, "193", "", "", "on", "on"},
    {EDIT_ABUTMENT, "", false, "194", "Edit abutment geometry and material properties", "", "on",
     "on"},
    {EDIT_FILL, "&Structure", false, "191", "", "", "on", "on"},
    {EDIT_BACKING, "&Structure", true, "191,193,194,212", "Edit backing", "Edit backing", "on",
     "on"},
    {EDIT_ROAD, "&Structure", false, "189", "Edit road properties", "Edit road", "on", "on"},
    {SEGMENT_COUNT, "&Structure", false, "", "Change the number of arch segments in the structure",
     "", "on", "on"},
    {MODIFY_STRUCTURE, "&Structure", false, "170", "Modify structure parameters interactively",
     "Modify structure parameters interactively", "on", "on"},
    {MODIFY_SAFETY_FACTORS, "&Structure", false, "", "Modify safety factors interactively",
     "Modify safety factors interactively", "on", "on"},
    {NOTES, "&Structure", true, "", "Add notes to the report", "Add notes", "on", "on"},
    {ADD_LOAD, "&Loads", true, "170", "Add new loadcase to structure", "Add load case", "on", "on"},
    {REMOVE_ALL_LOADS, "&Loads", true, "", "Delete all load cases from structure",
     "Delete all load cases", "on", "on"},
    {AUTORUN, "&Loads", true, "", "Check worst case positions for a set of loads", "Autorun", "on",
     "on"},
    {DISTRIBUTION_PARAMETERS, "&Tools", false, "", "", "", "off", "off"},
    {CLEAR_ENVELOPE, "&Tools", false, "", "Clear envelope", "", "on", "on"},
    {SHOW_RESULTS, "", true, "", "Show tabulated calculation results", "Show tabular results", "on",
     "on"},
    {SHOW_RESULTS_WINDOW, "&Tools", false, "170",
     "Display tabular calculation results in a separate window", "", "on", "on"},
    {OPTIONS, "&Tools", false, "", "Set options", "Options", "on", "on"},
    {SUPPORT_WEBSITE, "&Help", false, "", "", "", "on", "on"},
    {SUPPORT_MAIL, "&Help", false, "", "", "", "on", "on"},
    {ZOOM_OUT, "", true, "", "Zoom out", "Zoom out", "on", "on"},
    {ZOOM_IN, "", true, "", "Zoom in", "Zoom in", "on", "on"},
    {VIEW_ENVELOPE, "&View", false, "", "Toggle envelope display", "", "on/0", "on/0"},
    {VIEW_STRESS_INDICATORS, "&View", false, "", "Toggle stress indicators", "", "on/0", "on/0"},
    {VIEW_LOAD_WHEELS, "&View", false, "", "Toggle load wheel circles", "", "on/1", "on/1"},
    {VIEW_ARCH_SEGMENTS, "&View", false, "", "Toggle arch segment lines", "", "on/1", "on/1"},
    {VIEW_PIER_SEGMENTS, "&View", false, "", "Toggle pier segment lines", "", "off/1", "on/1"},
    {VIEW_PIER_MIDDLE_THIRD, "&View", false, "", "Toggle pier middle third markers", "", "off/0",
     "on/0"},
    {VIEW_TRUE_SHAPE_POINTS, "&View", false, "", "Toggle true shape point crosses", "", "off/1",
     "off/1"},
    {VIEW_HINGES, "&View", false, "", "Toggle hinge display", "", "on/1", "on/1"},
    {VIEW_FORCE_VECTORS, "&View", false, "", "Toggle display of force vectors in arch", "", "on/1",
     "on/1"},
    {AXLE_LIFT_OFF, "", false, "190", "Toggle Lift-off for current axle\\Lift-off", "", "on/0",
     "on/0"},
    {CHANGE_DIRECTION, "", false, "190", "Change the direction of the given load case", "", "on",
     "on"},
    {REMOVE_LOAD, "", false, "190", "Remove this load from structure", "", "on", "on"},
    {FIND_WORST_POSITION, "", false, "190", "", "", "on", "on"},
    {FIND_WORST_POSITION_PIER, "", false, "190", "", "", "off", "on"},
    {SET_LOAD_POSITION, "", false, "190", "", "", "on", "on"},
    {ADJUST_THRUST, "", false, "192", "Adjust thrust line in span", "Adjust thrust", "on", "on"},
    {MODIFY_ARCH, "", false, "192", "Modify arch interactively", "", "on", "on"},
    {PASSIVE_PRESSURE, "", false, "191", "Toggle passive pressure On/Off", "Passive pressure",
     "on/0", "off/0"},
};

// The graphical document's menu item of a command and the title of its popup.
QAction* FindMenuItem(CMainFrame& frame, unsigned id, QString& popupTitle)
{
    // Searches each top-level popup in menu-bar order and returns the first item with the id,
    // setting the popup's title with its ampersand, such as "&File".
    for (QAction* popup : frame.menuBar()->actions()) {
        for (QAction* item : popup->menu()->actions()) {
            if (CActionTable::CommandId(item) == id) {
                popupTitle = popup->text();
                return item;
            }
        }
    }
    // Cleared when nothing matches, so the caller compares an empty title with the row's "".
    popupTitle.clear();
    return nullptr;
}

QAction* ToolbarButton(CMainFrame& frame, unsigned id)
{
    // Only the frame's toolbar is searched; nullptr means no button.
    for (QAction* button : frame.GetToolBar()->actions()) {
        if (CActionTable::CommandId(button) == id)
            return button;
    }
    return nullptr;
}

QString ContextsOf(unsigned id)
{
    QStringList menus;
    // Each context menu is listed once by its resource id, even if it carries the id twice.
    for (const ContextMenu& menu : ContextMenus()) {
        for (const MenuItem& item : menu.items) {
            if (item.id == id) {
                menus << QString::number(menu.resourceId);
                break;
            }
        }
    }
    // Sorted as strings; with three-digit ids that is numeric order, giving "191,193,194,212" as
    // in the table.
    std::sort(menus.begin(), menus.end());
    return menus.join(',');
}

QString StateText(const CommandState& state)
{
    // "on" or "off", then "/1" or "/0" when the command has a check state; a negative check means
    // none, leaving just "on" or "off".
    QString text = state.enabled ? "on" : "off";
    if (state.check >= 0)
        text += state.check == 1 ? "/1" : "/0";
    return text;
}

// The commands of the menus, the toolbar and the context menus that stand disabled after the
// menus' and the toolbar's updates.
std::set<unsigned> DisabledCommands(CMainFrame& frame)
{
    // Starts from the menu items that the menus' update left disabled.
    const QList<unsigned> menuItems = DisabledMenuItems(frame);
    std::set<unsigned> ids(menuItems.begin(), menuItems.end());
    // The toolbar is updated first so its buttons' enabled flags follow the current document and
    // view.
    frame.UpdateToolBar();
    for (QAction* button : frame.GetToolBar()->actions()) {
        // A button whose CommandId is 0 is skipped.
        if (CActionTable::CommandId(button) && !button->isEnabled())
            ids.insert(CActionTable::CommandId(button));
    }
    for (const ContextMenu& menu : ContextMenus()) {
        for (const MenuItem& item : menu.items) {
            // Context items are asked of the frame's UpdateCommand directly; id 0 is skipped.
            if (item.id && !frame.UpdateCommand(item.id).enabled)
                ids.insert(item.id);
        }
    }
    // A set, so a command disabled in several places is reported once, in id order.
    return ids;
}

} // namespace

class ViewWidgetCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandsEntriesAndPrompt();
    void everyCommandsStateOnOneAndThreeSpans_data();
    void everyCommandsStateOnOneAndThreeSpans();
    void theEightContextMenus_data();
    void theEightContextMenus();
    void everyItemReachesItsTargetInTheApplication_data();
    void everyItemReachesItsTargetInTheApplication();
    void statesFollowTheDocumentAndTheViewAtOnce();
};

void ViewWidgetCommandsTest::everyCommandsEntriesAndPrompt()
{
    ViewApp app("single-arch.brg");
    CMainFrame& frame = app.App().Frame();
    // The frame must show menu set 129 for the menu lookups below to search the graphical
    // document's menus.
    QCOMPARE(frame.GetMenuSetId(), 129u);
    for (const CommandRow& row : kCommands) {
        const QString id = QString::number(row.id);
        QString popup;
        QAction* item = FindMenuItem(frame, row.id, popup);
        // Appending the id to both sides makes a failing comparison name the command.
        QCOMPARE(popup + " " + id, QString(row.popup) + " " + id);
        QCOMPARE(ToolbarButton(frame, row.id) != nullptr, row.toolbar);
        QCOMPARE(ContextsOf(row.id) + " " + id, QString(row.contexts) + " " + id);
        // Every command of the table must have a command record.
        const CommandRecord* record = FindCommand(row.id);
        QVERIFY(record);
        const std::string prompt = record->prompt;
        // The status-bar prompt is the record's prompt up to its first newline; the rest is not
        // compared.
        const QString status = QString::fromStdString(prompt.substr(0, prompt.find('\n')));
        QCOMPARE(status + " " + id, QString(row.status) + " " + id);
        if (item)
            QCOMPARE(item->statusTip() + " " + id, QString(row.status) + " " + id);
        if (QAction* button = ToolbarButton(frame, row.id)) {
            QCOMPARE(button->toolTip() + " " + id, QString(row.tip) + " " + id);
            QCOMPARE(button->statusTip(), QString(row.status));
        }
        // A command on neither a menu nor the toolbar must still give its status text through
        // CommandStatusText.
        if (!*row.popup && !row.toolbar)
            QCOMPARE(QString::fromStdString(CommandStatusText(row.id)), QString(row.status));
    }
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetCommandsTest::everyCommandsStateOnOneAndThreeSpans_data()
{
    QTest::addColumn<QString>("example");
    QTest::newRow("one span") << "single-arch.brg";
    QTest::newRow("three spans") << "three-span.brg";
}

void ViewWidgetCommandsTest::everyCommandsStateOnOneAndThreeSpans()
{
    QFETCH(QString, example);
    StubDialogs stubs;
    ViewApp app(qPrintable(example), stubs.Factories());
    // Picks the expected column by the arch count: the one-span example has one arch.
    const bool one = app.Doc().GetModifiedStructure().GetArchCount() == 1;
    app.AddLorry(3000);
    // A right click on the first wheel of the lorry placed at 3000 selects axle 0, so the load's
    // commands have an axle to act on; the menu is closed before the states are read.
    app.RightClick(app.OnWheel(0));
    QVERIFY(app.ContextMenu());
    app.CloseContextMenu();
    QCOMPARE(app.View().GetInteraction().GetHitAxle(), 0);
    for (const CommandRow& row : kCommands) {
        const QString expected = one ? row.oneSpan : row.threeSpans;
        QCOMPARE(StateText(app.App().Frame().UpdateCommand(row.id)) + " " + QString::number(row.id),
                 expected + " " + QString::number(row.id));
    }
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetCommandsTest::theEightContextMenus_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y"); // a road point when NaN
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("items");
    // A NaN y makes the test put the click inside the road layer at that x.
    QTest::newRow("road") << 11000.0 << qQNaN() << "contextMenu189" << QStringList{"Edit &road"};
    QTest::newRow("abutment") << -700.0 << 100.0 << "contextMenu194"
                              << QStringList{"Edit &abutment...", "Edit &backing..."};
    QTest::newRow("backing") << 15700.0 << 1000.0 << "contextMenu212"
                             << QStringList{"&Edit backing..."};
    QTest::newRow("fill") << 11000.0 << 3400.0 << "contextMenu191"
                          << QStringList{"Edit &fill...", "Edit &Backing...", "-",
                                         "&Passive pressure ON (grey)"};
    QTest::newRow("arch") << 11000.0 << 2725.0 << "contextMenu192"
                          << QStringList{"Edit &arch...", "Adjust &thrust...", "Modify &arch..."};
    QTest::newRow("pier") << 15600.0 << -1200.0 << "contextMenu193"
                          << QStringList{"Edit &Pier...", "Edit &Backing..."};
}

// The load menu (190) and the one of empty space (170) are shown by the event tests.
void ViewWidgetCommandsTest::theEightContextMenus()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, menu);
    QFETCH(QStringList, items);
    StubDialogs stubs;
    ViewApp app("three-span.brg", stubs.Factories());
    if (qIsNaN(y)) {
        const CRoad& road = *app.Doc().GetModifiedStructure().GetRoad();
        // Halfway between the road surface and the surfacing base at x, so the click lands within
        // the road layer.
        y = (road.GetSurfaceLevel(x) + road.GetSurfacingBaseLevel(x)) / 2;
    }
    app.RightClick(app.At(x, y));
    QMenu* shown = app.ContextMenu();
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), menu);
    // Items are compared with their ampersands and "-" for a separator, so text, order and
    // separators must all match.
    QCOMPARE(ViewApp::Items(*shown), items);
    app.CloseContextMenu();
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetCommandsTest::everyItemReachesItsTargetInTheApplication_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("disabled"); // the items whose own rule disables them
    QTest::newRow("one span") << "single-arch.brg"
                              << "Distribution parameters, pier segments, pier middle third, "
                                 "true shape points, worst position for pier";
    QTest::newRow("three spans") << "three-span.brg"
                                 << "Distribution parameters, true shape points, passive pressure";
}

// With the application's own dialogs and windows, each item of the graphical document's menus,
// of the toolbar and of the context menus is enabled unless its own rule says otherwise.
void ViewWidgetCommandsTest::everyItemReachesItsTargetInTheApplication()
{
    QFETCH(QString, example);
    QFETCH(QString, disabled);
    // No stub dialogs here: the application's own dialogs and windows serve the commands.
    ViewApp app(qPrintable(example));
    app.AddLorry(3000);
    app.RightClick(app.OnWheel(0));
    QVERIFY(app.ContextMenu());
    app.CloseContextMenu();
    // Readable names for the commands expected to be disabled; any other disabled id shows as its
    // number, so an unexpected one stands out.
    const std::map<unsigned, QString> names = {
        {DISTRIBUTION_PARAMETERS, "Distribution parameters"},
        {VIEW_PIER_SEGMENTS, "pier segments"},
        {VIEW_PIER_MIDDLE_THIRD, "pier middle third"},
        {VIEW_TRUE_SHAPE_POINTS, "true shape points"},
        {FIND_WORST_POSITION_PIER, "worst position for pier"},
        {PASSIVE_PRESSURE, "passive pressure"}};
    QStringList found;
    for (unsigned id : DisabledCommands(app.App().Frame()))
        found << (names.count(id) ? names.at(id) : QString::number(id));
    QStringList expected = disabled.split(", ");
    // Both lists are sorted without regard to case, so their content is compared and not their
    // order.
    for (QStringList* list : {&found, &expected})
        list->sort(Qt::CaseInsensitive);
    QCOMPARE(found.join(", "), expected.join(", "));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// No timer polls the states: each check follows its change before any event is processed.
void ViewWidgetCommandsTest::statesFollowTheDocumentAndTheViewAtOnce()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    CMainFrame& frame = app.App().Frame();
    // An active timer must be single-shot: no repeating timer may refresh the states.
    for (const QTimer* timer : frame.findChildren<QTimer*>())
        QVERIFY2(!timer->isActive() || timer->isSingleShot(), "a timer repeats");
    QAction* removeAll = ToolbarButton(frame, REMOVE_ALL_LOADS);
    QAction* autorun = ToolbarButton(frame, AUTORUN);
    QAction* envelope = frame.FindMenuAction(VIEW_ENVELOPE);
    QVERIFY(removeAll && autorun && envelope);
    QVERIFY(!removeAll->isEnabled());
    QVERIFY(!envelope->isChecked());
    // The document changes.
    app.AddLorry(3000);
    // Adding a load enables Remove all loads at once, with no event processed in between.
    QVERIFY(removeAll->isEnabled());
    app.Doc().SetShowEnvelope(1);
    QVERIFY(envelope->isChecked());
    app.Doc().RemoveAllActiveLoads();
    QVERIFY(!removeAll->isEnabled());
    // The view's Autorun results slot fills and empties.
    QVERIFY(autorun->isEnabled());
    // Autorun opens its results dialog; while the view holds it, Autorun is disabled.
    app.View().OnCommand(AUTORUN);
    QVERIFY(app.View().GetAutorunResultsDialog());
    QVERIFY(!autorun->isEnabled());
    // Rejecting the dialog empties the view's slot, which enables Autorun again.
    app.View().GetAutorunResultsDialog()->reject();
    QVERIFY(!app.View().GetAutorunResultsDialog());
    QVERIFY(autorun->isEnabled());
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

TOLVAN_QTEST_MAIN(ViewWidgetCommandsTest)
#include "ViewWidgetCommandsTest.moc"

// The menus of the three menu sets, the accelerators and the toolbar as the main frame builds
// them from the table of actions, and which menu set each kind of window shows.
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "FramesTestSupport.h"
#include "gui/frames/ActionTable.h"
#include "gui/frames/ZoomCombo.h"
#include "gui/shared/DpiScale.h"
#include "support/QtTestMain.h"

using namespace CommandIds;

// Checks the popups each menu set builds, the installed accelerators, the toolbar's order and
// texts, and the status prompts. It also checks how the menu set, the check marks and the enabled
// states follow the active window and the commands run on it, starting either with no document or
// with the single-arch example open.
class FramesMenusTest : public QObject {
    Q_OBJECT

private slots:
    void menuItems_data();
    void menuItems();
    void acceleratorKeys();
    void toolbarButtonsInOrder();
    void toolbarButtonsCarryTheMenuTexts();
    void toolbarStandsRightBeforeAnyWindow_data();
    void toolbarStandsRightBeforeAnyWindow();
    void promptsGiveStatusTextAndToolTip();
    void menuSetFollowsTheActiveWindow();
    void everyItemOfTheOtherMenuSetsIsEnabled();
    void toolbarToggleHidesAndChecks();
    void laterCommandsStandDisabled();
    void toggleReadsTheCheckMarkBeforeTheCommand();
    void closeEndsEveryWindowOfTheDocument();
    void recentFilesShowOnceEachTimeTheFileMenuOpens();
};

namespace {

// The popup's items as the menu shows them, "-" for a separator.
QStringList ItemTexts(const QMenu& menu)
{
    // A separator becomes "-" so the expected lists can show where the groups break. Every other
    // action gives its text unchanged, including a tab and key text when the text carries one.
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// The Help popup is identical in all three menu sets, so every Help row shares this list. kWindow
// is shared by sets 129 and 130, and kBarsOnly by the View popups of sets 128 and 130.
const QStringList kHelp = {"&About Tolvan-K...", "-", "Online &Help and Support",
                           "&Send e-mail to Zelko", "&Updates"};
const QStringList kWindow = {"&New Window", "&Cascade", "&Tile"};
const QStringList kBarsOnly = {"&Toolbar", "&Status Bar"};

} // namespace

void FramesMenusTest::menuItems_data()
{
    // Each row gives a set id, the popup's index in the built list, the popup's title and its item
    // texts. menuSetFollowsTheActiveWindow shows which window uses which set: 128 with no document
    // window, 129 with a graphical window and 130 with a report window.
    QTest::addColumn<unsigned>("set");
    QTest::addColumn<int>("popup");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");
    // Without a document the File popup offers no Close, Save, Print or Preview. "Recent File" is
    // the placeholder entry; recentFilesShowOnceEachTimeTheFileMenuOpens finds it hidden once real
    // entries are present.
    QTest::newRow("128 File") << 128u << 0 << "&File" << QStringList{"&New...\tCtrl+N",
                                                                     "&Open...\tCtrl+O",
                                                                     "-",
                                                                     "P&rint Setup...",
                                                                     "-",
                                                                     "Recent File",
                                                                     "-",
                                                                     "E&xit"};
    QTest::newRow("128 View") << 128u << 1 << "&View" << kBarsOnly;
    QTest::newRow("128 Help") << 128u << 2 << "&Help" << kHelp;
    QTest::newRow("129 File") << 129u << 0 << "&File"
                              << QStringList{"&New...\tCtrl+N",
                                             "&Open...\tCtrl+O",
                                             "&Close",
                                             "&Save\tCtrl+S",
                                             "Save &As...",
                                             "-",
                                             "P&rint Setup...",
                                             "Print Pre&view",
                                             "&Print...\tCtrl+P",
                                             "-",
                                             "Recent File",
                                             "-",
                                             "E&xit"};
    QTest::newRow("129 Edit") << 129u << 1 << "&Edit" << QStringList{"&Copy\tCtrl+C"};
    QTest::newRow("129 View") << 129u << 2 << "&View"
                              << QStringList{"&Envelope",          "&Stress indicators",
                                             "&Load wheels",       "&Arch segments",
                                             "&Pier segments",     "&Pier middle third",
                                             "&True shape points", "&Hinges",
                                             "&Force vectors",     "-",
                                             "&Toolbar",           "&Status Bar"};
    QTest::newRow("129 Structure") << 129u << 3 << "&Structure"
                                   << QStringList{"Edit &details...",
                                                  "Edit &arch...",
                                                  "Edit &fill...",
                                                  "Edit &pier...",
                                                  "Edit &backing...",
                                                  "Edit &road...",
                                                  "-",
                                                  "Set number of &segments...",
                                                  "-",
                                                  "Modify &structure...",
                                                  "Modify &safety factors...",
                                                  "-",
                                                  "&Notes..."};
    QTest::newRow("129 Loads") << 129u << 4 << "&Loads"
                               << QStringList{"&Add/Remove...", "&Remove All", "Autoru&n..."};
    QTest::newRow("129 Tools") << 129u << 5 << "&Tools"
                               << QStringList{"&Distribution Parameters...", "-", "&Clear envelope",
                                              "Show tabular &results...",    "-", "&Options..."};
    QTest::newRow("129 Window") << 129u << 6 << "&Window" << kWindow;
    QTest::newRow("129 Help") << 129u << 7 << "&Help" << kHelp;
    // The report window's File popup orders its printing items differently from set 129. It shows
    // no Ctrl+P after Print and puts the Preview mnemonic on the i.
    QTest::newRow("130 File") << 130u << 0 << "&File"
                              << QStringList{"P&rint Setup...", "&Print...", "Print Prev&iew"};
    QTest::newRow("130 Edit") << 130u << 1 << "&Edit" << QStringList{"&Copy\tCtrl+C"};
    QTest::newRow("130 View") << 130u << 2 << "&View" << kBarsOnly;
    QTest::newRow("130 Window") << 130u << 3 << "&Window" << kWindow;
    QTest::newRow("130 Help") << 130u << 4 << "&Help" << kHelp;
}

void FramesMenusTest::menuItems()
{
    QFETCH(unsigned, set);
    QFETCH(int, popup);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    QWidget owner;
    // The handler ignores every command id, since only the built structure is compared. The owner
    // widget only has to outlive the comparisons.
    const std::vector<QMenu*> popups =
        CActionTable::BuildMenus(GetMenuSet(set), &owner, [](unsigned) {});
    // The count must match the set's own popups before the row's index is used. The index check
    // keeps popups[popup] in range when a set builds fewer popups than the row expects.
    QCOMPARE(popups.size(), GetMenuSet(set).popups.size());
    QVERIFY(popup < int(popups.size()));
    QCOMPARE(popups[popup]->title(), title);
    QCOMPARE(ItemTexts(*popups[popup]), items);
}

void FramesMenusTest::acceleratorKeys()
{
    QWidget window;
    QList<QPair<QString, unsigned>> installed;
    // Pairs are compared as an ordered list, so the order InstallAccelerators returns counts. A
    // command with two keys, such as Copy on Ctrl+C and Ctrl+Ins, appears once for each key.
    for (QAction* action : CActionTable::InstallAccelerators(window, [](unsigned) {}))
        installed << qMakePair(action->shortcut().toString(), CActionTable::CommandId(action));
    const QList<QPair<QString, unsigned>> expected = {
        {"Ctrl+C", EDIT_COPY},     {"Ctrl+Ins", EDIT_COPY}, {"Ctrl+N", FILE_NEW},
        {"Ctrl+O", FILE_OPEN},     {"Ctrl+P", FILE_PRINT},  {"Ctrl+S", FILE_SAVE},
        {"F6", NEXT_PANE},         {"Shift+F6", PREV_PANE}, {"Ctrl+B", EDIT_BACKING},
        {"Ctrl+X", EDIT_CUT},      {"Shift+Del", EDIT_CUT}, {"Ctrl+V", EDIT_PASTE},
        {"Shift+Ins", EDIT_PASTE}, {"Ctrl+Z", EDIT_UNDO},   {"Alt+Backspace", EDIT_UNDO},
    };
    QCOMPARE(installed, expected);
}

void FramesMenusTest::toolbarButtonsInOrder()
{
    FramesApp app;
    QVERIFY(app.Started());
    QList<unsigned> ids;
    bool comboPlace = false;
    // A separator is recorded as SEPARATOR and an action with a command id as that id. An action
    // whose id is 0 marks the zoom combo's place, so the combo is absent from expected but
    // required through comboPlace.
    for (QAction* action : app.Frame().GetToolBar()->actions()) {
        if (action->isSeparator())
            ids << SEPARATOR;
        else if (const unsigned id = CActionTable::CommandId(action))
            ids << id;
        else
            comboPlace = true;
    }
    const QList<unsigned> expected = {
        FILE_NEW,  FILE_OPEN,    FILE_SAVE, SEPARATOR, EDIT_COPY,        SEPARATOR, FILE_PRINT,
        APP_ABOUT, SEPARATOR,    ADD_LOAD,  AUTORUN,   REMOVE_ALL_LOADS, SEPARATOR, EDIT_BACKING,
        NOTES,     SHOW_RESULTS, SEPARATOR, ZOOM_OUT,  ZOOM_IN};
    QCOMPARE(ids, expected);
    QVERIFY(comboPlace);
    CZoomCombo* combo = app.Frame().GetZoomCombo();
    QVERIFY(combo);
    // The combo holds six zoom steps from 100% to 400% and starts at 100%. It is disabled while no
    // document window is active. Its width is 60 scaled by the DPI factor (90 at a factor of 1.5),
    // and it stands at x 10 within its parent.
    QCOMPARE(combo->count(), 6);
    QCOMPARE(combo->itemText(0), QString("100%"));
    QCOMPARE(combo->itemText(5), QString("400%"));
    QCOMPARE(combo->currentText(), QString("100%"));
    QVERIFY(!combo->isEnabled());
    QCOMPARE(combo->width(), static_cast<int>(60 * GetDpiScaleFactor()));
    QCOMPARE(combo->x(), 10);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// A button's text is its command's menu text, a shown key after the tab.
void FramesMenusTest::toolbarButtonsCarryTheMenuTexts()
{
    FramesApp app;
    QVERIFY(app.Started());
    QMap<unsigned, QString> texts;
    // Keyed by command id, so actions that share an id overwrite one another. This does not touch
    // the four ids checked below.
    for (QAction* action : app.Frame().GetToolBar()->actions())
        texts[CActionTable::CommandId(action)] = action->text();
    QCOMPARE(texts.value(FILE_NEW), QString("&New...\tCtrl+N"));
    QCOMPARE(texts.value(EDIT_COPY), QString("&Copy\tCtrl+C"));
    QCOMPARE(texts.value(EDIT_BACKING), QString("Edit &backing..."));
    QCOMPARE(texts.value(ZOOM_IN), QString("Zoom in"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesMenusTest::toolbarStandsRightBeforeAnyWindow_data()
{
    // The first row names no file. AddUnopenableFileRows adds rows naming a file the app cannot
    // open, together with the message expected for it.
    QTest::addColumn<QString>("file"); // named on the command line
    QTest::addColumn<QString>("message");
    QTest::newRow("no file") << QString() << QString();
    AddUnopenableFileRows();
}

// Without a document only New, Open and About stand enabled on the toolbar from the start.
void FramesMenusTest::toolbarStandsRightBeforeAnyWindow()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QTemporaryDir folder;
    // The unopenable file is made inside a temporary folder, so it exists only for this test. The
    // row without a file passes no argument at all.
    const QString path = UnopenableFilePath(folder.path(), file);
    FramesApp app(file.isEmpty() ? QStringList() : QStringList{path});
    QVERIFY(app.Started());
    QVERIFY(!app.Document());
    QList<unsigned> enabled;
    for (QAction* action : app.Frame().GetToolBar()->actions()) {
        const unsigned id = CActionTable::CommandId(action);
        // Only actions with a command id count, which leaves out the zoom combo's place; the combo
        // is checked separately below.
        if (id && action->isEnabled())
            enabled << id;
    }
    QCOMPARE(enabled, (QList<unsigned>{FILE_NEW, FILE_OPEN, APP_ABOUT}));
    QVERIFY(!app.Frame().GetZoomCombo()->isEnabled());
    QStringList shown;
    // The script must have shown exactly one dialog, the opening message for the named path, or
    // none when no file was named.
    for (const ShownDialog& dialog : app.Script().Shown())
        shown << dialog.text;
    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{OpeningMessage(message, path)});
}

void FramesMenusTest::promptsGiveStatusTextAndToolTip()
{
    // A command's status text and tool tip come separately. Hinges has a status text but no tool
    // tip, and Distribution Parameters has no status text. The toolbar's Notes action carries both
    // texts onto statusTip and toolTip.
    QCOMPARE(QString::fromStdString(CommandStatusText(FILE_NEW)), QString("Create a new bridge"));
    QCOMPARE(QString::fromStdString(CommandToolTip(FILE_NEW)), QString("New"));
    QCOMPARE(QString::fromStdString(CommandStatusText(VIEW_HINGES)),
             QString("Toggle hinge display"));
    QCOMPARE(QString::fromStdString(CommandToolTip(VIEW_HINGES)), QString());
    QCOMPARE(QString::fromStdString(CommandStatusText(DISTRIBUTION_PARAMETERS)), QString());
    FramesApp app;
    QVERIFY(app.Started());
    for (QAction* action : app.Frame().GetToolBar()->actions()) {
        if (CActionTable::CommandId(action) == NOTES) {
            QCOMPARE(action->statusTip(), QString("Add notes to the report"));
            QCOMPARE(action->toolTip(), QString("Add notes"));
        }
    }
}

void FramesMenusTest::menuSetFollowsTheActiveWindow()
{
    FramesApp app;
    QVERIFY(app.Started());
    // The frame swaps its menu set as the active window changes. The zoom combo is enabled only
    // with set 129, the graphical window, and a report window on the same document disables it
    // again. Closing every document returns to set 128.
    QCOMPARE(app.Frame().GetMenuSetId(), 128u);
    QVERIFY(
        app.App().GetDocManager().OpenDocumentFile(ExamplePath("single-arch.brg").toStdString()));
    FramesApp::Settle();
    QCOMPARE(app.Frame().GetMenuSetId(), 129u);
    QVERIFY(app.Frame().GetZoomCombo()->isEnabled());
    QVERIFY(
        app.App().GetDocManager().CreateNewFrame(*app.Document(), *app.App().GetReportTemplate()));
    FramesApp::Settle();
    QCOMPARE(app.Frame().GetMenuSetId(), 130u);
    QVERIFY(!app.Frame().GetZoomCombo()->isEnabled());
    app.App().GetDocManager().CloseAllDocuments();
    FramesApp::Settle();
    QCOMPARE(app.Frame().GetMenuSetId(), 128u);
    QVERIFY(!app.Frame().GetZoomCombo()->isEnabled());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Without a document only the empty recent-file list stands grey; the report window's menus
// are all enabled.
void FramesMenusTest::everyItemOfTheOtherMenuSetsIsEnabled()
{
    FramesApp app;
    QVERIFY(app.Started());
    QCOMPARE(app.Frame().GetMenuSetId(), 128u);
    // FILE_MRU_FIRST is the slot of the still empty recent-file list. After a document has been
    // opened and closed, the list holds an entry and nothing in set 128 stays disabled.
    QCOMPARE(DisabledMenuItems(app.Frame()), QList<unsigned>{FILE_MRU_FIRST});
    QVERIFY(
        app.App().GetDocManager().OpenDocumentFile(ExamplePath("single-arch.brg").toStdString()));
    QVERIFY(
        app.App().GetDocManager().CreateNewFrame(*app.Document(), *app.App().GetReportTemplate()));
    FramesApp::Settle();
    QCOMPARE(app.Frame().GetMenuSetId(), 130u);
    QCOMPARE(DisabledMenuItems(app.Frame()), QList<unsigned>());
    app.App().GetDocManager().CloseAllDocuments();
    FramesApp::Settle();
    QCOMPARE(app.Frame().GetMenuSetId(), 128u);
    QCOMPARE(DisabledMenuItems(app.Frame()), QList<unsigned>());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesMenusTest::toolbarToggleHidesAndChecks()
{
    FramesApp app;
    QVERIFY(app.Started());
    // UpdateCommand reports the state a menu would show, and check 1 means the mark is set. Each
    // VIEW_TOOLBAR command flips the bar's visibility, so two of them restore it. One
    // VIEW_STATUS_BAR command clears the status bar's mark the same way.
    QVERIFY(app.Frame().UpdateCommand(VIEW_TOOLBAR).check == 1);
    app.Frame().OnCommand(VIEW_TOOLBAR);
    QVERIFY(app.Frame().GetToolBar()->isHidden());
    QVERIFY(app.Frame().UpdateCommand(VIEW_TOOLBAR).check != 1);
    app.Frame().OnCommand(VIEW_TOOLBAR);
    QVERIFY(!app.Frame().GetToolBar()->isHidden());
    app.Frame().OnCommand(VIEW_STATUS_BAR);
    QVERIFY(app.Frame().UpdateCommand(VIEW_STATUS_BAR).check != 1);
}

void FramesMenusTest::laterCommandsStandDisabled()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    // With the single-arch example open, Cut stays disabled while every command in the second list
    // is enabled. QVERIFY2 prints the failing id.
    for (unsigned id : {EDIT_CUT})
        QVERIFY2(!app.Frame().UpdateCommand(id).enabled, qPrintable(QString::number(id)));
    for (unsigned id :
         {FILE_NEW, FILE_SAVE, FILE_CLOSE, NOTES, SEGMENT_COUNT, WINDOW_NEW, NEXT_PANE, APP_ABOUT,
          UPDATES, FILE_PRINT, FILE_PRINT_PREVIEW, EDIT_COPY, SHOW_RESULTS_WINDOW, EDIT_DETAILS,
          EDIT_ARCH, ADD_LOAD, AUTORUN, MODIFY_STRUCTURE})
        QVERIFY2(app.Frame().UpdateCommand(id).enabled, qPrintable(QString::number(id)));
    // The distribution parameters belong to the Custom mode only.
    QVERIFY(!app.Frame().UpdateCommand(DISTRIBUTION_PARAMETERS).enabled);
    // Index 5 is the Tools popup of set 129, as listed in menuItems_data. UpdateMenu carries the
    // command states onto its actions, and FindMenuAction then finds an action by its command id.
    QMenu* tools = app.Frame().menuBar()->actions().at(5)->menu();
    app.Frame().UpdateMenu(*tools);
    QVERIFY(!app.Frame().FindMenuAction(DISTRIBUTION_PARAMETERS)->isEnabled());
    QVERIFY(app.Frame().FindMenuAction(OPTIONS));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesMenusTest::toggleReadsTheCheckMarkBeforeTheCommand()
{
    FramesApp app;
    QVERIFY(app.Started());
    // Index 1 is the View popup of set 128, the set used while no document is open. The first
    // UpdateMenu makes the Toolbar action checkable and sets its mark from the bar's state.
    QMenu* view = app.Frame().menuBar()->actions().at(1)->menu();
    app.Frame().UpdateMenu(*view);
    QAction* toolbar = app.Frame().FindMenuAction(VIEW_TOOLBAR);
    QVERIFY(toolbar && toolbar->isCheckable() && toolbar->isChecked());
    toolbar->trigger();
    QVERIFY(app.Frame().GetToolBar()->isHidden());
    QVERIFY(toolbar->isChecked()); // the mark follows the state at the next update
    app.Frame().UpdateMenu(*view);
    QVERIFY(!toolbar->isChecked());
}

void FramesMenusTest::closeEndsEveryWindowOfTheDocument()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    // WINDOW_NEW opens a second window on the same document. After the notes change, FILE_CLOSE
    // asks whether to save: Cancel keeps both windows, while No closes every window of the
    // document at once and leaves the frame on set 128.
    app.Frame().OnCommand(WINDOW_NEW);
    QCOMPARE(app.Frame().GetMdiArea()->subWindowList().size(), 2);
    app.Document()->SetNotes("changed");
    app.Script().ExpectMessage("Save changes to single-arch.brg?", QMessageBox::Cancel);
    app.Frame().OnCommand(FILE_CLOSE);
    QCOMPARE(app.Frame().GetMdiArea()->subWindowList().size(), 2);
    app.Script().ExpectMessage("Save changes to single-arch.brg?", QMessageBox::No);
    app.Frame().OnCommand(FILE_CLOSE);
    FramesApp::Settle();
    QCOMPARE(app.Frame().GetMdiArea()->subWindowList().size(), 0);
    QCOMPARE(app.Frame().GetMenuSetId(), 128u);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Each showing of the File menu replaces the recent files of the last one.
void FramesMenusTest::recentFilesShowOnceEachTimeTheFileMenuOpens()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    // The recent entry is "&1 " followed by the example's path in native separators. Over three
    // updates of the File popup it must appear exactly once each time. The "Recent File"
    // placeholder stays among the items, but hidden.
    const QString entry = "&1 " + QDir::toNativeSeparators(ExamplePath("single-arch.brg"));
    QMenu* file = app.Frame().menuBar()->actions().at(0)->menu();
    for (int shown = 1; shown <= 3; ++shown) {
        app.Frame().UpdateMenu(*file);
        const QStringList items = ItemTexts(*file);
        QCOMPARE(items.count(entry), 1);
        QVERIFY(items.contains("Recent File"));
        QVERIFY(!file->actions().at(items.indexOf("Recent File"))->isVisible());
    }
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(FramesMenusTest)
#include "FramesMenusTest.moc"

// The load dialogs and Autorun opened by the graphical view's commands in the started
// application: the load cases chosen from the application's load-case sources, the load
// position, the Autorun results in the view's dialog slot, and the modeless dialogs kept on
// the screen.
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cstdint>

#include "ViewWidgetSupport.h"
#include "app/AppLogicGlobals.h"
#include "commands/CommandIds.h"
#include "gui/dialogs/LoadTreeWidget.h"
#include "gui/dialogs/LogDlg.h"
#include "gui/shared/TableListCtrl.h"
#include "input/grid/TableGrid.h"
#include "support/AutorunTestSupport.h"
#include "support/QtTestMain.h"
#include "tests/gui/LoadDialogTestSupport.h"

using namespace CommandIds;
using autorun_test::FolderSources;
using namespace load_dialog_test;

// Each slot starts its own ViewApp on single-arch.brg, so commands and dialogs in one case do not
// carry over to the next.
class DialogsViewCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void addLoadCommandRunsTheLoadDialog_data();
    void addLoadCommandRunsTheLoadDialog();
    void aChangedLoadFileRestampsTheApplicationsLibrary();
    void setLoadPositionCommandMovesTheSelectedLoad();
    void autorunCommandRunsIntoTheResultsSlot();
    void dialogsAtTheScreensCornerOpenInsideIt_data();
    void dialogsAtTheScreensCornerOpenInsideIt();
};

namespace {

// The labels from the tree's top down to the Cart load case in the test files.
const std::vector<std::string> CART = {"User load models", "Mine", "Own", "Cart"};

// The test files as the application's user load-case folder, none newer than the library.
struct UserLoads {
    // Owns the written test files, their folder and the time stamp set on the application.
    FolderSources sources;

    // The files are written first and the folder set before the stamp, so the library's stamp
    // matches files that are already in place.
    explicit UserLoads(CTolvanApp& app)
    {
        sources.WriteTestFiles();
        SetUserLoadDirectory(sources.GetUserLoadFolder());
        app.SetLibraryTimeStamp(sources.timeStamp);
    }
    // Resets the user load folder when the object goes out of scope, which also happens when a
    // failing check returns early from the test.
    ~UserLoads() { SetUserLoadDirectory(std::string()); }
};

// Names in active-list order, so comparisons check both which loads are active and their order.
QStringList ActiveNames(const CTolvanDoc& doc)
{
    QStringList names;
    for (int i = 0; i < doc.GetActiveLoadCount(); ++i)
        names << QString::fromStdString(doc.GetActiveLoad(i).GetName());
    return names;
}

// The modal tree dialog of the class, shown while the test works on it; its result.
void OnTreeDialog(FramesApp& app, const char* className,
                  std::function<void(QDialog&, CLoadTreeWidget&)> work)
{
    // Work is captured by value because the handler runs later, during the command, after
    // OnTreeDialog has returned; without a "loadTree" child the work is skipped and the dialog's
    // result is returned unchanged.
    app.Script().OnDialog(className, [work](QDialog& dialog) {
        dialog.show();
        if (auto* tree = Child<CLoadTreeWidget>(dialog, "loadTree"))
            work(dialog, *tree);
        return dialog.result();
    });
}

// Settle runs the pending events, so dialogs and views the command opened or changed are up to
// date before the checks.
void Command(ViewApp& app, unsigned id)
{
    app.App().Frame().OnCommand(id);
    FramesApp::Settle();
}

} // namespace

// With Lorry already active, OK appends Cart and selects its index 1; Cancel keeps the single
// Lorry and leaves the selection at -1.
void DialogsViewCommandsTest::addLoadCommandRunsTheLoadDialog_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selected");
    QTest::newRow("OK") << true << QStringList{"Lorry", "Cart"} << 1;
    QTest::newRow("Cancel") << false << QStringList{"Lorry"} << -1;
}

// After OK the last case added is selected; Cancel leaves the bridge as it was.
void DialogsViewCommandsTest::addLoadCommandRunsTheLoadDialog()
{
    QFETCH(bool, ok);
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    ViewApp app("single-arch.brg");
    UserLoads loads(app.App().App());
    app.AddLorry(2000);
    // Starting with no selection shows that the selection of 1 after OK comes from the command.
    app.View().SetSelectedLoad(-1);
    QStringList shownBefore;
    OnTreeDialog(app.App(), "CLoadDlg", [&](QDialog& dialog, CLoadTreeWidget& tree) {
        shownBefore << dialog.windowTitle();
        ClickItem(tree, Item(tree, CART), true);
        ClickBox(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    Command(app, ADD_LOAD);
    // The expected title keeps its trailing space.
    QCOMPARE(shownBefore, QStringList({"Apply live load "}));
    QCOMPARE(ActiveNames(app.Doc()), names);
    QCOMPARE(app.View().GetSelectedLoad(), selected);
    // Adding a case leaves the lorry at its 2000 position.
    QCOMPARE(app.Doc().GetActiveLoad(0).GetPosition(), 2000.0);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void DialogsViewCommandsTest::aChangedLoadFileRestampsTheApplicationsLibrary()
{
    ViewApp app("single-arch.brg");
    UserLoads loads(app.App().App());
    // A library stamp of 0 makes every load file count as modified since start, which raises the
    // expected message.
    app.App().App().SetLibraryTimeStamp(0);
    // Taken before the command, so a stamp at or after it shows the command re-stamped the library
    // rather than keeping the 0.
    const std::int64_t before = QDateTime::currentSecsSinceEpoch();
    app.App().Script().ExpectMessage(
        "Some of the load files have been modified since the start of the program.");
    OnTreeDialog(app.App(), "CAutoLoadDlg", [](QDialog& dialog, CLoadTreeWidget&) {
        ClickBox(dialog, QDialogButtonBox::Cancel);
    });
    Command(app, AUTORUN);
    QVERIFY(app.App().App().GetLibraryTimeStamp() >= before);
    // Cancelling the tree dialog after the message starts no run, so the view's results slot stays
    // empty.
    QVERIFY(!app.View().GetAutorunResultsDialog());
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// Two lorries at 1000 and 3000 with the second selected: the dialog must show 3000, and 4500 must
// move only load 1.
void DialogsViewCommandsTest::setLoadPositionCommandMovesTheSelectedLoad()
{
    ViewApp app("single-arch.brg");
    app.AddLorry(1000);
    app.View().SetSelectedLoad(app.AddLorry(3000));
    QString shown;
    app.App().Script().OnDialog("CLoadPositionDlg", [&](QDialog& dialog) {
        dialog.show();
        auto* edit = Child<QLineEdit>(dialog, "positionEdit");
        shown = edit->text();
        edit->setText(QStringLiteral("4500"));
        ClickBox(dialog, QDialogButtonBox::Ok);
        return dialog.result();
    });
    Command(app, SET_LOAD_POSITION);
    QCOMPARE(shown, QStringLiteral("3000"));
    QCOMPARE(app.Doc().GetActiveLoad(1).GetPosition(), 4500.0);
    QCOMPARE(app.Doc().GetActiveLoad(0).GetPosition(), 1000.0);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// The results window lives in the view's slot: it runs at once, empties the active list,
// shows passive pressure off, hears the document's changes, and frees the slot when closed.
void DialogsViewCommandsTest::autorunCommandRunsIntoTheResultsSlot()
{
    ViewApp app("single-arch.brg");
    UserLoads loads(app.App().App());
    app.AddLorry(2000);
    // Passive pressure is switched on whatever the file's saved state, so the run below can be
    // seen switching it off.
    if (app.App().Frame().UpdateCommand(PASSIVE_PRESSURE).check != 1)
        Command(app, PASSIVE_PRESSURE);
    QVERIFY(app.App().Frame().UpdateCommand(PASSIVE_PRESSURE).check == 1);
    QCOMPARE(app.View().GetPassivePressureShown(), 1);
    app.View().SetSelectedLoad(-1);
    OnTreeDialog(app.App(), "CAutoLoadDlg", [](QDialog& dialog, CLoadTreeWidget& tree) {
        // Checking the top node selects the user load cases; the results expect one row, Cart.
        ClickCheckBox(tree, Item(tree, {"User load models"}));
        ClickBox(dialog, QDialogButtonBox::Ok);
    });
    Command(app, AUTORUN);

    auto* results = qobject_cast<CLogDlg*>(app.View().GetAutorunResultsDialog());
    QVERIFY(results && results->isVisible());
    const CTableGrid& rows = Child<CTableListCtrl>(*results, "resultsTable")->Grid();
    QCOMPARE(rows.GetRowCount(), 1);
    QCOMPARE(rows.GetCellText(0, LOAD_CASE_COLUMN), std::string("Cart"));
    QCOMPARE(rows.GetCellText(0, WHERE_COLUMN), std::string("In arch"));
    auto* status = Child<QLabel>(*results, "statusText");
    QCOMPARE(status->text(), QStringLiteral("Autorun has finished."));
    QCOMPARE(app.Doc().GetActiveLoadCount(), 0);
    QVERIFY(app.App().Frame().UpdateCommand(PASSIVE_PRESSURE).check != 1);
    QCOMPARE(app.View().GetPassivePressureShown(), 0);
    QCOMPARE(app.View().GetSelectedLoad(), 0);
    // Autorun stays disabled while its results window holds the view's slot.
    QVERIFY(!Enabled(app, AUTORUN));

    // Any change to the live-load multiplier, passed on by RefreshAdjustmentDialogs, marks the
    // shown results stale and offers a rerun.
    app.Doc().SetLiveLoadMultiplier(app.Doc().GetLiveLoadMultiplier() + 0.1);
    app.Doc().RefreshAdjustmentDialogs();
    QCOMPARE(status->text(), QString(CLogDlgLogic::STALE_STATUS));
    QVERIFY(Child<QPushButton>(*results, "rerunButton")->isVisible());

    // Settle lets the closing window be destroyed, which empties the slot and enables Autorun
    // again.
    ClickButton(*results, "closeButton");
    FramesApp::Settle();
    QVERIFY(!app.View().GetAutorunResultsDialog());
    QVERIFY(Enabled(app, AUTORUN));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// Four commands open adjustment dialogs and the fifth opens the Autorun results window; the
// tree-dialog handler below is used only by the Autorun row.
void DialogsViewCommandsTest::dialogsAtTheScreensCornerOpenInsideIt_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::newRow("arch") << MODIFY_ARCH;
    QTest::newRow("thrust") << ADJUST_THRUST;
    QTest::newRow("structure") << MODIFY_STRUCTURE;
    QTest::newRow("safety factors") << MODIFY_SAFETY_FACTORS;
    QTest::newRow("autorun results") << AUTORUN;
}

// The modeless dialogs open where the mouse is, but never beyond the screen's free area, also
// after the results table has widened to its columns.
void DialogsViewCommandsTest::dialogsAtTheScreensCornerOpenInsideIt()
{
    QFETCH(unsigned, command);
    ViewApp app("single-arch.brg");
    UserLoads loads(app.App().App());
    // A name that widens the results table once Autorun has run.
    loads.sources.folder.Write("user/long.ldf",
                               "%FAMILY: Mine\n%GROUP: Long\nAbnormal indivisible load of the "
                               "heavy haulage class on two axles, 2, 1, 0, 2, 0, 1.0;1.5\n");
    // The available geometry leaves out task bars, so the dialog must fit inside the free area,
    // not the whole screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint corner = screen.bottomRight() - QPoint(3, 3);
    QCursor::setPos(corner);
    // Some platforms ignore setPos; this check stops the test from passing without the cursor ever
    // being in the corner.
    QCOMPARE(QCursor::pos(), corner);
    OnTreeDialog(app.App(), "CAutoLoadDlg", [](QDialog& dialog, CLoadTreeWidget& tree) {
        ClickCheckBox(tree, Item(tree, {"User load models"}));
        ClickBox(dialog, QDialogButtonBox::Ok);
    });
    Command(app, command);
    // Exactly one dialog must be the view's child, so the frame checked below belongs to the
    // command's dialog.
    const QList<QDialog*> dialogs = app.View().findChildren<QDialog*>();
    QCOMPARE(dialogs.size(), 1);
    QVERIFY(dialogs.front()->isVisible());
    const QRect frame = dialogs.front()->frameGeometry();
    // On failure the message prints the frame's position and size to show how far it reached past
    // the screen.
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

TOLVAN_QTEST_MAIN(DialogsViewCommandsTest)
#include "DialogsViewCommandsTest.moc"

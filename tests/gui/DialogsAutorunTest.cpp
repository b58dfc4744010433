// The Autorun results dialog offscreen: its rows for one and several spans, the worst-case
// buttons, a double-click on a row, the copy, Escape and Rerun, the staleness status, Tab out
// of the table and Close; with a screenshot of the results table.
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <cmath>

#include "assessment/LoadCaseResult.h"
#include "document/TolvanDoc.h"
#include "gui/dialogs/LogDlg.h"
#include "gui/shared/TableListCtrl.h"
#include "support/AutorunTestSupport.h"
#include "support/QtTestMain.h"
#include "support/StagedBridge.h"
#include "tests/gui/AppTestSupport.h"

using namespace autorun_test;
using test_bridges::SingleArchBridge;
using test_bridges::ThreeSpanBridge;

class DialogsAutorunTest : public QObject {
    Q_OBJECT

private slots:
    void oneSpanGivesOneRowPerCase();
    void severalSpansGivePierRows();
    void anAsymmetricVehicleRunsBothWays();
    void theFirstFailureDecidesBothButtons();
    void withoutOffsetsTheArchButtonGoesToTheRoadsStart();
    void aDoubleClickPutsTheRowsCaseOnTheBridge();
    void copiesTheTable();
    void escapeAndRerunRunAgain();
    void staleResultsShowRerun();
    void closeDeletesTheDialog();
    void tabFromTheTableReachesTheButtons();
    void screenshot();
};

namespace {

// A document with a bridge and an Autorun selection, and the results dialog over it, run once.
struct Fixture {
    // The document the dialog works on. Each Fixture builds its own, so changes made in one test
    // never reach another.
    CTolvanDoc doc;
    ScriptedMessages messages;
    // messages is declared before this reference, so it is constructed first and the reference is
    // valid.
    DialogScript& script = messages.Script();
    // -1 means the dialog's callback has not yet been called. Callbacks store the values they
    // receive here.
    int passiveShown = -1;
    int selectedLoad = -1;
    // QPointer turns null when the dialog is deleted, which the close tests wait for. Deleting a
    // null pointer in the destructor is harmless.
    QPointer<CLogDlg> dialog;
    CTableListCtrl* table = nullptr;

    Fixture(const CStructure& bridge, std::vector<std::unique_ptr<CLoad>> vehicles,
            AutorunRoll roll = RollAutorunCase)
    {
        // Passive pressure is turned on in a copy of the bridge. After the run the tests expect it
        // off, with no active loads and both callbacks called with 0.
        CStructure withPassive = bridge;
        withPassive.SetPassivePressure(true);
        StageBridge(doc, withPassive);
        SelectForAutorun(doc, std::move(vehicles));
        doc.AddActiveLoadFromLibrary(0);
        // The roll function defaults to RollAutorunCase; tests pass NothingFound or a counting
        // roll in its place.
        dialog = new CLogDlg(doc,
                             {[this](int shown) { passiveShown = shown; },
                              [this](int index) { selectedLoad = index; }},
                             nullptr, std::move(roll));
        table = dialog->findChild<CTableListCtrl*>("resultsTable");
        // The dialog is shown and exposed before the run, so the mouse, key and focus tests act on
        // a real window.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->RunAutorun();
    }
    ~Fixture() { delete dialog.data(); }
    QString Cell(int row, int column) const
    {
        return QString::fromStdString(table->Grid().GetFullCellText(row, column));
    }
    QString Status() const { return dialog->findChild<QLabel*>("statusText")->text(); }
    QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(name); }
    void Click(const char* name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // The centre is in viewport coordinates, so mouse events must be sent to table->viewport().
    QPoint CellCentre(int row, int column) const
    {
        return table->visualRect(table->model()->index(row, column)).center();
    }
    // The x of the first point of the road's overlay baseline. It is the position expected when no
    // roll found anything.
    double FirstRoadX() const
    {
        return doc.GetModifiedStructure().GetRoad()->GetOverlayBaseLine().front().x;
    }
};

// Each weight becomes two equal axles 1500 apart. For example, {4, 10} gives Vehicle 0 with 2 and
// 2 and Vehicle 1 with 5 and 5. Being symmetric, each gives a single direction.
std::vector<std::unique_ptr<CLoad>> Vehicles(std::initializer_list<double> tonnes)
{
    std::vector<std::unique_ptr<CLoad>> vehicles;
    int i = 0;
    for (double t : tonnes)
        vehicles.push_back(
            NamedVehicle("Vehicle " + std::to_string(i++), {{0, t / 2}, {1500, t / 2}}));
    return vehicles;
}

// Rolls that report nothing above zero anywhere.
bool NothingFound(CStructure&, const CFactors&, double start, double, const std::vector<CLoad*>&,
                  RollLoadOutputs& out)
{
    // Outputs are reset and both worst positions set to the roll's start. Returning true makes
    // every roll succeed with nothing found.
    out = RollLoadOutputs{};
    out.worstPosition = start;
    out.worstPierPosition = start;
    return true;
}

// Comparing with an empty list prints the unexpected problems when the check fails.
#define CHECK_NO_PROBLEMS(f) QCOMPARE((f).script.Problems(), QStringList())

} // namespace

void DialogsAutorunTest::oneSpanGivesOneRowPerCase()
{
    // On one span each vehicle gives one row, located in the arch, and the pier button stays
    // disabled.
    Fixture f(*SingleArchBridge(), Vehicles({4, 10}));
    QCOMPARE(f.dialog->windowTitle(),
             QStringLiteral("Worst case positions for selected load cases"));
    QCOMPARE(f.table->Grid().GetRowCount(), 2);
    QCOMPARE(f.Cell(0, 0), QStringLiteral("Vehicle 0"));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("Vehicle 1"));
    QCOMPARE(f.Cell(0, 4), QStringLiteral("In arch"));
    QCOMPARE(f.Cell(1, 4), QStringLiteral("In arch"));
    QVERIFY(!f.Button("forPierButton")->isEnabled());
    QVERIFY(f.Button("forArchButton")->isEnabled());
    QCOMPARE(f.Status(), QStringLiteral("Autorun has finished."));
    // Escape reruns, so its button shows what the key does.
    QVERIFY(f.Button("rerunButton")->isVisible());
    QCOMPARE(f.Button("rerunButton")->text(), QStringLiteral("Rerun (Esc)"));
    QCOMPARE(f.doc.GetActiveLoadCount(), 0);
    QVERIFY(!f.doc.GetModifiedStructure().IsPassivePressureOn());
    QCOMPARE(f.passiveShown, 0);
    QCOMPARE(f.selectedLoad, 0);
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::severalSpansGivePierRows()
{
    // On three spans each vehicle gives an arch row and a pier row. The pier row leaves the
    // load-case column empty, and rows 1 and 3 are the pier rows.
    Fixture f(*ThreeSpanBridge(), Vehicles({4, 10}));
    QCOMPARE(f.table->Grid().GetRowCount(), 4);
    QCOMPARE(f.Cell(0, 0), QStringLiteral("Vehicle 0"));
    QCOMPARE(f.Cell(1, 0), QString());
    QCOMPARE(f.Cell(1, 4), QStringLiteral("In pier"));
    QVERIFY(f.Cell(0, 4).startsWith(QStringLiteral("In arch ")));
    QCOMPARE(f.Cell(1, 3), QStringLiteral("Adjust"));
    QVERIFY(f.Cell(1, 5).toDouble() > 1.0);
    QCOMPARE(f.Cell(3, 3), QStringLiteral("Adjust"));
    QVERIFY(f.Button("forPierButton")->isEnabled());
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::anAsymmetricVehicleRunsBothWays()
{
    std::vector<std::unique_ptr<CLoad>> vehicles;
    // The unequal axles make the vehicle run both ways, giving a Right row and then a Left row.
    vehicles.push_back(NamedVehicle("Tipper", {{0, 6.0}, {3000, 12.0}}));
    Fixture f(*SingleArchBridge(), std::move(vehicles));
    QCOMPARE(f.table->Grid().GetRowCount(), 2);
    QCOMPARE(f.Cell(0, 0), QStringLiteral("Tipper"));
    QCOMPARE(f.Cell(0, 1), QStringLiteral("Right"));
    QCOMPARE(f.Cell(1, 0), QStringLiteral("Tipper"));
    QCOMPARE(f.Cell(1, 1), QStringLiteral("Left"));
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::theFirstFailureDecidesBothButtons()
{
    // Two rows per vehicle put Vehicle 3 (600) at rows 6 and 7 and Vehicle 5 (800) at rows 10 and
    // 11. The arch button picks row 6, the first failure. The pier button picks row 7, that
    // vehicle's pier row, and places the vehicle at the same position.
    Fixture f(*ThreeSpanBridge(), Vehicles({2, 4, 6, 600, 20, 800}));
    QCOMPARE(f.Cell(6, 3), QStringLiteral("Thrust Fail"));
    QCOMPARE(f.Cell(10, 3), QStringLiteral("Thrust Fail"));
    const double failedAt = f.Cell(6, 2).toDouble();
    f.Click("forArchButton");
    QCOMPARE(f.table->Grid().GetCurrentRow(), 6);
    QCOMPARE(f.doc.GetActiveLoadCount(), 1);
    QCOMPARE(f.doc.GetActiveLoad(0).GetName(), std::string("Vehicle 3"));
    QCOMPARE(f.doc.GetActiveLoad(0).GetPosition(), failedAt);
    f.Click("forPierButton");
    QCOMPARE(f.table->Grid().GetCurrentRow(), 7);
    QCOMPARE(f.doc.GetActiveLoadCount(), 1);
    QCOMPARE(f.doc.GetActiveLoad(0).GetName(), std::string("Vehicle 3"));
    QCOMPARE(f.doc.GetActiveLoad(0).GetPosition(), failedAt);
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::withoutOffsetsTheArchButtonGoesToTheRoadsStart()
{
    // With nothing found, the arch button goes to row 0 and the pier button to row 1. Both put the
    // vehicle at the road's first x.
    Fixture f(*ThreeSpanBridge(), Vehicles({4, 10}), NothingFound);
    f.Click("forArchButton");
    QCOMPARE(f.table->Grid().GetCurrentRow(), 0);
    QCOMPARE(f.doc.GetActiveLoad(0).GetName(), std::string("Vehicle 0"));
    QCOMPARE(f.doc.GetActiveLoad(0).GetPosition(), f.FirstRoadX());
    f.Click("forPierButton");
    QCOMPARE(f.table->Grid().GetCurrentRow(), 1);
    QCOMPARE(f.doc.GetActiveLoad(0).GetPosition(), f.FirstRoadX());
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::aDoubleClickPutsTheRowsCaseOnTheBridge()
{
    Fixture f(*ThreeSpanBridge(), Vehicles({4, 10}));
    // A single click on row 3, Vehicle 1's pier row, only selects it. The double-click places that
    // vehicle at the row's position.
    QTest::mouseClick(f.table->viewport(), Qt::LeftButton, {}, f.CellCentre(3, 1));
    QCOMPARE(f.table->Grid().GetCurrentRow(), 3);
    QCOMPARE(f.doc.GetActiveLoadCount(), 0);
    QTest::mouseDClick(f.table->viewport(), Qt::LeftButton, {}, f.CellCentre(3, 1));
    QCOMPARE(f.doc.GetActiveLoadCount(), 1);
    QCOMPARE(f.doc.GetActiveLoad(0).GetName(), std::string("Vehicle 1"));
    QCOMPARE(f.doc.GetActiveLoad(0).GetPosition(), f.Cell(3, 2).toDouble());
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::copiesTheTable()
{
    Fixture f(*SingleArchBridge(), Vehicles({4}));
    f.Click("copyButton");
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
    // A header line, one row and the empty text after the final newline make three lines. Eight
    // columns give seven tabs.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0],
             QStringLiteral("Load case\tLoad Direction\tLoad Position [mm]\tResult\tWhere\t"
                            "Offset Proportion\tBacking Proportion\t"
                            "Minimum effective width [mm]"));
    QVERIFY(lines[1].startsWith(QStringLiteral("Vehicle 0\tRight\t")));
    QCOMPARE(lines[1].count('\t'), 7);
    QCOMPARE(lines[2], QString());
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::escapeAndRerunRunAgain()
{
    int rolls = 0;
    // Counts roll calls. Each run rolls once per vehicle here, so two vehicles give 2 calls per
    // run and Escape's rerun brings the total to 4.
    auto counting = [&rolls](CStructure& s, const CFactors& factors, double start, double end,
                             const std::vector<CLoad*>& loads, RollLoadOutputs& out) {
        ++rolls;
        return NothingFound(s, factors, start, end, loads, out);
    };
    Fixture f(*SingleArchBridge(), Vehicles({4, 10}), counting);
    QCOMPARE(rolls, 2);
    QTest::keyClick(f.dialog, Qt::Key_Escape);
    QCOMPARE(rolls, 4);
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(f.table->Grid().GetRowCount(), 2);
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::staleResultsShowRerun()
{
    Fixture f(*SingleArchBridge(), Vehicles({4}));
    // Changing the live-load multiplier marks the results stale once the dialog refreshes. After
    // Rerun, a refresh with no further change keeps the finished status.
    f.doc.SetLiveLoadMultiplier(1.5);
    f.dialog->RefreshFromDocument();
    QCOMPARE(f.Status(), QStringLiteral("Structure changes detected - you should re-run"));
    QVERIFY(f.Button("rerunButton")->isVisible());
    f.Click("rerunButton");
    QCOMPARE(f.Status(), QStringLiteral("Autorun has finished."));
    QVERIFY(f.Button("rerunButton")->isVisible());
    f.dialog->RefreshFromDocument();
    QCOMPARE(f.Status(), QStringLiteral("Autorun has finished."));
    QVERIFY(f.Button("rerunButton")->isVisible());
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::closeDeletesTheDialog()
{
    Fixture f(*SingleArchBridge(), Vehicles({4}));
    f.Click("closeButton");
    // QTRY polls until the QPointer turns null, that is until the dialog has been deleted.
    QTRY_VERIFY(f.dialog.isNull());
    CHECK_NO_PROBLEMS(f);
}

// Tab and Shift+Tab leave the focused table for the buttons; Space on Close closes.
void DialogsAutorunTest::tabFromTheTableReachesTheButtons()
{
    Fixture f(*SingleArchBridge(), Vehicles({4, 10}));
    f.table->setFocus();
    // Shift+Tab from the table reaches Rerun and Tab returns to the table. Tab from the table then
    // reaches Close, where Space closes and deletes the dialog.
    QTest::keyClick(f.table, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f.dialog->focusWidget(), f.Button("rerunButton"));
    QTest::keyClick(f.Button("rerunButton"), Qt::Key_Tab);
    QCOMPARE(f.dialog->focusWidget(), f.table);
    QTest::keyClick(f.table, Qt::Key_Tab);
    QCOMPARE(f.dialog->focusWidget(), f.Button("closeButton"));
    QTest::keyClick(f.Button("closeButton"), Qt::Key_Space);
    QTRY_VERIFY(f.dialog.isNull());
    CHECK_NO_PROBLEMS(f);
}

void DialogsAutorunTest::screenshot()
{
    std::vector<std::unique_ptr<CLoad>> vehicles;
    vehicles.push_back(NamedVehicle("Double bogie 10 t at 1.80 m", {{0, 10.0}, {1800, 10.0}}));
    vehicles.push_back(NamedVehicle("Tipper", {{0, 6.0}, {3000, 12.0}}));
    vehicles.push_back(NamedVehicle("Heavy pair", {{0, 25.0}, {1500, 25.0}}));
    vehicles.push_back(NamedVehicle("Crane", {{0, 600.0}}));
    // Rows run two per direction: the double bogie at 0 and 1, the Tipper at 2 to 5, the heavy
    // pair at 6 and 7, and the crane at 8 and 9.
    Fixture f(*ThreeSpanBridge(), std::move(vehicles));
    f.Click("forArchButton");
    QVERIFY(QDir().mkpath(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots")));
    const QImage image = f.dialog->grab().toImage();
    QVERIFY(image.save(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots/autorun-results.png")));
    // Samples a point two pixels inside the top-left of a row's result cell. It is mapped from
    // viewport to dialog coordinates because the image is a grab of the whole dialog.
    const auto pixel = [&](int row) {
        const QPoint cell = f.table->viewport()->mapTo(
            f.dialog,
            f.table->visualRect(f.table->model()->index(row, 3)).topLeft() + QPoint(2, 2));
        return image.pixelColor(cell);
    };
    QCOMPARE(f.Cell(1, 3), QStringLiteral("Adjust"));
    // The Adjust row, the failing rows 6 and 9, and the selected row 8 are each checked against a
    // fixed background colour. Rows 6 and 9 share one colour.
    QCOMPARE(pixel(1), QColor(247, 219, 255));
    QCOMPARE(f.Cell(6, 3), QStringLiteral("Fail"));
    QCOMPARE(pixel(6), QColor(255, 219, 219));
    QCOMPARE(f.Cell(8, 3), QStringLiteral("Thrust Fail"));
    QCOMPARE(pixel(8), QColor(100, 100, 100)); // the selected row
    QCOMPARE(pixel(9), QColor(255, 219, 219));
    CHECK_NO_PROBLEMS(f);
}

TOLVAN_QTEST_MAIN(DialogsAutorunTest)
#include "DialogsAutorunTest.moc"

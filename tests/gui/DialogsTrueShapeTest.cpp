// The measured-shape dialog on screen: the method buttons and what they enable, copying the first
// point, loading a point file, OK that refuses or hands back the new shape, Cancel, OK reached
// from the grid by Tab, and a screenshot saved as screenshots/true-shape.png under the build
// folder.
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "PrintTestSupport.h"
#include "WidgetTestSupport.h"
#include "gui/dialogs/TrueShapeSingleDlg.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableListCtrl.h"
#include "support/QtTestMain.h"

// Each private slot is a QtTest case that builds its own dialog, so no state passes from one slot
// to the next.
class DialogsTrueShapeTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheArchsTapesAndSwitchesToXZ();
    void copiesTheFirstPointToTheLHS();
    void okRefusesAndKeepsTheDialogOpen();
    void okOfLoadedPointsHandsBackTheShape();
    void cancelHandsBackNothing();
    void tabFromTheGridReachesOk();
    void screenshot();
};

namespace {

// The tapes of a segmental arch of 10 m span and 2.5 m rise.
const Polyline TAPES = {{0, 10000},   {1452, 9061}, {3188, 7757}, {5590, 5590},
                        {7757, 3188}, {9061, 1452}, {10000, 0}};

using widget_test::Child;

// Looks up the point table by its object name; the tests reach both its item model and its
// underlying CTableGrid through this one lookup.
CTableListCtrl* Grid(QWidget& dialog)
{
    return Child<CTableListCtrl>(dialog, "pointGrid");
}

// A QVERIFY failure here returns only from this helper, so the calling test goes on; the failure
// is still recorded for the test.
void ShowAndWait(QDialog& dialog)
{
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

} // namespace

// The left point 2000.6, -120.2 is expected as "2000" and "-120", so the edits show whole
// millimetres with the fraction cut toward zero, not rounded (rounding would give 2001).
void DialogsTrueShapeTest::showsTheArchsTapesAndSwitchesToXZ()
{
    const CTrueShapeData data(TAPES, TrueShapeMethod::TwoTapes, 0, 450);
    CTrueShapeSingleDlg dialog(MessagesInUse(), &data, CDoublePoint(2000.6, -120.2), ExecDialog);
    ShowAndWait(dialog);
    QCOMPARE(dialog.windowTitle(), QString("True shape data"));
    auto* tapes = Child<QRadioButton>(dialog, "tapesRadio");
    auto* xz = Child<QRadioButton>(dialog, "xzRadio");
    auto* rhs = Child<QLineEdit>(dialog, "rhsZEdit");
    auto* copy = Child<QPushButton>(dialog, "copyButton");
    QVERIFY(tapes->isChecked());
    QVERIFY(rhs->isEnabled());
    QVERIFY(!copy->isEnabled());
    QCOMPARE(rhs->text(), QString("450"));
    QCOMPARE(Child<QLineEdit>(dialog, "lhsXEdit")->text(), QString("2000"));
    QCOMPARE(Child<QLineEdit>(dialog, "lhsZEdit")->text(), QString("-120"));
    QAbstractItemModel* model = Grid(dialog)->model();
    // Column 1 holds the first value of each point and column 2 the second: row 1, column 2 is the
    // 9061 of TAPES[1].
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Left Tape"));
    QCOMPARE(model->rowCount(), 7);
    QCOMPARE(model->index(1, 2).data().toString(), QString("9061"));

    // Switching the method swaps the column headings and which controls are enabled, but keeps the
    // seven rows already entered.
    QTest::mouseClick(xz, Qt::LeftButton);
    QVERIFY(xz->isChecked());
    QVERIFY(!rhs->isEnabled());
    QVERIFY(copy->isEnabled());
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("X value [mm]"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("Z value [mm]"));
    QCOMPARE(model->rowCount(), 7);
}

// Copy takes the first point of the list, {125, -40}, into the two left-hand edits.
void DialogsTrueShapeTest::copiesTheFirstPointToTheLHS()
{
    const CTrueShapeData data(Polyline{{125, -40}, {900, 300}}, TrueShapeMethod::XZDistances, 0, 0);
    CTrueShapeSingleDlg dialog(MessagesInUse(), &data, CDoublePoint(0, 0), ExecDialog);
    ShowAndWait(dialog);
    QTest::mouseClick(Child<QPushButton>(dialog, "copyButton"), Qt::LeftButton);
    QCOMPARE(Child<QLineEdit>(dialog, "lhsXEdit")->text(), QString("125"));
    QCOMPARE(Child<QLineEdit>(dialog, "lhsZEdit")->text(), QString("-40"));
}

// Each expected message is queued before the action that raises it, and CHECK_NO_PROBLEMS at the
// end fails on any message left unseen or not expected.
void DialogsTrueShapeTest::okRefusesAndKeepsTheDialogOpen()
{
    ScriptedMessages screen;
    // Dropping the last tape pair leaves 6 points, one fewer than the 7 the first OK demands.
    const CTrueShapeData data(Polyline(TAPES.begin(), TAPES.end() - 1), TrueShapeMethod::TwoTapes,
                              0, 0);
    CTrueShapeSingleDlg dialog(MessagesInUse(), &data, CDoublePoint(0, 0), screen.Runner());
    ShowAndWait(dialog);
    screen.Script().ExpectMessage("There must be at least 7 points");
    // Return reaches the default button, so this is the same OK that is clicked further down.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(Grid(dialog)->model()->rowCount(), 6);

    // A seventh row typed into its editor, whose left tape does not reach the right anchor.
    CTableGrid& grid = Grid(dialog)->Grid();
    // Row 5 is the last of the six, so insert-after adds row 6 and opens its in-place editor on
    // the viewport.
    grid.SetCurrentRow(5);
    QTest::mouseClick(Child<QPushButton>(dialog, "insertAfterButton"), Qt::LeftButton);
    auto* editor = Grid(dialog)->viewport()->findChild<CMyInPlaceEdit*>();
    QVERIFY(editor && editor->isVisible());
    // The typed text is never committed by the test itself; the check that row 6 reads "10001"
    // after OK shows that OK commits the open editor before it validates.
    QTest::keyClicks(editor, "10001");
    // The first right-tape value is 10000, from row 0 {0, 10000}, so a last left tape of 10001
    // fails this rule although there are now 7 rows.
    screen.Script().ExpectMessage("Last left-tape value must equal first right-tape value");
    QTest::mouseClick(Child<QDialogButtonBox>(dialog, "")->button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(grid.GetRowCount(), 7);
    // The new row's right-tape cell reads "0", its starting value, since only the left tape was
    // typed.
    QCOMPARE(grid.GetFullCellText(6, 1), std::string("10001"));
    QCOMPARE(grid.GetFullCellText(6, 2), std::string("0"));
    // A refused OK leaves the data handed back equal to the data passed in.
    QVERIFY(dialog.GetData() && !(*dialog.GetData() != data));
    CHECK_NO_PROBLEMS(screen.Script());
}

// The file has eight number lines plus a comment line and "not-a-point"; one line is skipped,
// leaving 7 points with {5000, 2500} at index 3.
void DialogsTrueShapeTest::okOfLoadedPointsHandsBackTheShape()
{
    ScriptedMessages screen;
    QTemporaryDir folder;
    QFile file(folder.filePath("arch.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# measured intrados\n0 0\n1000 1052\n2500 1978\nnot-a-point\n5000 2500\n"
               "7500 1978\n9000 1052\n10000 0\n");
    file.close();
    // The file dialog opened by the load button is answered with this file's path.
    ChooseFile(screen.Script(), file.fileName());
    QString lhsZAfterLoad;
    screen.Script().OnDialog("CTrueShapeSingleDlg", [&](QDialog& shown) {
        ShowAndWait(shown);
        auto* lhsZ = Child<QLineEdit>(shown, "lhsZEdit");
        QTest::keyClicks(lhsZ, "350");
        screen.Script().ExpectMessage("There were errors in the file and one or more lines were "
                                      "skipped");
        QTest::mouseClick(Child<QPushButton>(shown, "loadButton"), Qt::LeftButton);
        // Read before copy overwrites it, to show that loading points leaves the Z already typed
        // ("350") alone.
        lhsZAfterLoad = lhsZ->text();
        // Copy sets the left point to the first loaded point, 0 0; the X edit then reads as 5
        // after "5" is typed, so the shape comes back with lhs (5, 0).
        QTest::mouseClick(Child<QPushButton>(shown, "copyButton"), Qt::LeftButton);
        QTest::keyClicks(Child<QLineEdit>(shown, "lhsXEdit"), "5");
        QTest::keyClick(&shown, Qt::Key_Return);
        return shown.result();
    });
    // No data is passed in, yet loading an X/Z file makes the result's method XZDistances.
    const std::optional<TrueShapeEntry> edit =
        RunTrueShapeDialog(MessagesInUse(), nullptr, CDoublePoint(0, 0), screen.Runner(), nullptr);
    QVERIFY(edit.has_value());
    QCOMPARE(lhsZAfterLoad, QString("350"));
    QCOMPARE(edit->data.GetMethod(), TrueShapeMethod::XZDistances);
    QCOMPARE(edit->data.GetPointCount(), 7);
    QCOMPARE(edit->data.GetPoints()[3], CDoublePoint(5000, 2500));
    QCOMPARE(edit->lhs, CDoublePoint(5, 0));
    CHECK_NO_PROBLEMS(screen.Script());
}

// Covers both ways out: the run function gives no shape after Cancel, and a dialog built with data
// and then rejected gives a null GetData, unlike the refused OK above.
void DialogsTrueShapeTest::cancelHandsBackNothing()
{
    ScriptedMessages screen;
    const CTrueShapeData data(TAPES, TrueShapeMethod::TwoTapes, 0, 0);
    screen.Script().OnDialog("CTrueShapeSingleDlg", [](QDialog& shown) {
        shown.reject();
        return shown.result();
    });
    QVERIFY(
        !RunTrueShapeDialog(MessagesInUse(), &data, CDoublePoint(0, 0), screen.Runner(), nullptr));
    CTrueShapeSingleDlg dialog(MessagesInUse(), &data, CDoublePoint(0, 0), screen.Runner());
    dialog.reject();
    QCOMPARE(dialog.GetData(), nullptr);
    CHECK_NO_PROBLEMS(screen.Script());
}

// From the focused grid the keyboard alone gets to OK and presses it.
void DialogsTrueShapeTest::tabFromTheGridReachesOk()
{
    ScriptedMessages screen;
    const CTrueShapeData data(TAPES, TrueShapeMethod::TwoTapes, 0, 450);
    CTrueShapeSingleDlg dialog(MessagesInUse(), &data, CDoublePoint(0, 0), screen.Runner());
    ShowAndWait(dialog);
    QPushButton* ok = Child<QDialogButtonBox>(dialog, "")->button(QDialogButtonBox::Ok);
    Grid(dialog)->setFocus();
    // The bound of 20 tabs stops the loop on a focus chain that never reaches OK, so the QCOMPARE
    // below fails instead of the test hanging.
    for (int tabs = 0; tabs < 20 && dialog.focusWidget() != ok; ++tabs)
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), ok);
    // Space presses the focused push button, which accepts the dialog with the seven tape points
    // unchanged.
    QTest::keyClick(ok, Qt::Key_Space);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.GetData());
    CHECK_NO_PROBLEMS(screen.Script());
}

void DialogsTrueShapeTest::screenshot()
{
    const CTrueShapeData data(TAPES, TrueShapeMethod::TwoTapes, 0, 450);
    CTrueShapeSingleDlg dialog(MessagesInUse(), &data, CDoublePoint(2000, -120), ExecDialog);
    ShowAndWait(dialog);
    // Selects row 3 so the picture shows a highlighted row.
    Grid(dialog)->Grid().SetCurrentRow(3);
    // TOLVAN_BINARY_ROOT is pasted next to the literal as a string, so the picture lands under the
    // build folder; mkpath also succeeds when the folder already exists.
    QVERIFY(QDir().mkpath(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots")));
    const QImage image = dialog.grab().toImage();
    QVERIFY(image.save(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots/true-shape.png")));
    // The size floor catches a grab taken before the dialog was laid out.
    QVERIFY(image.width() >= 400 && image.height() >= 300);
}

TOLVAN_QTEST_MAIN(DialogsTrueShapeTest)
#include "DialogsTrueShapeTest.moc"
#include "platform/MessageService.h"

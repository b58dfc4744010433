// The README's walk-through on the keyboard alone: from no file to a printed two-span bridge
// with a vehicle placed at its worst, every key sent to the widget that has the focus (or to
// the menu or dialog that is open), no mouse event and no handler called directly.
#include <QDir>
#include <QMenu>
#include <QPrinterInfo>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <clocale>
#include <memory>

#include "FramesTestSupport.h"
#include "KeyboardTestSupport.h"
#include "PrintTestSupport.h"
#include "ViewWidgetSupport.h"
#include "WidgetTestSupport.h"
#include "WorkflowTestSupport.h"
#include "assessment/Load.h"
#include "gui/shared/InPlaceList.h"
#include "gui/shared/MultiPropSheet.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "input/pages/PiersPropPageLogic.h"
#include "model/Arch.h"
#include "model/Road.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"

using namespace keyboard_test;
using namespace widget_test;
using namespace workflow_test;

class WorkflowKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void newBridgeFromTheKeyboard();
    void aVehicleAddedMovedAndPlacedAtItsWorst();
    void modifyArchOpensAndClosesFromTheDrawing();
    void autorunAndPrint();
    void cleanupTestCase();

private:
    CTolvanView& View() { return *m_app->Splitter()->GetView(); }
    CTolvanDoc& Doc() { return *m_app->Document(); }

    std::unique_ptr<TemporaryWorkingFolder> m_folder;
    std::unique_ptr<FramesApp> m_app;
};

namespace {

const QStringList DOUBLE_BOGIE = {
    "User load models", "CS 454 masonry arch axle loads (no ALL Model 2 for spans over 20 m)",
    "Normal traffic", "Double bogie 10 t at 1.80 m"};

// The arrows moved the grid's current cell to (row, column).
void MoveToCell(int row, int column)
{
    CTableListCtrl* grid = FocusedGrid();
    QVERIFY2(grid, qPrintable(FocusName()));
    for (int steps = 0; steps < 40 && grid->Grid().GetCurrentCell() != CCellID(row, column);
         ++steps) {
        const CCellID at = grid->Grid().GetCurrentCell();
        Key(at.row < row      ? Qt::Key_Down
            : at.row > row    ? Qt::Key_Up
            : at.col < column ? Qt::Key_Right
                              : Qt::Key_Left);
    }
    QCOMPARE(grid->Grid().GetCurrentCell(), CCellID(row, column));
}

// From an open cell, Tab over the cells before the next list, keeping their texts; Down in
// the list until it shows the text, then Tab on.
void ChooseInList(const QString& text)
{
    for (int tabs = 0; tabs < MAX_TABS && qobject_cast<CMyInPlaceEdit*>(Focus()); ++tabs)
        Key(Qt::Key_Tab);
    auto* list = qobject_cast<CInPlaceList*>(Focus());
    QVERIFY2(list, qPrintable(FocusName()));
    for (int steps = 0; steps < list->count() && list->currentText() != text; ++steps)
        Key(Qt::Key_Down);
    QCOMPARE(list->currentText(), text);
    Key(Qt::Key_Tab);
}

// An 8 m segmental circular span, then Insert After and a 10 m three-centred span on a pier
// of 1.2 m.
void ArchesPage()
{
    QCOMPARE(FocusName(), QString("strengthEdit"));
    TabTo("archGrid");
    Key(Qt::Key_F2);
    TypeCells({"0", "0"});
    ChooseInList("Circular");
    TypeCells({"8000", "2500", "450", "450", "0"});
    TabTo("insertAfterButton");
    Key(Qt::Key_Space);
    TabTo("archGrid");
    MoveToCell(1, ArchPierColumn);
    Key(Qt::Key_F2);
    TypeCells({"1200"});
    ChooseInList("Three-centred");
    TypeCells({"10000", "3000", "2600", "500", "600", "0"});
}

void PiersPage()
{
    TabTo("pierGrid");
    MoveToCell(0, PierBaseColumn);
    Key(Qt::Key_F2);
    TypeCells({"-2500"});
    TabTo("leftBaseEdit");
    Type("-2000");
    Key(Qt::Key_Tab);
    Type("-2000");
}

// The true-shape road read from the example point file; two Tabs after the file still show
// where the focus is.
void RoadPage(DialogScript& script)
{
    TabTo("onePointRadio");
    for (int steps = 0; steps < 4 && FocusName() != "splineRadio"; ++steps)
        Key(Qt::Key_Down);
    QCOMPARE(FocusName(), QString("splineRadio"));
    ChooseFile(script, ExamplePath("road-points.csv"));
    TabTo("loadPointsButton");
    Key(Qt::Key_Space);
    for (int tabs = 0; tabs < 2; ++tabs) {
        Key(Qt::Key_Tab);
        QVERIFY2(Focus() && Focus()->isVisible(), qPrintable(FocusName()));
    }
    TabTo("surfacingDepthEdit");
    Type("100");
}

// Next with its Alt key, which leaves the focus on the next page.
void Next(CMultiPropSheet& sheet, const QString& title)
{
    Key(Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(sheet.windowTitle(), title);
}

// A tree walked with the arrows down the path; the leaf of the path is the current item.
void WalkTree(QTreeWidget& tree, const QStringList& path)
{
    for (int level = 0; level < path.size(); ++level) {
        if (level > 0)
            Key(Qt::Key_Right); // open, then into the first child
        if (level > 0)
            Key(Qt::Key_Right);
        QVERIFY2(tree.currentItem(), qPrintable(path[level]));
        for (int steps = 0; steps < 60 && tree.currentItem()->text(0) != path[level]; ++steps)
            Key(Qt::Key_Down);
        QCOMPARE(tree.currentItem()->text(0), path[level]);
    }
}

// The active menu's item reached with Down, then Return.
void ChooseFromMenu(QMenu& menu, const QString& item)
{
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    for (int steps = 0; steps < 12; ++steps) {
        QTest::keyClick(&menu, Qt::Key_Down);
        if (menu.activeAction() && menu.activeAction()->text() == item)
            break;
    }
    QVERIFY2(menu.activeAction() && menu.activeAction()->text() == item, qPrintable(item));
    QTest::keyClick(&menu, Qt::Key_Return);
    FramesApp::Settle();
}

// The main window's menu opened with its Alt key, then its item's underlined letter.
void MenuKeys(CMainFrame& frame, Qt::Key menuKey, Qt::Key itemKey)
{
    KeyToFrame(frame, menuKey, Qt::AltModifier);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup && QTest::qWaitForWindowExposed(popup));
    QTest::keyClick(popup, itemKey);
    FramesApp::Settle();
    // The window manager gives the main window back when a dialog closes.
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
}

} // namespace

void WorkflowKeyboardTest::initTestCase()
{
    std::setlocale(LC_NUMERIC, "C");
    m_folder = std::make_unique<TemporaryWorkingFolder>();
    QVERIFY(m_folder->Entered());
    StartActive(m_app);
}

void WorkflowKeyboardTest::cleanupTestCase()
{
    m_app.reset();
    m_folder.reset();
}

void WorkflowKeyboardTest::newBridgeFromTheKeyboard()
{
    DialogScript& script = m_app->Script();
    OnModal(script, "CMultiPropSheet", [&script](QDialog& dialog) {
        auto& sheet = static_cast<CMultiPropSheet&>(dialog);
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        QCOMPARE(FocusName(), QString("nameEdit"));
        Type("Mill Lane bridge");
        const std::vector<std::pair<QString, std::function<void()>>> pages = {
            {"Arches", ArchesPage},
            {"Piers, abutments and fill", PiersPage},
            {"Backing", [] {}},
            {"Road", [&script] { RoadPage(script); }}};
        for (const auto& [title, fill] : pages) {
            Next(sheet, title);
            fill();
            if (QTest::currentTestFailed())
                return;
        }
        TabTo("finishButton");
        Key(Qt::Key_Space);
    });
    KeyToFrame(m_app->Frame(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(script.Count("CMultiPropSheet"), 1);
    FRAMES_CHECK_NO_PROBLEMS(*m_app);
    QVERIFY(m_app->Document());
    const CStructure& bridge = Doc().GetCurrentStructure();
    QCOMPARE(bridge.GetDetails().bridgeName, std::string("Mill Lane bridge"));
    QCOMPARE(bridge.GetArchCount(), 2);
    QCOMPARE(bridge.GetArch(1)->GetShape(), ArchShape::ThreeCentred);
    QCOMPARE(bridge.GetArch(1)->GetSpan(), 10000.0);
    QCOMPARE(bridge.GetRoad()->GetMethod(), RoadMethod::MultiPointSpline);
    QVERIFY(bridge.IsComplete());
}

// Tools > Options with Alt+T, O: the shipped load-case files as the user's folder. Loads >
// Add/Remove with Alt+L, A: Return on the vehicle adds it, on its family is OK. Tab from the
// form reaches the drawing, Shift+Right moves the vehicle, the Menu key opens its menu.
void WorkflowKeyboardTest::aVehicleAddedMovedAndPlacedAtItsWorst()
{
    OnModal(m_app->Script(), "COptionsDlg", [](QDialog& dialog) {
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(FocusName(), QString("userLoadDirectory"));
        Key(Qt::Key_A, Qt::ControlModifier);
        Type(QStringLiteral(TOLVAN_SOURCE_ROOT "/loads"));
        Key(Qt::Key_Return);
    });
    MenuKeys(m_app->Frame(), Qt::Key_T, Qt::Key_O);
    QCOMPARE(m_app->Script().Count("COptionsDlg"), 1);
    OnModal(m_app->Script(), "CLoadDlg", [](QDialog& dialog) {
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* tree = qobject_cast<QTreeWidget*>(Focus());
        QVERIFY2(tree, qPrintable(FocusName()));
        WalkTree(*tree, DOUBLE_BOGIE);
        Key(Qt::Key_Return);
        Key(Qt::Key_Left);
        Key(Qt::Key_Return);
    });
    MenuKeys(m_app->Frame(), Qt::Key_L, Qt::Key_A);
    QCOMPARE(Doc().GetActiveLoadCount(), 1);
    for (int tabs = 0; tabs < MAX_TABS && !View().hasFocus(); ++tabs)
        Key(Qt::Key_Tab);
    QVERIFY2(View().hasFocus(), qPrintable(FocusName()));
    const double start = Doc().GetActiveLoad(0).GetPosition();
    Key(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(Doc().GetActiveLoad(0).GetPosition(), start + 1000);
    Key(Qt::Key_Menu);
    auto* menu = View().findChild<QMenu*>();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QString("contextMenu190"));
    QVERIFY(SaveViewWithMenu(View(), *menu, View().viewport()->mapFromGlobal(menu->pos()),
                             "workflow-keys-load-menu.png"));
    ChooseFromMenu(*menu, "Find worst position");
    QVERIFY(Doc().GetActiveLoad(0).GetPosition() != start + 1000);
    QTRY_VERIFY(View().hasFocus());
    FRAMES_CHECK_NO_PROBLEMS(*m_app);
}

// Escape drops the selection; the Menu key then opens the first span's menu.
void WorkflowKeyboardTest::modifyArchOpensAndClosesFromTheDrawing()
{
    Key(Qt::Key_Escape);
    Key(Qt::Key_Menu);
    auto* menu = View().findChild<QMenu*>();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QString("contextMenu192"));
    ChooseFromMenu(*menu, "Modify &arch...");
    QDialog* dialog = View().GetArchModifyDialog(0);
    QVERIFY(dialog && dialog->isVisible());
    QTRY_VERIFY(dialog->isActiveWindow());
    QVERIFY(dialog->isAncestorOf(Focus()));
    Key(Qt::Key_Escape);
    QTRY_VERIFY(!View().GetArchModifyDialog(0));
    FRAMES_CHECK_NO_PROBLEMS(*m_app);
}

// Loads > Autorun with Alt+L, N: Space ticks the vehicle, Return is OK; the results closed,
// Ctrl+P prints.
void WorkflowKeyboardTest::autorunAndPrint()
{
    OnModal(m_app->Script(), "CAutoLoadDlg", [](QDialog& dialog) {
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* tree = qobject_cast<QTreeWidget*>(Focus());
        QVERIFY2(tree, qPrintable(FocusName()));
        WalkTree(*tree, DOUBLE_BOGIE);
        Key(Qt::Key_Space);
        QCOMPARE(tree->currentItem()->checkState(0), Qt::Checked);
        Key(Qt::Key_Return);
    });
    MenuKeys(m_app->Frame(), Qt::Key_L, Qt::Key_N);
    QDialog* results = View().GetAutorunResultsDialog();
    QVERIFY(results && results->isVisible());
    // Escape would rerun: the results close with their Close button.
    results->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(results));
    TabTo("closeButton");
    Key(Qt::Key_Space);
    QTRY_VERIFY(!View().GetAutorunResultsDialog());
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed");
    // The bridge was never saved: the prompt for the PDF is answered as in the mouse workflow.
    const QString pdf = QDir::current().filePath("Mill Lane bridge.pdf");
    ChooseFile(m_app->Script(), pdf);
    const int prompts = m_app->Script().Count("QFileDialog");
    KeyToFrame(m_app->Frame(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_app->Script().Count("QPrintDialog"), 1);
    QCOMPARE(m_app->Script().Count("QFileDialog"), prompts + 1);
    QCOMPARE(m_app->Frame().statusBar()->currentMessage(), "Printed to " + pdf);
    QVERIFY(PdfText(pdf, 1).contains("Mill Lane bridge"));
    FRAMES_CHECK_NO_PROBLEMS(*m_app);
}

TOLVAN_QTEST_MAIN(WorkflowKeyboardTest)
#include "WorkflowKeyboardTest.moc"

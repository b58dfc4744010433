// The new-bridge wizard driven with the keyboard alone, Tab by Tab from File > New to Finish:
// every key goes to the widget that has the focus, as a user's keys do; the focus walks in
// and out of the grids, the road page is filled in whole.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "FramesTestSupport.h"
#include "KeyboardTestSupport.h"
#include "WidgetTestSupport.h"
#include "WorkflowTestSupport.h"
#include "gui/shared/InPlaceList.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableListCtrl.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "model/Arch.h"
#include "model/Road.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"

using namespace keyboard_test;
using namespace widget_test;
using namespace workflow_test;

class PagesKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void wizardByKeysAlone();
};

namespace {

// Bridge details: two texts, then Alt+N from the edit (the button clicks itself a moment
// later), which puts the focus on the arches page.
void DetailsPage()
{
    QCOMPARE(FocusName(), QString("nameEdit"));
    Type("Keyboard bridge");
    Key(Qt::Key_Tab);
    Type("KB/1");
    Key(Qt::Key_N, Qt::AltModifier);
}

// One circular span of 8 m typed in the arch table, which Tab reaches after the fields above it
// and leaves past its last cell for the buttons below it.
void ArchesPage(CMultiPropSheet& sheet)
{
    QTRY_COMPARE(sheet.windowTitle(), QString("Arches"));
    QCOMPARE(FocusName(), QString("strengthEdit"));
    TabTo("archGrid");
    QCOMPARE(FocusedGrid()->Grid().GetCurrentCell(), CCellID(0, LhsXColumn));
    Key(Qt::Key_F2);
    // LHS X, LHS Z, the shape list, span, rise, (no quarter rise), ring, ring, mortar loss.
    TypeCells({"0", "0"});
    QVERIFY(qobject_cast<CInPlaceList*>(Focus()));
    Key(Qt::Key_Tab);
    TypeCells({"8000", "2000", "450", "450", "0"});
    QCOMPARE(FocusName(), QString("insertBeforeButton"));
    TabTo("nextButton");
    Key(Qt::Key_Space);
}

void PiersPage(CMultiPropSheet& sheet)
{
    QCOMPARE(sheet.windowTitle(), QString("Piers, abutments and fill"));
    TabTo("leftBaseEdit");
    Type("-2000");
    Key(Qt::Key_Tab);
    Type("-2000");
    TabTo("nextButton");
    Key(Qt::Key_Space);
}

// The backing grid is left with Shift+Tab and passed over on the way to Next.
void BackingPage(CMultiPropSheet& sheet)
{
    QCOMPARE(sheet.windowTitle(), QString("Backing"));
    TabTo("backingGrid");
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY2(!FocusedGrid(), "Shift+Tab left the grid");
    TabTo("nextButton");
    Key(Qt::Key_Space);
}

// A piecewise-linear road above the ring: the arrows pass over the three-point method, whose
// rows stay and are typed over, and the last row is added with "Insert after"; then the
// surfacing and Finish.
void RoadPage(CMultiPropSheet& sheet)
{
    QCOMPARE(sheet.windowTitle(), QString("Road"));
    TabTo("onePointRadio");
    for (int step = 0; step < 4; ++step)
        Key(Qt::Key_Down);
    QCOMPARE(FocusName(), QString("linearRadio"));
    QVERIFY(static_cast<QRadioButton*>(Focus())->isChecked());
    TabTo("roadGrid");
    QVERIFY(sheet.grab().save(ScreenshotPath("keyboard-road-grid.png")));
    Key(Qt::Key_F2);
    TypeCells({"-5000", "3200", "4000", "3400", "12000", "3300"});
    QVERIFY2(!qobject_cast<CTableListCtrl*>(Focus()), "Tab left the grid");
    TabTo("insertPointAfterButton");
    Key(Qt::Key_Space);
    TypeCells({"15000", "3300"});
    TabTo("surfacingDepthEdit");
    Type("100");
    TabTo("finishButton");
    Key(Qt::Key_Space);
}

} // namespace

void PagesKeyboardTest::wizardByKeysAlone()
{
    FramesApp app;
    QVERIFY(app.Started());
    OnModal(app.Script(), "CMultiPropSheet", [](QDialog& dialog) {
        auto& sheet = static_cast<CMultiPropSheet&>(dialog);
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        for (const auto& page : std::vector<std::function<void()>>{
                 [] { DetailsPage(); }, [&] { ArchesPage(sheet); }, [&] { PiersPage(sheet); },
                 [&] { BackingPage(sheet); }, [&] { RoadPage(sheet); }}) {
            page();
            if (QTest::currentTestFailed())
                return;
        }
    });
    KeyToFrame(app.Frame(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(app.Script().Count("CMultiPropSheet"), 1);
    FRAMES_CHECK_NO_PROBLEMS(app);
    QVERIFY(app.Document());
    const CStructure& bridge = app.Document()->GetCurrentStructure();
    QCOMPARE(bridge.GetDetails().bridgeName, std::string("Keyboard bridge"));
    QCOMPARE(bridge.GetDetails().bridgeNumber, std::string("KB/1"));
    QCOMPARE(bridge.GetArchCount(), 1);
    QCOMPARE(bridge.GetArch(0)->GetSpan(), 8000.0);
    QCOMPARE(bridge.GetArch(0)->GetRise(), 2000.0);
    QCOMPARE(bridge.GetRoad()->GetMethod(), RoadMethod::MultiPointLinear);
    QCOMPARE(bridge.GetRoad()->GetPoints(),
             (Polyline{{-5000, 3200}, {4000, 3400}, {12000, 3300}, {15000, 3300}}));
    QCOMPARE(bridge.GetRoad()->GetSurfacingDepth(), 100.0);
    QVERIFY(bridge.IsComplete());
}

TOLVAN_QTEST_MAIN(PagesKeyboardTest)
#include "PagesKeyboardTest.moc"

// Each example bridge edited as an engineer would: the bridge's property sheet opened from the
// Structure menu, every page met and OK clicked, without a message and without a change.
#include <QTabBar>

#include "FramesTestSupport.h"
#include "WidgetTestSupport.h"
#include "WorkflowTestSupport.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"

using namespace widget_test;
using namespace workflow_test;

class PagesExamplesTest : public QObject {
    Q_OBJECT

private slots:
    void everyPageTakesTheExampleAsItIs_data();
    void everyPageTakesTheExampleAsItIs();
};

void PagesExamplesTest::everyPageTakesTheExampleAsItIs_data()
{
    QTest::addColumn<QString>("example");
    for (const char* example : {"single-arch.brg", "three-span.brg", "measured-arch.brg"})
        QTest::newRow(example) << example;
}

void PagesExamplesTest::everyPageTakesTheExampleAsItIs()
{
    QFETCH(QString, example);
    FramesApp app(qPrintable(example));
    QVERIFY(app.Started() && app.Document());
    app.Frame().resize(1280, 860);
    app.Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app.Frame()));
    const CStructure before = app.Document()->GetCurrentStructure();
    // A page whose final check fails keeps the sheet on it and says why in a box.
    OnModal(app.Script(), "CMultiPropSheet", [](QDialog& sheet) {
        auto* tabs = sheet.findChild<QTabBar*>(QStringLiteral("pageTabs"));
        QVERIFY(tabs);
        for (int page = 0; page < tabs->count(); ++page) {
            ClickTab(sheet, page);
            QCOMPARE(tabs->tabText(tabs->currentIndex()), tabs->tabText(page));
        }
        QTest::mouseClick(sheet.findChild<QPushButton*>(QStringLiteral("okButton")),
                          Qt::LeftButton);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
    });
    QVERIFY(ClickMenuItem(app.Frame(), "&Structure", "Edit &details..."));
    QCOMPARE(app.Script().Count("CMultiPropSheet"), 1);
    QVERIFY(app.Document()->GetCurrentStructure() == before);
    QVERIFY(!app.Document()->IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(PagesExamplesTest)
#include "PagesExamplesTest.moc"

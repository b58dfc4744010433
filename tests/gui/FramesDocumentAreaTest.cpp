// The document area with several windows: a maximized window's neighbour is maximized when it
// closes, and the area scrolls to a window that lies beyond it.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include "FramesTestSupport.h"
#include "WorkflowTestSupport.h"
#include "gui/app/DocManagerEx.h"
#include "support/QtTestMain.h"

using namespace workflow_test;

class FramesDocumentAreaTest : public QObject {
    Q_OBJECT

private slots:
    void theNextWindowStaysMaximized_data();
    void theNextWindowStaysMaximized();
    void theAreaScrollsToAWindowBeyondIt();
};

namespace {

// The single-arch and three-span examples open, the second one active, in a main window of
// 1000 x 700.
bool OpenTwo(FramesApp& app)
{
    if (!app.Started())
        return false;
    app.Frame().resize(1000, 700);
    app.App().GetDocManager().OpenDocumentFile(ExamplePath("three-span.brg").toStdString());
    FramesApp::Settle();
    return app.Frame().GetMdiArea()->subWindowList().size() == 2;
}

} // namespace

void FramesDocumentAreaTest::theNextWindowStaysMaximized_data()
{
    QTest::addColumn<bool>("fromTheMenu"); // else Ctrl+F4
    QTest::newRow("File > Close") << true;
    QTest::newRow("Ctrl+F4") << false;
}

void FramesDocumentAreaTest::theNextWindowStaysMaximized()
{
    QFETCH(bool, fromTheMenu);
    FramesApp app("single-arch.brg");
    QVERIFY(OpenTwo(app));
    QMdiArea* area = app.Frame().GetMdiArea();
    QVERIFY(area->activeSubWindow()->isMaximized());
    if (fromTheMenu)
        QVERIFY(ClickMenuItem(app.Frame(), "&File", "&Close"));
    else
        KeyToFrame(app.Frame(), Qt::Key_F4, Qt::ControlModifier);
    FramesApp::Settle();
    QCOMPARE(area->subWindowList().size(), 1);
    QMdiSubWindow* left = area->subWindowList().front();
    QCOMPARE(left->windowTitle(), QString("single-arch.brg"));
    QCOMPARE(area->activeSubWindow(), left);
    QVERIFY(left->isMaximized());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Cascaded, the windows keep their own sizes, which the area cannot hold: it shows scroll bars
// and the wheel over them brings the far edge of the window into view.
void FramesDocumentAreaTest::theAreaScrollsToAWindowBeyondIt()
{
    FramesApp app("single-arch.brg");
    QVERIFY(OpenTwo(app));
    QVERIFY(ClickMenuItem(app.Frame(), "&Window", "&Cascade"));
    FramesApp::Settle();
    QMdiArea* area = app.Frame().GetMdiArea();
    QMdiSubWindow* active = area->activeSubWindow();
    QVERIFY(!active->isMaximized());
    QVERIFY2(active->geometry().bottom() > area->viewport()->height(), "lies beyond the area");
    QScrollBar* bar = area->verticalScrollBar();
    QVERIFY(bar->isVisible());
    for (int turn = 0; turn < 50 && bar->value() < bar->maximum(); ++turn) {
        const QPoint at = bar->rect().center();
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    }
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(active->geometry().bottom() <= area->viewport()->height());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(FramesDocumentAreaTest)
#include "FramesDocumentAreaTest.moc"

// Smoke test of the main window: the single-arch example open in its split window, written as
// a PNG under the build folder.
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "FramesTestSupport.h"
#include "support/QtTestMain.h"

class FramesScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowWithExampleBridge();
};

void FramesScreenshotTest::mainWindowWithExampleBridge()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CMainFrame& frame = app.Frame();
    frame.resize(1280, 860);
    FramesApp::Settle();
    QVERIFY(app.App().GetActiveFrame()->isMaximized()); // the only window fills the frame
    QVERIFY(app.Splitter());
    const QImage image = frame.grab().toImage();
    QVERIFY(!image.isNull());
    const QString folder = QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(image.save(folder + "/main-window.png"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(FramesScreenshotTest)
#include "FramesScreenshotTest.moc"

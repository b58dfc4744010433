// The main window's placement: 6/7 of the screen on a first run, stored under WNDSTATUS when
// it closes, and applied with the toolbar state at its first activation only.
#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include "AppTestSupport.h"
#include "gui/frames/MainFrame.h"
#include "platform/Settings.h"
#include "platform/qt/QtSettings.h"
#include "support/QtTestMain.h"

class FramesPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void firstRunSizeAndPlace();
    void placementSavedOnCloseAndRestoredAtFirstActivation();
    void emptyProfileGivesTheStoredDefaults();
};

namespace {

// The application's profile in a private folder.
class ProfileInUse {
public:
    ProfileInUse() = default;
    ProfileInUse(const ProfileInUse&) = delete;
    ProfileInUse& operator=(const ProfileInUse&) = delete;

    ISettings& Profile() { return m_settings; }

private:
    // Declared before m_settings, so the environment is set up before the settings object is built
    // and is torn down after it.
    AppTestEnvironment m_environment;
    CQtSettings m_settings;
};

} // namespace

void FramesPlacementTest::firstRunSizeAndPlace()
{
    ProfileInUse profile;
    CMainFrame frame(profile.Profile(), MessagesInUse());
    QVERIFY(frame.LoadFrame());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer division truncates at each step. On a 1920 x 1080 screen the window is 1645 x 925 at
    // 137, 77, because 1920 * 6 / 7 = 1645, 1080 * 6 / 7 = 925, 1645 / 12 = 137 and 925 / 12 = 77.
    const int width = screen.width() * 6 / 7;
    const int height = screen.height() * 6 / 7;
    QCOMPARE(frame.geometry(), QRect(width / 12, height / 12, width, height));
}

void FramesPlacementTest::placementSavedOnCloseAndRestoredAtFirstActivation()
{
    ProfileInUse profile;
    {
        CMainFrame frame(profile.Profile(), MessagesInUse());
        QVERIFY(frame.LoadFrame());
        frame.show();
        frame.setGeometry(30, 40, 640, 420);
        frame.GetToolBar()->hide();
        // Closing is what writes the placement. The block destroys the frame before the stored
        // values are read below.
        QVERIFY(frame.close());
    }
    QSettings stored("ZELKO", "Tolvan-K");
    QCOMPARE(stored.value("WNDSTATUS/LEFT").toInt(), 30);
    QCOMPARE(stored.value("WNDSTATUS/TOP").toInt(), 40);
    // RIGHT and BOTTOM are left plus width and top plus height, so 30 + 640 = 670 and 40 + 420 =
    // 460. That is one past what QRect::right() and QRect::bottom() return.
    QCOMPARE(stored.value("WNDSTATUS/RIGHT").toInt(), 670);
    QCOMPARE(stored.value("WNDSTATUS/BOTTOM").toInt(), 460);
    QCOMPARE(stored.value("WNDSTATUS/SHOWCMD").toInt(), 1);
    QCOMPARE(stored.value("WNDSTATUS/FLAG").toInt(), 0);

    CMainFrame frame(profile.Profile(), MessagesInUse());
    QVERIFY(frame.LoadFrame());
    frame.show();
    // Showing the frame does not yet apply the stored placement or the hidden toolbar. Both arrive
    // only with the first ActivateFrame call.
    const QRect firstRun = frame.geometry();
    QVERIFY(firstRun != QRect(30, 40, 640, 420));
    QVERIFY(!frame.GetToolBar()->isHidden());
    frame.ActivateFrame();
    QCOMPARE(frame.geometry(), QRect(30, 40, 640, 420));
    QVERIFY(frame.GetToolBar()->isHidden());
    // Later activations leave the window where it is.
    frame.setGeometry(50, 60, 500, 300);
    frame.ActivateFrame();
    QCOMPARE(frame.geometry(), QRect(50, 60, 500, 300));
}

void FramesPlacementTest::emptyProfileGivesTheStoredDefaults()
{
    ProfileInUse profile;
    CMainFrame frame(profile.Profile(), MessagesInUse());
    QVERIFY(frame.LoadFrame());
    frame.show();
    frame.ActivateFrame();
    // A fresh profile still gets a placement at the first activation: 400 x 300 at 100, 100. This
    // replaces the 6/7-of-the-screen size that LoadFrame gave.
    QCOMPARE(frame.geometry(), QRect(100, 100, 400, 300));
}

TOLVAN_QTEST_MAIN(FramesPlacementTest)
#include "FramesPlacementTest.moc"
#include "platform/MessageService.h"

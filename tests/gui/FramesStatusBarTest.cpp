// The lock-key panes of the status bar: left out where the window system cannot tell the
// state (offscreen, Wayland), lit and greyed with the lock on an X11 display.
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>

#include "FramesTestSupport.h"
#include "gui/shared/KeyLockState.h"
#include "support/QtTestMain.h"

class FramesStatusBarTest : public QObject {
    Q_OBJECT

private slots:
    void keyPanesAreLeftOutWhereTheStateCannotBeRead();
    void keyPanesFollowTheLocksOnAnX11Display();
};

namespace {

QStringList LabelTexts(const QStatusBar& bar)
{
    QStringList texts;
    for (const QLabel* label : bar.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Presses a key on the X11 display as the keyboard would; false without xdotool.
bool PressOnDisplay(const QString& key)
{
    return QProcess::execute("xdotool", {"key", key}) == 0;
}

} // namespace

void FramesStatusBarTest::keyPanesAreLeftOutWhereTheStateCannotBeRead()
{
    if (CanReadLockKeys())
        QSKIP("the window system reports the lock keys");
    FramesApp app;
    QVERIFY(app.Started());
    const QStringList texts = LabelTexts(*app.Frame().statusBar());
    for (const char* pane : {"CAP", "NUM", "SCRL"})
        QVERIFY2(!texts.contains(pane), pane);
}

void FramesStatusBarTest::keyPanesFollowTheLocksOnAnX11Display()
{
    if (!CanReadLockKeys() || QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("needs an X11 display and xdotool");
    FramesApp app;
    QVERIFY(app.Started());
    const QStringList texts = LabelTexts(*app.Frame().statusBar());
    QCOMPARE(texts.filter(QRegularExpression("^(CAP|NUM|SCRL)$")),
             QStringList({"CAP", "NUM", "SCRL"}));
    const auto* caps = app.Frame().statusBar()->findChild<QLabel*>("indicator59137");
    QVERIFY(caps);
    const bool was = ReadLockKey(LockKey::Caps).value_or(false);
    QTRY_COMPARE(caps->isEnabled(), was);
    QVERIFY(PressOnDisplay("Caps_Lock"));
    QTRY_COMPARE(caps->isEnabled(), !was);
    QVERIFY(PressOnDisplay("Caps_Lock"));
    QTRY_COMPARE(caps->isEnabled(), was);
}

TOLVAN_QTEST_MAIN(FramesStatusBarTest)
#include "FramesStatusBarTest.moc"

// A crash of the running application leaves a report in the private folder; the next start
// shows where it is, once. The crash happens in a child: this program run with --crash-child.
#include <QProcess>
#include <csignal>
#include <cstring>

#include "AppTestSupport.h"
#include "gui/app/TolvanApp.h"
#include "support/QtTestMain.h"

namespace {

// main treats a run as the child only when this flag is followed by exactly one argument, the
// profile folder.
constexpr const char* CRASH_CHILD = "--crash-child";

// The child: starts the application with the given profile folder, then faults.
int RunCrashingChild(const QString& configFolder)
{
    // The child's user settings live in the given folder, the test environment's, instead of the
    // real profile.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configFolder);
    DialogScript script;
    // The scripted runner answers any dialog the start shows, so the child needs no user.
    CTolvanApp app({.runDialog = script.Runner()});
    // Exit codes 2 and 3 are normal exits, and the parent expects a crash exit, so a failed start
    // or a raise that returns fails the test.
    if (!app.InitInstance({}))
        return 2;
    // The raised signal is what the report must name, as the parent checks below.
    std::raise(SIGSEGV);
    return 3;
}

} // namespace

class AppCrashTest : public QObject {
    Q_OBJECT

private slots:
    void crashReportIsWrittenAndShownOnceAtTheNextStart();
};

void AppCrashTest::crashReportIsWrittenAndShownOnceAtTheNextStart()
{
    AppTestEnvironment environment;
    // Set before the child runs so the notice at the next start can be compared word for word.
    QSettings("ZELKO", "Tolvan-K").setValue("Endpoints/SupportMail", "help@host.test");

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {CRASH_CHILD, environment.ConfigFolder()});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QStringList pending =
        QDir(environment.CrashFolder()).entryList({"*.pending"}, QDir::Files);
    QCOMPARE(pending.size(), 1);
    // 0x0077 covers every group and other permission bit in QFileDevice::Permissions; an empty
    // result means only the owner has access to the crash folder.
    QCOMPARE(QFile::permissions(environment.CrashFolder()) & 0x0077, QFileDevice::Permissions());

    DialogScript script;
    {
        // The app is destroyed at the brace, so each start below is a fresh one.
        CTolvanApp app({.runDialog = script.Runner()});
        QVERIFY(app.InitInstance({}));
    }
    QCOMPARE(script.Count("QMessageBox"), 1);
    const ShownDialog shown = script.Shown().front();
    QCOMPARE(shown.title, QString("Unhandled Exception"));
    // The report sits next to the pending marker under the same name with .txt: x.pending leads to
    // x.txt in the crash folder.
    const QString report =
        environment.CrashFolder() + "/" + QString(pending.front()).replace(".pending", ".txt");
    QVERIFY2(shown.text.contains("Please send the following file to help@host.test:\n\n" + report +
                                 "\n\n"),
             qPrintable(shown.text));
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("SIGSEGV"));
    QVERIFY(text.contains("Backtrace:"));

    {
        CTolvanApp app({.runDialog = script.Runner()});
        QVERIFY(app.InitInstance({}));
    }
    QCOMPARE(script.Count("QMessageBox"), 1);
}

// The same program is both the test and, with the flag, the crashing child.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], CRASH_CHILD) == 0)
        return RunCrashingChild(QString::fromLocal8Bit(argv[2]));
    // Any message box that no test expects fails the running Qt test.
    ScriptedMessageService::SetFailureReporter(&FailQtTest);
    ScriptedMessageService unexpectedMessagesFail;
    AppCrashTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AppCrashTest.moc"

// Start-up of the application: no document without a file, the file named on the command line,
// the About box once per version, the version notice, folders, times and printer defaults.
#include <QMdiArea>
#include <QPrinter>

#include "AppTestSupport.h"
#include "app/AppLogicGlobals.h"
#include "gui/app/TolvanApp.h"
#include "gui/frames/ChildFrame.h"
#include "gui/shared/DpiScale.h"
#include "platform/Settings.h"
#include "support/QtTestMain.h"

class AppStartupTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithoutDocumentAndShowsAboutOncePerVersion();
    void opensTheFileNamedOnTheCommandLine();
    void opensTheExampleBridgeOfTheStartScript();
    void versionNoticeAtStartup_data();
    void versionNoticeAtStartup();
    void startUpValues();
    void newCreatesOneGraphicalDocumentAndStartsTheWizard();
    void closingAsksForGraphicalWindowsOnly();
    void fileDialogOffersBridgeFilesThenAllFiles();
};

namespace {

// Counts the MDI subwindows of the main frame. The frame must exist, so this is only valid after
// InitInstance succeeded.
int WindowCount(const CTolvanApp& app)
{
    return static_cast<int>(app.GetMainFrame()->GetMdiArea()->subWindowList().size());
}

// Any problems are joined one per line into the failure message, so every unexpected or missing
// message box is listed.
void CheckNoProblems(const DialogScript& script)
{
    const QStringList problems = script.Problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

} // namespace

void AppStartupTest::startsWithoutDocumentAndShowsAboutOncePerVersion()
{
    AppTestEnvironment environment;
    DialogScript script;
    {
        CTolvanApp app({.runDialog = script.Runner()});
        // With no arguments the first run opens no window and no document. It shows the About box
        // once and stores the current version string under UserSettings/ShowHelpAboutAtStartup.
        QVERIFY(app.InitInstance({}));
        QCOMPARE(WindowCount(app), 0);
        QCOMPARE(app.GetActiveDocument(), nullptr);
        QCOMPARE(script.Count("CAboutDlg"), 1);
        QCOMPARE(
            app.GetServices().settings->ReadString("UserSettings", "ShowHelpAboutAtStartup", ""),
            CTolvanApp::GetVersionString());
        app.ExitInstance();
    }
    {
        // The second run finds the stored version equal to the current one, so the About count
        // stays at 1 across both runs.
        CTolvanApp app({.runDialog = script.Runner()});
        QVERIFY(app.InitInstance({}));
        app.ExitInstance();
    }
    QCOMPARE(script.Count("CAboutDlg"), 1);
    QCOMPARE(script.Count("CVersionDlg"), 0);
    CheckNoProblems(script);
}

void AppStartupTest::opensTheFileNamedOnTheCommandLine()
{
    AppTestEnvironment environment;
    // The name contains a space. The document title and the frame title are the bare file name,
    // while GetPathName keeps the full path.
    const QString path = environment.Path("Bridge One.brg");
    QVERIFY(WriteBridgeFile(path));
    DialogScript script;
    CTolvanApp app({.runDialog = script.Runner()});
    QVERIFY(app.InitInstance({path}));
    QCOMPARE(WindowCount(app), 1);
    CTolvanDoc* document = app.GetActiveDocument();
    QVERIFY(document);
    QCOMPARE(QString::fromStdString(document->GetPathName()), path);
    QCOMPARE(QString::fromStdString(document->GetTitle()), QString("Bridge One.brg"));
    QCOMPARE(app.GetActiveFrame()->windowTitle(), QString("Bridge One.brg"));
    QCOMPARE(app.GetDocManager().GetRecentFiles().Entries().front(), path.toStdString());
    CheckNoProblems(script);
}

void AppStartupTest::opensTheExampleBridgeOfTheStartScript()
{
    AppTestEnvironment environment;
    DialogScript script;
    CTolvanApp app({.runDialog = script.Runner()});
    // The macro and the literal are joined at compile time into a path inside the source tree, so
    // this opens an example bridge shipped with the sources.
    QVERIFY(app.InitInstance({TOLVAN_SOURCE_ROOT "/examples/single-arch.brg"}));
    QCOMPARE(WindowCount(app), 1);
    QCOMPARE(app.GetActiveFrame()->windowTitle(), QString("single-arch.brg"));
    CheckNoProblems(script);
}

void AppStartupTest::versionNoticeAtStartup_data()
{
    // latest is the version the version source reports and ignored is the stored IgnoredVersion.
    // answer is what the CVersionDlg handler returns, shown is whether that dialog must appear,
    // and started is what InitInstance must return.
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QString>("ignored");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("started");
    QTest::newRow("newer, run") << "99.0.0"
                                << "none" << int(QDialog::Accepted) << true << true;
    // When the notice is rejected, start-up fails: InitInstance returns false and no main frame is
    // made. In the rows where the notice is not shown, answer 0 is never used.
    QTest::newRow("newer, close") << "99.0.0"
                                  << "none" << int(QDialog::Rejected) << true << false;
    QTest::newRow("newer but ignored") << "99.0.0"
                                       << "99.0.0" << 0 << false << true;
    // The latest version equal to the program's own version gives no notice.
    QTest::newRow("up to date") << CTolvanApp::GetVersionString().c_str() << "none" << 0 << false
                                << true;
}

void AppStartupTest::versionNoticeAtStartup()
{
    QFETCH(QString, latest);
    QFETCH(QString, ignored);
    QFETCH(int, answer);
    QFETCH(bool, shown);
    QFETCH(bool, started);
    AppTestEnvironment environment;
    const QString source = environment.Path("version.txt");
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The version source is a local file of key=value lines. The endpoint below points at it by
    // path.
    file.write("latest=" + latest.toUtf8() + "\nchangelog=https://host.test/log\n");
    file.close();
    {
        // The profile is written inside its own block so the QSettings object is destroyed, and
        // its values written out, before the application reads them.
        QSettings profile("ZELKO", "Tolvan-K");
        profile.setValue("Endpoints/VersionInfo", source);
        profile.setValue("UserSettings/IgnoredVersion", ignored);
    }
    DialogScript script;
    script.OnDialog("CVersionDlg", [answer](QDialog&) { return answer; });
    CTolvanApp app({.runDialog = script.Runner()});
    QCOMPARE(app.InitInstance({}), started);
    QCOMPARE(script.Count("CVersionDlg"), shown ? 1 : 0);
    QCOMPARE(app.GetMainFrame() != nullptr, started);
    CheckNoProblems(script);
}

void AppStartupTest::startUpValues()
{
    AppTestEnvironment environment;
    {
        QSettings profile("ZELKO", "Tolvan-K");
        profile.setValue("UserSettings/UserLoadDir", "/srv/loads");
        // Storing the current version here suppresses the About box, so this run must show no
        // dialog at all.
        profile.setValue("UserSettings/ShowHelpAboutAtStartup",
                         CTolvanApp::GetVersionString().c_str());
    }
    DialogScript script;
    CTolvanApp app({.runDialog = script.Runner()});
    // Start time is in whole seconds since the epoch. It must fall within five seconds after this
    // point, and the library time stamp must equal it.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(app.InitInstance({}));
    // Both folders are reported with a trailing slash.
    QCOMPARE(QString::fromStdString(app.GetProgramFolder()),
             QCoreApplication::applicationDirPath() + "/");
    QCOMPARE(QString::fromStdString(app.GetStartupDirectory()), QDir::currentPath() + "/");
    QVERIFY(app.GetStartTime() >= before && app.GetStartTime() <= before + 5);
    QCOMPARE(app.GetLibraryTimeStamp(), app.GetStartTime());
    QCOMPARE(QString::fromStdString(GetUserLoadDirectory()), QString("/srv/loads"));
    QVERIFY(app.GetPrinter());
    QCOMPARE(app.GetPrinter()->pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(GetDpiScaleFactor() >= 1.0);
    QCOMPARE(script.Shown().size(), 0);
}

void AppStartupTest::newCreatesOneGraphicalDocumentAndStartsTheWizard()
{
    AppTestEnvironment environment;
    DialogScript script;
    CTolvanApp app({.runDialog = script.Runner()});
    QVERIFY(app.InitInstance({}));
    // The About box shown at start is counted here, so the final check counts only the dialogs
    // File New adds.
    const int dialogsAtStart = static_cast<int>(script.Shown().size());
    // Each File New opens one graphical window named Structure followed by a running number. It
    // also runs one CMultiPropSheet, which the script accepts by default.
    app.OnFileNew();
    QCOMPARE(WindowCount(app), 1);
    QCOMPARE(app.GetActiveFrame()->windowTitle(), QString("Structure1"));
    QCOMPARE(&app.GetActiveFrame()->GetTemplate(), app.GetGraphicalTemplate());
    QCOMPARE(app.GetActiveFrame()->GetActiveView()->GetViewKind(), ViewKind::Graphical);
    app.OnFileNew();
    QCOMPARE(WindowCount(app), 2);
    QCOMPARE(app.GetActiveFrame()->windowTitle(), QString("Structure2"));
    QCOMPARE(script.Count("CMultiPropSheet"), 2);
    QCOMPARE(static_cast<int>(script.Shown().size()), dialogsAtStart + 2);
    CheckNoProblems(script);
}

void AppStartupTest::closingAsksForGraphicalWindowsOnly()
{
    AppTestEnvironment environment;
    DialogScript script;
    CTolvanApp app({.runDialog = script.Runner()});
    QVERIFY(app.InitInstance({}));
    app.OnFileNew();
    CChildFrame* graphical = app.GetActiveFrame();
    CTolvanDoc& document = graphical->GetDocument();
    // A second frame on the same document, made from the report template. With two frames the
    // titles get ":1" and ":2" suffixes.
    CChildFrame* report = app.GetDocManager().CreateNewFrame(document, *app.GetReportTemplate());
    QVERIFY(report);
    QCOMPARE(graphical->windowTitle(), QString("Structure1:1"));
    QCOMPARE(report->windowTitle(), QString("Structure1:2"));
    // Changing the notes marks the document modified, which makes the later closes ask to save.
    document.SetNotes("changed");

    // Closing the report frame must not ask, since an unexpected box would be recorded as a
    // problem. qWait(0) lets pending events run before the window count is checked. The remaining
    // title loses its suffix and gains " *".
    QVERIFY(report->close());
    QTest::qWait(0);
    QCOMPARE(WindowCount(app), 1);
    QCOMPARE(graphical->windowTitle(), QString("Structure1 *"));

    // Cancel keeps the graphical window open, so close() returns false.
    script.ExpectMessage("Save changes to Structure1?", QMessageBox::Cancel);
    QVERIFY(!graphical->close());
    QCOMPARE(WindowCount(app), 1);

    // No discards the changes. The window and then the document go away later, so QTRY polls for
    // both.
    script.ExpectMessage("Save changes to Structure1?", QMessageBox::No);
    QVERIFY(graphical->close());
    QTRY_COMPARE(WindowCount(app), 0);
    QTRY_VERIFY(app.GetDocManager().GetDocuments().empty());
    CheckNoProblems(script);
}

void AppStartupTest::fileDialogOffersBridgeFilesThenAllFiles()
{
    AppTestEnvironment environment;
    DialogScript script;
    CTolvanApp app({.runDialog = script.Runner()});
    QVERIFY(app.InitInstance({}));
    const CDocManagerEx::FileFilters filters = app.GetDocManager().BuildFileFilters(nullptr);
    QCOMPARE(filters.filters, QStringList({"Tolvan-K Files (*.brg)", "All Files (*.*)"}));
    QCOMPARE(filters.selectedFilter, QString("Tolvan-K Files (*.brg)"));
    QCOMPARE(filters.defaultSuffix, QString("brg"));

    const QString chosen = environment.Path("chosen.brg");
    // The handler rejects the dialog unless its title, mode, filters and default suffix match. A
    // mismatch makes DoPromptFileName return false and the QVERIFY below fail.
    script.OnDialog("QFileDialog", [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        if (files.windowTitle() != "Open" || files.acceptMode() != QFileDialog::AcceptOpen ||
            files.nameFilters() != filters.filters || files.defaultSuffix() != "brg")
            return int(QDialog::Rejected);
        files.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    std::string name;
    QVERIFY(
        app.GetDocManager().DoPromptFileName(name, 61440, QFileDialog::Options(), true, nullptr));
    QCOMPARE(QString::fromStdString(name), chosen);
}

TOLVAN_QTEST_MAIN(AppStartupTest)
#include "AppStartupTest.moc"

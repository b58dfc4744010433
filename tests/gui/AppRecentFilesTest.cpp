// The recent-file list of the application: six entries kept between runs, and a file that no
// longer exists is reported and leaves the list.
#include <QFile>
#include <QMdiArea>

#include "AppTestSupport.h"
#include "gui/app/TolvanApp.h"
#include "support/QtTestMain.h"

class AppRecentFilesTest : public QObject {
    Q_OBJECT

private slots:
    void keepsTheSixNewestBetweenRuns();
    void aMissingFileIsReportedAndLeavesTheList();
    void reopeningAnOpenFileActivatesItsWindow();
    void reopeningAnOpenFileBringsTheMainWindowBack();
};

namespace {

// Copies the document manager's recent-file entries into a QStringList in the order the list holds
// them. The tests below show index 0 is the most recently opened file.
QStringList Entries(CTolvanApp& app)
{
    QStringList entries;
    for (const std::string& entry : app.GetDocManager().GetRecentFiles().Entries())
        entries << QString::fromStdString(entry);
    return entries;
}

// A failed QVERIFY here returns only from this helper, not from the calling test. The empty
// argument list starts the application without opening a file. An unexpected message box at
// start-up would show up in Problems().
void StartQuietly(CTolvanApp& app, DialogScript& script)
{
    QVERIFY(app.InitInstance({}));
    QVERIFY(script.Problems().isEmpty());
}

} // namespace

void AppRecentFilesTest::keepsTheSixNewestBetweenRuns()
{
    AppTestEnvironment environment;
    DialogScript script;
    QStringList paths;
    // Seven files, one more than the list keeps, so the first one opened (paths[0], b1.brg) has to
    // drop out.
    for (int i = 1; i <= 7; ++i) {
        paths << environment.Path(QString("b%1.brg").arg(i));
        QVERIFY(WriteBridgeFile(paths.back()));
    }
    {
        // The application lives in its own block so that ExitInstance runs and the instance is
        // destroyed before the profile is read back below.
        CTolvanApp app({.runDialog = script.Runner()});
        StartQuietly(app, script);
        for (const QString& path : paths)
            QVERIFY(app.GetDocManager().OpenDocumentFile(path.toStdString()));
        // The newest entry comes first: b7 down to b2. Opening seven files pushed b1 out of the
        // six places.
        QCOMPARE(Entries(app),
                 QStringList({paths[6], paths[5], paths[4], paths[3], paths[2], paths[1]}));
        app.ExitInstance();
    }
    {
        // The entries are stored as File1 to File6 under "Recent File List", newest in File1.
        // There is no File7 key.
        QSettings profile("ZELKO", "Tolvan-K");
        QCOMPARE(profile.value("Recent File List/File1").toString(), paths[6]);
        QCOMPARE(profile.value("Recent File List/File6").toString(), paths[1]);
        QVERIFY(!profile.contains("Recent File List/File7"));
    }
    // This second run gets the default options and not the script's runner. StartQuietly's script
    // check therefore only covers what the first run reported.
    CTolvanApp next;
    StartQuietly(next, script);
    QCOMPARE(Entries(next).size(), 6);
    QCOMPARE(Entries(next).front(), paths[6]);
}

void AppRecentFilesTest::aMissingFileIsReportedAndLeavesTheList()
{
    AppTestEnvironment environment;
    DialogScript script;
    const QString kept = environment.Path("kept.brg");
    const QString gone = environment.Path("gone.brg");
    QVERIFY(WriteBridgeFile(kept));
    QVERIFY(WriteBridgeFile(gone));
    CTolvanApp app({.runDialog = script.Runner()});
    StartQuietly(app, script);
    QVERIFY(app.GetDocManager().OpenDocumentFile(kept.toStdString()));
    // Both files are now in the list, with gone.brg newest at index 0. Closing all documents next
    // makes a reopen load from disk.
    QVERIFY(app.GetDocManager().OpenDocumentFile(gone.toStdString()));
    app.GetDocManager().CloseAllDocuments();
    QVERIFY(QFile::remove(gone));

    // The message must be expected before the call that shows it. The script answers it with the
    // default Ok.
    script.ExpectMessage(gone +
                         "\nno longer exists. It has been removed from the recent file list.");
    app.OnOpenRecentFile(0);
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
    QCOMPARE(Entries(app), QStringList({kept}));
    QVERIFY(app.GetDocManager().GetDocuments().empty());

    // With gone.brg removed, index 0 is kept.brg. Opening it adds one document and leaves the list
    // unchanged.
    app.OnOpenRecentFile(0);
    QCOMPARE(app.GetDocManager().GetDocuments().size(), size_t(1));
    QCOMPARE(Entries(app), QStringList({kept}));
}

void AppRecentFilesTest::reopeningAnOpenFileActivatesItsWindow()
{
    AppTestEnvironment environment;
    DialogScript script;
    const QString first = environment.Path("first.brg");
    const QString second = environment.Path("second.brg");
    QVERIFY(WriteBridgeFile(first));
    QVERIFY(WriteBridgeFile(second));
    CTolvanApp app({.runDialog = script.Runner()});
    StartQuietly(app, script);
    CTolvanDoc* opened = app.GetDocManager().OpenDocumentFile(first.toStdString());
    app.GetDocManager().OpenDocumentFile(second.toStdString());
    // Opening a file that is already open returns the same document and makes it active. It
    // creates no second document and does not move it to the front of the recent list, so
    // second.brg stays newest.
    QCOMPARE(app.GetDocManager().OpenDocumentFile(first.toStdString()), opened);
    QCOMPARE(app.GetDocManager().GetDocuments().size(), size_t(2));
    QCOMPARE(app.GetActiveDocument(), opened);
    QCOMPARE(Entries(app), QStringList({second, first}));
}

void AppRecentFilesTest::reopeningAnOpenFileBringsTheMainWindowBack()
{
    AppTestEnvironment environment;
    DialogScript script;
    const QString path = environment.Path("open.brg");
    QVERIFY(WriteBridgeFile(path));
    CTolvanApp app({.runDialog = script.Runner()});
    StartQuietly(app, script);
    QVERIFY(app.GetDocManager().OpenDocumentFile(path.toStdString()));
    // The main frame is minimised with the document still open. A recent-file open of that same
    // file must restore the frame without opening a second copy.
    app.GetMainFrame()->showMinimized();
    QVERIFY(app.GetMainFrame()->isMinimized());
    app.OnOpenRecentFile(0);
    QVERIFY(!app.GetMainFrame()->isMinimized());
    QCOMPARE(app.GetDocManager().GetDocuments().size(), size_t(1));
}

TOLVAN_QTEST_MAIN(AppRecentFilesTest)
#include "AppRecentFilesTest.moc"

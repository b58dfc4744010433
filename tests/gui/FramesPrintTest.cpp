// Print, preview and copy as the menus, the keys and the command line reach them: the print
// dialog and the preview show the job's pages, a print without an installed printer writes a
// PDF beside the bridge and says so in the status bar.
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include "FramesTestSupport.h"
#include "PrintTestSupport.h"
#include "gui/frames/ActionTable.h"
#include "gui/view/QtPrintFonts.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewPrinter.h"
#include "support/QtTestMain.h"
#include "support/StagedBridge.h"
#include "support/TestBridges.h"
#include "view/ReportPages.h"

using namespace CommandIds;

class FramesPrintTest : public QObject {
    Q_OBJECT

private slots:
    void previewShowsTheJobsPages();
    void printKeyWritesAPdfBesideTheBridge();
    void printOfABridgeNeverSavedAsksWhereToWrite_data();
    void printOfABridgeNeverSavedAsksWhereToWrite();
    void commandLinePrintWritesAPdfBesideTheBridge();
    void commandLinePrintOfAFileThatCannotOpenFails_data();
    void commandLinePrintOfAFileThatCannotOpenFails();
    void copyKeyPutsTheDrawingOnTheClipboard();
    void printSetupWithoutAPrinterSetsThePagesOfThePdf();
};

namespace {

// The pages of the document's print job on the printer.
int JobPages(CTolvanDoc& doc, QPrinter& printer)
{
    // The report is rebuilt from the modified structure before its tables are read, so the count
    // matches what a print of the current state would produce.
    doc.BuildReport(doc.GetModifiedStructure());
    const CQtPrintFonts fonts(&printer);
    // The page count uses the printer's device and fonts, so it matches the preview and the PDF
    // only when they use the same printer.
    return CReportPages(doc.GetReportTables(), CViewPrinter::DeviceOf(printer), fonts)
        .GetPageCount();
}

// The example bridge copied into folder.
QString CopiedExample(const QTemporaryDir& folder, const char* name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    // The result of the copy is ignored; a failed copy shows up later as a missing PDF. Working on
    // a copy puts the PDF in the temporary folder rather than in the examples.
    QFile::copy(ExamplePath(name), path);
    return path;
}

bool NoPrinterInstalled()
{
    // Tests that expect a PDF skip when any printer exists, because a real printer would receive
    // the job instead.
    return QPrinterInfo::availablePrinters().isEmpty();
}

// Ctrl+P in the main window, once it is active.
bool PressPrintKey(CMainFrame& frame)
{
    frame.activateWindow();
    // A key click sent to an inactive window may not reach its shortcut, so the press is given up
    // if the window never becomes active.
    if (!QTest::qWaitForWindowActive(&frame))
        return false;
    QTest::keyClick(&frame, Qt::Key_P, Qt::ControlModifier);
    return true;
}

// The "Page size:" line of pdfinfo for the first page, e.g. "841.89 x 1190.55 pts (A3)".
QString PdfPageSize(const QString& pdf)
{
    for (const QString& line : RunTool("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Page size:"))
            return line.mid(10).trimmed();
    // An empty string when no such line exists, for example when the PDF was never written.
    return {};
}

// Every Qt warning while it lives, apart from the offscreen platform's note on shown windows.
class WarningCatcher {
public:
    // The comma operator clears the list and then installs the handler. While a catcher lives,
    // messages are not passed on to the previous handler.
    WarningCatcher() { s_warnings.clear(), m_previous = qInstallMessageHandler(Catch); }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    const QStringList& Warnings() const { return s_warnings; }

private:
    static void Catch(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg &&
            text != "This plugin does not support propagateSizeHints()")
            s_warnings << text;
    }
    // Static because a message handler is a plain function pointer with no object. Two catchers
    // alive at once would share this one list.
    static inline QStringList s_warnings;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

void FramesPrintTest::previewShowsTheJobsPages()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    int shown = -1;
    // shown starts at -1, so a preview that never reports its pages fails the checks below.
    CountPreviewPages(app.Script(), shown);
    QVERIFY(app.Frame().UpdateCommand(FILE_PRINT_PREVIEW).enabled);
    app.Frame().OnCommand(FILE_PRINT_PREVIEW);
    QCOMPARE(app.Script().Count("QPrintPreviewDialog"), 1);
    QVERIFY(shown >= 3);
    QCOMPARE(shown, JobPages(*app.Document(), *app.App().GetPrinter()));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesPrintTest::printKeyWritesAPdfBesideTheBridge()
{
    if (!NoPrinterInstalled())
        QSKIP("a printer is installed");
    QTemporaryDir folder;
    // The list form takes the path as given; the name-only form would look the file up in the
    // examples folder instead.
    FramesApp app(QStringList{CopiedExample(folder, "single-arch.brg")});
    QVERIFY(app.Started());
    QVERIFY(PressPrintKey(app.Frame()));
    QCOMPARE(app.Script().Count("QPrintDialog"), 1);
    // The PDF takes the bridge's base name and lies in the bridge's folder.
    const QString pdf = folder.filePath("single-arch.pdf");
    QCOMPARE(PdfPageCount(pdf), JobPages(*app.Document(), *app.App().GetPrinter()));
    QVERIFY(PdfText(pdf, 1).contains("single-arch.brg"));
    QCOMPARE(app.Frame().statusBar()->currentMessage(), "Printed to " + pdf);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesPrintTest::printOfABridgeNeverSavedAsksWhereToWrite_data()
{
    QTest::addColumn<bool>("chosen"); // a file is chosen, else the prompt is cancelled
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

// The prompt proposes the title without the modified mark; Cancel there prints nothing.
void FramesPrintTest::printOfABridgeNeverSavedAsksWhereToWrite()
{
    QFETCH(bool, chosen);
    if (!NoPrinterInstalled())
        QSKIP("a printer is installed");
    FramesApp app;
    QVERIFY(app.Started());
    app.Frame().OnCommand(FILE_NEW);
    StageBridge(*app.Document(), *test_bridges::SingleArchBridge());
    // The " *" is the modified mark on a new document that was changed but never saved.
    QCOMPARE(QString::fromStdString(app.Document()->GetTitle()), QString("Structure1 *"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath("chosen.pdf");
    QString proposed;
    app.Script().OnDialog("QFileDialog", [&](QDialog& dialog) {
        auto& prompt = static_cast<QFileDialog&>(dialog);
        // The proposed name is read before selectFile replaces it. The lambda's return value
        // becomes the dialog's result.
        proposed = QFileInfo(prompt.selectedFiles().value(0)).fileName();
        prompt.selectFile(pdf);
        return chosen ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    QVERIFY(PressPrintKey(app.Frame()));
    QCOMPARE(app.Script().Count("QFileDialog"), 1);
    QCOMPARE(proposed, QString("Structure1.pdf"));
    // When the prompt is cancelled, the print dialog is never reached.
    QCOMPARE(app.Script().Count("QPrintDialog"), chosen ? 1 : 0);
    QCOMPARE(QFileInfo::exists(pdf), chosen);
    if (chosen)
        QCOMPARE(PdfPageCount(pdf), JobPages(*app.Document(), *app.App().GetPrinter()));
    QCOMPARE(app.Frame().statusBar()->currentMessage(), chosen ? "Printed to " + pdf : QString());
    // Guards against the title with its mark being used as the file name in the working folder.
    QVERIFY(!QFileInfo::exists(QDir::current().filePath("Structure1 *.pdf")));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesPrintTest::commandLinePrintWritesAPdfBesideTheBridge()
{
    if (!NoPrinterInstalled())
        QSKIP("a printer is installed");
    QTemporaryDir folder;
    // "-p" prints the file and ends the run, so InitInstance reports not started, and the main
    // window stays hidden.
    FramesApp app(QStringList{"-p", CopiedExample(folder, "three-span.brg")});
    QVERIFY2(!app.Started(), "the run ends after the print");
    QCOMPARE(app.App().ExitInstance(), 0);
    QVERIFY(!app.Frame().isVisible());
    const QString pdf = folder.filePath("three-span.pdf");
    QVERIFY(QFileInfo::exists(pdf));
    const int pages = PdfPageCount(pdf);
    QVERIFY(pages >= 3);
    QVERIFY(PdfText(pdf, 1).contains("Partial Factors"));
    QVERIFY(PdfText(pdf, 2).contains("BRIDGE DETAILS"));
    // Both %1 take the page count, so the last page's footer reads, for example, "Page 4 of 4"
    // when there are four pages.
    QVERIFY(PdfText(pdf, pages).contains(QStringLiteral("Page %1 of %1").arg(pages)));
    QCOMPARE(app.Script().Count("QPrintDialog"), 0);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesPrintTest::commandLinePrintOfAFileThatCannotOpenFails_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    AddUnopenableFileRows();
}

// The run ends with a message and an exit code that is not 0, and writes nothing.
void FramesPrintTest::commandLinePrintOfAFileThatCannotOpenFails()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    AppTestEnvironment environment;
    const QString path = UnopenableFilePath(environment.Path(""), file);
    DialogScript script;
    script.ExpectMessage(OpeningMessage(message, path));
    // Built without FramesApp, so only the script's dialog runner is given and InitInstance is
    // called once with the print arguments.
    CTolvanApp app({.runDialog = script.Runner()});
    QVERIFY2(!app.InitInstance({"-p", path}), "the run ends");
    QVERIFY(app.ExitInstance() != 0);
    QVERIFY(!app.GetMainFrame()->isVisible());
    // completeBaseName turns "empty.brg" into "empty", so the check looks for "empty.pdf" and
    // "missing.pdf" in the folder.
    QVERIFY(!QFileInfo::exists(environment.Path(QFileInfo(file).completeBaseName() + ".pdf")));
    QVERIFY2(script.Problems().isEmpty(), qPrintable(script.Problems().join('\n')));
}

void FramesPrintTest::copyKeyPutsTheDrawingOnTheClipboard()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    app.Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app.Frame()));
    // Cleared first, so content left from before cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&app.Frame(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat("image/svg+xml"));
    QVERIFY(data->hasImage());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesPrintTest::printSetupWithoutAPrinterSetsThePagesOfThePdf()
{
    if (!NoPrinterInstalled())
        QSKIP("a printer is installed");
    QTemporaryDir folder;
    FramesApp app(QStringList{CopiedExample(folder, "single-arch.brg")});
    QVERIFY(app.Started());
    OnModal(app.Script(), "CPageSetupDlg", [](QDialog& dialog) {
        auto* paper = dialog.findChild<QComboBox*>("paperSizeCombo");
        paper->setFocus();
        // Typing into the focused combo selects the matching paper size by keyboard search.
        QTest::keyClicks(paper, "A3");
        auto* portrait = dialog.findChild<QRadioButton*>("portraitRadio");
        // Clicking at x = 8, halfway down, aims at the radio's indicator rather than past its
        // text.
        QTest::mouseClick(portrait, Qt::LeftButton, {}, QPoint(8, portrait->height() / 2));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    {
        // Scoped to the setup command only, so warnings from the later print are not caught.
        const WarningCatcher catcher;
        app.Frame().OnCommand(FILE_PRINT_SETUP);
        QVERIFY2(catcher.Warnings().isEmpty(), qPrintable(catcher.Warnings().join('\n')));
    }
    QCOMPARE(app.Script().Count("CPageSetupDlg"), 1);
    QVERIFY(PressPrintKey(app.Frame()));
    // The page size pdfinfo reports for A3 confirms that the setup chosen without a printer
    // carried through to the PDF.
    QCOMPARE(PdfPageSize(folder.filePath("single-arch.pdf")), QString("842 x 1191 pts (A3)"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(FramesPrintTest)
#include "FramesPrintTest.moc"

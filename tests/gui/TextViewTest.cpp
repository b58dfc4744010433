// The text view of the report window: the lines of the report, drawn only where the window
// shows them, scrolling by whole windows, copy as plain text, and its print job.
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

#include "FramesTestSupport.h"
#include "PrintTestSupport.h"
#include "gui/frames/ActionTable.h"
#include "gui/view/QtPrintFonts.h"
#include "gui/view/TolvanTextView.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewPrinter.h"
#include "support/QtTestMain.h"
#include "view/ClipboardContent.h"
#include "view/ReportPages.h"

using namespace CommandIds;

class TextViewTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheLinesOfTheReport();
    void drawsOnlyTheLinesInView();
    void pageDownMovesOneWindow();
    void copyKeyPutsTheReportAsPlainText();
    void emptyReportCopiesNothing();
    void printsTheDrawingThenTheReport();
};

namespace {

// The report window of the active document, opened and shown.
CTolvanTextView* OpenReportWindow(FramesApp& app)
{
    // The frame is created on the active document with the report template; it is null when
    // creation fails.
    CChildFrame* frame =
        app.App().GetDocManager().CreateNewFrame(*app.Document(), *app.App().GetReportTemplate());
    if (!frame)
        return nullptr;
    // The fixed 900×600 size gives the viewport a known height for the scrolling checks.
    frame->resize(900, 600);
    // Null when the frame's widget is not a text view; every caller checks this with QVERIFY.
    return qobject_cast<CTolvanTextView*>(frame->widget());
}

// The report a fresh document of the example builds.
std::string FreshReport(const char* example)
{
    // A separate document opened from the same example gives a report built apart from the running
    // app, for comparison with what the window holds.
    CTolvanDoc doc;
    if (!doc.OpenDocumentFile(ExamplePath(example).toStdString()))
        return {};
    doc.BuildReport(doc.GetModifiedStructure());
    return ReportPlainText(doc.GetReportTables());
}

} // namespace

void TextViewTest::showsTheLinesOfTheReport()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CTolvanTextView* view = OpenReportWindow(app);
    QVERIFY(view);
    FramesApp::Settle();
    QCOMPARE(app.Frame().GetMenuSetId(), 130u);
    const std::vector<TabTable>& tables = view->GetDocument().GetReportTables();
    QCOMPARE(ReportPlainText(tables), FreshReport("single-arch.brg"));
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Grabbing the viewport forces a paint, in which the view measures its lines. Only then are
    // the line count and scroll range read.
    view->viewport()->grab();
    QCOMPARE(view->GetLogic().GetTotalLines(), CReportPages::CountLines(tables));
    // The scroll maximum is the scroll height less one viewport, so the last position shows the
    // report's end at the window's bottom.
    QCOMPARE(view->verticalScrollBar()->maximum(),
             view->GetLogic().GetScrollHeight() - view->viewport()->height());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Tables measured for the screen keep their tab stops: those far below the window have none
// until the window scrolls to them, and the scroll range grows with the wide lines drawn.
void TextViewTest::drawsOnlyTheLinesInView()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CTolvanTextView* view = OpenReportWindow(app);
    QVERIFY(view && QTest::qWaitForWindowExposed(view));
    // After the first paint, the first table has tab stops but the last has none, since it lies
    // outside the window.
    view->viewport()->grab();
    const std::vector<TabTable>& tables = view->GetDocument().GetReportTables();
    QVERIFY(!tables.front().GetTabStops().empty());
    QVERIFY(tables.back().GetTabStops().empty());
    // Pending events are processed so the horizontal range set during painting is in place before
    // it is read.
    QCoreApplication::processEvents();
    const int narrow = view->horizontalScrollBar()->maximum();
    // Scrolling to the bottom and painting again gives the last table its tab stops.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->viewport()->grab();
    QVERIFY(!tables.back().GetTabStops().empty());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 4);
    view->viewport()->grab();
    QCoreApplication::processEvents();
    // The horizontal range must now be wider than after the first paint.
    QVERIFY(view->horizontalScrollBar()->maximum() > narrow);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void TextViewTest::pageDownMovesOneWindow()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CTolvanTextView* view = OpenReportWindow(app);
    QVERIFY(view && QTest::qWaitForWindowExposed(view));
    QTest::keyClick(view, Qt::Key_PageDown);
    // PageDown moves by exactly one viewport height. Down then adds one line height.
    QCOMPARE(view->verticalScrollBar()->value(), view->viewport()->height());
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->verticalScrollBar()->value(),
             view->viewport()->height() + view->GetLogic().GetLineHeight());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void TextViewTest::copyKeyPutsTheReportAsPlainText()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CTolvanTextView* view = OpenReportWindow(app);
    QVERIFY(view);
    // Ctrl+C is sent to the frame, so the frame must be the active window first.
    app.Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app.Frame()));
    // The clipboard is cleared so any text found afterwards can only come from the copy.
    QGuiApplication::clipboard()->clear();
    QVERIFY(app.Frame().UpdateCommand(EDIT_COPY).enabled);
    QTest::keyClick(&app.Frame(), Qt::Key_C, Qt::ControlModifier);
    const QString text = QGuiApplication::clipboard()->text();
    QCOMPARE(text.toStdString(), FreshReport("single-arch.brg"));
    QVERIFY(text.startsWith("BRIDGE DETAILS\nBridge name\t"));
    QVERIFY(text.endsWith("\n"));
    // Only line feeds are used, and the text ends with one, so the count of line feeds equals the
    // view's line count.
    QVERIFY(!text.contains('\r'));
    QCOMPARE(text.count('\n'), view->GetLogic().GetTotalLines());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void TextViewTest::emptyReportCopiesNothing()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CTolvanTextView* view = OpenReportWindow(app);
    QVERIFY(view);
    // With the report's tables emptied, the copy must leave the preset "before" on the clipboard.
    view->GetDocument().GetReportTables().clear();
    QGuiApplication::clipboard()->setText("before");
    app.Frame().OnCommand(EDIT_COPY);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Before the window has painted once: the pages come from the report, page 1 from the
// graphical window of the document.
void TextViewTest::printsTheDrawingThenTheReport()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    QVERIFY(app.Splitter());
    CTolvanView* graphical = app.Splitter()->GetView();
    CTolvanTextView* view = OpenReportWindow(app);
    QVERIFY(view);
    QCOMPARE(view->DrawingView(), graphical);
    QPrinter& printer = *app.App().GetPrinter();
    const CQtPrintFonts fonts(&printer);
    // The expected page count is computed from the printer's device and print fonts, not from the
    // window, which has not yet painted.
    const int expected =
        CReportPages(view->GetDocument().GetReportTables(), CViewPrinter::DeviceOf(printer), fonts)
            .GetPageCount();
    QVERIFY(expected >= 4);
    int shown = -1;
    // The script hook writes the preview's page count into shown. It stays -1 if the preview
    // dialog never appears.
    CountPreviewPages(app.Script(), shown);
    app.Frame().OnCommand(FILE_PRINT_PREVIEW);
    QCOMPARE(shown, expected);
    QVERIFY(!app.Frame().UpdateCommand(FILE_PRINT_DIRECT).enabled);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(TextViewTest)
#include "TextViewTest.moc"

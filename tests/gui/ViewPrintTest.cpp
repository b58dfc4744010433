// Printing to PDF files offscreen: every example bridge printed and read back, the page counts
// against the report's lines, the header rule, the title block's tables, the margins, a
// report line wider than the page and a page too short for one line.
#include <algorithm>
#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QtTest>

#include "PrintTestSupport.h"
#include "ViewTestSupport.h"
#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "gui/view/QtPrintFonts.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewPrinter.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"
#include "view/ReportPages.h"

namespace {

// The compressed zone's orange, looked for on the rendered first page with a tolerance of 24 per
// channel.
const QColor kZoneOrange(0xFF, 0x80, 0x00);

// Counts pixels whose red, green and blue each lie within the tolerance of the colour's, so
// slightly shifted or smoothed PDF rendering still counts; with 24, a pixel of (0xF0, 0x70, 0x10)
// matches the orange, each channel being 15 or 16 away.
int CountNear(const QImage& image, const QColor& colour, int tolerance = 24)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

// One untitled table of rows "row 0" .. "row <n-1>".
std::vector<TabTable> Rows(int n)
{
    TabTable table;
    for (int i = 0; i < n; ++i)
        table.AppendRow("row " + std::to_string(i));
    return {table};
}

// The report lines that fit a page of the printer.
int LinesPerPage(QPrinter& printer)
{
    // The page layout is built from no tables at all, only the printer's device and its fonts, and
    // asked for its lines per page.
    std::vector<TabTable> none;
    const CQtPrintFonts fonts(&printer);
    return CReportPages(none, CViewPrinter::DeviceOf(printer), fonts).GetLinesPerPage();
}

// The report as shown, without a drawing: what the text view of a bridge without a
// graphical window prints.
bool PrintReport(CTolvanDoc& doc, QPrinter& printer)
{
    // A null view with ReportSource::AsShown prints the report tables as the document holds them,
    // so a test can fill GetReportTables() directly and print that.
    return CViewPrinter(doc, nullptr, CViewPrinter::ReportSource::AsShown).PaintJob(printer);
}

QString Printout(const QString& name)
{
    const QString path = QDir(PrintoutFolder()).filePath(name);
    // Removing an earlier printout makes page counts and the existence check of a refused job
    // reflect this run only.
    QFile::remove(path);
    return path;
}

bool IsDark(const QImage& image, int x, int y)
{
    // Dark means a grey level under 128 of 255, so black text and rules count and mid-grey or
    // lighter pixels do not.
    return qGray(image.pixel(x, y)) < 128;
}

// The longest run of dark pixels in any row from top to bottom.
int LongestDarkRun(const QImage& image, int top, int bottom)
{
    int longest = 0;
    for (int y = top; y < bottom; ++y) {
        // The run restarts at each row, so a run never joins the end of one row to the start of
        // the next.
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = IsDark(image, x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The first column from the left with a dark pixel between the rows; -1 when none has one.
int LeftmostDark(const QImage& image, int top, int bottom)
{
    // Columns are the outer loop, so the first hit is the smallest x over all the rows, not the
    // first dark pixel met row by row.
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (IsDark(image, x, y))
                return x;
    return -1;
}

int TopmostDark(const QImage& image, int x)
{
    // Scans one column from the top; the margin test uses column 2000 to find the frame's top
    // edge.
    for (int y = 0; y < image.height(); ++y)
        if (IsDark(image, x, y))
            return y;
    return -1;
}

} // namespace

class ViewPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void examplesPrintToPdf_data();
    void examplesPrintToPdf();
    void pagesFollowTheReportsLines_data();
    void pagesFollowTheReportsLines();
    void headerRuleFromPageTwoOn();
    void rangePrintsItsPagesNumberedWithinIt();
    void titleBlockOfABridgeWithoutDetails();
    void wideLineStartsAtThePrintableLeftEdge();
    void tenMillimetresOrTheUnprintableMargin_data();
    void tenMillimetresOrTheUnprintableMargin();
    void pageTooShortForOneLineIsRefused();
};

void ViewPrintTest::initTestCase()
{
    // Fixes the C library's numeric formatting to the point separator whatever the machine's
    // locale.
    std::setlocale(LC_NUMERIC, "C");
    // Every printout is written into this folder, so it must exist before any case runs.
    QVERIFY(QDir().mkpath(PrintoutFolder()));
}

void ViewPrintTest::examplesPrintToPdf_data()
{
    QTest::addColumn<QString>("path");
    // One row per example, named after the file without its extension, so a failing bridge is
    // named in the output.
    for (const QString& path : ExampleBridges())
        QTest::newRow(QFileInfo(path).completeBaseName().toUtf8().constData()) << path;
}

void ViewPrintTest::examplesPrintToPdf()
{
    QFETCH(QString, path);
    ScriptedMessages messages;
    CTolvanDoc doc;
    QVERIFY(doc.OpenDocumentFile(path.toStdString()));
    // The lorry gives the bridge a load, whose name must then appear on page 1.
    AddLorry(doc);
    CTolvanView view(doc, ViewDialogFactories{});
    // Printing rebuilds the report from the shown view, so the view is shown at 1400 by 600 first;
    // the case stops if it is never exposed.
    QVERIFY(ShowView(view, 1400, 600));

    const QString stem = QFileInfo(path).completeBaseName();
    const QString pdf = QDir(PrintoutFolder()).filePath(stem + ".pdf");
    QFile::remove(pdf);
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    CViewPrinter job(doc, &view, CViewPrinter::ReportSource::Rebuild);
    QVERIFY(job.PaintJob(*printer));

    const CQtPrintFonts fonts(printer.get());
    // The expected count comes from laying out the document's own report tables on the same
    // printer and fonts, so the PDF must agree with CReportPages.
    const CReportPages pages(doc.GetReportTables(), CViewPrinter::DeviceOf(*printer), fonts);
    const int count = pages.GetPageCount();
    // At least three pages, so the first, second and last pages checked below are three distinct
    // pages.
    QVERIFY(count >= 3);
    QCOMPARE(PdfPageCount(pdf), count);
    const QString first = PdfText(pdf, 1);
    const QString total = QString::number(count);
    QVERIFY2(first.contains("Printed on "), qPrintable(first));
    QVERIFY(first.contains("Page 1 of " + total));
    QVERIFY(first.contains(QFileInfo(path).fileName()));
    QVERIFY(first.contains("Partial Factors"));
    QVERIFY(first.contains("Lorry"));
    const QString second = PdfText(pdf, 2);
    QVERIFY(second.contains("Page 2 of " + total));
    QVERIFY(second.contains("BRIDGE DETAILS"));
    QVERIFY(second.contains("SAFETY FACTORS"));
    QVERIFY(PdfText(pdf, count).contains("Page " + total + " of " + total));

    // Page 1 is rendered at 100 dpi and also kept as a PNG beside the PDF.
    const QImage page =
        PdfPageImage(pdf, 1, 100, QDir(PrintoutFolder()).filePath(stem + "-page1.png"));
    QVERIFY(!page.isNull());
    QVERIFY2(CountNear(page, kZoneOrange) > 200, "no compressed zone on page 1");
    // Black is matched with a wider tolerance of 60 so smoothed edges of the lines count too.
    QVERIFY2(CountNear(page, Qt::black, 60) > 2000, "no black lines on page 1");
    CHECK_NO_PROBLEMS(messages.Script());
}

void ViewPrintTest::pagesFollowTheReportsLines_data()
{
    QTest::addColumn<int>("extra"); // lines: 0, 1, k or k + 1 (-1 for none)
    QTest::addColumn<int>("pages");
    // With k lines per page the report starts on page 2: none, one or exactly k lines fit there,
    // and k + 1 spills one line onto page 3.
    QTest::newRow("no lines") << -1 << 2;
    QTest::newRow("one line") << -2 << 2;
    QTest::newRow("one page") << 0 << 2;
    QTest::newRow("one line more") << 1 << 3;
}

void ViewPrintTest::pagesFollowTheReportsLines()
{
    QFETCH(int, extra);
    QFETCH(int, pages);
    ScriptedMessages messages;
    // Each row writes its own file named after its data tag, such as "lines-one page.pdf".
    const QString pdf = Printout(QStringLiteral("lines-%1.pdf").arg(QTest::currentDataTag()));
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    // k is taken from the printer the job uses, so the boundary rows fill a page exactly.
    const int k = LinesPerPage(*printer);
    // More than ten lines per page keeps the k and k + 1 rows apart from the none and one-line
    // rows.
    QVERIFY(k > 10);
    // Maps the row's code to a line count: -1 gives 0, -2 gives 1, 0 gives k and 1 gives k + 1.
    const int lines = extra == -1 ? 0 : extra == -2 ? 1 : k + extra;
    CTolvanDoc doc;
    doc.GetReportTables() = Rows(lines);
    QVERIFY(PrintReport(doc, *printer));
    QCOMPARE(PdfPageCount(pdf), pages);
    // The first row must open page 2 and the last must be on the last page; with k + 1 lines, "row
    // k" is on page 3.
    if (lines > 0) {
        QVERIFY(PdfText(pdf, 2).contains("row 0"));
        QVERIFY(PdfText(pdf, pages).contains(QStringLiteral("row %1").arg(lines - 1)));
    }
    CHECK_NO_PROBLEMS(messages.Script());
}

// At 254 dpi a pixel is a tenth of a millimetre: the header's top lies at 5 mm, the page
// rectangle (and the frame round it) at 10 mm.
void ViewPrintTest::headerRuleFromPageTwoOn()
{
    ScriptedMessages messages;
    const QString pdf = Printout("header-rule.pdf");
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    CTolvanDoc doc;
    doc.GetReportTables() = Rows(3);
    QVERIFY(PrintReport(doc, *printer));
    // Both pages are rendered so the same band, rows 50 to 90 or 5 to 9 mm from the top, can be
    // compared.
    const QImage first = PdfPageImage(pdf, 1, 254);
    const QImage second = PdfPageImage(pdf, 2, 254);
    // 2970 pixels is a page 297 mm wide, the width the run lengths below are scaled for.
    QVERIFY(std::abs(second.width() - 2970) <= 1);
    // Page 1 has no rule: its longest dark run in the band stays under 30 mm, while page 2's rule
    // runs over 270 mm.
    QVERIFY(LongestDarkRun(first, 50, 90) < 300);
    QVERIFY(LongestDarkRun(second, 50, 90) > 2700);
    CHECK_NO_PROBLEMS(messages.Script());
}

void ViewPrintTest::rangePrintsItsPagesNumberedWithinIt()
{
    ScriptedMessages messages;
    const QString pdf = Printout("range.pdf");
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    CTolvanDoc doc;
    // Twice the lines per page fill pages 2 and 3 behind the title page.
    doc.GetReportTables() = Rows(2 * LinesPerPage(*printer)); // 3 pages
    printer->setPrintRange(QPrinter::PageRange);
    // The range asks for pages 2 to 5 of a three-page report, so only pages 2 and 3 are printed,
    // numbered 1 and 2 of 2.
    printer->setFromTo(2, 5);
    QVERIFY(PrintReport(doc, *printer));
    QCOMPARE(PdfPageCount(pdf), 2);
    const QString first = PdfText(pdf, 1);
    QVERIFY2(first.contains("Page 1 of 2"), qPrintable(first));
    // The first printed page is the report's page 2, which opens with the first row.
    QVERIFY(first.contains("row 0"));
    QVERIFY(PdfText(pdf, 2).contains("Page 2 of 2"));
    CHECK_NO_PROBLEMS(messages.Script());
}

void ViewPrintTest::titleBlockOfABridgeWithoutDetails()
{
    ScriptedMessages messages;
    const QString pdf = Printout("no-details.pdf");
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    CTolvanDoc doc;
    // 26 loads, one more than the title block's load table shows: it lists Load25 but not Load26.
    for (int j = 1; j <= 26; ++j)
        doc.AddActiveLoad(std::make_unique<CLoad>("Load" + std::to_string(j), 1, 10.0));
    QVERIFY(PrintReport(doc, *printer));
    const QString first = PdfText(pdf, 1);
    QVERIFY(first.contains("Page 1 of 2"));
    QVERIFY(!first.contains("Partial Factors")); // without a graphical view: the header only
    CTolvanView view(doc, ViewDialogFactories{});
    // The same printer prints again, overwriting the file, now with a graphical view, which adds
    // the title block's tables.
    QVERIFY(CViewPrinter(doc, &view, CViewPrinter::ReportSource::AsShown).PaintJob(*printer));
    const QString block = PdfText(pdf, 1);
    QVERIFY2(block.contains("Date"), qPrintable(block));
    // A document without bridge details prints a Date row but no Bridge name row.
    QVERIFY(!block.contains("Bridge name"));
    QVERIFY(block.contains("Load25"));
    QVERIFY(!block.contains("Load26"));
    QVERIFY(block.contains("Notes"));
    QVERIFY(block.contains("Partial Factors"));
    CHECK_NO_PROBLEMS(messages.Script());
}

void ViewPrintTest::wideLineStartsAtThePrintableLeftEdge()
{
    ScriptedMessages messages;
    const QString pdf = Printout("wide-line.pdf");
    // A 5 mm margin puts the printable left edge at 5 mm, 50 pixels at 254 dpi.
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf, 5.0);
    CTolvanDoc doc;
    doc.GetReportTables() = Rows(1);
    QVERIFY(PrintReport(doc, *printer));
    // One short row is centred: its leftmost dark pixel lies beyond 100 mm. Rows 110 to 1900 leave
    // out the first 11 mm of the page.
    QVERIFY(LeftmostDark(PdfPageImage(pdf, 2, 254), 110, 1900) > 1000); // centred
    // A row of 400 M characters is wider than the page, so it can no longer be centred.
    doc.GetReportTables()[0].AppendRow(std::string(400, 'M'));
    QVERIFY(PrintReport(doc, *printer));
    const int left = LeftmostDark(PdfPageImage(pdf, 2, 254), 110, 1900);
    // 50 to 55 pixels is 5.0 to 5.5 mm: the wide line starts at the 5 mm margin.
    QVERIFY2(left >= 50 && left <= 55, qPrintable(QString::number(left)));
    CHECK_NO_PROBLEMS(messages.Script());
}

void ViewPrintTest::tenMillimetresOrTheUnprintableMargin_data()
{
    QTest::addColumn<double>("margin"); // mm
    QTest::addColumn<int>("left");      // tenths of a millimetre: the frame's outer edge
    QTest::addColumn<int>("top");
    // 10 mm is the page rectangle's minimum, so 0 or 4 mm changes nothing: the frame's outer edge
    // lies at 10 - 0.5 - 0.25 = 9.25 mm, about 92 pixels.
    QTest::newRow("none") << 0.0 << 92 << 92;
    QTest::newRow("smaller") << 4.0 << 92 << 92;
    // 6 mm stays under 10 mm at the left, but it moves the header from 5 to 6 mm and the page
    // rectangle, 5 mm below it, to 11 mm, so the top reads 102.
    QTest::newRow("pushing the header down") << 6.0 << 92 << 102;
    // At 15 mm both sides move: left 15 - 0.75 = 14.25 mm, about 142; top 15 + 5 - 0.75 = 19.25
    // mm, about 192.
    QTest::newRow("larger") << 15.0 << 142 << 192; // the header sits at 15 mm
}

// The frame of page 1 is drawn half a millimetre outside the page rectangle with a pen half a
// millimetre wide.
void ViewPrintTest::tenMillimetresOrTheUnprintableMargin()
{
    QFETCH(double, margin);
    QFETCH(int, left);
    QFETCH(int, top);
    ScriptedMessages messages;
    const QString pdf = Printout(QStringLiteral("margin-%1.pdf").arg(QTest::currentDataTag()));
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf, margin);
    CTolvanDoc doc;
    CTolvanView view(doc, ViewDialogFactories{});
    QVERIFY(CViewPrinter(doc, &view, CViewPrinter::ReportSource::AsShown).PaintJob(*printer));
    const QImage page = PdfPageImage(pdf, 1, 254);
    // The left edge is sought in rows 300 to 1800 and the top edge in column 2000; each must lie
    // within 2 pixels, 0.2 mm, of the row's value.
    const int x = LeftmostDark(page, 300, 1800);
    const int y = TopmostDark(page, 2000);
    QVERIFY2(std::abs(x - left) <= 2, qPrintable(QString::number(x)));
    QVERIFY2(std::abs(y - top) <= 2, qPrintable(QString::number(y)));
    CHECK_NO_PROBLEMS(messages.Script());
}

void ViewPrintTest::pageTooShortForOneLineIsRefused()
{
    ScriptedMessages messages;
    const QString pdf = Printout("too-short.pdf");
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    // A custom 60 by 22 mm page, named strip and in portrait, is too short for one line of the
    // report.
    printer->setPageSize(QPageSize(QSizeF(60, 22), QPageSize::Millimeter, "strip"));
    printer->setPageOrientation(QPageLayout::Portrait);
    CTolvanDoc doc;
    doc.GetReportTables() = Rows(5);
    // The refusal must be announced with this message before the job returns false.
    messages.Script().ExpectMessage("too short for one line of the report");
    QVERIFY(!PrintReport(doc, *printer));
    // A refused job writes no file; Printout removed any earlier one, so absence means nothing was
    // created.
    QVERIFY(!QFileInfo::exists(pdf));
    CHECK_NO_PROBLEMS(messages.Script());
}

TOLVAN_QTEST_MAIN(ViewPrintTest)
#include "ViewPrintTest.moc"

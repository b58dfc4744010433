// Print jobs: dialogs, the printer's page range and the pages painted from display lists.
#include "gui/view/ViewPrinter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <exception>

#include "document/TolvanDoc.h"
#include "gui/shared/FilePrompt.h"
#include "gui/shared/QtDisplayListPainter.h"
#include "gui/view/QtPrintFonts.h"
#include "gui/view/TolvanView.h"
#include "platform/MessageService.h"
#include "view/DrawingPage.h"
#include "view/PageHeader.h"
#include "view/ReportPages.h"

namespace {

// The upper limit given to the print dialog's page fields; the real page count is known only once
// PaintJob paginates.
constexpr int kDialogMaxPage = 999;

const char* const kPageTooShort = "The printable page is too short for one line of the report. "
                                  "Choose a larger paper size or smaller margins.";
const char* const kNoPagesInRange = "The pages chosen lie beyond the end of the report.";
const char* const kPrinterNotStarted = "The printer could not be started.";
const char* const kPdfPromptCaption = "Print to PDF";
const char* const kPdfFilter = "PDF Files (*.pdf)|*.pdf|";

PrintTime Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return PrintTime{now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                     now.time().minute()};
}

// The printer's range cut to the job's pages.
PrintPageInfo PageRange(const QPrinter& printer, int pageCount)
{
    // A range counts only when the dialog chose one and its first page is positive. Example: on a
    // 5-page job, 3–99 prints 3 to 5; 7–9 gives first 7 > last 5, which PaintJob reports; all
    // pages gives 1 to 5.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    PrintPageInfo info;
    info.maxPage = pageCount;
    info.firstPage = range ? printer.fromPage() : 1;
    info.lastPage = range ? std::min(printer.toPage(), pageCount) : pageCount;
    info.page = info.firstPage;
    return info;
}

int Whole(double v)
{
    // Rounds to the nearest whole number, with halves rounded away from zero.
    return static_cast<int>(std::lround(v));
}

QRect ToQRect(const CRect& r)
{
    // CRect's right and bottom lie outside the rectangle, while QRect's corner points lie inside
    // it, hence the minus one. Example: CRect 10,20,110,70 becomes a QRect of 100×50.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

} // namespace

CViewPrinter::CViewPrinter(CTolvanDoc& document, CTolvanView* drawingView, ReportSource source)
    : m_document(document), m_drawingView(drawingView), m_source(source)
{}

std::unique_ptr<QPrinter> CViewPrinter::MakePrinter(const std::string& printerName)
{
    // An empty or unknown name gives null printer info, and the default printer is used instead.
    const QPrinterInfo named = QPrinterInfo::printerInfo(QString::fromStdString(printerName));
    auto printer = named.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                  : std::make_unique<QPrinter>(named, QPrinter::HighResolution);
    // Every printer starts in landscape; the print dialog can still change this.
    printer->setPageOrientation(QPageLayout::Landscape);
    return printer;
}

CTolvanView* CViewPrinter::FindGraphicalView(const CTolvanDoc& document)
{
    // Returns the first observer that is a CTolvanView; any other kind of view is skipped.
    for (IDocumentObserver* view : document.GetViews())
        if (auto* graphical = dynamic_cast<CTolvanView*>(view))
            return graphical;
    return nullptr;
}

PrintDevice CViewPrinter::DeviceOf(const QPrinter& printer)
{
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    // With fullPage the printable area is the whole paper, so both offsets are zero; otherwise the
    // offsets are the printable area's corner measured from the paper's.
    const QRectF page = printer.fullPage() ? paper : printer.pageRect(QPrinter::DevicePixel);
    PrintDevice d;
    d.dpiX = printer.logicalDpiX();
    d.dpiY = printer.logicalDpiY();
    d.paperWidth = Whole(paper.width());
    d.paperHeight = Whole(paper.height());
    d.offsetX = Whole(page.left() - paper.left());
    d.offsetY = Whole(page.top() - paper.top());
    d.width = Whole(page.width());
    d.height = Whole(page.height());
    return d;
}

std::string CViewPrinter::PdfPrintedText(const std::string& pdfPath)
{
    return "Printed to " + pdfPath;
}

// ---- jobs ----

bool CViewPrinter::UsePdfWithoutPrinter(QPrinter& printer, const DialogRunner& runDialog,
                                        QWidget* parent)
{
    // When any printer is installed nothing changes and the job goes on.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        return true;
    const std::string path = m_document.GetPathName();
    const QFileInfo bridge(QString::fromStdString(path));
    // A saved bridge writes its PDF beside its file without asking, for example bridges/arch1.tol
    // to bridges/arch1.pdf; only an unsaved bridge prompts for a path.
    const QString pdf = path.empty()
                            ? AskPdfPath(runDialog, parent)
                            : bridge.absoluteDir().filePath(bridge.completeBaseName() + ".pdf");
    // An empty path means the prompt was cancelled, and the job stops before any dialog opens.
    if (pdf.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
}

// The title of a bridge never saved may carry the modified mark, which no file name should.
QString CViewPrinter::AskPdfPath(const DialogRunner& runDialog, QWidget* parent) const
{
    const QFileInfo proposed(QString::fromStdString(m_document.ProposedSaveName()));
    const std::string name = proposed.completeBaseName().toStdString() + ".pdf";
    return QString::fromStdString(
        PromptSaveFile(runDialog, parent, kPdfPromptCaption, name, kPdfFilter, "pdf"));
}

bool CViewPrinter::Finish(const QPrinter& printer, bool printed)
{
    // A path is recorded only when the job printed and the printer had an output file, so a failed
    // PDF job leaves it empty.
    const bool toFile = printed && !printer.outputFileName().isEmpty();
    m_pdfPath = toFile ? printer.outputFileName().toStdString() : std::string();
    return printed;
}

bool CViewPrinter::Print(QPrinter& printer, const DialogRunner& runDialog, QWidget* parent)
{
    // Cleared first, so that a cancelled job does not report the file written by an earlier one.
    m_pdfPath.clear();
    if (!UsePdfWithoutPrinter(printer, runDialog, parent))
        return false;
    // The dialog writes its choices, such as the page range, into the printer that PageRange then
    // reads.
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, kDialogMaxPage);
    if (runDialog(dialog) != QDialog::Accepted)
        return false;
    return Finish(printer, PaintJob(printer));
}

bool CViewPrinter::PrintDirect(QPrinter& printer, const DialogRunner& runDialog, QWidget* parent)
{
    if (!UsePdfWithoutPrinter(printer, runDialog, parent))
        return false;
    // Any range left over from an earlier dialog is discarded, so every page is printed.
    printer.setPrintRange(QPrinter::AllPages);
    return Finish(printer, PaintJob(printer));
}

void CViewPrinter::Preview(QPrinter& printer, const DialogRunner& runDialog, QWidget* parent)
{
    // The preview always shows every page, whatever range the printer held before.
    printer.setPrintRange(QPrinter::AllPages);
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview asks for pages repeatedly. An exception is shown as a message here so that it
    // never travels out of the Qt signal.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this](QPrinter* target) {
        try {
            PaintJob(*target);
        } catch (const std::exception& e) {
            ShowMessage(m_document.GetMessages(), e.what(), MessageIcon::Error);
        }
    });
    runDialog(dialog);
}

bool CViewPrinter::PaintJob(QPrinter& printer)
{
    // With Rebuild, every job and every preview repaint builds the report again from the modified
    // structure before paginating it.
    if (m_source == ReportSource::Rebuild)
        m_document.BuildReport(m_document.GetModifiedStructure());
    const PrintDevice device = DeviceOf(printer);
    const CQtPrintFonts fonts(&printer);
    // The report is paginated to this device's printable size and fonts; zero pages means not even
    // one line fits.
    CReportPages pages(m_document.GetReportTables(), device, fonts);
    if (pages.GetPageCount() == 0) {
        ShowMessage(m_document.GetMessages(), kPageTooShort, MessageIcon::Warning);
        return false;
    }
    PrintPageInfo info = PageRange(printer, pages.GetPageCount());
    if (info.firstPage > info.lastPage) {
        ShowMessage(m_document.GetMessages(), kNoPagesInRange, MessageIcon::Warning);
        return false;
    }
    QPainter painter;
    // If the painter cannot start on the printer, nothing has been printed and the job ends with
    // an error message.
    if (!painter.begin(&printer)) {
        ShowMessage(m_document.GetMessages(), kPrinterNotStarted, MessageIcon::Error);
        return false;
    }
    // The time is taken once per job, so every page header shows the same minute.
    const PrintTime time = Now();
    for (int page = info.firstPage; page <= info.lastPage; ++page) {
        // A new page is started only between pages, never before the first, so no blank leading
        // page is printed.
        if (page > info.firstPage)
            printer.newPage();
        info.page = page;
        PaintPage(painter, device, fonts, pages, info, time);
    }
    // Success is whatever ending the painter reports.
    return painter.end();
}

void CViewPrinter::PaintPage(QPainter& painter, const PrintDevice& device, const IPrintFonts& fonts,
                             CReportPages& pages, const PrintPageInfo& info, const PrintTime& time)
{
    CDisplayList list;
    // Every page gets the header, and the flag passed is false only on page 1.
    CPageHeader::Draw(m_document.GetFileName(), device, info, time, CReportPages::Font(),
                      pages.GetLineHeight(), info.page != 1, list);
    // Page 1 is always the drawing page. Report pages are drawn by the same page number, so the
    // report starts at 2. The header list is painted afterwards, on top of the drawing.
    if (info.page == 1)
        PaintDrawingPage(painter, device, fonts);
    else
        pages.DrawPage(info.page, list);
    CQtDisplayListPainter::Paint(painter, list);
}

void CViewPrinter::PaintDrawingPage(QPainter& painter, const PrintDevice& device,
                                    const IPrintFonts& fonts)
{
    // Without a view, page 1 carries only the header.
    if (!m_drawingView)
        return;
    // The view is prepared before its scene and visible rectangle are read from it.
    m_drawingView->OnPrepareDC();
    const DrawingPageLists page = CDrawingPage::Build(
        m_document, m_drawingView->MakeScene(), m_drawingView->GetVisibleRect(), device, fonts);
    CQtDisplayListPainter::Paint(painter, page.titleBlock);
    // save and restore keep the clip to the drawing, so that the header painted afterwards by
    // PaintPage is not clipped.
    painter.save();
    painter.setClipRect(ToQRect(page.drawingClip));
    CQtDisplayListPainter::Paint(painter, page.drawing);
    painter.restore();
}

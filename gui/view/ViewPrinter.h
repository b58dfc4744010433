// A print job of a document: page 1 the drawing page of a graphical view, the report from
// page 2. The printer, the direct print and the preview all paint the same pages.
#pragma once

#include <memory>
#include <string>

#include <QPointer>
#include <QString>

#include "gui/shared/DialogRunner.h"
#include "view/PrintLayout.h"

class CTolvanDoc;
class CTolvanView;
class QPainter;
class QPrinter;
class QWidget;
class CReportPages;
class IPrintFonts;
struct PrintTime;

class CViewPrinter {
public:
    // Rebuild: the report is built afresh from the modified structure when printing begins
    // (the graphical view); AsShown: the report the text view shows.
    enum class ReportSource { Rebuild, AsShown };

    // drawingView, when given, supplies page 1: what its window shows. Without one page 1
    // carries the header only.
    CViewPrinter(CTolvanDoc& document, CTolvanView* drawingView, ReportSource source);

    // High resolution and landscape, on the named printer when it is installed, else on the
    // default one.
    static std::unique_ptr<QPrinter> MakePrinter(const std::string& printerName = {});
    // The document's first graphical view, or null.
    static CTolvanView* FindGraphicalView(const CTolvanDoc& document);
    static PrintDevice DeviceOf(const QPrinter& printer);
    // The status text after a job written to a file.
    static std::string PdfPrintedText(const std::string& pdfPath);

    // The print dialog (pages 1 to 999), then the pages; false when cancelled or refused.
    // Without a printer a bridge never saved first asks where to write the PDF. The dialogs
    // here run with runDialog.
    bool Print(QPrinter& printer, const DialogRunner& runDialog, QWidget* parent);
    // Every page straight to the printer; false when refused or, without a printer, when the
    // prompt for the PDF of a bridge never saved was cancelled.
    bool PrintDirect(QPrinter& printer, const DialogRunner& runDialog, QWidget* parent);
    // The preview dialog, which paints every page whenever it needs them.
    void Preview(QPrinter& printer, const DialogRunner& runDialog, QWidget* parent);
    // The pages of the printer's range; false, after a message, when none could be printed.
    bool PaintJob(QPrinter& printer);

    // The file the last Print or PrintDirect wrote (a PDF beside the bridge when no printer
    // is installed); empty when it went to a printer or printed nothing.
    const std::string& GetPdfPath() const { return m_pdfPath; }

private:
    // Without an installed printer the printer writes <bridge name>.pdf beside the bridge, or,
    // for a bridge never saved, where the user chooses; false when that prompt was cancelled.
    bool UsePdfWithoutPrinter(QPrinter& printer, const DialogRunner& runDialog, QWidget* parent);
    // The PDF's path chosen in a prompt that proposes the document's title; empty when
    // cancelled.
    QString AskPdfPath(const DialogRunner& runDialog, QWidget* parent) const;
    // Notes the file a job wrote; returns printed.
    bool Finish(const QPrinter& printer, bool printed);
    void PaintPage(QPainter& painter, const PrintDevice& device, const IPrintFonts& fonts,
                   CReportPages& pages, const PrintPageInfo& info, const PrintTime& time);
    void PaintDrawingPage(QPainter& painter, const PrintDevice& device, const IPrintFonts& fonts);

    CTolvanDoc& m_document;
    QPointer<CTolvanView> m_drawingView;
    ReportSource m_source;
    std::string m_pdfPath;
};

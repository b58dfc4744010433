// Helpers of the printing tests: PDF printers, the poppler tools that read printed PDF files
// back (page count, text, page images), and a check that a dialog script met no problems.
#pragma once

#include <QDir>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "AppTestSupport.h"

inline QString PrintoutFolder()
{
    return QStringLiteral(TOLVAN_BINARY_ROOT "/printouts");
}

// A4 landscape at 1200 dpi written to path, with margins (the unprintable margin) in mm.
inline std::unique_ptr<QPrinter> PdfPrinter(const QString& path, double margin = 0.0)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    return printer;
}

// Standard output of a poppler tool; empty when it failed.
inline QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPageCount(const QString& pdf)
{
    for (const QString& line : RunTool("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

inline QString PdfText(const QString& pdf, int page)
{
    return RunTool("pdftotext",
                   {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

// Page rendered at dpi; saved as savedAs (a PNG path) when given.
inline QImage PdfPageImage(const QString& pdf, int page, int dpi, const QString& savedAs = {})
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    RunTool("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", pdf, prefix});
    QImage image(prefix + ".png");
    if (!savedAs.isEmpty() && !image.isNull())
        image.save(savedAs);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The preview dialog, when the script meets it, lays out its pages and writes their number
// into shown.
inline void CountPreviewPages(DialogScript& script, int& shown)
{
    script.OnDialog("QPrintPreviewDialog", [&shown](QDialog& dialog) {
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        if (preview) {
            preview->updatePreview();
            shown = preview->pageCount();
        }
        return int(QDialog::Accepted);
    });
}

#define CHECK_NO_PROBLEMS(script)                                                                  \
    do {                                                                                           \
        const QStringList problems = (script).Problems();                                          \
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));                             \
    } while (false)

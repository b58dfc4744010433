// The clipboard's copies of the drawing and of the report.
#include "gui/view/ViewClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <string>

#include "gui/view/TolvanView.h"
#include "view/ClipboardContent.h"

namespace {

// Draws the SVG with the same OnDraw the screen uses, into an in-memory buffer. The view box
// matches the viewport pixel for pixel, so an 800×600 viewport gives a view box of 0,0,800,600.
QByteArray DrawingSvg(CTolvanView& view)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QSize size = view.viewport()->size();
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(view.viewport()->logicalDpiX()); // text as large as on screen
    svg.setTitle(QString::fromLatin1(clipboard_content::kPictureTitle));
    svg.setDescription(QString::fromLatin1(clipboard_content::kPictureDescription));
    QPainter painter(&svg);
    view.OnDraw(painter, QRect(QPoint(0, 0), size));
    // The painter must end before the buffer is read, so that the generator has finished writing
    // the SVG.
    painter.end();
    return buffer.data();
}

// The drawing as the window shows it, without the focus marks.
QImage DrawingImage(CTolvanView& view)
{
    // RGB32 gives an opaque bitmap the size of the viewport.
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    view.OnDraw(painter, image.rect());
    painter.end();
    return image;
}

} // namespace

std::unique_ptr<QMimeData> CViewClipboard::DrawingData(CTolvanView& view)
{
    // A single mime data holds both formats, so a receiving program can take either the SVG or the
    // bitmap.
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(clipboard_content::kSvgMimeType), DrawingSvg(view));
    data->setImageData(DrawingImage(view));
    return data;
}

void CViewClipboard::CopyDrawing(CTolvanView& view)
{
    // release() hands the mime data to the clipboard, which owns it from then on.
    QGuiApplication::clipboard()->setMimeData(DrawingData(view).release());
}

void CViewClipboard::CopyReport(const std::vector<TabTable>& tables)
{
    // The text comes from the tables alone; an empty result leaves the clipboard untouched.
    const std::string text = ReportPlainText(tables);
    if (!text.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

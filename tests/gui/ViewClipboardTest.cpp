// The graphical view's copy: an SVG picture that names itself and draws the ring where the
// window shows it and the backings hatched as in the window, and a bitmap of the window, in
// one clipboard entry.
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>
#include <clocale>
#include <memory>

#include "ViewTestSupport.h"
#include "document/TolvanDoc.h"
#include "gui/view/TolvanView.h"
#include "gui/view/ViewClipboard.h"
#include "model/Arch.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"

class ViewClipboardTest : public QObject {
    Q_OBJECT

private slots:
    // The numeric locale is set to "C" so numbers formatted through the C library use a point as
    // the decimal separator.
    void initTestCase() { std::setlocale(LC_NUMERIC, "C"); }
    void svgAndBitmapOfTheWindow();
};

namespace {

// The texts of the SVG's title and description elements.
std::pair<QString, QString> TitleAndDescription(const QByteArray& svg)
{
    // Only start elements are examined. readElementText reads the element's text, and a later
    // title or desc replaces an earlier one.
    QXmlStreamReader reader(svg);
    QString title;
    QString description;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("title"))
            title = reader.readElementText();
        else if (reader.name() == QLatin1String("desc"))
            description = reader.readElementText();
    }
    return {title, description};
}

bool DarkNear(const QImage& image, const QPoint& p)
{
    // The search covers a 5×5 square around p and skips points outside the image. A grey below 100
    // counts as ring ink, so rounding by up to 2 pixels is tolerated.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && qGray(image.pixel(q)) < 100)
                return true;
        }
    return false;
}

} // namespace

void ViewClipboardTest::svgAndBitmapOfTheWindow()
{
    CTolvanDoc doc;
    QVERIFY(doc.OpenDocumentFile(TOLVAN_SOURCE_ROOT "/examples/single-arch.brg"));
    CTolvanView view(doc, ViewDialogFactories{});
    QVERIFY(ShowView(view, 900, 500));

    const std::unique_ptr<QMimeData> data = CViewClipboard::DrawingData(view);
    const QSize size = view.viewport()->size();
    QVERIFY(data->hasImage());
    // The bitmap must have the size of the viewport.
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), size);
    const QByteArray svg = data->data("image/svg+xml");
    QCOMPARE(TitleAndDescription(svg), (std::pair<QString, QString>("TolvanK", "Copy")));

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The SVG is rendered at viewport size on white, so its pixels line up with the view's device
    // coordinates.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    const CStructure& structure = doc.GetModifiedStructure();
    const Polyline& intrados = structure.GetArch(0)->GetIntrados();
    // The first, middle and last intrados points are each rounded to whole logical units and then
    // mapped to device pixels.
    for (std::size_t k : {std::size_t{0}, intrados.size() / 2, intrados.size() - 1}) {
        const CPoint at =
            view.LogicalToDevice(CPoint{RoundToInt(intrados[k].x), RoundToInt(intrados[k].y)});
        QVERIFY2(DarkNear(picture, QPoint(at.x, at.y)),
                 qPrintable(QStringLiteral("no ring at intrados point %1").arg(k)));
    }

    const QImage window =
        qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
    for (int k = 0; k < 2; ++k) {
        std::vector<CPoint> backing;
        for (const CDoublePoint& p : structure.GetBackingPolygon(k))
            backing.push_back(view.LogicalToDevice(CPoint{RoundToInt(p.x), RoundToInt(p.y)}));
        // The backing's hatch pixels, in the picture and in the window, and its inner area.
        int inPicture = 0;
        int inWindow = 0;
        int area = 0;
        CountInside(picture, ToQPolygon(backing), kHatchGrey, inPicture, area);
        // area is zeroed again so the window count starts from the same value as the picture
        // count.
        area = 0;
        CountInside(window, ToQPolygon(backing), kHatchGrey, inWindow, area);
        // The window's backing must be partly hatched: some pixels, but not all of its inner area.
        QVERIFY2(inWindow > 0 && inWindow < area,
                 qPrintable(QStringLiteral("no hatch in backing %1").arg(k)));
        // The picture must be within a tenth of the window's count. For example, 200 hatch pixels
        // in the window allow 180 to 220 in the picture.
        QVERIFY2(std::abs(inPicture - inWindow) * 10 <= inWindow,
                 qPrintable(
                     QStringLiteral("backing %1: %2 hatch pixels in the picture, %3 in the window")
                         .arg(k)
                         .arg(inPicture)
                         .arg(inWindow)));
    }
}

TOLVAN_QTEST_MAIN(ViewClipboardTest)
#include "ViewClipboardTest.moc"

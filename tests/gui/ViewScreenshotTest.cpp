// Smoke test of the graphical view: every example bridge rendered offscreen with and without
// a load into PNG files under the build folder, each checked for the compressed zone's colour
// and the backings' hatch.
#include <clocale>
#include <memory>
#include <string>

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QtTest>

#include "AppTestSupport.h"
#include "ViewTestSupport.h"
#include "document/TolvanDoc.h"
#include "gui/view/TolvanView.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"
#include "view/DisplayList.h"

namespace {

// The compressed zone's orange, counted by exact match in the grabbed image.
const QColor kZoneOrange(0xFF, 0x80, 0x00);

// Counts exact matches only, so a smoothed edge pixel of a near colour does not count.
int CountColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++count;
    return count;
}

} // namespace

class ViewScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rendersExampleBridge_data();
    void rendersExampleBridge();
    void zoomTwoScrollsOverTwiceTheWindow();
};

void ViewScreenshotTest::initTestCase()
{
    // Fixes the C library's numeric formatting to the point separator whatever the machine's
    // locale.
    std::setlocale(LC_NUMERIC, "C");
    QVERIFY(QDir().mkpath(ScreenshotFolder()));
}

void ViewScreenshotTest::rendersExampleBridge_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withLoad");
    const QStringList paths = ExampleBridges();
    // Fails when the examples folder yields no .brg files, rather than running no rows at all.
    QVERIFY2(!paths.isEmpty(), "no example bridges");
    for (const QString& path : paths) {
        const QByteArray stem = QFileInfo(path).completeBaseName().toUtf8();
        // Each bridge gives two rows, bare and with a lorry, whose PNGs differ by the -load
        // suffix.
        QTest::newRow(stem.constData()) << path << false;
        QTest::newRow((stem + "-load").constData()) << path << true;
    }
}

void ViewScreenshotTest::rendersExampleBridge()
{
    QFETCH(QString, path);
    QFETCH(bool, withLoad);
    CTolvanDoc doc;
    QVERIFY(doc.OpenDocumentFile(path.toStdString()));
    QVERIFY(doc.GetModifiedStructure().HasArchShapes());
    if (withLoad)
        AddLorry(doc);

    CTolvanView view(doc, ViewDialogFactories{});
    QVERIFY(ShowView(view, 1400, 600));
    // RGB32 makes the exact pixelColor comparisons below meet plain opaque colours.
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString name = QFileInfo(path).completeBaseName() + (withLoad ? "-load" : "") + ".png";
    QVERIFY(image.save(QDir(ScreenshotFolder()).filePath(name)));

    DrawDevice device;
    // The display list is drawn with the shown view's mapping, so its polygons' points can be laid
    // over the grabbed image's pixels.
    device.mapping = view.OnPrepareDC();
    CDisplayList list;
    view.DrawStructure(list, device);
    bool hasZone = false;
    int hatchedBackings = 0;
    for (const DlPrimitive& p : list.GetItems()) {
        if (p.kind != DlKind::Polygon)
            continue;
        if (p.brush.style == DlBrushStyle::Solid &&
            p.brush.colour == DlColour::FromColorRef(0x0080FF))
            hasZone = true;
        if (p.pen.colour != DlColour::FromColorRef(0x969696))
            continue; // not a backing's outline
        int grey = 0;
        int all = 0;
        // Counts the hatch grey at least 2 pixels inside the outline, so the outline's own grey is
        // not counted.
        CountInside(image, ToQPolygon(p.points), kHatchGrey, grey, all);
        if (all < 400)
            continue; // too small to tell a hatch from an outline
        // Some but not all inner pixels grey means a hatch, not an empty or a solid fill.
        QVERIFY2(grey > 0 && grey < all, qPrintable(name + ": no hatch in a backing"));
        ++hatchedBackings;
    }
    QVERIFY2(hatchedBackings > 0, qPrintable(name + ": no hatched backing to check"));
    QVERIFY2(hasZone, qPrintable(name + ": no compressed zone drawn"));
    QVERIFY2(CountColour(image, kZoneOrange) > 50, qPrintable(name + ": no zone colour"));
}

void ViewScreenshotTest::zoomTwoScrollsOverTwiceTheWindow()
{
    CTolvanDoc doc;
    QVERIFY(doc.OpenDocumentFile(TOLVAN_SOURCE_ROOT "/examples/single-arch.brg"));
    CTolvanView view(doc, ViewDialogFactories{});
    QVERIFY(ShowView(view, 800, 400));
    // At zoom 1 the drawing fits the 800 by 400 window, with nothing to scroll.
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    view.SetZoom(2.0);
    QCoreApplication::processEvents();
    const QSize client = view.viewport()->size();
    QCOMPARE(view.GetBaseDeviceSize().width, 2 * client.width());
    // The scroll range is the drawing's size less the window's: 2w - w = w, for the width and
    // likewise the height.
    QCOMPARE(view.horizontalScrollBar()->maximum(), client.width());
    QCOMPARE(view.verticalScrollBar()->maximum(), client.height());
    view.horizontalScrollBar()->setValue(100);
    // After scrolling by 100, device to logical and back must give the same point.
    QCOMPARE(view.LogicalToDevice(view.DeviceToLogical(CPoint{50, 60})), (CPoint{50, 60}));
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(image.save(QDir(ScreenshotFolder()).filePath("single-arch-zoom2.png")));
    view.SetZoom(25.0);
    // A zoom of 25 is clamped to 10.
    QCOMPARE(view.GetZoom(), 10.0);
}

TOLVAN_QTEST_MAIN(ViewScreenshotTest)
#include "ViewScreenshotTest.moc"

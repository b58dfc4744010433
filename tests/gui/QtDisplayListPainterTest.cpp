// The display list's QPainter backend: dotted and dashed lines as long on a fine device as on
// the screen, thin or as wide as a screen pixel.
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <vector>

#include "gui/shared/QtDisplayListPainter.h"
#include "support/QtTestMain.h"

class QtDisplayListPainterTest : public QObject {
    Q_OBJECT

private slots:
    void patternsKeepTheirScreenLength_data();
    void patternsKeepTheirScreenLength();
};

namespace {

// Lengths of the runs of dark and of light pixels along row y, the first run left out.
std::vector<int> Runs(const QImage& image, int y, bool dark)
{
    std::vector<int> runs;
    int length = 0;
    bool first = true;
    bool previous = qGray(image.pixel(0, y)) < 128;
    for (int x = 1; x < image.width(); ++x) {
        const bool now = qGray(image.pixel(x, y)) < 128;
        ++length;
        if (now == previous)
            continue;
        if (!first && previous == dark)
            runs.push_back(length);
        first = false;
        length = 0;
        previous = now;
    }
    return runs;
}

} // namespace

void QtDisplayListPainterTest::patternsKeepTheirScreenLength_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("off");
    QTest::newRow("dash on screen") << int(DlPenStyle::Dash) << 96 << 0.0 << 1 << 4;
    QTest::newRow("dash at 960 dpi") << int(DlPenStyle::Dash) << 960 << 0.0 << 10 << 40;
    QTest::newRow("dot on screen") << int(DlPenStyle::Dot) << 96 << 0.0 << 3 << 3;
    QTest::newRow("dot at 480 dpi") << int(DlPenStyle::Dot) << 480 << 0.0 << 15 << 15;
    // A pen one screen pixel wide on the device: its pattern is in units of its width.
    QTest::newRow("wide dash at 960 dpi") << int(DlPenStyle::Dash) << 960 << 10.0 << 10 << 40;
    QTest::newRow("wide dot at 480 dpi") << int(DlPenStyle::Dot) << 480 << 5.0 << 15 << 15;
}

void QtDisplayListPainterTest::patternsKeepTheirScreenLength()
{
    QFETCH(int, style);
    QFETCH(int, dpi);
    QFETCH(double, width);
    QFETCH(int, on);
    QFETCH(int, off);
    QImage image(800, 20, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    CDisplayList list;
    list.AddLine(CPoint{0, 10}, CPoint{799, 10},
                 DlPen::Make(static_cast<DlPenStyle>(style), width, 0x000000));
    QPainter painter(&image);
    CQtDisplayListPainter::Paint(painter, list);
    painter.end();
    const std::vector<int> dark = Runs(image, 10, true);
    const std::vector<int> light = Runs(image, 10, false);
    QVERIFY(dark.size() > 3 && light.size() > 3);
    for (std::size_t i = 0; i + 1 < dark.size(); ++i)
        QVERIFY2(std::abs(dark[i] - on) <= 1, qPrintable(QString::number(dark[i])));
    for (std::size_t i = 0; i + 1 < light.size(); ++i)
        QVERIFY2(std::abs(light[i] - off) <= 1, qPrintable(QString::number(light[i])));
}

TOLVAN_QTEST_MAIN(QtDisplayListPainterTest)
#include "QtDisplayListPainterTest.moc"

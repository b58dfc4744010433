// The Qt text metrics of the report tables: line height, bold widths and drawing at the top of
// the line, on an image.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "gui/shared/QtTextMetrics.h"
#include "report/TabTable.h"
#include "support/QtTestMain.h"

// Three checks of CQtTextMetrics: measuring against an image device, drawing text from a given
// top, and laying out a two-row report table.
class QtTextMetricsTest : public QObject {
    Q_OBJECT

private slots:
    void measuresTheFontOfItsDevice();
    void drawsTextBelowTheGivenTop();
    void measuresAReportTable();
};

namespace {

QImage BlankImage()
{
    // The image is filled white, so InkRows finds only pixels the text drew. The image also serves
    // as the device the metrics are built for.
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Lowest and highest row that holds a dark pixel; -1 when none does.
std::pair<int, int> InkRows(const QImage& image)
{
    // Rows are scanned top to bottom. The inner break leaves a row at its first dark pixel, since
    // one pixel is enough to mark the row as inked.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

void QtTextMetricsTest::measuresTheFontOfItsDevice()
{
    QImage image = BlankImage();
    QFont font("Arial");
    font.setPixelSize(20);
    const CQtTextMetrics metrics(font, &image);
    // A 20 px font must give a line of at least 20 px. An empty string must measure 0.
    QVERIFY(metrics.LineHeight() >= 20);
    QCOMPARE(metrics.TextWidth("", false), 0);
    const int regular = metrics.TextWidth("SAFETY FACTORS", false);
    QVERIFY(regular > 0);
    QVERIFY(metrics.TextWidth("SAFETY FACTORS", true) >= regular);
    QCOMPARE(CQtTextMetrics::BoldVariant(font).weight(), QFont::Bold);
    QVERIFY(metrics.TextWidth("WW", false) > metrics.TextWidth("W", false));
}

void QtTextMetricsTest::drawsTextBelowTheGivenTop()
{
    QImage image = BlankImage();
    {
        QPainter painter(&image);
        QFont font("Arial");
        font.setPixelSize(20);
        painter.setFont(font);
        painter.setPen(Qt::black);
        CQtTextMetrics canvas(painter);
        // The text is drawn at x 10 with its top at y 30, so all ink must fall in rows 30 to 59.
        canvas.DrawText(10, 30, "Hg", false);
        // Drawing regular text must leave the painter's font weight as it was set.
        QCOMPARE(painter.font().weight(), font.weight());
    }
    // The painter's scope has closed, so drawing has finished before the image is read.
    const auto [first, last] = InkRows(image);
    QVERIFY(first >= 30);
    QVERIFY(last < 30 + 30);
}

void QtTextMetricsTest::measuresAReportTable()
{
    QImage image = BlankImage();
    QFont font("Arial");
    font.setPixelSize(12);
    const CQtTextMetrics metrics(font, &image);
    TabTable table("FILL", false);
    table.AppendRow("Fill unit weight\tFill phi\t");
    table.AppendRow("[kN/m3]\t[degree]");
    // The first tab stop is the left offset 10, plus the wider first-column text, plus the
    // separator "WW". The last tab stop gives the table's width.
    const TextExtent extent = table.Measure(metrics, "WW", 10, false);
    QCOMPARE(table.GetTabStops().size(), std::size_t(3));
    // Two appended rows give a height of two lines.
    QCOMPARE(extent.height, 2 * metrics.LineHeight());
    QCOMPARE(table.GetTabStops()[0],
             10 + metrics.TextWidth("Fill unit weight", false) + metrics.TextWidth("WW", false));
    QCOMPARE(extent.width, table.GetTabStops().back());
}

TOLVAN_QTEST_MAIN(QtTextMetricsTest)
#include "QtTextMetricsTest.moc"

// Smoke test of the grid's look: an arch table with the tall header, a disabled cell, error
// cells, the highlighted row and a measured-shape cell with its button, saved as
// screenshots/grid.png under the build folder and checked for the rules' colours.
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QtTest>

#include "gui/shared/TableListCtrl.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "support/QtTestMain.h"

// One slot draws the grid once, saves the image and checks pixels in it.
class GridScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void archTable();
};

namespace {

// Texts of three arches, one for each arch column.
const char* const ROWS[][11] = {
    {"1", "---", "0", "0", "Circular", "10000", "2500", "---", "450", "450", "0"},
    {"2", "1200", "11200", "0", "Three-centred", "8000", "2000", "1400", "450", "450", "10"},
    {"3", "1200", "20400", "0", "True shape", "---", "---", "---", "", "4x0", "0"},
};

QColor Pixel(const QImage& image, const QPoint& point)
{
    return image.pixelColor(point);
}

} // namespace

void GridScreenshotTest::archTable()
{
    CTableListCtrl grid(MessagesInUse());
    CTableGrid& g = grid.Grid();
    for (int c = 0; c < ARCH_COLUMN_COUNT; ++c)
        g.AddColumn(ArchColumnHeadings()[c].heading, c, ArchColumnHeadings()[c].widthSample);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 11; ++c)
            g.SetCellText(r, c, ROWS[r][c]);
    g.SetTallHeader(true);
    g.SetCellDisabled(0, 1, true);
    g.SetCellDisabled(0, 7, true);
    // Disables (0,1) and (0,7), and columns 5 to 7 of row 2.
    for (int c = 5; c <= 7; ++c)
        g.SetCellDisabled(2, c, true);
    g.SetCellError(2, 8, true);
    g.SetCellError(2, 9, true);
    g.SetHighlightCurrentRow(true);
    g.SetCurrentRow(1);
    grid.resize(1200, 160);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QImage image = grid.grab().toImage();
    // mkpath makes the screenshots folder first, because saving into a missing folder fails.
    QVERIFY(QDir().mkpath(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots")));
    QVERIFY(image.save(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots/grid.png")));

    // A point 2 pixels inside the top-left of a cell, plus dx to the right. It is mapped from the
    // viewport into the grid, because the image shows the whole grid with its header.
    const auto at = [&](int row, int column, int dx = 0) {
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        return grid.viewport()->mapTo(&grid, QPoint(cell.left() + 2 + dx, cell.top() + 2));
    };
    // Both (2,8) and (2,9) are marked as errors, but at this point only the empty (2,8) is pure
    // red. (2,9), which reads "4x0", shows the base colour there.
    QCOMPARE(Pixel(image, at(2, 8)), QColor(255, 0, 0));
    QCOMPARE(Pixel(image, at(2, 9)), grid.palette().color(QPalette::Base));
    // Row 1 is the highlighted current row, and its column 2 reads (100,100,100) at this point.
    QCOMPARE(Pixel(image, at(1, 2)), QColor(100, 100, 100));
    const QRect shape = grid.visualRect(grid.model()->index(2, 4));
    // 4 pixels in from the top-right corner of the "True shape" cell, where its button is drawn in
    // the palette's button colour.
    const QPoint button = grid.viewport()->mapTo(&grid, shape.topRight() + QPoint(-4, 4));
    QCOMPARE(Pixel(image, button), grid.palette().color(QPalette::Button));
    QVERIFY(grid.horizontalHeader()->height() >= 2 * grid.fontMetrics().lineSpacing());
}

TOLVAN_QTEST_MAIN(GridScreenshotTest)
#include "GridScreenshotTest.moc"
#include "platform/MessageService.h"

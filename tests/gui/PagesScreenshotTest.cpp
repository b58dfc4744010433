// Smoke test of the bridge property sheet: the new-bridge wizard's first page and the sheet of
// an open bridge with its arches and road pages, written as PNGs under the build folder.
#include <QImage>

#include "FramesTestSupport.h"
#include "WidgetTestSupport.h"
#include "gui/pages/PropertySheetPages.h"
#include "support/QtTestMain.h"

using widget_test::IgnoreAddress;

class PagesScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void wizardFirstPage();
    void editSheet();
    void archesPage();
    void roadPage();
};

namespace {

bool SaveScreenshot(QWidget& widget, const QString& name)
{
    const QImage image = widget.grab().toImage();
    return !image.isNull() && image.save(ScreenshotPath(name));
}

// The sheet of the three-span example shown on the page and written as the named PNG.
void SaveSheetOfThreeSpans(int page, const QString& name)
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CMultiPropSheet sheet(
        *app.Document(),
        BridgePropertyPages(app.Document()->GetMessages(), IgnoreAddress, app.Script().Runner()),
        page, false, &app.Frame());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(SaveScreenshot(sheet, name));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

} // namespace

void PagesScreenshotTest::wizardFirstPage()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    CMultiPropSheet sheet(
        document, BridgePropertyPages(document.GetMessages(), IgnoreAddress, app.Script().Runner()),
        PROPERTY_PAGE_DETAILS, true, &app.Frame());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(SaveScreenshot(sheet, "property-sheet-wizard.png"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void PagesScreenshotTest::editSheet()
{
    SaveSheetOfThreeSpans(PROPERTY_PAGE_DETAILS, "property-sheet-edit.png");
}

void PagesScreenshotTest::archesPage()
{
    SaveSheetOfThreeSpans(PROPERTY_PAGE_ARCHES, "property-sheet-arches.png");
}

// The road page of a bridge whose road is a spline through eight points.
void PagesScreenshotTest::roadPage()
{
    SaveSheetOfThreeSpans(PROPERTY_PAGE_ROAD, "road-page.png");
}

TOLVAN_QTEST_MAIN(PagesScreenshotTest)
#include "PagesScreenshotTest.moc"

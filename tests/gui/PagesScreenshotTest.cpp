// Smoke test of the bridge property sheet: the new-bridge wizard's first page and the sheet of
// an open bridge with its arches page, written as PNGs under the build folder.
#include <QDir>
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
    return !image.isNull() && QDir().mkpath(ScreenshotFolder()) &&
           image.save(ScreenshotFolder() + "/" + name);
}

} // namespace

void PagesScreenshotTest::wizardFirstPage()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    CMultiPropSheet sheet(document, BridgePropertyPages(IgnoreAddress), DETAILS_PAGE, true,
                          &app.Frame());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(SaveScreenshot(sheet, "property-sheet-wizard.png"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void PagesScreenshotTest::editSheet()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CMultiPropSheet sheet(*app.Document(), BridgePropertyPages(IgnoreAddress), DETAILS_PAGE, false,
                          &app.Frame());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(SaveScreenshot(sheet, "property-sheet-edit.png"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void PagesScreenshotTest::archesPage()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CMultiPropSheet sheet(*app.Document(), BridgePropertyPages(IgnoreAddress), ARCHES_PAGE, false,
                          &app.Frame());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(SaveScreenshot(sheet, "property-sheet-arches.png"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// The road page of a bridge whose road is a spline through eight points.
void PagesScreenshotTest::roadPage()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CMultiPropSheet sheet(*app.Document(), BridgePropertyPages(IgnoreAddress), ROAD_PAGE, false,
                          &app.Frame());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(SaveScreenshot(sheet, "road-page.png"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(PagesScreenshotTest)
#include "PagesScreenshotTest.moc"

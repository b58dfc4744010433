// The graphical view driven by real mouse, key and wheel events in the application: the
// context menus, Tab and the arrows, drags that build the envelope, the zoom around the
// cursor, and errors shown only after their event; with screenshots.
#include <QMimeData>
#include <QScrollBar>
#include <algorithm>
#include <memory>

#include "ViewWidgetSupport.h"
#include "commands/CommandIds.h"
#include "gui/shared/QtDisplayListPainter.h"
#include "gui/view/ViewClipboard.h"
#include "model/Arch.h"
#include "support/QtTestMain.h"
#include "view/ViewMapping.h"

using namespace CommandIds;

// Each private slot is one test, run in declaration order. Each _data slot supplies the rows for
// its companion.
class ViewWidgetEventsTest : public QObject {
    Q_OBJECT

private slots:
    void rightClickOnEmptySpaceShowsTheStructureMenu();
    void rightClickOnALoadSelectsItAndShowsTheLoadMenu();
    void aContextMenuItemRunsItsCommand();
    void tabWalksOverThreeLoads();
    void tabFromTheFormReachesTheDrawingAndBack();
    void theFocusFrameIsOnTheScreenOnly();
    void theMenuKeysOpenTheMenuOfTheKeyboardItem_data();
    void theMenuKeysOpenTheMenuOfTheKeyboardItem();
    void shiftRightMovesAThousandWhateverTheDirection();
    void zoomCommandsStopAtTheLimits_data();
    void zoomCommandsStopAtTheLimits();
    void controlWheelZoomsAroundTheCursor();
    void plainWheelScrolls();
    void draggingAcrossTheSpanBuildsTheEnvelope();
    void aDoubleClickOnALoadAddsLoadsWithoutDragging();
    void aFailedDragStepIsShownAfterItsEvent();
};

void ViewWidgetEventsTest::rightClickOnEmptySpaceShowsTheStructureMenu()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    // The click point is taken from the structure's extent. The menu that appears shows that
    // nothing was hit there.
    const CRect extent = app.Doc().GetModifiedStructure().GetExtent();
    const QPoint click = app.At(extent.left + 1500, extent.bottom - 300);
    app.RightClick(click);
    QMenu* menu = app.ContextMenu();
    QVERIFY(menu && menu->isVisible());
    // The object name tells which context menu the view chose.
    QCOMPARE(menu->objectName(), QString("contextMenu170"));
    // Items lists action texts, with "-" for each separator.
    QCOMPARE(ViewApp::Items(*menu),
             QStringList({"Edit &structure...", "-", "Add &load case...", "-",
                          "Show tabular &results...", "-", "Modify &structure..."}));
    QVERIFY(SaveViewWithMenu(app.View(), *menu, click, "view-context-menu-170.png"));
    app.CloseContextMenu();
    // A click on empty space selects no load.
    QCOMPARE(app.View().GetSelectedLoad(), -1);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetEventsTest::rightClickOnALoadSelectsItAndShowsTheLoadMenu()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    app.AddLorry(1000);
    // The second lorry, with its extra arguments, is load 1. OnWheel(1) gives a point on one of
    // its wheels.
    app.AddLorry(6000, 1, 1);
    app.RightClick(app.OnWheel(1));
    QCOMPARE(app.View().GetSelectedLoad(), 1);
    QMenu* menu = app.ContextMenu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QString("contextMenu190"));
    // One axle: it cannot lift off nor turn round; one span: no pier search.
    QCOMPARE(ViewApp::Items(*menu),
             QStringList({"&Axle lifts off (grey)", "-", "&Change load direction (grey)",
                          "Remove load", "-", "Find worst position",
                          "Find worst position for pier (grey)", "-", "Set load position"}));
    // Separators count as actions: index 3 is "Remove load".
    QCOMPARE(menu->actions().at(3)->statusTip(), QString("Remove this load from structure"));
    QVERIFY(SaveViewWithMenu(app.View(), *menu, app.OnWheel(1), "view-context-menu-190.png"));
    app.CloseContextMenu();
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetEventsTest::aContextMenuItemRunsItsCommand()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    app.AddLorry(1000);
    app.AddLorry(6000);
    app.RightClick(app.OnWheel(0));
    QMenu* menu = app.ContextMenu();
    QVERIFY(menu);
    // Triggering the action removes load 0. The lorry at 6000 remains as load 0.
    menu->actions().at(3)->trigger(); // Remove load
    QCOMPARE(app.Doc().GetActiveLoadCount(), 1);
    QCOMPARE(app.Doc().GetActiveLoad(0).GetPosition(), 6000.0);
    app.CloseContextMenu();
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// Tab walks forwards, Shift+Tab backwards; the focus stays in the drawing.
void ViewWidgetEventsTest::tabWalksOverThreeLoads()
{
    ViewApp app("three-span.brg");
    for (double x : {0.0, 9000.0, 18000.0})
        app.AddLorry(x);
    app.View().setFocus();
    // Tab goes 0, 1, 2 and then wraps back to 0.
    for (int expected : {0, 1, 2, 0}) {
        QTest::keyClick(&app.View(), Qt::Key_Tab);
        QCOMPARE(app.View().GetSelectedLoad(), expected);
    }
    // Shift+Tab runs the other way and wraps from 0 to 2. The focus never leaves the view.
    for (int expected : {2, 1, 0, 2}) {
        QTest::keyClick(&app.View(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(app.View().GetSelectedLoad(), expected);
        QVERIFY(app.View().hasFocus());
    }
    app.View().SetSelectedLoad(-1);
    // With no load selected, Shift+Tab starts from the last load.
    QTest::keyClick(&app.View(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(app.View().GetSelectedLoad(), 2);
    QVERIFY(app.View().hasFocus());
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

namespace {

// The focused widget is named by its object name, or by its class name when it has none, for
// failure messages and the Tab chain lists.
QString FocusName()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("(nothing)");
    return focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className())
                                         : focus->objectName();
}

// Presses the key on the focus until the view has it; the controls passed on the way.
QStringList KeyToTheView(CTolvanView& view, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QStringList passed;
    // The loop stops after 40 presses, so a chain that never reaches the view ends. The caller
    // then checks hasFocus.
    for (int presses = 0; presses < 40 && !view.hasFocus(); ++presses) {
        // Each widget is recorded before the key leaves it, so the list holds the controls passed,
        // not the view.
        passed << FocusName();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    return passed;
}

} // namespace

// Without loads the drawing is one stop of the document window's Tab chain: Tab and Shift+Tab
// go round the form and the drawing, both ways.
void ViewWidgetEventsTest::tabFromTheFormReachesTheDrawingAndBack()
{
    ViewApp app("single-arch.brg");
    CParameterForm& form = *app.App().Splitter()->GetParameterForm();
    app.App().Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app.App().Frame()));
    // The view takes the focus first, so the first Tab leaves the drawing for the form.
    app.View().setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&app.View(), Qt::Key_Tab);
    QWidget* first = QApplication::focusWidget();
    QVERIFY2(first && form.isAncestorOf(first), qPrintable(FocusName()));
    const QStringList forwards = KeyToTheView(app.View(), Qt::Key_Tab);
    QVERIFY(app.View().hasFocus());
    QTest::keyClick(&app.View(), Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* last = QApplication::focusWidget();
    QVERIFY2(last && form.isAncestorOf(last), qPrintable(FocusName()));
    // The backward walk ends on the form's first control. Reversed, it must be the same list as
    // the forward walk, which shows one chain run both ways.
    QStringList backwards = KeyToTheView(app.View(), Qt::Key_Backtab, Qt::ShiftModifier);
    std::reverse(backwards.begin(), backwards.end());
    QCOMPARE(backwards, forwards);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

namespace {

// Grabbed images and painted images may differ in format. Converting both to RGB32 lets them
// compare pixel for pixel.
QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The view's drawing for paper, painted on an image of its window's size.
QImage PrintedDrawing(CTolvanView& view)
{
    DrawDevice device;
    device.mapping = view.OnPrepareDC();
    // The printer target is used, so the drawing is the one meant for paper, not the screen.
    device.target = DrawTarget::Printer;
    CDisplayList list;
    view.DrawStructure(list, device);
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    // The display list is painted over white, so an unfocused and a focused print can be compared
    // as whole images.
    image.fill(Qt::white);
    QPainter painter(&image);
    CQtDisplayListPainter::Paint(painter, list);
    return image;
}

} // namespace

// The focus frame round the window and round the keyboard's arch show on the screen; the
// copied picture and the drawing for paper are those of the window without the focus.
void ViewWidgetEventsTest::theFocusFrameIsOnTheScreenOnly()
{
    ViewApp app("three-span.brg");
    app.App().Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app.App().Frame()));
    CTolvanView& view = app.View();
    // The form takes the focus first, so the view's unfocused picture and print are taken before
    // any focus frame exists.
    app.App().Splitter()->GetParameterForm()->setFocus();
    const QImage unfocused = Rgb(view.viewport()->grab().toImage());
    const QImage printedUnfocused = PrintedDrawing(view);
    view.setFocus(Qt::TabFocusReason);
    // After one Right key the test expects the keyboard's frame round arch 1.
    QTest::keyClick(&view, Qt::Key_Right);
    const QImage focused = Rgb(view.viewport()->grab().toImage());
    QVERIFY(focused.save(ScreenshotPath("view-focus-frame.png")));
    const QColor highlight = view.palette().color(QPalette::Highlight);
    // Pixel (1, 1) lies on the window's focus frame. It has the highlight colour only while the
    // view has the focus.
    QCOMPARE(QColor(focused.pixel(1, 1)), highlight);
    QVERIFY(QColor(unfocused.pixel(1, 1)) != highlight);
    const CRect arch = view.OnPrepareDC().LogicalRectToDevice(
        app.Doc().GetModifiedStructure().GetArch(1)->GetBoundingRect());
    // Four pixels above the arch's upper edge in device space lies the frame round the arch. The
    // min handles either vertical direction of the mapping.
    const int crown = std::min(arch.top, arch.bottom) - 4;
    QCOMPARE(QColor(focused.pixel((arch.left + arch.right) / 2, crown)), highlight);
    const std::unique_ptr<QMimeData> copied = CViewClipboard::DrawingData(view);
    // The copied picture and the print equal the unfocused ones, so the focus frames appear on the
    // screen only.
    QCOMPARE(Rgb(copied->imageData().value<QImage>()), unfocused);
    QCOMPARE(PrintedDrawing(view), printedUnfocused);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetEventsTest::theMenuKeysOpenTheMenuOfTheKeyboardItem_data()
{
    QTest::addColumn<bool>("shiftF10");
    QTest::addColumn<bool>("load");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("command");
    // Each key is paired with a load and with the first arch. The last column is the stub entry
    // that Up and Return open.
    QTest::newRow("Menu on a load") << false << true << "contextMenu190"
                                    << "position 3000";
    QTest::newRow("Shift+F10 on a load") << true << true << "contextMenu190"
                                         << "position 3000";
    QTest::newRow("Menu on the first arch") << false << false << "contextMenu192"
                                            << "arch 0";
    QTest::newRow("Shift+F10 on the first arch") << true << false << "contextMenu192"
                                                 << "arch 0";
}

// The menu opens at the item, Up and Return choose from it as in any menu, Escape shuts it.
void ViewWidgetEventsTest::theMenuKeysOpenTheMenuOfTheKeyboardItem()
{
    QFETCH(bool, shiftF10);
    QFETCH(bool, load);
    QFETCH(QString, menu);
    QFETCH(QString, command);
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    if (load)
        app.View().SetSelectedLoad(app.AddLorry(3000));
    app.App().Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&app.App().Frame()));
    app.View().setFocus(Qt::TabFocusReason);
    const auto openMenu = [&] {
        // Shift+F10 or the Menu key, depending on the row.
        QTest::keyClick(&app.View(), shiftF10 ? Qt::Key_F10 : Qt::Key_Menu,
                        shiftF10 ? Qt::ShiftModifier : Qt::NoModifier);
        FramesApp::Settle();
        return app.ContextMenu();
    };
    QMenu* popup = openMenu();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(popup->objectName(), menu);
    // The popup's global position is mapped into the viewport, so its rectangle can be tested
    // against the drawing.
    const QRect shown = QRect(app.Viewport()->mapFromGlobal(popup->pos()), popup->size());
    QVERIFY2(app.Viewport()->rect().intersects(shown), "the menu opens over the drawing");
    // Spaces in the row tag become dashes in the screenshot file name.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    QVERIFY(SaveViewWithMenu(app.View(), *popup, shown.topLeft(), "view-menu-key-" + tag + ".png"));
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!app.ContextMenu() || !app.ContextMenu()->isVisible());
    app.CloseContextMenu();
    // The focus must be back in the view before the menu is reopened, or the key would not reach
    // it.
    QTRY_VERIFY(app.View().hasFocus());
    popup = openMenu();
    QVERIFY(popup);
    // Up from no item is the last: "Set load position" or "Modify arch...".
    QTest::keyClick(popup, Qt::Key_Up);
    QTest::keyClick(popup, Qt::Key_Return);
    FramesApp::Settle();
    QVERIFY(!stubs.opened.empty());
    QCOMPARE(QString::fromStdString(stubs.opened.back()), command);
    app.CloseContextMenu();
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetEventsTest::shiftRightMovesAThousandWhateverTheDirection()
{
    // Both load directions are run in a fresh application each. The steps must not depend on
    // direction.
    for (int direction : {1, -1}) {
        ViewApp app("single-arch.brg");
        app.View().SetSelectedLoad(app.AddLorry(2000, direction));
        // Shift+Right moves the load 1000, from 2000 to 3000. Left alone moves it back 100, to
        // 2900.
        QTest::keyClick(&app.View(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(app.Doc().GetActiveLoad(0).GetPosition(), 3000.0);
        QTest::keyClick(&app.View(), Qt::Key_Left);
        QCOMPARE(app.Doc().GetActiveLoad(0).GetPosition(), 2900.0);
        FRAMES_CHECK_NO_PROBLEMS(app.App());
    }
}

void ViewWidgetEventsTest::zoomCommandsStopAtTheLimits_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<double>("to");
    QTest::addColumn<QString>("box");
    // The zoom stays within 1.0 and 10.0. From 9.95, in stops at 10.0, and from 1.05, out stops at
    // 1.0.
    QTest::newRow("in from 9.95") << 9.95 << ZOOM_IN << 10.0 << "1000%";
    QTest::newRow("out from 1.05") << 1.05 << ZOOM_OUT << 1.0 << "100%";
    // At the limit nothing changes, and an empty box column means the combo keeps its text.
    QTest::newRow("in at 10") << 10.0 << ZOOM_IN << 10.0 << "";
    // An ordinary step: 1.5 goes to 1.6, shown as 160%.
    QTest::newRow("in from 1.5") << 1.5 << ZOOM_IN << 1.6 << "160%";
}

void ViewWidgetEventsTest::zoomCommandsStopAtTheLimits()
{
    QFETCH(double, from);
    QFETCH(unsigned, command);
    QFETCH(double, to);
    QFETCH(QString, box);
    ViewApp app("single-arch.brg");
    app.View().SetZoom(from);
    // The marker text shows whether the command wrote the combo at all.
    app.App().Frame().GetZoomCombo()->setEditText("unchanged");
    app.App().Frame().OnCommand(command);
    QVERIFY(qFuzzyCompare(app.View().GetZoom(), to));
    QCOMPARE(app.App().Frame().GetZoomCombo()->currentText(),
             box.isEmpty() ? QString("unchanged") : box);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// Every turn keeps the model point that was under the cursor there, within a pixel.
void ViewWidgetEventsTest::controlWheelZoomsAroundTheCursor()
{
    ViewApp app("three-span.brg");
    const QPoint cursor(app.Viewport()->width() * 2 / 3, app.Viewport()->height() / 3);
    const QSize client = app.Viewport()->size();
    // After 15 Control+wheel notches the zoom is 2.5.
    for (int turn = 0; turn < 15; ++turn) {
        // The model point under the cursor is taken before each turn, then mapped back after it.
        const CPoint model = app.View().DeviceToLogical(CPoint{cursor.x(), cursor.y()});
        app.Wheel(cursor, 120, Qt::ControlModifier);
        const CPoint shown = app.View().LogicalToDevice(model);
        QVERIFY2(std::abs(shown.x - cursor.x()) <= 1 && std::abs(shown.y - cursor.y()) <= 1,
                 qPrintable(QString("turn %1: (%2, %3)").arg(turn).arg(shown.x).arg(shown.y)));
        if (turn == 0)
            QVERIFY(app.View().horizontalScrollBar()->isVisible());
    }
    QVERIFY(qFuzzyCompare(app.View().GetZoom(), 2.5));
    QCOMPARE(app.App().Frame().GetZoomCombo()->currentText(), QString("250%"));
    // The scroll bars took room from the viewport, yet the cursor point still held within a pixel.
    QVERIFY(app.Viewport()->size() != client); // the bars took their room at the first turn
    // A Shift+wheel notch down lowers the zoom by 0.1, from 2.5 to 2.4.
    app.Wheel(cursor, -120, Qt::ShiftModifier);
    QVERIFY(qFuzzyCompare(app.View().GetZoom(), 2.4));
    // The same notch with the last argument true lowers it again, to 2.3.
    app.Wheel(cursor, -120, Qt::ShiftModifier, true);
    QVERIFY(qFuzzyCompare(app.View().GetZoom(), 2.3));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetEventsTest::plainWheelScrolls()
{
    ViewApp app("three-span.brg");
    // At zoom 3 the drawing is taller than the window, so the vertical bar has a range.
    // processEvents lets the bars update.
    app.View().SetZoom(3.0);
    QCoreApplication::processEvents();
    QScrollBar* bar = app.View().verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    app.Wheel(QPoint(100, 100), -120, Qt::NoModifier);
    // A plain notch down scrolls the view and leaves the zoom at 3.0.
    QVERIFY(bar->value() > 0);
    QCOMPARE(app.View().GetZoom(), 3.0);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetEventsTest::draggingAcrossTheSpanBuildsTheEnvelope()
{
    ViewApp app("single-arch.brg");
    const int load = app.AddLorry(1800);
    app.Doc().SetShowEnvelope(1);
    const CArch& arch = *app.Doc().GetModifiedStructure().GetArch(0);
    // The width sums the gap between the envelope's upper and lower extremes over all points.
    const auto width = [&arch] {
        double w = 0.0;
        const CEnvelope& e = arch.GetEnvelope();
        for (std::size_t j = 0; j < e.GetUpperExtremes().size(); ++j)
            w += e.GetUpperExtremes()[j] - e.GetLowerExtremes()[j];
        return w;
    };
    // This is the width with the load standing still at 1800.
    const double alone = width();
    QPoint pointer = app.OnWheel(load);
    QTest::mousePress(app.Viewport(), Qt::LeftButton, {}, pointer);
    QCOMPARE(app.View().GetSelectedLoad(), load);
    // The step is a quarter of the pixels covering 1000 model units. With 80 pixels per 1000, each
    // move is 20 pixels.
    const int step = std::max(1, app.At(1000, 0).x() - app.At(0, 0).x()) / 4;
    // Moves stop once the load reaches 8000, or after 200 moves.
    for (int i = 0; i < 200 && app.Doc().GetActiveLoad(load).GetPosition() < 8000; ++i) {
        pointer.rx() += step;
        QTest::mouseMove(app.Viewport(), pointer);
    }
    QTest::mouseRelease(app.Viewport(), Qt::LeftButton, {}, pointer);
    QVERIFY(app.Doc().GetActiveLoad(load).GetPosition() >= 8000);
    // Dragging across the span widened the envelope to more than 1.5 times its width with the load
    // standing still.
    QVERIFY2(width() > 1.5 * alone, qPrintable(QString("%1 %2").arg(width()).arg(alone)));
    QVERIFY(!app.View().GetInteraction().IsDragging());
    QVERIFY(app.View().grab().save(ScreenshotPath("view-dragged-load-envelope.png")));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// The window sends press, release, press, double-click, release.
void ViewWidgetEventsTest::aDoubleClickOnALoadAddsLoadsWithoutDragging()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    const int load = app.AddLorry(3000);
    bool draggingInDialog = true;
    // The stub records whether a drag was still active while the load cases dialog was open, then
    // refuses.
    stubs.loadCases = [&](CTolvanDoc&) {
        draggingInDialog = app.View().GetInteraction().IsDragging();
        return false;
    };
    const QPoint wheel = app.OnWheel(load);
    QTest::mousePress(app.Viewport(), Qt::LeftButton, {}, wheel);
    QTest::mouseRelease(app.Viewport(), Qt::LeftButton, {}, wheel);
    QTest::mousePress(app.Viewport(), Qt::LeftButton, {}, wheel);
    // The double-click opens the dialog once, without a drag in progress.
    QTest::mouseDClick(app.Viewport(), Qt::LeftButton, {}, wheel);
    QCOMPARE(stubs.opened, std::vector<std::string>{"loads"});
    QVERIFY(!draggingInDialog);
    QTest::mouseMove(app.Viewport(), wheel + QPoint(200, 0));
    // Moving and releasing after the double-click must not drag. The load stays at 3000.
    QTest::mouseRelease(app.Viewport(), Qt::LeftButton, {}, wheel + QPoint(200, 0));
    QCOMPARE(app.Doc().GetActiveLoad(load).GetPosition(), 3000.0);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetEventsTest::aFailedDragStepIsShownAfterItsEvent()
{
    ViewApp app("single-arch.brg");
    app.AddLorry(3000);
    const QPoint wheel = app.OnWheel(0);
    // The press on a wheel starts a drag of load 0.
    QTest::mousePress(app.Viewport(), Qt::LeftButton, {}, wheel);
    // Removing every load makes the next drag step fail.
    app.Doc().RemoveAllActiveLoads();
    app.App().Script().ExpectMessage("Load index out of range");
    QTest::mouseMove(app.Viewport(), wheel + QPoint(20, 0));
    QTest::mouseMove(app.Viewport(), wheel + QPoint(40, 0));
    // The error is not shown during the move events themselves.
    QCOMPARE(app.App().Script().Shown().size(), 0);
    FramesApp::Settle();
    // After the events are processed, exactly one message appears for the two failed moves.
    QCOMPARE(app.App().Script().Shown().size(), 1);
    // The drag is still active after the error, until the release ends it.
    QVERIFY(app.View().GetInteraction().IsDragging());
    QTest::mouseRelease(app.Viewport(), Qt::LeftButton, {}, wheel + QPoint(40, 0));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

TOLVAN_QTEST_MAIN(ViewWidgetEventsTest)
#include "ViewWidgetEventsTest.moc"

// The toolbar's zoom box: typed texts confirmed with Enter, choices from its list, the range
// message, nothing on a loss of the focus, and its state with and without a graphical view.
#include <QLineEdit>

#include "FramesTestSupport.h"
#include "gui/frames/ZoomCombo.h"
#include "gui/view/TolvanView.h"
#include "support/QtTestMain.h"

class FramesZoomTest : public QObject {
    Q_OBJECT

private slots:
    void typedTextAndEnter_data();
    void typedTextAndEnter();
    void choiceFromTheList();
    void losingTheFocusDoesNothing();
    void nothingHappensWithoutADocument();
};

namespace {

// The single-arch example's drawing at 150 %, or null when the program did not start.
CTolvanView* ViewAtZoom150(FramesApp& app)
{
    if (!app.Started())
        return nullptr;
    FramesApp::Settle();
    CTolvanView* view = app.Splitter()->GetView();
    view->SetZoom(1.5);
    return view;
}

} // namespace

void FramesZoomTest::typedTextAndEnter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("zoom"); // 0: the range message, the zoom stays
    QTest::newRow("250") << "250" << 2.5;
    QTest::newRow("250%") << "250%" << 2.5;
    QTest::newRow("1000") << "1000" << 10.0;
    QTest::newRow("100%") << "100%" << 1.0;
    QTest::newRow("99%") << "99%" << 0.0;
    QTest::newRow("%250") << "%250" << 0.0;
    QTest::newRow("1001") << "1001" << 0.0;
    QTest::newRow("letters") << "big" << 0.0;
}

void FramesZoomTest::typedTextAndEnter()
{
    QFETCH(QString, text);
    QFETCH(double, zoom);
    FramesApp app("single-arch.brg");
    CTolvanView* view = ViewAtZoom150(app);
    QVERIFY(view);
    CZoomCombo* combo = app.Frame().GetZoomCombo();
    QVERIFY(combo->isEnabled());
    if (zoom == 0.0)
        app.Script().ExpectMessage("Set the zoom level between 100% and 1000%");
    combo->lineEdit()->setText(text);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(view->GetZoom(), zoom == 0.0 ? 1.5 : zoom);
    QCOMPARE(combo->count(), 6); // typed texts do not join the list
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesZoomTest::choiceFromTheList()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    FramesApp::Settle();
    CZoomCombo* combo = app.Frame().GetZoomCombo();
    QCOMPARE(combo->currentText(), QString("100%"));
    emit combo->activated(3);
    QCOMPARE(app.Splitter()->GetView()->GetZoom(), 2.0);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// A typed text that is not confirmed stays as typed when the user clicks the drawing or
// tabs away.
void FramesZoomTest::losingTheFocusDoesNothing()
{
    FramesApp app("single-arch.brg");
    CTolvanView* view = ViewAtZoom150(app);
    QVERIFY(view);
    CZoomCombo* combo = app.Frame().GetZoomCombo();
    for (const bool click : {true, false}) {
        combo->setFocus();
        QVERIFY(combo->lineEdit()->hasFocus());
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "200%");
        if (click)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        else
            QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
        QVERIFY(!combo->lineEdit()->hasFocus());
        QCOMPARE(view->GetZoom(), 1.5);
        QCOMPARE(combo->currentText(), QString("200%"));
    }
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void FramesZoomTest::nothingHappensWithoutADocument()
{
    FramesApp app;
    QVERIFY(app.Started());
    CZoomCombo* combo = app.Frame().GetZoomCombo();
    QVERIFY(!combo->isEnabled());
    combo->ApplyZoomText("99%"); // no active window: not even the message
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(FramesZoomTest)
#include "FramesZoomTest.moc"

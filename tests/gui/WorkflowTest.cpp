// The program as an engineer uses it, end to end, through the main window's menus, keys and
// dialogs: a new bridge through the wizard, the report, printing and copying, then save, close
// and reopen. The steps run in order on one application with a private profile and temporary
// folders, and leave screenshots of what they showed under the build folder.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <clocale>
#include <functional>
#include <map>
#include <memory>

#include "FramesTestSupport.h"
#include "LoadDialogTestSupport.h"
#include "PrintTestSupport.h"
#include "WidgetTestSupport.h"
#include "WorkflowTestSupport.h"
#include "assessment/Load.h"
#include "assessment/StructureAssessment.h"
#include "assessment/ThrustLineChecks.h"
#include "document/BridgeFile.h"
#include "document/SearchSession.h"
#include "gui/shared/BasePropertyPage.h"
#include "gui/shared/InPlaceList.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableListCtrl.h"
#include "gui/view/TolvanTextView.h"
#include "gui/view/TolvanView.h"
#include "input/pages/BackingPropPageLogic.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "input/pages/PiersPropPageLogic.h"
#include "model/Arch.h"
#include "model/Structure.h"
#include "support/BridgeFileDump.h"
#include "support/DocumentTestSupport.h"
#include "support/QtTestMain.h"
#include "view/ClipboardContent.h"

using namespace widget_test;
using namespace workflow_test;

// QtTest runs these private slots in the order they are declared, and each step works on what the
// earlier ones left on the one FramesApp: the bridge made by the wizard, the active load, the open
// windows. A step therefore cannot be run alone or moved ahead of the steps it depends on.
// initTestCase and cleanupTestCase bracket the whole run.
class WorkflowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Creates the document that every later step reads through Doc() and View().
    void newBridgeThroughTheWizard();
    void loadCaseDraggedAcrossTheFirstSpan();
    void modificationDialogsMoveAndRevert();
    void autorunPutsTheWorstCaseOnTheBridge();
    void reportWindowShowsAndCopiesTheReport();
    void printWritesThePagesToPdf();
    void copyPutsTheDrawingOnTheClipboard();
    // Runs last because it removes the load cases and closes and reopens the document.
    void saveCloseAndReopenGiveTheSameBridge();
    void cleanupTestCase();

private:
    // Dereferences m_app, so it is valid only between initTestCase, which fills m_app, and
    // cleanupTestCase, which resets it.
    FramesApp& App() { return *m_app; }
    // May return null when no drawing window exists, for example while no document is open.
    // Callers that dereference it rely on the step order.
    CTolvanView* View();
    // Requires an open document. Between File > Close and reopening the recent file, Document()
    // has none to give.
    CTolvanDoc& Doc() { return *m_app->Document(); }
    // The viewport pixel that shows a model point (mm).
    QPoint At(double x, double y);
    // The pixel in the middle of the ring at the crown.
    QPoint InRing(const CArch& arch);
    // The pixel on the first wheel of an active load.
    QPoint OnWheel(int load);

    // Entered in initTestCase, so relative paths such as the PDF's land in it. It is reset after
    // m_app, so the application is gone before the folder is removed.
    std::unique_ptr<TemporaryWorkingFolder> m_folder;
    std::unique_ptr<FramesApp> m_app;
};

namespace {

// The item texts from the load tree's root down to the vehicle. The leaf is also the name the
// active load is expected to carry once it is added.
const std::vector<std::string> DOUBLE_BOGIE = {
    "User load models", "CS 454 masonry arch axle loads (no ALL Model 2 for spans over 20 m)",
    "Normal traffic", "Double bogie 10 t at 1.80 m"};
// A second vehicle from the same family, used only by the autorun step, so that its results table
// has two vehicles.
const std::vector<std::string> TRIPLE_BOGIE = {
    "User load models", "CS 454 masonry arch axle loads (no ALL Model 2 for spans over 20 m)",
    "Normal traffic", "Triple bogie 8 t at 1.30 m"};

// Looks for the line edit by object name anywhere under the parent. A missing edit fails the test
// through QVERIFY2, which returns from this helper only, so callers that go on must check
// QTest::currentTestFailed().
void Type(QWidget& parent, const char* edit, const QString& text)
{
    auto* line = parent.findChild<QLineEdit*>(QString::fromLatin1(edit));
    QVERIFY2(line, edit);
    TypeInto(*line, text);
}

// Requires the button to be enabled. A disabled button fails the test instead of taking a click
// that does nothing.
void ClickChild(QWidget& parent, const char* name)
{
    auto* button = parent.findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(button && button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Returns null when the sheet has no grid of that name; callers check the result with QVERIFY
// before using it.
CTableListCtrl* Grid(QWidget& sheet, const char* name)
{
    return sheet.findChild<CTableListCtrl*>(QString::fromLatin1(name));
}

// From the clicked cell on, each text typed over the next enabled cell after a Tab; Return
// ends the last.
void TypeRow(CTableListCtrl* grid, int row, int column, const QStringList& texts)
{
    // Makes (row, column) the current cell; OpenEditor then opens that cell's in-place edit.
    ClickCell(*grid, row, column);
    for (int n = 0; n < texts.size(); ++n) {
        auto* editor = OpenEditor<CMyInPlaceEdit>(*grid);
        QVERIFY2(editor, qPrintable(texts[n]));
        editor->selectAll();
        QTest::keyClicks(editor, texts[n]);
        // Tab closes this editor and moves to the next enabled cell, so the next pass's OpenEditor
        // finds the new editor there. Return commits the last text and ends editing. With one
        // text, as in {"1200"}, Return comes at once.
        QTest::keyClick(editor, n + 1 < texts.size() ? Qt::Key_Tab : Qt::Key_Return);
    }
}

// The cell's list opened with a click, dropped with another and the item clicked in it.
void PickFromList(CTableListCtrl* grid, int row, int column, const QString& item)
{
    ClickCell(*grid, row, column);
    auto* list = OpenEditor<CInPlaceList>(*grid);
    QVERIFY(list);
    // The first click only drops the list; the item is chosen with a second click inside the
    // popup's view.
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* items = list->view();
    QVERIFY(QTest::qWaitForWindowExposed(items->window()));
    // findText gives -1 for an item the list does not hold, which fails here before any click.
    const int index = list->findText(item);
    QVERIFY2(index >= 0, qPrintable(item));
    // The item's centre in the popup view's viewport coordinates, which is where the move and the
    // click below are aimed.
    const QPoint at = items->visualRect(items->model()->index(index, 0)).center();
    QTest::mouseMove(items->viewport(), at);
    // A release that follows the drop too closely is taken as the end of the dropping click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, at);
    // Retried because the chosen text reaches the grid cell only after the popup's events have
    // been processed.
    QTRY_COMPARE(QString::fromStdString(grid->Grid().GetFullCellText(row, column)), item);
}

std::string CellText(QWidget& sheet, const char* grid, int row, int column)
{
    return Grid(sheet, grid)->Grid().GetFullCellText(row, column);
}

void FillBridgeDetails(QWidget& sheet)
{
    Type(sheet, "nameEdit", "Mill Lane bridge");
    Type(sheet, "numberEdit", "ML/2");
    Type(sheet, "locationEdit", "Mill Lane over the Wend");
    Type(sheet, "creatorEdit", "A. Engineer");
}

// A segmental circular span of 8 m and a three-centred span of 10 m on a pier of 1.2 m.
void FillArches(QWidget& sheet)
{
    CTableListCtrl* grid = Grid(sheet, "archGrid");
    QVERIFY(grid);
    // Row 0 starts at the span column and fills five consecutive enabled cells. The first two,
    // 8000 and 2500, are the span and rise that the wizard step checks later.
    TypeRow(grid, 0, SpanColumn, {"8000", "2500", "450", "450", "0"});
    // Adds row 1 for the second span; it must exist before the row-1 cells below can be clicked.
    ClickChild(sheet, "insertAfterButton");
    TypeRow(grid, 1, ArchPierColumn, {"1200"});
    // The shape is picked before the dimensions are typed. The three-centred row then takes six
    // values where the circular row took five.
    PickFromList(grid, 1, ArchShapeColumn, "Three-centred");
    TypeRow(grid, 1, SpanColumn, {"10000", "3000", "2600", "500", "600", "0"});
}

// The pier's base, the abutments' bases and the fill.
void FillPiersAbutmentsAndFill(QWidget& sheet)
{
    CTableListCtrl* grid = Grid(sheet, "pierGrid");
    QVERIFY(grid);
    // Row 0 is the bridge's single pier, matching the one pier the wizard step expects.
    TypeRow(grid, 0, PierBaseColumn, {"-2500"});
    Type(sheet, "leftBaseEdit", "-2000");
    Type(sheet, "rightBaseEdit", "-2000");
    Type(sheet, "fillUnitWeightEdit", "19");
    Type(sheet, "fillPhiEdit", "35");
}

// A backing of its own at each springing: a flat-top one at the left abutment, tangential ones
// at the pier and at the right abutment.
void FillBacking(QWidget& sheet)
{
    // Left checked, this box gives every springing one shared backing. It is clicked only when it
    // is checked, because each click toggles it.
    auto* same = sheet.findChild<QCheckBox*>(QStringLiteral("sameBackingCheck"));
    QVERIFY(same);
    if (same->isChecked())
        ClickIndicator(same);
    QVERIFY(!same->isChecked());
    // The four rows are, in order, the left and right springings of the first arch, then those of
    // the second. The later checks GetArch(0)->GetBacking(1) == 1400 and GetArch(1)->GetBacking(0)
    // == 1800 match rows 1 and 2.
    CTableListCtrl* grid = Grid(sheet, "backingGrid");
    QVERIFY(grid);
    PickFromList(grid, 0, BackingTypeColumn, "Flat-top");
    // A flat-top row takes two values, 1200 and 1000; each tangential row below takes one.
    TypeRow(grid, 0, BackingHeightColumn, {"1200", "1000"});
    PickFromList(grid, 1, BackingTypeColumn, "Tangential");
    TypeRow(grid, 1, BackingHeightColumn, {"1400"});
    PickFromList(grid, 2, BackingTypeColumn, "Tangential");
    TypeRow(grid, 2, BackingHeightColumn, {"1800"});
    PickFromList(grid, 3, BackingTypeColumn, "Tangential");
    TypeRow(grid, 3, BackingHeightColumn, {"1800"});
}

// A spline road through the nine levels of the example point file, 100 mm of surfacing.
void FillRoad(QWidget& sheet, DialogScript& script)
{
    auto* spline = sheet.findChild<QRadioButton*>(QStringLiteral("splineRadio"));
    QVERIFY(spline);
    ClickIndicator(spline);
    QVERIFY(spline->isChecked());
    // Queues the answer for the file dialog that the Load button opens. It must be queued before
    // the click, because that dialog is modal.
    ChooseFile(script, ExamplePath("road-points.csv"));
    ClickChild(sheet, "loadPointsButton");
    // One grid row for each level in the file: nine rows, the last holding 21500 in column 1.
    QCOMPARE(Grid(sheet, "roadGrid")->Grid().GetRowCount(), 9);
    QCOMPARE(CellText(sheet, "roadGrid", 8, 1), std::string("21500"));
    Type(sheet, "surfacingDepthEdit", "100");
}

// The wizard's pages filled in one after the other with Next, each photographed, then
// Finish; the titles of the pages met.
QStringList FillTheWizard(CMultiPropSheet& sheet,
                          const std::map<QString, std::function<void(QWidget&)>>& fillers)
{
    QStringList titles;
    auto* next = sheet.findChild<QPushButton*>(QStringLiteral("nextButton"));
    for (;;) {
        // The sheet's window title changes with the page and is the key into fillers. Pages
        // without a filler are only photographed.
        const QString title = sheet.windowTitle();
        titles << title;
        const auto filler = fillers.find(title);
        if (filler != fillers.end())
            filler->second(*sheet.GetPage(sheet.GetActiveIndex()));
        // Screenshots are numbered by page, as 1-wizard-1 for the first page and 1-wizard-5 for
        // the fifth.
        Screenshot(sheet, QStringLiteral("1-wizard-%1").arg(titles.size()));
        // A disabled Next marks the last page. A failed filler also stops the walk, so no later
        // page is filled on a broken one.
        if (!next->isEnabled() || QTest::currentTestFailed())
            break;
        QTest::mouseClick(next, Qt::LeftButton);
        if (sheet.windowTitle() == title)
            break; // the page refused to be left
    }
    // Finish is clicked however the loop ended, so the modal sheet closes and the caller can
    // report what went wrong.
    ClickChild(sheet, "finishButton");
    return titles;
}

// The report window of the graphical window brought up from the Tools menu and its text
// copied with Ctrl+C.
QString CopiedReport(FramesApp& app)
{
    // Brings the drawing window forward from the Window menu, then opens its report window from
    // Tools. An empty string means either menu step failed.
    if (!ActivateWindowFromMenu<CSplitterFrame>(app.Frame()) ||
        !ClickMenuItem(app.Frame(), "&Tools", "Show tabular &results..."))
        return {};
    FramesApp::Settle();
    // Cleared so that text left on the clipboard by an earlier step cannot pass as this copy.
    QGuiApplication::clipboard()->clear();
    app.Frame().activateWindow();
    // Sent to the frame, whose active window is now the report, so Ctrl+C copies the report's
    // text.
    QTest::keyClick(&app.Frame(), Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->text();
}

// Each span's status as the view draws it below the span's name: the texts up to the next
// span's name.
QStringList SpanStatus(const QStringList& texts, int span)
{
    // Looks for the label text "Span1" or "Span2". A missing label yields the single marker "(no
    // span label)", which the caller checks for. For texts {"Span1","a","b","Span2","c"} and span
    // 1, the result is {"a","b"}.
    const int from = texts.indexOf(QStringLiteral("Span%1").arg(span));
    if (from < 0)
        return {"(no span label)"};
    QStringList status;
    for (int i = from + 1; i < texts.size() && !texts[i].startsWith("Span"); ++i)
        status << texts[i];
    return status;
}

bool AnyThrustFailure(const QStringList& texts)
{
    // filter matches substrings, so any text that contains the phrase counts as a failure.
    return texts.filter("Thrust calculation failed").size() > 0;
}

// The header's version, pressure and mode, then every object of the bridge where the layout
// puts it, the file walked to its last byte.
void CheckFileLayout(const std::vector<uint8_t>& bytes, const CStructure& structure)
{
    // The dump parses the whole byte vector; Ok() is false and Text() explains why when it cannot.
    const CBridgeFileDump dump(bytes);
    QVERIFY2(dump.Ok(), dump.Text().c_str());
    QCOMPARE(dump.Version(), ChooseBridgeFileVersion(structure));
    // The 32-bit integers at byte offsets 4 and 8 must hold the structure's live-load pressure and
    // distribution mode, cast to int32_t.
    QCOMPARE(IntAt(bytes, 4), static_cast<int32_t>(structure.GetLiveLoadPressure()));
    QCOMPARE(IntAt(bytes, 8), static_cast<int32_t>(structure.GetDistributionMode()));
    // Indexed by object.kind, so the dumped kinds run from 0 to 3 in this order.
    const char* const kinds[] = {"null", "new", "ref", "back"};
    QStringList objects;
    for (const DumpedObject& object : dump.Objects())
        objects << QStringLiteral("%1 %2").arg(kinds[int(object.kind)],
                                               QString::fromStdString(object.className));
    // The second arch, the right abutment and the three later backings refer to the class
    // records of the first of their kind.
    QCOMPARE(objects,
             QStringList({"new CRoad", "new CFill", "new CArch", "null CTrueShapeData", "ref CArch",
                          "null CTrueShapeData", "new CAbutment", "ref CAbutment", "new CPier",
                          "new CBacking", "ref CBacking", "ref CBacking", "ref CBacking"}));
    // roadPoints is optional; value_or(0) makes an absent count fail against the nine points
    // loaded from the file.
    const DumpedCounts& counts = dump.Counts();
    QCOMPARE(counts.arches, 2);
    QCOMPARE(counts.piers, 1);
    QCOMPARE(counts.segmentsPerArch, structure.GetSegmentCount());
    QCOMPARE(counts.roadPoints.value_or(0), 9);
}

} // namespace

CTolvanView* WorkflowTest::View()
{
    CSplitterFrame* splitter = m_app->Splitter();
    return splitter ? splitter->GetView() : nullptr;
}

QPoint WorkflowTest::At(double x, double y)
{
    // Model millimetres are cut to int before the view maps them to device pixels. A fraction of a
    // millimetre is lost, not rounded.
    const CPoint p = View()->LogicalToDevice(CPoint{static_cast<int>(x), static_cast<int>(y)});
    return QPoint(p.x, p.y);
}

QPoint WorkflowTest::InRing(const CArch& arch)
{
    // The middle intrados point stands for the crown. For 41 points the index is 20.
    const std::size_t crown = arch.GetIntrados().size() / 2;
    const CDoublePoint& in = arch.GetIntrados()[crown];
    const CDoublePoint& out = arch.GetExtrados()[crown];
    // Halfway between the intrados and extrados points, which puts the pointer inside the ring
    // rather than on its edge.
    return At((in.x + out.x) / 2, (in.y + out.y) / 2);
}

QPoint WorkflowTest::OnWheel(int load)
{
    const CAxle& axle = Doc().GetActiveLoad(load).GetAxle(0);
    // Aims 200 mm above the first wheel's centre in model coordinates, still a point that the view
    // takes as this load.
    return At(axle.GetWheelCentre().x, axle.GetWheelCentre().y + 200);
}

void WorkflowTest::initTestCase()
{
    // Makes C-library number formatting and parsing use a point as the decimal separator, whatever
    // the machine's locale.
    std::setlocale(LC_NUMERIC, "C");
    m_folder = std::make_unique<TemporaryWorkingFolder>();
    QVERIFY(m_folder->Entered());
    // Starts the application and fills m_app; every later step runs on it.
    StartActive(m_app);
}

void WorkflowTest::cleanupTestCase()
{
    // The application goes first, while its working folder still exists.
    m_app.reset();
    m_folder.reset();
}

void WorkflowTest::newBridgeThroughTheWizard()
{
    DialogScript& script = App().Script();
    // Keyed by window title, which is how FillTheWizard picks the filler for each page it reaches.
    const std::map<QString, std::function<void(QWidget&)>> fillers = {
        {"Bridge Details", FillBridgeDetails},
        {"Arches", FillArches},
        {"Piers, abutments and fill", FillPiersAbutmentsAndFill},
        {"Backing", FillBacking},
        {"Road", [&script](QWidget& sheet) { FillRoad(sheet, script); }},
    };
    QStringList titles;
    // Registered before the menu click, because File > New opens the wizard modally. The handler
    // has to be waiting when the dialog appears.
    InModalLoop(script, "CMultiPropSheet", [&](QDialog& dialog) {
        titles = FillTheWizard(static_cast<CMultiPropSheet&>(dialog), fillers);
    });
    QVERIFY(ClickMenuItem(App().Frame(), "&File", "&New..."));
    QCOMPARE(script.Count("CMultiPropSheet"), 1);
    // Confirms that the walk visited every page in order, not only that the result is complete.
    QCOMPARE(titles, QStringList({"Bridge Details", "Arches", "Piers, abutments and fill",
                                  "Backing", "Road"}));
    FRAMES_CHECK_NO_PROBLEMS(App());
    QVERIFY(View());

    const CStructure& bridge = Doc().GetCurrentStructure();
    QCOMPARE(bridge.GetDetails().bridgeName, std::string("Mill Lane bridge"));
    QCOMPARE(bridge.GetArchCount(), 2);
    QCOMPARE(bridge.GetArch(0)->GetShape(), ArchShape::Circular);
    QCOMPARE(bridge.GetArch(0)->GetRise(), 2500.0);
    QCOMPARE(bridge.GetArch(1)->GetShape(), ArchShape::ThreeCentred);
    QCOMPARE(bridge.GetPierCount(), 1);
    QCOMPARE(bridge.GetArch(0)->GetBacking(0)->GetType(), BackingType::FlatTop);
    QCOMPARE(bridge.GetArch(0)->GetBacking(1)->GetType(), BackingType::Tangential);
    QCOMPARE(bridge.GetArch(1)->GetBacking(0)->GetType(), BackingType::Tangential);
    QCOMPARE(bridge.GetArch(0)->GetBacking(1)->GetHeight(), 1400.0);
    QCOMPARE(bridge.GetArch(1)->GetBacking(1)->GetType(), BackingType::Tangential);
    QCOMPARE(bridge.GetArch(1)->GetBacking(0)->GetHeight(), 1800.0);
    QCOMPARE(bridge.GetRoad()->GetMethod(), RoadMethod::MultiPointSpline);
    QCOMPARE(bridge.GetRoad()->GetPointCount(), 9);
    QCOMPARE(bridge.GetRoad()->GetSurfacingDepth(), 100.0);
    // The trailing " *" marks a new document that has not been saved yet.
    QVERIFY(QString::fromStdString(Doc().GetTitle()).endsWith(" *"));
    QVERIFY(Doc().GetModifiedStructure().IsComplete());
    // Maximised and settled first, so the screenshot and the view's texts come from the full-size
    // drawing.
    App().App().GetActiveFrame()->showMaximized();
    FramesApp::Settle();
    Screenshot(App().Frame(), "2-new-bridge");
    // Both spans carry their dead load: a label each and no failure below it.
    const QStringList texts = ViewTexts(*View());
    // Each of the two spans needs its label, and none of the texts under it may report a thrust
    // failure.
    for (int span = 1; span <= 2; ++span)
        QVERIFY2(!SpanStatus(texts, span).contains("(no span label)") &&
                     !AnyThrustFailure(SpanStatus(texts, span)),
                 qPrintable(texts.join('|')));
    FRAMES_CHECK_NO_PROBLEMS(App());
}

void WorkflowTest::loadCaseDraggedAcrossTheFirstSpan()
{
    using namespace load_dialog_test;
    // The shipped load-case files chosen as the user's folder in the options.
    OnModal(App().Script(), "COptionsDlg", [](QDialog& dialog) {
        Type(dialog, "userLoadDirectory", QStringLiteral(TOLVAN_SOURCE_ROOT "/loads"));
        ClickBox(dialog, QDialogButtonBox::Ok);
    });
    QVERIFY(ClickMenuItem(App().Frame(), "&Tools", "&Options..."));
    QCOMPARE(App().Script().Count("COptionsDlg"), 1);
    OnModal(App().Script(), "CLoadDlg", [](QDialog& dialog) {
        auto* tree = Child<QTreeWidget>(dialog, "loadTree");
        QVERIFY(tree);
        QTreeWidgetItem* bogie = Item(*tree, DOUBLE_BOGIE);
        QVERIFY(bogie);
        ClickItem(*tree, bogie);
        ClickButton(dialog, "addButton");
        Screenshot(dialog, "3-load-dialog");
        ClickBox(dialog, QDialogButtonBox::Ok);
    });
    QVERIFY(ClickMenuItem(App().Frame(), "&Loads", "&Add/Remove..."));
    // Exactly one active load after the dialog, so every later call to GetActiveLoad(0) means this
    // vehicle.
    QCOMPARE(Doc().GetActiveLoadCount(), 1);
    QCOMPARE(Doc().GetActiveLoad(0).GetName(), DOUBLE_BOGIE.back());

    // Dragged by its wheel from where it stands to the far side of the first span.
    CTolvanView& view = *View();
    const double start = Doc().GetActiveLoad(0).GetPosition();
    QPoint pointer = OnWheel(0);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, pointer);
    // A quarter of the pixels that show one metre, at least one pixel. If 1000 mm covers 40 px,
    // each move is 10 px, about 250 mm.
    const int step = std::max(1, (At(1000, 0).x() - At(0, 0).x()) / 4);
    // Moves until the load stands at or past 8000 mm, the end of the first span's 8000 mm length.
    // The 400-move cap keeps a load that never follows from looping forever.
    for (int i = 0; i < 400 && Doc().GetActiveLoad(0).GetPosition() < 8000; ++i) {
        pointer.rx() += step;
        QTest::mouseMove(view.viewport(), pointer);
    }
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, pointer);
    QVERIFY2(Doc().GetActiveLoad(0).GetPosition() >= 8000,
             qPrintable(QString::number(Doc().GetActiveLoad(0).GetPosition())));
    QVERIFY(Doc().GetActiveLoad(0).GetPosition() > start);
    // Dragging across the span has to leave the first arch with a valid envelope.
    QVERIFY(Doc().GetModifiedStructure().GetArch(0)->GetEnvelope().IsValid());
    Screenshot(*View(), "4-view-envelope");

    // Tab selects it (the only one), Shift+Right moves it one metre on.
    QTest::keyClick(&view, Qt::Key_Tab);
    QCOMPARE(view.GetSelectedLoad(), 0);
    const double before = Doc().GetActiveLoad(0).GetPosition();
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    // Shift+Right moves the selected load exactly 1000 mm.
    QCOMPARE(Doc().GetActiveLoad(0).GetPosition(), before + 1000);

    QVERIFY(ChooseFromContextMenu(*View(), OnWheel(0), "Find worst position"));
    const double worst = Doc().GetActiveLoad(0).GetPosition();
    QVERIFY(worst != before + 1000);
    // The worst position falls on a 100 mm grid, so its remainder is exactly zero.
    QCOMPARE(std::fmod(worst, 100.0), 0.0);
    FRAMES_CHECK_NO_PROBLEMS(App());
}

void WorkflowTest::modificationDialogsMoveAndRevert()
{
    CTolvanView& view = *View();
    // Taken from the current structure, because the dialog changes only the modified copy.
    const double mortarLoss = Doc().GetCurrentStructure().GetArch(0)->GetMortarLoss();

    // The first span's arch modification: one step more mortar loss is drawn at once.
    // The rings where the view draws them, taken before the dialogs change them.
    const QPoint firstRing = InRing(*Doc().GetModifiedStructure().GetArch(0));
    const QPoint secondRing = InRing(*Doc().GetModifiedStructure().GetArch(1));
    QVERIFY(ChooseFromContextMenu(*View(), firstRing, "Modify &arch..."));
    QDialog* arch = view.GetArchModifyDialog(0);
    QVERIFY(arch && arch->isVisible());
    // One step of the slider adds exactly 1 to the modified structure's mortar loss, and the
    // view's status text under span 1 shows the new value.
    Press(arch, "mortarLossSlider", Qt::Key_Right);
    QCOMPARE(Doc().GetModifiedStructure().GetArch(0)->GetMortarLoss(), mortarLoss + 1);
    const QString status = QStringLiteral("Modified mortar loss : %1mm").arg(mortarLoss + 1);
    QVERIFY(SpanStatus(ViewTexts(view), 1).contains(status));
    Screenshot(App().Frame(), "5-arch-modification");
    QTest::keyClick(arch, Qt::Key_Escape);
    FramesApp::Settle();
    // Escape closes the dialog, and the view then drops its pointer to it.
    QVERIFY(!view.GetArchModifyDialog(0));

    // The structure and safety-factor dialogs from the Structure menu.
    for (const char* item : {"Modify &structure...", "Modify &safety factors..."}) {
        QVERIFY2(ClickMenuItem(App().Frame(), "&Structure", item), item);
        FramesApp::Settle();
        // The menu item's text decides which of the view's dialog getters to check.
        QDialog* dialog = QString(item).contains("factors") ? view.GetSafetyFactorsModifyDialog()
                                                            : view.GetStructureModifyDialog();
        QVERIFY2(dialog && dialog->isVisible(), item);
        const QList<QScrollBar*> bars = dialog->findChildren<QScrollBar*>();
        QVERIFY(!bars.isEmpty());
        // PageUp on the dialog's first scroll bar makes a change, so that the revert checked
        // afterwards is meaningful.
        Press(dialog, bars.front()->objectName(), Qt::Key_PageUp);
        QTest::keyClick(dialog, Qt::Key_Escape);
        FramesApp::Settle();
    }
    QVERIFY(!view.GetStructureModifyDialog() && !view.GetSafetyFactorsModifyDialog());

    // The thrust of the second span adjusted from its context menu, then let go.
    QVERIFY(ChooseFromContextMenu(*View(), secondRing, "Adjust &thrust..."));
    QDialog* thrust = view.GetThrustModifyDialog(1);
    QVERIFY(thrust && thrust->isVisible());
    Press(thrust, "positionSlider", Qt::Key_PageUp);
    // Moving the position slider turns the second arch's thrust adjustment on and adds a thrust
    // position line to span 2's status.
    QVERIFY(Doc().GetModifiedStructure().GetArch(1)->GetThrustAdjustment().active);
    QVERIFY(SpanStatus(ViewTexts(view), 2).join('\n').contains("Thrust position: "));
    Screenshot(App().Frame(), "6-thrust-adjustment");
    QTest::keyClick(thrust, Qt::Key_Escape);
    FramesApp::Settle();

    // Closed, every dialog took its change back.
    QVERIFY(Doc().GetModifiedStructure() == Doc().GetCurrentStructure());
    QVERIFY(Doc().GetModifiedFactors() == Doc().GetCurrentFactors());
    QVERIFY(!Doc().GetModifiedStructure().GetArch(1)->GetThrustAdjustment().active);
    FRAMES_CHECK_NO_PROBLEMS(App());
}

void WorkflowTest::autorunPutsTheWorstCaseOnTheBridge()
{
    using namespace load_dialog_test;
    OnModal(App().Script(), "CAutoLoadDlg", [](QDialog& dialog) {
        auto* tree = Child<QTreeWidget>(dialog, "loadTree");
        QVERIFY(tree);
        // Both vehicles are ticked, so the results cover two vehicles.
        for (const std::vector<std::string>& vehicle : {DOUBLE_BOGIE, TRIPLE_BOGIE}) {
            QTreeWidgetItem* item = Item(*tree, vehicle);
            QVERIFY(item);
            ClickCheckBox(*tree, item);
            QCOMPARE(item->checkState(0), Qt::Checked);
        }
        ClickBox(dialog, QDialogButtonBox::Ok);
    });
    QVERIFY(ClickMenuItem(App().Frame(), "&Loads", "Autoru&n..."));
    FramesApp::Settle();
    QDialog* results = View()->GetAutorunResultsDialog();
    QVERIFY(results && results->isVisible());
    auto* table = results->findChild<CTableListCtrl*>(QStringLiteral("resultsTable"));
    QVERIFY(table);
    CTableGrid& grid = table->Grid();
    // Each vehicle has a row for the arches, then one for the piers.
    QCOMPARE(grid.GetRowCount(), 4);
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        const QString verdict = QString::fromStdString(grid.GetFullCellText(row, 3));
        // Pier rows are told apart by "In pier" in column 4. They must be the odd rows and have an
        // empty name in column 0.
        const bool pier = grid.GetFullCellText(row, 4) == "In pier";
        QCOMPARE(pier, row % 2 == 1);
        QCOMPARE(grid.GetFullCellText(row, 0).empty(), pier);
        // The allowed verdict texts differ between pier rows and arch rows.
        const QStringList verdicts = pier ? QStringList({"OK", "Adjust", "Thrust Fail"})
                                          : QStringList({"OK", "Inspect", "Fail", "Thrust Fail"});
        QVERIFY2(verdicts.contains(verdict), qPrintable(verdict));
    }
    QCOMPARE(results->findChild<QLabel*>(QStringLiteral("statusText"))->text(),
             QString("Autorun has finished."));
    Screenshot(*results, "7-autorun-results");

    // Puts the vehicle of the table's current row on the bridge at that row's position, replacing
    // any other active load.
    ClickChild(*results, "forArchButton");
    FramesApp::Settle();
    QCOMPARE(Doc().GetActiveLoadCount(), 1);
    const int row = grid.GetCurrentRow();
    QCOMPARE(QString::fromStdString(Doc().GetActiveLoad(0).GetName()),
             QString::fromStdString(grid.GetFullCellText(row, 0)));
    QCOMPARE(Doc().GetActiveLoad(0).GetPosition(),
             QString::fromStdString(grid.GetFullCellText(row, 2)).toDouble());
    // The bridge now gives the row's verdict, span and offset proportion.
    double offset = 0;
    double backing = 0;
    int arch = -1;
    // Re-evaluates the bridge with the kept adjustments. The output arguments receive the worst
    // offset proportion, the backing value and the zero-based arch index.
    const ThrustLineVerdict verdict = [&] {
        CSearchSession search(Doc(), SearchAdjustments::Kept);
        return StructureAssessment(search.GetStructure())
            .EvaluateThrustLines(offset, backing, arch);
    }();
    // OutsideRing and OutOfBacking both show as "Fail". A verdict missing from this map would make
    // at() throw.
    const std::map<ThrustLineVerdict, std::string> verdictTexts = {
        {ThrustLineVerdict::Ok, "OK"},
        {ThrustLineVerdict::IntoBacking, "Inspect"},
        {ThrustLineVerdict::OutsideRing, "Fail"},
        {ThrustLineVerdict::OutOfBacking, "Fail"}};
    QCOMPARE(verdictTexts.at(verdict), grid.GetFullCellText(row, 3));
    // The table counts arches from 1 while the evaluation counts from 0, so arch 0 reads "In arch
    // 1".
    QCOMPARE(QStringLiteral("In arch %1").arg(arch + 1),
             QString::fromStdString(grid.GetFullCellText(row, 4)));
    // The table shows the offset with two decimals, so 0.4567 must appear as "0.46".
    QCOMPARE(QString::number(offset, 'f', 2), QString::fromStdString(grid.GetFullCellText(row, 5)));
    Screenshot(App().Frame(), "8-worst-case-on-the-bridge");
    ClickChild(*results, "closeButton");
    FramesApp::Settle();
    QVERIFY(!View()->GetAutorunResultsDialog());
    QCOMPARE(Doc().GetActiveLoadCount(), 1);
    FRAMES_CHECK_NO_PROBLEMS(App());
}

void WorkflowTest::reportWindowShowsAndCopiesTheReport()
{
    CTolvanView* view = View();
    QVERIFY(view);
    const QString text = CopiedReport(App());
    // The test expects menu set 130 for the report window, 129 for the drawing and 128 with no
    // document open.
    QCOMPARE(App().Frame().GetMenuSetId(), 130u);
    auto* report = qobject_cast<CTolvanTextView*>(App().App().GetActiveFrame()->widget());
    QVERIFY(report);
    QCOMPARE(report->DrawingView(), view);
    Screenshot(App().Frame(), "9-report-window");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasText() && !data->hasImage());
    // The clipboard has to hold plain text only, equal to the report tables rendered as plain
    // text.
    QCOMPARE(text.toStdString(), ReportPlainText(Doc().GetReportTables()));
    QVERIFY(text.startsWith("BRIDGE DETAILS\nBridge name\t"));
    // One newline for every line the report's logic counts.
    QCOMPARE(text.count('\n'), report->GetLogic().GetTotalLines());
    FRAMES_CHECK_NO_PROBLEMS(App());
}

void WorkflowTest::printWritesThePagesToPdf()
{
    // The PDF checks apply only when no printer is installed; otherwise the step is skipped.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("a printer is installed");
    // Beside the bridge, or where the prompt chooses for a bridge not yet saved.
    const bool neverSaved = Doc().GetPathName().empty();
    const QFileInfo bridge(QString::fromStdString(Doc().GetPathName()));
    const QString pdf = neverSaved
                            ? QDir::current().filePath("Mill Lane bridge.pdf")
                            : bridge.absoluteDir().filePath(bridge.completeBaseName() + ".pdf");
    if (neverSaved)
        ChooseFile(App().Script(), pdf);
    // Counted before printing, so that exactly one new prompt can be required when the bridge was
    // never saved and none when it was.
    const int prompts = App().Script().Count("QFileDialog");
    KeyToFrame(App().Frame(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(App().Script().Count("QPrintDialog"), 1);
    QCOMPARE(App().Script().Count("QFileDialog"), prompts + (neverSaved ? 1 : 0));
    QCOMPARE(App().Frame().statusBar()->currentMessage(), "Printed to " + pdf);
    const int pages = PdfPageCount(pdf);
    // At least three pages: the drawing, then a report that runs over more than one page.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    // The drawing with its title block first, then the report to its last table.
    const QString first = PdfText(pdf, 1);
    QVERIFY(first.contains("Mill Lane bridge") && first.contains("Partial Factors"));
    QVERIFY(first.contains(QString::fromStdString(Doc().GetActiveLoad(0).GetName())));
    QVERIFY(PdfText(pdf, 2).contains("BRIDGE DETAILS"));
    const QStringList lines = QString::fromStdString(ReportPlainText(Doc().GetReportTables()))
                                  .split('\n', Qt::SkipEmptyParts);
    // Tabs become spaces and runs of white space collapse, to match the text extracted from the
    // last PDF page.
    const QString lastLine = QString(lines.back()).replace('\t', ' ').simplified();
    QVERIFY2(PdfText(pdf, pages).simplified().contains(lastLine), qPrintable(lastLine));
    // Every page has to carry its "Page n of N" footer with the final page count.
    for (int page = 1; page <= pages; ++page)
        QVERIFY2(PdfText(pdf, page).contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)),
                 qPrintable(QString::number(page)));
    QVERIFY(!PdfPageImage(pdf, 1, 60, ScreenshotPath("workflow-10-pdf-page-1.png")).isNull());
    FRAMES_CHECK_NO_PROBLEMS(App());
}

void WorkflowTest::copyPutsTheDrawingOnTheClipboard()
{
    // Ctrl+C copies from the active window, so the drawing window is brought forward first.
    QVERIFY(ActivateWindowFromMenu<CSplitterFrame>(App().Frame()));
    QCOMPARE(App().Frame().GetMenuSetId(), 129u);
    QGuiApplication::clipboard()->clear();
    KeyToFrame(App().Frame(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat("image/svg+xml"));
    QVERIFY(data->hasImage());
    // The SVG copy carries the drawing's title element.
    QVERIFY(data->data("image/svg+xml").contains("<title>TolvanK</title>"));
    FRAMES_CHECK_NO_PROBLEMS(App());
}

void WorkflowTest::saveCloseAndReopenGiveTheSameBridge()
{
    // Load cases are not stored: they go first, so that the report can be compared.
    QVERIFY(ActivateWindowFromMenu<CSplitterFrame>(App().Frame()));
    // Removing the loads first keeps the reports taken before and after the reopen comparable.
    QVERIFY(ClickMenuItem(App().Frame(), "&Loads", "&Remove All"));
    QCOMPARE(Doc().GetActiveLoadCount(), 0);
    const QString path = m_folder->FilePath("mill-lane.brg");
    // Queues the answer for the Save As file dialog, which has to be ready before the menu click.
    ChooseFile(App().Script(), path);
    QVERIFY(ClickMenuItem(App().Frame(), "&File", "Save &As..."));
    QVERIFY(!Doc().IsModified());
    QCOMPARE(QString::fromStdString(Doc().GetTitle()), QString("mill-lane.brg"));
    // A copy of the structure that is kept after the document closes, for comparing with the
    // reopened one.
    const CStructure saved = Doc().GetCurrentStructure();
    const std::vector<uint8_t> bytes = document_test::ReadBytes(path.toStdString());
    CheckFileLayout(bytes, saved);
    // The report of the saved bridge, to be compared with the one after reopening.
    const QString report = CopiedReport(App());
    QVERIFY(!report.isEmpty());

    QVERIFY(ActivateWindowFromMenu<CSplitterFrame>(App().Frame()));
    QVERIFY(ClickMenuItem(App().Frame(), "&File", "&Close"));
    FramesApp::Settle();
    QVERIFY(App().App().GetDocManager().GetDocuments().empty());
    QCOMPARE(App().Frame().GetMenuSetId(), 128u);

    // The just-saved file is expected as the first entry of the recent-file list, shown with the
    // platform's native separators.
    QVERIFY(ClickMenuItem(App().Frame(), "&File", "&1 " + QDir::toNativeSeparators(path)));
    FramesApp::Settle();
    QVERIFY(App().Document());
    QVERIFY(Doc().GetCurrentStructure() == saved);
    QVERIFY(!Doc().IsModified());
    QCOMPARE(CopiedReport(App()), report);

    // Saved again unchanged, the file keeps every byte.
    QVERIFY(ActivateWindowFromMenu<CSplitterFrame>(App().Frame()));
    // Ctrl+S writes to the same path; an unchanged bridge must produce exactly the bytes of the
    // first save.
    KeyToFrame(App().Frame(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(document_test::ReadBytes(path.toStdString()), bytes);
    FRAMES_CHECK_NO_PROBLEMS(App());
}

TOLVAN_QTEST_MAIN(WorkflowTest)
#include "WorkflowTest.moc"

// The road page in the bridge property sheet, driven with clicks and keys: what it shows, the
// rows of each method, the live check from the edits and the cells, leaving a page that fails,
// the row buttons, point files and the last page of the new-bridge wizard.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "FramesTestSupport.h"
#include "WidgetTestSupport.h"
#include "assessment/Load.h"
#include "gui/frames/ActionTable.h"
#include "gui/pages/PropertySheetPages.h"
#include "gui/shared/BasePropertyPage.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableListCtrl.h"
#include "model/Structure.h"
#include "support/GridTestSupport.h"
#include "support/QtTestMain.h"
#include "support/StagedBridge.h"
#include "support/TestBridges.h"

using namespace widget_test;

class PagesRoadTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheRoadOfTheBridge();
    void methodButtonsGiveTheirRows_data();
    void methodButtonsGiveTheirRows();
    void editsAreCheckedAsTheyAreTyped();
    void cellsAreCheckedAsTheyAreTyped();
    void cancelledPointLeavesTheDocument();
    void eachMethodKeepsItsRows();
    void leavingWithAFailingCheckKeepsThePage_data();
    void leavingWithAFailingCheckKeepsThePage();
    void rowButtonsInsertAndDeleteAroundTheCurrentRow();
    void pointFiles_data();
    void pointFiles();
    void wizardEndsOnTheRoadPage();
    void wizardRefusesARoadUnderTheArch();
};

namespace {

const Polyline LINEAR_ROAD = {{-900000, 3000}, {0, 3200}, {900000, 3100}};

// The single-arch example with a piecewise-linear road of these points across its masonry.
void SetRoad(CTolvanDoc& document, RoadMethod method, const Polyline& points)
{
    CStructure edited = document.GetCurrentStructure();
    edited.SetRoad(method, points, static_cast<int>(points.size()), 150, 23.0, 40, 18.5);
    edited.SetAvailableWidth(6000);
    StageBridge(document, edited);
}

CTableListCtrl& Grid(QWidget& sheet)
{
    return *Child<CTableListCtrl>(sheet, "roadGrid");
}

std::vector<std::string> Rows(QWidget& sheet)
{
    return RowTexts(Grid(sheet).Grid());
}

QLabel* ErrorLabel(CMultiPropSheet& sheet)
{
    return widget_test::ErrorLabel(sheet, PROPERTY_PAGE_ROAD);
}

// The label's text when shown, empty when hidden.
QString LabelShown(CMultiPropSheet& sheet)
{
    return ErrorLabel(sheet)->isVisible() ? ErrorLabel(sheet)->text() : QString();
}

void Click(QWidget& sheet, const char* button)
{
    QTest::mouseClick(Child<QAbstractButton>(sheet, button), Qt::LeftButton);
}

// The road grid's open text editor, or null.
CMyInPlaceEdit* OpenEditor(QWidget& sheet)
{
    return widget_test::OpenEditor<CMyInPlaceEdit>(Grid(sheet));
}

// The edit's text deleted and the new one typed.
void Type(QWidget& sheet, const char* edit, const QString& text)
{
    TypeInto(*Child<QLineEdit>(sheet, edit), text);
}

// The cell's editor opened with a click, its text replaced by typing and the edit ended.
void TypeInCell(QWidget& sheet, int row, int column, const QString& text)
{
    ClickCell(Grid(sheet), row, column);
    CMyInPlaceEdit* editor = OpenEditor(sheet);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// The sheet of the single-arch example on the road page, its road set first.
struct RoadSheet {
    explicit RoadSheet(RoadMethod method = RoadMethod::MultiPointLinear,
                       const Polyline& points = LINEAR_ROAD)
    {
        if (app.Started())
            SetRoad(document(), method, points);
    }
    CTolvanDoc& document() { return *app.Document(); }
    const CStructure& structure() { return document().GetCurrentStructure(); }
    bool Open()
    {
        if (!app.Started())
            return false;
        sheet = std::make_unique<CMultiPropSheet>(
            document(),
            BridgePropertyPages(document().GetMessages(), IgnoreAddress, app.Script().Runner()),
            PROPERTY_PAGE_ROAD, false, &app.Frame());
        return Shown(*sheet);
    }

    FramesApp app{"single-arch.brg"};
    std::unique_ptr<CMultiPropSheet> sheet;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<std::string>)

void PagesRoadTest::showsTheRoadOfTheBridge()
{
    RoadSheet road;
    QVERIFY(road.Open());
    CMultiPropSheet& sheet = *road.sheet;
    QCOMPARE(sheet.windowTitle(), QString("Road"));
    QVERIFY(Child<QRadioButton>(sheet, "linearRadio")->isChecked());
    const auto* methods =
        qobject_cast<QGroupBox*>(Child<QRadioButton>(sheet, "linearRadio")->parent());
    QVERIFY(methods);
    QCOMPARE(methods->title(), QString("Road specification method"));
    const std::pair<const char*, const char*> edits[] = {
        {"surfacingDepthEdit", "150"},     {"overlayDepthEdit", "40"},
        {"surfacingUnitWeightEdit", "23"}, {"overlayUnitWeightEdit", "18.5"},
        {"availableWidthEdit", "6000"},
    };
    for (const auto& [name, text] : edits)
        QCOMPARE(Child<QLineEdit>(sheet, name)->text(), QString(text));
    QCOMPARE(Rows(sheet),
             (std::vector<std::string>{"1 -900000 3000", "2 0 3200", "3 900000 3100"}));
    QAbstractItemModel* model = Grid(sheet).model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Point"));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("Z value [mm]"));
    for (const char* button : {"insertPointAfterButton", "insertPointBeforeButton",
                               "deletePointButton", "loadPointsButton"})
        QVERIFY(Child<QPushButton>(sheet, button)->isEnabled());
    QVERIFY(ErrorLabel(sheet)->isHidden());
    FRAMES_CHECK_NO_PROBLEMS(road.app);
}

void PagesRoadTest::methodButtonsGiveTheirRows_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("method");
    QTest::addColumn<std::vector<std::string>>("rows");
    QTest::newRow("one point keeps the first Z")
        << "onePointRadio" << int(RoadMethod::OnePoint) << std::vector<std::string>{"1 --- 3000"};
    QTest::newRow("two points") << "twoPointRadio" << int(RoadMethod::TwoPoint)
                                << std::vector<std::string>{"1 0 0", "2 0 0"};
    QTest::newRow("three points") << "threePointRadio" << int(RoadMethod::ThreePoint)
                                  << std::vector<std::string>{"1 0 0", "2 0 0", "3 0 0"};
}

// A method chosen shows its rows and is checked at once: the two- and three-point rows of
// zeros are refused, the one-point road is written.
void PagesRoadTest::methodButtonsGiveTheirRows()
{
    QFETCH(QString, radio);
    QFETCH(int, method);
    QFETCH(std::vector<std::string>, rows);
    RoadSheet road;
    QVERIFY(road.Open());
    CMultiPropSheet& sheet = *road.sheet;
    Click(sheet, radio.toLatin1().constData());
    QCOMPARE(Rows(sheet), rows);
    for (const char* button : {"insertPointAfterButton", "insertPointBeforeButton",
                               "deletePointButton", "loadPointsButton"})
        QVERIFY(!Child<QPushButton>(sheet, button)->isEnabled());
    const CRoad& written = *road.structure().GetRoad();
    if (method == int(RoadMethod::OnePoint)) {
        ClickCell(Grid(sheet), 0, 1);
        QVERIFY2(!OpenEditor(sheet), "the one-point X is not an input");
        QVERIFY(ErrorLabel(sheet)->isHidden());
        QCOMPARE(written.GetMethod(), RoadMethod::OnePoint);
        QCOMPARE(written.GetPoints(), (Polyline{{0, 3000}}));
    } else {
        QCOMPARE(LabelShown(sheet), QString("Each X value must be greater than the previous"));
        QCOMPARE(written.GetPoints(), LINEAR_ROAD);
    }
    FRAMES_CHECK_NO_PROBLEMS(road.app);
}

// Loads that need 3000 mm refuse a width of 2999 mm and leave the structure as it was.
void PagesRoadTest::editsAreCheckedAsTheyAreTyped()
{
    RoadSheet road;
    auto load = std::make_unique<CLoad>("lorry", 1, 0.0);
    load->SetMinWidthToCarry(3000);
    road.document().AddActiveLoad(std::move(load));
    QVERIFY(road.Open());
    CMultiPropSheet& sheet = *road.sheet;
    const CStructure before = road.structure();
    Type(sheet, "availableWidthEdit", "2999");
    QCOMPARE(LabelShown(sheet), QString("Enter a valid available width between 3000 and 100000 mm "
                                        "(lower limit set by applied loads)"));
    QVERIFY(road.structure() == before);

    Type(sheet, "overlayDepthEdit", "300");
    QVERIFY(road.structure() == before);
    Type(sheet, "availableWidthEdit", "3000");
    QVERIFY(ErrorLabel(sheet)->isHidden());
    QCOMPARE(road.structure().GetAvailableWidth(), 3000);
    QCOMPARE(road.structure().GetRoad()->GetOverlayDepth(), 300.0);
    FRAMES_CHECK_NO_PROBLEMS(road.app);
}

// Every keystroke in a cell runs the check: a slope of 1001 over 1000 is refused, 1000 over 1000
// accepted; the railway-track flag survives the new road.
void PagesRoadTest::cellsAreCheckedAsTheyAreTyped()
{
    RoadSheet road(RoadMethod::TwoPoint, {{0, 3000}, {1000, 3500}});
    road.document().SetOverlayAsTrack(true);
    QVERIFY(road.Open());
    CMultiPropSheet& sheet = *road.sheet;
    ClickCell(Grid(sheet), 1, 2);
    CMyInPlaceEdit* editor = OpenEditor(sheet);
    QVERIFY(editor);
    QTest::keyClicks(editor, "4001");
    QCOMPARE(LabelShown(sheet), QString("Road slope must be less than 1.00"));
    QCOMPARE(road.structure().GetRoad()->GetPoints(), (Polyline{{0, 3000}, {1000, 3500}}));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, "0");
    QVERIFY(ErrorLabel(sheet)->isHidden());
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(road.structure().GetRoad()->GetPoints(), (Polyline{{0, 3000}, {1000, 4000}}));
    QVERIFY(road.structure().GetRoad()->GetOverlayAsTrack());
    FRAMES_CHECK_NO_PROBLEMS(road.app);
}

// A refused Z, then a Z that passes the check on every keystroke cancelled with Escape: the
// cell shows the refused text again and the document holds the road of before.
void PagesRoadTest::cancelledPointLeavesTheDocument()
{
    RoadSheet road;
    QVERIFY(road.Open());
    CMultiPropSheet& sheet = *road.sheet;
    const CStructure before = road.structure();
    TypeInCell(sheet, 0, 2, "3400.5");
    QCOMPARE(LabelShown(sheet), QString("Enter a valid integer for road point 1 z value"));
    ClickCell(Grid(sheet), 0, 2);
    CMyInPlaceEdit* editor = OpenEditor(sheet);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, "4600");
    QCOMPARE(road.structure().GetRoad()->GetPoints().front(), CDoublePoint(-900000, 4600));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(Rows(sheet).front(), std::string("1 -900000 3400.5"));
    QVERIFY(road.structure() == before);
    FRAMES_CHECK_NO_PROBLEMS(road.app);
}

// Nine points, then Two-point and back with the arrow keys past Three-point and the spline:
// the nine points come back, the document keeps its road, and OK writes it.
void PagesRoadTest::eachMethodKeepsItsRows()
{
    Polyline nine;
    for (int i = 0; i < 9; ++i)
        nine.emplace_back(-900000 + i * 225000, 3000 + 20 * i);
    RoadSheet road(RoadMethod::MultiPointLinear, nine);
    QVERIFY(road.Open());
    CMultiPropSheet& sheet = *road.sheet;
    const CStructure before = road.structure();
    const std::vector<std::string> rows = Rows(sheet);
    QCOMPARE(rows.size(), std::size_t(9));
    Click(sheet, "twoPointRadio");
    QCOMPARE(Rows(sheet), (std::vector<std::string>{"1 0 0", "2 0 0"}));
    auto* two = Child<QRadioButton>(sheet, "twoPointRadio");
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : two,
                        Qt::Key_Down);
    QVERIFY(Child<QRadioButton>(sheet, "linearRadio")->isChecked());
    QCOMPARE(Rows(sheet), rows);
    QVERIFY(ErrorLabel(sheet)->isHidden());
    QVERIFY(road.structure() == before);
    Click(sheet, "okButton");
    QCOMPARE(road.structure().GetRoad()->GetMethod(), RoadMethod::MultiPointLinear);
    QCOMPARE(road.structure().GetRoad()->GetPoints(), nine);
    FRAMES_CHECK_NO_PROBLEMS(road.app);
}

void PagesRoadTest::leavingWithAFailingCheckKeepsThePage_data()
{
    QTest::addColumn<QString>("edit"); // empty: the row's X cell
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unit weight") << "overlayUnitWeightEdit"
                                 << "0.5"
                                 << "Enter a valid overlay unit weight between 1.00 and 45.00 "
                                    "kN/m^3";
    QTest::newRow("decreasing X") << ""
                                  << "-900001"
                                  << "X value must not decrease";
}

// The final check on a tab change shows a box, keeps the page and gives the fault the focus;
// the structure keeps its road.
void PagesRoadTest::leavingWithAFailingCheckKeepsThePage()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(QString, message);
    RoadSheet road;
    QVERIFY(road.Open());
    CMultiPropSheet& sheet = *road.sheet;
    if (edit.isEmpty())
        TypeInCell(sheet, 1, 1, text);
    else
        Type(sheet, edit.toLatin1().constData(), text);
    QCOMPARE(LabelShown(sheet), message);
    const CStructure before = road.structure();
    road.app.Script().ExpectMessage(message);
    ClickTab(sheet, PROPERTY_PAGE_DETAILS);
    QCOMPARE(sheet.GetActiveIndex(), int(PROPERTY_PAGE_ROAD));
    if (edit.isEmpty()) {
        CMyInPlaceEdit* editor = OpenEditor(sheet);
        QVERIFY(editor);
        QCOMPARE(Grid(sheet).Grid().GetCurrentCell(), CCellID(1, 1));
    } else {
        QLineEdit* line = Child<QLineEdit>(sheet, edit.toLatin1().constData());
        QCOMPARE(line->selectedText(), text);
        QCOMPARE(QApplication::focusWidget(), line);
    }
    QVERIFY(road.structure() == before);
    FRAMES_CHECK_NO_PROBLEMS(road.app);
}

void PagesRoadTest::rowButtonsInsertAndDeleteAroundTheCurrentRow()
{
    RoadSheet road;
    QVERIFY(road.Open());
    CMultiPropSheet& sheet = *road.sheet;
    ClickCell(Grid(sheet), 0, 0);
    Click(sheet, "insertPointAfterButton");
    QCOMPARE(Rows(sheet),
             (std::vector<std::string>{"1 -900000 3000", "2 0 0", "3 0 3200", "4 900000 3100"}));
    CMyInPlaceEdit* editor = OpenEditor(sheet);
    QVERIFY2(editor, "the new row's X is being edited");
    QCOMPARE(Grid(sheet).Grid().GetCurrentCell(), CCellID(1, 1));
    QCOMPARE(LabelShown(sheet), QString("Road point 2 lies below the extrados of Arch 1: at x = 0 "
                                        "mm the road surface is at 40 mm, the extrados at 813 mm. "
                                        "Raise the road."));
    QTest::keyClicks(editor, "-1000");
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(ErrorLabel(sheet)->isHidden());
    QCOMPARE(road.structure().GetRoad()->GetPoints(),
             (Polyline{{-900000, 3000}, {-1000, 0}, {0, 3200}, {900000, 3100}}));

    Click(sheet, "deletePointButton");
    QCOMPARE(Rows(sheet),
             (std::vector<std::string>{"1 -900000 3000", "2 0 3200", "3 900000 3100"}));
    QCOMPARE(Grid(sheet).Grid().GetCurrentRow(), 1);
    QCOMPARE(road.structure().GetRoad()->GetPoints(), LINEAR_ROAD);
    FRAMES_CHECK_NO_PROBLEMS(road.app);
}

void PagesRoadTest::pointFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // written when not empty
    QTest::addColumn<QString>("message");
    QTest::addColumn<std::vector<std::string>>("rows");
    QTest::addColumn<double>("firstX"); // of the road afterwards
    const std::vector<std::string> unchanged = {"1 -900000 3000", "2 0 3200", "3 900000 3100"};
    QTest::newRow("skipped lines")
        << "road.csv"
        << QByteArray("# surveyed levels\n-2000, 2950\n\n4000;3150\n12500\n"
                      "10000\t3050\n")
        << "There were errors in the file and one or more lines were skipped"
        << std::vector<std::string>{"1 -2000 2950", "2 4000 3150", "3 10000 3050"} << -2000.0;
    QTest::newRow("folder") << "folder" << QByteArray()
                            << "The file could not be opened. Is it opened in another program?"
                            << unchanged << -900000.0;
    QTest::newRow("missing") << "missing.csv" << QByteArray()
                             << "The file could not be opened. Is it opened in another program?"
                             << unchanged << -900000.0;
    QTest::newRow("17 MiB") << "large.csv" << QByteArray(17 * 1024 * 1024, '1')
                            << "The file is too large to read (more than 16 MB)." << unchanged
                            << -900000.0;
}

// A file read gives its rows, numbered as the page numbers them when it opens again, and is
// checked; a file that cannot be read leaves the rows and the road.
void PagesRoadTest::pointFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(std::vector<std::string>, rows);
    QFETCH(double, firstX);
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    if (file == "folder")
        QVERIFY(QDir(folder.path()).mkdir(file));
    if (!content.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
    }
    RoadSheet road;
    QVERIFY(road.Open());
    CMultiPropSheet& sheet = *road.sheet;
    ChooseFile(road.app.Script(), path);
    road.app.Script().ExpectMessage(message);
    Click(sheet, "loadPointsButton");
    QCOMPARE(Rows(sheet), rows);
    QVERIFY(ErrorLabel(sheet)->isHidden());
    QCOMPARE(road.structure().GetRoad()->GetPointCount(), int(rows.size()));
    QCOMPARE(road.structure().GetRoad()->GetPoints().front().x, firstX);
    Click(sheet, "okButton");
    QVERIFY(road.Open());
    QCOMPARE(Rows(*road.sheet), rows);
    FRAMES_CHECK_NO_PROBLEMS(road.app);
}

// The road page as the last page of the new-bridge wizard: Back and Finish, and a Finish that
// runs the final check; only accepted values are written (each keystroke is checked).
void PagesRoadTest::wizardEndsOnTheRoadPage()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    CMultiPropSheet sheet(
        document, BridgePropertyPages(document.GetMessages(), IgnoreAddress, app.Script().Runner()),
        PROPERTY_PAGE_ROAD, true, &app.Frame());
    QVERIFY(Shown(sheet));
    QCOMPARE(sheet.GetActiveIndex(), int(PROPERTY_PAGE_ROAD));
    QVERIFY(Child<QPushButton>(sheet, "backButton")->isEnabled());
    QVERIFY(!Child<QPushButton>(sheet, "nextButton")->isEnabled());
    Type(sheet, "surfacingDepthEdit", "5001");
    app.Script().ExpectMessage("Enter a valid surfacing depth between 0 and 5000 mm");
    Click(sheet, "finishButton");
    QVERIFY(sheet.isVisible());
    QCOMPARE(document.GetCurrentStructure().GetRoad()->GetSurfacingDepth(), 500.0);
    Type(sheet, "surfacingDepthEdit", "120");
    Click(sheet, "finishButton");
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    const CStructure& structure = document.GetCurrentStructure();
    QVERIFY(structure.GetRoad());
    QCOMPARE(structure.GetRoad()->GetMethod(), RoadMethod::OnePoint);
    QCOMPARE(structure.GetRoad()->GetSurfacingDepth(), 120.0);
    QCOMPARE(structure.GetAvailableWidth(), 2500);
    QVERIFY(!document.IsPropertySheetOpen());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// The wizard's one-point road at level 0 runs under the arch, whose extrados rises to 2450 mm:
// Finish shows why and keeps the page; a level typed above the crown finishes.
void PagesRoadTest::wizardRefusesARoadUnderTheArch()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    StageBridge(document, *test_bridges::SingleArchBridge(false));
    CMultiPropSheet sheet(
        document, BridgePropertyPages(document.GetMessages(), IgnoreAddress, app.Script().Runner()),
        PROPERTY_PAGE_ROAD, true, &app.Frame());
    QVERIFY(Shown(sheet));
    QCOMPARE(Rows(sheet), std::vector<std::string>{"1 --- 0"});
    const QString message = "The road surface runs below the extrados of Arch 1 at x = 4000 mm: "
                            "the road surface is at 0 mm, the extrados at 2450 mm. Raise the road.";
    app.Script().ExpectMessage(message);
    Click(sheet, "finishButton");
    QVERIFY(sheet.isVisible());
    QCOMPARE(LabelShown(sheet), message);
    QVERIFY(!document.GetCurrentStructure().GetRoad());

    TypeInCell(sheet, 0, 2, "3000");
    QVERIFY(ErrorLabel(sheet)->isHidden());
    Click(sheet, "finishButton");
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(document.GetCurrentStructure().GetRoad()->GetPoints(), (Polyline{{0, 3000}}));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(PagesRoadTest)
#include "PagesRoadTest.moc"

// The arches page driven with clicks and keys: a bridge typed into the arch table, and a row
// that fails its check when the page is left.
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "FramesTestSupport.h"
#include "WidgetTestSupport.h"
#include "gui/pages/PropertySheetPages.h"
#include "gui/shared/BasePropertyPage.h"
#include "gui/shared/HyperlinkStatic.h"
#include "gui/shared/InPlaceList.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableListCtrl.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "model/Arch.h"
#include "model/Pier.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"
#include "support/StagedBridge.h"
#include "support/TestBridges.h"

using namespace widget_test;

// Each private slot is run by QtTest as one test; every slot builds its own app, document and
// sheet, so no state carries from one test to the next.
class PagesArchesTest : public QObject {
    Q_OBJECT

private slots:
    void typedBridgeIsTheBridgeBuiltDirectly();
    void failingRowKeepsThePageWithTheEditorOnTheBadCell();
    void skewControlsAndTheirDocumentation();
    void trueShapeOpensTheMeasuredShapeDialogAfterTheChoice();
    void shortenedSpanKeepsThePierFillingItsGap();
    void refusedSkewAngleStretchesNoSpan();
    void refusedOrCancelledCellEditLeavesTheDocument();
    void insertedArchKeepsItsSpringingRing();
    void numberTooLargeForItsCellGetsItsRangeMessage();
};

namespace {

// The arches page of a sheet outside the wizard, shown.
class ArchesSheet {
public:
    // The link callback only records the address in opened and returns true, so a click on the
    // documentation link opens nothing and the test reads the address back. The member opened is
    // declared before sheet, so it is built before, and destroyed after, the sheet whose callback
    // writes into it.
    ArchesSheet(CTolvanDoc& document, const DialogRunner& runDialog, QWidget* parent)
        : sheet(document,
                BridgePropertyPages(
                    document.GetMessages(),
                    [this](const std::string& address) {
                        opened.push_back(address);
                        return true;
                    },
                    runDialog),
                PROPERTY_PAGE_ARCHES, false, parent)
    {
        sheet.show();
        // QVERIFY in a constructor only returns from the constructor, so on failure the object
        // exists with grid still null and the failure stays recorded for the running test.
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        grid = sheet.findChild<CTableListCtrl*>(QStringLiteral("archGrid"));
        QVERIFY(grid);
    }

    // Null when no cell is being edited; tests use that to see that an edit has ended or been
    // reopened.
    CMyInPlaceEdit* Editor() const { return OpenEditor<CMyInPlaceEdit>(*grid); }
    // From the clicked cell on, each text typed into the next enabled cell after a Tab; Return
    // ends the last.
    void TypeRow(int row, int column, const QStringList& texts)
    {
        // With texts {"1000"} only Return is pressed; with five texts four Tabs and then a Return,
        // each Tab moving the editor to the next enabled cell.
        ClickCell(*grid, row, column);
        for (int n = 0; n < texts.size(); ++n) {
            CMyInPlaceEdit* editor = Editor();
            QVERIFY(editor);
            QTest::keyClicks(editor, texts[n]);
            QTest::keyClick(editor, n + 1 < texts.size() ? Qt::Key_Tab : Qt::Key_Return);
        }
    }
    // One Down then Return picks the shape listed just below the current one, so a Circular row
    // becomes Elliptic.
    void ChooseNextShape(int row)
    {
        ClickCell(*grid, row, ArchShapeColumn);
        // The in-place list lives under the grid's viewport, not under the grid itself, so it is
        // searched for there.
        CInPlaceList* list = grid->viewport()->findChild<CInPlaceList*>();
        QVERIFY(list);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }
    void Press(const char* button)
    {
        QTest::mouseClick(sheet.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    std::string Text(int row, int column) const
    {
        return grid->Grid().GetFullCellText(row, column);
    }
    // The page's error label as widget_test finds it by the arches page's index.
    QLabel* ErrorLabel() { return widget_test::ErrorLabel(sheet, PROPERTY_PAGE_ARCHES); }

    std::vector<std::string> opened;
    CMultiPropSheet sheet;
    CTableListCtrl* grid = nullptr;
};

// The arches page open on a document of this structure, and the structure as it opened.
struct ArchesDocument {
    // The copy in before is taken after staging, so tests compare the document with the staged
    // bridge, not an empty one. The page is only built when the app started; tests check open.page
    // to learn that. The app is declared first, so the page goes before the document and the app.
    explicit ArchesDocument(const CStructure& structure)
    {
        StageBridge(document, structure);
        before = document.GetCurrentStructure();
        if (app.Started())
            page.emplace(document, app.Script().Runner(), &app.Frame());
    }
    const CStructure& Current() const { return document.GetCurrentStructure(); }

    FramesApp app;
    CTolvanDoc document;
    CStructure before;
    std::optional<ArchesSheet> page;
};

// Every coordinate must agree to within 1e-9; two empty outlines count as different, so arches
// without built geometry cannot pass as equal.
bool SamePoints(const Polyline& a, const Polyline& b)
{
    if (a.size() != b.size() || a.empty())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x - b[i].x) > 1e-9 || std::abs(a[i].y - b[i].y) > 1e-9)
            return false;
    return true;
}

// The masonry values of a new bridge's arch, which the page writes into every arch.
CArch NewArch()
{
    // A structure with one added arch gives the default strength and unit weight the page uses for
    // every new arch.
    CStructure s;
    s.AddArch();
    return *s.GetArch(0);
}

// Circular 10000 x 3000, elliptic 8000 x 2500 and elliptic 6000 x 2000 on piers of 1000 and
// 1500 mm; the first pier as the page makes it for a bridge without piers.
CStructure ThreeSpans()
{
    // Left springings: the first arch starts at 0; span 10000 plus pier 1000 puts the second at
    // 11000; 11000 + 8000 + 1500 puts the third at 20500, the values the typed grid shows.
    const CArch arch = NewArch();
    CStructure s;
    const auto add = [&](int i, ArchShape shape, double x, double span, double rise) {
        s.InsertArch(i - 1, false,
                     ArchInputs{.shape = shape,
                                .lhs = CDoublePoint(x, 0),
                                .span = span,
                                .rise = rise,
                                .crownThickness = 500,
                                .springingThickness = 500,
                                .strength = arch.GetStrength(),
                                .unitWeight = arch.GetUnitWeight()});
    };
    add(0, ArchShape::Circular, 0, 10000, 3000);
    add(1, ArchShape::Elliptic, 11000, 8000, 2500);
    add(2, ArchShape::Elliptic, 20500, 6000, 2000);
    s.InsertPier(0, true, 0, 1000, 0, 20.0, 5.0);
    s.InsertPier(0, false, 0, 1500, 0, 20.0, 5.0);
    return s;
}

// Two circular arches of 10000 x 3000 on a pier of 1000 mm, the second where the page puts it
// for the skew angle (10000 / cos 30° = 11547).
CStructure TwoSpans(int skewAngle, double crown = 500, double springing = 500)
{
    const CArch arch = NewArch();
    CStructure s;
    // At 30 degrees the skewed span is 11547 and the 1000 pier makes 12547; any other angle gets
    // the unskewed 10000 + 1000 = 11000.
    const double secondX = skewAngle == 30 ? 12547 : 11000;
    for (int i = 0; i < 2; ++i)
        s.InsertArch(i - 1, false,
                     ArchInputs{.shape = ArchShape::Circular,
                                .lhs = CDoublePoint(i * secondX, 0),
                                .span = 10000,
                                .rise = 3000,
                                .crownThickness = crown,
                                .springingThickness = springing,
                                .strength = arch.GetStrength(),
                                .unitWeight = arch.GetUnitWeight(),
                                .skewAngle = skewAngle});
    s.InsertPier(0, true, 0, 1000, 0, 20.0, 5.0);
    s.SetSkew(skewAngle, SkewMode::CentresOnSquare);
    return s;
}

// The page left for the details tab: the check passes and the document's piers fill the gaps
// between their springings.
void LeaveWithPiersFillingTheirGaps(ArchesSheet& page, const CTolvanDoc& document)
{
    // QCOMPARE and QVERIFY here only return from this helper on failure; the calling test goes on,
    // with the failure recorded.
    ClickTab(page.sheet, PROPERTY_PAGE_DETAILS);
    QCOMPARE(page.sheet.GetActiveIndex(), int(PROPERTY_PAGE_DETAILS));
    // The largest mismatch between a pier's thickness and its springing gap may be at most 0.5.
    QVERIFY(test_bridges::LargestPierGapMismatch(document.GetCurrentStructure()) <= 0.5);
}

// The angle edit's whole text replaced by typing.
void TypeSkewAngle(QLineEdit& angle, const QString& text)
{
    // Ctrl+A selects the whole text first, so the typed text replaces it instead of being added to
    // it.
    QTest::keyClick(&angle, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&angle, text);
}

} // namespace

void PagesArchesTest::typedBridgeIsTheBridgeBuiltDirectly()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    ArchesSheet page(document, app.Script().Runner(), &app.Frame());
    // A document never staged shows one default arch whose shape is Circular.
    QCOMPARE(page.Text(0, ArchShapeColumn), std::string("Circular"));
    // The quarter rise of a circular arch is passed over.
    page.TypeRow(0, SpanColumn, {"10000", "3000", "500", "500", "0"});
    page.Press("insertAfterButton");
    page.TypeRow(1, ArchPierColumn, {"1000"});
    // The left springing follows from the first span and the typed pier: 10000 + 1000 = 11000.
    QCOMPARE(page.Text(1, LhsXColumn), std::string("11000"));
    page.ChooseNextShape(1);
    QCOMPARE(page.Text(1, ArchShapeColumn), std::string("Elliptic"));
    page.TypeRow(1, SpanColumn, {"8000", "2500"});
    page.Press("insertAfterButton");
    page.TypeRow(2, ArchPierColumn, {"1500"});
    page.TypeRow(2, SpanColumn, {"6000", "2000"});
    // 11000 + 8000 span + 1500 pier = 20500.
    QCOMPARE(page.Text(2, LhsXColumn), std::string("20500"));
    QVERIFY(page.ErrorLabel()->isHidden());
    ClickTab(page.sheet, PROPERTY_PAGE_DETAILS);
    QCOMPARE(page.sheet.GetActiveIndex(), int(PROPERTY_PAGE_DETAILS));

    CStructure typed = document.GetCurrentStructure();
    CStructure direct = ThreeSpans();
    // Both structures rebuild their geometry, so the intrados and extrados compared below come
    // from the same building step.
    typed.RebuildGeometry();
    direct.RebuildGeometry();
    QCOMPARE(typed.GetArchCount(), 3);
    QCOMPARE(typed.GetPierCount(), 2);
    for (int i = 0; i < 3; ++i) {
        const CArch& a = *typed.GetArch(i);
        const CArch& b = *direct.GetArch(i);
        QCOMPARE(a.GetShape(), b.GetShape());
        QCOMPARE(a.GetLHS(), b.GetLHS());
        QCOMPARE(a.GetSpan(), b.GetSpan());
        QCOMPARE(a.GetRise(), b.GetRise());
        QCOMPARE(a.GetStrength(), b.GetStrength());
        // The message names the arch index, so a failing comparison says which arch differs.
        QVERIFY2(SamePoints(a.GetIntrados(), b.GetIntrados()), qPrintable(QString::number(i)));
        QVERIFY2(SamePoints(a.GetExtrados(), b.GetExtrados()), qPrintable(QString::number(i)));
    }
    for (int i = 0; i < 2; ++i)
        QCOMPARE(typed.GetPier(i).GetThickness(), direct.GetPier(i).GetThickness());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void PagesArchesTest::failingRowKeepsThePageWithTheEditorOnTheBadCell()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    ArchesSheet page(*app.Document(), app.Script().Runner(), &app.Frame());
    // Left springing 100 for the second arch lies inside the first arch, so the check refuses it.
    page.TypeRow(1, LhsXColumn, {"100"});
    const QString message = "LHS:x value in Arch 2 must be >= ";
    QVERIFY(page.ErrorLabel()->isVisible());
    QVERIFY(page.ErrorLabel()->text().startsWith(message));
    // Return closed the editor even though the value was refused.
    QVERIFY(!page.Editor());

    // The message is expected before the tab click, since the box opens during that click.
    app.Script().ExpectMessage(message);
    ClickTab(page.sheet, PROPERTY_PAGE_DETAILS);
    QCOMPARE(page.sheet.GetActiveIndex(), int(PROPERTY_PAGE_ARCHES));
    QVERIFY(page.ErrorLabel()->text().startsWith(message));
    CMyInPlaceEdit* editor = page.Editor();
    QVERIFY(editor);
    // Leaving the page reopens the editor on the refused cell, its text kept.
    QCOMPARE(QPoint(editor->Row(), editor->Column()), QPoint(1, int(LhsXColumn)));
    QCOMPARE(editor->text(), QString("100"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// The dialog opens once the list's event is over; its Cancel leaves the arch without data.
void PagesArchesTest::trueShapeOpensTheMeasuredShapeDialogAfterTheChoice()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    StageBridge(document, ThreeSpans());
    ArchesSheet page(document, app.Script().Runner(), &app.Frame());
    // The measured-shape dialog is answered with Rejected, as a Cancel by the user.
    app.Script().OnDialog("CTrueShapeSingleDlg", [](QDialog&) { return int(QDialog::Rejected); });
    ClickCell(*page.grid, 1, ArchShapeColumn);
    CInPlaceList* list = page.grid->viewport()->findChild<CInPlaceList*>();
    QVERIFY(list);
    // Four Downs from the second arch's Elliptic land on True shape.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(page.Text(1, ArchShapeColumn), std::string("True shape"));
    // Right after Return the dialog has not opened yet; QTRY_COMPARE lets the event loop run until
    // it has, up to its timeout.
    QCOMPARE(app.Script().Count("CTrueShapeSingleDlg"), 0);
    QTRY_COMPARE(app.Script().Count("CTrueShapeSingleDlg"), 1);
    QCOMPARE(page.ErrorLabel()->text(), QString("Please add True shape data for arch 2"));
    QVERIFY(!document.GetCurrentStructure().GetArch(1)->GetTrueShapeData());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// The second arch moves with the end of the first: the pier keeps its top of 1000 mm and the
// springings stay 1000 mm apart.
void PagesArchesTest::shortenedSpanKeepsThePierFillingItsGap()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    StageBridge(document, TwoSpans(0));
    ArchesSheet page(document, app.Script().Runner(), &app.Frame());
    page.TypeRow(0, SpanColumn, {"8000"});
    // The second arch follows the shortened first: 8000 span + 1000 pier = 9000.
    QCOMPARE(page.Text(1, LhsXColumn), std::string("9000"));
    QCOMPARE(page.Text(1, ArchPierColumn), std::string("1000"));
    LeaveWithPiersFillingTheirGaps(page, document);
    QCOMPARE(document.GetCurrentStructure().GetArch(0)->GetSpan(), 8000.0);
    QCOMPARE(document.GetCurrentStructure().GetPier(0).GetThickness(), 1000.0);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Typing 80 passes through 8, which is accepted (10000 / cos 8° = 10098); 80 is refused and
// takes back what 8 laid out, so the pier typed next starts from the span of 30°.
void PagesArchesTest::refusedSkewAngleStretchesNoSpan()
{
    ArchesDocument open(TwoSpans(30));
    QVERIFY(open.page);
    ArchesSheet& page = *open.page;
    CTolvanDoc& document = open.document;
    auto* angle = page.sheet.findChild<QLineEdit*>(QStringLiteral("skewEdit"));
    // 10000 / cos 30° = 11547 plus the 1000 pier.
    QCOMPARE(page.Text(1, LhsXColumn), std::string("12547"));

    TypeSkewAngle(*angle, "8");
    // 10098 for 8 degrees plus the 1000 pier gives 11098.
    QCOMPARE(page.Text(1, LhsXColumn), std::string("11098"));
    QTest::keyClicks(angle, "0");
    QCOMPARE(page.ErrorLabel()->text(), QString("Enter a valid skew between 0 and 60 degrees"));
    QCOMPARE(page.Text(1, LhsXColumn), std::string("12547"));
    // The refused 80 took back what 8 wrote, so the document equals the staged bridge.
    QVERIFY(open.Current() == open.before);
    page.TypeRow(1, ArchPierColumn, {"1200"});
    // 11547 for 30 degrees plus the 1200 pier typed.
    QCOMPARE(page.Text(1, LhsXColumn), std::string("12747"));
    const CStructure& current = document.GetCurrentStructure();
    QCOMPARE(current.GetSkewAngle(), 30);
    // While the angle edit shows a refused value, the typed pier stays in the grid and the
    // document keeps 1000.
    QCOMPARE(current.GetPier(0).GetThickness(), 1000.0);

    // Typing 30 again clears the error; the pier of 1200 reaches the document when the page is
    // left.
    TypeSkewAngle(*angle, "30");
    QVERIFY(page.ErrorLabel()->isHidden());
    QCOMPARE(page.Text(1, LhsXColumn), std::string("12747"));
    LeaveWithPiersFillingTheirGaps(page, document);
    QCOMPARE(current.GetSkewAngle(), 30);
    QCOMPARE(current.GetPier(0).GetThickness(), 1200.0);
    FRAMES_CHECK_NO_PROBLEMS(open.app);
}

// Each edit passes through texts that the check accepts and writes, then ends refused or with
// Escape: the document is as before, and so is the cell named.
void PagesArchesTest::refusedOrCancelledCellEditLeavesTheDocument()
{
    // The name labels QVERIFY2 failures; cell and text give the grid cell checked after the edit
    // and the text it must still show.
    struct Case {
        const char* name;
        std::function<void(ArchesSheet&)> edit;
        CCellID cell;
        const char* text;
    };
    const auto typeSpan = [](ArchesSheet& page, const char* text, Qt::Key end) {
        ClickCell(*page.grid, 0, SpanColumn);
        QTest::keyClicks(page.Editor(), text);
        QTest::keyClick(page.Editor(), end);
    };
    const Case cases[] = {
        {"span above the bound ended with Return",
         [&](ArchesSheet& page) { typeSpan(page, "9999999", Qt::Key_Return); },
         {1, LhsXColumn},
         "12547"},
        {"span typed over a refused one, then Escape",
         [&](ArchesSheet& page) {
             // The second click finds the refused span still in its cell; typing 8000 and then
             // Escape must not leave any earlier accepted value behind.
             typeSpan(page, "9999999", Qt::Key_Return);
             typeSpan(page, "8000", Qt::Key_Escape);
         },
         {1, LhsXColumn},
         "12547"},
        {"a click after a refused Flat choice",
         [](ArchesSheet& page) {
             // Four Downs from Circular reach Flat, which the check refuses for these arches.
             ClickCell(*page.grid, 0, ArchShapeColumn);
             CInPlaceList* list = page.grid->viewport()->findChild<CInPlaceList*>();
             for (int step = 0; step < 4; ++step)
                 QTest::keyClick(list, Qt::Key_Down);
             QTest::keyClick(list, Qt::Key_Return);
             QCOMPARE(page.Text(0, ArchShapeColumn), std::string("Flat"));
             ClickCell(*page.grid, 0, CrownThicknessColumn);
             ClickCell(*page.grid, 1, ArchNumberColumn);
         },
         {0, SpringingThicknessColumn},
         "550"},
    };
    for (const Case& c : cases) {
        // Each case starts on a fresh document with crown 450 and springing 550, so a cell that
        // copied the crown ring into the springing would show 450.
        ArchesDocument open(TwoSpans(30, 450, 550));
        QVERIFY(open.page);
        c.edit(*open.page);
        QVERIFY2(open.page->ErrorLabel()->isVisible(), c.name);
        QVERIFY2(open.Current() == open.before, c.name);
        QCOMPARE(open.page->Text(c.cell.row, c.cell.col), std::string(c.text));
        FRAMES_CHECK_NO_PROBLEMS(open.app);
    }
}

// A copy of an arch whose springing ring differs from its crown ring: a click through its crown
// cell, or its crown typed again, changes nothing.
void PagesArchesTest::insertedArchKeepsItsSpringingRing()
{
    // Two ways of passing through the new arch's crown cell: a click in and out, and the same
    // crown typed again.
    const std::function<void(ArchesSheet&)> edits[] = {
        [](ArchesSheet& page) {
            ClickCell(*page.grid, 1, CrownThicknessColumn);
            ClickCell(*page.grid, 0, ArchNumberColumn);
        },
        [](ArchesSheet& page) { page.TypeRow(1, CrownThicknessColumn, {"450"}); },
    };
    for (const auto& edit : edits) {
        FramesApp app("single-arch.brg");
        QVERIFY(app.Started());
        // The ring is changed on a copy and staged, so the page opens on an arch whose springing,
        // 550, differs from its crown, 450.
        CStructure ringed = app.Document()->GetCurrentStructure();
        ringed.GetArch(0)->SetCrownThickness(450);
        ringed.GetArch(0)->SetSpringingThickness(550);
        StageBridge(*app.Document(), ringed);
        ArchesSheet page(*app.Document(), app.Script().Runner(), &app.Frame());
        page.Press("insertAfterButton");
        QVERIFY(page.ErrorLabel()->isHidden());
        // The snapshot is taken after insertion, so each edit is compared with the two-arch
        // bridge, not the opened one.
        const CStructure inserted = app.Document()->GetCurrentStructure();
        QCOMPARE(inserted.GetArchCount(), 2);
        edit(page);
        QCOMPARE(page.Text(1, SpringingThicknessColumn), std::string("550"));
        QVERIFY(app.Document()->GetCurrentStructure() == inserted);
        FRAMES_CHECK_NO_PROBLEMS(app);
    }
}

// A number that overflows the readers is above the cell's bound: the live check says so, and
// leaving the page shows it in a box with the editor back on the cell.
void PagesArchesTest::numberTooLargeForItsCellGetsItsRangeMessage()
{
    struct Case {
        int column;
        const char* message;
    };
    const Case cases[] = {
        {SpanColumn, "Enter a Span less than 1000000"},
        {RiseColumn, "Enter a Rise less than 100000"},
        {CrownThicknessColumn, "Enter a Ring Thickness less than 10000"},
    };
    for (const Case& c : cases) {
        ArchesDocument open(TwoSpans(0));
        QVERIFY(open.page);
        ArchesSheet& page = *open.page;
        ClickCell(*page.grid, 0, c.column);
        // Fourteen nines are too many for the readers of any of these cells.
        QTest::keyClicks(page.Editor(), "99999999999999");
        // Tab ends the edit and runs the live check.
        QTest::keyClick(page.Editor(), Qt::Key_Tab);
        QCOMPARE(page.ErrorLabel()->text(), QString(c.message));

        // Expected before the click, as the box opens while the tab is being changed.
        open.app.Script().ExpectMessage(c.message);
        ClickTab(page.sheet, PROPERTY_PAGE_DETAILS);
        QCOMPARE(page.sheet.GetActiveIndex(), int(PROPERTY_PAGE_ARCHES));
        CMyInPlaceEdit* editor = page.Editor();
        QVERIFY(editor);
        QCOMPARE(QPoint(editor->Row(), editor->Column()), QPoint(0, c.column));
        // The reopened editor keeps the overflowing text for the user to correct.
        QCOMPARE(editor->text(), QString("99999999999999"));
        QVERIFY(open.Current() == open.before);
        FRAMES_CHECK_NO_PROBLEMS(open.app);
    }
}

// A skewed bridge shows its angle, mode and the documentation link; the link opens the
// configured article; unchecking the skew hides them and writes angle 0 on leaving.
void PagesArchesTest::skewControlsAndTheirDocumentation()
{
    FramesApp app;
    QVERIFY(app.Started());
    // The endpoint is written into the settings of the services the document is built with, so the
    // page's link reads this address.
    Services services;
    services.settings->WriteString("Endpoints", "SkewHelp", "https://help.example/article/skew");
    CStructure skewed = ThreeSpans();
    skewed.SetSkew(20, SkewMode::CentresOnSkew);
    CTolvanDoc document(services);
    StageBridge(document, skewed);
    ArchesSheet page(document, app.Script().Runner(), &app.Frame());
    auto* check = page.sheet.findChild<QCheckBox*>(QStringLiteral("skewCheck"));
    auto* angle = page.sheet.findChild<QLineEdit*>(QStringLiteral("skewEdit"));
    auto* mode = page.sheet.findChild<QComboBox*>(QStringLiteral("skewModeCombo"));
    auto* link = page.sheet.findChild<CHyperlinkStatic*>(QStringLiteral("skewLink"));
    QVERIFY(check->isChecked());
    QCOMPARE(angle->text(), QString("20"));
    QVERIFY(angle->isEnabled());
    // The combo shows CentresOnSkew at index 1.
    QCOMPARE(mode->currentIndex(), 1);
    QVERIFY(link->isVisible());
    // The click lands 2 pixels in from the left, halfway down the link's text, so it hits the text
    // itself.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->TextSize().height() / 2));
    // The sheet's callback recorded the address; no browser was started.
    QCOMPARE(page.opened, std::vector<std::string>{"https://help.example/article/skew"});

    // Unchecking sets the angle to 0 on the page at once; the document gets angle 0 only when the
    // page is left.
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!check->isChecked());
    QCOMPARE(angle->text(), QString("0"));
    QVERIFY(!angle->isEnabled());
    QVERIFY(!mode->isEnabled());
    QVERIFY(!link->isVisible());
    ClickTab(page.sheet, PROPERTY_PAGE_DETAILS);
    QCOMPARE(page.sheet.GetActiveIndex(), int(PROPERTY_PAGE_DETAILS));
    QCOMPARE(document.GetCurrentStructure().GetSkewAngle(), 0);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(PagesArchesTest)
#include "PagesArchesTest.moc"

// The piers and backing pages in the property sheet, driven with clicks and keys: a pier row
// typed into the grid with the "same" boxes, "No abutments", a backing row chosen from the
// type list and typed, a refused value keeping the page, and screenshots of both pages
// (screenshots/piers-page.png and screenshots/backing-page.png under the build folder).
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "AppTestSupport.h"
#include "WidgetTestSupport.h"
#include "document/TolvanDoc.h"
#include "gui/pages/BackingPropPage.h"
#include "gui/pages/PiersPropPage.h"
#include "gui/pages/PropertySheetPages.h"
#include "gui/shared/InPlaceList.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableListCtrl.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"
#include "support/StagedBridge.h"
#include "support/TestBridges.h"

using namespace widget_test;

class PagesPiersBackingTest : public QObject {
    Q_OBJECT

private slots:
    void pierRowTypedIntoTheGrid();
    void refusedPierValueKeepsThePage();
    void cellEditEndingRefusedLeavesTheDocument();
    void noAbutmentsDisablesTheirControls();
    void backingRowChosenAndTyped();
    void unchangedPierCellsCopyNothing();
    void unchangedBackingTypeCopiesNothing();
    void noneBackingReopensEqual();
    void screenshots();
};

namespace {

// Three circular spans of 8 m on two piers with fill and a flat-top and a tangential backing;
// the None backings as a stored bridge reads them, of the arches' masonry weight.
CStructure ThreeSpans()
{
    test_bridges::BridgeDescription bridge;
    const test_bridges::ArchDescription span{.span = 8000.0,
                                             .rise = 2000.0,
                                             .crown = 450.0,
                                             .springing = 550.0,
                                             .leftType = BackingType::None,
                                             .leftHeight = 0.0,
                                             .rightType = BackingType::None,
                                             .rightHeight = 0.0,
                                             .backingUnitWeight = 20.0};
    bridge.arches = {span, span, span};
    bridge.piers = {{1000.0, -3000.0, 10}, {1000.0, -2500.0, 0}};
    bridge.withRoad = false;
    std::unique_ptr<CStructure> s = test_bridges::BuildBridge(bridge);
    s->SetBacking(0, BackingType::FlatTop, 1500, 900, 21.0);
    s->SetBacking(5, BackingType::Tangential, 0, 1000, 21.0);
    s->SetSameBackingForAll(false);
    return *s;
}

// The same bridge with every "same ... for all" box checked.
CStructure ThreeSpansSameForAll()
{
    CStructure s = ThreeSpans();
    s.SetSameBaseLevelForAll(true);
    s.SetSameBatterForAll(true);
    s.SetSameBackingForAll(true);
    return s;
}

// The bridge's sheet opened on one page, its message boxes answered by a script.
class Sheet {
public:
    Sheet(const CStructure& bridge, int page)
    {
        StageBridge(document, bridge);
        Show(page);
    }
    // The bridge file opened.
    Sheet(const std::string& file, int page)
    {
        QVERIFY(document.OpenDocumentFile(file));
        Show(page);
    }
    CTableListCtrl* Grid(const char* name) const
    {
        return sheet->findChild<CTableListCtrl*>(QString::fromLatin1(name));
    }
    template <typename Widget>
    Widget* Find(const char* name) const
    {
        return sheet->findChild<Widget*>(QString::fromLatin1(name));
    }
    QLabel* ErrorLabel() const { return widget_test::ErrorLabel(*sheet, sheet->GetActiveIndex()); }
    const CStructure& Current() const { return document.GetCurrentStructure(); }

    ScriptedMessages messages;
    DialogScript& script = messages.Script();
    CTolvanDoc document;
    std::unique_ptr<CMultiPropSheet> sheet;

private:
    void Show(int page)
    {
        sheet = std::make_unique<CMultiPropSheet>(
            document, BridgePropertyPages(document.GetMessages(), IgnoreAddress, script.Runner()),
            page, false);
        sheet->resize(760, 560);
        sheet->show();
        QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
    }
};

#define CHECK_NO_PROBLEMS(s)                                                                       \
    do {                                                                                           \
        const QStringList problems = (s).script.Problems();                                        \
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));                             \
    } while (false)

std::string Text(CTableListCtrl* grid, int row, int column)
{
    return grid->Grid().GetFullCellText(row, column);
}

} // namespace

// Base level and batter typed into the first row, Tab jumping over the disabled thickness; the
// checked "same" boxes copy both into the second row, and every keystroke reaches the document.
void PagesPiersBackingTest::pierRowTypedIntoTheGrid()
{
    Sheet s(ThreeSpans(), PROPERTY_PAGE_PIERS);
    CTableListCtrl* grid = s.Grid("pierGrid");
    QVERIFY(grid && grid->isEnabled());
    QVERIFY(s.Find<QCheckBox>("sameBaseLevelCheck")->isChecked());
    ClickCell(*grid, 0, PierBaseColumn);
    QTest::keyClicks(OpenEditor<CMyInPlaceEdit>(*grid), "-2000");
    QTest::keyClick(OpenEditor<CMyInPlaceEdit>(*grid), Qt::Key_Tab);
    CMyInPlaceEdit* editor = OpenEditor<CMyInPlaceEdit>(*grid);
    QVERIFY(editor);
    QCOMPARE(editor->Column(), int(PierBatterColumn));
    QTest::keyClicks(editor, "12");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(Text(grid, 1, PierBaseColumn), std::string("-2000"));
    QCOMPARE(Text(grid, 1, PierBatterColumn), std::string("12"));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(s.Current().GetPier(i).GetBaseLevel(), -2000.0);
        QCOMPARE(s.Current().GetPier(i).GetBatter(), 12);
    }
    // Without "Same batter for all" the second row's batter is its own.
    ClickIndicator(s.Find<QCheckBox>("sameBatterCheck"));
    ClickCell(*grid, 1, PierBatterColumn);
    QTest::keyClicks(OpenEditor<CMyInPlaceEdit>(*grid), "3");
    QTest::keyClick(OpenEditor<CMyInPlaceEdit>(*grid), Qt::Key_Return);
    QCOMPARE(s.Current().GetPier(0).GetBatter(), 12);
    QCOMPARE(s.Current().GetPier(1).GetBatter(), 3);
    QVERIFY(!s.Current().GetSameBatterForAll());
    QVERIFY(s.ErrorLabel()->isHidden());
    QVERIFY(s.document.IsPropertySheetOpen());
    CHECK_NO_PROBLEMS(s);
}

// A bad cell shows in the label while typing; leaving the page shows it in a box and stays.
void PagesPiersBackingTest::refusedPierValueKeepsThePage()
{
    Sheet s(ThreeSpans(), PROPERTY_PAGE_PIERS);
    CTableListCtrl* grid = s.Grid("pierGrid");
    const CStructure before = s.Current();
    ClickCell(*grid, 0, PierBaseColumn);
    QTest::keyClicks(OpenEditor<CMyInPlaceEdit>(*grid), "1");
    QTest::keyClick(OpenEditor<CMyInPlaceEdit>(*grid), Qt::Key_Return);
    const QString error = "Pier 1 base level must be <= lower springing z value (0 mm)";
    QVERIFY(s.ErrorLabel()->isVisible());
    QCOMPARE(s.ErrorLabel()->text(), error);
    QVERIFY(s.Current() == before);
    s.script.ExpectMessage(error);
    ClickTab(*s.sheet, PROPERTY_PAGE_BACKING);
    QCOMPARE(s.sheet->GetActiveIndex(), int(PROPERTY_PAGE_PIERS));
    // A refused edit gets the focus with its text selected.
    QLineEdit* phi = s.Find<QLineEdit>("fillPhiEdit");
    ClickCell(*grid, 0, PierBaseColumn);
    QTest::keyClicks(OpenEditor<CMyInPlaceEdit>(*grid), "-100");
    QTest::keyClick(OpenEditor<CMyInPlaceEdit>(*grid), Qt::Key_Return);
    QVERIFY(s.ErrorLabel()->isHidden());
    phi->selectAll();
    QTest::keyClicks(phi, "90");
    QCOMPARE(s.ErrorLabel()->text(), QString("Enter a valid fill phi between 0 and 89 degrees"));
    s.script.ExpectMessage("Enter a valid fill phi between 0 and 89 degrees");
    ClickTab(*s.sheet, PROPERTY_PAGE_BACKING);
    QCOMPARE(s.sheet->GetActiveIndex(), int(PROPERTY_PAGE_PIERS));
    QVERIFY(phi->hasFocus());
    QCOMPARE(phi->selectedText(), QString("90"));
    // The "9" typed on the way was accepted.
    QCOMPARE(s.Current().GetFill()->GetAngle(), 9);
    CHECK_NO_PROBLEMS(s);
}

// A cell typed through a value the check accepts and writes to one it refuses: the end of the
// edit gives the document back what it was.
void PagesPiersBackingTest::cellEditEndingRefusedLeavesTheDocument()
{
    const struct {
        int page;
        const char* grid;
        int column;
        const char* accepted;
        const char* message;
    } cases[] = {
        {PROPERTY_PAGE_PIERS, "pierGrid", PierBaseColumn, "-5",
         "Enter a valid integer for Pier 1 base level"},
        {PROPERTY_PAGE_BACKING, "backingGrid", BackingUnitWeightColumn, "25",
         "Enter a valid number for the density"},
    };
    for (const auto& c : cases) {
        Sheet s(ThreeSpans(), c.page);
        CTableListCtrl* grid = s.Grid(c.grid);
        const CStructure before = s.Current();
        ClickCell(*grid, 0, c.column);
        QTest::keyClicks(OpenEditor<CMyInPlaceEdit>(*grid), c.accepted);
        QVERIFY2(!(s.Current() == before), c.grid);
        QTest::keyClicks(OpenEditor<CMyInPlaceEdit>(*grid), "x");
        QTest::keyClick(OpenEditor<CMyInPlaceEdit>(*grid), Qt::Key_Return);
        QCOMPARE(s.ErrorLabel()->text(), QString(c.message));
        QVERIFY2(s.Current() == before, c.grid);
        CHECK_NO_PROBLEMS(s);
    }
}

void PagesPiersBackingTest::noAbutmentsDisablesTheirControls()
{
    Sheet s(ThreeSpans(), PROPERTY_PAGE_PIERS);
    auto* noAbutments = s.Find<QCheckBox>("noAbutmentsCheck");
    QLineEdit* leftBase = s.Find<QLineEdit>("leftBaseEdit");
    QVERIFY(leftBase->isEnabled());
    ClickIndicator(noAbutments);
    for (const char* name :
         {"leftBaseEdit", "rightBaseEdit", "leftThicknessEdit", "rightThicknessEdit",
          "abutmentStrengthEdit", "abutmentUnitWeightEdit"})
        QVERIFY2(!s.Find<QLineEdit>(name)->isEnabled(), name);
    QVERIFY(!s.Current().GetAbutment(0).Exists());
    QVERIFY(!s.Current().GetAbutment(1).Exists());
    ClickIndicator(noAbutments);
    QVERIFY(leftBase->isEnabled());
    QVERIFY(s.Current().GetAbutment(0).Exists());
    CHECK_NO_PROBLEMS(s);
}

// The first row's type chosen with the keys of the in-place list, then its height typed.
void PagesPiersBackingTest::backingRowChosenAndTyped()
{
    Sheet s(ThreeSpans(), PROPERTY_PAGE_BACKING);
    CTableListCtrl* grid = s.Grid("backingGrid");
    QVERIFY(grid->columnWidth(BackingArchColumn) > 0);
    ClickCell(*grid, 0, BackingTypeColumn);
    CInPlaceList* list = OpenEditor<CInPlaceList>(*grid);
    QVERIFY(list);
    QCOMPARE(list->currentText(), QString("Flat-top"));
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(Text(grid, 0, BackingHeightColumn), std::string("---"));
    QVERIFY(grid->Grid().IsCellDisabled(0, BackingHeightColumn));
    QCOMPARE(s.Current().GetBackings()[0]->GetType(), BackingType::None);
    ClickCell(*grid, 0, BackingTypeColumn);
    QTest::keyClick(OpenEditor<CInPlaceList>(*grid), Qt::Key_Down);
    QTest::keyClick(OpenEditor<CInPlaceList>(*grid), Qt::Key_Return);
    QCOMPARE(Text(grid, 0, BackingHeightColumn), std::string("0"));
    QCOMPARE(Text(grid, 0, BackingWidthColumn), std::string("0"));
    QCOMPARE(Text(grid, 0, BackingUnitWeightColumn), std::string("20.00"));
    // A height of 0 lies under the springing corner.
    QVERIFY(s.ErrorLabel()->text().startsWith("The specified backing height 0 is insufficient"));
    QVERIFY(grid->Grid().IsCellError(0, BackingHeightColumn));
    ClickCell(*grid, 0, BackingHeightColumn);
    QTest::keyClicks(OpenEditor<CMyInPlaceEdit>(*grid), "1200");
    QTest::keyClick(OpenEditor<CMyInPlaceEdit>(*grid), Qt::Key_Return);
    QVERIFY(s.ErrorLabel()->isHidden());
    QVERIFY(!grid->Grid().IsCellError(0, BackingHeightColumn));
    const CBacking& backing = *s.Current().GetBackings()[0];
    QCOMPARE(backing.GetType(), BackingType::FlatTop);
    QCOMPARE(backing.GetHeight(), 1200.0);
    QCOMPARE(backing.GetWidth(), 0.0);
    QCOMPARE(backing.GetUnitWeight(), 20.0);
    CHECK_NO_PROBLEMS(s);
}

// Clicks from cell to cell and into an edit change no cell, so nothing is copied; a typed value
// is copied at once, and Escape or the same value typed again gives every row its value back.
void PagesPiersBackingTest::unchangedPierCellsCopyNothing()
{
    Sheet s(ThreeSpansSameForAll(), PROPERTY_PAGE_PIERS);
    CTableListCtrl* grid = s.Grid("pierGrid");
    const CStructure before = s.Current();
    ClickCell(*grid, 0, PierBaseColumn);
    ClickCell(*grid, 0, PierBatterColumn);
    ClickCell(*grid, 0, PierNumberColumn);
    ClickCell(*grid, 0, PierBatterColumn);
    QLineEdit* strength = s.Find<QLineEdit>("pierStrengthEdit");
    QTest::mouseClick(strength, Qt::LeftButton);
    QVERIFY(strength->hasFocus());
    QCOMPARE(Text(grid, 1, PierBaseColumn), std::string("-2500"));
    QCOMPARE(Text(grid, 1, PierBatterColumn), std::string("0"));
    QVERIFY(s.Current() == before);
    ClickCell(*grid, 0, PierBaseColumn);
    QTest::keyClicks(OpenEditor<CMyInPlaceEdit>(*grid), "-2000");
    QCOMPARE(Text(grid, 1, PierBaseColumn), std::string("-2000"));
    QCOMPARE(s.Current().GetPier(1).GetBaseLevel(), -2000.0);
    QTest::keyClick(OpenEditor<CMyInPlaceEdit>(*grid), Qt::Key_Escape);
    QCOMPARE(Text(grid, 0, PierBaseColumn), std::string("-3000"));
    QCOMPARE(Text(grid, 1, PierBaseColumn), std::string("-2500"));
    QVERIFY(s.Current() == before);
    // The same value typed again changes nothing either.
    ClickCell(*grid, 0, PierBatterColumn);
    QTest::keyClicks(OpenEditor<CMyInPlaceEdit>(*grid), "10");
    QTest::keyClick(OpenEditor<CMyInPlaceEdit>(*grid), Qt::Key_Return);
    QCOMPARE(Text(grid, 1, PierBatterColumn), std::string("0"));
    QVERIFY(s.Current() == before);
    QVERIFY(s.ErrorLabel()->isHidden());
    CHECK_NO_PROBLEMS(s);
}

// The type list closed by Escape or by a click elsewhere copies nothing; a type chosen in it
// goes into every row.
void PagesPiersBackingTest::unchangedBackingTypeCopiesNothing()
{
    Sheet s(ThreeSpansSameForAll(), PROPERTY_PAGE_BACKING);
    CTableListCtrl* grid = s.Grid("backingGrid");
    const CStructure before = s.Current();
    const auto types = [grid] {
        std::vector<std::string> texts;
        for (int row = 0; row < grid->Grid().GetRowCount(); ++row)
            texts.push_back(Text(grid, row, BackingTypeColumn));
        return texts;
    };
    const std::vector<std::string> shown = types();
    QCOMPARE(shown.at(0), std::string("Flat-top"));
    QCOMPARE(shown.at(5), std::string("Tangential"));
    ClickCell(*grid, 0, BackingTypeColumn);
    QTest::keyClick(OpenEditor<CInPlaceList>(*grid), Qt::Key_Escape);
    QVERIFY(types() == shown);
    QVERIFY(s.Current() == before);
    ClickCell(*grid, 5, BackingTypeColumn);
    QVERIFY(OpenEditor<CInPlaceList>(*grid));
    ClickCell(*grid, 0, BackingHeightColumn);
    ClickCell(*grid, 0, BackingSideColumn);
    QVERIFY(types() == shown);
    QVERIFY(s.Current() == before);
    ClickCell(*grid, 5, BackingTypeColumn);
    QTest::keyClick(OpenEditor<CInPlaceList>(*grid), Qt::Key_Up);
    QTest::keyClick(OpenEditor<CInPlaceList>(*grid), Qt::Key_Up);
    QTest::keyClick(OpenEditor<CInPlaceList>(*grid), Qt::Key_Return);
    QVERIFY(types() == std::vector<std::string>(shown.size(), "None"));
    for (const CBacking* backing : s.Current().GetBackings())
        QCOMPARE(backing->GetType(), BackingType::None);
    CHECK_NO_PROBLEMS(s);
}

// A bridge of 24 kN/m3 masonry without backings, saved and opened again: OK on the backing page
// writes the backings as they were read.
void PagesPiersBackingTest::noneBackingReopensEqual()
{
    QTemporaryDir folder;
    const std::string file = folder.filePath("heavy.brg").toStdString();
    {
        ScriptedMessages messages;
        CTolvanDoc saved;
        CStructure bridge;
        bridge.InsertArch(0, true,
                          ArchInputs{.shape = ArchShape::Circular,
                                     .span = 8000,
                                     .rise = 2000,
                                     .crownThickness = 450,
                                     .springingThickness = 550,
                                     .strength = 5.0,
                                     .unitWeight = 24.0});
        // A road the road page accepts, which OK checks too.
        bridge.SetRoad(RoadMethod::OnePoint, Polyline{{0, 3000}}, 1, 150, 23.0, 0, 15.0);
        bridge.SetAvailableWidth(2500);
        StageBridge(saved, bridge);
        QVERIFY(saved.DoSave(file, true));
    }
    Sheet s(file, PROPERTY_PAGE_BACKING);
    const CStructure opened = s.Current();
    QVERIFY(!s.document.IsModified());
    QTest::mouseClick(s.Find<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(s.sheet->result(), int(QDialog::Accepted));
    QVERIFY(s.Current() == opened);
    QVERIFY(!s.document.IsModified());
    CHECK_NO_PROBLEMS(s);
}

void PagesPiersBackingTest::screenshots()
{
    QVERIFY(QDir().mkpath(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots")));
    const struct {
        int page;
        const char* file;
    } pages[] = {{PROPERTY_PAGE_PIERS, "/screenshots/piers-page.png"},
                 {PROPERTY_PAGE_BACKING, "/screenshots/backing-page.png"}};
    for (const auto& page : pages) {
        Sheet s(ThreeSpans(), page.page);
        QVERIFY(s.sheet->grab().save(QString::fromLatin1(TOLVAN_BINARY_ROOT) + page.file));
        CHECK_NO_PROBLEMS(s);
    }
}

TOLVAN_QTEST_MAIN(PagesPiersBackingTest)
#include "PagesPiersBackingTest.moc"

// The bridge property sheet as a whole, driven with clicks and keys on the shipped examples: OK
// and Apply refuse a bridge that a page not shown would refuse, the measured-shape dialog keeps
// the piers filling their gaps, and a visit with nothing typed leaves a saved bridge as saved.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "FramesTestSupport.h"
#include "WidgetTestSupport.h"
#include "gui/pages/PropertySheetPages.h"
#include "gui/shared/InPlaceList.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableListCtrl.h"
#include "input/pages/BackingPropPageLogic.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "model/Arch.h"
#include "model/Pier.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"
#include "support/TestBridges.h"

using namespace widget_test;

class PagesSheetChecksTest : public QObject {
    Q_OBJECT

private slots:
    void okAndApplyShowThePageThatRefusesTheBridge_data();
    void okAndApplyShowThePageThatRefusesTheBridge();
    void measuredShapeKeepsThePiersFillingTheirGaps_data();
    void measuredShapeKeepsThePiersFillingTheirGaps();
    void visitWithNothingTypedLeavesTheSavedSkewAsSaved();
};

namespace {

// The bridge's own sheet outside the wizard, shown on a page.
class BridgeSheet {
public:
    BridgeSheet(CTolvanDoc& document, int page, const DialogRunner& runDialog, QWidget* parent)
        : sheet(document, BridgePropertyPages(document.GetMessages(), IgnoreAddress, runDialog),
                page, false, parent)
    {
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        archGrid = sheet.findChild<CTableListCtrl*>(QStringLiteral("archGrid"));
        QVERIFY(archGrid);
    }

    // The text typed into the arch table's cell, ended with Return.
    void TypeArchCell(int row, int column, const QString& text)
    {
        ClickCell(*archGrid, row, column);
        auto* editor = OpenEditor<CMyInPlaceEdit>(*archGrid);
        QVERIFY(editor);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The shape list of the row opened and moved down by steps.
    void ChooseShape(int row, int steps)
    {
        ClickCell(*archGrid, row, ArchShapeColumn);
        auto* list = archGrid->viewport()->findChild<CInPlaceList*>();
        QVERIFY(list);
        for (int step = 0; step < steps; ++step)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }
    void Press(const char* button)
    {
        QTest::mouseClick(sheet.findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    std::string ArchText(int row, int column) const
    {
        return archGrid->Grid().GetFullCellText(row, column);
    }

    CMultiPropSheet sheet;
    CTableListCtrl* archGrid = nullptr;
};

// An edit of the arches page that the page itself accepts.
enum class ArchEdit { FirstSpanShortened, SecondRowMovedUp, MadeFlat, SpringingThickened, Raised };

void MakeEdit(BridgeSheet& page, ArchEdit edit)
{
    switch (edit) {
    case ArchEdit::FirstSpanShortened: page.TypeArchCell(0, SpanColumn, "4800"); break;
    case ArchEdit::SecondRowMovedUp:
        ClickCell(*page.archGrid, 1, ArchNumberColumn);
        page.Press("moveUpButton");
        break;
    case ArchEdit::MadeFlat: // from Circular, its rings made equal
        page.ChooseShape(0, 4);
        page.TypeArchCell(0, SpringingThicknessColumn, "450");
        break;
    case ArchEdit::SpringingThickened:
        page.TypeArchCell(0, SpringingThicknessColumn, "2600");
        break;
    case ArchEdit::Raised: page.TypeArchCell(0, RiseColumn, "3000"); break;
    }
}

// The intrados of a segmental arch of 10 m span and 2.5 m rise, as X/Z points.
const char* const MEASURED_INTRADOS =
    "0 0\n1000 1052\n2500 1978\n5000 2500\n7500 1978\n9000 1052\n10000 0\n";

} // namespace

void PagesSheetChecksTest::okAndApplyShowThePageThatRefusesTheBridge_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<int>("firstPage"); // the sheet opens on it and the arches tab is clicked
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("refusingPage");
    QTest::addColumn<QString>("message"); // its beginning
    const QString backing1Right =
        "The specified backing height 1000 is insufficient for arch 1, right side.";
    QTest::newRow("span 1 shortened, OK")
        << "three-span.brg" << PROPERTY_PAGE_ARCHES << int(ArchEdit::FirstSpanShortened)
        << "okButton" << PROPERTY_PAGE_BACKING << backing1Right;
    QTest::newRow("row 2 moved up, Apply")
        << "three-span.brg" << PROPERTY_PAGE_ARCHES << int(ArchEdit::SecondRowMovedUp)
        << "applyButton" << PROPERTY_PAGE_BACKING << backing1Right;
    QTest::newRow("flat arch, OK")
        << "single-arch.brg" << PROPERTY_PAGE_ARCHES << int(ArchEdit::MadeFlat) << "okButton"
        << PROPERTY_PAGE_BACKING << "Can't have backing on a flat arch";
    QTest::newRow("springing ring thickened, OK")
        << "measured-arch.brg" << PROPERTY_PAGE_ARCHES << int(ArchEdit::SpringingThickened)
        << "okButton" << PROPERTY_PAGE_PIERS << "Enter a valid Left abutment thickness";
    QTest::newRow("arch raised after the road page, Apply")
        << "single-arch.brg" << PROPERTY_PAGE_ROAD << int(ArchEdit::Raised) << "applyButton"
        << PROPERTY_PAGE_ROAD << "The road surface runs below the extrados of Arch 1";
}

// The arches page passes its own check, a page not shown since refuses the result: the sheet
// shows that page with its message, stays open and writes nothing.
void PagesSheetChecksTest::okAndApplyShowThePageThatRefusesTheBridge()
{
    QFETCH(QString, example);
    QFETCH(int, firstPage);
    QFETCH(int, edit);
    QFETCH(QString, button);
    QFETCH(int, refusingPage);
    QFETCH(QString, message);
    FramesApp app(qPrintable(example));
    QVERIFY(app.Started());
    CTolvanDoc& document = *app.Document();
    BridgeSheet page(document, firstPage, app.Script().Runner(), &app.Frame());
    ClickTab(page.sheet, PROPERTY_PAGE_ARCHES);
    QCOMPARE(page.sheet.GetActiveIndex(), PROPERTY_PAGE_ARCHES);
    MakeEdit(page, static_cast<ArchEdit>(edit));
    const CStructure edited = document.GetCurrentStructure();

    app.Script().ExpectMessage(message);
    page.Press(qPrintable(button));
    QVERIFY(page.sheet.isVisible());
    QVERIFY(page.sheet.result() != QDialog::Accepted);
    QCOMPARE(page.sheet.GetActiveIndex(), refusingPage);
    QVERIFY(ErrorLabel(page.sheet, refusingPage)->isVisible());
    QVERIFY(ErrorLabel(page.sheet, refusingPage)->text().startsWith(message));
    QVERIFY(document.GetCurrentStructure() == edited);
    QVERIFY2(document.IsPropertySheetOpen(), "nothing was applied");
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void PagesSheetChecksTest::measuredShapeKeepsThePiersFillingTheirGaps_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("lhsX"); // typed into the dialog, with LHS Z 0
    QTest::addColumn<int>("pierTop");  // of the pier left of the row
    QTest::addColumn<QString>("lastLhsX");
    // Pointed arch 3 at 16100 on a pier of 1000 after 7100 + 8000.
    QTest::newRow("arch 3 moved right") << 2 << "16600" << 1500 << "16600";
    // Elliptic arch 2 of 8000 at 7100 becomes 10000 long: arch 3 follows on its pier.
    QTest::newRow("arch 2 lengthened") << 1 << "7100" << 1100 << "18100";
}

// A measured shape with its left springing given in the dialog, on three-span: the pier on its
// left takes up a moved LHS, the arches on its right follow its span.
void PagesSheetChecksTest::measuredShapeKeepsThePiersFillingTheirGaps()
{
    QFETCH(int, row);
    QFETCH(QString, lhsX);
    QFETCH(int, pierTop);
    QFETCH(QString, lastLhsX);
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CTolvanDoc& document = *app.Document();
    QTemporaryDir folder;
    QFile points(folder.filePath("intrados.txt"));
    QVERIFY(points.open(QIODevice::WriteOnly));
    points.write(MEASURED_INTRADOS);
    points.close();
    ChooseFile(app.Script(), points.fileName());
    app.Script().OnDialog("CTrueShapeSingleDlg", [&](QDialog& dialog) {
        dialog.show();
        QTest::mouseClick(Child<QPushButton>(dialog, "loadButton"), Qt::LeftButton);
        TypeInto(*Child<QLineEdit>(dialog, "lhsXEdit"), lhsX);
        TypeInto(*Child<QLineEdit>(dialog, "lhsZEdit"), "0");
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        return dialog.result();
    });
    BridgeSheet page(document, PROPERTY_PAGE_ARCHES, app.Script().Runner(), &app.Frame());
    page.ChooseShape(row, row == 2 ? 2 : 4); // from Pointed, from Elliptic
    QTRY_COMPARE(app.Script().Count("CTrueShapeSingleDlg"), 1);
    QCOMPARE(page.ArchText(row, ArchShapeColumn), std::string("True shape"));
    QCOMPARE(page.ArchText(row, ArchPierColumn), std::to_string(pierTop));
    QCOMPARE(page.ArchText(2, LhsXColumn), lastLhsX.toStdString());
    ClickTab(page.sheet, PROPERTY_PAGE_DETAILS);
    QCOMPARE(page.sheet.GetActiveIndex(), PROPERTY_PAGE_DETAILS);
    const CStructure& current = document.GetCurrentStructure();
    QCOMPARE(current.GetArch(row)->GetShape(), ArchShape::TrueShape);
    QCOMPARE(current.GetPier(row - 1).GetThickness(), double(pierTop));
    QVERIFY(test_bridges::LargestPierGapMismatch(current) <= 0.5);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Skew ticked with its angle left at 0 and the second mode chosen, OK and saved: the next
// visit with nothing typed finds the bridge as it was saved.
void PagesSheetChecksTest::visitWithNothingTypedLeavesTheSavedSkewAsSaved()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CTolvanDoc& document = *app.Document();
    {
        BridgeSheet page(document, PROPERTY_PAGE_ARCHES, app.Script().Runner(), &app.Frame());
        QTest::mouseClick(Child<QCheckBox>(page.sheet, "skewCheck"), Qt::LeftButton);
        auto* mode = Child<QComboBox>(page.sheet, "skewModeCombo");
        QVERIFY(mode->isEnabled());
        mode->setFocus(Qt::TabFocusReason);
        QTest::keyClick(mode, Qt::Key_Down);
        QCOMPARE(mode->currentIndex(), 1);
        QCOMPARE(Child<QLineEdit>(page.sheet, "skewEdit")->text(), QString("0"));
        page.Press("okButton");
        QCOMPARE(page.sheet.result(), int(QDialog::Accepted));
    }
    QTemporaryDir folder;
    QVERIFY(document.OnSaveDocument(folder.filePath("saved.brg").toStdString()));
    QVERIFY(!document.IsModified());
    const CStructure saved = document.GetCurrentStructure();

    BridgeSheet page(document, PROPERTY_PAGE_ARCHES, app.Script().Runner(), &app.Frame());
    page.Press("okButton");
    QCOMPARE(page.sheet.result(), int(QDialog::Accepted));
    QVERIFY(document.GetCurrentStructure() == saved);
    QVERIFY(!document.IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(PagesSheetChecksTest)
#include "PagesSheetChecksTest.moc"

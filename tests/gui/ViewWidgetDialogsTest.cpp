// The graphical view's dialogs and windows in the application, with stand-ins for the dialogs
// other parts provide: one modeless dialog per slot, the property sheet with its warning,
// backup and restore, the report window, Autorun and its exception box, the modal commands,
// and the order in which the view's windows go.
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "ViewWidgetSupport.h"
#include "WidgetTestSupport.h"
#include "WorkflowTestSupport.h"
#include "commands/CommandIds.h"
#include "document/EditSession.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "support/QtTestMain.h"
#include "support/StagedBridge.h"

using namespace CommandIds;

namespace {

// Right-clicks the crown of arch i (its hit arch) and closes the menu.
void HitArch(ViewApp& app, int i)
{
    // The modified structure is the one the view draws, so its arch geometry matches what is on
    // the screen. The right-click makes arch i the one that later span commands act on: after
    // HitArch(app, 1), MODIFY_ARCH opens "arch 1".
    const CArch& arch = *app.Doc().GetModifiedStructure().GetArch(i);
    const int n = arch.GetSegmentCount();
    // The middle point of the intrados and the extrados gives the crown. With 10 segments both
    // curves are read at index 5. The midpoint of those two points lies inside the ring's
    // thickness, so the click lands on the arch and not beside it.
    const CDoublePoint a = arch.GetIntrados()[n / 2];
    const CDoublePoint b = arch.GetExtrados()[n / 2];
    app.RightClick(app.At((a.x + b.x) / 2, (a.y + b.y) / 2));
    // The popup is closed so that the frame commands which follow run with no menu on the screen.
    app.CloseContextMenu();
}

// This must match the warning text exactly. Tests queue it with Ok before a sheet command whenever
// span or thrust dialogs are open.
const char* const kAdjustmentDialogsOpen =
    "Adjustment dialogs are open, if you add or remove any spans they will be closed";

// The arches page of the application's own sheet: a click on the row's number, the button,
// then the sheet's closing button.
void RowButtonInArchesSheet(ViewApp& app, int row, const QString& button, const QString& closing)
{
    // The handler is registered before EDIT_ARCH because the sheet is modal. Its event loop runs
    // inside OnCommand, so the handler has to be waiting when the sheet appears.
    OnModal(app.App().Script(), "CMultiPropSheet", [=](QDialog& sheet) {
        auto* grid = sheet.findChild<CTableListCtrl*>(QStringLiteral("archGrid"));
        QVERIFY(grid);
        // Clicking the number cell selects that arch's row, so the button that follows acts on it.
        widget_test::ClickCell(*grid, row, ArchNumberColumn);
        QTest::mouseClick(sheet.findChild<QPushButton*>(button), Qt::LeftButton);
        // The closing button is okButton or cancelButton. It decides whether the page's span
        // change is kept or dropped.
        QTest::mouseClick(sheet.findChild<QPushButton*>(closing), Qt::LeftButton);
    });
    app.App().Frame().OnCommand(EDIT_ARCH);
}

// No span carries an increment or a thrust adjustment, in the document or in the drawing.
void ExpectNoSpanModification(ViewApp& app)
{
    const CTolvanDoc& doc = app.Doc();
    // Four spans covers the largest span count the data rows reach, which is 4 after an insertion.
    for (int span = 0; span < 4; ++span) {
        QCOMPARE(doc.GetMortarLossIncrement(span), 0.0);
        QCOMPARE(doc.GetRingThicknessIncrement(span), 0.0);
        QCOMPARE(doc.GetQuarterRiseIncrement(span), 0.0);
        // Backing increments come two per span: span 1 is read at indices 2 and 3, and span 3 at 6
        // and 7.
        QCOMPARE(doc.GetBackingHeightIncrement(2 * span), 0.0);
        QCOMPARE(doc.GetBackingHeightIncrement(2 * span + 1), 0.0);
    }
    // When the modified structure equals the current one, nothing is left staged.
    QVERIFY(doc.GetModifiedStructure() == doc.GetCurrentStructure());
    // Both structures are checked, because an adjustment could remain in either one even when they
    // compare equal on the other fields.
    for (const CStructure* s : {&doc.GetCurrentStructure(), &doc.GetModifiedStructure()}) {
        for (int span = 0; span < s->GetArchCount(); ++span)
            QCOMPARE(s->GetArch(span)->GetThrustAdjustment(), ThrustAdjustment{});
    }
    // The drawn texts must carry neither label. On failure, all texts are printed joined by '|'.
    const QStringList texts = workflow_test::ViewTexts(app.View());
    QVERIFY2(texts.filter("Modified").isEmpty() && texts.filter("Thrust adjustment").isEmpty(),
             qPrintable(texts.join('|')));
}

// The number of items the view draws over the bridge.
std::size_t DrawnItems(CTolvanView& view)
{
    // The structure is drawn into a display list with the view's own mapping, without painting.
    // The list's item count then measures what the view would show.
    DrawDevice device;
    device.mapping = view.OnPrepareDC();
    CDisplayList list;
    view.DrawStructure(list, device);
    return list.GetCount();
}

} // namespace

// Each private slot is one test, and QtTest runs them in the order declared. A slot ending in
// _data supplies rows to the slot of the same name.
class ViewWidgetDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void oneDialogPerSpanAndSlot();
    void aClosedDialogEmptiesItsSlot();
    void disabledWhileTheirStateForbids();
    void cancelledSheetSwitchesPassiveOffAndRestores();
    void sheetThatChangesTheSpansClosesTheSpanDialogs();
    void spanListChangeTakesEverySpanModificationBack_data();
    void spanListChangeTakesEverySpanModificationBack();
    void cancelledWizardClosesTheNewDocument();
    void editCommandsRunTheBridgeSheet();
    void openingTheSheetKeepsTheResultsDrawn_data();
    void openingTheSheetKeepsTheResultsDrawn();
    void refreshReachesTheOpenDialogs();
    void atMostOneReportWindow();
    void autorunExceptionNamesTheFileOnly();
    void modalCommandsAndTheirFollowUp();
    void aViewOpensOnlyTheDialogsItWasGiven();
    void worstPositionWithAFailureAlready();
    void theViewsWindowsGoInOrder();
};

// Every command that opens a dialog is sent twice. The stubs record each opening, so five entries
// prove that no second dialog was made for a span or slot that already had one.
void ViewWidgetDialogsTest::oneDialogPerSpanAndSlot()
{
    StubDialogs stubs;
    ViewApp app("three-span.brg", stubs.Factories());
    HitArch(app, 0);
    app.App().Frame().OnCommand(MODIFY_ARCH);
    app.App().Frame().OnCommand(MODIFY_ARCH);
    HitArch(app, 1);
    app.App().Frame().OnCommand(MODIFY_ARCH);
    app.App().Frame().OnCommand(ADJUST_THRUST);
    // While a thrust dialog is open the command goes grey, so the second ADJUST_THRUST at the next
    // line opens nothing.
    QVERIFY(!Enabled(app, ADJUST_THRUST));
    app.App().Frame().OnCommand(ADJUST_THRUST);
    for (unsigned id :
         {MODIFY_STRUCTURE, MODIFY_STRUCTURE, MODIFY_SAFETY_FACTORS, MODIFY_SAFETY_FACTORS})
        app.App().Frame().OnCommand(id);
    QCOMPARE(stubs.opened,
             (std::vector<std::string>{"arch 0", "arch 1", "thrust 1", "structure", "factors"}));
    QVERIFY(app.View().GetArchModifyDialog(0) && app.View().GetArchModifyDialog(1));
    QVERIFY(!app.View().GetArchModifyDialog(2));
    QVERIFY(app.View().GetArchModifyDialog(0)->isVisible());
    // The view is the dialog's parent, so the dialog's lifetime is tied to the view's.
    QCOMPARE(app.View().GetThrustModifyDialog(1)->parent(), &app.View());
    QCOMPARE(app.View().OpenThrustDialogSpans(), std::vector<int>{1});
    QVERIFY(!Enabled(app, MODIFY_STRUCTURE));
    QVERIFY(!Enabled(app, MODIFY_SAFETY_FACTORS));
    // MODIFY_ARCH stays enabled whatever is open; the second request for arch 0 above still
    // produced one "arch 0".
    QVERIFY(Enabled(app, MODIFY_ARCH)); // always: a second request keeps the one dialog
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// Closing a dialog must free its slot. Otherwise MODIFY_STRUCTURE would stay grey and no new
// dialog could open.
void ViewWidgetDialogsTest::aClosedDialogEmptiesItsSlot()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    app.App().Frame().OnCommand(MODIFY_STRUCTURE);
    QVERIFY(!Enabled(app, MODIFY_STRUCTURE));
    app.View().GetStructureModifyDialog()->close();
    QVERIFY(Enabled(app, MODIFY_STRUCTURE));
    // Destruction comes later through the event loop, so the test waits for it rather than
    // comparing at once.
    QTRY_COMPARE(stubs.destroyed, std::vector<std::string>{"structure"});
    app.App().Frame().OnCommand(MODIFY_STRUCTURE);
    // The second entry is a new dialog, because the closed one no longer fills the slot.
    QCOMPARE(stubs.opened, (std::vector<std::string>{"structure", "structure"}));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::disabledWhileTheirStateForbids()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    QVERIFY(Enabled(app, PASSIVE_PRESSURE));
    // After this call PASSIVE_PRESSURE is grey. After the next call, which differs only in its
    // second argument, the command runs again.
    app.Doc().SetThrustAdjustment(0, 1, 1.0, 0.0, 0.5);
    QVERIFY(!Enabled(app, PASSIVE_PRESSURE));
    app.Doc().SetThrustAdjustment(0, 0, 1.0, 0.0, 0.5);
    app.App().Frame().OnCommand(PASSIVE_PRESSURE);
    // The command is checked, and the view reports passive pressure shown as 1.
    QVERIFY(app.App().Frame().UpdateCommand(PASSIVE_PRESSURE).check == 1);
    QCOMPARE(app.View().GetPassivePressureShown(), 1);
    // With passive pressure on, ADJUST_THRUST is grey, and sending it anyway opens no dialog.
    QVERIFY(!Enabled(app, ADJUST_THRUST));
    app.App().Frame().OnCommand(ADJUST_THRUST);
    QVERIFY(stubs.opened.empty());
    app.App().Frame().OnCommand(AUTORUN);
    // Autorun opens three stubs, in this order. Only the results dialog stays in the view's slot,
    // and it keeps AUTORUN grey.
    QCOMPARE(stubs.opened,
             (std::vector<std::string>{"autorun selection", "autorun results", "run autorun"}));
    QVERIFY(app.View().GetAutorunResultsDialog());
    QVERIFY(!Enabled(app, AUTORUN));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// A sheet is opened with an arch dialog open and passive pressure on. Inside the sheet, passive
// pressure is off. The cancelled edit leaves the width and the saved state as they were, and the
// arch dialog is refreshed and kept.
void ViewWidgetDialogsTest::cancelledSheetSwitchesPassiveOffAndRestores()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    HitArch(app, 0);
    app.App().Frame().OnCommand(MODIFY_ARCH);
    app.App().Frame().OnCommand(PASSIVE_PRESSURE);
    const int width = app.Doc().GetCurrentStructure().GetAvailableWidth();
    bool passiveInSheet = true;
    stubs.sheet = [&](CTolvanView&, int, bool) {
        // The sheet holds an edit session. This lambda builds one the same way, so staging and
        // rollback go through the same path as the real sheet.
        CEditSession edit(app.Doc()); // as the sheet holds it
        passiveInSheet = app.Doc().GetModifiedStructure().IsPassivePressureOn();
        CStructure edited = app.Doc().GetCurrentStructure();
        // Adding 500 makes the staged structure differ, so the rollback has something to undo.
        edited.SetAvailableWidth(width + 500);
        edit.Stage(edited);
        edit.Rollback(); // Cancel
        return false;
    };
    app.App().Script().ExpectMessage(kAdjustmentDialogsOpen, QMessageBox::Ok);
    app.App().Frame().OnCommand(EDIT_ROAD);
    QCOMPARE(stubs.opened, (std::vector<std::string>{"arch 0", "sheet 4"}));
    QVERIFY(!passiveInSheet);
    // Passive pressure shown is 0 after the sheet, not 1 as it was before.
    QCOMPARE(app.View().GetPassivePressureShown(), 0);
    QCOMPARE(app.Doc().GetCurrentStructure().GetAvailableWidth(), width);
    QVERIFY(!app.Doc().IsModified());
    // The rollback sends exactly one refresh to the arch dialog that stayed open.
    QCOMPARE(stubs.refreshes["arch 0"], 1);
    QVERIFY(app.View().GetArchModifyDialog(0));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// A sheet that turns one span into three closes the span dialogs, which now point at spans that
// have changed. The structure dialog is not about one span, so it stays and gets a refresh.
void ViewWidgetDialogsTest::sheetThatChangesTheSpansClosesTheSpanDialogs()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    HitArch(app, 0);
    app.App().Frame().OnCommand(MODIFY_ARCH);
    app.App().Frame().OnCommand(ADJUST_THRUST);
    app.App().Frame().OnCommand(MODIFY_STRUCTURE);
    // A separate document supplies the three-span structure that the stub sheet stages into the
    // view's document.
    CTolvanDoc threeSpans;
    QVERIFY(threeSpans.OpenDocumentFile(ExamplePath("three-span.brg").toStdString()));
    stubs.sheet = [&](CTolvanView&, int, bool) {
        StageBridge(app.Doc(), threeSpans.GetCurrentStructure()); // refreshes, as OK does
        return true;
    };
    app.App().Script().ExpectMessage(kAdjustmentDialogsOpen, QMessageBox::Ok);
    app.App().Frame().OnCommand(EDIT_ARCH);
    QVERIFY(!app.View().GetArchModifyDialog(0));
    QVERIFY(!app.View().GetThrustModifyDialog(0));
    QVERIFY(app.View().GetStructureModifyDialog());
    QCOMPARE(stubs.refreshes["structure"], 1);
    // Arch 0 is destroyed before thrust 0.
    QTRY_COMPARE(stubs.destroyed, (std::vector<std::string>{"arch 0", "thrust 0"}));
    // Hitting arch 2 and getting "arch 2" shows the new spans are in the document the view uses.
    HitArch(app, 2);
    app.App().Frame().OnCommand(MODIFY_ARCH);
    QCOMPARE(stubs.opened.back(), std::string("arch 2"));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::spanListChangeTakesEverySpanModificationBack_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("span");
    // Per sheet opened: the row, then the button pressed on it.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<int>("arches");
    // Each row opens one sheet per entry of rows. Trace: the first sheet deletes row 2, leaving 2
    // arches, and the second inserts after row 1, giving 3 again.
    QTest::newRow("span removed and added again")
        << MODIFY_ARCH << "mortarLossSlider" << 2 << QList<int>{2, 1}
        << QStringList{"deleteButton", "insertAfterButton"} << "okButton" << 3;
    // Moving a span down keeps the count at 3, yet the list order changed.
    QTest::newRow("span moved") << MODIFY_ARCH << "mortarLossSlider" << 1 << QList<int>{1}
                                << QStringList{"moveDownButton"} << "okButton" << 3;
    // Inserting before span 0 takes the count from 3 to 4, so ExpectNoSpanModification's four
    // spans are all in use.
    QTest::newRow("span inserted before a thrust adjustment")
        << ADJUST_THRUST << "hSlider" << 0 << QList<int>{0} << QStringList{"insertBeforeButton"}
        << "okButton" << 4;
    // With Cancel the insertion is dropped and 3 arches remain, but the dialog must still have
    // closed.
    QTest::newRow("span inserted, sheet cancelled")
        << ADJUST_THRUST << "hSlider" << 1 << QList<int>{1} << QStringList{"insertAfterButton"}
        << "cancelButton" << 3;
}

// The dialog's slider moved, then the span list changed in the arches page: the dialog has
// taken its change back and closed before the change, and no span keeps a modification.
void ViewWidgetDialogsTest::spanListChangeTakesEverySpanModificationBack()
{
    QFETCH(unsigned, command);
    QFETCH(QString, slider);
    QFETCH(int, span);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, buttons);
    QFETCH(QString, closing);
    QFETCH(int, arches);
    // The real dialogs are used here, not stubs, so the slider's change reaches the document.
    ViewApp app("three-span.brg");
    HitArch(app, span);
    app.App().Frame().OnCommand(command);
    QDialog* dialog = command == MODIFY_ARCH ? app.View().GetArchModifyDialog(span)
                                             : app.View().GetThrustModifyDialog(span);
    QVERIFY(dialog);
    // PageUp moves the slider one page, which changes the dialog's value.
    widget_test::Press(dialog, slider, Qt::Key_PageUp);
    // This proves the slider did change something, either as a staged structure or as an active
    // thrust adjustment on the current arch.
    QVERIFY(!(app.Doc().GetModifiedStructure() == app.Doc().GetCurrentStructure()) ||
            app.Doc().GetCurrentStructure().GetArch(span)->GetThrustAdjustment().active);
    // The QPointer becomes null once the dialog is deleted, so deletion can be awaited without
    // touching a freed pointer.
    const QPointer<QDialog> watched(dialog);
    // One warning is queued even for two sheets. After the first sheet the dialogs are closed, so
    // the second sheet does not warn.
    app.App().Script().ExpectMessage(kAdjustmentDialogsOpen, QMessageBox::Ok);
    for (int i = 0; i < rows.size(); ++i)
        RowButtonInArchesSheet(app, rows[i], buttons[i], closing);
    // Every row's sheet must have been shown; one sheet count per row.
    QCOMPARE(app.App().Script().Count("CMultiPropSheet"), rows.size());
    QCOMPARE(app.Doc().GetCurrentStructure().GetArchCount(), arches);
    QTRY_VERIFY(watched.isNull());
    // Indices 0 to 3 cover every span in all rows, including the fourth one inserted.
    for (int i = 0; i < 4; ++i)
        QVERIFY(!app.View().GetArchModifyDialog(i) && !app.View().GetThrustModifyDialog(i));
    ExpectNoSpanModification(app);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::cancelledWizardClosesTheNewDocument()
{
    StubDialogs stubs;
    // No file is opened at start, and the stub factories come through the application's services.
    FramesApp app(nullptr, AppServices{.viewDialogs = stubs.Factories()});
    QVERIFY(app.Started());
    // With accept false the wizard is rejected, and the new document must then go away.
    stubs.accept = false;
    app.App().OnFileNew();
    QCOMPARE(stubs.opened, std::vector<std::string>{"sheet 0 wizard"});
    // Settle lets the deferred close run before the document count is read.
    FramesApp::Settle();
    QTRY_COMPARE(app.App().GetDocManager().GetDocuments().size(), std::size_t(0));
    stubs.accept = true;
    app.App().OnFileNew();
    FramesApp::Settle();
    // The accepted wizard leaves exactly one document.
    QCOMPARE(app.App().GetDocManager().GetDocuments().size(), std::size_t(1));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// The application's own sheet on the view's document: OK keeps the typed name, Cancel drops it.
void ViewWidgetDialogsTest::editCommandsRunTheBridgeSheet()
{
    ViewApp app("single-arch.brg");
    QString typed = "Station Road bridge";
    const char* button = "okButton";
    OnModal(app.App().Script(), "CMultiPropSheet", [&](QDialog& sheet) {
        auto* name = sheet.findChild<QLineEdit*>("nameEdit");
        name->selectAll();
        QTest::keyClicks(name, typed);
        QTest::mouseClick(sheet.findChild<QPushButton*>(button), Qt::LeftButton);
    });
    app.App().Frame().OnCommand(EDIT_DETAILS);
    typed = "Never kept";
    button = "cancelButton";
    app.App().Frame().OnCommand(EDIT_ROAD);
    QCOMPARE(app.App().Script().Count("CMultiPropSheet"), 2);
    QCOMPARE(app.Doc().GetCurrentStructure().GetDetails().bridgeName,
             std::string("Station Road bridge"));
    // The document stays modified from the first sheet's OK. The cancelled second sheet does not
    // clear that flag.
    QVERIFY(app.Doc().IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::openingTheSheetKeepsTheResultsDrawn_data()
{
    QTest::addColumn<QString>("item");
    // These are the menu texts with their & mnemonics. ClickMenuItem needs them to match exactly.
    QTest::newRow("details") << "Edit &details...";
    QTest::newRow("backing") << "Edit &backing...";
    QTest::newRow("road") << "Edit &road...";
}

// The results stay drawn while the sheet only opens and go when a page recomputes (the
// arches page does on becoming active); Cancel brings them back.
void ViewWidgetDialogsTest::openingTheSheetKeepsTheResultsDrawn()
{
    QFETCH(QString, item);
    ViewApp app("three-span.brg");
    // The baseline is the number of items drawn with results before any sheet opens.
    const std::size_t drawn = DrawnItems(app.View());
    std::vector<std::size_t> inSheet;
    OnModal(app.App().Script(), "CMultiPropSheet", [&](QDialog& sheet) {
        // First count: the sheet is open but no page has recomputed yet.
        inSheet.push_back(DrawnItems(app.View()));
        widget_test::ClickTab(sheet, PROPERTY_PAGE_ARCHES);
        // Second count: taken after the arches page became active and recomputed.
        inSheet.push_back(DrawnItems(app.View()));
        QTest::mouseClick(sheet.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    });
    // The command goes through the Structure menu item, so the menu route runs rather than a
    // direct OnCommand.
    QVERIFY(workflow_test::ClickMenuItem(app.App().Frame(), "&Structure", item));
    FramesApp::Settle();
    QCOMPARE(inSheet.size(), std::size_t{2});
    QCOMPARE(inSheet[0], drawn);
    QVERIFY2(inSheet[1] < drawn, "a recompute in the sheet leaves the results out");
    // After Cancel the count is back to the baseline: the results are drawn again.
    QCOMPARE(DrawnItems(app.View()), drawn);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::refreshReachesTheOpenDialogs()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    HitArch(app, 0);
    // All four dialogs are opened for arch 0 before the form's Set button is pressed.
    for (unsigned id : {MODIFY_ARCH, ADJUST_THRUST, MODIFY_STRUCTURE, MODIFY_SAFETY_FACTORS})
        app.App().Frame().OnCommand(id);
    QPushButton* set = app.FormSetButton();
    QVERIFY(set);
    QTest::mouseClick(set, Qt::LeftButton);
    // The map has no thrust entry, so no refresh is counted for a thrust dialog. Each other dialog
    // got exactly one.
    QCOMPARE(stubs.refreshes,
             (std::map<std::string, int>{{"arch 0", 1}, {"structure", 1}, {"factors", 1}}));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::atMostOneReportWindow()
{
    ViewApp app("single-arch.brg");
    QMdiArea* area = app.App().Frame().GetMdiArea();
    CTolvanView& view = app.View();
    app.App().Frame().OnCommand(SHOW_RESULTS);
    FramesApp::Settle();
    // Two sub-windows: the document's and the report.
    QCOMPARE(area->subWindowList().size(), 2);
    QWidget* report = view.GetReportWindow();
    QVERIFY(report);
    // The document window is made active first, so the test can see whether SHOW_RESULTS_WINDOW
    // brings the report forward.
    area->setActiveSubWindow(area->subWindowList().front());
    FramesApp::Settle();
    app.App().Frame().OnCommand(SHOW_RESULTS_WINDOW);
    FramesApp::Settle();
    // Still two windows: the command activated the existing report instead of opening another.
    QCOMPARE(area->subWindowList().size(), 2);
    QCOMPARE(static_cast<QWidget*>(area->activeSubWindow()), report);
    QCOMPARE(app.App().Frame().GetMenuSetId(), 130u);
    report->close();
    // Closing the report clears the view's pointer once its deletion has run.
    QTRY_VERIFY(!view.GetReportWindow());
    QCOMPARE(area->subWindowList().size(), 1);
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::autorunExceptionNamesTheFileOnly()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    // The Autorun stub throws, which exercises the view's exception box.
    stubs.autorun = [] { throw std::runtime_error("roll failed"); };
    app.App().Script().ExpectMessage("Exception!\nError: roll failed\nDate: ");
    app.App().Frame().OnCommand(AUTORUN);
    QCOMPARE(app.App().Script().Shown().size(), 1);
    const QString text = app.App().Script().Shown().front().text;
    QVERIFY2(text.contains("\nin File: TolvanView.cpp\nat Line #: "), qPrintable(text));
    QVERIFY2(text.contains("\n\nPlease report the content of this window to "), qPrintable(text));
    // No '/' anywhere in the text: only the file's name appears, never a path.
    QVERIFY(!text.contains('/'));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::modalCommandsAndTheirFollowUp()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    // The first lorry becomes load 0.
    app.AddLorry(1000);
    // The stub for the load cases dialog adds a second lorry, load 1, and accepts.
    stubs.loadCases = [&app](CTolvanDoc&) {
        app.AddLorry(4000);
        return true;
    };
    app.App().Frame().OnCommand(ADD_LOAD);
    // The load the dialog added is the one selected.
    QCOMPARE(app.View().GetSelectedLoad(), 1);
    stubs.enteredPosition = 2500;
    // The position dialog opens with the selected load's position, 4000, and applies the entered
    // 2500.
    app.App().Frame().OnCommand(SET_LOAD_POSITION);
    QCOMPARE(app.Doc().GetActiveLoad(1).GetPosition(), 2500.0);
    for (unsigned id : {NOTES, SEGMENT_COUNT, OPTIONS})
        app.App().Frame().OnCommand(id);
    stubs.accept = false;
    // With accept false the position dialog is recorded again, with 2500, but the position is
    // kept.
    app.App().Frame().OnCommand(SET_LOAD_POSITION);
    QCOMPARE(app.Doc().GetActiveLoad(1).GetPosition(), 2500.0);
    QCOMPARE(stubs.opened, (std::vector<std::string>{"loads", "position 4000", "notes", "segments",
                                                     "options", "position 2500"}));
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

// A second view of the document, made without dialogs, neither enables nor opens those the
// application gave its own view.
void ViewWidgetDialogsTest::aViewOpensOnlyTheDialogsItWasGiven()
{
    StubDialogs stubs;
    ViewApp app("single-arch.brg", stubs.Factories());
    // This view gets empty factories, so it has no dialogs to open.
    CTolvanView bare(app.Doc(), ViewDialogFactories{});
    for (unsigned id : {NOTES, SEGMENT_COUNT, OPTIONS, EDIT_ARCH, ADD_LOAD, MODIFY_STRUCTURE}) {
        QVERIFY2(app.View().GetCommandState(id).enabled, qPrintable(QString::number(id)));
        QVERIFY2(!bare.GetCommandState(id).enabled, qPrintable(QString::number(id)));
        // Sending each command to the bare view must not reach the stubs the application's view
        // was given.
        bare.OnCommand(id);
    }
    QCOMPARE(stubs.opened, std::vector<std::string>{});
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::worstPositionWithAFailureAlready()
{
    ViewApp app("single-arch.brg");
    app.AddLorry(3000);
    // The crane has one axle carrying 900. It is placed at 4000 on the modified structure's road.
    auto heavy = std::make_unique<CLoad>("Crane", 1, 900.0);
    heavy->SetAxle(0, 0, 900.0);
    CDoublePoint last;
    heavy->PlaceAt(last, 4000, *app.Doc().GetModifiedStructure().GetRoad());
    app.Doc().AddActiveLoad(std::move(heavy));
    // The lorry at 3000 is selected, so the worst-position search runs for it.
    app.View().SetSelectedLoad(0);
    app.App().Script().ExpectMessage(
        "There is a thrust failure already, unable to find a worst case for this load");
    app.App().Frame().OnCommand(FIND_WORST_POSITION);
    // The refused search leaves the load where it was.
    QCOMPARE(app.Doc().GetActiveLoad(0).GetPosition(), 3000.0);
    // No override cursor is left behind after the refusal.
    QVERIFY(!QGuiApplication::overrideCursor());
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

void ViewWidgetDialogsTest::theViewsWindowsGoInOrder()
{
    StubDialogs stubs;
    // Dialogs are opened in this order: arch 2, arch 0, thrust 0, autorun, factors, structure,
    // plus the report window.
    ViewApp app("three-span.brg", stubs.Factories());
    HitArch(app, 2);
    app.App().Frame().OnCommand(MODIFY_ARCH);
    HitArch(app, 0);
    for (unsigned id : {MODIFY_ARCH, ADJUST_THRUST, AUTORUN, MODIFY_SAFETY_FACTORS,
                        MODIFY_STRUCTURE, SHOW_RESULTS})
        app.App().Frame().OnCommand(id);
    FramesApp::Settle();
    // The document's window and the report window.
    QCOMPARE(app.App().Frame().GetMdiArea()->subWindowList().size(), 2);
    // Closing the document's frame takes down everything the view owns.
    app.App().App().GetDocManager().GetFrames(app.Doc()).front()->close();
    FramesApp::Settle();
    // The destruction order differs from the opening order: thrust first, then arches by index,
    // then structure, factors and the autorun results.
    QCOMPARE(stubs.destroyed, (std::vector<std::string>{"thrust 0", "arch 0", "arch 2", "structure",
                                                        "factors", "autorun results"}));
    QTRY_COMPARE(app.App().Frame().GetMdiArea()->subWindowList().size(), 0);
    QTRY_VERIFY(app.App().App().GetDocManager().GetDocuments().empty());
    FRAMES_CHECK_NO_PROBLEMS(app.App());
}

TOLVAN_QTEST_MAIN(ViewWidgetDialogsTest)
#include "ViewWidgetDialogsTest.moc"

// The bridge property sheet driven with clicks and keys: the new-bridge wizard, the bridge
// details of an open bridge, Apply and Cancel, and a page whose check fails.
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>

#include "FramesTestSupport.h"
#include "WidgetTestSupport.h"
#include "gui/frames/ActionTable.h"
#include "gui/pages/NewBridgePropPage.h"
#include "gui/pages/PropertySheetPages.h"
#include "gui/shared/BasePropertyPage.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/TableListCtrl.h"
#include "input/pages/MultiArchPropPageLogic.h"
#include "input/pages/NewBridgePropPageLogic.h"
#include "input/pages/SingleRoadPropPageLogic.h"
#include "model/Structure.h"
#include "support/QtTestMain.h"

using namespace widget_test;

// Each private slot below is one QtTest case, and a slot ending in _data supplies the rows that
// the slot of the same name is run once for.
class PagesPropertySheetTest : public QObject {
    Q_OBJECT

private slots:
    void wizardStartsOnBridgeDetailsWithOnlyNext();
    void newBridgeWizardFinishKeepsTheTexts();
    void newBridgeWizardCancelLeavesNoDocument();
    void wizardBackShowsWhatWasTyped();
    void editShowsTheStoredTextsAndWritesThemOnATabChange();
    void aPageNotBuiltOpensTheFirstPage();
    void tooLongTextsAreRefused_data();
    void tooLongTextsAreRefused();
    void applyThenCancelKeepsTheAppliedState();
    void cancelWithoutApplyLeavesTheFileAsItWas();
    void cancelOfTheBridgeSheetRestoresTheStructure();
    void failingPageKeepsTheTabsAndButtons();
    void failingPageKeepsTheWizardButtons();
};

namespace {

// The same text is given to ShowError by a failing CheckedPage and to ExpectMessage by the tests,
// so the box that is shown and the box that is expected match.
const char* const CHECK_ERROR = "The span must be greater than 0.";

// A page whose check the test decides, checked as the bridge's pages check: when it is left
// outside the wizard, and on Back, Next and Finish in it; a failing check shows its error in
// the label and in a box.
class CheckedPage : public CBasePropertyPage {
public:
    // Tests set this after the sheet is shown; it is read on every Check, so changing it changes
    // the result of the next Back, Next, Finish, tab change, OK or Apply.
    bool failing = false;

    // In wizard mode this asks for Back, Next and Finish on every CheckedPage, whatever its
    // position, before the base activation runs; the tests started on index 1 rely on all three
    // being enabled there.
    void OnSetActive() override
    {
        if (IsWizard())
            GetSheet().SetWizardButtons(WIZARD_BACK | WIZARD_NEXT | WIZARD_FINISH);
        CBasePropertyPage::OnSetActive();
    }
    // In the wizard the short-circuit skips Check, because there the move is checked by
    // OnWizardBack, OnWizardNext or OnWizardFinish; outside it, leaving by tab, OK or Apply runs
    // Check once.
    bool OnKillActive() override { return IsWizard() || Check(); }
    bool OnWizardBack() override { return Check(); }
    bool OnWizardNext() override { return Check(); }
    // Check runs first, so with a failing check the base finish is never reached and the wizard
    // stays open.
    bool OnWizardFinish() override { return Check() && CBasePropertyPage::OnWizardFinish(); }

private:
    // A passing check still calls ShowError, with an empty text, which the tests expect to leave
    // the error label hidden after an earlier failure.
    bool Check()
    {
        ShowError(failing ? CHECK_ERROR : "", true);
        return !failing;
    }
};

// The details, a checked page, a page not built and a last checked page.
std::vector<CMultiPropSheet::PageSlot> TestPages()
{
    // The test cases depend on these indexes: 0 is the real details page, 1 and 3 are
    // CheckedPages, and 2 has no factory, so its tab is disabled, a sheet asked to open on it
    // opens on 0, and wizard Next and Back step over it between 1 and 3.
    return {{"Bridge Details", [] { return new CNewBridgePropPage; }},
            {"Checked", [] { return new CheckedPage; }},
            {"Not built", nullptr},
            {"Last", [] { return new CheckedPage; }}};
}

QString Today()
{
    // A fixed English locale keeps the month name the same on any machine, so the text can be
    // compared with the date edit's default.
    return QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd MMMM yyyy"));
}

QLineEdit* Edit(QWidget& sheet, const char* name)
{
    // The name must be an object name on the sheet; findChild returns null otherwise, and the
    // callers use the result directly.
    return sheet.findChild<QLineEdit*>(QString::fromLatin1(name));
}

QPushButton* Button(QWidget& sheet, const char* name)
{
    return sheet.findChild<QPushButton*>(QString::fromLatin1(name));
}

void Click(QWidget& sheet, const char* button)
{
    // QTest clicks at the button's centre, and the click is handled before this returns, so the
    // sheet's state can be checked on the next line.
    QTest::mouseClick(Button(sheet, button), Qt::LeftButton);
}

// The edit's text deleted and the new one typed.
void Type(QWidget& sheet, const char* edit, const QString& text)
{
    TypeInto(*Edit(sheet, edit), text);
}

// The first arch's span, rise and crown ring thickness typed, with Tab between them (the
// quarter rise of its circle is passed over) and Return after the last.
void TypeFirstArch(QWidget& sheet, const QStringList& texts)
{
    // The grid must have an object named archGrid; the click selects row 0 at the span column
    // before the first editor is opened.
    auto& grid = *sheet.findChild<CTableListCtrl*>(QStringLiteral("archGrid"));
    ClickCell(grid, 0, SpanColumn);
    for (int n = 0; n < texts.size(); ++n) {
        // An editor that does not open skips that text without failing, unlike TypeRoadLevel; for
        // {"6000", "2000", "400"} the keys are 6000 Tab, 2000 Tab, 400 Return, because n + 1 < 3
        // is false only for n = 2.
        if (CMyInPlaceEdit* editor = OpenEditor<CMyInPlaceEdit>(grid)) {
            QTest::keyClicks(editor, texts[n]);
            QTest::keyClick(editor, n + 1 < texts.size() ? Qt::Key_Tab : Qt::Key_Return);
        }
    }
}

// The one-point road's level typed into its Z cell.
void TypeRoadLevel(QWidget& sheet, const QString& level)
{
    auto& grid = *sheet.findChild<CTableListCtrl*>(QStringLiteral("roadGrid"));
    ClickCell(grid, 0, RoadZColumn);
    CMyInPlaceEdit* editor = OpenEditor<CMyInPlaceEdit>(grid);
    // On failure QVERIFY returns from this helper only; the calling test then goes on to its next
    // line.
    QVERIFY(editor);
    QTest::keyClicks(editor, level);
    QTest::keyClick(editor, Qt::Key_Return);
}

CheckedPage& Checked(CMultiPropSheet& sheet, int page)
{
    // The static_cast is valid only for indexes 1 and 3, where TestPages puts a CheckedPage.
    return *static_cast<CheckedPage*>(sheet.GetPage(page));
}

// Counts the refreshes of a graphical view's modification dialogs.
class DialogRefreshCounter : public IDocumentObserver {
public:
    // It registers itself as one of the document's views while it exists and removes itself in the
    // destructor, so the document must outlive it.
    explicit DialogRefreshCounter(CTolvanDoc& document) : m_document(document)
    {
        document.AddView(this);
    }
    ~DialogRefreshCounter() override { m_document.RemoveView(this); }
    ViewKind GetViewKind() const override { return ViewKind::Graphical; }
    // Document updates are ignored; only the refreshes of the modification dialogs are counted.
    void OnDocumentUpdate(IDocumentObserver*, int) override {}
    void RefreshAdjustmentDialogs() override { ++refreshes; }
    int refreshes = 0;

private:
    CTolvanDoc& m_document;
};

std::string BridgeName(const CTolvanDoc& document)
{
    // Reads the current structure, so it shows what the sheet has written so far, whether or not
    // it was applied.
    return document.GetCurrentStructure().GetDetails().bridgeName;
}

// Shows the sheet that the dialog runner was given, runs the steps on it and returns how it
// ended.
void OnSheet(FramesApp& app, const std::function<void(CMultiPropSheet&)>& steps)
{
    // steps is captured by value because the lambda is kept by the script until the modal sheet
    // opens, after this call has returned; OnSheet must therefore be called before the command
    // that opens the sheet.
    OnModal(app.Script(), "CMultiPropSheet",
            [steps](QDialog& dialog) { steps(static_cast<CMultiPropSheet&>(dialog)); });
}

// The sheet outside the wizard. True after OK.
bool EditInSheet(CTolvanDoc& document, QWidget* parent,
                 const std::function<void(CMultiPropSheet&)>& steps)
{
    // Not a wizard, opened on the details page; the steps run only if the sheet could be shown,
    // and anything other than OK (Cancel, or a sheet never shown) gives false.
    CMultiPropSheet sheet(document, TestPages(), PROPERTY_PAGE_DETAILS, false, parent);
    if (Shown(sheet))
        steps(sheet);
    return sheet.result() == QDialog::Accepted;
}

} // namespace

void PagesPropertySheetTest::wizardStartsOnBridgeDetailsWithOnlyNext()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    // Built directly in wizard mode on an empty document, so nothing has been typed when the first
    // page is checked.
    CMultiPropSheet sheet(document, TestPages(), PROPERTY_PAGE_DETAILS, true);
    QVERIFY(Shown(sheet));
    QCOMPARE(sheet.windowTitle(), QString("Bridge Details"));
    QCOMPARE(sheet.GetActiveIndex(), 0);
    // A wizard has no tab bar at all; findChild without a name matches any QTabBar child.
    QVERIFY(!sheet.findChild<QTabBar*>());
    QVERIFY(!Button(sheet, "backButton")->isEnabled());
    QVERIFY(Button(sheet, "nextButton")->isEnabled());
    QVERIFY(!Button(sheet, "finishButton")->isEnabled());
    QVERIFY(Button(sheet, "cancelButton")->isEnabled());
    QCOMPARE(Edit(sheet, "dateEdit")->text(), Today());
    // The date edit is left out because it starts with today's date rather than empty.
    for (const char* name : {"nameEdit", "numberEdit", "locationEdit", "creatorEdit", "checkerEdit",
                             "reviserEdit", "companyEdit"})
        QCOMPARE(Edit(sheet, name)->text(), QString());
    QVERIFY(ErrorLabel(sheet, 0)->isHidden());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Next leads over the pages built so far, the arches once they pass; the last of them
// finishes the wizard.
void PagesPropertySheetTest::newBridgeWizardFinishKeepsTheTexts()
{
    FramesApp app;
    QVERIFY(app.Started());
    // The steps are queued before FILE_NEW, which opens the real bridge wizard, not the test
    // pages; Next moves over the pages in order until Road, the last, where Next is disabled.
    OnSheet(app, [](CMultiPropSheet& sheet) {
        QCOMPARE(sheet.windowTitle(), QString("Bridge Details"));
        QCOMPARE(Edit(sheet, "dateEdit")->text(), Today());
        QVERIFY(!Button(sheet, "finishButton")->isEnabled());
        Type(sheet, "nameEdit", "Mill Lane bridge");
        Type(sheet, "companyEdit", "County works");
        Click(sheet, "nextButton");
        QCOMPARE(sheet.windowTitle(), QString("Arches"));
        // Span 6000, rise 2000 and ring 400 put the crown's extrados at 2000 + 400 = 2400 mm,
        // which the road level below must exceed.
        TypeFirstArch(sheet, {"6000", "2000", "400"});
        Click(sheet, "nextButton");
        QCOMPARE(sheet.windowTitle(), QString("Piers, abutments and fill"));
        Click(sheet, "nextButton");
        QCOMPARE(sheet.windowTitle(), QString("Backing"));
        Click(sheet, "nextButton");
        QCOMPARE(sheet.windowTitle(), QString("Road"));
        QVERIFY(!Button(sheet, "nextButton")->isEnabled());
        TypeRoadLevel(sheet, "2500"); // over the crown's extrados at 2400 mm
        Click(sheet, "finishButton");
    });
    app.Frame().OnCommand(CommandIds::FILE_NEW);
    // Exactly one sheet was opened, so the queued steps ran on the wizard that FILE_NEW showed.
    QCOMPARE(app.Script().Count("CMultiPropSheet"), 1);
    CTolvanDoc* document = app.Document();
    QVERIFY(document);
    const CStructure& structure = document->GetCurrentStructure();
    QCOMPARE(structure.GetDetails().bridgeName, std::string("Mill Lane bridge"));
    QCOMPARE(structure.GetDetails().companyName, std::string("County works"));
    QCOMPARE(QString::fromStdString(structure.GetDetails().date), Today());
    // Finish turns the new bridge into an ordinary one and marks the document modified, which the
    // title shows with a trailing " *".
    QVERIFY(!structure.IsNewBridge());
    QVERIFY(!document->IsPropertySheetOpen());
    QVERIFY(document->IsModified());
    QVERIFY(QString::fromStdString(document->GetTitle()).endsWith(" *"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void PagesPropertySheetTest::newBridgeWizardCancelLeavesNoDocument()
{
    FramesApp app;
    QVERIFY(app.Started());
    OnSheet(app, [](CMultiPropSheet& sheet) {
        Type(sheet, "nameEdit", "Never kept");
        // Cancelling the new-bridge wizard leaves no document and no MDI window behind.
        Click(sheet, "cancelButton");
    });
    app.Frame().OnCommand(CommandIds::FILE_NEW);
    QCOMPARE(app.Script().Count("CMultiPropSheet"), 1);
    QVERIFY(app.App().GetDocManager().GetDocuments().empty());
    QVERIFY(app.Frame().GetMdiArea()->subWindowList().isEmpty());
    QVERIFY(!app.Document());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Going back to the details of a new bridge shows what was typed, the company name too.
void PagesPropertySheetTest::wizardBackShowsWhatWasTyped()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    CMultiPropSheet sheet(document, TestPages(), PROPERTY_PAGE_DETAILS, true);
    QVERIFY(Shown(sheet));
    Type(sheet, "nameEdit", "Mill Lane bridge");
    Type(sheet, "companyEdit", "County works");
    // Next writes the details into the document, which BridgeName shows; page 1 is a CheckedPage
    // that is not failing, so Back is enabled there and is not refused.
    Click(sheet, "nextButton");
    QCOMPARE(sheet.GetActiveIndex(), 1);
    QCOMPARE(BridgeName(document), std::string("Mill Lane bridge"));
    QVERIFY(Button(sheet, "backButton")->isEnabled());
    Click(sheet, "backButton");
    QCOMPARE(sheet.GetActiveIndex(), 0);
    QCOMPARE(Edit(sheet, "nameEdit")->text(), QString("Mill Lane bridge"));
    QCOMPARE(Edit(sheet, "companyEdit")->text(), QString("County works"));
    QCOMPARE(Edit(sheet, "dateEdit")->text(), Today());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void PagesPropertySheetTest::editShowsTheStoredTextsAndWritesThemOnATabChange()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CTolvanDoc& document = *app.Document();
    const DetailsTexts stored = TextsOfDetails(document.GetCurrentStructure().GetDetails());
    // Non-empty stored texts make the comparisons below meaningful instead of matching two empty
    // strings.
    QVERIFY(!stored[DetailsName].empty() && !stored[DetailsCompany].empty());
    CMultiPropSheet sheet(document, TestPages(), PROPERTY_PAGE_DETAILS, false, &app.Frame());
    QVERIFY(Shown(sheet));
    // The order must follow the field indexes from DetailsName to DetailsDate, because the loop
    // pairs names[field] with stored[field].
    const char* const names[] = {"nameEdit",    "numberEdit",  "locationEdit", "creatorEdit",
                                 "checkerEdit", "reviserEdit", "companyEdit",  "dateEdit"};
    for (int field = 0; field < DETAILS_FIELD_COUNT; ++field)
        QCOMPARE(Edit(sheet, names[field])->text(), QString::fromStdString(stored[field]));
    auto* tabs = sheet.findChild<QTabBar*>(QStringLiteral("pageTabs"));
    QCOMPARE(tabs->count(), 4);
    // Tab 2 is the page without a factory, so it is disabled; Apply is enabled from the start
    // outside the wizard.
    QVERIFY(!tabs->isTabEnabled(2));
    QVERIFY(Button(sheet, "applyButton")->isEnabled());

    Type(sheet, "nameEdit", "New mill bridge");
    Type(sheet, "checkerEdit", "Second checker");
    // Clicking the disabled tab changes nothing: the page stays at 0 and the typed texts are not
    // yet written.
    ClickTab(sheet, 2);
    QCOMPARE(sheet.GetActiveIndex(), 0);
    QCOMPARE(BridgeName(document), stored[DetailsName]);
    // A real page change writes every field of the details page: the two typed texts arrive, and
    // the date keeps its stored value.
    ClickTab(sheet, 1);
    QCOMPARE(sheet.GetActiveIndex(), 1);
    QCOMPARE(sheet.windowTitle(), QString("Checked"));
    QCOMPARE(BridgeName(document), std::string("New mill bridge"));
    QCOMPARE(document.GetCurrentStructure().GetDetails().checkerName,
             std::string("Second checker"));
    QCOMPARE(document.GetCurrentStructure().GetDetails().date, stored[DetailsDate]);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// A command for a page that is not built yet opens the sheet on the bridge details.
void PagesPropertySheetTest::aPageNotBuiltOpensTheFirstPage()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    // Asked for index 2, which has no factory, the sheet falls back to index 0; both the active
    // page and the tab bar are checked right after construction, without showing the sheet.
    CMultiPropSheet sheet(*app.Document(), TestPages(), 2, false, &app.Frame());
    QCOMPARE(sheet.GetActiveIndex(), 0);
    QCOMPARE(sheet.findChild<QTabBar*>()->currentIndex(), 0);
    QCOMPARE(sheet.windowTitle(), QString("Bridge Details"));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void PagesPropertySheetTest::tooLongTextsAreRefused_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message"); // empty: accepted
    // The rows set the limits: 100 characters for the name and the reviser, 50 for the date; a
    // 150-character number is accepted, so 150 is within the number's limit.
    const QString over100 = "Please enter no more than 100 characters.";
    // The enum values are cast to int because the column is declared as int.
    QTest::newRow("name 101") << "nameEdit" << int(DetailsName) << 101 << over100;
    QTest::newRow("name 100") << "nameEdit" << int(DetailsName) << 100 << "";
    QTest::newRow("reviser 101") << "reviserEdit" << int(DetailsReviser) << 101 << over100;
    QTest::newRow("date 51") << "dateEdit" << int(DetailsDate) << 51
                             << "Please enter no more than 50 characters.";
    QTest::newRow("date 50") << "dateEdit" << int(DetailsDate) << 50 << "";
    QTest::newRow("number 150") << "numberEdit" << int(DetailsNumber) << 150 << "";
}

// A refused text keeps the page and the sheet (tab change and OK) and writes nothing.
void PagesPropertySheetTest::tooLongTextsAreRefused()
{
    QFETCH(QString, edit);
    QFETCH(int, field);
    QFETCH(int, length);
    QFETCH(QString, message);
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CTolvanDoc& document = *app.Document();
    const BridgeDetails before = document.GetCurrentStructure().GetDetails();
    CMultiPropSheet sheet(document, TestPages(), PROPERTY_PAGE_DETAILS, false, &app.Frame());
    QVERIFY(Shown(sheet));
    // A text of length times 'x', e.g. 101 for the "name 101" row, one over the 100 limit.
    const QString text(length, QLatin1Char('x'));
    Type(sheet, edit.toLatin1().constData(), text);
    // An accepted length is written in full on the tab change.
    if (message.isEmpty()) {
        ClickTab(sheet, 1);
        QCOMPARE(sheet.GetActiveIndex(), 1);
        const DetailsTexts written = TextsOfDetails(document.GetCurrentStructure().GetDetails());
        QCOMPARE(QString::fromStdString(written[field]), text);
        FRAMES_CHECK_NO_PROBLEMS(app);
        return;
    }
    // Each refused attempt expects one message box with the row's text, which is set up before the
    // action that shows it.
    app.Script().ExpectMessage(message);
    ClickTab(sheet, 1);
    QCOMPARE(sheet.GetActiveIndex(), 0);
    QCOMPARE(sheet.findChild<QTabBar*>()->currentIndex(), 0);
    // The refused text stays on page 0 and is selected in full, so the user can type over it.
    QCOMPARE(Edit(sheet, edit.toLatin1().constData())->selectedText(), text);
    app.Script().ExpectMessage(message);
    Click(sheet, "okButton");
    // OK is refused too: the sheet stays open without a result, and the stored details still equal
    // the copy taken before the sheet opened.
    QVERIFY(sheet.isVisible());
    QVERIFY(sheet.result() != QDialog::Accepted);
    QCOMPARE(document.GetCurrentStructure().GetDetails(), before);
    FRAMES_CHECK_NO_PROBLEMS(app);
}

void PagesPropertySheetTest::applyThenCancelKeepsTheAppliedState()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CTolvanDoc& document = *app.Document();
    // Made before the sheet so that it is registered when Apply refreshes the dialogs.
    DialogRefreshCounter counter(document);
    const bool accepted = EditInSheet(document, &app.Frame(), [&](CMultiPropSheet& sheet) {
        Type(sheet, "nameEdit", "Applied name");
        // Apply writes and computes: Apply is then disabled, the dialogs are refreshed, the
        // document no longer reports an open sheet, and arch 0 has a thrust result of OK.
        Click(sheet, "applyButton");
        QVERIFY(!Button(sheet, "applyButton")->isEnabled());
        QVERIFY(counter.refreshes > 0);
        QVERIFY2(!document.IsPropertySheetOpen(), "the applied results are shown");
        QCOMPARE(document.GetModifiedStructure().GetArch(0)->GetFinal().result, ThrustResult::OK);
        Type(sheet, "nameEdit", "Cancelled name");
        // A later change written by a tab change reopens editing; Cancel then goes back to the
        // applied state, not to the state of the file, so both the current and the modified
        // structure keep "Applied name".
        ClickTab(sheet, 1);
        QVERIFY2(document.IsPropertySheetOpen(), "editing goes on on the next page");
        QCOMPARE(BridgeName(document), std::string("Cancelled name"));
        Click(sheet, "cancelButton");
    });
    QVERIFY(!accepted);
    QCOMPARE(BridgeName(document), std::string("Applied name"));
    QCOMPARE(document.GetModifiedStructure().GetDetails().bridgeName, std::string("Applied name"));
    QVERIFY(document.IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Texts written by tab changes and then cancelled leave a file equal to the one opened.
void PagesPropertySheetTest::cancelWithoutApplyLeavesTheFileAsItWas()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CTolvanDoc& document = *app.Document();
    const bool accepted = EditInSheet(document, &app.Frame(), [](CMultiPropSheet& sheet) {
        Type(sheet, "nameEdit", "Changed name");
        // Name and date are changed and written by a tab change, then the company is cleared and
        // written by another, so the cancel has to undo writes from more than one page change.
        Type(sheet, "dateEdit", "01 April 2001");
        ClickTab(sheet, 1);
        QCOMPARE(BridgeName(sheet.GetPage(0)->GetDocument()), std::string("Changed name"));
        ClickTab(sheet, 0);
        Type(sheet, "companyEdit", "");
        ClickTab(sheet, 3);
        Click(sheet, "cancelButton");
    });
    QVERIFY(!accepted);
    QVERIFY(!document.IsModified());
    QVERIFY(!QString::fromStdString(document.GetTitle()).endsWith(" *"));
    QTemporaryDir folder;
    const QString saved = folder.filePath("saved.brg");
    // Saving and comparing bytes with the example file checks that every field, the date among
    // them, is back as it was, not only the modified flag.
    QVERIFY(document.OnSaveDocument(saved.toStdString()));
    QFile original(ExamplePath("three-span.brg"));
    QFile copy(saved);
    QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// The bridge's own pages changed, the span list among them, then Cancel: the sheet gives the
// structure back as it was before it opened.
void PagesPropertySheetTest::cancelOfTheBridgeSheetRestoresTheStructure()
{
    FramesApp app("three-span.brg");
    QVERIFY(app.Started());
    CTolvanDoc& document = *app.Document();
    // A copy of the structure, taken before the sheet opens, to compare with after Cancel.
    const CStructure before = document.GetCurrentStructure();
    // The bridge's real pages, not TestPages, so the arches page and its grid are present.
    CMultiPropSheet sheet(
        document, BridgePropertyPages(document.GetMessages(), IgnoreAddress, app.Script().Runner()),
        PROPERTY_PAGE_DETAILS, false, &app.Frame());
    QVERIFY(Shown(sheet));
    Type(sheet, "nameEdit", "Changed name");
    ClickTab(sheet, PROPERTY_PAGE_ARCHES);
    ClickCell(*sheet.findChild<CTableListCtrl*>(QStringLiteral("archGrid")), 0, ArchNumberColumn);
    // Inserting after the first arch raises the count to 4, so the three-span file has three
    // arches before the insert.
    Click(sheet, "insertAfterButton");
    QCOMPARE(document.GetCurrentStructure().GetArchCount(), 4);
    QVERIFY(document.IsPropertySheetOpen());
    Click(sheet, "cancelButton");
    QVERIFY(document.GetCurrentStructure() == before);
    QVERIFY(!document.IsPropertySheetOpen());
    QVERIFY(!document.IsModified());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// A tab change, OK and Apply are refused while the active page's check fails; each shows the
// error in the page's bold, larger label and in a box.
void PagesPropertySheetTest::failingPageKeepsTheTabsAndButtons()
{
    FramesApp app("single-arch.brg");
    QVERIFY(app.Started());
    CTolvanDoc& document = *app.Document();
    // Opened on index 1, the first CheckedPage; its check is made to fail only after the sheet is
    // shown.
    CMultiPropSheet sheet(document, TestPages(), 1, false, &app.Frame());
    QVERIFY(Shown(sheet));
    Checked(sheet, 1).failing = true;
    QLabel* label = ErrorLabel(sheet, 1);
    // The three ways of leaving share the same checks; each lambda captures the sheet by
    // reference.
    const std::function<void()> ways[] = {
        [&] { ClickTab(sheet, 0); },
        [&] { Click(sheet, "okButton"); },
        [&] { Click(sheet, "applyButton"); },
    };
    for (const auto& leave : ways) {
        app.Script().ExpectMessage(CHECK_ERROR);
        leave();
        // After each refused way both the active page and the tab bar stay on 1, and the sheet
        // stays open.
        QCOMPARE(sheet.GetActiveIndex(), 1);
        QCOMPARE(sheet.findChild<QTabBar*>()->currentIndex(), 1);
        QVERIFY(sheet.isVisible());
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), QString(CHECK_ERROR));
    }
    QVERIFY(label->font().bold());
    // The error label is bold and at least 5 pixels larger than the sheet's font.
    QVERIFY(QFontInfo(label->font()).pixelSize() >= QFontInfo(sheet.font()).pixelSize() + 5);

    Checked(sheet, 1).failing = false;
    // Once the check passes, leaving page 1 hides its label, and OK then closes the sheet as
    // accepted.
    ClickTab(sheet, 0);
    QCOMPARE(sheet.GetActiveIndex(), 0);
    QVERIFY(label->isHidden());
    Click(sheet, "okButton");
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    FRAMES_CHECK_NO_PROBLEMS(app);
}

// Back, Next and Finish are refused while the active page's check fails.
void PagesPropertySheetTest::failingPageKeepsTheWizardButtons()
{
    FramesApp app;
    QVERIFY(app.Started());
    CTolvanDoc document;
    // A wizard opened on the CheckedPage at index 1 of an empty document.
    CMultiPropSheet sheet(document, TestPages(), 1, true);
    QVERIFY(Shown(sheet));
    Checked(sheet, 1).failing = true;
    // Each button is enabled by CheckedPage::OnSetActive, and each click fails the check, shows
    // the box, and leaves the page at 1.
    for (const char* button : {"backButton", "nextButton", "finishButton"}) {
        QVERIFY(Button(sheet, button)->isEnabled());
        app.Script().ExpectMessage(CHECK_ERROR);
        Click(sheet, button);
        QCOMPARE(sheet.GetActiveIndex(), 1);
        QVERIFY(sheet.isVisible());
        QVERIFY(ErrorLabel(sheet, 1)->isVisible());
    }
    // The refused Finish did not complete the new bridge.
    QVERIFY(document.GetCurrentStructure().IsNewBridge());

    Checked(sheet, 1).failing = false;
    // Next from 1 steps over slot 2, which has no factory, to the last page at 3, where Next is
    // disabled.
    Click(sheet, "nextButton");
    QCOMPARE(sheet.GetActiveIndex(), 3);
    QCOMPARE(sheet.windowTitle(), QString("Last"));
    QVERIFY(!Button(sheet, "nextButton")->isEnabled());
    // Back from 3 also steps over slot 2; the passing check leaves the error label hidden.
    Click(sheet, "backButton");
    QCOMPARE(sheet.GetActiveIndex(), 1);
    QVERIFY(ErrorLabel(sheet, 1)->isHidden());
    Click(sheet, "finishButton");
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    // Finish from page 1 now passes its check and completes the new bridge.
    QVERIFY(!document.GetCurrentStructure().IsNewBridge());
    FRAMES_CHECK_NO_PROBLEMS(app);
}

TOLVAN_QTEST_MAIN(PagesPropertySheetTest)
#include "PagesPropertySheetTest.moc"

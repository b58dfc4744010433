// Every modal dialog and question of the main window's menus, opened from its item with the
// mouse (the wizard also with the keys, and the drawing's context menu too), run in its own
// modal loop as the program runs it and closed as a user closes it. The popup that started each
// command and the menu bar must outlive the command, whatever the dialog's loop did to the
// windows and the menus.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <algorithm>
#include <clocale>
#include <memory>

#include "FramesTestSupport.h"
#include "WorkflowTestSupport.h"
#include "support/QtTestMain.h"

using namespace workflow_test;

namespace {

// What is open before the item is clicked.
enum class Before { NoDocument, Bridge, ModifiedBridge, CustomDistribution, Report };

} // namespace

// Registers the enum with Qt's meta-type system, so QTest::addColumn<Before> and QFETCH can carry
// it in the data rows.
Q_DECLARE_METATYPE(Before)

class WorkflowDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void menuItemOpensAndClosesItsDialog_data();
    void menuItemOpensAndClosesItsDialog();
    void keysOpenTheWizardAsTheMenuDoes_data();
    void keysOpenTheWizardAsTheMenuDoes();
    void contextMenuItemOpensAndClosesItsDialog_data();
    void contextMenuItemOpensAndClosesItsDialog();
    void tabWalksEveryControlInReadingOrder_data();
    void tabWalksEveryControlInReadingOrder();
    void modelessDialogsOpenOnAVisibleFocus_data();
    void modelessDialogsOpenOnAVisibleFocus();
    void cleanupTestCase();

private:
    // Brings the shared application to the state a row names. Earlier rows have already run
    // against the same application.
    void Prepare(Before state);
    // Raises the document window of this template, or creates one for the open document when none
    // exists.
    void ActivateWindowOf(CDocTemplate* docTemplate);

    // One application serves every row of every test. initTestCase starts it and cleanupTestCase
    // destroys it, so each row depends on Prepare to set up the windows it needs.
    std::unique_ptr<FramesApp> m_app;
};

namespace {

// The text is compared exactly, mnemonic included: "&File" matches and "File" does not. Returns
// null when no top-level menu has that title.
QMenu* Popup(CMainFrame& frame, const QString& title)
{
    for (QAction* action : frame.menuBar()->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

} // namespace

void WorkflowDialogsTest::initTestCase()
{
    // With the C numeric locale, C library number formatting and parsing use '.' as the decimal
    // point, whatever locale the environment sets.
    std::setlocale(LC_NUMERIC, "C");
    m_app = std::make_unique<FramesApp>();
    QVERIFY(m_app->Started());
    m_app->Frame().resize(1280, 860);
    // The frame must be the active window before any row runs, because the keyboard rows send
    // their keys to it.
    m_app->Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_app->Frame()));
}

void WorkflowDialogsTest::cleanupTestCase()
{
    // Destroys the application and its windows here, at the end of the test run.
    m_app.reset();
}

void WorkflowDialogsTest::ActivateWindowOf(CDocTemplate* docTemplate)
{
    // Reuses an existing child frame of this template, if there is one, so repeated rows switch
    // windows instead of adding a new frame each time.
    for (QMdiSubWindow* window : m_app->Frame().GetMdiArea()->subWindowList()) {
        auto* frame = qobject_cast<CChildFrame*>(window);
        if (frame && &frame->GetTemplate() == docTemplate) {
            m_app->Frame().GetMdiArea()->setActiveSubWindow(window);
            FramesApp::Settle();
            return;
        }
    }
    // Only reached when no window of this template exists. A new frame is then made for the
    // document that is already open.
    CTolvanDoc* document = m_app->Document();
    QVERIFY(document);
    QVERIFY(m_app->App().GetDocManager().CreateNewFrame(*document, *docTemplate));
    FramesApp::Settle();
}

void WorkflowDialogsTest::Prepare(Before state)
{
    CTolvanApp& app = m_app->App();
    // Every document is closed, leaving only the bare main frame with its menu set 128.
    if (state == Before::NoDocument) {
        app.GetDocManager().CloseAllDocuments();
        FramesApp::Settle();
        QCOMPARE(m_app->Frame().GetMenuSetId(), 128u);
        return;
    }
    // The example is opened only when no document is open. Otherwise the document left by the
    // earlier rows stays, along with any changes they made to it.
    if (!m_app->Document()) {
        QVERIFY(app.GetDocManager().OpenDocumentFile(ExamplePath("three-span.brg").toStdString()));
        FramesApp::Settle();
    }
    // ModifiedBridge differs from Bridge only by this change to the notes. The Close rows expect
    // it to raise a "Save changes" question.
    if (state == Before::ModifiedBridge)
        m_app->Document()->SetNotes("changed");
    // Choosing entry 3 of the distribution mode list is what this state means; the distribution
    // dialog rows run from it.
    if (state == Before::CustomDistribution)
        m_app->Document()->SetDistributionModeFromList(3);
    // Report rows raise the report window, and every other state raises the graphical one. The
    // expected menu set follows: 130 for the report, 129 for the graphical view.
    ActivateWindowOf(state == Before::Report ? app.GetReportTemplate()
                                             : app.GetGraphicalTemplate());
    QCOMPARE(m_app->Frame().GetMenuSetId(), state == Before::Report ? 130u : 129u);
}

void WorkflowDialogsTest::menuItemOpensAndClosesItsDialog_data()
{
    // The dialog rows and the question rows share these columns. Dialog rows leave the message
    // empty with the answer NoButton. Question rows leave the dialog empty and give the text
    // fragment to expect and the button to press.
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");  // the dialog's class; empty for a question
    QTest::addColumn<QString>("message"); // a part of the question's text
    QTest::addColumn<int>("answer");
    // Kept as an int because the answer column is int; question rows convert their button the same
    // way.
    const int none = QMessageBox::NoButton;
    const struct {
        const char* name;
        Before before;
        const char* menu;
        const char* item;
        const char* dialog;
    } dialogs[] = {
        {"new bridge", Before::NoDocument, "&File", "&New...", "CMultiPropSheet"},
        {"open", Before::NoDocument, "&File", "&Open...", "QFileDialog"},
        {"print setup", Before::NoDocument, "&File", "P&rint Setup...", "CPageSetupDlg"},
        {"about", Before::NoDocument, "&Help", "&About Tolvan-K...", "CAboutDlg"},
        {"second bridge", Before::Bridge, "&File", "&New...", "CMultiPropSheet"},
        {"open beside", Before::Bridge, "&File", "&Open...", "QFileDialog"},
        {"save as", Before::Bridge, "&File", "Save &As...", "QFileDialog"},
        {"print setup of a bridge", Before::Bridge, "&File", "P&rint Setup...", "CPageSetupDlg"},
        {"print preview", Before::Bridge, "&File", "Print Pre&view", "QPrintPreviewDialog"},
        {"print", Before::Bridge, "&File", "&Print...", "QPrintDialog"},
        {"details", Before::Bridge, "&Structure", "Edit &details...", "CMultiPropSheet"},
        {"arch", Before::Bridge, "&Structure", "Edit &arch...", "CMultiPropSheet"},
        {"fill", Before::Bridge, "&Structure", "Edit &fill...", "CMultiPropSheet"},
        {"pier", Before::Bridge, "&Structure", "Edit &pier...", "CMultiPropSheet"},
        {"backing", Before::Bridge, "&Structure", "Edit &backing...", "CMultiPropSheet"},
        {"road", Before::Bridge, "&Structure", "Edit &road...", "CMultiPropSheet"},
        {"segments", Before::Bridge, "&Structure", "Set number of &segments...",
         "CSegmentNumberDlg"},
        {"notes", Before::Bridge, "&Structure", "&Notes...", "CCommentDlg"},
        {"load cases", Before::Bridge, "&Loads", "&Add/Remove...", "CLoadDlg"},
        {"autorun", Before::Bridge, "&Loads", "Autoru&n...", "CAutoLoadDlg"},
        {"options", Before::Bridge, "&Tools", "&Options...", "COptionsDlg"},
        {"distribution", Before::CustomDistribution, "&Tools", "&Distribution Parameters...",
         "CDistributionParamsDlg"},
        {"report print setup", Before::Report, "&File", "P&rint Setup...", "CPageSetupDlg"},
        {"report print", Before::Report, "&File", "&Print...", "QPrintDialog"},
        {"report preview", Before::Report, "&File", "Print Prev&iew", "QPrintPreviewDialog"},
        {"report about", Before::Report, "&Help", "&About Tolvan-K...", "CAboutDlg"},
    };
    for (const auto& row : dialogs)
        QTest::newRow(row.name) << row.before << row.menu << row.item << row.dialog << "" << none;
    const struct {
        const char* name;
        Before before;
        const char* menu;
        const char* item;
        const char* message;
        QMessageBox::StandardButton answer;
    } questions[] = {
        {"help site", Before::NoDocument, "&Help", "Online &Help and Support", "address",
         QMessageBox::Ok},
        {"support mail", Before::NoDocument, "&Help", "&Send e-mail to Zelko", "address",
         QMessageBox::Ok},
        {"updates", Before::NoDocument, "&Help", "&Updates", "version", QMessageBox::Ok},
        {"close kept", Before::ModifiedBridge, "&File", "&Close", "Save changes",
         QMessageBox::Cancel},
        {"close without saving", Before::ModifiedBridge, "&File", "&Close", "Save changes",
         QMessageBox::No},
    };
    for (const auto& row : questions)
        QTest::newRow(row.name) << row.before << row.menu << row.item << "" << row.message
                                << int(row.answer);
}

// Counts are taken before the click and compared after it, because the shared script has already
// recorded the dialogs of earlier rows.
void WorkflowDialogsTest::menuItemOpensAndClosesItsDialog()
{
    QFETCH(Before, before);
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    QFETCH(QString, message);
    QFETCH(int, answer);
    Prepare(before);
    DialogScript& script = m_app->Script();
    const int shown = script.Shown().size();
    const DialogScript stray; // the application was not given it: it sees nothing
    // An empty dialog class marks a question row. Either way the expectation is set up before the
    // click, since the dialog or question opens during it.
    if (dialog.isEmpty())
        script.ExpectMessage(message, QMessageBox::StandardButton(answer));
    else
        InModalLoop(script, dialog);
    // Guarded pointers become null if their object is deleted, so the checks after the command can
    // tell whether the popup or the bar was destroyed while the command ran.
    const QPointer<QMenuBar> bar = m_app->Frame().menuBar();
    const QPointer<QMenu> popup = Popup(m_app->Frame(), menu);
    QVERIFY(popup);
    QVERIFY(ClickMenuItem(m_app->Frame(), menu, item));
    FramesApp::Settle();
    // The bar is also compared with the frame's current bar, which catches the bar being replaced
    // as well as deleted.
    QVERIFY2(popup && bar == m_app->Frame().menuBar(), "the menu was deleted under its command");
    // Exactly one dialog or question must have been shown by the click. For a dialog row, that
    // last one must be of the row's class.
    QCOMPARE(script.Shown().size(), shown + 1);
    if (!dialog.isEmpty())
        QCOMPARE(script.Shown().back().className, dialog);
    QCOMPARE(stray.Shown().size(), 0);
    FRAMES_CHECK_NO_PROBLEMS(*m_app);
}

// Two routes to the same wizard: the File menu's mnemonic followed by N, or the Ctrl+N shortcut
// sent straight to the frame.
void WorkflowDialogsTest::keysOpenTheWizardAsTheMenuDoes_data()
{
    QTest::addColumn<bool>("throughTheMenu");
    QTest::newRow("Alt+F, N") << true;
    QTest::newRow("Ctrl+N") << false;
}

// The wizard of a new bridge from the keyboard, left with Escape on its first page.
void WorkflowDialogsTest::keysOpenTheWizardAsTheMenuDoes()
{
    QFETCH(bool, throughTheMenu);
    Prepare(Before::NoDocument);
    DialogScript& script = m_app->Script();
    // Counts wizards shown so far, since earlier rows on the shared application may have shown
    // some.
    const int wizards = script.Count("CMultiPropSheet");
    InModalLoop(script, "CMultiPropSheet");
    CMainFrame& frame = m_app->Frame();
    const QPointer<QMenu> file = Popup(frame, "&File");
    if (throughTheMenu) {
        KeyToFrame(frame, Qt::Key_F, Qt::AltModifier);
        // N is sent to the File popup only once the popup is exposed.
        QVERIFY(file && QTest::qWaitForWindowExposed(file));
        QTest::keyClick(file, Qt::Key_N);
    } else {
        KeyToFrame(frame, Qt::Key_N, Qt::ControlModifier);
    }
    FramesApp::Settle();
    QCOMPARE(script.Count("CMultiPropSheet"), wizards + 1);
    QVERIFY2(file, "the menu was deleted under its command");
    // Leaving the wizard must create no document, so the frame keeps the menu set it has with no
    // document open.
    QVERIFY(m_app->App().GetDocManager().GetDocuments().empty());
    QCOMPARE(frame.GetMenuSetId(), 128u);
    FRAMES_CHECK_NO_PROBLEMS(*m_app);
}

// Each row gives a context-menu item and the dialog class it opens.
void WorkflowDialogsTest::contextMenuItemOpensAndClosesItsDialog_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("structure") << "Edit &structure..."
                               << "CMultiPropSheet";
    QTest::newRow("load case") << "Add &load case..."
                               << "CLoadDlg";
}

// The context menu of the drawing's empty corner: its dialogs run in their loops while the
// menu that started them waits.
void WorkflowDialogsTest::contextMenuItemOpensAndClosesItsDialog()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    Prepare(Before::Bridge);
    CSplitterFrame* splitter = m_app->Splitter();
    QVERIFY(splitter && splitter->GetView());
    DialogScript& script = m_app->Script();
    const int shown = script.Count(dialog);
    InModalLoop(script, dialog);
    // Point (5, 5) lies at the top-left of the drawing.
    QVERIFY(ChooseFromContextMenu(*splitter->GetView(), QPoint(5, 5), item));
    QCOMPARE(script.Count(dialog), shown + 1);
    // The splitter frame that owned the menu must still be the one in use after the dialog's loop.
    QVERIFY(m_app->Splitter() == splitter);
    FRAMES_CHECK_NO_PROBLEMS(*m_app);
}

namespace {

// Uses the object name, or the class name when it has none, so failure messages compare readable
// names instead of pointers. Null gives "(nothing)".
QString NameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    const QString name = widget->objectName();
    return name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name;
}

// Maps the widget's rectangle into the dialog's coordinates, so controls nested in different group
// boxes are compared on one scale.
QRect PlaceIn(const QWidget& dialog, const QWidget& widget)
{
    return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
}

// Top to bottom, left to right: controls whose tops are within a few pixels share a line.
bool ReadsBefore(const QRect& a, const QRect& b)
{
    // Tops 100 and 104 differ by 4, which is within 6, so they share a line and the left edge
    // decides. Tops 100 and 110 are on different lines, so 100 comes first.
    constexpr int line = 6;
    if (std::abs(a.top() - b.top()) > line)
        return a.top() < b.top();
    return a.left() < b.left();
}

// The ancestor of a widget (or itself) that is a direct child of parent.
const QWidget* ChildOf(const QWidget* parent, const QWidget* widget)
{
    // Climbs from the widget until its parent is the given one. With a null parent it stops at the
    // widget's top-level window.
    while (widget && widget->parentWidget() != parent)
        widget = widget->parentWidget();
    return widget;
}

// A group box is read whole before what follows it: two controls are ordered as the
// children of their nearest common ancestor that hold them.
bool ReadsBefore(const QWidget& dialog, const QWidget* a, const QWidget* b)
{
    // Starts at a's parent and climbs until an ancestor also holds b.
    const QWidget* common = a->parentWidget();
    while (common && !common->isAncestorOf(b))
        common = common->parentWidget();
    const QWidget* ca = ChildOf(common, a);
    const QWidget* cb = ChildOf(common, b);
    // When both controls fall under the same child, or neither child is a group box, the controls
    // themselves are compared. Otherwise the two children are compared. For example, a box at top
    // 50 holding a control at top 200 reads before a sibling edit at top 120, because the box's
    // top decides.
    if (ca == cb || (!qobject_cast<const QGroupBox*>(ca) && !qobject_cast<const QGroupBox*>(cb)))
        return ReadsBefore(PlaceIn(dialog, *a), PlaceIn(dialog, *b));
    return ReadsBefore(PlaceIn(dialog, *ca), PlaceIn(dialog, *cb));
}

bool IsPartOfAnother(const QWidget& widget, const QWidget& dialog)
{
    // A spin box's or combo box's own inner line edit has such an ancestor, so it is not counted
    // as a separate stop.
    for (const QWidget* w = widget.parentWidget(); w && w != &dialog; w = w->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w))
            return true;
    return false;
}

// An unchecked radio button of an exclusive set is passed over; the arrows reach it.
bool IsUncheckedRadio(const QWidget& widget)
{
    const auto* radio = qobject_cast<const QRadioButton*>(&widget);
    // An exclusive set comes from auto-exclusivity or from an exclusive button group; a checked
    // radio button stays a stop.
    return radio && !radio->isChecked() &&
           (radio->autoExclusive() || (radio->group() && radio->group()->exclusive()));
}

// The controls Tab should stop at: shown, enabled, taking Tab focus, none a part of another.
QList<QWidget*> TabStops(QWidget& dialog)
{
    QList<QWidget*> stops;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // isVisibleTo judges visibility against the dialog, so controls on hidden pages of a tab
        // widget drop out. A widget with a focus proxy is skipped, since focus goes to the proxy
        // instead.
        if (!w->isVisibleTo(&dialog) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy() || IsPartOfAnother(*w, dialog) || IsUncheckedRadio(*w))
            continue;
        stops << w;
    }
    return stops;
}

// What the user enters or chooses something in: not a push button, a page tab or a text to read.
bool IsInput(const QWidget* widget)
{
    // Every other widget counts as input: line edits, spin boxes, combo boxes, sliders, and check
    // boxes or radio buttons among the buttons. A plain text edit counts only when editable.
    if (qobject_cast<const QTabBar*>(widget) || qobject_cast<const QLabel*>(widget))
        return false;
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    return !qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

// Tab pressed from the first focus until it comes back; the controls in the order reached.
QList<QWidget*> TabCycle()
{
    QWidget* start = QApplication::focusWidget();
    QList<QWidget*> cycle{start};
    // At most 80 presses, so focus that circles without returning to the start cannot loop
    // forever. Focus that returns to the start, or is lost, ends the walk without adding that
    // widget again.
    for (int presses = 0; start && presses < 80; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == start || !now)
            break;
        cycle << now;
    }
    return cycle;
}

// The first focus on the first input control in reading order; Tab reaches every control
// once, in reading order from the top left, the last one leading back to the first.
void CheckTabOrder(QDialog& dialog)
{
    // The dialog is activated first, so that QApplication::focusWidget reports the dialog's own
    // focus.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QList<QWidget*> stops = TabStops(dialog);
    const auto byReading = [&dialog](const QWidget* a, const QWidget* b) {
        return ReadsBefore(dialog, a, b);
    };
    std::sort(stops.begin(), stops.end(), byReading);
    // When the dialog has no input control, the first focus is not checked.
    const auto firstInput = std::find_if(stops.begin(), stops.end(), IsInput);
    if (firstInput != stops.end())
        QCOMPARE(NameOf(QApplication::focusWidget()), NameOf(*firstInput));
    QList<QWidget*> cycle = TabCycle();
    QStringList reached;
    for (QWidget* w : cycle)
        reached << NameOf(w);
    // The walk began at the first focus, which need not read first. The cycle is rotated to start
    // at its top-left control: [edit2, ok, edit1] with edit1 reading first becomes [edit1, edit2,
    // ok].
    const auto top = std::min_element(cycle.begin(), cycle.end(), byReading);
    std::rotate(cycle.begin(), top, cycle.end());
    QStringList order;
    for (QWidget* w : cycle)
        order << NameOf(w);
    QStringList expected;
    for (QWidget* w : stops)
        expected << NameOf(w);
    // A control reached twice shows up as a set smaller than the list. The message lists the
    // controls in press order, not rotated.
    QVERIFY2(QSet<QWidget*>(cycle.begin(), cycle.end()).size() == cycle.size(),
             qPrintable("reached twice: " + reached.join(", ")));
    // On a mismatch, each expected stop's name and rectangle is logged, with the order Tab
    // actually took, before the comparison fails.
    if (order != expected) {
        for (QWidget* w : stops) {
            const QRect r = PlaceIn(dialog, *w);
            qDebug("%s %d,%d %dx%d", qPrintable(NameOf(w)), r.x(), r.y(), r.width(), r.height());
        }
        qDebug() << "tab:" << order;
    }
    QCOMPARE(order, expected);
}

} // namespace

// The same columns as the menu test, with only the dialogs whose controls are checked for Tab
// order.
void WorkflowDialogsTest::tabWalksEveryControlInReadingOrder_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    const struct {
        const char* name;
        Before before;
        const char* menu;
        const char* item;
        const char* dialog;
    } dialogs[] = {
        {"new bridge", Before::NoDocument, "&File", "&New...", "CMultiPropSheet"},
        {"print setup", Before::NoDocument, "&File", "P&rint Setup...", "CPageSetupDlg"},
        {"about", Before::NoDocument, "&Help", "&About Tolvan-K...", "CAboutDlg"},
        {"details", Before::Bridge, "&Structure", "Edit &details...", "CMultiPropSheet"},
        {"arch", Before::Bridge, "&Structure", "Edit &arch...", "CMultiPropSheet"},
        {"fill", Before::Bridge, "&Structure", "Edit &fill...", "CMultiPropSheet"},
        {"backing", Before::Bridge, "&Structure", "Edit &backing...", "CMultiPropSheet"},
        {"road", Before::Bridge, "&Structure", "Edit &road...", "CMultiPropSheet"},
        {"segments", Before::Bridge, "&Structure", "Set number of &segments...",
         "CSegmentNumberDlg"},
        {"notes", Before::Bridge, "&Structure", "&Notes...", "CCommentDlg"},
        {"load cases", Before::Bridge, "&Loads", "&Add/Remove...", "CLoadDlg"},
        {"autorun", Before::Bridge, "&Loads", "Autoru&n...", "CAutoLoadDlg"},
        {"options", Before::Bridge, "&Tools", "&Options...", "COptionsDlg"},
        {"distribution", Before::CustomDistribution, "&Tools", "&Distribution Parameters...",
         "CDistributionParamsDlg"},
    };
    for (const auto& row : dialogs)
        QTest::newRow(row.name) << row.before << row.menu << row.item << row.dialog;
}

void WorkflowDialogsTest::tabWalksEveryControlInReadingOrder()
{
    QFETCH(Before, before);
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    Prepare(before);
    DialogScript& script = m_app->Script();
    const int shown = script.Count(dialog);
    bool checked = false;
    // The check runs inside the dialog's own modal loop. The flag records that the callback ran
    // without a failure, because a failure there only leaves the callback.
    InModalLoop(script, dialog, [&checked](QDialog& d) {
        CheckTabOrder(d);
        checked = !QTest::currentTestFailed();
    });
    QVERIFY(ClickMenuItem(m_app->Frame(), menu, item));
    FramesApp::Settle();
    QCOMPARE(script.Count(dialog), shown + 1);
    // A false flag means the dialog never reached the callback, or the Tab check inside it failed.
    QVERIFY(checked);
    FRAMES_CHECK_NO_PROBLEMS(*m_app);
}

void WorkflowDialogsTest::modelessDialogsOpenOnAVisibleFocus_data()
{
    // The arch and thrust rows take the Menu-key route.
    QTest::addColumn<QString>("menu"); // empty: the drawing's menu opened with the Menu key
    QTest::addColumn<QString>("item");
    QTest::newRow("structure") << "&Structure"
                               << "Modify &structure...";
    QTest::newRow("safety factors") << "&Structure"
                                    << "Modify &safety factors...";
    QTest::newRow("arch") << ""
                          << "Modify &arch...";
    QTest::newRow("thrust") << ""
                            << "Adjust &thrust...";
}

// The modification dialogs: the Tab order as in every dialog, and the focused slider framed.
void WorkflowDialogsTest::modelessDialogsOpenOnAVisibleFocus()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    Prepare(Before::Bridge);
    CTolvanView* view = m_app->Splitter()->GetView();
    if (menu.isEmpty()) {
        // The view gets keyboard focus first, so the Menu key reaches it and its context menu
        // opens as a QMenu child of the view.
        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_Menu);
        FramesApp::Settle();
        auto* popup = view->findChild<QMenu*>();
        QVERIFY(popup && ClickPopupItem(*popup, item));
    } else {
        QVERIFY(ClickMenuItem(m_app->Frame(), menu, item));
    }
    // A window manager activates the new dialog in its own time (slowly under memcheck).
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QDialog*>(QApplication::activeWindow()), 20000);
    // These dialogs are modeless, so the test works on the active window itself instead of inside
    // a modal loop.
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeWindow());
    CheckTabOrder(*dialog);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // Waits for the dialog to be active again after the Tab walk, before the focused control is
    // grabbed.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QImage shown = focus->grab().toImage();
    // The data tag names the screenshot, with spaces made dashes: "safety factors" gives
    // "focus-safety-factors.png".
    QVERIFY(shown.save(ScreenshotPath(
        "focus-" + QString::fromLatin1(QTest::currentDataTag()).replace(" ", "-") + ".png")));
    // The pixel at (1, 1) of the focused control must be the palette's highlight colour, which is
    // the frame drawn around the focused slider.
    QCOMPARE(QColor(shown.pixel(1, 1)), focus->palette().color(QPalette::Highlight));
    // The modeless dialog is closed here, so the next row starts without it.
    dialog->close();
    FramesApp::Settle();
    FRAMES_CHECK_NO_PROBLEMS(*m_app);
}

TOLVAN_QTEST_MAIN(WorkflowDialogsTest)
#include "WorkflowDialogsTest.moc"

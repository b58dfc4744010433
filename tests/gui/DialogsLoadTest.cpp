// The load dialogs offscreen: the add/remove dialog's tree, list and buttons, the Autorun
// selection's check boxes and OK, and the load position dialog's checks; with screenshots of
// the first two.
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "document/TolvanDoc.h"
#include "gui/dialogs/AutoLoadDlg.h"
#include "gui/dialogs/LoadDlg.h"
#include "gui/dialogs/LoadPositionDlg.h"
#include "gui/dialogs/LoadTreeWidget.h"
#include "support/AutorunTestSupport.h"
#include "support/QtTestMain.h"
#include "support/ScriptedMessageService.h"
#include "tests/gui/AppTestSupport.h"
#include "tests/gui/LoadDialogTestSupport.h"

using namespace autorun_test;
using namespace load_dialog_test;

// Each slot below runs as its own test and builds a fresh Fixture, so no document, message script
// or dialog carries over from one test to the next; a slot ending in _data supplies the rows for
// the slot of the same name without it.
class DialogsLoadTest : public QObject {
    Q_OBJECT

private slots:
    void loadDialogShowsTheSortedTreeAndTheActiveLoads();
    void loadDialogAddsByButtonAndDoubleClick();
    void loadDialogReturnAddsALoadCaseElseIsOk_data();
    void loadDialogReturnAddsALoadCaseElseIsOk();
    void loadDialogRefusesAVehicleWiderThanTheBridge();
    void loadDialogDeletesAndCancelRestores();
    void loadDialogReadsASpecialFile();
    void autorunSelectionClickOnAPartlyCheckedFamily();
    void autorunSelectionUnchecksTheTooWide();
    void autorunSelectionRefusesAnEmptySelection();
    void loadPositionDialogChecksItsValue_data();
    void loadPositionDialogChecksItsValue();
    void loadPositionRefusalGoesToTheServiceItWasMadeWith();
    void screenshots();
};

namespace {

// A document with the single-arch bridge, the test sources, and message boxes answered by a
// script.
struct Fixture : LoadFilesDocument {
    ScriptedMessages messages;
    // The reference is bound to the member declared just above, so messages must stay declared
    // first; swapping the two would bind it to a member not yet constructed.
    DialogScript& script = messages.Script();
};

// A tree dialog over the fixture's document, shown, with its tree.
template <typename Dialog>
struct Shown {
    Dialog dialog;
    // Declared after dialog because the initialiser looks the tree up inside the dialog, which
    // must already be built.
    CLoadTreeWidget* tree;

    // The dialog is shown and the constructor waits until the window is exposed, so the clicks the
    // tests send land on a mapped window; a failed wait only warns, and the checks that follow are
    // left to fail.
    explicit Shown(Fixture& f)
        : dialog(f.doc, f.sources, f.script.Runner()),
          tree(Child<CLoadTreeWidget>(dialog, "loadTree"))
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("dialog not shown");
    }
    // Looked up on every call rather than stored, so it always returns the list the dialog
    // currently holds.
    QListWidget* ActiveList() { return Child<QListWidget>(dialog, "activeList"); }
};

// Collects the row texts in display order; an empty list gives an empty QStringList, which is what
// the rows expecting nothing are compared with.
QStringList ListTexts(QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Only the first column of each top-level item is read, in tree order.
QStringList TopLevelTexts(QTreeWidget& tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(0);
    return texts;
}

// Every test ends with this, so whatever the message script recorded as a problem fails the test
// during which it happened.
#define CHECK_NO_PROBLEMS(f) QCOMPARE((f).script.Problems(), QStringList())

// Full paths from the root to a leaf for Item; PAIR and TIPPER are siblings under the same "Two
// axles" group.
const std::vector<std::string> PAIR = {"System load models", "Trucks", "Two axles", "Pair"};
const std::vector<std::string> TIPPER = {"System load models", "Trucks", "Two axles", "Tipper"};

} // namespace

// A library load is made active before the dialog opens, so the test can check that the dialog
// lists loads that are already active, not only the ones added while it is open.
void DialogsLoadTest::loadDialogShowsTheSortedTreeAndTheActiveLoads()
{
    Fixture f;
    f.doc.InsertLibraryLoad(NamedVehicle("Before", {{0, 1.0}}), 0);
    f.doc.AddActiveLoadFromLibrary(0);
    Shown<CLoadDlg> d(f);
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Apply live load "));
    CLoadTreeWidget* tree = d.tree;
    QCOMPARE(TopLevelTexts(*tree), QStringList({"System load models", "User load models"}));
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    // The expected child order, Trucks before Abnormal, is not alphabetical.
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Trucks"));
    QCOMPARE(tree->topLevelItem(0)->child(1)->text(0), QStringLiteral("Abnormal"));
    QCOMPARE(ListTexts(*d.ActiveList()), QStringList({"Before"}));
    CHECK_NO_PROBLEMS(f);
}

void DialogsLoadTest::loadDialogAddsByButtonAndDoubleClick()
{
    Fixture f;
    Shown<CLoadDlg> d(f);
    CLoadDlg& dialog = d.dialog;
    CLoadTreeWidget* tree = d.tree;
    // A family is not a load case: pressing Add with it selected must leave the active count at 0.
    ClickItem(*tree, Item(*tree, {"System load models", "Trucks"}));
    ClickButton(dialog, "addButton");
    QCOMPARE(f.doc.GetActiveLoadCount(), 0);
    ClickItem(*tree, Item(*tree, PAIR));
    ClickButton(dialog, "addButton");
    // The true argument gives the double click that the test's name refers to; together with the
    // Add button above it, this yields two entries.
    ClickItem(*tree, Item(*tree, TIPPER), true);
    QCOMPARE(ListTexts(*d.ActiveList()), QStringList({"Pair", "Tipper"}));
    // The document already holds both loads while the dialog is still open, not only after OK.
    QCOMPARE(ActiveNames(f.doc), (std::vector<std::string>{"Pair", "Tipper"}));
    ClickBox(dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.doc.GetActiveLoadCount(), 2);
    CHECK_NO_PROBLEMS(f);
}

// Lets std::vector<std::string> be used as a QTest column type and read back with QFETCH.
Q_DECLARE_METATYPE(std::vector<std::string>)

void DialogsLoadTest::loadDialogReturnAddsALoadCaseElseIsOk_data()
{
    QTest::addColumn<std::vector<std::string>>("item");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("accepted");
    // With a load case selected, Return adds it and leaves the dialog open; with a family
    // selected, Return acts as OK and nothing is listed.
    QTest::newRow("load case") << PAIR << QStringList{"Pair"} << false;
    QTest::newRow("family") << std::vector<std::string>{"System load models", "Trucks"}
                            << QStringList{} << true;
}

void DialogsLoadTest::loadDialogReturnAddsALoadCaseElseIsOk()
{
    QFETCH(std::vector<std::string>, item);
    QFETCH(QStringList, listed);
    QFETCH(bool, accepted);
    Fixture f;
    Shown<CLoadDlg> d(f);
    ClickItem(*d.tree, Item(*d.tree, item));
    QTest::keyClick(d.tree, Qt::Key_Return);
    QCOMPARE(ListTexts(*d.ActiveList()), listed);
    // A dialog that has not been closed keeps QDialog's initial result, Rejected, which is why the
    // "load case" row expects Rejected even though nothing refused it.
    QCOMPARE(d.dialog.isVisible(), !accepted);
    QCOMPARE(d.dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    CHECK_NO_PROBLEMS(f);
}

void DialogsLoadTest::loadDialogRefusesAVehicleWiderThanTheBridge()
{
    Fixture f;
    Shown<CLoadDlg> d(f);
    CLoadTreeWidget* tree = d.tree;
    // The expectation is registered before the double click, because the refusal message appears
    // during that click.
    f.script.ExpectMessage("The width of this vehicle (7000mm) is larger than the width of the "
                           "bridge (6000mm). This load cannot be added to the structure.");
    ClickItem(*tree, Item(*tree, {"System load models", "Trucks", "Wide", "Low loader"}), true);
    QCOMPARE(d.ActiveList()->count(), 0);
    QCOMPARE(f.doc.GetActiveLoadCount(), 0);
    CHECK_NO_PROBLEMS(f);
}

void DialogsLoadTest::loadDialogDeletesAndCancelRestores()
{
    Fixture f;
    // "Before" has two axles and is placed at 2500 before the dialog opens, so Cancel has to
    // restore both its presence and its position.
    f.doc.InsertLibraryLoad(NamedVehicle("Before", {{0, 4.0}, {1200, 4.0}}), 0);
    f.doc.AddActiveLoadFromLibrary(0);
    f.doc.PlaceActiveLoad(0, 2500);
    Shown<CLoadDlg> d(f);
    CLoadDlg& dialog = d.dialog;
    CLoadTreeWidget* tree = d.tree;
    QListWidget* list = d.ActiveList();
    ClickItem(*tree, Item(*tree, PAIR), true);
    // With no row selected in the list, Delete removes nothing: both "Before" and the newly added
    // "Pair" stay.
    ClickButton(dialog, "deleteButton"); // nothing selected
    QCOMPARE(list->count(), 2);
    // Clicks the centre of the first row to select "Before" before deleting it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    ClickButton(dialog, "deleteButton");
    QCOMPARE(ListTexts(*list), QStringList({"Pair"}));
    QCOMPARE(ActiveNames(f.doc), (std::vector<std::string>{"Pair"}));

    // Cancel takes the document back to its state when the dialog opened: "Pair" is gone and
    // "Before" is back at 2500, even though the document had changed live.
    ClickBox(dialog, QDialogButtonBox::Cancel);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(ActiveNames(f.doc), (std::vector<std::string>{"Before"}));
    QCOMPARE(f.doc.GetActiveLoad(0).GetPosition(), 2500.0);
    CHECK_NO_PROBLEMS(f);
}

void DialogsLoadTest::loadDialogReadsASpecialFile()
{
    Fixture f;
    // The file is written into a separate folder, away from the library sources, and Write's
    // returned path is what the path box must show afterwards.
    const QString special = QString::fromStdString(
        f.sources.folder.Write("elsewhere/special.ldf", "%FAMILY: Extra\n%GROUP: One\n"
                                                        "Barrow, 1, 1, 0, 1, 0, 1.0;1.5\n"));
    QStringList filters;
    // Registered before the button is pressed: the handler records the file dialog's filters,
    // selects the written file and answers Accepted, as a user choosing that file would. It
    // captures filters and special by reference, and both live until the test ends.
    f.script.OnDialog("QFileDialog", [&](QDialog& d) {
        auto& files = static_cast<QFileDialog&>(d);
        filters = files.nameFilters();
        files.selectFile(special);
        return int(QDialog::Accepted);
    });
    Shown<CLoadDlg> d(f);
    CLoadDlg& dialog = d.dialog;
    CLoadTreeWidget* tree = d.tree;
    // Collapsing the system branch first lets the test see that reading the file leaves it
    // collapsed and expands only the new third branch.
    tree->topLevelItem(0)->setExpanded(false);
    ClickButton(dialog, "browseButton");
    QCOMPARE(filters, QStringList({"Tolvan-K Load Files (*.ldf)"}));
    QCOMPARE(Child<QLineEdit>(dialog, "pathEdit")->text(), special);
    QCOMPARE(TopLevelTexts(*tree),
             QStringList({"System load models", "User load models", "Special load models"}));
    QVERIFY(!tree->topLevelItem(0)->isExpanded());
    QVERIFY(tree->topLevelItem(2)->isExpanded());
    // A case read from the file is added by double click just like a library case.
    ClickItem(*tree, Item(*tree, {"Special load models", "Extra", "One", "Barrow"}), true);
    QCOMPARE(ActiveNames(f.doc), (std::vector<std::string>{"Barrow"}));
    CHECK_NO_PROBLEMS(f);
}

// Checking one leaf makes its group, its family and the root partly checked; a click on a partly
// checked family unchecks everything under it, and a second click checks all of it, leaving the
// root partly checked because the other families stay unchecked.
void DialogsLoadTest::autorunSelectionClickOnAPartlyCheckedFamily()
{
    Fixture f;
    Shown<CAutoLoadDlg> d(f);
    QCOMPARE(d.dialog.windowTitle(), QStringLiteral("Autorun load selection"));
    CLoadTreeWidget* tree = d.tree;
    QTreeWidgetItem* trucks = Item(*tree, {"System load models", "Trucks"});
    // The branches are expanded so the rows whose check boxes are clicked are on screen.
    trucks->setExpanded(true);
    trucks->child(0)->setExpanded(true);
    ClickCheckBox(*tree, Item(*tree, PAIR));
    QCOMPARE(Item(*tree, PAIR)->checkState(0), Qt::Checked);
    QCOMPARE(trucks->child(0)->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(trucks->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);

    ClickCheckBox(*tree, trucks);
    QCOMPARE(trucks->checkState(0), Qt::Unchecked);
    QCOMPARE(Item(*tree, PAIR)->checkState(0), Qt::Unchecked);
    QCOMPARE(Item(*tree, TIPPER)->checkState(0), Qt::Unchecked);
    QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::Unchecked);

    ClickCheckBox(*tree, trucks);
    QCOMPARE(Item(*tree, TIPPER)->checkState(0), Qt::Checked);
    QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
    CHECK_NO_PROBLEMS(f);
}

void DialogsLoadTest::autorunSelectionUnchecksTheTooWide()
{
    Fixture f;
    Shown<CAutoLoadDlg> d(f);
    CAutoLoadDlg& dialog = d.dialog;
    CLoadTreeWidget* tree = d.tree;
    QTreeWidgetItem* wide = Item(*tree, {"System load models", "Trucks", "Wide"});
    wide->parent()->setExpanded(true);
    // Checking the family checks its children; OK then names the child that is too wide, and
    // answering Cancel keeps the dialog open with that child unchecked and the family only partly
    // checked.
    ClickCheckBox(*tree, wide);
    f.script.ExpectMessage("have been de-selected:\n\nLow loader\n\nClick OK", QMessageBox::Cancel);
    ClickBox(dialog, QDialogButtonBox::Ok);
    QVERIFY(dialog.isVisible());
    QCOMPARE(wide->child(0)->checkState(0), Qt::Unchecked);
    QCOMPARE(wide->checkState(0), Qt::PartiallyChecked);
    // The second OK raises no message and accepts; the autorun list then holds exactly one load,
    // "Van".
    ClickBox(dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.doc.GetAutorunLoadCount(), 1);
    QCOMPARE(f.doc.GetAutorunLoad(0).GetName(), std::string("Van"));
    CHECK_NO_PROBLEMS(f);
}

// Nothing is checked, so OK shows the refusal and the dialog stays open; the last entry the script
// saw must be a message box.
void DialogsLoadTest::autorunSelectionRefusesAnEmptySelection()
{
    Fixture f;
    Shown<CAutoLoadDlg> d(f);
    CAutoLoadDlg& dialog = d.dialog;
    f.script.ExpectMessage(
        "There are no load cases left or selected for the test! Select load cases first.");
    ClickBox(dialog, QDialogButtonBox::Ok);
    QVERIFY(dialog.isVisible());
    QCOMPARE(f.script.Shown().back().className, QStringLiteral("QMessageBox"));
    CHECK_NO_PROBLEMS(f);
}

// A row with an empty message must be accepted with the given value; any other row must show that
// message, and its value column is not used. Both ends, -1000000 and 1000000, are accepted, and so
// is a number surrounded by spaces.
void DialogsLoadTest::loadPositionDialogChecksItsValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("accepted");
    QTest::newRow("inside") << "-1000000"
                            << "" << -1000000;
    QTest::newRow("upper end") << " 1000000 "
                               << "" << 1000000;
    QTest::newRow("beyond") << "1000001"
                            << "Please enter an integer between -1000000 and 1000000." << 0;
    QTest::newRow("decimal") << "12.5"
                             << "Please enter an integer." << 0;
    QTest::newRow("empty") << ""
                           << "Please enter an integer." << 0;
}

void DialogsLoadTest::loadPositionDialogChecksItsValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, accepted);
    Fixture f;
    // The dialog starts at -2840 with the edit focused and its whole text selected, so one Delete
    // clears it before the row's text is typed.
    CLoadPositionDlg dialog(f.doc.GetMessages(), -2840);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Load Position"));
    auto* edit = Child<QLineEdit>(dialog, "positionEdit");
    QVERIFY(edit->hasFocus());
    QCOMPARE(edit->selectedText(), QStringLiteral("-2840"));
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    // The expectation is set only for the refusal rows, and before OK, because the message appears
    // while OK is handled.
    if (!message.isEmpty())
        f.script.ExpectMessage(message);
    ClickBox(dialog, QDialogButtonBox::Ok);
    if (message.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GetPosition(), accepted);
    } else {
        QVERIFY(dialog.isVisible());
        // After a refusal the typed text is selected again, ready to be typed over; for the empty
        // row both sides are empty.
        QCOMPARE(edit->selectedText(), typed);
    }
    CHECK_NO_PROBLEMS(f);
}

// The dialog must report through the service it was constructed with, even while another service
// object exists; given must record exactly one shown message.
void DialogsLoadTest::loadPositionRefusalGoesToTheServiceItWasMadeWith()
{
    ScriptedMessageService given;
    CLoadPositionDlg dialog(given, 0);
    const ScriptedMessageService inUse; // fails on any message
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClicks(Child<QLineEdit>(dialog, "positionEdit"), "12.5");
    given.Expect("Please enter an integer.");
    ClickBox(dialog, QDialogButtonBox::Ok);
    QVERIFY(dialog.isVisible());
    QCOMPARE(given.Shown().size(), std::size_t(1));
}

// Screenshots go under the build tree; mkpath also succeeds when the folder already exists. Both
// dialogs stay open on the same document, and grab renders each one without it being on a real
// screen.
void DialogsLoadTest::screenshots()
{
    Fixture f;
    QVERIFY(QDir().mkpath(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots")));
    Shown<CLoadDlg> load(f);
    load.tree->expandAll();
    ClickItem(*load.tree, Item(*load.tree, PAIR), true);
    ClickItem(*load.tree, Item(*load.tree, TIPPER), true);
    QVERIFY(
        load.dialog.grab().save(QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots/load-dialog.png")));

    Shown<CAutoLoadDlg> selection(f);
    selection.tree->expandAll();
    ClickCheckBox(*selection.tree,
                  Item(*selection.tree, {"System load models", "Trucks", "Two axles"}));
    ClickCheckBox(*selection.tree, Item(*selection.tree, {"User load models"}));
    QVERIFY(selection.dialog.grab().save(
        QStringLiteral(TOLVAN_BINARY_ROOT "/screenshots/autorun-selection.png")));
    CHECK_NO_PROBLEMS(f);
}

TOLVAN_QTEST_MAIN(DialogsLoadTest)
#include "DialogsLoadTest.moc"

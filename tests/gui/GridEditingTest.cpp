// The grid widget with real keys and clicks: the in-place editors and their notifications,
// Enter, Esc and Tab inside a dialog (Tab out of the grid, its framed current cell), the shape
// cell's button and list, re-entrant ends of edits, the clipboard, the tall header and the
// point-file dialog.
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "AppTestSupport.h"
#include "WidgetTestSupport.h"
#include "gui/shared/CtrlListHeaderEx.h"
#include "gui/shared/InPlaceList.h"
#include "gui/shared/MyInPlaceEdit.h"
#include "gui/shared/PointFilePrompt.h"
#include "gui/shared/TableListCtrl.h"
#include "support/QtTestMain.h"
#include "tests/support/GridTestSupport.h"

// Each slot builds its own grid, dialog and owner, so nothing carries over from one test to the
// next. The _data slots add rows that QFETCH reads back, and the test runs once for each row.
class GridEditingTest : public QObject {
    Q_OBJECT

private slots:
    void typingNotifiesEveryKeyAndTheEndOnce_data();
    void typingNotifiesEveryKeyAndTheEndOnce();
    void escapeCancelsWithAnEmptyText();
    void tabAndArrowsMoveToTheNextEnabledCell();
    void tabLeavesTheGridForTheDialogsButtons();
    void theFocusedGridFramesItsCurrentCell();
    void shapeCellClicks_data();
    void shapeCellClicks();
    void listKeysEndTheEditInsideTheDialog();
    void listChoiceFromTheDroppedList();
    void listLosingTheFocusToAnOwnersDialogEndsOnce();
    void endingAnEditFromItsOwnHandlerIsSafe();
    void badCellFoundWhileAnEditEndsGetsTheEditor();
    void clickInAReadOnlyColumnOrWheelEndsTheEdit();
    void editorsOfMovingCellsCloseWithoutTheirEnd();
    void destroyingTheGridWithAnOpenEditorTellsNoOne();
    void doubleClickNamesTheRow();
    void copiesTheTableWithHeadingsOnOneLine();
    void tallHeaderHasRoomForTwoLines();
    void pointFileDialog();
};

namespace {

// A dialog with a grid of six columns (arch-like) and OK / Cancel, its messages answered by a
// script, its owner recording what it hears.
class GridDialog {
public:
    // Members are set up in the order they are declared. The dialog exists before the grid takes
    // it as its parent, and the grid is set before owner reads grid->Grid(). Putting the fields in
    // a different order would break both steps.
    explicit GridDialog(TableKind kind, int rows = 3)
        : grid(new CTableListCtrl(MessagesInUse(), &dialog)), owner(grid->Grid())
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(grid);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        // OK is the default button, so an Enter that reached the dialog would accept and close it.
        // That is why the tests check after Return that the dialog is still visible.
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        Fill(kind, rows);
        dialog.resize(700, 300);
        // The constructor waits until the dialog is the active window, so that later clicks and
        // keys reach the grid and its editors.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    // Sets the table kind first, then adds six columns sized by the sample "Three-centredXX". Each
    // cell gets the text "row.column": cell (1,3) reads "1.3", and the tests expect that text
    // after a cancelled edit.
    void Fill(TableKind kind, int rows)
    {
        CTableGrid& g = grid->Grid();
        g.SetTableKind(kind);
        const char* headings[] = {"Arch", "Pier", "LHS X", "LHS Z", "Shape", "Span"};
        for (int c = 0; c < 6; ++c)
            g.AddColumn(headings[c], c, "Three-centredXX");
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 6; ++c)
                g.SetCellText(r, c, QString("%1.%2").arg(r).arg(c).toStdString());
    }

    // visualRect gives viewport coordinates, which is why Click sends its mouse events to the
    // viewport and not to the grid.
    QRect CellRect(int row, int column) const
    {
        return grid->visualRect(grid->model()->index(row, column));
    }
    // x is an offset from the cell's left edge, and a negative x means the centre. The height is
    // always the cell's middle. For example, shapeCellClicks passes width - 3 to land on the right
    // end, where the button sits.
    void Click(int row, int column, int x = -1)
    {
        const QRect cell = CellRect(row, column);
        const QPoint point(x < 0 ? cell.center().x() : cell.left() + x, cell.center().y());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    }
    // The open editor or list (those ended are hidden until deleted).
    template <typename Editor>
    Editor* Open() const
    {
        return widget_test::OpenEditor<Editor>(*grid);
    }
    std::string Text(int row, int column) const
    {
        return grid->Grid().GetFullCellText(row, column);
    }
    QPushButton* Button(QDialogButtonBox::StandardButton which) const
    {
        return dialog.findChild<QDialogButtonBox*>()->button(which);
    }

    QDialog dialog;
    ScriptedMessages messages;
    // This is a reference into messages, so it must be declared after messages.
    DialogScript& script = messages.Script();
    CTableListCtrl* grid;
    RecordingOwner owner;
};

// The do/while(false) makes the macro a single statement. All script problems are joined one per
// line into the failure message.
#define CHECK_NO_PROBLEMS(d)                                                                       \
    do {                                                                                           \
        const QStringList problems = (d).script.Problems();                                        \
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));                             \
    } while (false)

using Heard = std::vector<std::string>;

} // namespace

// QFETCH and addColumn need these types known to the meta-type system.
Q_DECLARE_METATYPE(TableKind)
Q_DECLARE_METATYPE(Heard)

void GridEditingTest::typingNotifiesEveryKeyAndTheEndOnce_data()
{
    QTest::addColumn<TableKind>("kind");
    QTest::addColumn<Heard>("heard");
    // Arches hear "changed" after each key and one "edited" at the end. The editor opens with
    // "0.2" selected, so typing "1" and then "2" gives "1" and then "12".
    QTest::newRow("arches") << TableKind::Arches
                            << Heard{"changed 0,2 1", "changed 0,2 12", "edited 0,2 12"};
    // Piers hear "edited" after each key as well as at the end, which makes three entries in all.
    QTest::newRow("piers") << TableKind::Piers
                           << Heard{"edited 0,2 1", "edited 0,2 12", "edited 0,2 12"};
    QTest::newRow("measured shape") << TableKind::TrueShape << Heard{};
}

void GridEditingTest::typingNotifiesEveryKeyAndTheEndOnce()
{
    QFETCH(TableKind, kind);
    QFETCH(Heard, heard);
    GridDialog d(kind);
    d.Click(0, 2);
    CMyInPlaceEdit* editor = d.Open<CMyInPlaceEdit>();
    QVERIFY(editor);
    // Typing "12" then leaves exactly "12", so the editor must open with its whole text selected.
    QCOMPARE(editor->text(), QString("0.2"));
    QVERIFY(editor->hasFocus());
    QTest::keyClicks(editor, "12");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(d.owner.heard, heard);
    QCOMPARE(d.Text(0, 2), std::string("12"));
    QVERIFY(!d.Open<CMyInPlaceEdit>());
    QVERIFY(d.grid->hasFocus());
    QVERIFY(d.dialog.isVisible());
    CHECK_NO_PROBLEMS(d);
}

// Escape still reaches the owner as an end of edit, with an empty text. The cell keeps "1.3"
// although "9" was typed.
void GridEditingTest::escapeCancelsWithAnEmptyText()
{
    GridDialog d(TableKind::Arches);
    d.Click(1, 3);
    QTest::keyClicks(d.Open<CMyInPlaceEdit>(), "9");
    QTest::keyClick(d.Open<CMyInPlaceEdit>(), Qt::Key_Escape);
    QCOMPARE(d.owner.heard, (Heard{"changed 1,3 9", "edited 1,3 "}));
    QCOMPARE(d.Text(1, 3), std::string("1.3"));
    QVERIFY(!d.Open<CMyInPlaceEdit>());
    QVERIFY(d.dialog.isVisible());
    CHECK_NO_PROBLEMS(d);
}

// (0,3) is disabled, so Tab from column 2 goes to column 4. Down keeps the column and gives (1,4).
// Shift+Tab gives (1,3), because only row 0's cell is disabled. Each move ends the previous edit
// with its unchanged text.
void GridEditingTest::tabAndArrowsMoveToTheNextEnabledCell()
{
    GridDialog d(TableKind::Piers);
    d.grid->Grid().SetCellDisabled(0, 3, true);
    d.Click(0, 2);
    QTest::keyClick(d.Open<CMyInPlaceEdit>(), Qt::Key_Tab);
    CMyInPlaceEdit* editor = d.Open<CMyInPlaceEdit>();
    QVERIFY(editor);
    QCOMPARE(editor->Column(), 4);
    QCOMPARE(d.dialog.focusWidget(), editor);
    QTest::keyClick(editor, Qt::Key_Down);
    editor = d.Open<CMyInPlaceEdit>();
    QCOMPARE(QPoint(editor->Row(), editor->Column()), QPoint(1, 4));
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    editor = d.Open<CMyInPlaceEdit>();
    QCOMPARE(QPoint(editor->Row(), editor->Column()), QPoint(1, 3));
    QCOMPARE(d.owner.heard, (Heard{"edited 0,2 0.2", "edited 0,4 0.4", "edited 1,4 1.4"}));
    QVERIFY(d.dialog.isVisible());
    CHECK_NO_PROBLEMS(d);
}

// Tab on the focused grid and Tab past its last cell go to OK; Shift+Tab back into the grid
// starts at its first cell, and Shift+Tab before that cell goes on to Cancel.
void GridEditingTest::tabLeavesTheGridForTheDialogsButtons()
{
    GridDialog d(TableKind::Piers);
    QPushButton* ok = d.Button(QDialogButtonBox::Ok);
    QPushButton* cancel = d.Button(QDialogButtonBox::Cancel);
    // The grid has the focus but no editor is open.
    d.grid->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(d.grid, Qt::Key_Tab);
    QCOMPARE(d.dialog.focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(d.dialog.focusWidget(), d.grid);
    // On piers, column 0 takes no editor (see the read-only click test), so (0,1) is the first
    // cell that Shift+Tab lands on.
    QCOMPARE(d.grid->Grid().GetCurrentCell(), CCellID(0, 1));
    // (2,5) is the last cell, so Tab from its editor ends the edit and goes on to OK. The owner's
    // record holds "edited 2,5 7" twice.
    d.Click(2, 5);
    QTest::keyClicks(d.Open<CMyInPlaceEdit>(), "7");
    QTest::keyClick(d.Open<CMyInPlaceEdit>(), Qt::Key_Tab);
    QCOMPARE(d.dialog.focusWidget(), ok);
    QVERIFY(!d.Open<CMyInPlaceEdit>());
    d.Click(0, 1);
    QTest::keyClick(d.Open<CMyInPlaceEdit>(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(d.dialog.focusWidget(), cancel);
    QCOMPARE(d.owner.heard, (Heard{"edited 2,5 7", "edited 2,5 7", "edited 0,1 0.1"}));
    QVERIFY(d.dialog.isVisible());
    CHECK_NO_PROBLEMS(d);
}

// The frame shows on the current cell only while the grid has the focus.
void GridEditingTest::theFocusedGridFramesItsCurrentCell()
{
    GridDialog d(TableKind::Piers);
    d.grid->Grid().SetCurrentCell(CCellID(1, 2));
    const QColor frame = d.grid->palette().color(QPalette::Highlight);
    const QRect cell = d.CellRect(1, 2);
    // Grabs the viewport again on each call. A cell counts as framed when its left edge at
    // mid-height and its bottom edge at mid-width both have the highlight colour.
    const auto framed = [&](const QRect& rect) {
        const QImage image = d.grid->viewport()->grab().toImage();
        return image.pixelColor(rect.left(), rect.center().y()) == frame &&
               image.pixelColor(rect.center().x(), rect.bottom()) == frame;
    };
    QPushButton* cancel = d.Button(QDialogButtonBox::Cancel);
    cancel->setFocus();
    QVERIFY(!framed(cell));
    QTest::keyClick(cancel, Qt::Key_Tab);
    QCOMPARE(d.dialog.focusWidget(), d.grid);
    QVERIFY(framed(cell));
    QVERIFY(!framed(d.CellRect(2, 2)));
    // Down onto a disabled cell moves the frame without opening an editor.
    d.grid->Grid().SetCellDisabled(2, 2, true);
    QTest::keyClick(d.grid, Qt::Key_Down);
    QVERIFY(!framed(cell));
    QVERIFY(framed(d.CellRect(2, 2)));
    QVERIFY(d.dialog.grab().save(ScreenshotPath("grid-focused-current-cell.png")));
    CHECK_NO_PROBLEMS(d);
}

void GridEditingTest::shapeCellClicks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atRightEnd");
    QTest::addColumn<QString>("selected"); // empty: no list, the owner's shape dialog
    // A click on the right end of a "True shape" cell opens no list; the owner hears "shape 1" for
    // row 1 instead.
    QTest::newRow("button") << "True shape" << true << "";
    QTest::newRow("true shape elsewhere") << "True shape" << false << "True shape";
    QTest::newRow("no button for others") << "Elliptic" << true << "Elliptic";
    // "three" starts "Three-centred" apart from case, and that choice is selected.
    QTest::newRow("prefix") << "three" << false << "Three-centred";
    // "Select shape" is not one of the choices, and the list shows "Circular".
    QTest::newRow("no shape") << "Select shape" << false << "Circular";
}

void GridEditingTest::shapeCellClicks()
{
    QFETCH(QString, text);
    QFETCH(bool, atRightEnd);
    QFETCH(QString, selected);
    GridDialog d(TableKind::Arches);
    d.grid->Grid().SetCellText(1, 4, text.toStdString());
    const QRect cell = d.CellRect(1, 4);
    // Either 3 pixels inside the cell's right edge or 5 pixels from its left edge.
    d.Click(1, 4, atRightEnd ? cell.width() - 3 : 5);
    CInPlaceList* list = d.Open<CInPlaceList>();
    if (selected.isEmpty()) {
        QVERIFY(!list);
        QCOMPARE(d.owner.heard, Heard{"shape 1"});
        return;
    }
    QVERIFY(list);
    QCOMPARE(list->currentText(), selected);
    QCOMPARE(list->count(), 6);
    QVERIFY(list->hasFocus());
    // The "..." button is as wide as the cell is high.
    const int buttonWidth = text == "True shape" ? cell.height() : 0;
    QCOMPARE(list->geometry().right(), cell.right() - buttonWidth);
    QVERIFY(d.owner.heard.empty());
    CHECK_NO_PROBLEMS(d);
}

void GridEditingTest::listKeysEndTheEditInsideTheDialog()
{
    GridDialog d(TableKind::Arches);
    d.grid->Grid().SetCellText(0, 4, "Circular");
    d.Click(0, 4);
    // Down from "Circular" selects "Elliptic", and Return commits it.
    QTest::keyClick(d.Open<CInPlaceList>(), Qt::Key_Down);
    QTest::keyClick(d.Open<CInPlaceList>(), Qt::Key_Return);
    QVERIFY(!d.Open<CInPlaceList>());
    QCOMPARE(d.Text(0, 4), std::string("Elliptic"));
    d.Click(0, 4);
    QCOMPARE(d.Open<CInPlaceList>()->currentText(), QString("Elliptic"));
    QTest::keyClick(d.Open<CInPlaceList>(), Qt::Key_Down);
    // Escape after a Down keeps "Elliptic" and reports an empty text, as Escape does in the text
    // editor.
    QTest::keyClick(d.Open<CInPlaceList>(), Qt::Key_Escape);
    QCOMPARE(d.Text(0, 4), std::string("Elliptic"));
    QCOMPARE(d.owner.heard, (Heard{"edited 0,4 Elliptic", "edited 0,4 "}));
    // Tab leaves the list for the next cell.
    d.Click(0, 4);
    QTest::keyClick(d.Open<CInPlaceList>(), Qt::Key_Tab);
    QVERIFY(d.Open<CMyInPlaceEdit>());
    QCOMPARE(d.Open<CMyInPlaceEdit>()->Column(), 5);
    QVERIFY(d.dialog.isVisible());
    CHECK_NO_PROBLEMS(d);
}

void GridEditingTest::listChoiceFromTheDroppedList()
{
    // Column 2 of this backing table opens a list.
    GridDialog d(TableKind::Backing);
    d.grid->Grid().SetReadOnlyColumns(2);
    d.grid->Grid().SetCellText(2, 2, "None");
    d.Click(2, 2);
    CInPlaceList* list = d.Open<CInPlaceList>();
    QVERIFY(list);
    list->showPopup();
    QTRY_VERIFY(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    QTRY_VERIFY(!d.Open<CInPlaceList>());
    QCOMPARE(d.owner.heard, Heard{"edited 2,2 Tangential"});
    QCOMPARE(d.dialog.focusWidget(), d.grid);
    CHECK_NO_PROBLEMS(d);
}

void GridEditingTest::listLosingTheFocusToAnOwnersDialogEndsOnce()
{
    GridDialog d(TableKind::Arches);
    d.Click(0, 4);
    QVERIFY(d.Open<CInPlaceList>());
    // The owner opens a dialog of its own while the list has the focus.
    bool shown = false;
    // The 0 ms timer runs once control is back in the event loop, while the list still has the
    // focus. exec() then spins a nested loop until the inner timer, 100 ms later, records whether
    // the other dialog became active and accepts it.
    QTimer::singleShot(0, &d.dialog, [&] {
        QDialog other(&d.dialog);
        QTimer::singleShot(100, &other, [&] {
            shown = other.isActiveWindow();
            other.accept();
        });
        other.exec();
    });
    QTRY_VERIFY(shown);
    // Gives the focus events that follow the other dialog's closing time to be handled.
    QTest::qWait(50);
    // The focus came back to the grid, not to the list that ended.
    QCOMPARE(d.dialog.focusWidget(), d.grid);
    QVERIFY(!d.Open<CInPlaceList>());
    d.Click(1, 2);
    // Only one end of edit was heard for the list, even though it lost the focus to the other
    // dialog and the click on (1,2) came after.
    QCOMPARE(d.owner.heard, Heard{"edited 0,4 Circular"});
    QVERIFY(d.Open<CMyInPlaceEdit>());
    CHECK_NO_PROBLEMS(d);
}

namespace {

// Reloads every row when an edit ends, as a page that rebuilds its table does, after closing
// the editor itself.
class ReloadingOwner : public ITableOwner {
public:
    // Installs itself as the grid's owner and removes itself in its destructor. In the test it is
    // declared after d, so it goes first and leaves the grid, which is still alive, with no owner.
    explicit ReloadingOwner(GridDialog& dialog) : m_dialog(dialog)
    {
        dialog.grid->Grid().SetOwner(this);
    }
    ~ReloadingOwner() override { m_dialog.grid->Grid().SetOwner(nullptr); }
    void OnCellEdited(const CCellEdit& edit) override
    {
        heard.push_back(Cell(edit.cell.row, edit.cell.col) + " " + edit.text);
        CTableGrid& grid = m_dialog.grid->Grid();
        // Ends the edit from inside the handler of that same end, then deletes all rows. It adds
        // rows back by writing "new" into column 0 of the next row until there are three. The loop
        // stops at once if the grid has no columns.
        grid.EndEditing();
        grid.DeleteAllRows();
        while (grid.GetColumnCount() > 0 && grid.GetRowCount() < 3)
            grid.SetCellText(grid.GetRowCount(), 0, "new");
    }
    Heard heard;

private:
    GridDialog& m_dialog;
};

} // namespace

void GridEditingTest::endingAnEditFromItsOwnHandlerIsSafe()
{
    GridDialog d(TableKind::Piers);
    ReloadingOwner owner(d);
    d.Click(0, 2);
    // Clicking (1,3) ends the edit of (0,2) with "7", and the owner records that twice. The
    // reloaded row 1 has text only in column 0, so the editor at (1,3) is empty and Right ends it
    // with "". The next editor then opens at (1,4).
    QTest::keyClicks(d.Open<CMyInPlaceEdit>(), "7");
    d.Click(1, 3);
    QTest::keyClick(d.Open<CMyInPlaceEdit>(), Qt::Key_Right);
    // The keystroke's handler ended the edit itself; the new editor opened on reloaded rows.
    QCOMPARE(owner.heard, (Heard{"0,2 7", "0,2 7", "1,3 "}));
    CMyInPlaceEdit* editor = d.Open<CMyInPlaceEdit>();
    QVERIFY(editor);
    QCOMPARE(QPoint(editor->Row(), editor->Column()), QPoint(1, 4));
    CHECK_NO_PROBLEMS(d);
}

namespace {

// Reads the cell left by an edit loudly, as a page's final check does.
class CheckingOwner : public ITableOwner {
public:
    explicit CheckingOwner(CTableGrid& grid) : m_grid(grid) { grid.SetOwner(this); }
    ~CheckingOwner() override { m_grid.SetOwner(nullptr); }
    void OnCellEdited(const CCellEdit& edit) override
    {
        // The value read is thrown away; the call matters only for the message it shows on a cell
        // that is not a number.
        int value = 0;
        m_grid.GetCellInt(edit.cell.row, edit.cell.col, value, false);
    }

private:
    CTableGrid& m_grid;
};

} // namespace

void GridEditingTest::badCellFoundWhileAnEditEndsGetsTheEditor()
{
    GridDialog d(TableKind::Arches);
    CheckingOwner owner(d.grid->Grid());
    d.grid->Grid().SetCellText(0, 2, "12");
    d.Click(0, 2);
    // The cell's selected "12" is replaced by "x". When Tab ends the edit, the owner's check shows
    // the expected message and the editor opens again on (0,2), still holding "x".
    QTest::keyClicks(d.Open<CMyInPlaceEdit>(), "x");
    d.script.ExpectMessage("Please enter a valid integer.");
    QTest::keyClick(d.Open<CMyInPlaceEdit>(), Qt::Key_Tab);
    CMyInPlaceEdit* editor = d.Open<CMyInPlaceEdit>();
    QVERIFY(editor);
    QCOMPARE(QPoint(editor->Row(), editor->Column()), QPoint(0, 2));
    QCOMPARE(editor->text(), QString("x"));
    QCOMPARE(d.grid->Grid().GetCurrentCell(), CCellID(0, 2));
    CHECK_NO_PROBLEMS(d);
}

void GridEditingTest::clickInAReadOnlyColumnOrWheelEndsTheEdit()
{
    // Forty rows are enough to make the vertical scroll bar appear, which the wheel step needs.
    GridDialog d(TableKind::Piers, 40);
    d.Click(0, 2);
    QVERIFY(d.Open<CMyInPlaceEdit>());
    // Column 0 of a piers table is read-only. A click there ends the open edit and opens no new
    // one.
    d.Click(1, 0);
    QVERIFY(!d.Open<CMyInPlaceEdit>());
    d.Click(1, 2);
    QVERIFY(d.grid->verticalScrollBar()->isVisible());
    const QPoint at = d.CellRect(2, 2).center();
    // -120 is one wheel notch downward. It is sent straight to the viewport at the centre of cell
    // (2,2).
    QWheelEvent wheel(at, d.grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(d.grid->viewport(), &wheel);
    QVERIFY(!d.Open<CMyInPlaceEdit>());
    QCOMPARE(d.owner.heard, (Heard{"edited 0,2 0.2", "edited 1,2 1.2"}));
    CHECK_NO_PROBLEMS(d);
}

void GridEditingTest::editorsOfMovingCellsCloseWithoutTheirEnd()
{
    GridDialog d(TableKind::Arches);
    d.Click(0, 2);
    QTest::keyClicks(d.Open<CMyInPlaceEdit>(), "7");
    // Writing the text of another cell closes the open editor. Deleting row 0 closes the open
    // list, and the focus goes back to the grid.
    d.grid->Grid().SetCellText(0, 0, "new row");
    QVERIFY(!d.Open<CMyInPlaceEdit>());
    d.Click(2, 4);
    QVERIFY(d.Open<CInPlaceList>());
    d.grid->Grid().DeleteRow(0);
    QVERIFY(!d.Open<CInPlaceList>());
    QCOMPARE(d.dialog.focusWidget(), d.grid);
    d.Click(1, 3);
    // The typed text stayed in its cell, now in row 0; no end of edit reached a moved cell.
    QCOMPARE(d.Text(0, 2), std::string("7"));
    QCOMPARE(d.owner.heard, Heard{"changed 0,2 7"});
    CHECK_NO_PROBLEMS(d);
}

namespace {

// Counts what it hears; it outlives the grids it owns.
class CountingOwner : public ITableOwner {
public:
    // Both notifications add to calls, so any notice at all would change the count.
    void OnCellChanged(const CCellEdit&) override { ++calls; }
    void OnCellEdited(const CCellEdit&) override { ++calls; }
    int calls = 0;
};

} // namespace

void GridEditingTest::destroyingTheGridWithAnOpenEditorTellsNoOne()
{
    // Declared before the dialog, so it still exists when each grid is deleted.
    CountingOwner owner;
    QDialog dialog;
    dialog.resize(700, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Column 2 opens a text editor and column 4 opens the shape list. Each grid is deleted with
    // its editor open after a "5" was typed, and the count must not change.
    for (const int column : {2, 4}) {
        auto* grid = new CTableListCtrl(MessagesInUse(), &dialog);
        FillGrid(grid->Grid(), 3, 6, TableKind::Arches);
        grid->Grid().SetOwner(&owner);
        grid->resize(700, 200);
        grid->show();
        grid->Grid().OpenCellEditor(CCellID(0, column));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor->parentWidget() == grid->viewport());
        QTest::keyClick(editor, Qt::Key_5);
        const int heard = owner.calls;
        delete grid;
        QCOMPARE(owner.calls, heard);
    }
}

void GridEditingTest::doubleClickNamesTheRow()
{
    GridDialog d(TableKind::AutorunResults);
    d.grid->Grid().SetCellsEditable(false);
    QSignalSpy rows(d.grid, &CTableListCtrl::RowDoubleClicked);
    QTest::mouseDClick(d.grid->viewport(), Qt::LeftButton, {}, d.CellRect(2, 3).center());
    // The second double-click, lower in the viewport, is expected to emit nothing, so only row 2
    // is reported.
    QTest::mouseDClick(d.grid->viewport(), Qt::LeftButton, {}, QPoint(5, 200));
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), 2);
    QVERIFY(!d.Open<CMyInPlaceEdit>());
}

void GridEditingTest::copiesTheTableWithHeadingsOnOneLine()
{
    CTableListCtrl grid(MessagesInUse());
    CTableGrid& g = grid.Grid();
    g.SetTableKind(TableKind::AutorunResults);
    g.AddColumn("Load case", 0);
    g.AddColumn("Load\nDirection", 1, "DirectionX");
    g.AddColumn("Minimum effective\nwidth [mm]", 2, "Minimum effective");
    g.SetCellText(0, 0, "Two axles of 10 t each");
    g.SetCellText(0, 1, "Right");
    g.SetCellText(0, 2, "2500");
    // Line breaks in headings become spaces: "Load\nDirection" copies as "Load Direction". Cells
    // are separated by tabs, and each line ends with "\n".
    grid.CopyToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString("Load case\tLoad Direction\tMinimum effective width [mm]\n"
                     "Two axles of 10 t each\tRight\t2500\n"));
}

void GridEditingTest::tallHeaderHasRoomForTwoLines()
{
    CTableListCtrl grid(MessagesInUse());
    grid.Grid().AddColumn("Ring Thickness\nCrown [mm]", 0, "Ring Thickness");
    grid.show();
    const int normal = grid.horizontalHeader()->height();
    grid.Grid().SetTallHeader(true);
    const int tall = grid.horizontalHeader()->height();
    // The tall header must be at least one line spacing taller, leaving room for the heading's
    // second line. Turning it off restores the exact normal height.
    QVERIFY2(tall >= normal + grid.fontMetrics().lineSpacing(),
             qPrintable(QString("%1 %2").arg(normal).arg(tall)));
    grid.Grid().SetTallHeader(false);
    QCOMPARE(grid.horizontalHeader()->height(), normal);
}

void GridEditingTest::pointFileDialog()
{
    GridDialog d(TableKind::Road);
    QTemporaryDir folder;
    QFile file(folder.filePath("road.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Of these four lines, only the two with two numbers become rows, numbered 1 and 2 in the Arch
    // column. A comma and a semicolon both separate the values, and skipped comes back true.
    file.write("# survey\n0, 100\n1000\n2000;150\n");
    file.close();
    QStringList filters;
    QString chosen = file.fileName();
    // Records the file dialog's filters. An empty chosen cancels the dialog; otherwise the path is
    // selected and accepted.
    d.script.OnDialog("QFileDialog", [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        filters = files.nameFilters();
        if (chosen.isEmpty())
            return int(QDialog::Rejected);
        files.selectFile(chosen);
        return int(QDialog::Accepted);
    });
    bool skipped = false;
    QVERIFY(PromptLoadPointFile(d.script.Runner(), *d.grid, skipped));
    QVERIFY(skipped);
    QCOMPARE(filters, (QStringList{"DSV files (*.sur *.csv *.tsv *.txt)", "All files (*)"}));
    QCOMPARE(d.grid->Grid().GetClipboardText(),
             std::string(
                 "Arch\tPier\tLHS X\tLHS Z\tShape\tSpan\n1\t0\t100\t\t\t\n2\t2000\t150\t\t\t\n"));

    // A folder cannot be opened as a file, so the prompt shows the expected message and returns
    // false.
    chosen = folder.path();
    d.script.ExpectMessage("The file could not be opened. Is it opened in another program?");
    QVERIFY(!PromptLoadPointFile(d.script.Runner(), *d.grid, skipped));
    // Cancelling the dialog returns false as well, and the two rows loaded before stay as they
    // were.
    chosen.clear();
    QVERIFY(!PromptLoadPointFile(d.script.Runner(), *d.grid, skipped));
    QCOMPARE(d.grid->Grid().GetRowCount(), 2);
    CHECK_NO_PROBLEMS(d);
}

TOLVAN_QTEST_MAIN(GridEditingTest)
#include "GridEditingTest.moc"
#include "platform/MessageService.h"

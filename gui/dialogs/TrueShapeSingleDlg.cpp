// The measured-shape dialog's controls over its logic.
#include "gui/dialogs/TrueShapeSingleDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/shared/PlainButton.h"
#include "gui/shared/PointFilePrompt.h"
#include "gui/shared/TableListCtrl.h"
#include "platform/MessageService.h"

namespace {

// Shown word-wrapped above the point table.
const char* const NOTE = "For XZ data; during calculation, the first point will be subtracted "
                         "from all points and then the LHS will be added.\n\nIf the first point "
                         "of the data represents the LHS, copy it over.";

// The edit starts without a parent and gets one when a layout takes it; its object name lets it be
// found by name.
QLineEdit* NamedEdit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(110);
    return edit;
}

} // namespace

// m_grid is declared before m_logic and is built first, because the logic is constructed on the
// table's grid.
CTrueShapeSingleDlg::CTrueShapeSingleDlg(IMessageService& messages, const CTrueShapeData* data,
                                         const CDoublePoint& lhs, DialogRunner runDialog,
                                         QWidget* parent)
    : QDialog(parent),
      m_grid(new CTableListCtrl(messages, this)),
      m_logic(m_grid->Grid()),
      m_runDialog(std::move(runDialog))
{
    setWindowTitle(QStringLiteral("True shape data"));
    m_grid->setObjectName(QStringLiteral("pointGrid"));
    m_grid->setMinimumSize(300, 260);
    auto* note = new QLabel(QString::fromLatin1(NOTE));
    note->setWordWrap(true);
    auto* table = new QHBoxLayout;
    table->addWidget(m_grid, 1);
    table->addWidget(BuildTableButtons());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Every row built below is added to this layout, and the layout reparents them to the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildMethodRow());
    layout->addWidget(BuildEditsRow());
    layout->addWidget(note);
    layout->addLayout(table, 1);
    layout->addWidget(buttons);

    // These commands let the logic move focus to the table, or select and focus one field's edit;
    // m_edits is already filled by BuildEditsRow above.
    m_logic.SetDialogCommands({[this] { m_grid->setFocus(Qt::OtherFocusReason); },
                               [this](TrueShapeField field) {
                                   m_edits[field]->selectAll();
                                   m_edits[field]->setFocus(Qt::OtherFocusReason);
                               }});
    // Data and LHS go to the logic before OnInitDialog; only afterwards do ShowFields and
    // ShowMethod copy the logic's state into the controls.
    m_logic.SetData(data);
    m_logic.SetLHS(lhs);
    m_logic.OnInitDialog();
    ShowFields();
    ShowMethod();
}

CTrueShapeSingleDlg::~CTrueShapeSingleDlg() = default;

QWidget* CTrueShapeSingleDlg::BuildMethodRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_xzRadio = new QRadioButton(QStringLiteral("XZ distances"));
    m_xzRadio->setObjectName(QStringLiteral("xzRadio"));
    m_tapesRadio = new QRadioButton(QStringLiteral("Two tapes"));
    m_tapesRadio->setObjectName(QStringLiteral("tapesRadio"));
    // The group is exclusive by default, so checking one radio unchecks the other.
    auto* group = new QButtonGroup(row);
    group->addButton(m_xzRadio);
    group->addButton(m_tapesRadio);
    // A switch emits toggled on both radios; only the one turning on calls OnMethod, so each
    // change reaches the logic once.
    connect(m_xzRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnMethod(TrueShapeMethod::XZDistances);
    });
    connect(m_tapesRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OnMethod(TrueShapeMethod::TwoTapes);
    });
    layout->addWidget(new QLabel(QStringLiteral("Method:")));
    layout->addWidget(m_xzRadio);
    layout->addWidget(m_tapesRadio);
    layout->addStretch();
    return row;
}

QWidget* CTrueShapeSingleDlg::BuildEditsRow()
{
    auto* row = new QWidget;
    auto* layout = new QGridLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The edits are indexed by the field constants, which ShowFields and accept also use.
    m_edits[LhsXField] = NamedEdit("lhsXEdit");
    m_edits[LhsZField] = NamedEdit("lhsZEdit");
    m_edits[RhsZField] = NamedEdit("rhsZEdit");
    m_rhsZLabel = new QLabel(QStringLiteral("RHS Z:"));
    // Whether the button is enabled is decided in ShowMethod, not here.
    m_copyButton = NewPlainButton("Copy first point to LHS", "copyButton", this,
                                  &CTrueShapeSingleDlg::OnCopyFirstPoint);
    layout->addWidget(new QLabel(QStringLiteral("LHS (X, Z):")), 0, 0);
    layout->addWidget(m_edits[LhsXField], 0, 1);
    layout->addWidget(m_edits[LhsZField], 0, 2);
    layout->addWidget(m_copyButton, 0, 3);
    layout->addWidget(m_rhsZLabel, 1, 0);
    layout->addWidget(m_edits[RhsZField], 1, 1);
    // The stretch in column 4 keeps the edits and button packed to the left.
    layout->setColumnStretch(4, 1);
    return row;
}

QWidget* CTrueShapeSingleDlg::BuildTableButtons()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NewPlainButton("&Load from file...", "loadButton", this,
                                     &CTrueShapeSingleDlg::OnLoadFromFile));
    layout->addWidget(NewPlainButton("&Insert before", "insertBeforeButton", this,
                                     &CTrueShapeSingleDlg::OnInsertBefore));
    layout->addWidget(NewPlainButton("Insert &after", "insertAfterButton", this,
                                     &CTrueShapeSingleDlg::OnInsertAfter));
    layout->addWidget(
        NewPlainButton("&Delete", "deleteButton", this, &CTrueShapeSingleDlg::OnDelete));
    layout->addStretch();
    return column;
}

void CTrueShapeSingleDlg::ShowFields()
{
    // Field i's edit shows the logic's text for field i.
    for (int field = 0; field < TRUE_SHAPE_FIELD_COUNT; ++field)
        m_edits[field]->setText(QString::fromStdString(m_logic.GetFieldTexts()[field]));
}

// The radio buttons show the method; RHS Z is entered for two tapes only.
void CTrueShapeSingleDlg::ShowMethod()
{
    // setChecked on an unchecked radio emits toggled, so ShowMethod re-enters once through
    // OnMethod with the same method; the second setChecked on a button that is already checked
    // emits nothing, which ends the recursion.
    const bool tapes = m_logic.IsRhsZEnabled();
    (tapes ? m_tapesRadio : m_xzRadio)->setChecked(true);
    m_rhsZLabel->setEnabled(tapes);
    m_edits[RhsZField]->setEnabled(tapes);
    m_copyButton->setEnabled(m_logic.IsCopyFirstPointEnabled());
}

// ---- handlers ----

void CTrueShapeSingleDlg::OnMethod(TrueShapeMethod method)
{
    // The logic changes the method first, so ShowMethod reads the new state.
    m_logic.OnMethod(method);
    ShowMethod();
}

void CTrueShapeSingleDlg::OnCopyFirstPoint()
{
    std::string x;
    std::string z;
    // When the logic has no first point to give, the edits stay as they are.
    if (!m_logic.GetFirstPointTexts(x, z))
        return;
    // Only the edits change; their text reaches the logic at OK through accept.
    m_edits[LhsXField]->setText(QString::fromStdString(x));
    m_edits[LhsZField]->setText(QString::fromStdString(z));
}

void CTrueShapeSingleDlg::OnInsertBefore()
{
    // Anything the logic throws during the step is reported through the table's message service
    // instead of leaving the handler.
    RunGuarded(m_grid->Grid().Messages(), [this] { m_logic.OnInsertBefore(); });
}

void CTrueShapeSingleDlg::OnInsertAfter()
{
    RunGuarded(m_grid->Grid().Messages(), [this] { m_logic.OnInsertAfter(); });
}

void CTrueShapeSingleDlg::OnDelete()
{
    RunGuarded(m_grid->Grid().Messages(), [this] { m_logic.OnDelete(); });
}

// The edits keep what was typed; only the rows come from the file.
void CTrueShapeSingleDlg::OnLoadFromFile()
{
    RunGuarded(m_grid->Grid().Messages(), [this] {
        bool skipped = false;
        // The prompt fills the table's rows and reports whether a file was read and whether lines
        // were skipped; the logic is told both.
        const bool read = PromptLoadPointFile(m_runDialog, *m_grid, skipped);
        m_logic.OnPointFileLoaded(read, skipped);
    });
}

void CTrueShapeSingleDlg::accept()
{
    TrueShapeFieldTexts texts;
    // The edits' texts are gathered in field order, so the logic checks exactly what is shown.
    for (int field = 0; field < TRUE_SHAPE_FIELD_COUNT; ++field)
        texts[field] = m_edits[field]->text().toStdString();
    bool accepted = false;
    // If OnOK throws or refuses, accepted stays false and the dialog stays open.
    RunGuarded(m_grid->Grid().Messages(), [&] { accepted = m_logic.OnOK(texts); });
    if (accepted)
        QDialog::accept();
}

void CTrueShapeSingleDlg::reject()
{
    // The logic is told before the dialog closes; after Cancel, GetData is null.
    m_logic.OnCancel();
    QDialog::reject();
}

std::optional<TrueShapeEntry> RunTrueShapeDialog(IMessageService& messages,
                                                 const CTrueShapeData* data,
                                                 const CDoublePoint& lhs,
                                                 const DialogRunner& runDialog, QWidget* parent)
{
    // The dialog lives on the stack, so the shape is copied out before it goes; an accepted dialog
    // with no shape also gives nullopt.
    CTrueShapeSingleDlg dialog(messages, data, lhs, runDialog, parent);
    if (runDialog(dialog) != QDialog::Accepted || !dialog.GetData())
        return std::nullopt;
    return TrueShapeEntry{*dialog.GetData(), dialog.GetLHS()};
}

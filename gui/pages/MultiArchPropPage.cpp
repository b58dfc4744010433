// The arches page's controls over its logic.
#include "gui/pages/MultiArchPropPage.h"

#include <functional>
#include <initializer_list>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/dialogs/TrueShapeSingleDlg.h"
#include "gui/shared/HyperlinkStatic.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/PlainButton.h"
#include "gui/shared/TabOrder.h"
#include "gui/shared/TableListCtrl.h"
#include "platform/MessageService.h"
#include "platform/Settings.h"

namespace {

// Converts the logic's std::string texts to QString, reading them as UTF-8.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CMultiArchPropPage::CMultiArchPropPage(IMessageService& messages, AddressOpener openAddress,
                                       DialogRunner runDialog, QWidget* parent)
    : CBasePropertyPage(parent),
      m_table(new CTableListCtrl(messages, GetBody())),
      m_logic(m_table->Grid()),
      m_runDialog(std::move(runDialog))
{
    m_table->setObjectName(QStringLiteral("archGrid"));
    m_table->setMinimumHeight(220);
    auto* layout = new QVBoxLayout(GetBody());
    layout->setContentsMargins(0, 0, 0, 0);
    // The order of the widgets here becomes the tab order: fields, skew row, table, then buttons.
    layout->addWidget(BuildFields());
    layout->addWidget(BuildSkewRow(std::move(openAddress)));
    layout->addWidget(m_table);
    layout->addWidget(BuildButtons());
    SetTabOrderByLayout(*GetBody());
    // The logic gets its callbacks only after every control they reach has been made.
    m_logic.SetPageCommands(Commands());
}

QWidget* CMultiArchPropPage::BuildFields()
{
    auto* fields = new QWidget(GetBody());
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    // Puts a label and its edit side by side on row 0. The buddy makes the label's mnemonic focus
    // the edit.
    const auto add = [&](const char* label, ArchPageField field, const char* name, int column) {
        auto* text = new QLabel(QString::fromLatin1(label), fields);
        QLineEdit* edit = AddFieldEdit(field, name);
        text->setBuddy(edit);
        grid->addWidget(text, 0, column);
        grid->addWidget(edit, 0, column + 1);
    };
    add("Masonry strength [MPa]", MasonryStrengthField, "strengthEdit", 0);
    add("Masonry unit weight [kN/m^3]", MasonryUnitWeightField, "unitWeightEdit", 2);
    // The empty column 4 takes all spare width, keeping both pairs (columns 0 to 3) at the left.
    grid->setColumnStretch(4, 1);
    return fields;
}

QWidget* CMultiArchPropPage::BuildSkewRow(AddressOpener openAddress)
{
    auto* row = new QWidget(GetBody());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_skewCheck = new QCheckBox(QStringLiteral("Skew bridge:"), row);
    m_skewCheck->setObjectName(QStringLiteral("skewCheck"));
    // clicked fires only on a user's click, not on setChecked in ShowControls, so refreshes are
    // not sent back to the logic.
    connect(m_skewCheck, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded(GetDocument().GetMessages(), [&] { m_logic.OnSkewBridge(checked); });
    });
    m_skewLabel = new QLabel(QStringLiteral("Skew [degree]:"), row);
    QLineEdit* angle = AddFieldEdit(SkewAngleField, "skewEdit");
    // Only digits can be typed, and an empty text is allowed. So "30" is accepted while "-5" or
    // "12.5" cannot be entered.
    angle->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), angle));
    m_skewLabel->setBuddy(angle);
    m_skewMode = new QComboBox(row);
    m_skewMode->setObjectName(QStringLiteral("skewModeCombo"));
    // The item order matters: the row's index is what OnSkewModeChanged receives and what
    // controls.skewMode selects.
    m_skewMode->addItems({QStringLiteral("Centres on square, assessed on skew"),
                          QStringLiteral("Centres on skew, assessed on square")});
    // activated fires only on a user's choice, so setCurrentIndex in ShowControls does not loop
    // back into the logic.
    connect(m_skewMode, &QComboBox::activated, this, [this](int index) {
        RunGuarded(GetDocument().GetMessages(), [&] { m_logic.OnSkewModeChanged(index); });
    });
    m_skewLink =
        new CHyperlinkStatic(QStringLiteral("Skew documentation"), std::move(openAddress), row);
    m_skewLink->setObjectName(QStringLiteral("skewLink"));
    // Added in this order, which is also their order in the row and in the tab chain.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_skewCheck, m_skewLabel, angle, m_skewMode, m_skewLink})
        layout->addWidget(widget);
    layout->addStretch();
    return row;
}

QWidget* CMultiArchPropPage::BuildButtons()
{
    auto* row = new QWidget(GetBody());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each button's action runs through RunGuarded with the document's messages. The button is
    // returned so the caller can keep it.
    const auto add = [&](const char* text, const char* name, std::function<void()> action) {
        QPushButton* button = NewPlainButton(text, name, row);
        connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
            RunGuarded(GetDocument().GetMessages(), action);
        });
        layout->addWidget(button);
        return button;
    };
    add("&Insert Before", "insertBeforeButton",
        [this] { m_logic.InsertArchRow(ArchInsert::Before); });
    add("Insert &After", "insertAfterButton", [this] { m_logic.InsertArchRow(ArchInsert::After); });
    add("&Move Up", "moveUpButton", [this] { m_logic.OnMoveUp(); });
    add("&Move Down", "moveDownButton", [this] { m_logic.OnMoveDown(); });
    // Kept so that ShowControls can enable it from controls.deleteEnabled.
    m_deleteButton = add("&Delete", "deleteButton", [this] { m_logic.OnDelete(); });
    layout->addStretch();
    return row;
}

// Every change of the user's goes to the logic; the logic's own refreshes do not.
QLineEdit* CMultiArchPropPage::AddFieldEdit(ArchPageField field, const char* name)
{
    auto* edit = new QLineEdit(GetBody());
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(90);
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        // Each keystroke sends the edit's whole current text.
        RunGuarded(GetDocument().GetMessages(),
                   [&] { m_logic.OnFieldChanged(field, text.toStdString()); });
    });
    // Runs when editing ends, on Enter or when the edit loses focus. Unlike textEdited, this call
    // is not wrapped in RunGuarded.
    connect(edit, &QLineEdit::editingFinished, this,
            [this, field] { m_logic.OnFieldEditFinished(field); });
    // ShowControls reads every slot up to ARCH_FIELD_COUNT, so each field must get its edit here.
    m_edits[field] = edit;
    return edit;
}

CMultiArchPropPageLogic::PageCommands CMultiArchPropPage::Commands()
{
    CMultiArchPropPageLogic::PageCommands commands;
    // false shows the text in the label only, without a box.
    commands.showLabel = [this](const std::string& text) { ShowError(text, false); };
    commands.focusField = [this](ArchPageField field) { FocusField(field); };
    commands.showControls = [this] { ShowControls(); };
    commands.queueTrueShapeEdit = [this](int row) { QueueTrueShapeEdit(row); };
    // The dialog reports through the table grid's messages, opens with the runner given to the
    // constructor, and has this page as its parent.
    commands.runTrueShapeDialog = [this](const CTrueShapeData* data, const CDoublePoint& lhs) {
        return RunTrueShapeDialog(m_table->Grid().Messages(), data, lhs, m_runDialog, this);
    };
    return commands;
}

void CMultiArchPropPage::OnInitDialog()
{
    m_logic.Attach(GetDocument().GetCurrentStructure(),
                   [this](const CStructure& edited) { ApplyAndRefresh(edited); });
    // Lets the logic notify the sheet's edit session before the span list changes.
    m_logic.SetSpanListChanging([this] { GetSheet().GetEditSession().BeginSpanListChange(); });
    // Attach and the span-list callback come first, so the logic's initialisation can use them.
    m_logic.OnInitDialog();
    // Measured after the logic's initialisation, from the grid's column widths at that point.
    FitTableWidth();
    // The link's address comes from the settings; an empty text is used when the key is missing.
    m_skewLink->SetAddress(GetDocument().GetServices().settings->ReadString(
        SettingsKeys::ENDPOINTS, SettingsKeys::SKEW_HELP, ""));
}

// Every column in view, with room for the vertical scroll bar.
void CMultiArchPropPage::FitTableWidth()
{
    // With a frame of 1 and a scroll bar of 16, the start is 18. Columns totalling 500 then give a
    // minimum width of 518.
    int width =
        2 * m_table->frameWidth() + m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column < ARCH_COLUMN_COUNT; ++column)
        width += m_table->Grid().GetColumnWidth(column);
    m_table->setMinimumWidth(width);
}

void CMultiArchPropPage::OnSetActive()
{
    if (IsWizard())
        GetSheet().SetWizardButtons(WIZARD_BACK | WIZARD_NEXT);
    // The logic reloads from the structure, and the controls are then refreshed from it.
    m_logic.Load();
    ShowControls();
    CBasePropertyPage::OnSetActive();
}

bool CMultiArchPropPage::OnKillActive()
{
    // In a wizard, leaving the page is always allowed here; OnWizardNext does the final check.
    return IsWizard() || m_logic.Validate(CheckMode::Final);
}

bool CMultiArchPropPage::OnWizardNext()
{
    return m_logic.Validate(CheckMode::Final);
}

bool CMultiArchPropPage::CheckStructure(bool box)
{
    m_logic.Load();
    ShowControls();
    // box chooses a final check over a live one.
    return m_logic.Validate(box ? CheckMode::Final : CheckMode::Live);
}

// The controls as the logic has them; setting them raises no change of the user's.
void CMultiArchPropPage::ShowControls()
{
    for (int field = 0; field < ARCH_FIELD_COUNT; ++field) {
        const QString text = Text(m_logic.GetFieldText(static_cast<ArchPageField>(field)));
        // Only changed texts are set. The edit being typed in keeps its cursor, because setText
        // would move the cursor to the end.
        if (m_edits[field]->text() != text)
            m_edits[field]->setText(text);
    }
    const ArchPageControls controls = m_logic.GetControls();
    m_skewCheck->setChecked(controls.skewChecked);
    m_skewCheck->setEnabled(controls.skewEnabled);
    m_skewLabel->setEnabled(controls.skewDetailsEnabled);
    m_edits[SkewAngleField]->setEnabled(controls.skewDetailsEnabled);
    m_skewMode->setCurrentIndex(controls.skewMode);
    m_skewMode->setEnabled(controls.skewDetailsEnabled);
    // The link is hidden rather than greyed out while the skew details are off.
    m_skewLink->setVisible(controls.skewDetailsEnabled);
    m_deleteButton->setEnabled(controls.deleteEnabled);
}

void CMultiArchPropPage::FocusField(ArchPageField field)
{
    // Selecting everything first means typing replaces the whole value.
    m_edits[field]->selectAll();
    m_edits[field]->setFocus(Qt::OtherFocusReason);
}

// The grid is inside its own event (a focus change or a click) when it asks for the dialog.
void CMultiArchPropPage::QueueTrueShapeEdit(int row)
{
    // The zero timer runs the call once control is back in the event loop, after the grid's event
    // has finished. With this page as the context object, the call is dropped if the page has been
    // destroyed.
    QTimer::singleShot(0, this, [this, row] {
        RunGuarded(GetDocument().GetMessages(), [&] { m_logic.OpenTrueShapeDialog(row); });
    });
}

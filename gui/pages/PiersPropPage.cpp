// The piers, abutments and fill page's controls over its logic.
#include "gui/pages/PiersPropPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/TabOrder.h"
#include "gui/shared/TableListCtrl.h"
#include "platform/MessageService.h"

namespace {

// Creates a check box with its caption and object name under parent. The caller places it in a
// layout.
QCheckBox* AddCheckBox(const char* text, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* AddLabel(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

// m_logic is built over m_grid->Grid(), so m_grid must already exist. That holds because the
// header declares m_grid before m_logic; reordering those members would hand the logic a grid that
// is not yet made.
CPiersPropPage::CPiersPropPage(IMessageService& messages, QWidget* parent)
    : CBasePropertyPage(parent),
      m_grid(new CTableListCtrl(messages, GetBody())),
      m_logic(m_grid->Grid())
{
    m_grid->setObjectName(QStringLiteral("pierGrid"));
    // Registering as the grid's owner routes cell edits to OnCellEdited. The destructor clears
    // this registration again.
    m_grid->Grid().SetOwner(this);
    auto* lower = new QHBoxLayout;
    lower->addWidget(BuildAbutmentGroup());
    lower->addWidget(BuildFillGroup(), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(GetBody());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildPierGroup());
    layout->addLayout(lower);
    // The tab order is taken from the finished layout. It must therefore come after all three
    // groups are built and added.
    SetTabOrderByLayout(*GetBody());
    // Every typed change in any edit reruns the live check. The check runs inside RunGuarded with
    // the document's message service, as does the No abutments handler below.
    for (QLineEdit* edit : m_edits)
        connect(edit, &QLineEdit::textEdited, this,
                [this] { RunGuarded(GetDocument().GetMessages(), [this] { Validate(true); }); });
    connect(m_noAbutments, &QCheckBox::clicked, this,
            [this] { RunGuarded(GetDocument().GetMessages(), [this] { OnNoAbutments(); }); });
}

CPiersPropPage::~CPiersPropPage()
{
    // The grid is a child widget and outlives this destructor body. Clearing the owner keeps it
    // from calling back into a page that is being destroyed.
    m_grid->Grid().SetOwner(nullptr);
}

QWidget* CPiersPropPage::BuildPierGroup()
{
    m_pierGroup = new QGroupBox(QStringLiteral("Piers"), GetBody());
    m_sameBaseLevel = AddCheckBox("Same base level for all", "sameBaseLevelCheck", m_pierGroup);
    m_sameBatter = AddCheckBox("Same batter for all", "sameBatterCheck", m_pierGroup);
    auto* controls = new QGridLayout;
    // Both check boxes span the two columns. The stretch on the empty row 4 keeps the four rows at
    // the top of the group.
    controls->addWidget(m_sameBaseLevel, 0, 0, 1, 2);
    controls->addWidget(m_sameBatter, 1, 0, 1, 2);
    controls->addWidget(AddLabel("Masonry unit \nweight [kN/m^3]", m_pierGroup), 2, 0);
    controls->addWidget(AddEdit(PierUnitWeightField, "pierUnitWeightEdit"), 2, 1);
    controls->addWidget(AddLabel("Masonry strength [MPa]", m_pierGroup), 3, 0);
    controls->addWidget(AddEdit(PierStrengthField, "pierStrengthEdit"), 3, 1);
    controls->setRowStretch(4, 1);
    m_grid->setMinimumSize(420, 140);
    auto* layout = new QHBoxLayout(m_pierGroup);
    layout->addWidget(m_grid, 1);
    layout->addLayout(controls);
    return m_pierGroup;
}

QWidget* CPiersPropPage::BuildAbutmentGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Abutments"), GetBody());
    m_noAbutments = AddCheckBox("No abutments", "noAbutmentsCheck", group);
    QLabel* left = AddLabel("Left", group);
    QLabel* right = AddLabel("Right", group);
    QLabel* thickness = AddLabel("Thickness at top [mm]", group);
    QLabel* base = AddLabel("Level of base [mm]", group);
    QLabel* strength = AddLabel("Masonry strength [MPa]", group);
    QLabel* unitWeight = AddLabel("Masonry unit weight [kN/m^3]", group);
    auto* layout = new QGridLayout(group);
    layout->addWidget(m_noAbutments, 0, 0, 1, 3);
    layout->addWidget(left, 1, 1);
    layout->addWidget(right, 1, 2);
    layout->addWidget(thickness, 2, 0);
    layout->addWidget(AddEdit(LeftThicknessField, "leftThicknessEdit"), 2, 1);
    layout->addWidget(AddEdit(RightThicknessField, "rightThicknessEdit"), 2, 2);
    layout->addWidget(base, 3, 0);
    layout->addWidget(AddEdit(LeftBaseField, "leftBaseEdit"), 3, 1);
    layout->addWidget(AddEdit(RightBaseField, "rightBaseEdit"), 3, 2);
    layout->addWidget(strength, 4, 0);
    layout->addWidget(AddEdit(AbutmentStrengthField, "abutmentStrengthEdit"), 4, 1);
    layout->addWidget(unitWeight, 5, 0);
    layout->addWidget(AddEdit(AbutmentUnitWeightField, "abutmentUnitWeightEdit"), 5, 1);
    // This list holds every label and edit of the abutment group except the No abutments box
    // itself. That way EnableAbutmentControls can grey them out while the box stays usable. It
    // must come after the AddEdit calls above, which fill these m_edits entries.
    m_abutmentControls = {left,
                          right,
                          thickness,
                          base,
                          strength,
                          unitWeight,
                          m_edits[LeftThicknessField],
                          m_edits[RightThicknessField],
                          m_edits[LeftBaseField],
                          m_edits[RightBaseField],
                          m_edits[AbutmentStrengthField],
                          m_edits[AbutmentUnitWeightField]};
    return group;
}

QWidget* CPiersPropPage::BuildFillGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Fill"), GetBody());
    auto* layout = new QGridLayout(group);
    layout->addWidget(AddLabel("Unit weight [kN/m^3]", group), 0, 0);
    layout->addWidget(AddEdit(FillUnitWeightField, "fillUnitWeightEdit"), 0, 1);
    layout->addWidget(AddLabel("Phi [degree]", group), 1, 0);
    layout->addWidget(AddEdit(FillPhiField, "fillPhiEdit"), 1, 1);
    return group;
}

// Stores the edit under its field number in m_edits. A field that no Build function adds stays
// null there, yet ReadEdits and ShowValues dereference every entry.
QLineEdit* CPiersPropPage::AddEdit(PiersField field, const char* name)
{
    auto* edit = new QLineEdit(GetBody());
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(90);
    m_edits[field] = edit;
    return edit;
}

// ---- what the sheet asks ----

void CPiersPropPage::OnInitDialog()
{
    // The logic receives the current structure and a callback that applies an edited structure to
    // the document and refreshes it. Attach must come before the logic's own OnInitDialog.
    m_logic.Attach(GetDocument().GetCurrentStructure(),
                   [this](const CStructure& edited) { ApplyAndRefresh(edited); });
    m_logic.OnInitDialog();
}

void CPiersPropPage::OnSetActive()
{
    if (IsWizard())
        GetSheet().SetWizardButtons(WIZARD_BACK | WIZARD_NEXT);
    ShowStructure();
    Validate(true);
    CBasePropertyPage::OnSetActive();
}

void CPiersPropPage::ShowStructure()
{
    m_logic.Load();
    // When the structure has no piers, the whole pier group is disabled, including the grid and
    // the two same boxes.
    m_pierGroup->setEnabled(m_logic.HasPiers());
    ShowValues();
    EnableAbutmentControls(!m_logic.GetValues().noAbutments);
}

// A caller that asks for a box gets the final check, with a message box and focus on the refused
// edit. Otherwise it gets the live check, which only sets the label.
bool CPiersPropPage::CheckStructure(bool box)
{
    ShowStructure();
    return Validate(!box);
}

bool CPiersPropPage::OnKillActive()
{
    // In the wizard, leaving is let through here, because Back and Next each run the final check
    // themselves. On tabs, the final check must pass before the page can be left.
    return IsWizard() || Validate(false);
}

bool CPiersPropPage::OnWizardBack()
{
    return Validate(false);
}

bool CPiersPropPage::OnWizardNext()
{
    return Validate(false);
}

bool CPiersPropPage::Validate(bool live)
{
    // The check boxes are read into the logic first. The check then sees their current state, for
    // example a freshly ticked No abutments box.
    ReadCheckBoxes();
    const PiersCheckResult result = m_logic.Validate(ReadEdits());
    ShowError(result.error, !live);
    // The focus moves only on the final check and only when the logic names a field. A refused
    // grid cell or a live error leaves the focus where it is.
    if (!live && result.field) {
        QLineEdit* edit = m_edits[*result.field];
        edit->selectAll();
        edit->setFocus(Qt::OtherFocusReason);
    }
    return result.Passed();
}

// ---- control handlers ----

void CPiersPropPage::OnCellEdited(const CCellEdit& edit)
{
    // The boxes are read before the logic takes the cell edit, so the edit is applied under the
    // current same base level and same batter states. CheckCellEdit then runs the live check.
    ReadCheckBoxes();
    m_logic.OnCellEdited(edit);
    CheckCellEdit(edit, [this] { return Validate(true); });
}

void CPiersPropPage::OnNoAbutments()
{
    // A ticked box disables the abutment controls, then the live check reruns.
    EnableAbutmentControls(!m_noAbutments->isChecked());
    Validate(true);
}

void CPiersPropPage::EnableAbutmentControls(bool enable)
{
    for (QWidget* control : m_abutmentControls)
        control->setEnabled(enable);
}

void CPiersPropPage::ShowValues()
{
    const PiersTexts texts = m_logic.GetTexts();
    for (int field = 0; field < PIERS_FIELD_COUNT; ++field)
        m_edits[field]->setText(QString::fromStdString(texts[field]));
    const PiersPageValues& values = m_logic.GetValues();
    m_noAbutments->setChecked(values.noAbutments);
    m_sameBaseLevel->setChecked(values.sameBaseLevel);
    m_sameBatter->setChecked(values.sameBatter);
}

void CPiersPropPage::ReadCheckBoxes()
{
    m_logic.SetSameBaseLevel(m_sameBaseLevel->isChecked());
    m_logic.SetSameBatter(m_sameBatter->isChecked());
    m_logic.SetNoAbutments(m_noAbutments->isChecked());
}

PiersTexts CPiersPropPage::ReadEdits() const
{
    PiersTexts texts;
    for (int field = 0; field < PIERS_FIELD_COUNT; ++field)
        texts[field] = m_edits[field]->text().toStdString();
    return texts;
}

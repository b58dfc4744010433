// The road page's controls over its logic.
#include "gui/pages/SingleRoadPropPage.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/PlainButton.h"
#include "gui/shared/PointFilePrompt.h"
#include "gui/shared/TabOrder.h"
#include "gui/shared/TableListCtrl.h"
#include "platform/MessageService.h"

namespace {

// Holds the caption and object name of one road-method radio button.
struct MethodButton {
    const char* text;
    const char* name;
};

// In the order of RoadMethod.
constexpr std::array<MethodButton, 5> METHOD_BUTTONS = {{
    {"One-point (horizontal)", "onePointRadio"},
    {"Two-point (straight slope)", "twoPointRadio"},
    {"Three-point (circular segment)", "threePointRadio"},
    {"Multi-point (true shape, 7+ points)", "splineRadio"},
    {"Multi-point (piecewise linear)", "linearRadio"},
}};

// Holds the caption and object name of one road value edit. Its index is its RoadField.
struct FieldEdit {
    const char* label;
    const char* name;
};

// In the order of RoadField.
constexpr std::array<FieldEdit, ROAD_FIELD_COUNT> FIELD_EDITS = {{
    {"Depth of surfacing [mm]", "surfacingDepthEdit"},
    {"Depth of overlay [mm]", "overlayDepthEdit"},
    {"Surfacing unit weight [kN/m^3]", "surfacingUnitWeightEdit"},
    {"Overlay unit weight [kN/m^3]", "overlayUnitWeightEdit"},
    {"Available width [mm]", "availableWidthEdit"},
}};

} // namespace

// m_logic is built over the grid that is created just before it in the initializer list. The
// runner is kept for the point-file prompt.
CSingleRoadPropPage::CSingleRoadPropPage(IMessageService& messages, DialogRunner runDialog,
                                         QWidget* parent)
    : CBasePropertyPage(parent),
      m_grid(new CTableListCtrl(messages, GetBody())),
      m_logic(m_grid->Grid()),
      m_runDialog(std::move(runDialog))
{
    auto* layout = new QVBoxLayout(GetBody());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(BuildMethodGroup());
    top->addWidget(BuildEdits());
    layout->addLayout(top);
    layout->addWidget(BuildPointsGroup(), 1);
    SetTabOrderByLayout(*GetBody());
    m_grid->Grid().SetOwner(this);
    // The logic acts on the page only through these four commands. They show an error (in a box
    // when asked), apply an edited structure to the document, focus and select one road edit, and
    // focus the grid.
    m_logic.SetPageCommands({[this](const std::string& text, bool box) { ShowError(text, box); },
                             [this](const CStructure& edited) { ApplyAndRefresh(edited); },
                             [this](RoadField field) {
                                 m_edits[field]->selectAll();
                                 m_edits[field]->setFocus(Qt::OtherFocusReason);
                             },
                             [this] { m_grid->setFocus(Qt::OtherFocusReason); }});
}

CSingleRoadPropPage::~CSingleRoadPropPage()
{
    m_grid->Grid().SetOwner(nullptr);
}

QWidget* CSingleRoadPropPage::BuildMethodGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Road specification method"));
    auto* layout = new QVBoxLayout(group);
    auto* buttons = new QButtonGroup(group);
    // The button index is the RoadMethod value. The toggled handler casts it to the method, and
    // ShowState uses the method to pick the button.
    for (int method = 0; method < static_cast<int>(METHOD_BUTTONS.size()); ++method) {
        auto* radio = new QRadioButton(QString::fromLatin1(METHOD_BUTTONS[method].text));
        radio->setObjectName(QString::fromLatin1(METHOD_BUTTONS[method].name));
        buttons->addButton(radio);
        layout->addWidget(radio);
        StopTabAtCheckedOnly(*radio);
        // Only the button that turns on reports. One click therefore gives one OnMethod call, not
        // a second one for the button being turned off.
        connect(radio, &QRadioButton::toggled, this, [this, method](bool on) {
            if (on)
                OnMethod(static_cast<RoadMethod>(method));
        });
        m_methodButtons[method] = radio;
    }
    return group;
}

QWidget* CSingleRoadPropPage::BuildPointsGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Data points"));
    auto* layout = new QHBoxLayout(group);
    m_grid->setObjectName(QStringLiteral("roadGrid"));
    m_grid->setMinimumSize(320, 200);
    layout->addWidget(m_grid, 1);
    auto* column = new QVBoxLayout;
    // All four row buttons share one enabled state, which ShowRowButtons takes from the logic.
    m_rowButtons = {
        NewPlainButton("Insert &after", "insertPointAfterButton", this,
                       &CSingleRoadPropPage::OnInsertAfter),
        NewPlainButton("&Insert before", "insertPointBeforeButton", this,
                       &CSingleRoadPropPage::OnInsertBefore),
        NewPlainButton("&Delete", "deletePointButton", this, &CSingleRoadPropPage::OnDelete),
        NewPlainButton("Load from file", "loadPointsButton", this,
                       &CSingleRoadPropPage::OnLoadFromFile),
    };
    for (QPushButton* button : m_rowButtons)
        column->addWidget(button);
    column->addStretch();
    layout->addLayout(column);
    return group;
}

QWidget* CSingleRoadPropPage::BuildEdits()
{
    auto* edits = new QWidget;
    auto* form = new QFormLayout(edits);
    for (int field = 0; field < ROAD_FIELD_COUNT; ++field) {
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(FIELD_EDITS[field].name));
        // The minimum width fits the text -0000000 in the edit's own font.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000000")));
        edit->setMaximumWidth(120);
        // Every typed change reruns the live check. No RunGuarded is needed here, because Validate
        // already wraps the logic's check in one.
        connect(edit, &QLineEdit::textEdited, this, [this] { Validate(true); });
        form->addRow(QString::fromLatin1(FIELD_EDITS[field].label), edit);
        m_edits[field] = edit;
    }
    return edits;
}

// ---- what the sheet asks ----

void CSingleRoadPropPage::OnInitDialog()
{
    m_logic.OnInitDialog();
}

void CSingleRoadPropPage::OnSetActive()
{
    // This is the wizard's last page, so it offers Back and Finish and no Next.
    if (IsWizard())
        GetSheet().SetWizardButtons(WIZARD_BACK | WIZARD_FINISH);
    ShowStructure();
    CBasePropertyPage::OnSetActive();
}

bool CSingleRoadPropPage::CheckStructure(bool box)
{
    ShowStructure();
    return Validate(!box);
}

void CSingleRoadPropPage::ShowStructure()
{
    // The logic reloads from the current structure, and then every control is refreshed from it.
    m_logic.OnSetActive(GetDocument().GetCurrentStructure());
    ShowState();
}

bool CSingleRoadPropPage::OnKillActive()
{
    return IsWizard() || Validate(false);
}

bool CSingleRoadPropPage::OnWizardBack()
{
    return Validate(false);
}

bool CSingleRoadPropPage::OnWizardFinish()
{
    // The && runs the base Finish handling only after the final check has passed.
    return Validate(false) && CBasePropertyPage::OnWizardFinish();
}

// Showing the state is no edit: the controls' own signals stay quiet meanwhile.
void CSingleRoadPropPage::ShowState()
{
    const RoadFieldTexts& texts = m_logic.GetFieldTexts();
    for (int field = 0; field < ROAD_FIELD_COUNT; ++field)
        m_edits[field]->setText(QString::fromStdString(texts[field]));
    // The method's value indexes the button array, which follows the order of METHOD_BUTTONS.
    QRadioButton* chosen = m_methodButtons[static_cast<std::size_t>(m_logic.GetMethod())];
    // Without the blocker, checking the button would fire toggled. That would call OnMethod, which
    // changes the logic and reruns the check during a mere display.
    const QSignalBlocker blocker(chosen);
    chosen->setChecked(true);
    // Quiet, the button does not move the Tab stop to itself.
    chosen->setFocusPolicy(Qt::StrongFocus);
    ShowRowButtons();
}

void CSingleRoadPropPage::ShowRowButtons()
{
    for (QPushButton* button : m_rowButtons)
        button->setEnabled(m_logic.AreRowButtonsEnabled());
}

RoadFieldTexts CSingleRoadPropPage::ReadEdits() const
{
    RoadFieldTexts texts;
    for (int field = 0; field < ROAD_FIELD_COUNT; ++field)
        texts[field] = m_edits[field]->text().toStdString();
    return texts;
}

bool CSingleRoadPropPage::Validate(bool live)
{
    // Starts false, so if the guarded call does not complete, the page counts as not passing.
    bool accepted = false;
    RunGuarded(GetDocument().GetMessages(),
               [&] { accepted = m_logic.Validate(live, ReadEdits(), GetDocument()); });
    return accepted;
}

// ---- handlers ----

void CSingleRoadPropPage::OnCellEdited(const CCellEdit& edit)
{
    // CheckCellEdit is given the live check to run for this cell edit.
    CheckCellEdit(edit, [this] { return Validate(true); });
}

void CSingleRoadPropPage::OnMethod(RoadMethod method)
{
    // Whether the row buttons are enabled depends on the method, so they are refreshed before the
    // check.
    m_logic.OnMethod(method);
    ShowRowButtons();
    Validate(true);
}

void CSingleRoadPropPage::OnInsertAfter()
{
    m_logic.OnInsertAfter();
    Validate(true);
}

void CSingleRoadPropPage::OnInsertBefore()
{
    m_logic.OnInsertBefore();
    Validate(true);
}

void CSingleRoadPropPage::OnDelete()
{
    // The check reruns only when the logic reports that a row was actually deleted.
    if (m_logic.OnDelete())
        Validate(true);
}

void CSingleRoadPropPage::OnLoadFromFile()
{
    RunGuarded(GetDocument().GetMessages(), [this] {
        bool skipped = false;
        // The prompt reports through skipped and through its result whether the file was read.
        // Both go to the logic.
        const bool read = PromptLoadPointFile(m_runDialog, *m_grid, skipped);
        m_logic.OnPointFileLoaded(read, skipped);
    });
    // The live check runs after the load whether or not the file was read.
    Validate(true);
}

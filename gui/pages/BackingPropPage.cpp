// The backing page's controls over its logic.
#include "gui/pages/BackingPropPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "document/TolvanDoc.h"
#include "gui/shared/MultiPropSheet.h"
#include "gui/shared/TabOrder.h"
#include "gui/shared/TableListCtrl.h"

CBackingPropPage::CBackingPropPage(IMessageService& messages, QWidget* parent)
    : CBasePropertyPage(parent),
      m_sameForAll(new QCheckBox(QStringLiteral("Same backing for all"), GetBody())),
      m_grid(new CTableListCtrl(messages, GetBody())),
      m_logic(m_grid->Grid())
{
    m_grid->setObjectName(QStringLiteral("backingGrid"));
    m_grid->setMinimumSize(480, 200);
    // Edits in the grid are reported to OnCellEdited. The destructor clears the owner, so the grid
    // never calls back into a destroyed page.
    m_grid->Grid().SetOwner(this);
    m_sameForAll->setObjectName(QStringLiteral("sameBackingCheck"));
    auto* layout = new QVBoxLayout(GetBody());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sameForAll);
    layout->addWidget(m_grid, 1);
    for (const char* note :
         {"Width and Height are measured from the springing on that side.",
          "To join a flat top backing to the ring, leave the width at 0 or set a value larger "
          "than the half-span"}) {
        auto* label = new QLabel(QString::fromLatin1(note), GetBody());
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // The focus order follows the layout: the check box, then the grid, then the notes.
    SetTabOrderByLayout(*GetBody());
}

CBackingPropPage::~CBackingPropPage()
{
    m_grid->Grid().SetOwner(nullptr);
}

void CBackingPropPage::OnInitDialog()
{
    // Every structure the logic edits is handed to ApplyAndRefresh.
    m_logic.Attach(GetDocument().GetCurrentStructure(),
                   [this](const CStructure& edited) { ApplyAndRefresh(edited); });
    m_logic.OnInitDialog();
}

void CBackingPropPage::OnSetActive()
{
    if (IsWizard())
        GetSheet().SetWizardButtons(WIZARD_BACK | WIZARD_NEXT);
    // The rows are reloaded each time the page is shown, before the base class finishes activating
    // it.
    ShowStructure();
    CBasePropertyPage::OnSetActive();
}

void CBackingPropPage::ShowStructure()
{
    m_logic.Load();
    m_sameForAll->setChecked(m_logic.GetSameBackingForAll());
}

bool CBackingPropPage::CheckStructure(bool box)
{
    ShowStructure();
    // box true means a final check, with a message box. box false means a live check, shown in the
    // label only.
    return Validate(!box);
}

bool CBackingPropPage::OnKillActive()
{
    // In a wizard, leaving the page is always allowed here; the Back, Next and Finish handlers do
    // their own checks.
    return IsWizard() || Validate(false);
}

bool CBackingPropPage::OnWizardBack()
{
    return Validate(false);
}

bool CBackingPropPage::OnWizardNext()
{
    return Validate(false);
}

bool CBackingPropPage::OnWizardFinish()
{
    // The base finish runs only when the page is valid.
    return Validate(false) && CBasePropertyPage::OnWizardFinish();
}

bool CBackingPropPage::Validate(bool live)
{
    // The check box has no handler of its own, so its state is copied into the logic before every
    // check.
    m_logic.SetSameBackingForAll(m_sameForAll->isChecked());
    const std::string error = m_logic.Validate();
    ShowError(error, !live);
    return error.empty();
}

void CBackingPropPage::OnCellEdited(const CCellEdit& edit)
{
    m_logic.SetSameBackingForAll(m_sameForAll->isChecked());
    m_logic.OnCellEdited(edit);
    // Each accepted edit is followed by a live check of the whole page.
    CheckCellEdit(edit, [this] { return Validate(true); });
}

// The bridge-details page's edits over its logic.
#include "gui/pages/NewBridgePropPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "document/TolvanDoc.h"
#include "gui/shared/MultiPropSheet.h"
#include "model/Structure.h"
#include "platform/DateText.h"

namespace {

// Holds the caption and object name of one details edit. The constructor pairs each entry with its
// edit by index.
struct DetailsEdit {
    const char* label;
    const char* name;
};

// The entries are indexed by the details field number. Entry i therefore captions m_edits[i], and
// ReadEdits and ShowTexts move the logic's text i through that same edit. The order here must
// follow the field numbers.
constexpr std::array<DetailsEdit, DETAILS_FIELD_COUNT> DETAILS_EDITS = {{
    {"Name of bridge:", "nameEdit"},
    {"Bridge number:", "numberEdit"},
    {"Location of bridge:", "locationEdit"},
    {"Creator's name:", "creatorEdit"},
    {"Checker's name:", "checkerEdit"},
    {"Revisor's name:", "reviserEdit"},
    {"Company name:", "companyEdit"},
    {"Date:", "dateEdit"},
}};

} // namespace

// The logic is built with today's local date, written as day-month-year text.
CNewBridgePropPage::CNewBridgePropPage(QWidget* parent)
    : CBasePropertyPage(parent), m_logic(FormatDayMonthYear(LocalToday()))
{
    auto* grid = new QGridLayout(GetBody());
    grid->setContentsMargins(0, 0, 0, 0);
    // Each field gets one grid row, with its label in column 0 and its edit in column 1. Every
    // edit is stored under its field number, so ReadEdits and ShowTexts can walk all
    // DETAILS_FIELD_COUNT edits in the same order.
    for (int field = 0; field < DETAILS_FIELD_COUNT; ++field) {
        auto* label = new QLabel(QString::fromLatin1(DETAILS_EDITS[field].label), GetBody());
        auto* edit = new QLineEdit(GetBody());
        edit->setObjectName(QString::fromLatin1(DETAILS_EDITS[field].name));
        edit->setMinimumWidth(360);
        label->setBuddy(edit);
        grid->addWidget(label, field, 0);
        grid->addWidget(edit, field, 1);
        m_edits[field] = edit;
    }
}

void CNewBridgePropPage::OnSetActive()
{
    if (IsWizard())
        GetSheet().SetWizardButtons(WIZARD_NEXT);
    // The logic first loads its texts from the current structure. Only then does ShowTexts copy
    // them into the edits, and the base handling runs last.
    m_logic.OnSetActive(GetDocument().GetCurrentStructure());
    ShowTexts();
    CBasePropertyPage::OnSetActive();
}

// The texts go to the document only when they changed, which spares a recompute.
bool CNewBridgePropPage::OnKillActive()
{
    const CStructure& current = GetDocument().GetCurrentStructure();
    // The logic writes into a copy of the structure. A refused text therefore leaves the
    // document's structure untouched.
    CStructure edited = current;
    // A returned field is one whose text the logic refused. Leaving the page is then blocked, and
    // that field's edit gets the focus with its text selected, so the user can retype it at once.
    if (const std::optional<DetailsField> refused =
            m_logic.OnKillActive(GetDocument().GetMessages(), ReadEdits(), edited)) {
        QLineEdit* edit = m_edits[*refused];
        edit->selectAll();
        edit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (edited != current)
        ApplyAndRefresh(edited);
    return true;
}

DetailsTexts CNewBridgePropPage::ReadEdits() const
{
    DetailsTexts texts;
    for (int field = 0; field < DETAILS_FIELD_COUNT; ++field)
        texts[field] = m_edits[field]->text().toStdString();
    return texts;
}

void CNewBridgePropPage::ShowTexts()
{
    const DetailsTexts& texts = m_logic.GetTexts();
    for (int field = 0; field < DETAILS_FIELD_COUNT; ++field)
        m_edits[field]->setText(QString::fromStdString(texts[field]));
}

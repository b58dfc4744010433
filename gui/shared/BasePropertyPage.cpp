// The property pages' shared part: the error label and the hand-over of the structure.
#include "gui/shared/BasePropertyPage.h"

#include <QFontInfo>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "document/EditSession.h"
#include "document/TolvanDoc.h"
#include "gui/shared/PageSheet.h"
#include "platform/MessageService.h"

namespace {

// The page's font, 5 pixels taller and bold.
QFont ErrorFont(const QFont& pageFont)
{
    // The size is read through QFontInfo because a font set in points reports no pixel size of its
    // own; a 13-pixel page font gives an 18-pixel label.
    QFont font = pageFont;
    font.setPixelSize(QFontInfo(pageFont).pixelSize() + 5);
    font.setBold(true);
    return font;
}

} // namespace

// The stretch below keeps the body and the label at the top of the page, with the label right
// under the controls.
CBasePropertyPage::CBasePropertyPage(QWidget* parent)
    : QWidget(parent), m_body(new QWidget(this)), m_errorLabel(new QLabel(this))
{
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setFont(ErrorFont(font()));
    // The label stays hidden until ShowError gets a non-empty text.
    m_errorLabel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_body);
    layout->addWidget(m_errorLabel);
    layout->addStretch();
}

void CBasePropertyPage::Attach(IPageSheet& sheet, CTolvanDoc& document, bool wizard)
{
    m_sheet = &sheet;
    m_document = &document;
    m_wizard = wizard;
}

void CBasePropertyPage::ShowError(const std::string& text, bool box)
{
    m_errorLabel->setText(QString::fromStdString(text));
    m_errorLabel->setVisible(!text.empty());
    if (box && !text.empty())
        ShowMessage(GetDocument().GetMessages(), text, MessageIcon::Error);
}

void CBasePropertyPage::SetModified(bool modified)
{
    // Needs Attach first, since the sheet pointer starts null.
    m_sheet->SetModified(*this, modified);
}

void CBasePropertyPage::OnSetActive()
{
    // Cell-edit tracking starts afresh on each visit.
    m_cellEdit.Reset();
    SetModified(true);
}

bool CBasePropertyPage::AcceptsStructure()
{
    // The rollback puts back the earlier value on every way out of the check, so a nested call
    // leaves an outer hold in place.
    const QScopedValueRollback<bool> hold(m_holdWrites, true);
    return CheckStructure(false);
}

void CBasePropertyPage::ApplyAndRefresh(const CStructure& edited)
{
    if (m_holdWrites)
        return;
    // The structure is staged before the dialogs refresh, so they read the edited copy.
    m_sheet->GetEditSession().Stage(edited);
    m_document->RefreshAdjustmentDialogs();
}

void CBasePropertyPage::CheckCellEdit(const CCellEdit& edit, const std::function<bool()>& check)
{
    // OnStep sees the structure as it was before check runs, because check may stage a new one
    // through ApplyAndRefresh; OnChecked then returns the structure to hand back, if any.
    m_cellEdit.OnStep(edit, m_document->GetCurrentStructure());
    const bool accepted = check();
    if (std::optional<CStructure> found =
            m_cellEdit.OnChecked(edit, accepted, m_document->GetCurrentStructure()))
        ApplyAndRefresh(*found);
}

// The closing rules shared by the modification dialogs.
#include "gui/dialogs/ModifyDlg.h"

#include "platform/MessageService.h"

// Clicking Close, pressing Esc or closing the window's box all reject, so every way of closing
// goes through RevertAndClose and reverts first.
CModifyDlg::CModifyDlg(IMessageService& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
}

void CModifyDlg::RevertAndClose()
{
    // A second reject, while Revert runs or after it, returns here at once, so Revert runs only
    // once.
    if (m_closing)
        return;
    m_closing = true;
    RunGuarded(m_messages, [this] { Revert(); });
    // This is the base reject, not the override, so closing does not come back into
    // RevertAndClose.
    QDialog::reject();
}

void CModifyDlg::reject()
{
    RevertAndClose();
}

void CModifyDlg::Update(const std::function<void()>& work)
{
    RunGuarded(m_messages, work);
    Show();
}

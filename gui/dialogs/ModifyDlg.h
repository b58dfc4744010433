// Base of the four modeless modification dialogs: however they close (Esc, the window's close
// box), they take their changes back first; Enter does nothing.
#pragma once

#include <functional>

#include <QDialog>

class IMessageService;

class CModifyDlg : public QDialog {
    Q_OBJECT
public:
    // The window deletes itself once closed; errors are shown through the message service.
    CModifyDlg(IMessageService& messages, QWidget* parent);

    // Writes the neutral values back (each step with its recompute or reassessment), then
    // closes; an error on the way is shown and the window closes all the same.
    void RevertAndClose();
    // Esc and the close box (QDialog::closeEvent rejects) both revert.
    void reject() override;

protected:
    virtual void Revert() = 0;
    // Shows the logic's state in the controls, without reporting a scroll.
    virtual void Show() = 0;
    // Runs a call of the logic from a handler, then shows the state; an error it throws is
    // shown instead of leaving the event loop.
    void Update(const std::function<void()>& work);

private:
    IMessageService& m_messages;
    bool m_closing = false;
};

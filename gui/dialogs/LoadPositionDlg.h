// The load position dialog ("Set Load Position"): one whole position in millimetres.
#pragma once

#include <optional>

#include <QDialog>

#include "gui/shared/DialogRunner.h"

class IMessageService;
class QLineEdit;

class CLoadPositionDlg : public QDialog {
    Q_OBJECT
public:
    // A refused value is shown through messages.
    CLoadPositionDlg(IMessageService& messages, int position, QWidget* parent = nullptr);

    int GetPosition() const { return m_position; }
    // Closes only when the edit holds an integer from -1000000 to 1000000.
    void accept() override;

protected:
    // The whole text selected, with the focus.
    void showEvent(QShowEvent* event) override;

private:
    IMessageService& m_messages;
    QLineEdit* m_edit; // owned by the dialog
    int m_position;
};

// The dialog modally from a position; the entered position after OK.
std::optional<int> RunLoadPositionDialog(IMessageService& messages, const DialogRunner& runDialog,
                                         QWidget* parent, int position);

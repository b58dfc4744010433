// The load position dialog.
#include "gui/dialogs/LoadPositionDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "input/validation/DialogChecks.h"
#include "platform/MessageService.h"

// The edit starts with the position in decimal, and m_position keeps that value until an accepted
// entry replaces it.
CLoadPositionDlg::CLoadPositionDlg(IMessageService& messages, int position, QWidget* parent)
    : QDialog(parent),
      m_messages(messages),
      m_edit(new QLineEdit(QString::number(position), this)),
      m_position(position)
{
    setWindowTitle(QStringLiteral("Set Load Position"));
    m_edit->setObjectName(QStringLiteral("positionEdit"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Load position:"), this));
    row->addWidget(m_edit, 1);
    row->addWidget(new QLabel(QStringLiteral("mm"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CLoadPositionDlg::showEvent(QShowEvent* event)
{
    // The base handler runs first; the selection and focus are set each time the dialog is shown.
    QDialog::showEvent(event);
    m_edit->selectAll();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CLoadPositionDlg::accept()
{
    int position = 0;
    // ReadIntFieldInRange reports a refused text through the message service and writes position
    // only on success, within MIN_LOAD_POSITION to MAX_LOAD_POSITION.
    if (!ReadIntFieldInRange(m_messages, m_edit->text().toStdString(), MIN_LOAD_POSITION,
                             MAX_LOAD_POSITION, position)) {
        // On refusal m_position keeps its last value, the text is selected for retyping and the
        // dialog stays open.
        m_edit->selectAll();
        m_edit->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_position = position;
    QDialog::accept();
}

// Cancel gives std::nullopt; opened at 0, with 2500 typed and OK pressed, it returns 2500.
std::optional<int> RunLoadPositionDialog(IMessageService& messages, const DialogRunner& runDialog,
                                         QWidget* parent, int position)
{
    CLoadPositionDlg dialog(messages, position, parent);
    if (runDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetPosition();
}

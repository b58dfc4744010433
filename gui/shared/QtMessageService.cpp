// QMessageBox behind the message service; the Help button runs its action and keeps the box open.
#include "gui/shared/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    // None, like any value the switch does not list, gives a box with no icon.
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The Help button is disconnected from the box so that a click does not close it.
void AddHelpButton(QMessageBox& box, const std::function<void()>& action)
{
    QPushButton* help = box.addButton(QMessageBox::Help);
    // disconnect() removes every connection from the button, including the box's own connection
    // that closes it when clicked.
    help->disconnect();
    // The action is copied into the lambda, and the box is the connection's context, so the
    // connection ends when the box is destroyed.
    QObject::connect(help, &QPushButton::clicked, &box, [action] { action(); });
}

void PrepareBox(QMessageBox& box, const Message& message)
{
    const std::string caption =
        message.caption.empty() ? LoadResourceString(IDS_APP_TITLE) : message.caption;
    box.setWindowTitle(QString::fromStdString(caption));
    box.setText(QString::fromStdString(message.text));
    // Plain text shows markup characters as they are written.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(IconOf(message.icon));
    box.setStandardButtons(ButtonsOf(message.buttons));
    if (message.helpAction)
        AddHelpButton(box, message.helpAction);
}

} // namespace

CQtMessageService::CQtMessageService(BoxRunner runner) : m_runner(std::move(runner))
{
    // A null runner is replaced by a modal exec().
    if (!m_runner)
        m_runner = [](QMessageBox& box) { box.exec(); };
}

MessageAnswer CQtMessageService::Show(const Message& message)
{
    // The box lives on the stack and is destroyed when Show returns, after its answer has been
    // read. The active window may be null.
    QMessageBox box(QApplication::activeWindow());
    PrepareBox(box, message);
    m_runner(box);
    return AnswerOfBox(box, message.buttons);
}

MessageAnswer AnswerOfBox(const QMessageBox& box, MessageButtons buttons)
{
    // A button that is not listed here, or no clicked button at all, falls through to the defaults
    // below.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Retry: return MessageAnswer::Retry;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
    }
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    // Example: a YesNo box closed without a button answers No, and an OkCancel box closed that way
    // answers Cancel.
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

// Message boxes of the message service shown with QMessageBox.
#pragma once

#include <functional>

#include "platform/MessageService.h"

class QMessageBox;
class QWidget;

class CQtMessageService : public IMessageService {
public:
    // Runs a prepared box and returns when it is closed (tests answer it without a screen).
    using BoxRunner = std::function<void(QMessageBox&)>;

    // Boxes are owned by the active window when there is one; the default runner is exec().
    explicit CQtMessageService(BoxRunner runner = {});

    MessageAnswer Show(const Message& message) override;

private:
    BoxRunner m_runner;
};

// The answer of a closed box: the role of the button that closed it, Cancel or No when the box
// was closed without a button.
MessageAnswer AnswerOfBox(const QMessageBox& box, MessageButtons buttons);

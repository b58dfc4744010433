// Every message box and question raised by logic goes through this service.
#pragma once

#include <functional>
#include <string>

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

struct Message {
    std::string text;
    std::string caption; // empty: the application's title
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    unsigned helpId = 0; // the help context; 0 for none
    // Only a box with an action carries a Help button; it runs the action and stays open.
    std::function<void()> helpAction;
};

class IMessageService {
public:
    virtual ~IMessageService() = default;
    virtual MessageAnswer Show(const Message& message) = 0;
};

// The service in use; SetMessageService returns the previous one (null restores the default,
// which answers Ok / Cancel / No without showing anything). Only CScopedServices sets it.
IMessageService& Messages();
IMessageService* SetMessageService(IMessageService* service);
// A service that shows each message through the one in use at that moment.
IMessageService& MessagesInUse();

// Shorthands.
MessageAnswer ShowMessage(IMessageService& service, const std::string& text,
                          MessageIcon icon = MessageIcon::Information,
                          MessageButtons buttons = MessageButtons::Ok);
MessageAnswer ShowMessage(const std::string& text, MessageIcon icon = MessageIcon::Information,
                          MessageButtons buttons = MessageButtons::Ok);

// Runs an action; an exception it throws is shown through service instead of leaving the
// caller (an event handler). False when it threw.
bool RunGuarded(IMessageService& service, const std::function<void()>& action);

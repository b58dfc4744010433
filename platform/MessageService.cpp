// The process-wide message service and its silent default.
#include "platform/MessageService.h"

#include <exception>

namespace {

class SilentMessageService : public IMessageService {
public:
    MessageAnswer Show(const Message& message) override
    {
        switch (message.buttons) {
        case MessageButtons::Ok: return MessageAnswer::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel: return MessageAnswer::No;
        default: return MessageAnswer::Cancel;
        }
    }
};

SilentMessageService g_silent;
IMessageService* g_service = &g_silent;

class ForwardingMessageService : public IMessageService {
public:
    MessageAnswer Show(const Message& message) override { return g_service->Show(message); }
};

ForwardingMessageService g_forwarding;

} // namespace

IMessageService& Messages()
{
    return *g_service;
}

IMessageService* SetMessageService(IMessageService* service)
{
    IMessageService* previous = g_service;
    g_service = service ? service : &g_silent;
    return previous == &g_silent ? nullptr : previous;
}

IMessageService& MessagesInUse()
{
    return g_forwarding;
}

MessageAnswer ShowMessage(IMessageService& service, const std::string& text, MessageIcon icon,
                          MessageButtons buttons)
{
    Message m;
    m.text = text;
    m.icon = icon;
    m.buttons = buttons;
    return service.Show(m);
}

MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons)
{
    return ShowMessage(Messages(), text, icon, buttons);
}

bool RunGuarded(IMessageService& service, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        ShowMessage(service, e.what(), MessageIcon::Error);
    } catch (...) {
        ShowMessage(service, "An unexpected error occurred.", MessageIcon::Error);
    }
    return false;
}

// The message service and the profile in use are replaced only for a scope: the application's
// own for its run, a test's for the test. The previous ones are put back when the scope ends.
#pragma once

#include <optional>

class IMessageService;
class ISettings;

class CScopedServices {
public:
    explicit CScopedServices(IMessageService& messages);
    explicit CScopedServices(ISettings& settings);
    CScopedServices(IMessageService& messages, ISettings& settings);
    ~CScopedServices();
    CScopedServices(const CScopedServices&) = delete;
    CScopedServices& operator=(const CScopedServices&) = delete;

private:
    // The ones in use before; none for a service this scope left alone.
    std::optional<IMessageService*> m_previousMessages;
    std::optional<ISettings*> m_previousSettings;
};

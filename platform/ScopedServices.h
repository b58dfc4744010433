// The message service in use is replaced only for a scope: the application's own for its run,
// a test's for the test. The previous one is put back when the scope ends.
#pragma once

class IMessageService;

class CScopedServices {
public:
    explicit CScopedServices(IMessageService& messages);
    ~CScopedServices();
    CScopedServices(const CScopedServices&) = delete;
    CScopedServices& operator=(const CScopedServices&) = delete;

private:
    IMessageService* m_previousMessages; // null for the silent default
};

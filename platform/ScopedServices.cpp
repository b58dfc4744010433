// Services in use for a scope.
#include "platform/ScopedServices.h"

#include "platform/MessageService.h"

CScopedServices::CScopedServices(IMessageService& messages)
    : m_previousMessages(SetMessageService(&messages))
{}

CScopedServices::~CScopedServices()
{
    SetMessageService(m_previousMessages);
}

// Services in use for a scope.
#include "platform/ScopedServices.h"

#include "platform/MessageService.h"
#include "platform/Settings.h"

CScopedServices::CScopedServices(IMessageService& messages)
    : m_previousMessages(SetMessageService(&messages))
{}

CScopedServices::CScopedServices(ISettings& settings) : m_previousSettings(SetSettings(&settings))
{}

CScopedServices::CScopedServices(IMessageService& messages, ISettings& settings)
    : m_previousMessages(SetMessageService(&messages)), m_previousSettings(SetSettings(&settings))
{}

CScopedServices::~CScopedServices()
{
    if (m_previousSettings)
        SetSettings(*m_previousSettings);
    if (m_previousMessages)
        SetMessageService(*m_previousMessages);
}

// Scripted message service for tests.
#include "ScriptedMessageService.h"

#include <gtest/gtest.h>

ScriptedMessageService::ScriptedMessageService() : m_previous(SetMessageService(this))
{}

ScriptedMessageService::~ScriptedMessageService()
{
    SetMessageService(m_previous);
    for (const Expected& e : m_expected)
        ADD_FAILURE() << "expected message not shown: " << e.textPart;
}

void ScriptedMessageService::Expect(const std::string& textPart, MessageAnswer answer)
{
    m_expected.push_back({textPart, answer});
}

MessageAnswer ScriptedMessageService::Show(const Message& message)
{
    m_shown.push_back(message);
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected message: " << message.text;
        return MessageAnswer::Cancel;
    }
    Expected e = m_expected.front();
    m_expected.pop_front();
    EXPECT_NE(message.text.find(e.textPart), std::string::npos)
        << "message \"" << message.text << "\" does not contain \"" << e.textPart << "\"";
    return e.answer;
}

// Scripted message service for tests.
#include "ScriptedMessageService.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Without a reporter a failure ends the program: it must never pass unseen.
void AbortOnFailure(const std::string& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::abort();
}

// Shared by every instance, so the reporter a main installs applies to all services a test makes;
// it starts as the aborting one.
ScriptedMessageService::FailureReporter g_reportFailure = &AbortOnFailure;

} // namespace

void ScriptedMessageService::SetFailureReporter(FailureReporter reporter)
{
    // A null reporter restores the abort, so a failure is never dropped.
    g_reportFailure = reporter ? reporter : &AbortOnFailure;
}

ScriptedMessageService::ScriptedMessageService() = default;

ScriptedMessageService::~ScriptedMessageService()
{
    for (const Expected& e : m_expected)
        g_reportFailure("expected message not shown: " + e.textPart);
}

void ScriptedMessageService::Expect(const std::string& textPart, MessageAnswer answer)
{
    m_expected.push_back({textPart, answer});
}

MessageAnswer ScriptedMessageService::Show(const Message& message)
{
    // Recorded before any check, so Shown() also holds unexpected and mismatched messages.
    m_shown.push_back(message);
    if (m_expected.empty()) {
        g_reportFailure("unexpected message: " + message.text);
        return MessageAnswer::Cancel;
    }
    Expected e = m_expected.front();
    m_expected.pop_front();
    // The entry is consumed and its answer returned even when the text does not match.
    if (message.text.find(e.textPart) == std::string::npos)
        g_reportFailure("message \"" + message.text + "\" does not contain \"" + e.textPart + "\"");
    return e.answer;
}

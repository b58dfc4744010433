// Test message service: answers scripted messages in order and fails the test on any other.
// Every test program installs one without a script in its main, so that a message no test
// expects fails the test that shows it.
//
//   ScriptedMessageService messages;              // installs itself, restores on destruction
//   messages.Expect("NULL Arch Object!", MessageAnswer::Ok);
//   ... code under test ...
//   messages.Expect(...) entries not shown by the end fail the test too.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/MessageService.h"
#include "platform/ScopedServices.h"

class ScriptedMessageService : public IMessageService {
public:
    // Fails the running test with the text (GoogleTest or Qt Test); the program's main sets it.
    using FailureReporter = void (*)(const std::string& text);
    static void SetFailureReporter(FailureReporter reporter);

    ScriptedMessageService();
    ~ScriptedMessageService() override;
    ScriptedMessageService(const ScriptedMessageService&) = delete;
    ScriptedMessageService& operator=(const ScriptedMessageService&) = delete;

    // The next message must contain `textPart`; it is answered with `answer`.
    void Expect(const std::string& textPart, MessageAnswer answer = MessageAnswer::Ok);
    MessageAnswer Show(const Message& message) override;

    const std::vector<Message>& Shown() const { return m_shown; }

private:
    struct Expected {
        std::string textPart;
        MessageAnswer answer;
    };
    std::deque<Expected> m_expected;
    std::vector<Message> m_shown;
    CScopedServices m_inUse{*this};
};

// The main of every GoogleTest program: a message that no test expects fails the test that
// shows it.
#include <gtest/gtest.h>

#include "ScriptedMessageService.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    ScriptedMessageService::SetFailureReporter(
        [](const std::string& text) { ADD_FAILURE() << text; });
    ScriptedMessageService unexpectedMessagesFail;
    return RUN_ALL_TESTS();
}

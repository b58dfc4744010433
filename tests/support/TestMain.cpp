// The main of every GoogleTest program: a message that no test expects fails the test that
// shows it, and the run has user folders of its own.
#include <gtest/gtest.h>

#include "PrivateUserFolders.h"
#include "ScriptedMessageService.h"

int main(int argc, char** argv)
{
    const PrivateUserFolders userFolders;
    testing::InitGoogleTest(&argc, argv);
    ScriptedMessageService::SetFailureReporter(
        [](const std::string& text) { ADD_FAILURE() << text; });
    ScriptedMessageService unexpectedMessagesFail;
    return userFolders.Finish(RUN_ALL_TESTS());
}

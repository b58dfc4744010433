// The user load-case folder, folder texts and the screen scaling rule.
#include <gtest/gtest.h>

#include "app/AppLogicGlobals.h"
#include "platform/PlatformTexts.h"
#include "platform/Settings.h"
#include "support/ScriptedMessageService.h"

TEST(AppLogicGlobals, StoringTheLoadFolderWritesProfileAndGlobal)
{
    CMemorySettings profile;
    ScriptedMessageService messages;
    EXPECT_TRUE(StoreUserLoadDirectory(messages, profile, "/home/u/loads"));
    EXPECT_EQ(profile.ReadString("UserSettings", "UserLoadDir", ""), "/home/u/loads");
    EXPECT_EQ(GetUserLoadDirectory(), "/home/u/loads");
}

TEST(AppLogicGlobals, AFailedProfileWriteIsReported)
{
    CMemorySettings profile;
    profile.SetWritesFail(true);
    ScriptedMessageService messages;
    messages.Expect(GetSettingsNotStoredText());
    EXPECT_FALSE(StoreUserLoadDirectory(messages, profile, "/home/u/other"));
    EXPECT_EQ(GetUserLoadDirectory(), "/home/u/other");
}

TEST(AppLogicGlobals, TrailingSeparator)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {{"/opt/tolvank", "/opt/tolvank/"},
                 {"/opt/tolvank/", "/opt/tolvank/"},
                 {"/", "/"},
                 {"", "/"}};
    for (const auto& c : cases)
        EXPECT_EQ(WithTrailingSeparator(c.path), c.expected) << c.path;
}

TEST(AppLogicGlobals, DpiScaleFactorIsAtLeastOne)
{
    EXPECT_DOUBLE_EQ(DpiScaleFactorFromDpi(96), 1.0);
    EXPECT_DOUBLE_EQ(DpiScaleFactorFromDpi(144), 1.5);
    EXPECT_DOUBLE_EQ(DpiScaleFactorFromDpi(72), 1.0);
}

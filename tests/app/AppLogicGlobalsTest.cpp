// The user load-case folder, folder texts and the screen scaling rule.
#include <gtest/gtest.h>

#include "app/AppLogicGlobals.h"
#include "platform/PlatformTexts.h"
#include "platform/ScopedServices.h"
#include "platform/Settings.h"
#include "support/ScriptedMessageService.h"

namespace {

// Installs a memory profile for the test and puts the previous one back.
class ProfileScope {
public:
    CMemorySettings profile;

private:
    CScopedServices m_inUse{profile};
};

} // namespace

TEST(AppLogicGlobals, StoringTheLoadFolderWritesProfileAndGlobal)
{
    ProfileScope scope;
    ScriptedMessageService messages;
    EXPECT_TRUE(StoreUserLoadDirectory("/home/u/loads"));
    EXPECT_EQ(scope.profile.ReadString("UserSettings", "UserLoadDir", ""), "/home/u/loads");
    EXPECT_EQ(GetUserLoadDirectory(), "/home/u/loads");
}

TEST(AppLogicGlobals, AFailedProfileWriteIsReported)
{
    ProfileScope scope;
    scope.profile.SetWritesFail(true);
    ScriptedMessageService messages;
    messages.Expect(GetSettingsNotStoredText());
    EXPECT_FALSE(StoreUserLoadDirectory("/home/u/other"));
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

// The texts that name the platform the program was built for.
#include "platform/PlatformTexts.h"

#include <gtest/gtest.h>

TEST(PlatformTexts, NameThePlatformAndWhereTheProfileIsKept)
{
#ifdef _WIN32
    EXPECT_EQ(GetPlatformTitle(), "Tolvan-K for Windows");
    EXPECT_EQ(GetSettingsNotStoredText(), "Could not store settings in the registry!");
#else
    EXPECT_EQ(GetPlatformTitle(), "Tolvan-K for Linux");
    EXPECT_EQ(GetSettingsNotStoredText(), "Could not store settings in the settings file!");
#endif
}

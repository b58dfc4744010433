// The version rules: comparison, the information text, when the notice and the About box show
// and what the notice says.
#include <gtest/gtest.h>

#include "app/AppLogicVersion.h"

TEST(AppLogicVersion, CompareVersionsNumberByNumber)
{
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"2.7.1", "2.7.1", 0}, {"2.10.0", "2.9.9", 1}, {"2.7", "2.7.0", 0},
                 {"2.7.0.1", "2.7", 1}, {"1.9", "2.0", -1},     {"3", "2.99.99", 1}};
    for (const auto& c : cases) {
        const int result = CompareVersions(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

TEST(AppLogicVersion, ParsesTheInformationText)
{
    const auto info = ParseVersionInfo(" latest = 2.8.0\r\nchangelog=https://h.test/log\n"
                                       "deprecated=Please update soon.\nimportant=\n# note\n",
                                       "2.7.1");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->latestVersion, "2.8.0");
    EXPECT_EQ(info->changeLogAddress, "https://h.test/log");
    EXPECT_TRUE(info->deprecated);
    EXPECT_EQ(info->deprecatedMessage, "Please update soon.");
    EXPECT_FALSE(info->importantAvailable);
    EXPECT_FALSE(info->tooOld);
    EXPECT_TRUE(info->newerAvailable);
    EXPECT_FALSE(ParseVersionInfo("latest=2.7.1", "2.7.1")->newerAvailable);
    EXPECT_FALSE(ParseVersionInfo("changelog=https://h.test/log", "2.7.1"));
}

namespace {

VersionInfo Info(bool newer, bool tooOld = false, bool deprecated = false, bool important = false)
{
    VersionInfo info;
    info.latestVersion = "2.8.0";
    info.newerAvailable = newer;
    info.tooOld = tooOld;
    info.deprecated = deprecated;
    info.importantAvailable = important;
    return info;
}

} // namespace

TEST(AppLogicVersion, WhenTheStartUpNoticeShows)
{
    const std::optional<VersionInfo> none;
    const struct {
        const char* name;
        std::optional<VersionInfo> info;
        const char* ignored;
        std::optional<VersionInfo> refreshed;
        bool shown;
    } cases[] = {
        {"no information", none, "none", none, false},
        {"up to date", Info(false), "none", none, false},
        {"newer available", Info(true), "none", none, true},
        {"newer but ignored", Info(true), "2.8.0", none, false},
        {"other version ignored", Info(true), "2.7.5", none, true},
        {"ignored but deprecated", Info(true, false, true), "2.8.0", none, true},
        {"ignored but important", Info(true, false, false, true), "2.8.0", none, true},
        {"too old, still after refresh", Info(true, true), "2.8.0", Info(true, true), true},
        {"too old, refresh says fine", Info(false, true), "none", Info(false), false},
        {"too old, refresh fails", Info(false, true), "none", none, false},
    };
    for (const auto& c : cases) {
        int refreshes = 0;
        const auto refresh = [&] {
            ++refreshes;
            return c.refreshed;
        };
        EXPECT_EQ(VersionNoticeAtStartup(c.info, c.ignored, refresh).has_value(), c.shown)
            << c.name;
        EXPECT_EQ(refreshes, c.info && c.info->tooOld ? 1 : 0) << c.name;
    }
}

TEST(AppLogicVersion, NoticeNotesByTheFirstRuleThatApplies)
{
    const struct {
        const char* name;
        VersionInfo info;
        const char* notes;
        bool runVisible;
        bool closeVisible;
        bool ignoreVisible;
    } cases[] = {
        {"too old", Info(true, true, true, true), "old", false, true, true},
        {"deprecated", Info(true, false, true, true), "dep", true, false, true},
        {"important", Info(true, false, false, true), "imp", true, false, true},
        {"latest", Info(false),
         "You have the latest version of Tolvan, there are no updates available.", true, false,
         false},
        {"newer", Info(true),
         "A newer version of Tolvan is available. Click the change log link to see what updates "
         "are available.",
         true, false, true},
    };
    for (auto c : cases) {
        c.info.tooOldMessage = "old";
        c.info.deprecatedMessage = "dep";
        c.info.importantMessage = "imp";
        const VersionNoticeState state = DescribeVersionNotice(c.info, false, "2.7.1", "none");
        EXPECT_EQ(state.notes, c.notes) << c.name;
        EXPECT_EQ(state.runVisible, c.runVisible) << c.name;
        EXPECT_EQ(state.closeVisible, c.closeVisible) << c.name;
        EXPECT_EQ(state.ignoreVisible, c.ignoreVisible) << c.name;
    }
}

TEST(AppLogicVersion, NoticeLabelsAndIgnoreBox)
{
    const VersionNoticeState atStart = DescribeVersionNotice(Info(true), false, "2.7.1", "2.8.0");
    EXPECT_EQ(atStart.runButtonText, "Run Tolvan-K");
    EXPECT_EQ(atStart.runningVersion, "2.7.1");
    EXPECT_EQ(atStart.latestVersion, "2.8.0");
    EXPECT_TRUE(atStart.ignoreChecked);
    const VersionNoticeState byUser = DescribeVersionNotice(Info(true), true, "2.7.1", "none");
    EXPECT_EQ(byUser.runButtonText, "OK");
    EXPECT_FALSE(byUser.ignoreChecked);
    EXPECT_EQ(IgnoredVersionFor(true, "2.8.0"), "2.8.0");
    EXPECT_EQ(IgnoredVersionFor(false, "2.8.0"), "none");
}

TEST(AppLogicVersion, AboutBoxOncePerVersion)
{
    EXPECT_TRUE(ShouldShowAboutAtStartup("Hello", "1.0.0"));
    EXPECT_TRUE(ShouldShowAboutAtStartup("0.9.0", "1.0.0"));
    EXPECT_FALSE(ShouldShowAboutAtStartup("1.0.0", "1.0.0"));
}

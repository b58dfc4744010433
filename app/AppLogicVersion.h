// The version rules of start-up: when the version notice is shown and what it says, and when
// the About box is shown.
#pragma once

#include <functional>
#include <optional>
#include <string>

// What the version notice needs to know about the versions there are.
struct VersionInfo {
    std::string latestVersion;
    std::string changeLogAddress;
    bool tooOld = false; // the running version may no longer be used
    std::string tooOldMessage;
    bool deprecated = false;
    std::string deprecatedMessage;
    bool importantAvailable = false;
    std::string importantMessage;
    bool newerAvailable = false;
};

// The value of IgnoredVersion when no version is ignored.
inline constexpr const char* NO_IGNORED_VERSION = "none";

// Compares dotted version texts number by number ("2.10" > "2.9"; missing parts count as 0):
// negative, zero or positive.
int CompareVersions(const std::string& a, const std::string& b);

// Reads the version-information text: one "key=value" per line with the keys latest,
// changelog, tooold, deprecated and important (the last three are messages; a message that is
// not empty sets its flag). A newer version is available when latest is above the running
// version. Nothing without a latest version.
std::optional<VersionInfo> ParseVersionInfo(const std::string& text,
                                            const std::string& runningVersion);

// The information in the file at path; nothing when the path is empty or the file cannot be
// read or holds no latest version.
std::optional<VersionInfo> LoadVersionInfo(const std::string& path,
                                           const std::string& runningVersion);

// The information the start-up notice shows, or nothing when no notice is due: the running
// version is too old (still so after one refresh), a newer version that is not the ignored one
// is available, the running version is deprecated, or an important version is available.
std::optional<VersionInfo>
VersionNoticeAtStartup(const std::optional<VersionInfo>& info, const std::string& ignoredVersion,
                       const std::function<std::optional<VersionInfo>()>& refresh);

// What the version notice shows.
struct VersionNoticeState {
    std::string runningVersion;
    std::string latestVersion;
    std::string notes;
    std::string runButtonText; // "Run Tolvan-K", or "OK" when the user opened the notice
    bool runVisible = true;
    bool closeVisible = false;
    bool ignoreVisible = true;
    bool ignoreChecked = false;
};

VersionNoticeState DescribeVersionNotice(const VersionInfo& info, bool openedByUser,
                                         const std::string& runningVersion,
                                         const std::string& ignoredVersion);

// The IgnoredVersion value after the Ignore box is set or cleared.
std::string IgnoredVersionFor(bool ignoreChecked, const std::string& latestVersion);

// The About box is shown at start-up while the stored ShowHelpAboutAtStartup value is not the
// running version ("Hello" when absent).
inline constexpr const char* ABOUT_NEVER_SHOWN = "Hello";
bool ShouldShowAboutAtStartup(const std::string& storedValue, const std::string& version);

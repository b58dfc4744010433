// Version comparison, the version-information text and the rules of the version notice.
#include "app/AppLogicVersion.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "model/Geometry.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

std::vector<long> VersionNumbers(const std::string& text)
{
    std::vector<long> numbers;
    long current = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            current = current * 10 + (c - '0');
        } else if (c == '.') {
            numbers.push_back(current);
            current = 0;
        } else {
            break;
        }
    }
    numbers.push_back(current);
    return numbers;
}

void SetMessage(bool& flag, std::string& message, const std::string& value)
{
    message = value;
    flag = !value.empty();
}

void ApplyLine(VersionInfo& info, const std::string& key, const std::string& value)
{
    if (key == "latest")
        info.latestVersion = value;
    else if (key == "changelog")
        info.changeLogAddress = value;
    else if (key == "tooold")
        SetMessage(info.tooOld, info.tooOldMessage, value);
    else if (key == "deprecated")
        SetMessage(info.deprecated, info.deprecatedMessage, value);
    else if (key == "important")
        SetMessage(info.importantAvailable, info.importantMessage, value);
}

// Notes by the first rule that applies; the visibility of the buttons follows from it.
void DescribeNotes(const VersionInfo& info, VersionNoticeState& state)
{
    if (info.tooOld) {
        state.notes = info.tooOldMessage;
        state.closeVisible = true;
        state.runVisible = false;
    } else if (info.deprecated) {
        state.notes = info.deprecatedMessage;
    } else if (info.importantAvailable) {
        state.notes = info.importantMessage;
    } else if (!info.newerAvailable) {
        state.notes = LoadResourceString(IDS_LATEST_VERSION);
        state.ignoreVisible = false;
    } else {
        state.notes = LoadResourceString(IDS_NEWER_VERSION);
    }
}

} // namespace

int CompareVersions(const std::string& a, const std::string& b)
{
    std::vector<long> left = VersionNumbers(a);
    std::vector<long> right = VersionNumbers(b);
    const size_t count = std::max(left.size(), right.size());
    left.resize(count, 0);
    right.resize(count, 0);
    for (size_t i = 0; i < count; ++i) {
        if (left[i] != right[i])
            return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

std::optional<VersionInfo> ParseVersionInfo(const std::string& text,
                                            const std::string& runningVersion)
{
    VersionInfo info;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            ApplyLine(info, TrimWhiteSpace(line.substr(0, equals)),
                      TrimWhiteSpace(line.substr(equals + 1)));
    }
    if (info.latestVersion.empty())
        return std::nullopt;
    info.newerAvailable = CompareVersions(info.latestVersion, runningVersion) > 0;
    return info;
}

std::optional<VersionInfo> LoadVersionInfo(const std::string& path,
                                           const std::string& runningVersion)
{
    if (path.empty())
        return std::nullopt;
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return ParseVersionInfo(text.str(), runningVersion);
}

std::optional<VersionInfo>
VersionNoticeAtStartup(const std::optional<VersionInfo>& info, const std::string& ignoredVersion,
                       const std::function<std::optional<VersionInfo>()>& refresh)
{
    if (!info)
        return std::nullopt;
    VersionInfo current = *info;
    if (current.tooOld) {
        const std::optional<VersionInfo> refreshed = refresh ? refresh() : info;
        if (!refreshed)
            return std::nullopt;
        current = *refreshed;
        if (current.tooOld)
            return current;
    }
    const bool newerNotIgnored = current.newerAvailable && current.latestVersion != ignoredVersion;
    if (newerNotIgnored || current.deprecated || current.importantAvailable)
        return current;
    return std::nullopt;
}

VersionNoticeState DescribeVersionNotice(const VersionInfo& info, bool openedByUser,
                                         const std::string& runningVersion,
                                         const std::string& ignoredVersion)
{
    VersionNoticeState state;
    state.runButtonText = openedByUser ? "OK" : "Run Tolvan-K";
    state.runningVersion = runningVersion;
    state.latestVersion = info.latestVersion;
    state.ignoreChecked = ignoredVersion == info.latestVersion;
    DescribeNotes(info, state);
    return state;
}

std::string IgnoredVersionFor(bool ignoreChecked, const std::string& latestVersion)
{
    return ignoreChecked ? latestVersion : NO_IGNORED_VERSION;
}

bool ShouldShowAboutAtStartup(const std::string& storedValue, const std::string& version)
{
    return storedValue != version;
}

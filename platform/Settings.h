// The profile: named values in groups, kept between runs. The Qt adapter stores them with
// QSettings("ZELKO", "Tolvan-K"); the default store keeps them in memory for the run.
#pragma once

#include <map>
#include <string>
#include <utility>

// Groups and keys of the profile.
namespace SettingsKeys {
inline constexpr const char* USER_SETTINGS = "UserSettings";
inline constexpr const char* SHOW_ABOUT_AT_STARTUP = "ShowHelpAboutAtStartup";
inline constexpr const char* USER_LOAD_DIR = "UserLoadDir";
inline constexpr const char* IGNORED_VERSION = "IgnoredVersion";

// Placement of the main window.
inline constexpr const char* WNDSTATUS = "WNDSTATUS";
inline constexpr const char* FLAG = "FLAG";
inline constexpr const char* SHOWCMD = "SHOWCMD";
inline constexpr const char* LEFT = "LEFT";
inline constexpr const char* TOP = "TOP";
inline constexpr const char* RIGHT = "RIGHT";
inline constexpr const char* BOTTOM = "BOTTOM";

// The recent-file list: File1 (newest) to File6.
inline constexpr const char* RECENT_FILE_LIST = "Recent File List";
inline constexpr const char* RECENT_FILE_PREFIX = "File";

// Web and mail endpoints, each a whole address; empty when not configured.
inline constexpr const char* ENDPOINTS = "Endpoints";
inline constexpr const char* HELP_SITE = "HelpSite";       // help articles live under it
inline constexpr const char* SKEW_HELP = "SkewHelp";       // the article on skew geometry
inline constexpr const char* SUPPORT_PAGE = "SupportPage"; // e.g. https://host/support/
inline constexpr const char* WELCOME_PAGE = "WelcomePage"; // e.g. https://host/app/welcomedlg/
inline constexpr const char* SUPPORT_MAIL = "SupportMail"; // a bare mail address
inline constexpr const char* VERSION_INFO = "VersionInfo"; // path of the version-information file
} // namespace SettingsKeys

class ISettings {
public:
    virtual ~ISettings() = default;
    // The stored text, or defaultValue when the value is absent.
    virtual std::string ReadString(const std::string& group, const std::string& key,
                                   const std::string& defaultValue) const = 0;
    // The stored integer, or defaultValue when the value is absent or not a number.
    virtual int ReadInt(const std::string& group, const std::string& key,
                        int defaultValue) const = 0;
    // False when the profile could not be written.
    virtual bool WriteString(const std::string& group, const std::string& key,
                             const std::string& value) = 0;
    virtual bool WriteInt(const std::string& group, const std::string& key, int value) = 0;
    // Removes a value; false when the profile could not be written.
    virtual bool Remove(const std::string& group, const std::string& key) = 0;
    // Where the profile is kept (a file or a registry key); empty when it is kept in memory.
    virtual std::string Location() const = 0;
};

// A profile held in memory: the default store, and a seam for tests.
class CMemorySettings : public ISettings {
public:
    std::string ReadString(const std::string& group, const std::string& key,
                           const std::string& defaultValue) const override;
    int ReadInt(const std::string& group, const std::string& key, int defaultValue) const override;
    bool WriteString(const std::string& group, const std::string& key,
                     const std::string& value) override;
    bool WriteInt(const std::string& group, const std::string& key, int value) override;
    bool Remove(const std::string& group, const std::string& key) override;
    std::string Location() const override { return {}; }

    // While set, every write fails and changes nothing.
    void SetWritesFail(bool fail) { m_writesFail = fail; }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
    bool m_writesFail = false;
};

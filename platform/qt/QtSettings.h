// The profile stored with QSettings: the registry key Software\ZELKO\Tolvan-K on Windows, a
// file in the user's configuration folder elsewhere.
#pragma once

#include <QSettings>
#include <QString>

#include "platform/Settings.h"

class CQtSettings : public ISettings {
public:
    // The application's profile, QSettings("ZELKO", "Tolvan-K").
    CQtSettings();
    // A profile in an INI file of its own (tests).
    explicit CQtSettings(const QString& iniFile);

    std::string ReadString(const std::string& group, const std::string& key,
                           const std::string& defaultValue) const override;
    int ReadInt(const std::string& group, const std::string& key, int defaultValue) const override;
    bool WriteString(const std::string& group, const std::string& key,
                     const std::string& value) override;
    bool WriteInt(const std::string& group, const std::string& key, int value) override;
    bool Remove(const std::string& group, const std::string& key) override;
    std::string Location() const override;

    static constexpr const char* ORGANIZATION = "ZELKO";
    static constexpr const char* APPLICATION = "Tolvan-K";

private:
    // Writes the store through and tells whether that worked.
    bool Flush();

    mutable QSettings m_settings;
};

// QSettings behind the profile interface; writes are flushed at once so failures show.
#include "platform/qt/QtSettings.h"

namespace {

QString KeyOf(const std::string& group, const std::string& key)
{
    return QString::fromStdString(group) + QLatin1Char('/') + QString::fromStdString(key);
}

} // namespace

CQtSettings::CQtSettings() : m_settings(ORGANIZATION, APPLICATION)
{}

CQtSettings::CQtSettings(const QString& iniFile) : m_settings(iniFile, QSettings::IniFormat)
{}

std::string CQtSettings::ReadString(const std::string& group, const std::string& key,
                                    const std::string& defaultValue) const
{
    const QVariant value = m_settings.value(KeyOf(group, key));
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

int CQtSettings::ReadInt(const std::string& group, const std::string& key, int defaultValue) const
{
    bool ok = false;
    const int value = m_settings.value(KeyOf(group, key)).toInt(&ok);
    return ok ? value : defaultValue;
}

bool CQtSettings::WriteString(const std::string& group, const std::string& key,
                              const std::string& value)
{
    m_settings.setValue(KeyOf(group, key), QString::fromStdString(value));
    return Flush();
}

bool CQtSettings::WriteInt(const std::string& group, const std::string& key, int value)
{
    m_settings.setValue(KeyOf(group, key), value);
    return Flush();
}

bool CQtSettings::Remove(const std::string& group, const std::string& key)
{
    m_settings.remove(KeyOf(group, key));
    return Flush();
}

std::string CQtSettings::Location() const
{
    return m_settings.fileName().toStdString();
}

bool CQtSettings::Flush()
{
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

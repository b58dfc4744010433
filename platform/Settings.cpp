// The profile held in memory.
#include "platform/Settings.h"

#include <charconv>

std::string CMemorySettings::ReadString(const std::string& group, const std::string& key,
                                        const std::string& defaultValue) const
{
    const auto it = m_values.find({group, key});
    return it == m_values.end() ? defaultValue : it->second;
}

int CMemorySettings::ReadInt(const std::string& group, const std::string& key,
                             int defaultValue) const
{
    const auto it = m_values.find({group, key});
    if (it == m_values.end())
        return defaultValue;
    int value = 0;
    const std::string& text = it->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : defaultValue;
}

bool CMemorySettings::WriteString(const std::string& group, const std::string& key,
                                  const std::string& value)
{
    if (m_writesFail)
        return false;
    m_values[{group, key}] = value;
    return true;
}

bool CMemorySettings::WriteInt(const std::string& group, const std::string& key, int value)
{
    return WriteString(group, key, std::to_string(value));
}

bool CMemorySettings::Remove(const std::string& group, const std::string& key)
{
    if (m_writesFail)
        return false;
    m_values.erase({group, key});
    return true;
}

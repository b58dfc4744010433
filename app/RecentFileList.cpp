// Rules of the recent-file list and its profile values.
#include "app/RecentFileList.h"

#include <algorithm>

#include "platform/BoundedFile.h"
#include "platform/Settings.h"

namespace {

std::string KeyOf(int index)
{
    return SettingsKeys::RECENT_FILE_PREFIX + std::to_string(index + 1);
}

} // namespace

CRecentFileList::CRecentFileList(int size) : m_size(std::max(1, size))
{}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty())
        return;
    Remove(path);
    m_entries.insert(m_entries.begin(), path);
    if (static_cast<int>(m_entries.size()) > m_size)
        m_entries.resize(static_cast<size_t>(m_size));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < static_cast<int>(m_entries.size()))
        m_entries.erase(m_entries.begin() + index);
}

void CRecentFileList::Remove(const std::string& path)
{
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), path), m_entries.end());
}

void CRecentFileList::Load(const ISettings& settings)
{
    m_entries.clear();
    for (int i = 0; i < m_size; ++i) {
        const std::string path = settings.ReadString(SettingsKeys::RECENT_FILE_LIST, KeyOf(i), "");
        if (!path.empty() && std::find(m_entries.begin(), m_entries.end(), path) == m_entries.end())
            m_entries.push_back(path);
    }
}

bool CRecentFileList::Save(ISettings& settings) const
{
    bool written = true;
    for (int i = 0; i < m_size; ++i) {
        const std::string key = KeyOf(i);
        if (i < static_cast<int>(m_entries.size()))
            written = settings.WriteString(SettingsKeys::RECENT_FILE_LIST, key,
                                           m_entries[static_cast<size_t>(i)]) &&
                      written;
        else
            written = settings.Remove(SettingsKeys::RECENT_FILE_LIST, key) && written;
    }
    return written;
}

std::string MissingRecentFileMessage(const std::string& path)
{
    return MissingFileMessage(path) + " It has been removed from the recent file list.";
}

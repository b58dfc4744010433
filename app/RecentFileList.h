// The recent-file list: newest first, no duplicates, at most its size; kept in the profile
// under "Recent File List" as File1 (newest) to File<size>.
#pragma once

#include <string>
#include <vector>

class ISettings;

class CRecentFileList {
public:
    static constexpr int DEFAULT_SIZE = 6;

    explicit CRecentFileList(int size = DEFAULT_SIZE);

    // Puts the path first; an entry with the same path moves up instead of repeating.
    void Add(const std::string& path);
    // Drops entry i (0 = newest); an index outside the list changes nothing.
    void Remove(int index);
    // Drops the entry with this path, when there is one.
    void Remove(const std::string& path);

    const std::vector<std::string>& Entries() const { return m_entries; }

    // Reads File1.. in order, skipping empty values; the list is cut to its size.
    void Load(const ISettings& settings);
    // Writes File1..File<size>, removing the values of missing entries; false when the profile
    // could not be written.
    bool Save(ISettings& settings) const;

private:
    int m_size;
    std::vector<std::string> m_entries;
};

// The message shown when a recent file no longer exists (it then leaves the list).
std::string MissingRecentFileMessage(const std::string& path);

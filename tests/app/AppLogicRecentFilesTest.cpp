// The recent-file list: order, size limit and its profile values.
#include <gtest/gtest.h>

#include "app/RecentFileList.h"
#include "platform/Settings.h"

namespace {

std::vector<std::string> Paths(std::initializer_list<int> numbers)
{
    std::vector<std::string> paths;
    for (const int n : numbers)
        paths.push_back("/b/" + std::to_string(n) + ".brg");
    return paths;
}

} // namespace

TEST(AppLogicRecentFiles, KeepsTheSixNewestNewestFirst)
{
    CRecentFileList list;
    for (int n = 1; n <= 8; ++n)
        list.Add("/b/" + std::to_string(n) + ".brg");
    EXPECT_EQ(list.Entries(), Paths({8, 7, 6, 5, 4, 3}));
}

TEST(AppLogicRecentFiles, ReopeningMovesTheEntryUpWithoutRepeating)
{
    CRecentFileList list;
    for (int n = 1; n <= 6; ++n)
        list.Add("/b/" + std::to_string(n) + ".brg");
    list.Add("/b/2.brg");
    EXPECT_EQ(list.Entries(), Paths({2, 6, 5, 4, 3, 1}));
}

TEST(AppLogicRecentFiles, RemoveByIndexAndPath)
{
    CRecentFileList list;
    for (int n = 1; n <= 4; ++n)
        list.Add("/b/" + std::to_string(n) + ".brg");
    list.Remove(0);
    list.Remove(7);
    list.Remove(-1);
    list.Remove(std::string("/b/2.brg"));
    EXPECT_EQ(list.Entries(), Paths({3, 1}));
}

TEST(AppLogicRecentFiles, SavesAndLoadsClearingStaleValues)
{
    CMemorySettings settings;
    for (int i = 1; i <= 6; ++i)
        settings.WriteString("Recent File List", "File" + std::to_string(i), "/old.brg");
    CRecentFileList list;
    list.Add("/b/1.brg");
    list.Add("/b/2.brg");
    ASSERT_TRUE(list.Save(settings));
    EXPECT_EQ(settings.ReadString("Recent File List", "File1", ""), "/b/2.brg");
    EXPECT_EQ(settings.ReadString("Recent File List", "File3", "absent"), "absent");

    CRecentFileList loaded;
    loaded.Load(settings);
    EXPECT_EQ(loaded.Entries(), Paths({2, 1}));
}

TEST(AppLogicRecentFiles, LoadSkipsGapsAndDuplicates)
{
    CMemorySettings settings;
    settings.WriteString("Recent File List", "File1", "/b/1.brg");
    settings.WriteString("Recent File List", "File3", "/b/3.brg");
    settings.WriteString("Recent File List", "File4", "/b/1.brg");
    settings.WriteString("Recent File List", "File7", "/b/7.brg");
    CRecentFileList list;
    list.Load(settings);
    EXPECT_EQ(list.Entries(), Paths({1, 3}));
}

TEST(AppLogicRecentFiles, FailedSaveIsReported)
{
    CMemorySettings settings;
    settings.SetWritesFail(true);
    CRecentFileList list;
    list.Add("/b/1.brg");
    EXPECT_FALSE(list.Save(settings));
}

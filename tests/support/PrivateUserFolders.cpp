/*
 * Gives a test run its own home, settings and temporary folders under one temporary root, and
 * fails the run if anything was left in the home. The constructor makes the folders and points
 * HOME, the XDG folders and TMPDIR at them; Finish lists what WrittenToHome finds.
 */
#include "PrivateUserFolders.h"

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

PrivateUserFolders::PrivateUserFolders()
{
    const fs::path home = Home();
    const fs::path tmp = m_root.Path() / "tmp";
    for (const fs::path& folder : {home, SettingsFolder(), tmp})
        fs::create_directories(folder);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home / ".local/state").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    ::setenv("TMPDIR", tmp.c_str(), 1);
}

std::vector<std::string> PrivateUserFolders::WrittenToHome() const
{
    const fs::path home = Home();
    std::vector<std::string> written;
    for (auto entry = fs::recursive_directory_iterator(home);
         entry != fs::recursive_directory_iterator(); ++entry) {
        // Only the top-level .cache is skipped and left unlisted; a .cache deeper down is walked
        // and its files are counted.
        if (entry.depth() == 0 && entry->path().filename() == ".cache")
            entry.disable_recursion_pending();
        else if (!entry->is_directory())
            written.push_back(fs::relative(entry->path(), home).string());
    }
    return written;
}

int PrivateUserFolders::Finish(int result) const
{
    const std::vector<std::string> written = WrittenToHome();
    for (const std::string& name : written)
        std::fprintf(stderr, "FAIL: the tests wrote ~/%s in the user's home\n", name.c_str());
    return written.empty() ? result : 1;
}

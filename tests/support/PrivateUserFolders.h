// The user's folders of a test program: a home, settings and a temporary folder of its own for
// the whole run, so that no test reads or writes the real ones. What a run leaves in its home
// fails the run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"

class PrivateUserFolders {
public:
    // Makes the folders and points HOME, the XDG folders and TMPDIR at them; they are removed
    // with everything in them at the end.
    PrivateUserFolders();

    // Where the program's settings go (outside the home).
    std::filesystem::path SettingsFolder() const { return m_root.Path() / "settings"; }
    // Every file the run wrote in its home, but the libraries' caches.
    std::vector<std::string> WrittenToHome() const;
    // The program's exit code: `result`, or 1 with the files named on stderr when the run
    // wrote in its home.
    int Finish(int result) const;

private:
    std::filesystem::path Home() const { return m_root.Path() / "home"; }

    TempFolder m_root;
};

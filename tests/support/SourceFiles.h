// The program's own sources in a source tree, for the tests that read the code as text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Every .h and .cpp below root, relative to it, except in tests/, in build trees and in hidden
// folders.
inline std::vector<std::filesystem::path> ProgramSourceFiles(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        const std::string top = relative.begin()->string();
        if (it->is_directory() &&
            (top == "tests" || top.rfind("build", 0) == 0 || top.rfind('.', 0) == 0)) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(relative);
    }
    return files;
}

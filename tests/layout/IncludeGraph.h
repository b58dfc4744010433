// The include lines of a source tree and the rules its folders keep: a Qt-free core, Qt Core at
// most outside the widgets, no folder including a higher layer, and no cycle between folders.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

class IncludeGraph {
public:
    // Reads every .h and .cpp below root, except in tests/, in build trees and in hidden
    // folders. qtHeaders is the folder that holds one folder per Qt module (QtCore, QtWidgets...).
    IncludeGraph(const std::filesystem::path& root, const std::filesystem::path& qtHeaders);

    // Every broken rule, one line each: "file:line: ..." for an include, "cycle: a -> b -> a"
    // with one include line per step for a cycle between folders.
    std::vector<std::string> Problems() const;

private:
    struct Include {
        std::string file; // relative to the root
        int line = 0;
        std::string target;
        bool angled = false;
    };
    // One include line that makes a folder depend on another.
    struct Edge {
        std::string file;
        int line = 0;
    };

    void ReadFile(const std::filesystem::path& path);
    std::string QtModule(const std::string& header) const;
    void CheckQt(const Include& include, std::vector<std::string>& problems) const;
    void CheckLayers(const std::string& from, const std::string& to, const Edge& edge,
                     std::vector<std::string>& problems) const;
    void FindCycles(std::vector<std::string>& problems) const;
    std::string DescribeCycle(const std::vector<std::string>& folders) const;

    std::filesystem::path m_root;
    std::filesystem::path m_qtHeaders;
    std::vector<Include> m_includes;
    // Folder to folder, with the first include line that makes the step.
    std::map<std::string, std::map<std::string, Edge>> m_edges;
};

// The include lines of a source tree and the rules its folders keep: a Qt-free core, Qt Core at
// most outside the widgets, each folder including only the layers below it, and no cycle
// between folders or between modules (a .h/.cpp pair).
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
    // with one include line per step for a cycle between folders, "module cycle: ..." for one
    // between modules. knownModuleCycles names module cycles that are let pass, each by its
    // modules in name order joined by spaces; one that no longer exists is a problem too.
    std::vector<std::string> Problems(const std::set<std::string>& knownModuleCycles = {}) const;

private:
    struct Include {
        std::string file; // relative to the root
        int line = 0;
        std::string target;
        bool angled = false;
        std::string resolved; // the file of the tree it names, empty when none
    };
    // One include line that makes a folder or a module depend on another.
    struct Edge {
        std::string file;
        int line = 0;
    };
    using Graph = std::map<std::string, std::map<std::string, Edge>>;

    void ReadFile(const std::filesystem::path& path);
    std::string Resolve(const std::string& file, const std::string& target) const;
    std::string QtModule(const std::string& header) const;
    void CheckQt(const Include& include, std::vector<std::string>& problems) const;
    static void CheckParentFolder(const Include& include, std::vector<std::string>& problems);
    static void CheckLayers(const std::string& from, const std::string& to, const Edge& edge,
                            std::vector<std::string>& problems);
    static void FindCycles(const Graph& graph, const std::string& label,
                           const std::set<std::string>& known, std::vector<std::string>& problems);

    std::filesystem::path m_root;
    std::filesystem::path m_qtHeaders;
    std::vector<Include> m_includes;
    // Folder to folder and module to module, with the first include line that makes the step.
    Graph m_folders;
    Graph m_modules;
};

// The load-case library: reads the load-case files of the project, user, system and special
// sources into the document's library loads and into the tree the load dialogs show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/LoadLibraryDocument.h"
#include "input/files/LoadCaseFile.h"

class CLoad;
class CStructure;

// Data of one node of the load-case tree.
struct ItemData {
    enum Kind { LOAD_CASE = 0, GROUP = 1, FAMILY = 2, SOURCE = 3 };

    std::string path; // the .ldf file the node came from; empty for a source node
    std::string name;
    int kind = LOAD_CASE;
    int loadId = -1; // library id of a load case; -1 for a source, family or group
};

// One node of the load-case tree with its children in order.
struct LoadTreeNode {
    ItemData data;
    bool expanded = false;
    std::vector<std::unique_ptr<LoadTreeNode>> children;

    LoadTreeNode* AddChild(const ItemData& childData);
    // The child with this name, or null.
    LoadTreeNode* FindChild(const std::string& name) const;
};

// The vehicle as a library load: axle offsets and widths in whole mm, each spacing and width
// truncated towards zero before use; overhangs in metres; loads in tonnes.
std::unique_ptr<CLoad> MakeLibraryLoad(const LoadDefinition& definition, int id);

// Puts the load at the first extrados point of the first arch, on the structure's road. A
// structure without arches throws std::invalid_argument; without a road or arch geometry the
// load stays where it is.
void PlaceLibraryLoad(CLoad& load, const CStructure& structure);

// Names in order without regard to ASCII case; names equal but for case in byte order.
bool LoadNameLess(const std::string& a, const std::string& b);

// Files in the pattern's folder whose names match its last component ("*" and "?", any case),
// regular files only, sorted by name without regard to case.
std::vector<std::string> FindLoadFiles(const std::string& pattern);

// The folder and the file pattern joined with one separator; the pattern alone for no folder.
std::string JoinLoadPattern(const std::string& folder, const std::string& filePattern);

// Last-write time of a file in whole seconds since 1970; 0 when it cannot be read.
std::int64_t LoadFileWriteTime(const std::string& path);

// The library's tree and id counter, filled from the load-case sources.
class CLoadLibrary {
public:
    static constexpr const char* PROJECT_SOURCE = "Project load models";
    static constexpr const char* USER_SOURCE = "User load models";
    static constexpr const char* SYSTEM_SOURCE = "System load models";
    static constexpr const char* SPECIAL_SOURCE = "Special load models";
    // The system source: LOAD*.ldf in this subfolder of the program folder.
    static constexpr const char* SYSTEM_SUBFOLDER = "loads";

    // No document: files are not read.
    explicit CLoadLibrary(ILoadLibraryDocument* document);

    // Reads one file and adds its families, groups and load cases under parent (the root when
    // null); errors and warnings are shown as messages. False when the file gave nothing.
    bool AddLoadFileToLibrary(const std::string& path, LoadTreeNode* parent);
    // Adds every file matching the pattern, under a source node when sourceName is not empty;
    // true when one of them was written after libraryTimeStamp (seconds since 1970).
    bool ScanLoadFolder(const std::string& pattern, const std::string& sourceName,
                        std::int64_t libraryTimeStamp);
    // Scans the project, user and system sources in that order; true when any reported a
    // change. The system source is the "loads" subfolder of programFolder.
    bool CollectLoadModels(const std::string& programFolder, const std::string& userFolder,
                           std::int64_t libraryTimeStamp);
    // Asks chooseFile for a file (empty: cancelled) and adds it under the special source.
    // Returns the chosen path.
    std::string BrowseSpecialLoadFile(const std::function<std::string()>& chooseFile);

    // Top-level entries are the root's children.
    const LoadTreeNode& Root() const { return m_root; }
    LoadTreeNode& Root() { return m_root; }
    // The id the next load case gets.
    int NextId() const { return m_nextId; }

private:
    LoadTreeNode* AddSourceNode(const std::string& name);
    void AddFamilies(const std::string& path, const LoadFileMessages& messages,
                     LoadTreeNode& parent);
    void AddLoadCase(const std::string& path, const LoadDefinition& definition,
                     LoadTreeNode& group);

    ILoadLibraryDocument* m_document; // not owned
    LoadTreeNode m_root;
    int m_nextId = 0;
};

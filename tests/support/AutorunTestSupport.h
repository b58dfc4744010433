// Documents with vehicles in their load library and Autorun selection, and load-case sources in
// a temporary folder, for the load dialogs' and Autorun's tests.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "input/dialogs/LoadTreeDlgLogic.h"
#include "support/AutorunCases.h"
#include "support/StagedBridge.h"
#include "support/TempFolder.h"
#include "support/TestBridges.h"

namespace autorun_test {

// The names of the document's active loads in their order.
inline std::vector<std::string> ActiveNames(const CTolvanDoc& doc)
{
    std::vector<std::string> names;
    for (int i = 0; i < doc.GetActiveLoadCount(); ++i)
        names.push_back(doc.GetActiveLoad(i).GetName());
    return names;
}

// Two sources for the tree dialogs. The single-arch bridge carries 6000 mm; the low loader and
// the wide crane need more.
inline constexpr const char* SYSTEM_LOAD_FILE =
    "%FAMILY: Trucks\n"
    "%GROUP: Two axles\n"
    "Pair, 20, 2, 0.5, 10, 1.5, 10, 0.5, 1.8;2.5\n"
    "Tipper, 24, 2, 0.5, 8, 3.0, 16, 0.5, 1.8;2.5\n"
    "%GROUP: Wide\n"
    "Low loader, 60, 2, 0.5, 30, 3.0, 30, 0.5, 2.5;7.0\n"
    "Van, 3, 2, 0.5, 1.5, 2.5, 1.5, 0.5, 1.6;2.0\n"
    "%FAMILY: Abnormal\n"
    "%GROUP: Cranes\n"
    "Wide crane, 48, 2, 1, 24, 4, 24, 1, 2.5;6.5\n"
    "Crane, 48, 2, 1, 24, 4, 24, 1, 2.5;3.0\n";
inline constexpr const char* USER_LOAD_FILE = "%FAMILY: Mine\n"
                                              "%GROUP: Own\n"
                                              "Cart, 2, 1, 0, 2, 0, 1.0;1.5\n";

// The node reached from the root by names; throws std::out_of_range naming a missing one.
inline const LoadTreeNode& NodeAt(const LoadTreeNode& root, const std::vector<std::string>& names)
{
    const LoadTreeNode* node = &root;
    for (const std::string& name : names) {
        node = node->FindChild(name);
        if (node == nullptr)
            throw std::out_of_range("no node " + name);
    }
    return *node;
}

// Load-case files in a temporary folder: the program folder's "loads" subfolder is the system
// source; the user folder is empty unless written to.
class FolderSources : public ILoadSources {
public:
    std::string GetProgramFolder() const override { return folder / "program"; }
    std::string GetUserLoadFolder() const override { return folder / "user"; }
    std::int64_t GetLibraryTimeStamp() const override { return timeStamp; }
    void SetLibraryTimeStamp(std::int64_t seconds) override { timeStamp = seconds; }

    // The system file LOAD_TEST.ldf and the user file mine.ldf.
    void WriteTestFiles() const
    {
        folder.Write("program/loads/LOAD_TEST.ldf", SYSTEM_LOAD_FILE);
        folder.Write("user/mine.ldf", USER_LOAD_FILE);
    }

    TempFolder folder;
    // Far in the future, so that no file counts as changed unless a test says so.
    std::int64_t timeStamp = INT64_C(4000000000);
};

// The single-arch bridge and the test files as its load-case sources.
struct LoadFilesDocument {
    FolderSources sources;
    CTolvanDoc doc;

    LoadFilesDocument()
    {
        StageBridge(doc, *test_bridges::SingleArchBridge());
        sources.WriteTestFiles();
    }
};

} // namespace autorun_test

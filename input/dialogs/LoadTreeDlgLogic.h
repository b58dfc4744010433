// The load-case tree that both load dialogs show: the library read again from the load-case
// sources when a dialog opens, sorted at the top, and the special files added by browsing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "input/files/LoadLibrary.h"

class CTolvanDoc;

// Where the load dialogs find the load-case files, and when the library was last read.
class ILoadSources {
public:
    virtual ~ILoadSources() = default;
    // The system source is the "loads" subfolder of this folder.
    virtual std::string GetProgramFolder() const = 0;
    virtual std::string GetUserLoadFolder() const = 0;
    // Seconds since 1970.
    virtual std::int64_t GetLibraryTimeStamp() const = 0;
    virtual void SetLibraryTimeStamp(std::int64_t seconds) = 0;
};

class CLoadTreeDlgLogic {
public:
    CLoadTreeDlgLogic(CTolvanDoc& document, ILoadSources& sources);

    // The document's library emptied and read again with the tree. When a file was written
    // after the library time stamp, the active loads are removed, the user is told and the
    // time stamp becomes now. The top-level entries are sorted by name without regard to case.
    void Open();
    // Asks chooseFile for a load-case file (empty: cancelled) and adds it under the special
    // source. The chosen path.
    std::string Browse(const std::function<std::string()>& chooseFile);

    const LoadTreeNode& Root() const { return m_library.Root(); }
    // Whether the library load of a load-case node needs more width than the modified
    // structure has.
    bool IsTooWide(const LoadTreeNode& node) const;
    CTolvanDoc& GetDocument() const { return m_document; }

private:
    void SortTopLevel();

    CTolvanDoc& m_document;
    ILoadSources& m_sources;
    CLoadLibrary m_library;
};

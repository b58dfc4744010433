// The add/remove load-case dialog without widgets: the library tree, the active list and what
// Add, Delete and Cancel do to the document's active loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/dialogs/LoadTreeDlgLogic.h"

class CLoad;

class CLoadDlgLogic {
public:
    CLoadDlgLogic(CTolvanDoc& document, ILoadSources& sources);
    ~CLoadDlgLogic();

    // The tree read again and the active list filled with the active loads' names. Cancel
    // returns to the active loads as they are after this.
    void Open();

    CLoadTreeDlgLogic& Tree() { return m_tree; }
    const std::vector<std::string>& ActiveNames() const { return m_activeNames; }

    // "Add to list": a load-case node becomes an active load (no reassessment; the view
    // reassesses after OK). A vehicle wider than the bridge is refused with a message. True
    // when it was added.
    bool AddToList(const LoadTreeNode* node);
    // "Delete": active load i removed and the live loads reassessed; false when i names no
    // entry of the list.
    bool Delete(int i);
    // Cancel: the active loads of the opening back, assessed; nothing when none was added or
    // deleted.
    void Cancel();

private:
    CLoadTreeDlgLogic m_tree;
    std::vector<std::string> m_activeNames;
    std::vector<std::unique_ptr<CLoad>> m_openingLoads;
    bool m_changed = false;
};

// The add/remove load-case dialog's logic.
#include "input/dialogs/LoadDlgLogic.h"

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "platform/MessageService.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

CLoadDlgLogic::CLoadDlgLogic(CTolvanDoc& document, ILoadSources& sources)
    : m_tree(document, sources)
{}

CLoadDlgLogic::~CLoadDlgLogic() = default;

void CLoadDlgLogic::Open()
{
    m_tree.Open();
    const CTolvanDoc& document = m_tree.GetDocument();
    m_activeNames.clear();
    m_openingLoads.clear();
    // Each opening active load is copied next to its name, so Cancel can restore the list as it
    // was after Open.
    for (int i = 0; i < document.GetActiveLoadCount(); ++i) {
        m_activeNames.push_back(document.GetActiveLoad(i).GetName());
        m_openingLoads.push_back(std::make_unique<CLoad>(document.GetActiveLoad(i)));
    }
    m_changed = false;
}

bool CLoadDlgLogic::AddToList(const LoadTreeNode* node)
{
    // Only load-case nodes can be added; a null pointer or a group node is ignored without a
    // message.
    if (node == nullptr || node->data.kind != ItemData::LOAD_CASE)
        return false;
    CTolvanDoc& document = m_tree.GetDocument();
    // The message fills its two inserts with the width the vehicle needs and the width the
    // modified structure has, which is the same comparison IsTooWide makes.
    if (m_tree.IsTooWide(*node)) {
        const int width = document.GetLibraryLoad(node->data.loadId).GetMinWidthToCarry();
        const int available = document.GetModifiedStructure().GetAvailableWidth();
        ShowMessage(m_tree.GetDocument().GetMessages(),
                    FillInserts(LoadResourceString(IDS_VEHICLE_TOO_WIDE),
                                {std::to_string(width), std::to_string(available)}),
                    MessageIcon::Warning);
        return false;
    }
    // Names and document loads are appended together, so entry i of the name list stays active
    // load i, which Delete relies on.
    m_activeNames.push_back(node->data.name);
    document.AddActiveLoadFromLibrary(node->data.loadId);
    m_changed = true;
    return true;
}

bool CLoadDlgLogic::Delete(int i)
{
    if (i < 0 || i >= static_cast<int>(m_activeNames.size()))
        return false;
    m_activeNames.erase(m_activeNames.begin() + i);
    m_tree.GetDocument().RemoveActiveLoad(i);
    m_changed = true;
    return true;
}

void CLoadDlgLogic::Cancel()
{
    // With nothing added or deleted since Open, the document is left alone and no reassessment
    // runs.
    if (!m_changed)
        return;
    CTolvanDoc& document = m_tree.GetDocument();
    document.RemoveAllActiveLoads();
    // Fresh copies are added, so m_openingLoads keeps its own copies for any later Cancel.
    for (const std::unique_ptr<CLoad>& load : m_openingLoads)
        document.AddActiveLoad(std::make_unique<CLoad>(*load));
    document.ReassessLiveLoads(false);
    m_changed = false;
}

// The load-case tree of the load dialogs.
#include "input/dialogs/LoadTreeDlgLogic.h"

#include <algorithm>
#include <chrono>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "platform/MessageService.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

std::int64_t SecondsNow()
{
    const auto now = std::chrono::system_clock::now();
    // Floors to whole seconds since the system clock's epoch, the unit of the library time stamp.
    return std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
}

} // namespace

CLoadTreeDlgLogic::CLoadTreeDlgLogic(CTolvanDoc& document, ILoadSources& sources)
    : m_document(document), m_sources(sources), m_library(&document)
{}

void CLoadTreeDlgLogic::Open()
{
    // The document's library is emptied and m_library is replaced before reading, so entries from
    // an earlier Open do not remain.
    m_document.ClearLoadLibrary();
    m_library = CLoadLibrary(&m_document);
    const bool changed =
        m_library.CollectLoadModels(m_sources.GetProgramFolder(), m_sources.GetUserLoadFolder(),
                                    m_sources.GetLibraryTimeStamp());
    // Files newer than the stored stamp remove the active loads. The stamp then moves to now, so
    // the same files do not raise the warning at the next Open.
    if (changed) {
        m_document.RemoveAllActiveLoads();
        ShowMessage(m_document.GetMessages(), LoadResourceString(IDS_LOAD_FILES_MODIFIED),
                    MessageIcon::Warning);
        m_sources.SetLibraryTimeStamp(SecondsNow());
    }
    SortTopLevel();
}

void CLoadTreeDlgLogic::SortTopLevel()
{
    auto& top = m_library.Root().children;
    // A stable sort keeps entries with equal names in their read order. Only the top level is
    // sorted; deeper children keep library order.
    std::stable_sort(top.begin(), top.end(), [](const auto& a, const auto& b) {
        return LoadNameLess(a->data.name, b->data.name);
    });
}

std::string CLoadTreeDlgLogic::Browse(const std::function<std::string()>& chooseFile)
{
    return m_library.BrowseSpecialLoadFile(chooseFile);
}

bool CLoadTreeDlgLogic::IsTooWide(const LoadTreeNode& node) const
{
    return m_document.GetLibraryLoad(node.data.loadId).GetMinWidthToCarry() >
           m_document.GetModifiedStructure().GetAvailableWidth();
}

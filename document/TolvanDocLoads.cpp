// The document's three load lists: active loads, the Autorun selection and the library.
#include <algorithm>
#include <stdexcept>

#include "assessment/Load.h"
#include "document/TolvanDoc.h"

namespace {

void CheckIndex(const CTolvanDoc::LoadList& list, int i)
{
    // Throws for a negative index or any index at or past the end. An empty list rejects every
    // index.
    if (i < 0 || i >= static_cast<int>(list.size()))
        throw std::invalid_argument("Load index out of range");
}

// Library index i, or null when i is at or past the library's end.
const CLoad* LibraryEntry(const CTolvanDoc::LoadList& library, int i)
{
    // A negative index throws, but an index past the end returns null, which the callers treat as
    // nothing to add.
    if (i < 0)
        throw std::invalid_argument("Load index out of range");
    return i < static_cast<int>(library.size()) ? library[static_cast<std::size_t>(i)].get()
                                                : nullptr;
}

// Places the load at x on the structure's road; nothing without a road.
void PlaceOnRoad(CLoad& load, double x, const CStructure& structure)
{
    if (const CRoad* road = structure.GetRoad()) {
        // The load is placed relative to a default-constructed point on the given road.
        CDoublePoint lastCentre;
        load.PlaceAt(lastCentre, x, *road);
    }
}

} // namespace

void CTolvanDoc::AddActiveLoadFromLibrary(int i)
{
    // The active list gets a copy, so changes to an active load leave the library entry as it was.
    if (const CLoad* load = LibraryEntry(m_loadLibrary, i))
        m_activeLoads.push_back(std::make_unique<CLoad>(*load));
}

CLoad& CTolvanDoc::AddActiveLoad(std::unique_ptr<CLoad> load)
{
    if (!load)
        throw std::invalid_argument("No load to add");
    m_activeLoads.push_back(std::move(load));
    return *m_activeLoads.back();
}

void CTolvanDoc::RemoveActiveLoad(int i)
{
    // On an empty list, the index is not checked, but the live loads are still reassessed.
    if (!m_activeLoads.empty()) {
        CheckIndex(m_activeLoads, i);
        m_activeLoads.erase(m_activeLoads.begin() + i);
    }
    ReassessLiveLoads(false);
}

void CTolvanDoc::RemoveAllActiveLoads()
{
    m_activeLoads.clear();
    ReassessLiveLoads(false);
}

void CTolvanDoc::PlaceActiveLoad(int i, double x)
{
    // The load is placed on the modified structure's road, the copy the live loads are assessed
    // on.
    PlaceOnRoad(GetActiveLoad(i), x, m_modifiedStructure);
    ReassessLiveLoads(false);
}

CLoad& CTolvanDoc::GetActiveLoad(int i)
{
    CheckIndex(m_activeLoads, i);
    return *m_activeLoads[static_cast<std::size_t>(i)];
}

const CLoad& CTolvanDoc::GetActiveLoad(int i) const
{
    CheckIndex(m_activeLoads, i);
    return *m_activeLoads[static_cast<std::size_t>(i)];
}

std::vector<CLoad*> CTolvanDoc::GetActiveLoadList() const
{
    std::vector<CLoad*> loads;
    loads.reserve(m_activeLoads.size());
    for (const std::unique_ptr<CLoad>& load : m_activeLoads)
        loads.push_back(load.get());
    return loads;
}

int CTolvanDoc::GetMaxWidthToCarry() const
{
    // Gives the largest minimum width among the active loads, or 0 when there are none.
    int width = 0;
    for (const std::unique_ptr<CLoad>& load : m_activeLoads)
        width = std::max(width, load->GetMinWidthToCarry());
    return width;
}

bool CTolvanDoc::HitTestActiveLoads(CPoint point, int& selected, int& axle) const
{
    const int count = GetActiveLoadCount();
    // The current selection is tested first, so it wins where loads overlap. After that, the loads
    // are searched from last to first, and the first hit becomes the selection. axle is filled in
    // by HitTest.
    if (selected >= 0 && selected < count &&
        m_activeLoads[static_cast<std::size_t>(selected)]->HitTest(point.x, point.y, axle))
        return true;
    for (int i = count - 1; i >= 0; --i) {
        if (m_activeLoads[static_cast<std::size_t>(i)]->HitTest(point.x, point.y, axle)) {
            selected = i;
            return true;
        }
    }
    return false;
}

void CTolvanDoc::ReverseLoadDirection(int i)
{
    CLoad& load = GetActiveLoad(i);
    // The direction is negated and the load is placed again at its own position, so it turns round
    // where it stands.
    load.SetDirection(-load.GetDirection());
    PlaceOnRoad(load, load.GetPosition(), m_modifiedStructure);
    ReassessLiveLoads(false);
}

void CTolvanDoc::SetAxleLiftOff(bool on, int i, int j)
{
    GetActiveLoad(i).SetAxleLiftOff(on, j);
    ReassessLiveLoads(false);
}

bool CTolvanDoc::IsAxleLifted(int i, int j) const
{
    return GetActiveLoad(i).GetAxle(j).IsLiftedOff();
}

void CTolvanDoc::AddAutorunLoad(int i)
{
    const CLoad* load = LibraryEntry(m_loadLibrary, i);
    if (!load)
        return;
    // A symmetric load is added once. Otherwise a second copy with direction -1 follows the first,
    // which keeps the library entry's direction.
    m_autorunLoads.push_back(std::make_unique<CLoad>(*load));
    if (load->IsSymmetric())
        return;
    auto reversed = std::make_unique<CLoad>(*load);
    reversed->SetDirection(-1);
    m_autorunLoads.push_back(std::move(reversed));
}

void CTolvanDoc::ClearAutorunLoads()
{
    m_autorunLoads.clear();
}

CLoad& CTolvanDoc::GetAutorunLoad(int i)
{
    CheckIndex(m_autorunLoads, i);
    return *m_autorunLoads[static_cast<std::size_t>(i)];
}

void CTolvanDoc::InsertLibraryLoad(std::unique_ptr<CLoad> load, int i)
{
    // Any index from 0 to the count is accepted, and inserting at the count appends.
    if (!load || i < 0 || i > GetLibraryLoadCount())
        throw std::invalid_argument("Library index out of range");
    m_loadLibrary.insert(m_loadLibrary.begin() + i, std::move(load));
}

CLoad& CTolvanDoc::GetLibraryLoad(int i)
{
    CheckIndex(m_loadLibrary, i);
    return *m_loadLibrary[static_cast<std::size_t>(i)];
}

void CTolvanDoc::ClearLoadLibrary()
{
    m_loadLibrary.clear();
}

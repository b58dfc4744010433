// An arch's live loads compared with, and stored after, its thrust calculation at a position.
#include "assessment/LiveLoadMemo.h"

#include <algorithm>

#include "model/Structure.h"

LiveLoadMemo::LiveLoadMemo(const CStructure& structure, std::vector<double>& loads,
                           std::vector<int>& outcomes)
    : m_loads(loads), m_outcomes(outcomes)
{
    const int count = structure.GetArchCount();
    // The stride is the longest liveH of any arch, so that each arch's three arrays fit one slot.
    // Store and IsUnchanged check every array against it.
    for (int i = 0; i < count; ++i)
        m_stride = std::max(m_stride, structure.GetArch(i)->GetLoads().liveH.size());
    const std::size_t size = static_cast<std::size_t>(count) * 3 * m_stride;
    // The storage only grows and is reused between searches. For example, 2 arches with stride 8
    // need 48 doubles. Resetting every outcome to -1 keeps old contents from being read.
    if (m_loads.size() < size)
        m_loads.resize(size);
    m_outcomes.assign(static_cast<std::size_t>(count), -1);
}

bool LiveLoadMemo::IsUnchanged(int i, const CArch& arch) const
{
    // An arch never stored, or one whose Store gave up, counts as changed.
    if (m_outcomes[static_cast<std::size_t>(i)] < 0)
        return false;
    const ArchLoads& loads = arch.GetLoads();
    const std::vector<double>* arrays[3] = {&loads.liveH, &loads.liveV, &loads.liveM};
    for (int k = 0; k < 3; ++k) {
        const std::vector<double>& a = *arrays[k];
        const auto stored = m_loads.begin() + static_cast<std::ptrdiff_t>(Offset(i, k));
        // An array longer than the stride would run past its slot, so it counts as changed.
        if (a.size() > m_stride || !std::equal(a.begin(), a.end(), stored))
            return false;
    }
    return true;
}

void LiveLoadMemo::Store(int i, const CArch& arch, bool ok)
{
    int& outcome = m_outcomes[static_cast<std::size_t>(i)];
    // Marked not computed first, so a store abandoned partway leaves no stale outcome.
    outcome = -1;
    const ArchLoads& loads = arch.GetLoads();
    const std::vector<double>* arrays[3] = {&loads.liveH, &loads.liveV, &loads.liveM};
    for (int k = 0; k < 3; ++k) {
        if (arrays[k]->size() > m_stride)
            return; // longer than at the start of the search: never taken as unchanged
        std::copy(arrays[k]->begin(), arrays[k]->end(),
                  m_loads.begin() + static_cast<std::ptrdiff_t>(Offset(i, k)));
    }
    outcome = ok ? 1 : 0;
}

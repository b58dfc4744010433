// Memo of the arches' live loads over the positions of one rolling search.
#pragma once

#include <cstddef>
#include <vector>

class CArch;
class CStructure;

// The live loads of each arch at its last thrust calculation within one rolling search.
// Between two positions of a search only the live loads change, and a thrust calculation
// gives the same results from the same loads, so an arch whose live loads are unchanged
// keeps its results instead of being computed again. The storage is the assessment's, kept
// from one search to the next.
class LiveLoadMemo {
public:
    // Starts a search with no arch computed: factors, settings, adjustments and dead loads may
    // have changed since the last search, so nothing of it is taken.
    LiveLoadMemo(const CStructure& structure, std::vector<double>& loads,
                 std::vector<int>& outcomes);
    // Whether arch i was computed in this search with the live loads it has now.
    bool IsUnchanged(int i, const CArch& arch) const;
    // Arch i computed with its current live loads; ok: the calculation succeeded.
    void Store(int i, const CArch& arch, bool ok);
    bool Succeeded(int i) const { return m_outcomes[static_cast<std::size_t>(i)] == 1; }

private:
    std::size_t Offset(int i, int array) const
    {
        return (static_cast<std::size_t>(i) * 3 + static_cast<std::size_t>(array)) * m_stride;
    }

    std::vector<double>& m_loads; // per arch live H, V, M, each m_stride long
    std::vector<int>& m_outcomes; // per arch: -1 not computed yet, 0 failed, 1 succeeded
    std::size_t m_stride = 0;
};

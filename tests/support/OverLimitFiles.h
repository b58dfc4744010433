// Bridge files that ask for more than a file may hold by a way round the checks: written
// from a structure without the rebuild a save makes first, then patched where no store
// would write them. Kept in fuzz/regressions/bridge-file/ as well.
#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/BridgeFile.h"
#include "model/FileLimits.h"
#include "model/Structure.h"

namespace over_limit_files {

// The structure record starts after the version and the header's fields.
constexpr std::size_t kRecordAt = 4 + 8 + 6 * 8 + 4 * 4;
constexpr std::size_t kSegmentsAt = kRecordAt + 8;

// A bridge file of the structure as it stands, without the rebuild a save makes first.
inline std::vector<uint8_t> FileOf(CStructure& s)
{
    CArchive ar;
    ar.WriteInt(BRIDGE_FILE_VERSION_2);
    BridgeFileHeader::From(s, CFactors()).Write(ar);
    s.Serialize(ar);
    ar.WriteString("");
    ar.WriteInt(1000);
    ar.WriteInt(1000);
    return ar.Buffer();
}

inline void Patch(std::vector<uint8_t>& bytes, std::size_t at, int32_t value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Circular arches of 4 m span side by side, springing at `springing`, on piers founded at
// `pierBase`.
inline CStructure ArchesOnPiers(int arches, int segments, double springing, double pierBase)
{
    CStructure s;
    s.SetSegmentCount(segments);
    for (int i = 0; i < arches; ++i)
        s.InsertArch(std::max(i - 1, 0), i == 0, ArchShape::Circular,
                     CDoublePoint(5000.0 * i, springing), 4000, 1000, 0, 300, 400, 5, 20, 0,
                     nullptr, 0, SkewMode::CentresOnSquare);
    for (int j = 0; j + 1 < arches; ++j)
        s.InsertPier(std::max(j - 1, 0), j == 0, pierBase, 1000, 0, 20, 5);
    return s;
}

// 13 arches of 19 segments springing 9 900 000 mm up on piers founded 10 000 000 mm down:
// no ring of an odd count, so no pier levels, until the count is made even (20): then
// 12 piers of 39 800 levels, 477 600 in all.
inline std::vector<uint8_t> OddSegmentsTallPiers()
{
    CStructure s = ArchesOnPiers(13, 19, 9.9e6, -FILE_MAX_COORDINATE);
    return FileOf(s);
}

} // namespace over_limit_files

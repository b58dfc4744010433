// Bridge files that ask for more than a file may hold by a way round the checks: written
// from a structure without the rebuild a save makes first, then patched where no store
// would write them. Kept in fuzz/regressions/bridge-file/ as well.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "document/BridgeFile.h"
#include "model/FileLimits.h"
#include "model/Structure.h"
#include "support/TestBridges.h"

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

using test_bridges::ArchesOnPiers;

// 13 arches of 19 segments springing 9 900 000 mm up on piers founded 10 000 000 mm down:
// no ring of an odd count, so no pier levels, until the count is made even (20): then
// 12 piers of 39 800 levels, 477 600 in all.
inline std::vector<uint8_t> OddSegmentsTallPiers()
{
    CStructure s = ArchesOnPiers(13, 19, 9.9e6, -FILE_MAX_COORDINATE);
    return FileOf(s);
}

// Intrados points of a segmental arch of 4 m span and 1 m rise, as X/Z offsets.
inline Polyline MeasuredIntrados(int count)
{
    const double span = 4000.0;
    const double rise = 1000.0;
    const double radius = (span * span / 4.0 + rise * rise) / (2.0 * rise);
    Polyline points;
    for (int k = 0; k < count; ++k) {
        const double dx = span * k / (count - 1) - span / 2.0;
        points.emplace_back(span / 2.0 + dx,
                            std::sqrt(radius * radius - dx * dx) - (radius - rise));
    }
    return points;
}

// One measured arch of `points` intrados points whose record holds 20 segments, in a
// structure of `segments` per arch: any other count than 20 makes loading fit its ring
// again. The shape is stored with its two end points and the rest put in between, since no
// store writes more points than a file may hold.
inline std::vector<uint8_t> MeasuredArchFile(int points, int segments)
{
    const Polyline intrados = MeasuredIntrados(points);
    const Polyline ends = {intrados.front(), intrados.back()};
    const CTrueShapeData shape(ends, TrueShapeMethod::XZDistances, 0, 0);
    CStructure s;
    s.SetSegmentCount(20);
    s.InsertArch(0, true,
                 ArchInputs{.shape = ArchShape::TrueShape,
                            .span = 4000,
                            .rise = 1000,
                            .crownThickness = 300,
                            .springingThickness = 400,
                            .strength = 5,
                            .unitWeight = 20},
                 &shape);
    std::vector<uint8_t> bytes = FileOf(s);
    Patch(bytes, kSegmentsAt, segments);

    CArchive stored;
    stored << int32_t{0} << int32_t{2} << ends.front().x << ends.front().y << ends.back().x
           << ends.back().y;
    const auto at =
        std::search(bytes.begin(), bytes.end(), stored.Buffer().begin(), stored.Buffer().end());
    CArchive all;
    all << int32_t{0} << points;
    for (const CDoublePoint& p : intrados)
        all << p.x << p.y;
    const auto end = at + static_cast<long>(stored.Buffer().size());
    std::vector<uint8_t> patched(bytes.begin(), at);
    patched.insert(patched.end(), all.Buffer().begin(), all.Buffer().end());
    patched.insert(patched.end(), end, bytes.end());
    return patched;
}

} // namespace over_limit_files

// The structure record of the bridge file and the limits a file may hold.
#include "model/Structure.h"

#include <algorithm>
#include <string>
#include <utility>

#include "model/FileLimits.h"

// ---- the structure record ----

namespace {

// An arch and its two backings take at least one object tag each.
constexpr std::size_t kMinBytesPerArch = 3 * sizeof(uint16_t);
// The raw extent block that LoadExtent unpacks: four 4-byte little-endian integers.
constexpr std::size_t kExtentBytes = 16;
// The index of the null arch is appended to this notice text.
const char* const kNullArchText = "NULL Arch Object!";

[[noreturn]] void FailFormat(const char* what)
{
    throw CArchiveException(ArchiveError::Format, what);
}

// The value is assembled byte by byte, so the result does not depend on the host's byte order. For
// example, bytes 10 27 00 00 (hex) give 10000, and FF FF FF FF gives -1.
int32_t LittleEndianInt(const uint8_t* bytes)
{
    const uint32_t v = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                       static_cast<uint32_t>(bytes[2]) << 16 |
                       static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(v);
}

void CheckRingSegments(int64_t arches, int64_t segments)
{
    // The product is taken in 64 bits, so two counts that each fit in int32 cannot overflow here.
    if (arches * segments <= CStructure::MAX_RING_SEGMENTS)
        return;
    throw CArchiveException(ArchiveError::Format,
                            std::to_string(arches) + " arches of " + std::to_string(segments) +
                                " segments are more than the " +
                                std::to_string(CStructure::MAX_RING_SEGMENTS) +
                                " ring segments a bridge file may hold");
}

void CheckCountAtMost(int64_t count, int64_t most, const char* what)
{
    if (count <= most)
        return;
    throw CArchiveException(ArchiveError::Format, std::to_string(count) + " " + what +
                                                      " are more than the " + std::to_string(most) +
                                                      " a bridge file may hold");
}

int64_t MeasuredPointCount(const CArch& arch)
{
    const CTrueShapeData* measured = arch.GetTrueShapeData();
    return measured ? measured->GetPointCount() : 0;
}

} // namespace

// Uses the same pairing as RebuildSupports: only piers between two built arches count, each
// measured between its neighbours' intrados springings.
int64_t CStructure::CountPierLevels() const
{
    int64_t levels = 0;
    for (std::size_t j = 0; j < m_piers.size() && j + 1 < m_arches.size(); ++j) {
        const CArch& left = *m_arches[j];
        const CArch& right = *m_arches[j + 1];
        if (left.HasGeometry() && right.HasGeometry())
            levels +=
                m_piers[j]->LevelsBetween(left.GetIntrados().back(), right.GetIntrados().front());
    }
    return levels;
}

int64_t CStructure::CountMeasuredPoints() const
{
    int64_t points = 0;
    for (const std::unique_ptr<CArch>& arch : m_arches)
        points += MeasuredPointCount(*arch);
    return points;
}

// Store calls this before writing anything, so a structure over any limit throws before any part
// of the record is written.
void CStructure::CheckFileLimits() const
{
    CheckCountAtMost(GetArchCount(), MAX_ARCHES, "arches");
    // The segment count is checked on its own first, then multiplied by the arch count for the
    // ring total.
    CheckCountAtMost(m_segments, FILE_MAX_ARCH_SEGMENTS, "segments per arch");
    CheckRingSegments(GetArchCount(), m_segments);
    CheckCountAtMost(CountPierLevels(), MAX_PIER_LEVELS, "pier levels");
    CheckCountAtMost(CountMeasuredPoints(), MAX_MEASURED_POINTS, "measured points");
    if (m_road)
        CheckCountAtMost(m_road->GetPointCount(), CRoad::MAX_POINTS, "road points");
}

void CStructure::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CStructure::Store(CArchive& ar)
{
    CheckFileLimits();
    const int32_t arches = GetArchCount();
    // Load reads and discards the leading 0, and it checks the three counts that follow before
    // reading any member.
    ar << int32_t{0} << arches << int32_t{m_segments} << int32_t{GetPierCount()};
    const BridgeDetails& d = m_details;
    for (const std::string* text :
         {&d.creatorName, &d.checkerName, &d.reviserName, &d.date, &d.bridgeName, &d.bridgeLocation,
          &d.bridgeNumber, &d.companyName})
        ar << *text;
    // An empty string follows the eight texts; LoadTexts reads it and drops it.
    ar << std::string();
    if (m_road)
        m_road->SetArchCount(arches);
    ar.WriteObject(m_road.get());
    ar.WriteObject(m_fill.get());
    ar << m_extent.left << m_extent.top << m_extent.right << m_extent.bottom;
    // Three zeros that Load reads and ignores.
    ar << int32_t{0} << int32_t{0} << int32_t{0};
    // Each flag is stored as a 0/1 int; Load treats any nonzero value as true.
    ar << int32_t{m_sameBaseLevelForAll} << int32_t{m_sameBatterForAll}
       << int32_t{m_sameBackingForAll};
    StoreMembers(ar);
}

// Arches, abutments, piers and backings, each numbered by its position first.
void CStructure::StoreMembers(CArchive& ar)
{
    // Indices are set from positions just before writing, so every stored index matches its
    // storage order.
    for (std::size_t i = 0; i < m_arches.size(); ++i) {
        m_arches[i]->SetIndex(static_cast<int>(i));
        ar.WriteObject(m_arches[i].get());
    }
    // An abutment that does not exist is written as null, and LoadAbutments turns null back into a
    // non-existent abutment.
    for (const std::unique_ptr<CAbutment>& abutment : m_abutments)
        ar.WriteObject(abutment->Exists() ? abutment.get() : nullptr);
    for (std::size_t i = 0; i < m_piers.size(); ++i) {
        m_piers[i]->SetIndex(static_cast<int>(i));
        ar.WriteObject(m_piers[i].get());
    }
    const std::vector<CBacking*> backings = GetBackings();
    for (std::size_t k = 0; k < backings.size(); ++k) {
        CBacking* backing = backings[k];
        if (backing)
            backing->SetIndex(static_cast<int>(k));
        // A missing backing and a None backing are both written as null. LoadBackings reads null
        // as a None backing with its arch's unit weight.
        const bool written = backing && backing->GetType() != BackingType::None;
        ar.WriteObject(written ? backing : nullptr);
    }
}

// Counts are checked before anything is read into the structure; members already read are
// owned by it, so a failure part-way leaks nothing.
void CStructure::Load(CArchive& ar)
{
    ar.ReadInt();
    const int32_t arches = ar.ReadInt();
    const int32_t segments = ar.ReadInt();
    const int32_t piers = ar.ReadInt();
    // Each arch needs at least kMinBytesPerArch bytes, so an arch count that the remaining bytes
    // cannot hold is rejected before anything is allocated.
    ar.CheckCount(arches, MAX_ARCHES, kMinBytesPerArch);
    ar.CheckCount(segments, FILE_MAX_ARCH_SEGMENTS, 0);
    // Before any arch allocates its arrays; an odd count is made even after loading.
    CheckRingSegments(arches, segments + segments % 2);
    // For example, 3 arches require exactly 2 piers, and 0 arches require 0.
    if (piers != std::max(0, arches - 1))
        FailFormat("number of piers does not match the number of arches");
    // The old arches and piers are dropped only after every count check has passed.
    m_arches.clear();
    m_piers.clear();
    m_segments = segments;
    LoadTexts(ar);
    LoadRoad(ar);
    LoadFill(ar);
    LoadExtent(ar);
    ar.ReadInt();
    ar.ReadInt();
    ar.ReadInt();
    m_sameBaseLevelForAll = ar.ReadInt() != 0;
    m_sameBatterForAll = ar.ReadInt() != 0;
    m_sameBackingForAll = ar.ReadInt() != 0;
    LoadArches(ar, arches);
    LoadAbutments(ar);
    LoadPiers(ar, piers);
    LoadBackings(ar);
    m_newBridge = false;
}

void CStructure::LoadTexts(CArchive& ar)
{
    // Texts are read into a local and moved in at the end, so a failed read leaves m_details
    // unchanged.
    BridgeDetails d;
    for (std::string* text : {&d.creatorName, &d.checkerName, &d.reviserName, &d.date,
                              &d.bridgeName, &d.bridgeLocation, &d.bridgeNumber, &d.companyName})
        *text = ar.ReadString();
    ar.ReadString();
    m_details = std::move(d);
}

// Only the road's input values are kept, through SetRoad.
void CStructure::LoadRoad(CArchive& ar)
{
    std::unique_ptr<CRoad> road;
    ar >> road;
    // A null road record leaves the structure without a road.
    if (!road) {
        m_road.reset();
        return;
    }
    SetRoad(road->GetMethod(), road->GetPoints(), road->GetPointCount(), road->GetSurfacingDepth(),
            road->GetSurfacingUnitWeight(), road->GetOverlayDepth(), road->GetOverlayUnitWeight());
}

void CStructure::LoadFill(CArchive& ar)
{
    // Only the fill's unit weight and angle carry over, through SetFill.
    const std::unique_ptr<CFill> fill = ar.ReadObject<CFill>();
    if (fill)
        SetFill(fill->GetUnitWeight(), fill->GetAngle());
    else
        m_fill.reset();
}

// Sixteen raw bytes: left, low edge, right, high edge.
void CStructure::LoadExtent(CArchive& ar)
{
    uint8_t bytes[kExtentBytes];
    ar.Read(bytes, sizeof bytes);
    m_extent = CRect{LittleEndianInt(bytes), LittleEndianInt(bytes + 4), LittleEndianInt(bytes + 8),
                     LittleEndianInt(bytes + 12)};
}

// Every arch takes the structure's skew and segment count; one whose count differs is
// rebuilt at once (its measured ring fitted), so the measured points are counted first.
void CStructure::LoadArches(CArchive& ar, int count)
{
    // The total is checked after each arch and before SetSegmentCount, so an over-limit file
    // throws before that arch's measured ring is refitted.
    int64_t measuredPoints = 0;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CArch> arch;
        ar >> arch;
        if (!arch) {
            ar.AddNotice(kNullArchText + std::to_string(i));
            throw CReportedArchiveException("null arch object");
        }
        // Skew is set before any segment change, so a rebuild triggered by the change uses the
        // structure's skew.
        arch->SetSkew(m_skewAngle, m_skewMode);
        measuredPoints += MeasuredPointCount(*arch);
        CheckCountAtMost(measuredPoints, MAX_MEASURED_POINTS, "measured points");
        if (arch->GetSegmentCount() != m_segments)
            arch->SetSegmentCount(m_segments);
        AppendArch(std::move(arch));
    }
}

// A null abutment does not exist; otherwise its values go into the structure's abutment.
void CStructure::LoadAbutments(CArchive& ar)
{
    for (int i = 0; i < 2; ++i) {
        const std::unique_ptr<CAbutment> abutment = ar.ReadObject<CAbutment>();
        if (!abutment) {
            SetAbutmentExists(i, false);
            continue;
        }
        SetAbutment(i, true, abutment->GetBaseLevel(), abutment->GetThickness(),
                    abutment->GetUnitWeight(), abutment->GetStrength());
    }
}

void CStructure::LoadPiers(CArchive& ar, int count)
{
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CPier> pier = ar.ReadObject<CPier>();
        // Unlike abutments and backings, a null pier has no meaning and fails the load.
        if (!pier)
            FailFormat("null pier object");
        AppendPier(std::move(pier));
    }
}

// A null backing is a None backing of its arch's masonry unit weight.
void CStructure::LoadBackings(CArchive& ar)
{
    // Two records per arch, in the order StoreMembers writes them. For example, k = 5 is side 1 of
    // arch 2.
    for (std::size_t k = 0; k < 2 * m_arches.size(); ++k) {
        CArch& arch = *m_arches[k / 2];
        std::unique_ptr<CBacking> backing = ar.ReadObject<CBacking>();
        if (!backing)
            backing = std::make_unique<CBacking>(BackingType::None, 0.0, 0.0, arch.GetUnitWeight());
        arch.SetBacking(static_cast<int>(k % 2), std::move(backing));
    }
}

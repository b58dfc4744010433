// The header of the bridge file (.brg): its fields, the version rule and checked reading.
#include "document/BridgeFile.h"

#include <cmath>
#include <cstdlib>

#include "model/Structure.h"

namespace {

// Every header check throws CArchiveException with the Format code, and its message names what was
// wrong.
[[noreturn]] void FailFormat(const char* what)
{
    throw CArchiveException(ArchiveError::Format, what);
}

bool ReadFlag(CArchive& ar)
{
    // Only 0 and 1 are accepted. For example, a stored 2 is a format error rather than being read
    // as true.
    const int32_t flag = ar.ReadInt();
    if (flag != 0 && flag != 1)
        FailFormat("flag is neither 0 nor 1");
    return flag == 1;
}

template <class E>
E ReadCode(CArchive& ar, E first, E last)
{
    // The integer is checked against the range from first to last before the cast, so an
    // out-of-range value never becomes an enum value.
    const int32_t code = ar.ReadInt();
    if (!IsCodeInRange(code, first, last))
        FailFormat("code out of range");
    return static_cast<E>(code);
}

} // namespace

BridgeFileHeader BridgeFileHeader::From(const CStructure& structure, const CFactors& factors)
{
    // The header is a snapshot of the structure's fields and the current factors, taken for
    // writing.
    BridgeFileHeader h;
    h.liveLoadPressure = structure.GetLiveLoadPressure();
    h.distributionMode = structure.GetDistributionMode();
    h.factors = factors.GetCurrent();
    h.overlayAsTrack = structure.GetOverlayAsTrack();
    h.skewAngle = structure.GetSkewAngle();
    h.skewMode = structure.GetSkewMode();
    h.availableWidth = structure.GetAvailableWidth();
    return h;
}

void BridgeFileHeader::Write(CArchive& ar) const
{
    // The write order here is the file layout, and Read must follow it exactly. Enums, the flag,
    // the skew angle and the width are written as 32-bit ints, and the six factors as doubles.
    ar.WriteInt(static_cast<int32_t>(liveLoadPressure));
    ar.WriteInt(static_cast<int32_t>(distributionMode));
    ar.WriteDouble(factors.deadLoad);
    ar.WriteDouble(factors.loadEffect);
    ar.WriteDouble(factors.liveLoad);
    ar.WriteDouble(factors.superimposedDeadLoad);
    ar.WriteDouble(factors.surfacing);
    ar.WriteDouble(factors.materialStrength);
    ar.WriteInt(overlayAsTrack ? 1 : 0);
    ar.WriteInt(skewAngle);
    ar.WriteInt(static_cast<int32_t>(skewMode));
    ar.WriteInt(availableWidth);
}

BridgeFileHeader BridgeFileHeader::Read(CArchive& ar)
{
    BridgeFileHeader h;
    // Each enum is accepted only between the two bounds given here. An enum value added outside
    // these bounds would be rejected as a format error.
    h.liveLoadPressure = ReadCode(ar, LiveLoadPressure::Active, LiveLoadPressure::AtRest);
    h.distributionMode = ReadCode(ar, DistributionMode::TolvanMulti, DistributionMode::NRGNCIV025);
    // Each factor is read with a label that names it in any error.
    h.factors.deadLoad = ar.ReadFiniteDouble("dead-load factor");
    h.factors.loadEffect = ar.ReadFiniteDouble("load-effect factor");
    h.factors.liveLoad = ar.ReadFiniteDouble("live-load factor");
    h.factors.superimposedDeadLoad = ar.ReadFiniteDouble("superimposed-dead-load factor");
    h.factors.surfacing = ar.ReadFiniteDouble("surfacing factor");
    h.factors.materialStrength = ar.ReadFiniteDouble("material-strength factor");
    h.overlayAsTrack = ReadFlag(ar);
    h.skewAngle = ar.ReadInt();
    // The angle is widened to 64 bits before abs, so the most negative 32-bit value cannot
    // overflow.
    if (std::abs(static_cast<int64_t>(h.skewAngle)) > MAX_FILE_SKEW_ANGLE)
        FailFormat("skew angle out of range");
    h.skewMode = ReadCode(ar, SkewMode::CentresOnSquare, SkewMode::CentresOnSkew);
    h.availableWidth = ar.ReadInt();
    // A width of zero is accepted; only a negative width is rejected.
    if (h.availableWidth < 0)
        FailFormat("negative available width");
    return h;
}

int32_t ChooseBridgeFileVersion(const CStructure& structure)
{
    const CRoad* road = structure.GetRoad();
    const DistributionMode mode = structure.GetDistributionMode();
    // These three distribution modes need version 3.
    const bool newMode = mode == DistributionMode::EN1991 || mode == DistributionMode::Custom ||
                         mode == DistributionMode::NRGNCIV025;
    // Version 3 is chosen when any of three things holds: a road uses the multi-point linear
    // method, the mode is one of the modes above, or the distribution parameters differ from the
    // defaults. A structure with no road counts as not multi-point. For example, TolvanMulti with
    // no road and default parameters gives version 2.
    if ((road && road->GetMethod() == RoadMethod::MultiPointLinear) || newMode ||
        !structure.GetDistributionParameters().IsDefault())
        return BRIDGE_FILE_VERSION_3;
    return BRIDGE_FILE_VERSION_2;
}

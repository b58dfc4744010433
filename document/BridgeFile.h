// The header of the bridge file (.brg): the fields between the format version and the
// structure record, the version rule and the checked reading of the fields.
#pragma once

#include <cstdint>

#include "assessment/Factors.h"
#include "model/ModelTypes.h"
#include "platform/Archive.h"

class CStructure;

constexpr int32_t BRIDGE_FILE_VERSION_2 = 2;
// Adds the distribution parameters after the drawing size.
constexpr int32_t BRIDGE_FILE_VERSION_3 = 3;

// Bounds of the header's values accepted from a file.
constexpr int32_t MAX_FILE_SKEW_ANGLE = 89; // degrees, either sign

struct BridgeFileHeader {
    LiveLoadPressure liveLoadPressure = LiveLoadPressure::Active;
    DistributionMode distributionMode = DistributionMode::CS454;
    FactorSet factors;
    bool overlayAsTrack = false;
    int32_t skewAngle = 0; // degrees
    SkewMode skewMode = SkewMode::CentresOnSquare;
    int32_t availableWidth = 0; // mm

    // The header of a structure and its current factors.
    static BridgeFileHeader From(const CStructure& structure, const CFactors& factors);
    // Live-load pressure, distribution mode, the six factors, overlay as track, skew angle,
    // skew mode and available width, in this order.
    void Write(CArchive& ar) const;
    // Reads the same fields; throws CArchiveException(ArchiveError::Format) for a code out of
    // range, a flag other than 0 or 1, a factor that is not finite, a skew angle beyond
    // MAX_FILE_SKEW_ANGLE or a negative available width.
    static BridgeFileHeader Read(CArchive& ar);
};

// 3 when the road is piecewise linear, the distribution mode is 3, 4 or 5, or the
// distribution parameters are not the defaults; otherwise 2.
int32_t ChooseBridgeFileVersion(const CStructure& structure);

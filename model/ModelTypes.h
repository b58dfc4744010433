// Codes shared across the bridge model; the numbers are the ones stored in .brg files.
#pragma once

#include <cstdint>

enum class ArchShape : int32_t {
    Unset = -1,
    Circular = 0,
    Elliptic = 1,
    ThreeCentred = 2,
    Pointed = 3,
    Flat = 4,
    TrueShape = 5
};

// Shapes whose quarter rise is entered; the others compute it from their ring.
inline bool IsQuarterRiseInput(ArchShape shape)
{
    return shape == ArchShape::ThreeCentred || shape == ArchShape::Pointed;
}

enum class ArchJoinResult : int32_t {
    Overlapping = 0,
    Apart = 1,
    NoIntersection = 2,
    CornerFailed = 3
};

// 0: centres on square, assessed on skew; 1: centres on skew, assessed on square.
enum class SkewMode : int32_t { CentresOnSquare = 0, CentresOnSkew = 1 };

enum class TrueShapeMethod : int32_t { XZDistances = 0, TwoTapes = 1 };

enum class RoadMethod : int32_t {
    OnePoint = 0,
    TwoPoint = 1,
    ThreePoint = 2,
    MultiPointSpline = 3,
    MultiPointLinear = 4
};

enum class BackingType : int32_t { None = 0, FlatTop = 1, Tangential = 2 };

enum class DistributionMode : int32_t {
    TolvanMulti = 0,
    CS454 = 1,
    LegacyRailway = 2,
    EN1991 = 3,
    Custom = 4,
    NRGNCIV025 = 5
};

// 0 active: K = (1 - sin phi)/(1 + sin phi); 1 at rest: K = 1 - sin phi.
enum class LiveLoadPressure : int32_t { Active = 0, AtRest = 1 };

// Result of an arch's thrust calculation.
enum class ThrustResult : int32_t {
    OK = 0,
    Uninitialised = 1,
    ZoneThickerThanRing = 2,
    FailedToRefineHingeOffsets = 3,
    FailedToComputeReactions = 4,
    FailedToCalculateOffsets = 5,
    NormalForceZeroOrTensile = 6
};

// True when code is one of the values of the enum E from first to last.
template <class E>
bool IsCodeInRange(int32_t code, E first, E last)
{
    return code >= static_cast<int32_t>(first) && code <= static_cast<int32_t>(last);
}

// Spreading of one axle load through the road layers and the fill: effective width, spread
// length and the raised-cosine share of the load on one boundary segment. All lengths in mm.
#pragma once

#include "model/DoublePoint.h"
#include "model/ModelTypes.h"

class CDistributionParameters;

// One axle's spread (mm): the effective width across the road, the distribution length along
// it and the length its raised cosine covers.
struct AxleSpread {
    double effectiveWidth = 0.0;
    double spreadLength = 0.0;
    double distributionLength = 0.0;
};

// The multipliers and constants of one rule: tm, tc across the road, lm, lc along it, and the
// spread length per distribution length.
struct SpreadConstants {
    double transverseMultiplier = 0.0;
    double transverseConstant = 0.0;
    double longitudinalMultiplier = 0.0;
    double longitudinalConstant = 0.0;
    double lengthFactor = 0.0;
};

// An axle's line load p [kN/m] spread over L centred on axleX, and K for its pressure on a
// steep segment.
struct SpreadLoad {
    double spreadLength = 0.0;
    double axleX = 0.0;
    double lineLoad = 0.0;
    double pressureCoefficient = 0.0;
};

// The share of a spread load on one segment: forces (kN) and the point of action (mm).
struct SegmentShare {
    double horizontal = 0.0;
    double vertical = 0.0;
    double actionX = 0.0;
    double actionZ = 0.0;
};

// Effective width, distribution length and spread length of one axle by the rules of the
// mode. depth runs from the wheel's contact point down to the arches' extrados, layerDepth
// down to the base of the road layers. A mode outside DistributionMode throws
// std::domain_error ("INTERNAL ERROR: ...") and leaves spread as it was.
void ComputeLoadDistribution(DistributionMode mode, double availableWidth, double axleWidth,
                             double depth, const CDistributionParameters& parameters,
                             double layerDepth, AxleSpread& spread);

// effective width = max(100, min(available, depth x tm + tc + axle width));
// distribution length = max(100, depth x lm + lc); spread length = that x length factor.
void ComputeSpread(double availableWidth, double axleWidth, double depth,
                   const SpreadConstants& constants, AxleSpread& spread);

// Share of the spread load that falls on the segment p1-p2 in a raised-cosine shape. Vertical
// force negative (downwards), the horizontal force is K times the load's pressure on the
// segment; (actionX, actionZ) is the point of action on the segment.
void SpreadLoadOnSegment(const CDoublePoint& p1, const CDoublePoint& p2, const SpreadLoad& load,
                         SegmentShare& result);

// K from the fill's angle of friction in degrees: at rest 1 - sin phi, active
// (1 - sin phi) / (1 + sin phi).
double ComputePressureCoefficient(double frictionAngleDegrees, LiveLoadPressure pressure);

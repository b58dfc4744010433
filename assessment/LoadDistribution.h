// Spreading of one axle load through the road layers and the fill: effective width, spread
// length and the raised-cosine share of the load on one boundary segment. All lengths in mm.
#pragma once

#include "model/ModelTypes.h"

class CDistributionParameters;

// Effective width, distribution length and spread length of one axle by the rules of the
// mode. depth runs from the wheel's contact point down to the arches' extrados, layerDepth
// down to the base of the road layers. A mode outside DistributionMode throws
// std::domain_error ("INTERNAL ERROR: ...").
void ComputeLoadDistribution(DistributionMode mode, double availableWidth, double axleWidth,
                             double depth, const CDistributionParameters& parameters,
                             double layerDepth, double& effectiveWidth, double& spreadLength,
                             double& distributionLength);

// effective width = max(100, min(available, depth x tm + tc + axle width));
// distribution length = max(100, depth x lm + lc); spread length = that x length factor.
void ComputeSpread(double availableWidth, double axleWidth, double depth,
                   double transverseMultiplier, double transverseConstant,
                   double longitudinalMultiplier, double longitudinalConstant, double lengthFactor,
                   double& effectiveWidth, double& spreadLength, double& distributionLength);

// Share of the line load p [kN/m] spread over L centred on axleX in a raised-cosine shape
// that falls on the segment (x1, z1)-(x2, z2). Vertical force negative (downwards), the
// horizontal force is K times the load's pressure on the segment; (actionX, actionZ) is the
// point of action on the segment.
void SpreadLoadOnSegment(double x1, double z1, double x2, double z2, double spreadLength,
                         double axleX, double lineLoad, double pressureCoefficient,
                         double& horizontal, double& vertical, double& actionX, double& actionZ);

// K from the fill's angle of friction in degrees: at rest 1 - sin phi, active
// (1 - sin phi) / (1 + sin phi).
double ComputePressureCoefficient(double frictionAngleDegrees, LiveLoadPressure pressure);

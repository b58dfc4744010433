// Load distribution rules of the axle loads and the raised-cosine load on a segment.
#include "assessment/LoadDistribution.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "model/DistributionParameters.h"

namespace {

constexpr double MIN_SPREAD = 100.0;            // mm, least effective width and length
constexpr double LENGTH_FACTOR = 1.681;         // spread length per distribution length
constexpr double MULTI_LENGTH_FACTOR = 2.758;   // the obsolete multi mode's
constexpr double RAILWAY_SHALLOW_DEPTH = 350.0; // mm, below it the railway rule widens faster
constexpr double VERTICAL_SEGMENT = 0.1;        // mm, |x2 - x1| at most this is vertical
constexpr double PI = std::numbers::pi;

// The length factor stays at the shared value; only the four transverse and longitudinal terms
// come from the parameters.
SpreadConstants CustomConstants(const CDistributionParameters& p)
{
    return {p.GetTransverseMultiplier(), p.GetTransverseConstant(), p.GetLongitudinalMultiplier(),
            p.GetLongitudinalConstant(), LENGTH_FACTOR};
}

SpreadConstants LegacyRailwayConstants(double depth)
{
    // The two branches give the same width at the 350 mm switch: 350 x 1 + 350 = 700 and 350 x 2 +
    // 0 = 700, so the width grows twice as fast only above shallower fill.
    if (depth >= RAILWAY_SHALLOW_DEPTH)
        return {1.0, 350.0, 1.0, 250.0, LENGTH_FACTOR};
    return {2.0, 0.0, 1.0, 250.0, LENGTH_FACTOR};
}

SpreadConstants ConstantsFor(DistributionMode mode, double depth,
                             const CDistributionParameters& parameters, double layerDepth)
{
    switch (mode) {
    // This mode alone uses layerDepth, in the longitudinal constant; for example, layerDepth 200
    // gives 1.5 x 200 + 300 = 600.
    case DistributionMode::TolvanMulti:
        return {1.0, 1500.0, 0.5, 1.5 * layerDepth + 300.0, MULTI_LENGTH_FACTOR};
    case DistributionMode::CS454: return {1.0, 1500.0, 1.0, 300.0, LENGTH_FACTOR};
    case DistributionMode::LegacyRailway: return LegacyRailwayConstants(depth);
    case DistributionMode::EN1991: return {0.5, 0.0, 0.5, 250.0, LENGTH_FACTOR};
    case DistributionMode::Custom: return CustomConstants(parameters);
    case DistributionMode::NRGNCIV025: return {2.0, 0.0, 1.0, 250.0, LENGTH_FACTOR};
    }
    // Reached only for a value outside the listed enumerators; ComputeSpread is then never called,
    // so the caller's spread is untouched.
    throw std::domain_error("INTERNAL ERROR: unknown load distribution mode " +
                            std::to_string(static_cast<int>(mode)));
}

// Angle of x on the raised cosine, held at +-pi beyond the spread.
double SpreadAngle(double x, double axleX, double halfLength)
{
    // Clamping pins points beyond the spread at -pi or pi, where 1 + cos is zero, so they add no
    // load.
    return PI * std::clamp((x - axleX) / halfLength, -1.0, 1.0);
}

// Integral of 1 + cos over the angle, and of angle x (1 + cos) for the centroid.
double LoadIntegral(double theta)
{
    // Over the full spread, -pi to pi, this gives 2 pi, so the share lineLoad x f / (2 pi) is the
    // whole line load.
    return theta + std::sin(theta);
}
double MomentIntegral(double theta)
{
    // Antiderivative of theta (1 + cos theta); divided by f it gives the centroid angle, which
    // half / PI turns into mm from the axle.
    return theta * std::sin(theta) + std::cos(theta) + 0.5 * theta * theta;
}

} // namespace

void ComputeLoadDistribution(DistributionMode mode, double availableWidth, double axleWidth,
                             double depth, const CDistributionParameters& parameters,
                             double layerDepth, AxleSpread& spread)
{
    ComputeSpread(availableWidth, axleWidth, depth,
                  ConstantsFor(mode, depth, parameters, layerDepth), spread);
}

void ComputeSpread(double availableWidth, double axleWidth, double depth,
                   const SpreadConstants& constants, AxleSpread& spread)
{
    const double width =
        depth * constants.transverseMultiplier + constants.transverseConstant + axleWidth;
    // The available width caps the spread, but the 100 mm floor wins over it. EN1991 at depth 500
    // with a 300 mm axle gives 0.5 x 500 + 300 = 550.
    spread.effectiveWidth = std::max(MIN_SPREAD, std::min(availableWidth, width));
    // EN1991 at depth 500 gives 250 + 250 = 500, so the spread length is 500 x 1.681 = 840.5.
    spread.distributionLength = std::max(MIN_SPREAD, depth * constants.longitudinalMultiplier +
                                                         constants.longitudinalConstant);
    spread.spreadLength = spread.distributionLength * constants.lengthFactor;
}

void SpreadLoadOnSegment(const CDoublePoint& p1, const CDoublePoint& p2, const SpreadLoad& load,
                         SegmentShare& result)
{
    const double x1 = p1.x, z1 = p1.y, x2 = p2.x, z2 = p2.y;
    const double spreadLength = load.spreadLength;
    const double axleX = load.axleX;
    const double lineLoad = load.lineLoad;
    const double pressureCoefficient = load.pressureCoefficient;
    double& horizontal = result.horizontal;
    double& vertical = result.vertical;
    double& actionX = result.actionX;
    double& actionZ = result.actionZ;
    assert(spreadLength > 0.0);
    const double half = 0.5 * spreadLength;
    const double theta1 = SpreadAngle(x1, axleX, half);
    // A near-vertical segment takes no vertical load, and the slope below would divide by almost
    // zero. Its horizontal force uses the load intensity at x1 over the whole height.
    if (std::fabs(x2 - x1) <= VERTICAL_SEGMENT) {
        // Pressure K x q(x1) over the height; q peaks at 2p/L, so K p (1 + cos) dz / L.
        vertical = 0.0;
        horizontal =
            pressureCoefficient * lineLoad * (1.0 + std::cos(theta1)) * (z2 - z1) / spreadLength;
        actionX = x1;
        actionZ = 0.5 * (z1 + z2);
        return;
    }
    const double theta2 = SpreadAngle(x2, axleX, half);
    const double f = LoadIntegral(theta2) - LoadIntegral(theta1);
    const double slope = (z2 - z1) / (x2 - x1);
    // f is zero when both ends lie beyond the same end of the spread; the share is then zero and
    // the centroid is set to 0, avoiding a division by zero.
    const double centroid =
        f != 0.0 ? (MomentIntegral(theta2) - MomentIntegral(theta1)) / f * half / PI : 0.0;
    const double d = centroid + axleX - x1;
    const double share = lineLoad * f / (2.0 * PI);
    vertical = -share;
    horizontal = share * slope * pressureCoefficient;
    // d is the horizontal run from x1 to the centroid; the point of action is found by following
    // the segment's slope along that run.
    actionX = x1 + d;
    actionZ = z1 + d * slope;
}

double ComputePressureCoefficient(double frictionAngleDegrees, LiveLoadPressure pressure)
{
    const double s = std::sin(frictionAngleDegrees * PI / 180.0);
    // With phi 30 degrees, s is 0.5, giving 0.5 at rest and 0.5 / 1.5 = 1/3 active.
    return pressure == LiveLoadPressure::AtRest ? 1.0 - s : (1.0 - s) / (1.0 + s);
}

// Load distribution: the spread rules of every mode, the raised-cosine load on a segment
// against a numerical integration, and the pressure coefficient.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "assessment/LoadDistribution.h"
#include "model/DistributionParameters.h"
#include "model/DoublePoint.h"

namespace {

constexpr double PI = std::numbers::pi;

// The three outputs of AxleSpread, in the order the case tables list them.
struct Spread {
    double width, spread, distribution;
};

Spread Distribute(DistributionMode mode, double available, double axleWidth, double depth,
                  double layerDepth,
                  const CDistributionParameters& parameters = CDistributionParameters())
{
    // Each output starts at -1, so one left unwritten shows up as a mismatch.
    AxleSpread spread{-1, -1, -1};
    ComputeLoadDistribution(mode, available, axleWidth, depth, parameters, layerDepth, spread);
    return {spread.effectiveWidth, spread.spreadLength, spread.distributionLength};
}

TEST(LoadDistribution, EveryModeSpreadsByItsOwnConstants)
{
    // The four values feed the Custom case below. Its width is 1800 + 0.7 × 1000 + 200 = 2700, and
    // its distribution length is 0.3 × 1000 + 400 = 700.
    const CDistributionParameters custom(0.7, 200.0, 0.3, 400.0);
    struct Case {
        const char* name;
        DistributionMode mode;
        double available, depth, layerDepth;
        Spread expected; // effective width, spread length, distribution length
    } cases[] = {
        {"multi", DistributionMode::TolvanMulti, 10000, 1000, 400, {4300, 1400 * 2.758, 1400}},
        {"multi, other layer depth",
         DistributionMode::TolvanMulti,
         10000,
         1000,
         100,
         {4300, 950 * 2.758, 950}},
        {"CS454", DistributionMode::CS454, 10000, 1000, 400, {4300, 1300 * 1.681, 1300}},
        {"CS454, zero depth", DistributionMode::CS454, 10000, 0, 0, {3300, 300 * 1.681, 300}},
        {"railway, 350", DistributionMode::LegacyRailway, 10000, 350, 0, {2500, 600 * 1.681, 600}},
        {"railway, 349.9",
         DistributionMode::LegacyRailway,
         10000,
         349.9,
         0,
         {2499.8, 599.9 * 1.681, 599.9}},
        {"railway, deep",
         DistributionMode::LegacyRailway,
         10000,
         1200,
         0,
         {3350, 1450 * 1.681, 1450}},
        {"EN1991", DistributionMode::EN1991, 10000, 1000, 400, {2300, 750 * 1.681, 750}},
        {"custom", DistributionMode::Custom, 10000, 1000, 400, {2700, 700 * 1.681, 700}},
        {"NR/GN/CIV/025",
         DistributionMode::NRGNCIV025,
         10000,
         1000,
         400,
         {3800, 1250 * 1.681, 1250}},
        {"CS454, narrow road",
         DistributionMode::CS454,
         3000,
         1000,
         400,
         {3000, 1300 * 1.681, 1300}},
        {"EN1991, very narrow road",
         DistributionMode::EN1991,
         40,
         1000,
         400,
         {100, 750 * 1.681, 750}},
    };
    for (const Case& c : cases) {
        const Spread s = Distribute(c.mode, c.available, 1800, c.depth, c.layerDepth, custom);
        EXPECT_NEAR(s.width, c.expected.width, 1e-9) << c.name;
        EXPECT_NEAR(s.spread, c.expected.spread, 1e-9) << c.name;
        EXPECT_NEAR(s.distribution, c.expected.distribution, 1e-9) << c.name;
    }
}

TEST(LoadDistribution, CustomModeTakesTheParametersButKeepsTheLengthFactor)
{
    // Width is axle width + tm × depth + tc, so 1800 + 800 + 1500 = 4100 and 1800 + 1600 + 0 =
    // 3400. The spread length still uses 1.681, whatever the parameters.
    const Spread a = Distribute(DistributionMode::Custom, 10000, 1800, 800, 0,
                                CDistributionParameters(1.0, 1500.0, 1.0, 300.0));
    const Spread b = Distribute(DistributionMode::Custom, 10000, 1800, 800, 0,
                                CDistributionParameters(2.0, 0.0, 0.5, 100.0));
    EXPECT_NEAR(a.width, 4100, 1e-9);
    EXPECT_NEAR(a.distribution, 1100, 1e-9);
    EXPECT_NEAR(b.width, 3400, 1e-9);
    EXPECT_NEAR(b.distribution, 500, 1e-9);
    EXPECT_NEAR(b.spread, 500 * 1.681, 1e-9);
}

TEST(LoadDistribution, UnknownModeIsAnInternalError)
{
    AxleSpread spread{1, 2, 3};
    try {
        // The value 6 names no DistributionMode case handled here. The error must carry the
        // "INTERNAL ERROR: " prefix, and the outputs must keep 1, 2, 3, so the throw comes before
        // any write.
        ComputeLoadDistribution(static_cast<DistributionMode>(6), 10000, 1800, 500,
                                CDistributionParameters(), 0, spread);
        ADD_FAILURE() << "no error";
    } catch (const std::domain_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("INTERNAL ERROR: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(spread.effectiveWidth, 1);
    EXPECT_EQ(spread.spreadLength, 2);
    EXPECT_EQ(spread.distributionLength, 3);
}

TEST(LoadDistribution, SpreadKeepsAtLeast100mmEachWay)
{
    struct Case {
        double available, axleWidth, depth, tm, tc, lm, lc, factor;
        Spread expected;
    } cases[] = {
        {50, 1800, 500, 1, 0, 1, 250, 1.681, {100, 750 * 1.681, 750}},
        {10000, 0, -400, 1, 0, 1, 250, 2.0, {100, 200, 100}},
        {10000, 0, 0, 0, 0, 0, 0, 1.681, {100, 168.1, 100}},
        {10000, 1800, 600, 0.5, 100, 0.25, 80, 3.0, {2200, 690, 230}},
    };
    for (const Case& c : cases) {
        AxleSpread s;
        ComputeSpread(c.available, c.axleWidth, c.depth, {c.tm, c.tc, c.lm, c.lc, c.factor}, s);
        EXPECT_NEAR(s.effectiveWidth, c.expected.width, 1e-9) << c.depth;
        EXPECT_NEAR(s.spreadLength, c.expected.spread, 1e-9) << c.depth;
        EXPECT_NEAR(s.distributionLength, c.expected.distribution, 1e-9) << c.depth;
    }
}

// Raised-cosine intensity of p spread over L around a, per unit of x.
double Intensity(double x, double a, double L, double p)
{
    // Zero at and beyond half the spread. Inside, the cosine term integrates to nothing over one
    // period, so the whole curve carries exactly p, with a peak of 2p/L at the axle.
    if (std::fabs(x - a) >= L / 2)
        return 0.0;
    return p / L * (1.0 + std::cos(2.0 * PI * (x - a) / L));
}

// Integral of f over [lo, hi] by composite five-point Gauss-Legendre.
template <class F>
double Integrate(F f, double lo, double hi)
{
    // Standard five-point Gauss-Legendre nodes on [-1, 1], symmetric about 0. Only the
    // non-negative half is stored, and each outer node is used at ±.
    static const double nodes[] = {0.0, 0.5384693101056831, 0.9061798459386640};
    static const double weights[] = {0.5688888888888889, 0.4786286704993665, 0.2369268850561891};
    const int intervals = 400;
    const double h = (hi - lo) / intervals;
    double sum = 0.0;
    for (int k = 0; k < intervals; ++k) {
        // Each of the 400 subintervals is mapped from [-1, 1] by its half-width h/2, which is why
        // the sum is scaled by h/2 at the end.
        const double mid = lo + (k + 0.5) * h;
        sum += weights[0] * f(mid);
        for (int n = 1; n < 3; ++n)
            sum += weights[n] * (f(mid - nodes[n] * h / 2) + f(mid + nodes[n] * h / 2));
    }
    return sum * h / 2;
}

struct Share {
    double horizontal, vertical, x, z;
};

// The share found by integrating the intensity over the loaded stretch of the segment.
Share IntegratedShare(double x1, double z1, double x2, double z2, double L, double a, double p,
                      double K)
{
    // The integral is clipped to where segment and spread overlap, so the integrand stays smooth.
    // The slope divides by x2 - x1, so this reference serves only the non-vertical cases; vertical
    // segments are checked against closed values below.
    const double lo = std::max(x1, a - L / 2);
    const double hi = std::min(x2, a + L / 2);
    const double slope = (z2 - z1) / (x2 - x1);
    if (hi <= lo)
        return {0.0, 0.0, 0.0, 0.0};
    const double force = Integrate([&](double x) { return Intensity(x, a, L, p); }, lo, hi);
    const double moment = Integrate([&](double x) { return x * Intensity(x, a, L, p); }, lo, hi);
    const double cx = moment / force;
    // The vertical force is negative (downward). The horizontal is the force times slope times K,
    // and the action point is the load centroid projected onto the segment line.
    return {force * slope * K, -force, cx, z1 + (cx - x1) * slope};
}

TEST(LoadDistribution, SegmentShareAgreesWithNumericalIntegration)
{
    // Axle at 5000 with L = 2000: the spread runs from 4000 to 6000.
    const double a = 5000, L = 2000, p = 85.0, K = 0.4;
    struct Case {
        const char* name;
        double x1, z1, x2, z2;
    } cases[] = {
        {"inside, flat", 4600, 3000, 5300, 3000},
        {"inside, rising", 4200, 2800, 4900, 3100},
        {"inside, falling", 5100, 3100, 5800, 2700},
        {"across the left edge", 3500, 2500, 4500, 2900},
        {"across the right edge", 5500, 3000, 6600, 2400},
        {"around the whole spread", 3000, 2000, 7000, 3000},
        {"short, near the edge", 4050, 2600, 4150, 2650},
    };
    for (const Case& c : cases) {
        SegmentShare share;
        // The load parameters go in the order spread length, axle position, intensity, pressure
        // coefficient.
        SpreadLoadOnSegment({c.x1, c.z1}, {c.x2, c.z2}, {L, a, p, K}, share);
        const Share s{share.horizontal, share.vertical, share.actionX, share.actionZ};
        const Share e = IntegratedShare(c.x1, c.z1, c.x2, c.z2, L, a, p, K);
        EXPECT_NEAR(s.vertical, e.vertical, 1e-9) << c.name;
        EXPECT_NEAR(s.horizontal, e.horizontal, 1e-9) << c.name;
        EXPECT_NEAR(s.x, e.x, 1e-9) << c.name;
        EXPECT_NEAR(s.z, e.z, 1e-9) << c.name;
        EXPECT_LT(s.vertical, 0.0) << c.name;
    }
}

TEST(LoadDistribution, SegmentOutsideTheSpreadGetsNothing)
{
    struct Case {
        double x1, x2;
    } cases[] = {{1000, 3900}, {6000, 9000}, {3000, 4000}, {7000, 6100}};
    for (const Case& c : cases) {
        SegmentShare s{1, 1, 0, 0};
        SpreadLoadOnSegment({c.x1, 1000}, {c.x2, 1500}, {2000, 5000, 85.0, 0.4}, s);
        EXPECT_EQ(s.horizontal, 0.0) << c.x1;
        EXPECT_EQ(s.vertical, 0.0) << c.x1;
        // Even with zero force the action point must be finite, so no 0/0 centroid may leak out.
        EXPECT_TRUE(std::isfinite(s.actionX) && std::isfinite(s.actionZ)) << c.x1;
    }
}

TEST(LoadDistribution, SharesOfSegmentsCoveringTheSpreadAddUpToTheLoad)
{
    // The spread runs from 6459.5 to 8140.5. The profiles put breakpoints exactly on, just inside
    // and just outside those edges, plus a vertical step at 8140 and a level piece across the
    // axle. However the spread is cut, the pieces must add back to -p.
    const double a = 7300, L = 1681, p = 120.0;
    const std::vector<std::vector<CDoublePoint>> profiles = {
        {{6000, 0}, {9000, 0}},
        {{6400, 900}, {6900, 1100}, {7250, 1180}, {7300, 1180}, {7700, 1120}, {8200, 880}},
        {{5000, 300}, {6459.6, 350}, {7300.1, 300}, {8140, 200}, {8140, 150}, {9000, 100}},
        {{6459.5, 500}, {6800, 600}, {7300, 600}, {8140.5, 500}},
    };
    for (std::size_t k = 0; k < profiles.size(); ++k) {
        const auto& pts = profiles[k];
        double total = 0.0;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            SegmentShare share;
            SpreadLoadOnSegment(pts[i], pts[i + 1], {L, a, p, 0.5}, share);
            total += share.vertical;
        }
        EXPECT_NEAR(total, -p, 1e-9) << "profile " << k;
    }
}

TEST(LoadDistribution, VerticalSegmentTakesThePressureAtItsFoot)
{
    // L = 2000 mm around 5000: the intensity at x is p (1 + cos theta) / L.
    const double L = 2000, a = 5000, p = 90.0, K = 0.5;
    struct Case {
        const char* name;
        double x1, x2, z1, z2, horizontal;
    } cases[] = {
        {"at the axle", 5000, 5000, 1000, 1600, K * p * 2 * 600 / L},
        {"half way out", 5500, 5500.05, 1000, 1600, K * p * 1 * 600 / L},
        {"downwards", 4500, 4499.95, 1600, 1000, -K * p * 1 * 600 / L},
        {"outside", 6500, 6500, 1000, 1600, 0.0},
    };
    for (const Case& c : cases) {
        SegmentShare s{-1, -1, 0, 0};
        SpreadLoadOnSegment({c.x1, c.z1}, {c.x2, c.z2}, {L, a, p, K}, s);
        EXPECT_NEAR(s.horizontal, c.horizontal, 1e-12) << c.name;
        EXPECT_EQ(s.vertical, 0.0) << c.name;
        EXPECT_EQ(s.actionX, c.x1) << c.name;
        EXPECT_EQ(s.actionZ, 0.5 * (c.z1 + c.z2)) << c.name;
    }
}

TEST(LoadDistribution, PressureCoefficientAtRestAndActive)
{
    struct Case {
        double phi;
        LiveLoadPressure pressure;
        double expected;
    } cases[] = {
        {30, LiveLoadPressure::AtRest, 0.5},
        {30, LiveLoadPressure::Active, 1.0 / 3.0},
        {0, LiveLoadPressure::AtRest, 1.0},
        {0, LiveLoadPressure::Active, 1.0},
        {45, LiveLoadPressure::Active, (1 - std::sqrt(0.5)) / (1 + std::sqrt(0.5))},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ComputePressureCoefficient(c.phi, c.pressure), c.expected, 1e-12) << c.phi;
}

} // namespace

// Tests of the arch ring generators, the skew stretch and the half-arch helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "model/ArchShapes.h"
#include "model/Geometry.h"

namespace {

// Absolute tolerance in millimetres for coordinates of order 10^4, so generated joints must match
// their closed-form positions to within rounding.
constexpr double kTol = 1e-9; // mm
constexpr double kPi = std::numbers::pi;
// cos 30° ≈ 0.8660; the skew cases expect spans of 10000 / kCos30 ≈ 11547 in square mode and 10000
// · kCos30 = 8660 in skew mode.
const double kCos30 = std::cos(kPi / 6);
// Springing placed off the origin, so every expected coordinate is written relative to it and a
// generator that dropped the offset would fail.
const CDoublePoint kL(1200.0, 350.0);

// Checks x and y separately so that a failure names the label, the axis and the joint index.
void ExpectNear(const CDoublePoint& actual, const CDoublePoint& expected, double tol,
                const char* what, int index)
{
    EXPECT_NEAR(actual.x, expected.x, tol) << what << " x at " << index;
    EXPECT_NEAR(actual.y, expected.y, tol) << what << " y at " << index;
}

// The generators' values with the springing at kL.
ArchInputs Ring(double S, double H, double Q, double tS, double tC,
                SkewMode mode = SkewMode::CentresOnSquare, int angle = 0)
{
    // Argument order puts the springing thickness before the crown thickness, while the fields are
    // listed the other way round. The shape is not set here; only Values assigns it, and the
    // direct generator calls below do not read it.
    return ArchInputs{.lhs = kL,
                      .span = S,
                      .rise = H,
                      .quarterRise = Q,
                      .crownThickness = tC,
                      .springingThickness = tS,
                      .skewAngle = angle,
                      .skewMode = mode};
}

// A ring's inputs and the number of joints to generate.
struct RingValues {
    // Number of joints, that is points per polyline: N joints make N − 1 segments.
    ArchInputs inputs;
    int N;
};

// The generators' values of a shape with the springing at kL.
ArchInputs Values(ArchShape shape, double S, double H, double Q, double tS, double tC,
                  SkewMode mode, int angle)
{
    // Same as Ring with the shape filled in, so that Build can pick the generator.
    ArchInputs inputs = Ring(S, H, Q, tS, tC, mode, angle);
    inputs.shape = shape;
    return inputs;
}

// Dispatches on the shape and returns false for any shape value outside the five handled. The flat
// branch rebuilds the inputs with zero rise and quarter rise, both thicknesses set to the crown
// thickness and Ring's default skew, so a flat ring never sees the springing thickness, mode or
// angle.
bool Build(const RingValues& c, Polyline& intrados, Polyline& extrados)
{
    const ArchInputs& in = c.inputs;
    switch (in.shape) {
    case ArchShape::Circular: return MakeCircularArch(in, c.N, intrados, extrados);
    case ArchShape::Elliptic: return MakeEllipticArch(in, c.N, intrados, extrados);
    case ArchShape::ThreeCentred: return MakeThreeCentredArch(in, c.N, intrados, extrados);
    case ArchShape::Pointed: return MakePointedArch(in, c.N, intrados, extrados);
    case ArchShape::Flat:
        return MakeFlatArch(Ring(in.span, 0, 0, in.crownThickness, in.crownThickness), c.N,
                            intrados, extrados);
    default: return false;
    }
}

struct ArchCase {
    const char* name;
    RingValues v;
    // Distance between the two intrados springings, e.g. 10000 / kCos30 ≈ 11547 for a 30°
    // square-mode skew.
    double span;                    // expected span along the skew
    CDoublePoint springingExtrados; // relative to L
    double crownExtradosLevel;      // relative to L.y
};

// Short aliases keep each row of the case tables on one line.
constexpr ArchShape kCirc = ArchShape::Circular, kEll = ArchShape::Elliptic;
constexpr ArchShape kThree = ArchShape::ThreeCentred, kPoint = ArchShape::Pointed;
constexpr ArchShape kFlat = ArchShape::Flat;
constexpr SkewMode kSq = SkewMode::CentresOnSquare, kSk = SkewMode::CentresOnSkew;

// Circular cases use S = 10000, H = 2500: radius 6250, springing angle with cos 0.8, sin 0.6.
// The pointed cases' left arc has its centre on the springing line at L + (6500, 0).
const double kPointedQ = std::sqrt(22e6);
// The left arc has radius 6500 about L + (6500, 0), so the crown at 2500 from the centre is at
// height √(6500² − 2500²) = 6000 and the quarter point at 4500 from it gives kPointedQ = √22e6.
// The crown extrados lies on radius 6800: √(6800² − 2500²) ≈ 6324.
const double kPointedCrownExtrados = std::sqrt(6800.0 * 6800.0 - 2500.0 * 2500.0);
// Length of (−0.8, 0.6·cos30), the springing normal of the circle stretched along the span by
// cos30; the next line does the same for the stretch 1/cos30.
const double kSkewNormal = std::sqrt(0.64 + 0.36 * kCos30 * kCos30);
const double kSkewNormalNeg = std::sqrt(0.64 + 0.36 / (kCos30 * kCos30));

// Worked row: S = 10000, H = 2500 gives r = 6250 and springing normal (−0.8, 0.6), so tS = 600
// puts the springing extrados at (−480, 360) and tC = 400 the crown extrados at 2900. With +30°
// square skew only x is stretched (−480/kCos30), whereas −30° expects the stretched shape's unit
// normal. Elliptic rings expect a horizontal springing joint (−700, 0).
const ArchCase kArchCases[] = {
    {"CircularSemicircle",
     {Values(kCirc, 8000, 4000, 0, 500, 500, kSq, 0), 21},
     8000,
     {-500, 0},
     4500},
    {"CircularSegmentalEqual",
     {Values(kCirc, 10000, 2500, 0, 500, 500, kSq, 0), 41},
     10000,
     {-400, 300},
     3000},
    {"CircularSegmentalThicker",
     {Values(kCirc, 10000, 2500, 0, 600, 400, kSq, 0), 17},
     10000,
     {-480, 360},
     2900},
    {"CircularSkew30Square",
     {Values(kCirc, 10000, 2500, 0, 600, 400, kSq, 30), 21},
     10000 / kCos30,
     {-480 / kCos30, 360},
     2900},
    {"CircularSkew30Skew",
     {Values(kCirc, 10000, 2500, 0, 600, 400, kSk, 30), 21},
     10000 * kCos30,
     {-480 / kSkewNormal, 360 * kCos30 / kSkewNormal},
     2900},
    {"CircularSkewMinus30Square",
     {Values(kCirc, 10000, 2500, 0, 600, 400, kSq, -30), 21},
     10000 / kCos30,
     {-480 / kSkewNormalNeg, 360 / kCos30 / kSkewNormalNeg},
     2900},
    {"Elliptic", {Values(kEll, 9000, 3000, 0, 700, 450, kSq, 0), 21}, 9000, {-700, 0}, 3450},
    {"EllipticSkew30Square",
     {Values(kEll, 9000, 3000, 0, 700, 450, kSq, 30), 21},
     9000 / kCos30,
     {-700 / kCos30, 0},
     3450},
    {"EllipticSkew30Skew",
     {Values(kEll, 9000, 3000, 0, 700, 450, kSk, 30), 13},
     9000 * kCos30,
     {-700, 0},
     3450},
    {"ThreeCentred",
     {Values(kThree, 10000, 2000, 1700, 600, 400, kSq, 0), 21},
     10000,
     {-600, 0},
     2400},
    {"ThreeCentredSkew30Square",
     {Values(kThree, 10000, 2000, 1700, 600, 400, kSq, 30), 21},
     10000 / kCos30,
     {-600 / kCos30, 0},
     2400},
    {"ThreeCentredSkew30Skew",
     {Values(kThree, 10000, 2000, 1700, 600, 400, kSk, 30), 41},
     10000 * kCos30,
     {-600, 0},
     2400},
    {"Pointed",
     {Values(kPoint, 8000, 6000, kPointedQ, 500, 300, kSq, 0), 21},
     8000,
     {-500, 0},
     kPointedCrownExtrados},
    {"PointedSkewIgnored",
     {Values(kPoint, 8000, 6000, kPointedQ, 500, 300, kSk, 30), 21},
     8000,
     {-500, 0},
     kPointedCrownExtrados},
    {"Flat", {Values(kFlat, 4000, 0, 0, 400, 400, kSq, 0), 11}, 4000, {-80, 400}, 400},
};

// Parameterised over the table rows; there is no per-test setup.
class ArchShapeGenerators : public testing::TestWithParam<ArchCase> {};

TEST_P(ArchShapeGenerators, BuildSymmetricRingWithCrownAndSpringingsInPlace)
{
    const ArchCase& c = GetParam();
    const RingValues& v = c.v;
    Polyline in, ex;
    ASSERT_TRUE(Build(v, in, ex));
    ASSERT_EQ(in.size(), static_cast<std::size_t>(v.N));
    ASSERT_EQ(ex.size(), static_cast<std::size_t>(v.N));
    // Every table N is odd, so h is the middle joint, the crown; N = 21 gives h = 10.
    const int h = (v.N - 1) / 2;
    // The crown's x uses the span along the skew, so skewed rings are centred on the stretched
    // span.
    const double mid = kL.x + c.span / 2;
    ExpectNear(in[0], kL, kTol, "left springing", 0);
    ExpectNear(in[v.N - 1], {kL.x + c.span, kL.y}, kTol, "right springing", v.N - 1);
    ExpectNear(in[h], {mid, kL.y + v.inputs.rise}, kTol, "crown", h);
    ExpectNear(ex[0], {kL.x + c.springingExtrados.x, kL.y + c.springingExtrados.y}, kTol,
               "springing extrados", 0);
    ExpectNear(ex[h], {mid, kL.y + c.crownExtradosLevel}, kTol, "crown extrados", h);
    // Joint k reflected about x = mid must land on joint N − 1 − k, for both curves.
    for (int k = 0; k < v.N; ++k) {
        const int m = v.N - 1 - k;
        ExpectNear({2 * mid - in[m].x, in[m].y}, in[k], kTol, "mirrored intrados", k);
        ExpectNear({2 * mid - ex[m].x, ex[m].y}, ex[k], kTol, "mirrored extrados", k);
        if (k + 1 < v.N) {
            // Intrados x must strictly increase from springing to springing.
            EXPECT_GT(in[k + 1].x, in[k].x) << "intrados x rises at " << k;
        }
        // Up to the crown the intrados never drops; equal levels are allowed.
        if (k < h) {
            EXPECT_GE(in[k + 1].y, in[k].y) << "left half rises at " << k;
        }
    }
}

// Test names come from the case names, which therefore have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, ArchShapeGenerators, testing::ValuesIn(kArchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Square mode divides by the cosine for either sign of the angle (1/cos30 ≈ 1.1547), skew mode
// multiplies (≈ 0.8660), angle 0 gives 1 in both, and the out-of-range mode value 7 gives 1.
TEST(ArchShapeGenerators, SkewFactorStretchesByModeAndAngle)
{
    struct Case {
        SkewMode mode;
        int angle;
        double f;
    };
    const Case cases[] = {
        {SkewMode::CentresOnSquare, 0, 1.0},          {SkewMode::CentresOnSkew, 0, 1.0},
        {SkewMode::CentresOnSquare, 30, 1 / kCos30},  {SkewMode::CentresOnSkew, 30, kCos30},
        {SkewMode::CentresOnSquare, -30, 1 / kCos30}, {static_cast<SkewMode>(7), 30, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SkewFactor(c.mode, c.angle), c.f, 1e-15) << c.angle;
}

TEST(ArchShapeGenerators, EllipsePointScalesTheFirstAxis)
{
    // Worked: x = 4 · cos(π/3) · 2 = 4, while y = 3 · sin(π/3) is not scaled.
    const CDoublePoint p = EllipsePoint(4.0, 3.0, kPi / 3, 2.0);
    EXPECT_NEAR(p.x, 4.0, 1e-15);
    EXPECT_NEAR(p.y, 3.0 * std::sqrt(3.0) / 2, 1e-15);
}

// Points on the ellipse about (a, -c) through the springing (0, 0) and the crown (a, b),
// and the springing normal, derived without the parameter angle.
TEST(ArchShapeGenerators, QuarterEllipseRunsFromSpringingToCrownOnItsEllipse)
{
    struct Case {
        // Half span a, crown height b, and c, the depth of the ellipse centre below the springing
        // line; the centre is at (a, −c).
        double a, b, c;
        int m;
    };
    const Case cases[] = {
        {4000, 4000, 0, 11}, {5000, 2000, 0, 101}, {5774, 2500, 3750, 51}, {3000, 4000, -1000, 31}};
    for (const Case& c : cases) {
        CDoublePoint d;
        const Polyline p = MakeQuarterEllipse(c.a, c.b, c.m, c.c, d);
        ASSERT_EQ(p.size(), static_cast<std::size_t>(c.m));
        ExpectNear(p.front(), {0, 0}, kTol, "springing", 0);
        ExpectNear(p.back(), {c.a, c.b}, kTol, "crown", c.m - 1);
        // Vertical semi-axis reaches from the centre at −c up to the crown at b.
        const double B = c.b + c.c;
        // Chosen so that (0, 0) satisfies (a/A)² + (c/B)² = 1. Worked: a = 5774, b = 2500, c =
        // 3750 gives B = 6250, c/B = 0.6 and A = 5774 / 0.8 = 7217.5.
        const double A = c.a / std::sqrt(1 - (c.c / B) * (c.c / B));
        for (int k = 0; k < c.m; ++k) {
            const double u = (p[k].x - c.a) / A;
            const double v = (p[k].y + c.c) / B;
            // Each point must satisfy the unit-ellipse equation after shifting to the centre and
            // dividing by the semi-axes.
            EXPECT_NEAR(std::sqrt(u * u + v * v), 1.0, 1e-13) << "a " << c.a << " point " << k;
        }
        // Half the gradient of the ellipse equation at the springing (0, 0), which points outward;
        // for c = −1000 its y part is negative.
        const double gx = -c.a / (A * A);
        const double gy = c.c / (B * B);
        const double g = std::hypot(gx, gy);
        ExpectNear(d, {gx / g, gy / g}, 1e-13, "springing normal", 0);
    }
}

// ---- circular ----

struct CircleCase {
    // n is the number of segments; the generators receive n + 1 joints.
    double S, H;
    int n;
    double tS, tC;
    SkewMode mode;
    int angle;
};

// Includes skewed rows in both modes and a two-segment ring at 45°.
const CircleCase kCircleCases[] = {
    {8000, 4000, 20, 500, 500, SkewMode::CentresOnSquare, 0},
    {10000, 2500, 16, 600, 400, SkewMode::CentresOnSquare, 0},
    {12000, 1500, 40, 450, 450, SkewMode::CentresOnSquare, 0},
    {7000, 3000, 8, 500, 350, SkewMode::CentresOnSquare, 30},
    {7000, 3000, 8, 500, 350, SkewMode::CentresOnSkew, 30},
    {15000, 5000, 60, 800, 800, SkewMode::CentresOnSquare, 15},
    {15000, 5000, 2, 800, 600, SkewMode::CentresOnSkew, 45},
};

// Skew stretches the circle along the span into an ellipse of the same rise.
TEST(ArchShapeGenerators, CircularIntradosLiesOnItsStretchedCircle)
{
    for (const CircleCase& c : kCircleCases) {
        Polyline in, ex;
        ASSERT_TRUE(
            MakeCircularArch(Ring(c.S, c.H, 0, c.tS, c.tC, c.mode, c.angle), c.n + 1, in, ex));
        // Radius from span and rise: S = 8000, H = 4000 gives 4000, a semicircle; S = 10000, H =
        // 2500 gives 6250.
        const double r = (c.S * c.S / 4 + c.H * c.H) / (2 * c.H);
        const double f = SkewFactor(c.mode, c.angle);
        // The stretch moves the centre along the span to f·S/2 and leaves it r below the crown.
        const CDoublePoint centre(kL.x + f * c.S / 2, kL.y + c.H - r);
        for (int i = 0; i <= c.n; ++i) {
            const double u = (in[i].x - centre.x) / (f * r);
            const double v = (in[i].y - centre.y) / r;
            // Multiplying the normalised distance by r keeps the tolerance in millimetres.
            EXPECT_NEAR(r * std::sqrt(u * u + v * v), r, kTol)
                << "S " << c.S << " angle " << c.angle << " joint " << i;
        }
        // Equal chords are checked only unskewed, since the stretch makes the steps along the span
        // unequal.
        if (c.angle == 0) {
            const double chord = std::hypot(in[1].x - in[0].x, in[1].y - in[0].y);
            for (int i = 1; i < c.n; ++i) {
                EXPECT_NEAR(std::hypot(in[i + 1].x - in[i].x, in[i + 1].y - in[i].y), chord, kTol)
                    << "equal angle steps, joint " << i;
            }
        }
    }
}

// Unskewed joints are radial; the extrados is a circle through both moved springings and the
// point tC above the crown (concentric when the thicknesses are equal).
TEST(ArchShapeGenerators, CircularExtradosJointsAreRadialOnTheOuterCircle)
{
    for (const CircleCase& c : kCircleCases) {
        // Skewed rings have no common centre for radial joints, so only unskewed rows are checked.
        if (c.angle != 0)
            continue;
        Polyline in, ex;
        ASSERT_TRUE(MakeCircularArch(Ring(c.S, c.H, 0, c.tS, c.tC, c.mode, 0), c.n + 1, in, ex));
        const double r = (c.S * c.S / 4 + c.H * c.H) / (2 * c.H);
        const CDoublePoint O(kL.x + c.S / 2, kL.y + c.H - r);
        // Every unskewed row has an even n, so n/2 is the crown joint.
        const CDoublePoint O2 = CircleCentreThroughPoints(ex[0], ex[c.n / 2], ex[c.n]);
        const double R2 = std::hypot(ex[0].x - O2.x, ex[0].y - O2.y);
        // Equal thicknesses make the outer circle concentric with radius r + t.
        if (c.tS == c.tC) {
            ExpectNear(O2, O, 1e-8, "concentric", 0);
            EXPECT_NEAR(R2, r + c.tS, 1e-8);
        }
        for (int i = 0; i <= c.n; ++i) {
            const double ux = in[i].x - O.x, uy = in[i].y - O.y;
            const double vx = ex[i].x - O.x, vy = ex[i].y - O.y;
            // The cross product divided by |u| is the extrados point's distance from the line
            // through the centre and the intrados joint; zero means radial.
            EXPECT_NEAR((ux * vy - uy * vx) / std::hypot(ux, uy), 0.0, kTol) << "radial " << i;
            // The looser 1e-8 allows for the error of the fitted centre O2.
            EXPECT_NEAR(std::hypot(ex[i].x - O2.x, ex[i].y - O2.y), R2, 1e-8) << "outer " << i;
        }
    }
}

TEST(ArchShapeGenerators, CircularSemicircleJointsAtEqualAnglesMovedOutByTheThickness)
{
    // S = 9000 with rise 4500 is a semicircle; h = 6 gives 15° steps from the springing.
    const int n = 12, h = n / 2;
    const double S = 9000, r = 4500, t = 550;
    Polyline in, ex;
    ASSERT_TRUE(MakeCircularArch(Ring(S, r, 0, t, t), n + 1, in, ex));
    for (int i = 0; i <= h; ++i) {
        // Joint i is at angle 90°·i/h from the springing; the extrados moves t further out along
        // the same direction.
        const double theta = (kPi / 2) * i / h;
        const CDoublePoint p(kL.x + r - r * std::cos(theta), kL.y + r * std::sin(theta));
        ExpectNear(in[i], p, kTol, "intrados", i);
        ExpectNear(ex[i], {p.x - t * std::cos(theta), p.y + t * std::sin(theta)}, kTol, "extrados",
                   i);
    }
}

TEST(ArchShapeGenerators, CircularSegmentalArchPutsSpringingsAndThickerEndsExactly)
{
    const double S = 10000, H = 2500, tS = 600, tC = 400;
    const int N = 17;
    Polyline in, ex;
    ASSERT_TRUE(MakeCircularArch(Ring(S, H, 0, tS, tC), N, in, ex));
    // Exact equality: the springings and the crown extrados must come out without rounding.
    EXPECT_EQ(in[0], kL);
    EXPECT_EQ(in[N - 1], CDoublePoint(kL.x + S, kL.y));
    // The grouping matches an addition of crown level then thickness, so the exact comparison
    // holds.
    EXPECT_EQ(ex[N / 2], CDoublePoint(kL.x + S / 2, (kL.y + H) + tC));
    // With cos 0.8 and sin 0.6 at the springing, tS = 600 gives (−480, 360) from the springing.
    ExpectNear(ex[0], {kL.x - 0.8 * tS, kL.y + 0.6 * tS}, kTol, "springing extrados", 0);
    ExpectNear(ex[N - 1], {kL.x + S + 0.8 * tS, kL.y + 0.6 * tS}, kTol, "springing extrados",
               N - 1);
}

// ---- elliptic ----

// Interior extrados points lie on the joint normals (bisectors of the neighbouring joints),
// about one ring thickness out.
void ExpectExtradosOnJointNormals(const Polyline& in, const Polyline& ex, double tMin, double tMax)
{
    // Both springing joints are skipped because they have only one neighbouring segment.
    for (std::size_t i = 1; i + 1 < in.size(); ++i) {
        const double ux = in[i].x - in[i - 1].x, uy = in[i].y - in[i - 1].y;
        const double vx = in[i + 1].x - in[i].x, vy = in[i + 1].y - in[i].y;
        const double u = std::hypot(ux, uy), v = std::hypot(vx, vy);
        const double jx = ex[i].x - in[i].x, jy = ex[i].y - in[i].y;
        const double j = std::hypot(jx, jy);
        // The sum of the unit vectors of the two neighbouring segments is their bisecting tangent;
        // a joint orthogonal to it gives zero dot product.
        EXPECT_NEAR((jx * (ux / u + vx / v) + jy * (uy / u + vy / v)) / j, 0.0, 1e-9)
            << "normal at " << i;
        // Joint length must lie between 90% of the thinner and 110% of the thicker thickness.
        EXPECT_GT(j, 0.9 * tMin) << i;
        EXPECT_LT(j, 1.1 * tMax) << i;
    }
}

TEST(ArchShapeGenerators, EllipticIntradosLiesOnItsEllipseAndJointsOnTheirNormals)
{
    struct Case {
        double S, H;
        int n;
        double tS, tC;
        SkewMode mode;
        int angle;
    };
    const Case cases[] = {
        {9000, 3000, 20, 700, 450, SkewMode::CentresOnSquare, 0},
        {12000, 2000, 40, 500, 500, SkewMode::CentresOnSquare, 0},
        {6000, 3000, 6, 400, 400, SkewMode::CentresOnSquare, 30},
        {6000, 3000, 6, 400, 300, SkewMode::CentresOnSkew, 30},
        {20000, 4000, 80, 900, 600, SkewMode::CentresOnSkew, 20},
    };
    for (const Case& c : cases) {
        Polyline in, ex;
        ASSERT_TRUE(
            MakeEllipticArch(Ring(c.S, c.H, 0, c.tS, c.tC, c.mode, c.angle), c.n + 1, in, ex));
        // Half span along the skew is the horizontal semi-axis; the centre lies at kL.x + a on the
        // springing line and H is the vertical semi-axis.
        const double a = SkewFactor(c.mode, c.angle) * c.S / 2;
        for (int i = 0; i <= c.n; ++i) {
            const double u = (in[i].x - kL.x - a) / a;
            const double v = (in[i].y - kL.y) / c.H;
            EXPECT_NEAR(c.H * std::sqrt(u * u + v * v), c.H, kTol) << "S " << c.S << " " << i;
        }
        ExpectExtradosOnJointNormals(in, ex, c.tC, c.tS);
    }
}

TEST(ArchShapeGenerators, EllipticSquareJointsAreEquallySpacedInTheParameter)
{
    const double S = 9000, H = 3000;
    const int n = 10, h = n / 2;
    Polyline in, ex;
    ASSERT_TRUE(MakeEllipticArch(Ring(S, H, 0, 500, 500), n + 1, in, ex));
    for (int k = 0; k <= h; ++k) {
        // Joint k sits at parameter 90°·k/h; h = 5 gives 18° steps.
        const double theta = (kPi / 2) * k / h;
        ExpectNear(in[k], {kL.x + S / 2 - (S / 2) * std::cos(theta), kL.y + H * std::sin(theta)},
                   kTol, "joint", k);
    }
}

// ---- three-centred ----

// The two arcs meet with a common tangent: no turn along the half arch is sharper than a
// step of the springing arc or gentler than a step of the crown arc. The crown circle runs
// through the quarter point, which lies on the crown arc unless the arcs meet beyond S/4.
TEST(ArchShapeGenerators, ThreeCentredHalfArchIsSmoothThroughTheQuarterPointToTheCrown)
{
    struct Case {
        double S, H, Q;
        // m is the number of points on the half arch from springing to crown.
        int m;
        bool quarterPointOnCrownArc;
    };
    const Case cases[] = {{10000, 2000, 1700, 2001, true}, {10000, 2000, 1600, 1001, true},
                          {8000, 2500, 2300, 1001, true},  {12000, 3000, 2500, 2001, true},
                          {8000, 3500, 3300, 301, false},  {6000, 2900, 2700, 101, false}};
    for (const Case& c : cases) {
        const Polyline p = MakeThreeCentredHalfArch(c.S, c.H, c.Q, c.m);
        ASSERT_EQ(p.size(), static_cast<std::size_t>(c.m));
        ExpectNear(p.front(), {0, 0}, kTol, "springing", 0);
        EXPECT_EQ(p.back(), CDoublePoint(c.S / 2, c.H));
        double level = 0;
        // Level of the half arch at S/4, compared with Q only when the quarter point lies on the
        // crown arc.
        ASSERT_TRUE(Interpolate(c.S / 4, p, level));
        if (c.quarterPointOnCrownArc) {
            EXPECT_NEAR(level, c.Q, 1e-3) << "quarter point, S " << c.S << " Q " << c.Q;
        }
        // Turns at the springing end and near the crown end, with 1e-6 slack, bound every other
        // turn along the arch.
        const double springingTurn = TurnAngle(p[0], p[1], p[2]);
        const double crownTurn = TurnAngle(p[c.m - 4], p[c.m - 3], p[c.m - 2]);
        const double sharpest = std::min(springingTurn, crownTurn) - 1e-6;
        const double gentlest = std::max(springingTurn, crownTurn) + 1e-6;
        for (int i = 1; i + 1 < c.m; ++i) {
            const double turn = TurnAngle(p[i - 1], p[i], p[i + 1]);
            EXPECT_GE(turn, sharpest) << "Q " << c.Q << " point " << i;
            EXPECT_LE(turn, gentlest) << "Q " << c.Q << " point " << i;
        }
    }
}

TEST(ArchShapeGenerators, ThreeCentredRingThinsLinearlyWithLevel)
{
    const double S = 10000, H = 2000, Q = 1700, tS = 600, tC = 400;
    const int n = 20;
    Polyline in, ex;
    ASSERT_TRUE(MakeThreeCentredArch(Ring(S, H, Q, tS, tC), n + 1, in, ex));
    for (int i = 1; i < n / 2; ++i) {
        // Thickness falls linearly from tS at the springing level to tC at the rise; halfway up
        // gives 500.
        const double t = (1 - (in[i].y - kL.y) / H) * (tS - tC) + tC;
        EXPECT_NEAR(std::hypot(ex[i].x - in[i].x, ex[i].y - in[i].y), t, kTol) << i;
    }
    ExpectExtradosOnJointNormals(in, ex, tC, tS);
}

// ---- pointed and flat ----

TEST(ArchShapeGenerators, PointedRingIsRadialAndThinsAlongTheArc)
{
    const double S = 8000, H = 6000, tS = 500, tC = 300;
    const int n = 20, h = n / 2;
    Polyline in, ex;
    ASSERT_TRUE(MakePointedArch(Ring(S, H, kPointedQ, tS, tC), n + 1, in, ex));
    const CDoublePoint O(kL.x + 6500, kL.y);
    for (int i = 0; i < h; ++i) {
        const double dx = in[i].x - O.x, dy = in[i].y - O.y;
        EXPECT_NEAR(std::hypot(dx, dy), 6500, kTol) << i;
        // Thickness varies linearly with the joint index: joint 5 of h = 10 gets 500 − 200·5/10 =
        // 400.
        const double t = tS + (tC - tS) * i / h;
        // The extrados lies on the radius through the intrados joint, scaled from 6500 to 6500 +
        // t.
        ExpectNear(ex[i], {O.x + dx * (6500 + t) / 6500, O.y + dy * (6500 + t) / 6500}, kTol,
                   "extrados", i);
    }
    // The crown joint reaches radius 6500 + tC = 6800.
    EXPECT_NEAR(std::hypot(ex[h].x - O.x, ex[h].y - O.y), 6500 + tC, kTol);
}

TEST(ArchShapeGenerators, PointedAndFlatIgnoreTheSkew)
{
    Polyline in0, ex0;
    // Unskewed reference; the skewed rings must match it exactly, not just within tolerance.
    ASSERT_TRUE(MakePointedArch(Ring(8000, 5000, 3800, 500, 400), 21, in0, ex0));
    for (SkewMode mode : {SkewMode::CentresOnSquare, SkewMode::CentresOnSkew}) {
        Polyline in, ex;
        ASSERT_TRUE(MakePointedArch(Ring(8000, 5000, 3800, 500, 400, mode, 30), 21, in, ex));
        EXPECT_EQ(in, in0);
        EXPECT_EQ(ex, ex0);
    }
}

TEST(ArchShapeGenerators, FlatExtradosOverhangsEachEnd)
{
    const int N = 9;
    Polyline in, ex;
    // N = 9 joints give 8 steps of 500 over the 4000 span.
    ASSERT_TRUE(MakeFlatArch(Ring(4000, 0, 0, 400, 400), N, in, ex));
    // The extrados reaches 80 past each springing.
    EXPECT_DOUBLE_EQ(ex[0].x, kL.x - 80);
    EXPECT_DOUBLE_EQ(ex[N - 1].x, kL.x + 4080);
    for (int i = 0; i < N; ++i) {
        EXPECT_DOUBLE_EQ(in[i].x, kL.x + 500.0 * i);
        // Intrados and extrados levels are checked exactly: the springing line and the springing
        // line plus 400.
        EXPECT_EQ(in[i].y, kL.y);
        EXPECT_EQ(ex[i].y, kL.y + 400);
    }
}

// ---- values from which no arch can be built ----

struct FailureCase {
    const char* name;
    RingValues v;
};

// NaN and infinity show that non-finite inputs make a generator return false.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Examples: OddSegmentCount passes 4 joints, i.e. 3 segments. In PointedCollinear the quarter
// point (2000, 2000) lies on the line from the springing (0, 0) to the crown (4000, 4000).
// RiseAboveHalfTheSpan has H = 6000 > S/2 = 5000.
const FailureCase kFailureCases[] = {
    {"CircularZeroRise", {Values(kCirc, 8000, 0, 0, 500, 500, kSq, 0), 21}},
    {"CircularNegativeRise", {Values(kCirc, 8000, -10, 0, 500, 500, kSq, 0), 21}},
    {"CircularTwoJoints", {Values(kCirc, 8000, 2000, 0, 500, 500, kSq, 0), 2}},
    {"CircularOddSegmentCount", {Values(kCirc, 8000, 2000, 0, 500, 400, kSq, 0), 4}},
    {"CircularZeroSpan", {Values(kCirc, 0, 2000, 0, 500, 500, kSq, 0), 21}},
    {"CircularNaNSpan", {Values(kCirc, kNaN, 2000, 0, 500, 500, kSq, 0), 21}},
    {"CircularInfiniteRise", {Values(kCirc, 8000, kInf, 0, 500, 400, kSq, 0), 21}},
    {"CircularSkewedZeroRise", {Values(kCirc, 8000, 0, 0, 500, 400, kSq, 30), 21}},
    {"EllipticZeroRise", {Values(kEll, 8000, 0, 0, 500, 500, kSq, 0), 21}},
    {"EllipticOneJoint", {Values(kEll, 8000, 2000, 0, 500, 500, kSq, 0), 1}},
    {"EllipticNormalsMissTheExtrados", {Values(kEll, 8000, 2000, 0, -300, -300, kSq, 0), 21}},
    {"ThreeCentredQuarterRiseAtTheRise", {Values(kThree, 10000, 2000, 2000, 500, 400, kSq, 0), 21}},
    {"ThreeCentredQuarterRiseAboveTheRise",
     {Values(kThree, 10000, 2000, 2100, 500, 400, kSq, 0), 21}},
    {"ThreeCentredQuarterRiseBelowTheCircle",
     {Values(kThree, 10000, 2000, 1500, 500, 400, kSq, 0), 21}},
    {"ThreeCentredSpringingCircleOutsideTheCrownCircle",
     {Values(kThree, 10000, 2000, 1000, 500, 400, kSq, 0), 21}},
    {"ThreeCentredRiseAboveHalfTheSpan", {Values(kThree, 10000, 6000, 5500, 500, 400, kSq, 0), 21}},
    {"ThreeCentredSkewedBadQuarterRise",
     {Values(kThree, 10000, 2000, 1500, 500, 400, kSk, 30), 21}},
    {"ThreeCentredZeroRise", {Values(kThree, 10000, 0, -100, 500, 400, kSq, 0), 21}},
    {"PointedCollinear", {Values(kPoint, 8000, 4000, 2000, 500, 400, kSq, 0), 21}},
    {"PointedZeroRise", {Values(kPoint, 8000, 0, 100, 500, 400, kSq, 0), 21}},
    {"FlatTwoJoints", {Values(kFlat, 4000, 0, 0, 400, 400, kSq, 0), 2}},
    {"FlatZeroSpan", {Values(kFlat, 0, 0, 0, 400, 400, kSq, 0), 11}},
};

class ArchShapeFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(ArchShapeFailures, ReturnFalseWithBothArraysEmpty)
{
    // Both arrays start with three points, so the test shows that a failing generator clears them.
    Polyline in(3, CDoublePoint(1, 2)), ex(3, CDoublePoint(3, 4));
    EXPECT_FALSE(Build(GetParam().v, in, ex));
    EXPECT_TRUE(in.empty());
    EXPECT_TRUE(ex.empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArchShapeFailures, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArchShapeFailures, ThreeCentredHalfArchOfImpossibleQuarterRiseIsEmpty)
{
    // Quarter rise at the rise, quarter rise too low, and a single point each give an empty
    // polyline.
    EXPECT_TRUE(MakeThreeCentredHalfArch(10000, 2000, 2000, 11).empty());
    EXPECT_TRUE(MakeThreeCentredHalfArch(10000, 2000, 1500, 11).empty());
    EXPECT_TRUE(MakeThreeCentredHalfArch(10000, 2000, 1700, 1).empty());
}

} // namespace

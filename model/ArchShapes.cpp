// Generators of the arch ring for the circular, elliptic, three-centred, pointed and flat
// shapes, with the skew stretch and the quarter-ellipse and two-circle half arches they use.
#include "model/ArchShapes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "model/Geometry.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kFineStep = 10;        // fine intrados points per joint interval
constexpr int kFineExtradosStep = 5; // every 5th fine intrados point gets an extrados point

// The left half of a ring relative to the left springing: joints 0..h, springing to crown.
struct HalfRing {
    Polyline intrados;
    Polyline extrados;
};

// The arch needs a crown joint (odd N, at least 3), and its fine polylines of 10h + 1 points
// must fit in an int.
bool IsBuildableJointCount(int N)
{
    return N >= 3 && N % 2 == 1 && (N - 1) / 2 <= (INT_MAX - 1) / kFineStep;
}

bool AllFinite(const Polyline& points)
{
    for (const CDoublePoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    return true;
}

// Runs one generator: a failed construction, coincident points met by the bisector helpers
// or any point that is not finite leave both arrays empty.
template <class Build>
bool Generate(Polyline& intrados, Polyline& extrados, Build build)
{
    bool built = false;
    try {
        built = build();
    } catch (const std::invalid_argument&) {
        built = false;
    }
    if (built && AllFinite(intrados) && AllFinite(extrados))
        return true;
    intrados.clear();
    extrados.clear();
    return false;
}

// Writes the half ring at L and its mirror image about L.x + span / 2; false when the half
// ring does not hold h + 1 joints.
bool MirrorHalfRing(const CDoublePoint& L, double span, const HalfRing& half, int N,
                    Polyline& intrados, Polyline& extrados)
{
    const int h = (N - 1) / 2;
    const auto joints = static_cast<std::size_t>(h + 1);
    if (half.intrados.size() != joints || half.extrados.size() != joints)
        return false;
    intrados.assign(static_cast<std::size_t>(N), CDoublePoint());
    extrados.assign(static_cast<std::size_t>(N), CDoublePoint());
    for (int k = 0; k <= h; ++k) {
        const CDoublePoint& p = half.intrados[k];
        const CDoublePoint& e = half.extrados[k];
        intrados[k] = CDoublePoint(L.x + p.x, L.y + p.y);
        extrados[k] = CDoublePoint(L.x + e.x, L.y + e.y);
        intrados[N - 1 - k] = CDoublePoint(L.x + span - p.x, L.y + p.y);
        extrados[N - 1 - k] = CDoublePoint(L.x + span - e.x, L.y + e.y);
    }
    return true;
}

Polyline StretchAlongSpan(Polyline points, double f)
{
    for (CDoublePoint& p : points)
        p.x *= f;
    return points;
}

// Mode 0 with a positive angle builds the extrados on the square arch and stretches it after.
bool ExtradosBuiltOnSquare(SkewMode skewMode, int skewAngle)
{
    return skewMode == SkewMode::CentresOnSquare && skewAngle > 0;
}

// Joints are every tenth fine intrados point; their extrados points lie where the joint
// normals meet the fine extrados. False when a normal misses it.
bool JointsFromFine(const Polyline& fineIntrados, const Polyline& fineExtrados, int h,
                    HalfRing& half)
{
    half.intrados = DecimatePoints(fineIntrados, kFineStep);
    if (half.intrados.size() != static_cast<std::size_t>(h + 1) || fineExtrados.empty())
        return false;
    half.extrados = ProjectJointsOntoExtrados(half.intrados, fineExtrados);
    return half.extrados.size() == half.intrados.size();
}

// Fine construction of a square half arch stretched by the skew (elliptic, three-centred).
bool StretchedFineRing(const Polyline& square, const CDoublePoint& d, const ArchInputs& a, int h,
                       HalfRing& half)
{
    const double tS = a.springingThickness;
    const double tC = a.crownThickness;
    const double f = SkewFactor(a.skewMode, a.skewAngle);
    const Polyline skewed = StretchAlongSpan(square, f);
    const Polyline fineExtrados =
        ExtradosBuiltOnSquare(a.skewMode, a.skewAngle)
            ? StretchAlongSpan(OffsetHalfArchExtrados(square, tS, tC, kFineExtradosStep, d), f)
            : OffsetHalfArchExtrados(skewed, tS, tC, kFineExtradosStep, d);
    return JointsFromFine(skewed, fineExtrados, h, half);
}

// ---- circular ----

// The circle of a circular arch: crown C, right springing R, centre O, radius r and the
// springing angle a (positive when O lies below the springing line).
struct CircleFrame {
    CDoublePoint C;
    CDoublePoint R;
    CDoublePoint O;
    double r = 0.0;
    double a = 0.0;
};

// Level of the point on the crown's vertical that is equidistant from p and the crown c.
double CentreLevelOnCrownVertical(const CDoublePoint& p, const CDoublePoint& c)
{
    return (c.y + p.y) / 2 - (c.x - p.x) * (c.x - p.x) / (2 * (c.y - p.y));
}

CircleFrame MakeCircleFrame(const CDoublePoint& L, double S, double H)
{
    CircleFrame c;
    c.C = CDoublePoint(L.x + S / 2, L.y + H);
    c.R = CDoublePoint(L.x + S, L.y);
    c.O = CDoublePoint(c.C.x, CentreLevelOnCrownVertical(L, c.C));
    c.r = c.C.y - c.O.y;
    c.a = std::atan((c.R.y - c.O.y) / (c.R.x - c.O.x));
    return c;
}

// Angle of joint i: equal steps over the arc, which is pi minus the two springing angles.
double JointAngle(const CircleFrame& c, int i, int N)
{
    const double step = (kPi - c.a - c.a) / (N - 1);
    return c.a + i * step;
}

void CircularExactIntrados(const CircleFrame& c, const CDoublePoint& L, int N, Polyline& intrados)
{
    const int h = (N - 1) / 2;
    intrados.assign(static_cast<std::size_t>(N), CDoublePoint());
    intrados[0] = L;
    intrados[N - 1] = c.R;
    for (int i = 1; i <= h; ++i) {
        const double theta = JointAngle(c, i, N);
        const double y = L.y + c.r * (std::sin(theta) - std::sin(c.a));
        intrados[i] = CDoublePoint(c.C.x - c.r * std::cos(theta), y);
        intrados[N - 1 - i] = CDoublePoint(c.C.x + c.r * std::cos(theta), y);
    }
}

// Equal thicknesses: the extrados is the concentric circle of radius r + t.
void ConcentricExtrados(const CircleFrame& c, const CDoublePoint& L, double t, int N,
                        Polyline& extrados)
{
    const int h = (N - 1) / 2;
    const double outer = c.r + t;
    extrados.assign(static_cast<std::size_t>(N), CDoublePoint());
    for (int i = 0; i <= h; ++i) {
        const double theta = JointAngle(c, i, N);
        const double y = L.y + outer * std::sin(theta) - c.r * std::sin(c.a);
        extrados[i] = CDoublePoint(c.C.x - outer * std::cos(theta), y);
        extrados[N - 1 - i] = CDoublePoint(c.C.x + outer * std::cos(theta), y);
    }
}

// Where the radial line through O and the intrados point p meets the circle (O2, R2): the
// smaller root, on the left.
CDoublePoint RadialLineMeetsCircle(const CDoublePoint& O, const CDoublePoint& p,
                                   const CDoublePoint& O2, double R2)
{
    const double k = (p.y - O.y) / (p.x - O.x);
    const double c0 = p.y - k * p.x;
    const double B = O2.x + k * (O2.y - c0);
    const double q = 1 + k * k;
    const double x =
        (B - std::sqrt(B * B - q * (O2.x * O2.x + (O2.y - c0) * (O2.y - c0) - R2 * R2))) / q;
    return CDoublePoint(x, p.y + k * (x - p.x));
}

// Unequal thicknesses: the outer circle through both springings moved out along their radii
// by tS and through the point tC above the crown; joints stay radial to the inner circle.
void TwoCircleExtrados(const CircleFrame& c, const CDoublePoint& L, double tS, double tC, int N,
                       const Polyline& intrados, Polyline& extrados)
{
    const int h = (N - 1) / 2;
    const CDoublePoint P1(L.x - tS * std::cos(c.a), L.y + tS * std::sin(c.a));
    const CDoublePoint P2(c.C.x, c.C.y + tC);
    const CDoublePoint P3(c.R.x + tS * std::cos(c.a), c.R.y + tS * std::sin(c.a));
    const CDoublePoint O2(P2.x, CentreLevelOnCrownVertical(P1, P2));
    const double R2 = P2.y - O2.y;
    extrados.assign(static_cast<std::size_t>(N), CDoublePoint());
    extrados[0] = P1;
    extrados[h] = P2;
    extrados[N - 1] = P3;
    for (int i = 1; i <= h - 1; ++i) {
        const CDoublePoint e = RadialLineMeetsCircle(c.O, intrados[i], O2, R2);
        extrados[i] = e;
        extrados[N - 1 - i] = CDoublePoint(2 * P2.x - e.x, e.y);
    }
}

// Skew mode 0, positive angle: the outer quarter ellipse from the springing moved out by tS
// to the crown raised by tC, with the centre depth of the intrados.
Polyline StretchedOuterEllipse(const CircleFrame& c, const CDoublePoint& L, double S, double H,
                               double tS, double tC, double f, int h)
{
    const double dx = c.O.x - L.x;
    const double dy = L.y - c.O.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const CDoublePoint u(dx / length, dy / length);
    const double W = S + 2 * tS * u.x;
    const double V = H + tC - tS * u.y;
    CDoublePoint unused;
    Polyline outer = MakeQuarterEllipse(f * W / 2, V, kFineExtradosStep * h + 1, dy, unused);
    const double shiftX = -tS * u.x * f;
    const double shiftY = tS * u.y;
    for (CDoublePoint& p : outer) {
        p.x += shiftX;
        p.y += shiftY;
    }
    return outer;
}

bool CircularFineRing(const CircleFrame& c, const ArchInputs& a, int h, HalfRing& half)
{
    const double tS = a.springingThickness;
    const double tC = a.crownThickness;
    const double f = SkewFactor(a.skewMode, a.skewAngle);
    CDoublePoint d;
    const Polyline fine =
        MakeQuarterEllipse(f * a.span / 2, a.rise, kFineStep * h + 1, a.lhs.y - c.O.y, d);
    const Polyline fineExtrados =
        ExtradosBuiltOnSquare(a.skewMode, a.skewAngle)
            ? StretchedOuterEllipse(c, a.lhs, a.span, a.rise, tS, tC, f, h)
            : OffsetHalfArchExtrados(fine, tS, tC, kFineExtradosStep, d);
    return JointsFromFine(fine, fineExtrados, h, half);
}

// ---- three-centred ----

// Crown circle (S/2, H - Rc) of radius Rc, springing circle (xs, 0) of radius xs, and the
// half angle alpha of the crown arc.
struct ThreeCentredCircles {
    double Rc = 0.0;
    double xs = 0.0;
    double alpha = 0.0;
};

// False when the values give no pair of circles: the rise must not pass half the span, the
// quarter point must lie below the crown, the springing circle must exist and sit inside the
// crown circle.
bool SolveThreeCentredCircles(double S, double H, double Q, ThreeCentredCircles& c)
{
    const double drop = H - Q;
    if (!(H <= S / 2) || !(drop > 0))
        return false;
    c.Rc = S * S / (32 * drop) + drop / 2;
    const double denominator = S - 2 * c.Rc;
    if (denominator == 0)
        return false;
    c.xs = (S * S / 4 - 2 * c.Rc * H + H * H) / denominator;
    if (!(c.xs > 0) || !(c.Rc - c.xs > 0))
        return false;
    const double sine = (S / 2 - c.xs) / (c.Rc - c.xs);
    if (!(std::fabs(sine) <= 1))
        return false;
    c.alpha = std::asin(sine);
    return true;
}

// Steps of the crown arc: trunc(value), 0 when the arc is shorter than one mean step.
int CrownArcSteps(double value, int m)
{
    if (!(value > 0))
        return 0;
    return value >= m - 1 ? m - 1 : static_cast<int>(value);
}

// ---- pointed ----

bool AreCollinear(const CDoublePoint& p1, const CDoublePoint& p2, const CDoublePoint& p3)
{
    const double dx = (p3.x - p1.x) * (p1.y - p2.y) - (p2.x - p1.x) * (p1.y - p3.y);
    const double dy = (p3.y - p1.y) * (p1.x - p2.x) - (p2.y - p1.y) * (p1.x - p3.x);
    return dx == 0 || dy == 0;
}

// The left arc of a pointed arch: centre O, radius r, springing angle gamma (the springing
// lies at angle pi - gamma) and arc angle theta up to the crown.
struct PointedArc {
    CDoublePoint O;
    double r = 0.0;
    double gamma = 0.0;
    double theta = 0.0;
};

PointedArc MakePointedArc(const CDoublePoint& L, const CDoublePoint& Qp, const CDoublePoint& C)
{
    PointedArc arc;
    arc.O = CircleCentreThroughPoints(L, Qp, C);
    const double dx = L.x - arc.O.x;
    const double dy = L.y - arc.O.y;
    arc.r = std::sqrt(dx * dx + dy * dy);
    const double beta = std::acos((C.x - arc.O.x) / arc.r);
    arc.gamma = std::asin((L.y - arc.O.y) / arc.r);
    arc.theta = kPi - arc.gamma - beta;
    return arc;
}

// Joints equally spaced along the arc; the ring thickness runs linearly along it from tS to
// tC; the crown's extrados point lies on the outer circle straight above the crown.
void PointedRing(const PointedArc& arc, const CDoublePoint& C, double tS, double tC, int N,
                 Polyline& intrados, Polyline& extrados)
{
    const int h = (N - 1) / 2;
    const double step = 2 * arc.theta / (N - 1);
    const double g = (tS - tC) / (arc.theta * arc.r);
    intrados.assign(static_cast<std::size_t>(N), CDoublePoint());
    extrados.assign(static_cast<std::size_t>(N), CDoublePoint());
    for (int i = 0; i <= h; ++i) {
        const double phi = kPi - arc.gamma - i * step;
        const double length = i * step * arc.r;
        const double t = (arc.theta * arc.r - length) * g + tC;
        const CDoublePoint p(arc.O.x + arc.r * std::cos(phi), arc.O.y + arc.r * std::sin(phi));
        const CDoublePoint e(arc.O.x + (arc.r + t) * std::cos(phi),
                             arc.O.y + (arc.r + t) * std::sin(phi));
        intrados[i] = p;
        intrados[N - 1 - i] = CDoublePoint(2 * C.x - p.x, p.y);
        extrados[i] = e;
        extrados[N - 1 - i] = CDoublePoint(2 * C.x - e.x, e.y);
    }
    const double outer = arc.r + tC;
    const double dx = intrados[h].x - arc.O.x;
    extrados[h] = CDoublePoint(intrados[h].x, arc.O.y + std::sqrt(outer * outer - dx * dx));
}

// A ring of N joints with a positive span and rise can be tried.
bool CanTryRing(const ArchInputs& a, int N)
{
    return IsBuildableJointCount(N) && a.span > 0 && a.rise > 0;
}

} // namespace

double SkewFactor(SkewMode skewMode, int skewAngle)
{
    if (skewAngle == 0)
        return 1.0;
    const double c = std::cos(skewAngle * kPi / 180);
    switch (skewMode) {
    case SkewMode::CentresOnSquare: return 1 / c;
    case SkewMode::CentresOnSkew: return c;
    }
    return 1.0;
}

CDoublePoint EllipsePoint(double A, double B, double theta, double k)
{
    return CDoublePoint(k * A * std::cos(theta), B * std::sin(theta));
}

Polyline MakeQuarterEllipse(double a, double b, int m, double c, CDoublePoint& d)
{
    const double B = b + c;
    const double theta0 = std::asin(c / B);
    const double A = a / std::cos(theta0);
    const double nx = -B * std::cos(theta0);
    const double ny = A * std::sin(theta0);
    const double length = std::sqrt(nx * nx + ny * ny);
    d = CDoublePoint(nx / length, ny / length);
    Polyline points(static_cast<std::size_t>(m > 0 ? m : 0));
    for (int k = 0; k < m; ++k) {
        const double theta = m > 1 ? theta0 + k * (kPi / 2 - theta0) / (m - 1) : theta0;
        const CDoublePoint e = EllipsePoint(A, B, theta, 1.0);
        points[k] = CDoublePoint(a - e.x, e.y - c);
    }
    return points;
}

Polyline MakeThreeCentredHalfArch(double S, double H, double Q, int m)
{
    ThreeCentredCircles c;
    if (m < 2 || !SolveThreeCentredCircles(S, H, Q, c))
        return {};
    const double springingArc = kPi / 2 - c.alpha;
    const double meanStep = (springingArc * c.xs + c.alpha * c.Rc) / (m - 1);
    const int k = CrownArcSteps(c.alpha * c.Rc / meanStep, m);
    const int springingSteps = m - 1 - k;
    const double springingStep = springingSteps > 0 ? springingArc / springingSteps : 0.0;
    const double crownStep = k > 0 ? c.alpha / k : 0.0;
    Polyline points(static_cast<std::size_t>(m));
    double phi = -kPi / 2;
    for (int i = 0; i < m; ++i) {
        const bool onSpringing = i < springingSteps;
        const CDoublePoint centre =
            onSpringing ? CDoublePoint(c.xs, 0.0) : CDoublePoint(S / 2, H - c.Rc);
        const double radius = onSpringing ? c.xs : c.Rc;
        points[i] =
            CDoublePoint(centre.x + radius * std::sin(phi), centre.y + radius * std::cos(phi));
        phi += onSpringing ? springingStep : crownStep;
    }
    points[m - 1] = CDoublePoint(S / 2, H);
    return points;
}

bool MakeCircularArch(const ArchInputs& a, int N, Polyline& intrados, Polyline& extrados)
{
    return Generate(intrados, extrados, [&] {
        if (!CanTryRing(a, N))
            return false;
        const CircleFrame c = MakeCircleFrame(a.lhs, a.span, a.rise);
        if (a.skewAngle != 0) {
            HalfRing half;
            return CircularFineRing(c, a, (N - 1) / 2, half) &&
                   MirrorHalfRing(a.lhs, SkewFactor(a.skewMode, a.skewAngle) * a.span, half, N,
                                  intrados, extrados);
        }
        CircularExactIntrados(c, a.lhs, N, intrados);
        if (a.crownThickness == a.springingThickness)
            ConcentricExtrados(c, a.lhs, a.springingThickness, N, extrados);
        else
            TwoCircleExtrados(c, a.lhs, a.springingThickness, a.crownThickness, N, intrados,
                              extrados);
        return true;
    });
}

bool MakeEllipticArch(const ArchInputs& a, int N, Polyline& intrados, Polyline& extrados)
{
    return Generate(intrados, extrados, [&] {
        if (!CanTryRing(a, N))
            return false;
        const int h = (N - 1) / 2;
        CDoublePoint d;
        const Polyline square = MakeQuarterEllipse(a.span / 2, a.rise, kFineStep * h + 1, 0.0, d);
        HalfRing half;
        return StretchedFineRing(square, d, a, h, half) &&
               MirrorHalfRing(a.lhs, SkewFactor(a.skewMode, a.skewAngle) * a.span, half, N,
                              intrados, extrados);
    });
}

bool MakeThreeCentredArch(const ArchInputs& a, int N, Polyline& intrados, Polyline& extrados)
{
    return Generate(intrados, extrados, [&] {
        if (!CanTryRing(a, N))
            return false;
        const int h = (N - 1) / 2;
        const CDoublePoint d(-1.0, 0.0);
        HalfRing half;
        if (a.skewAngle == 0) {
            half.intrados = MakeThreeCentredHalfArch(a.span, a.rise, a.quarterRise, h + 1);
            if (half.intrados.empty())
                return false;
            half.extrados =
                OffsetHalfArchExtrados(half.intrados, a.springingThickness, a.crownThickness, 1, d);
        } else {
            const Polyline square =
                MakeThreeCentredHalfArch(a.span, a.rise, a.quarterRise, kFineStep * h + 1);
            if (square.empty() || !StretchedFineRing(square, d, a, h, half))
                return false;
        }
        return MirrorHalfRing(a.lhs, SkewFactor(a.skewMode, a.skewAngle) * a.span, half, N,
                              intrados, extrados);
    });
}

bool MakePointedArch(const ArchInputs& a, int N, Polyline& intrados, Polyline& extrados)
{
    return Generate(intrados, extrados, [&] {
        if (!CanTryRing(a, N))
            return false;
        const CDoublePoint& L = a.lhs;
        const CDoublePoint Qp(L.x + a.span / 4, L.y + a.quarterRise);
        const CDoublePoint C(L.x + a.span / 2, L.y + a.rise);
        if (AreCollinear(L, Qp, C))
            return false;
        PointedRing(MakePointedArc(L, Qp, C), C, a.springingThickness, a.crownThickness, N,
                    intrados, extrados);
        return true;
    });
}

bool MakeFlatArch(const ArchInputs& a, int N, Polyline& intrados, Polyline& extrados)
{
    const CDoublePoint& L = a.lhs;
    const double S = a.span;
    const double t = a.crownThickness;
    return Generate(intrados, extrados, [&] {
        if (!IsBuildableJointCount(N) || !(S > 0))
            return false;
        const double w = 2 * t * t / S;
        intrados.assign(static_cast<std::size_t>(N), CDoublePoint());
        extrados.assign(static_cast<std::size_t>(N), CDoublePoint());
        for (int i = 0; i < N; ++i) {
            intrados[i] = CDoublePoint(L.x + i * S / (N - 1), L.y);
            extrados[i] = CDoublePoint(L.x - w + i * (S + 2 * w) / (N - 1), L.y + t);
        }
        return true;
    });
}

int CircleQuarterLevel(double span, double rise)
{
    const double half = span / 2.0;
    const double centre = rise / 2.0 - half * half / (2.0 * rise);
    const double radius = rise - centre;
    const double dx = TruncateToInt(span / 4.0) - half;
    return TruncateToInt(centre + std::sqrt(std::max(0.0, radius * radius - dx * dx)) + 0.5);
}

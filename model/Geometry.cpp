// Shared geometric, rounding and text helpers (millimetres, y upwards).
#include "model/Geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <numbers>
#include <stdexcept>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Length of the probe that looks for the extrados along a joint's bisector.
constexpr double kJointProbeLength = 100000.0;

// White space of the C locale, whatever the process locale is.
bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Level at x for the ends of GetPolylineBetween; a vertical end segment has no extension,
// so the end level is held there instead.
double LevelForCut(double x, const Polyline& points, int& lo, int& hi)
{
    double y = 0.0;
    if (!InterpolateEx(x, points, y, lo, hi))
        y = InterpolateClamped(x, points);
    return y;
}

// Where the bisector probe of joint i first crosses fine[j - 1]-fine[j] for j >= start.
bool ProbeExtrados(const Polyline& joints, std::size_t i, const Polyline& fine, std::size_t& start,
                   CDoublePoint& hit)
{
    const CDoublePoint probeEnd =
        BisectorPoint(joints[i - 1], joints[i], joints[i + 1], kJointProbeLength);
    for (std::size_t j = start; j < fine.size(); ++j) {
        if (IntersectSegments(joints[i], probeEnd, fine[j - 1], fine[j], hit)) {
            start = j;
            return true;
        }
    }
    return false;
}

locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return classic;
}

} // namespace

std::string TrimWhiteSpace(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsCSpace(text[first]))
        ++first;
    while (last > first && IsCSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Drops every point whose x and y round to the same millimetre as those of the point before.
Polyline MergeSameMillimetre(const Polyline& points)
{
    Polyline merged;
    merged.reserve(points.size());
    for (const CDoublePoint& p : points) {
        if (!merged.empty() && RoundToInt(p.x) == RoundToInt(merged.back().x) &&
            RoundToInt(p.y) == RoundToInt(merged.back().y))
            continue;
        merged.push_back(p);
    }
    return merged;
}

double RoundUpToMultiple(int a, int b)
{
    // 64-bit so that a + b - 1 cannot overflow.
    const int64_t wa = a;
    const int64_t wb = b;
    if (wa >= 0)
        return static_cast<double>((wa + wb - 1) - ((wa + wb - 1) % wb));
    return static_cast<double>(wa - (wa % wb));
}

double RoundDownToMultiple(int a, int b)
{
    if (a % b == 0)
        return a;
    return RoundUpToMultiple(a, b) - b;
}

int RoundToInt(double v)
{
    const double r = std::round(v);
    if (std::isnan(r))
        return 0;
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(r);
}

int TruncateToInt(double v)
{
    return RoundToInt(std::trunc(v));
}

bool InterpolateSegment(double x, const CDoublePoint& p1, const CDoublePoint& p2, double& y)
{
    if (!(std::fabs(p2.x - p1.x) > 0.0))
        return false;
    y = p1.y + (p2.y - p1.y) * (x - p1.x) / (p2.x - p1.x);
    return true;
}

bool Interpolate(double x, const Polyline& points, double& y)
{
    int lo = 0;
    int hi = 0;
    return InterpolateEx(x, points, y, lo, hi);
}

bool InterpolateEx(double x, const Polyline& points, double& y, int& lo, int& hi)
{
    const int n = static_cast<int>(points.size());
    if (n == 0)
        return false;
    lo = 0;
    hi = n - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (x < points[mid].x)
            hi = mid;
        else
            lo = mid;
    }
    const bool found = InterpolateSegment(x, points[lo], points[hi], y);
    if (x < points[0].x) {
        lo = -1;
        hi = 0;
    } else if (x > points[n - 1].x) {
        lo = n - 1;
        hi = -1;
    }
    return found;
}

double InterpolateClamped(double x, const Polyline& points)
{
    if (points.empty())
        return 0.0;
    if (x <= points.front().x)
        return points.front().y;
    if (x >= points.back().x)
        return points.back().y;
    // Beyond the first point, the first segment that holds x is never vertical: the path
    // reaches x from the left along a segment that holds x itself.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const CDoublePoint& p1 = points[i];
        const CDoublePoint& p2 = points[i + 1];
        if (p1.x <= x && x <= p2.x)
            return p1.y + (p2.y - p1.y) * (x - p1.x) / (p2.x - p1.x);
    }
    return points.back().y;
}

Polyline ClipPolyline(const Polyline& points, double a, double b)
{
    Polyline clipped;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool hasNext = i + 1 < n;
        CDoublePoint cut;
        if (hasNext && points[i].x < a && a < points[i + 1].x &&
            IntersectSegmentWithVertical(points[i], points[i + 1], a, cut))
            clipped.push_back(cut);
        if (a <= points[i].x && points[i].x <= b)
            clipped.push_back(points[i]);
        if (hasNext && points[i].x < b && b < points[i + 1].x &&
            IntersectSegmentWithVertical(points[i], points[i + 1], b, cut))
            clipped.push_back(cut);
    }
    return clipped;
}

Polyline GetPolylineBetween(double a, double b, const Polyline& points)
{
    if (points.empty())
        return {};
    int loA = 0;
    int hiA = 0;
    int loB = 0;
    int hiB = 0;
    const double ya = LevelForCut(a, points, loA, hiA);
    const double yb = LevelForCut(b, points, loB, hiB);
    Polyline between;
    between.emplace_back(a, ya);
    if (hiA >= 0 && hiA <= loB)
        between.insert(between.end(), points.begin() + hiA, points.begin() + loB + 1);
    between.emplace_back(b, yb);
    return MergeSameMillimetre(between);
}

bool IntersectSegments(const CDoublePoint& a1, const CDoublePoint& a2, const CDoublePoint& b1,
                       const CDoublePoint& b2, CDoublePoint& out)
{
    if (a1 == a2 || b1 == b2)
        return false;
    const double d = (a1.x - a2.x) * (b1.y - b2.y) - (a1.y - a2.y) * (b1.x - b2.x);
    if (d == 0.0)
        return false;
    const double t = ((b1.y - b2.y) * (a1.x - b1.x) - (b1.x - b2.x) * (a1.y - b1.y)) / d;
    const double u = -((a1.x - a2.x) * (a1.y - b1.y) - (a1.y - a2.y) * (a1.x - b1.x)) / d;
    if (!(t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0))
        return false;
    out = CDoublePoint(a1.x + t * (a2.x - a1.x), a1.y + t * (a2.y - a1.y));
    return true;
}

bool IntersectSegmentWithVertical(const CDoublePoint& p1, const CDoublePoint& p2, double x,
                                  CDoublePoint& out)
{
    if (p1.x == p2.x)
        return false;
    const CDoublePoint top(x, std::max(p1.y, p2.y) + 1.0);
    const CDoublePoint bottom(x, std::min(p1.y, p2.y) - 1.0);
    return IntersectSegments(p1, p2, top, bottom, out);
}

bool LineIntersection(const CDoublePoint& p1, const CDoublePoint& p2, const CDoublePoint& q1,
                      const CDoublePoint& q2, CDoublePoint& out)
{
    const double d = (q1.y - q2.y) * (p1.x - p2.x) - (p1.y - p2.y) * (q1.x - q2.x);
    if (d == 0.0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        out = CDoublePoint(nan, nan);
        return false;
    }
    const double m = p1.x * p2.y - p1.y * p2.x;
    const double o = q1.x * q2.y - q1.y * q2.x;
    out.x = ((q1.x - q2.x) * m - (p1.x - p2.x) * o) / d;
    out.y = ((q1.y - q2.y) * m - (p1.y - p2.y) * o) / d;
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool IntersectLines(const Polyline& a, int i1, int i2, const Polyline& b, int j1, int j2,
                    CDoublePoint& out)
{
    const auto inside = [](const Polyline& p, int i) {
        return i >= 0 && static_cast<std::size_t>(i) < p.size();
    };
    if (!inside(a, i1) || !inside(a, i2) || !inside(b, j1) || !inside(b, j2))
        return false;
    return LineIntersection(a[i1], a[i2], b[j1], b[j2], out);
}

// Collinear points have no circle: the centre is then NaN.
CDoublePoint CircleCentreThroughPoints(const CDoublePoint& p1, const CDoublePoint& p2,
                                       const CDoublePoint& p3)
{
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    const double s13 = (y1 * y1 - y3 * y3) + (x1 * x1 - x3 * x3);
    const double s21 = (x2 * x2 - x1 * x1) + (y2 * y2 - y1 * y1);
    const double dx = 2.0 * ((x3 - x1) * (y1 - y2) - (x2 - x1) * (y1 - y3));
    const double dy = 2.0 * ((y3 - y1) * (x1 - x2) - (y2 - y1) * (x1 - x3));
    if (dx == 0.0 || dy == 0.0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return CDoublePoint(nan, nan);
    }
    const double cx = -(s13 * (y1 - y2) + s21 * (y1 - y3)) / dx;
    const double cy = -(s13 * (x1 - x2) + s21 * (x1 - x3)) / dy;
    return CDoublePoint(cx, cy);
}

double TurnAngle(const CDoublePoint& p1, const CDoublePoint& p2, const CDoublePoint& p3)
{
    const double ux = p2.x - p1.x;
    const double uy = p2.y - p1.y;
    const double vx = p3.x - p2.x;
    const double vy = p3.y - p2.y;
    const double angle = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy) * kDegreesPerRadian;
    // A reversal reads as +180, never -180.
    return angle <= -180.0 ? 180.0 : angle;
}

CDoublePoint PointAtBearing(const CDoublePoint& p1, const CDoublePoint& p2, double r,
                            double angleDeg)
{
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        throw std::invalid_argument("The points p1 and p2 cannot be the same.");
    const double alpha = std::atan2(dy / length, dx / length) * kDegreesPerRadian;
    const double theta = (alpha + angleDeg) * kRadiansPerDegree;
    return CDoublePoint(p2.x + r * std::cos(theta), p2.y + r * std::sin(theta));
}

CDoublePoint BisectorPoint(const CDoublePoint& p1, const CDoublePoint& p2, const CDoublePoint& p3,
                           double r)
{
    return PointAtBearing(p1, p2, r, (TurnAngle(p1, p2, p3) + 180.0) / 2.0);
}

// A step below 1 is taken as 1.
Polyline DecimatePoints(const Polyline& points, int n)
{
    const std::size_t step = static_cast<std::size_t>(std::max(n, 1));
    Polyline kept;
    kept.reserve(points.size() / step + 1);
    for (std::size_t i = 0; i < points.size(); i += step)
        kept.push_back(points[i]);
    return kept;
}

// Levels are measured from the springing; the crown must lie above it. A step below 1 is 1.
Polyline OffsetHalfArchExtrados(const Polyline& points, double thicknessSpringing,
                                double thicknessCrown, int step, const CDoublePoint& direction)
{
    const std::size_t n = points.size();
    if (n == 0)
        return {};
    const std::size_t k = static_cast<std::size_t>(std::max(step, 1));
    const CDoublePoint& crown = points[n - 1];
    Polyline outer;
    outer.reserve(n / k + 3);
    outer.emplace_back(points[0].x + thicknessSpringing * direction.x,
                       points[0].y + thicknessSpringing * direction.y);
    for (std::size_t i = 1; i + 1 < n; i += k) {
        const double t =
            (1.0 - points[i].y / crown.y) * (thicknessSpringing - thicknessCrown) + thicknessCrown;
        outer.push_back(BisectorPoint(points[i - 1], points[i], points[i + 1], t));
    }
    outer.emplace_back(crown.x, crown.y + thicknessCrown);
    return outer;
}

Polyline ProjectJointsOntoExtrados(const Polyline& joints, const Polyline& fine)
{
    if (fine.empty())
        return {};
    Polyline projected;
    projected.reserve(joints.size() + 1);
    projected.push_back(fine.front());
    std::size_t start = 1;
    for (std::size_t i = 1; i + 1 < joints.size(); ++i) {
        CDoublePoint hit;
        if (ProbeExtrados(joints, i, fine, start, hit))
            projected.push_back(hit);
    }
    projected.push_back(fine.back());
    return projected;
}

std::string IntToString(int32_t v)
{
    return std::to_string(v);
}

std::string WholeNumberText(double value)
{
    return IntToString(TruncateToInt(value));
}

bool SplitString(const std::string& text, const std::string& separator,
                 std::vector<std::string>& pieces)
{
    try {
        std::size_t pos = 0;
        for (;;) {
            const std::size_t p = text.find(separator, pos);
            if (p == std::string::npos) {
                pieces.push_back(TrimWhiteSpace(text.substr(pos)));
                return true;
            }
            pieces.push_back(TrimWhiteSpace(text.substr(pos, p - pos)));
            pos = p + 1;
        }
    } catch (const std::exception&) {
        return false;
    }
}

// Base-10 conversion like strtol, limited to 32 bits and independent of the process locale.
bool ParseInt(const std::string& text, int& out)
{
    std::size_t i = 0;
    while (i < text.size() && IsCSpace(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    if (i >= text.size() || !IsDigit(text[i]))
        return false;
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) {
            overflow = true;
            magnitude = limit;
        }
    }
    if (overflow)
        return false;
    out = static_cast<int>(negative ? -magnitude : magnitude);
    return i == text.size();
}

// strtod of the C locale, so the decimal point is "." whatever LC_NUMERIC says.
bool ParseNonNegativeDouble(const std::string& text, double& out)
{
    const locale_t classic = ClassicLocale();
    if (classic == static_cast<locale_t>(0)) {
        out = 0.0;
        return false;
    }
    const char* begin = text.c_str();
    char* end = nullptr;
    out = strtod_l(begin, &end, classic);
    const bool converted = end != begin;
    const bool consumed = end == begin + text.size();
    return converted && consumed && std::isfinite(out) && out >= 0.0;
}

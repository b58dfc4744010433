// Measured arch shape: its record, the tape conversion, the spline fit and the extrados offset.
#include "model/TrueShapeData.h"

#include <algorithm>
#include <cmath>

#include "model/FileLimits.h"
#include "platform/NaturalSpline.h"

TOLVAN_IMPLEMENT_SERIAL(CTrueShapeData);

namespace {

// Far above any measured survey; the archive also bounds the count by the bytes left.
constexpr int64_t kMaxStoredPoints = 1000000;
// One stored point is two 8-byte doubles. CheckCount uses this to bound the count by the bytes
// left.
constexpr std::size_t kPointBytes = 16;

bool IsFinite(const CDoublePoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Chord direction at point i: from its predecessor to its successor, one-sided at the ends.
CDoublePoint ChordDirection(const Polyline& pts, std::size_t i)
{
    // Needs at least two points. For example, with 5 points, i = 0 uses points 0 to 1, i = 2 uses
    // 1 to 3, and i = 4 uses 3 to 4.
    const std::size_t last = pts.size() - 1;
    const CDoublePoint& from = pts[i == 0 ? 0 : (i == last ? last - 1 : i - 1)];
    const CDoublePoint& to = pts[i == 0 ? 1 : (i == last ? last : i + 1)];
    return CDoublePoint(to.x - from.x, to.y - from.y);
}

// Spline through the points moved so that the first lies on L.
bool BuildShiftedSpline(const CDoublePoint& L, const Polyline& points, CNaturalSpline& spline)
{
    if (points.empty())
        return false;
    std::vector<CNaturalSpline::Point> shifted;
    shifted.reserve(points.size());
    for (const CDoublePoint& p : points)
        shifted.push_back({L.x + p.x - points[0].x, L.y + p.y - points[0].y});
    return spline.Build(shifted);
}

// Holds every x that falls below its predecessor's at that x; true when one was held.
bool HoldDecreasingX(Polyline& pts)
{
    bool corrected = false;
    // Each comparison sees the already-held predecessor, so a run of drops cascades. For example,
    // x values 0, 5, 4, 3 become 0, 5, 5, 5.
    for (std::size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].x < pts[i - 1].x) {
            pts[i].x = pts[i - 1].x;
            corrected = true;
        }
    }
    return corrected;
}

} // namespace

CTrueShapeData::CTrueShapeData(const Polyline& points, TrueShapeMethod method, int x, int y)
    : m_method(method), m_points(points), m_referencePoint(x, y)
{}

bool CTrueShapeData::operator!=(const CTrueShapeData& other) const
{
    return m_method != other.m_method || m_points != other.m_points ||
           m_referencePoint != other.m_referencePoint;
}

void CTrueShapeData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_method) << static_cast<int32_t>(m_points.size());
        for (const CDoublePoint& p : m_points)
            ar << p;
        ar << m_referencePoint;
        return;
    }
    // Everything is read into locals and assigned only after the reference point, so a throw
    // part-way leaves the object unchanged.
    const int32_t method = ar.ReadInt();
    if (!IsCodeInRange(method, TrueShapeMethod::XZDistances, TrueShapeMethod::TwoTapes))
        throw CArchiveException(ArchiveError::Format, "Unknown measured shape method");
    const int32_t count = ar.ReadInt();
    ar.CheckCount(count, kMaxStoredPoints, kPointBytes);
    Polyline points;
    points.reserve(count);
    for (int32_t i = 0; i < count; ++i)
        points.push_back(ReadPoint(ar, "measured shape point", FILE_MAX_COORDINATE));
    m_referencePoint = ReadPoint(ar, "measured shape reference point", FILE_MAX_COORDINATE);
    m_method = static_cast<TrueShapeMethod>(method);
    m_points = std::move(points);
}

bool CTrueShapeData::TapesToXZ(double a, double b, const Polyline& tapes, Polyline& xz)
{
    xz.clear();
    if (tapes.empty())
        return false;
    // c is the anchor distance between the two tapes' anchors, taken from the first point's right
    // tape.
    const double c = tapes[0].y;
    if (!(c > 0.0) || !(std::fabs(b - a) <= c))
        return false;
    // theta tilts the baseline when the springings differ in level. For example, a = 0, b = 500
    // and c = 10000 give about 2.87 degrees.
    const double theta = std::asin((b - a) / c);
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);
    Polyline out;
    out.reserve(tapes.size());
    // The first point is the left anchor itself.
    out.emplace_back(0.0, 0.0);
    for (std::size_t i = 1; i < tapes.size(); ++i) {
        const double lt = tapes[i].x;
        const double rt = tapes[i].y;
        // This is where circles of radius lt about the left anchor and rt about the right one meet
        // on a baseline of length c. For example, lt = 6000, rt = 8000 and c = 10000 give x =
        // 3600, and the next line gives z = 4800.
        const double x = (lt * lt - rt * rt) / (2.0 * c) + c / 2.0;
        const double z = std::sqrt(std::fabs(lt * lt - x * x));
        // Rotating by theta turns baseline coordinates into level X/Z relative to the left anchor.
        const CDoublePoint p(x * cosT - z * sinT, x * sinT + z * cosT);
        if (!IsFinite(p))
            return false;
        out.push_back(p);
    }
    xz = std::move(out);
    return true;
}

bool CTrueShapeData::FitSpline(const ArchInputs& arch, const Polyline& points, int m,
                               Polyline& intrados, Polyline& extrados, bool& xCorrected)
{
    intrados.clear();
    extrados.clear();
    xCorrected = false;
    CNaturalSpline spline;
    std::vector<CNaturalSpline::Point> samples;
    if (!BuildShiftedSpline(arch.lhs, points, spline) || !spline.SampleEvenly(m, samples))
        return false;
    Polyline fitted;
    fitted.reserve(samples.size());
    for (const CNaturalSpline::Point& p : samples)
        fitted.emplace_back(p.x, p.y);
    // The hold runs before the offset, so the extrados is built from the corrected intrados that
    // is returned.
    const bool corrected = HoldDecreasingX(fitted);
    if (!OffsetExtrados(arch.springingThickness, arch.crownThickness, fitted, extrados))
        return false;
    // Outputs are set only after every step has succeeded, so both stay empty on failure.
    intrados = std::move(fitted);
    xCorrected = corrected;
    return true;
}

bool OffsetExtrados(double tS, double tC, const Polyline& intrados, Polyline& extrados)
{
    extrados.clear();
    if (intrados.size() < 2)
        return false;
    const double y0 = intrados[0].y;
    double yMax = y0;
    for (const CDoublePoint& p : intrados)
        yMax = std::max(yMax, p.y);
    const double rise = yMax - y0;
    // Writing !(rise > 0.0) also rejects NaN. rise is the divisor below, so an intrados with no
    // point above the first cannot be interpolated.
    if (!(rise > 0.0) || !std::isfinite(rise))
        return false;

    Polyline out;
    out.reserve(intrados.size());
    for (std::size_t i = 0; i < intrados.size(); ++i) {
        const CDoublePoint d = ChordDirection(intrados, i);
        const double length = std::hypot(d.x, d.y);
        if (!(length > 0.0))
            return false;
        // Thickness is interpolated by level. For example, tS = 600 and tC = 400 give 500 halfway
        // up the rise.
        const double t = (1.0 - (intrados[i].y - y0) / rise) * (tS - tC) + tC;
        // (-d.y, d.x) / length is the unit normal to the left of the chord. For example, d = (1,
        // 1) gives (-0.707, 0.707).
        const CDoublePoint e(intrados[i].x - t * d.y / length, intrados[i].y + t * d.x / length);
        if (!IsFinite(e))
            return false;
        out.push_back(e);
    }
    extrados = std::move(out);
    return true;
}

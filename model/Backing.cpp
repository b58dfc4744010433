// Backing record, geometry from its arch and support, and level queries.
#include "model/Backing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/ArchRing.h"
#include "model/FileLimits.h"
#include "model/Geometry.h"

TOLVAN_IMPLEMENT_SERIAL(CBacking);

// What the geometry of one side needs from the arch.
struct CBacking::Walk {
    int n = 0; // segments of the arch
    int j = 0; // springing joint: 0 left, n right
    int h = 1; // direction into the span: +1 left, -1 right
    bool left = true;
    CDoublePoint i; // intrados point of the springing joint
    CDoublePoint c; // the arch's corner on this side
    CDoublePoint b; // base point on the support
    double halfSpan = 0.0;
    const Polyline* extrados = nullptr;
    const Polyline* outline = nullptr;

    // Extrados point k steps into the span from the springing.
    const CDoublePoint& P(int k) const { return (*extrados)[j + h * k]; }
};

namespace {

// Largest polygon accepted from a file: a ring of the most segments plus the corners.
constexpr int MAX_POLYGON_POINTS = FILE_MAX_ARCH_SEGMENTS + 8;

double RoundToMicrometre(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

} // namespace

CBacking::CBacking() = default;

CBacking::CBacking(BackingType type, double width, double height, double unitWeight)
    : m_type(type), m_width(width), m_height(height), m_unitWeight(unitWeight)
{}

CBacking::CBacking(const CBacking& other)
    : CObject(),
      m_type(other.m_type),
      m_width(other.m_width),
      m_height(other.m_height),
      m_unitWeight(other.m_unitWeight),
      m_touchJoint(other.m_touchJoint),
      m_touchPoint(other.m_touchPoint),
      m_polygon(other.m_polygon)
{}

bool CBacking::operator!=(const CBacking& other) const
{
    return !(m_type == other.m_type && m_width == other.m_width && m_height == other.m_height &&
             m_unitWeight == other.m_unitWeight);
}

void CBacking::SetPointCount(int k)
{
    if (k < 0)
        k = 0;
    if (static_cast<std::size_t>(k) != m_polygon.size() || m_polygon.empty())
        m_polygon.assign(static_cast<std::size_t>(k), CDoublePoint());
}

// ---- geometry ----

CBacking::Walk CBacking::MakeWalk(const IArchRing& arch, const CDoublePoint& basePoint,
                                  int side) const
{
    Walk w;
    w.n = arch.GetSegmentCount();
    w.left = side == 0;
    w.j = w.left ? 0 : w.n;
    w.h = w.left ? 1 : -1;
    w.i = arch.GetIntrados()[w.j];
    w.c = arch.GetCorner(w.left ? 0 : 1);
    w.b = basePoint;
    w.halfSpan = arch.GetIntradosSpan() / 2.0;
    w.extrados = &arch.GetExtrados();
    w.outline = &arch.GetExtradosOutline();
    return w;
}

// The kind of support does not change the geometry.
void CBacking::BuildGeometry(const IArchRing& arch, const CDoublePoint& basePoint, int side,
                             bool /*supportIsAbutment*/)
{
    const int n = arch.GetSegmentCount();
    const bool sized = n > 0 && arch.GetIntrados().size() > static_cast<std::size_t>(n) &&
                       arch.GetExtrados().size() > static_cast<std::size_t>(n) &&
                       arch.GetExtradosOutline().size() >= static_cast<std::size_t>(n) + 3;
    if (!arch.HasGeometry() || !sized) {
        // An arch without geometry carries no backing shape.
        m_polygon.clear();
        m_outlineCount = 0;
        return;
    }
    const Walk w = MakeWalk(arch, basePoint, side);
    m_topLevel = std::max(w.c.y, w.i.y + m_height);
    m_baseCorner = w.b;
    m_springingCorner = w.c;
    switch (m_type) {
    case BackingType::FlatTop: BuildFlatTop(w); break;
    case BackingType::Tangential: BuildTangential(w); break;
    default: BuildNone(w); break;
    }
    BuildPolygon(w);
}

void CBacking::BuildNone(const Walk& w)
{
    m_outlineCount = 0;
    m_touchJoint = w.j;
    m_touchPoint = w.c.y > w.P(0).y ? w.c : w.P(0);
    m_backCorner = w.b;
    m_frontCorner = m_touchPoint;
}

// The flat top runs into the span until it reaches the width or meets the extrados.
void CBacking::BuildFlatTop(const Walk& w)
{
    const double f = m_width < 0.5 ? w.halfSpan : std::min(m_width, w.halfSpan);
    int i = 0;
    bool onWidth = false;
    for (;; ++i) {
        onWidth = (w.P(i).x - w.i.x) * w.h >= f;
        if (onWidth || w.P(i).y > m_topLevel || i == w.n)
            break;
    }
    m_outlineCount = i;
    m_touchJoint = w.j + w.h * i;
    m_touchPoint = FlatTopTouchPoint(w, i, onWidth, f);
    m_backCorner = CDoublePoint(w.b.x, m_topLevel);
    m_frontCorner = CDoublePoint(m_touchPoint.x, m_topLevel);
}

// On the extrados at the width when the extrados is still below the top there, else where
// the extrados segment ending at point i reaches the top level.
CDoublePoint CBacking::FlatTopTouchPoint(const Walk& w, int i, bool onWidth, double f) const
{
    const CDoublePoint& p = w.P(i);
    double xt = p.x;
    if (i > 0 && p.y > m_topLevel) {
        // The previous point lies at or below the top level, so the segment rises through it.
        const CDoublePoint& q = w.P(i - 1);
        xt = q.x + (m_topLevel - q.y) * (p.x - q.x) / (p.y - q.y);
    }
    xt = RoundToMicrometre(xt);
    const double xf = RoundToMicrometre(w.i.x + w.h * f);
    const bool reachesWidth = w.left ? xt >= xf : xt <= xf;
    if (!onWidth || !reachesWidth)
        return CDoublePoint(xt, m_topLevel);
    const double x = w.i.x + w.h * f;
    double y = p.y;
    if (i > 0)
        InterpolateSegment(x, w.P(i - 1), p, y);
    return CDoublePoint(x, y);
}

namespace {

// Slope of the line from (ix, top) to p.
double SlopeFrom(double ix, double top, const CDoublePoint& p)
{
    return (p.y - top) / std::abs(p.x - ix);
}

} // namespace

// The top line runs from (I.x, top level) to where it touches the extrados.
void CBacking::BuildTangential(const Walk& w)
{
    int p = -1;
    int highest = 0;
    for (int i = 0; i <= w.n; ++i) {
        if (w.P(i).y >= m_topLevel) {
            p = i;
            break;
        }
        if (w.P(i).y > w.P(highest).y)
            highest = i;
    }
    if (p > 0 && p < w.n) {
        for (int i = p; i < w.n; ++i) {
            if (SlopeFrom(w.i.x, m_topLevel, w.P(i + 1)) < SlopeFrom(w.i.x, m_topLevel, w.P(i))) {
                p = i;
                break;
            }
        }
    } else {
        p = highest;
    }
    m_outlineCount = p;
    m_touchJoint = w.j + w.h * p;
    m_touchPoint = w.P(p);
    m_frontCorner = m_touchPoint;
    m_backCorner = TangentialBackCorner(w);
}

// Where the top line meets the segment from the base point to the springing extrados point,
// or else the vertical through the base point (the base corner moves with the first).
CDoublePoint CBacking::TangentialBackCorner(const Walk& w)
{
    const CDoublePoint& t = m_touchPoint;
    const CDoublePoint& s = w.P(0);
    const CDoublePoint& b = w.b;
    const double top = m_topLevel;
    const double d = (top - t.y) * (b.x - s.x) - (b.y - s.y) * (w.i.x - t.x);
    if (d != 0.0) {
        const double u = ((top - t.y) * (b.x - w.i.x) - (b.y - top) * (w.i.x - t.x)) / d;
        if (u >= 0.0 && u <= 1.0) {
            m_baseCorner = CDoublePoint(b.x + u * (s.x - b.x), b.y + u * (s.y - b.y));
            return m_baseCorner;
        }
    }
    // A touch point straight above the springing, or so nearly that the level overflows,
    // gives no direction: keep the top level.
    if (t.x == w.i.x)
        return CDoublePoint(b.x, top);
    const double level = top - (w.i.x - b.x) * (t.y - top) / (t.x - w.i.x);
    return CDoublePoint(b.x, std::isfinite(level) ? level : top);
}

void CBacking::BuildPolygon(const Walk& w)
{
    const int k = m_outlineCount + (m_topLevel > w.c.y ? 1 : 0);
    const Polyline& outline = *w.outline;
    const int count = w.n + 3;
    SetPointCount(k + 4);
    std::vector<CDoublePoint>& poly = m_polygon;
    std::size_t at = 0;
    if (w.left) {
        poly[at++] = m_backCorner;
        poly[at++] = m_frontCorner;
        poly[at++] = m_touchPoint;
        for (int q = k - 1; q >= 0; --q)
            poly[at++] = outline[q];
        poly[at++] = m_baseCorner;
    } else {
        poly[at++] = m_frontCorner;
        poly[at++] = m_backCorner;
        poly[at++] = m_baseCorner;
        for (int q = count - 1; q >= count - k; --q)
            poly[at++] = outline[q];
        poly[at++] = m_touchPoint;
    }
}

// ---- queries ----

void CBacking::TopLineEnds(CDoublePoint& a, CDoublePoint& z) const
{
    a = m_backCorner;
    z = m_frontCorner;
    if (z.x < a.x)
        std::swap(a, z);
}

bool CBacking::GetTopLevel(double x, double& level) const
{
    CDoublePoint a, z;
    TopLineEnds(a, z);
    if (x < a.x || x > z.x)
        return false;
    if (std::abs(z.x - a.x) < 1.0)
        level = a.y;
    else
        level = a.y + (z.y - a.y) * (x - a.x) / (z.x - a.x);
    return true;
}

double CBacking::GetHeightAbove(double x, double level, bool allowNegative) const
{
    CDoublePoint a, z;
    TopLineEnds(a, z);
    const int rx = RoundToInt(x);
    if (rx < RoundToInt(a.x) || rx > RoundToInt(z.x) || std::abs(z.x - a.x) < 1.0)
        return 0.0;
    const double height = a.y + (z.y - a.y) * (x - a.x) / (z.x - a.x) - level;
    return allowNegative ? height : std::max(0.0, height);
}

// ---- record ----

void CBacking::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_index << static_cast<int32_t>(m_type) << m_width << m_height << m_unitWeight << 5.0
           << GetPointCount() << m_touchJoint;
        for (const CDoublePoint& p : m_polygon)
            ar << p;
        ar << m_touchPoint;
        return;
    }
    m_index = ar.ReadInt();
    const int32_t type = ar.ReadInt();
    if (!IsCodeInRange(type, BackingType::None, BackingType::Tangential))
        throw CArchiveException(ArchiveError::Format, "Backing type out of range");
    m_type = static_cast<BackingType>(type);
    m_width = ar.ReadDouble("backing width", 0.0, FILE_MAX_BACKING_SIZE);
    m_height = ar.ReadDouble("backing height", 0.0, FILE_MAX_BACKING_SIZE);
    m_unitWeight = ar.ReadFiniteDouble("backing unit weight");
    ar.ReadDouble();
    const int32_t count = ar.ReadInt();
    ar.CheckCount(count, MAX_POLYGON_POINTS, 0);
    m_touchJoint = ar.ReadInt();
    // Points beyond the bytes left mean a record cut short; found before allocating.
    if (static_cast<std::size_t>(count) * 16 > ar.BytesLeft())
        throw CArchiveException(ArchiveError::EndOfFile, "Backing record cut short");
    SetPointCount(count);
    // The polygon and the touch point are rebuilt from the arch.
    for (CDoublePoint& p : m_polygon)
        p = ReadPoint(ar, "backing point", FILE_MAX_FINITE);
    m_touchPoint = ReadPoint(ar, "backing touch point", FILE_MAX_FINITE);
}

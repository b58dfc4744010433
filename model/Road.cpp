// The road: level lines lifted above the bridge profile, the road region, level look-ups for
// the loads and the road record with its legacy groups.
#include "model/Road.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/FileLimits.h"
#include "model/Geometry.h"
#include "model/PointMerge.h"
#include "model/RoadSpline.h"

TOLVAN_IMPLEMENT_SERIAL(CRoad);

namespace {

constexpr double PROFILE_END_EXTENSION = 100.0; // mm added to the profile at each end
constexpr double ONE_POINT_SECOND_X = 10000.0;  // the one-point road's second point, mm
constexpr double ABOVE_TOLERANCE = 0.00001;     // mm a line may dip and still count as above
constexpr double EXTENSION_PER_LEVEL = 0.8;     // end extension per mm of road level
constexpr double MAX_EXTENSION_SLOPE = 2.0;     // steeper ends are not extended
constexpr double SHORTEST_SLOPE_SEGMENT = 1.0;  // mm; shorter end segments have slope 0
constexpr double RECT_SEARCH_START = 1000000.0; // mm
constexpr int32_t LEGACY_GROUPS = 3;
constexpr int64_t MAX_LEGACY_GROUPS = 1000;
constexpr std::size_t POINT_BYTES = 16;

// Compares both coordinates after RoundToInt, so points that differ only by fractions of a
// millimetre count as the same point.
bool SameWholeMillimetre(const CDoublePoint& p, const CDoublePoint& q)
{
    return RoundToInt(p.x) == RoundToInt(q.x) && RoundToInt(p.y) == RoundToInt(q.y);
}

// Slope of p1-p2; 0 when the segment is at most 1 mm long horizontally.
double EndSlope(const CDoublePoint& p1, const CDoublePoint& p2)
{
    // dx keeps its sign and only its size is tested, so the slope comes out right whichever order
    // the points are given in. For example, p1 = (0, 0) and p2 = (10, 2) give 0.2, while p2 =
    // (0.5, 3) gives 0 because 0.5 mm is not over 1.
    const double dx = p2.x - p1.x;
    return std::abs(dx) > SHORTEST_SLOPE_SEGMENT ? (p2.y - p1.y) / dx : 0.0;
}

// Level of a line at x by bisection; at a vertical step the later point's level, beyond the
// ends the end segment extended. An empty line has level 0.
double LevelOnLine(const Polyline& line, double x)
{
    // The bisection below needs lo < hi, so an empty line must leave before it.
    if (line.empty())
        return 0.0;
    std::size_t lo = 0;
    std::size_t hi = line.size() - 1;
    // Bisection: a point with x equal to the search x moves lo, so lo is the last point not right
    // of x. For x = 15 on x values 0, 10, 20: mid = 1 gives lo = 1, and the segment used is 10 to
    // 20. An x beyond either end keeps the first or last two points, so their segment is extended.
    while (hi - lo > 1) {
        const std::size_t mid = (hi + lo) / 2;
        if (line[mid].x > x)
            hi = mid;
        else
            lo = mid;
    }
    double y = 0.0;
    // When InterpolateSegment reports failure, the level of the hi point is returned instead of y.
    return InterpolateSegment(x, line[lo], line[hi], y) ? y : line[hi].y;
}

Polyline LineBetween(const Polyline& line, double a, double b)
{
    // A line of fewer than two points is never passed to GetPolylineBetween; the caller gets an
    // empty polyline.
    return line.size() < 2 ? Polyline() : GetPolylineBetween(a, b, line);
}

bool IsAbove(const Polyline& line, const Polyline& profile, std::size_t i)
{
    // Compares points of the same index, so it relies on the two lists sharing their x values.
    return line[i].y - profile[i].y >= -ABOVE_TOLERANCE;
}

// The neighbour before i for a crossing: points of both lists that coincide with those at i in
// whole millimetres are skipped.
std::size_t PreviousDistinct(const Polyline& line, const Polyline& profile, std::size_t i)
{
    // i must be at least 1. The search walks back past points that coincide in whole millimetres
    // on both lists, so the crossing is taken over a segment of distinct points; it stops at 0 at
    // the latest.
    std::size_t k = i - 1;
    while (k > 0 && SameWholeMillimetre(line[k], line[i]) &&
           SameWholeMillimetre(profile[k], profile[i]))
        --k;
    return k;
}

// Appends the crossing of line k-i with profile k-i when it lies between their x values.
void AppendCrossing(const Polyline& line, const Polyline& profile, std::size_t k, std::size_t i,
                    Polyline& out)
{
    CDoublePoint crossing;
    // The intersection found may lie outside the segment from k to i; such a crossing is dropped
    // by the range test below.
    if (!IntersectLines(line, static_cast<int>(k), static_cast<int>(i), profile,
                        static_cast<int>(k), static_cast<int>(i), crossing))
        return;
    const double lo = std::min(line[k].x, line[i].x);
    const double hi = std::max(line[k].x, line[i].x);
    if (crossing.x >= lo && crossing.x <= hi)
        out.push_back(crossing);
}

// The upper envelope of a line and a profile sharing their x values, crossings inserted.
void RaiseLineAboveProfile(Polyline& line, const Polyline& profile)
{
    // Lists of different sizes cannot be paired point by point, so the line is left as it is.
    if (line.size() != profile.size())
        return;
    Polyline raised;
    // Each point is kept once, with at most one crossing before it.
    raised.reserve(2 * line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const bool above = IsAbove(line, profile, i);
        // A crossing is added only where the line passes from above the profile to below it, or
        // back, between i-1 and i. Example: line (0,5),(10,5) and profile (0,0),(10,10): the
        // crossing (5,5) is appended, then the profile's (10,10).
        if (i > 0 && IsAbove(line, profile, i - 1) != above)
            AppendCrossing(line, profile, PreviousDistinct(line, profile, i), i, raised);
        raised.push_back(above ? line[i] : profile[i]);
    }
    line = MergeSameMillimetre(raised);
}

// Angle of p seen from c, in [0, 2 pi).
double FullTurnAngle(const CDoublePoint& p, const CDoublePoint& c)
{
    const double twoPi = 2.0 * std::numbers::pi;
    // atan2 returns an angle in (-pi, pi]. Adding 2 pi and taking fmod maps it into [0, 2 pi), so
    // -pi/2 becomes 3pi/2.
    return std::fmod(std::atan2(p.y - c.y, p.x - c.x) + twoPi, twoPi);
}

// 2s + 2 points of the arc from x0 - step to x1 + step; level 0 beyond the circle.
Polyline SampleCircle(const CDoublePoint& c, double r, double sigma, double x0, double x1, int s)
{
    // The step puts sample 0 at x0 and sample 2s-1 at x1, with one extra sample beyond each end.
    // For s = 2, x0 = 0 and x1 = 30 the step is 10, giving x = -10, 0, 10, 20, 30, 40.
    const double step = (x1 - x0) / (2.0 * s - 1.0);
    Polyline samples;
    samples.reserve(2 * static_cast<std::size_t>(s) + 2);
    for (int i = -1; i <= 2 * s; ++i) {
        const double x = x0 + i * step;
        double y = 0.0;
        // std::max guards against a tiny negative root at the circle's edge; sigma picks the upper
        // or the lower half.
        if (x >= c.x - r && x <= c.x + r)
            y = c.y + sigma * std::sqrt(std::max(0.0, r * r - (x - c.x) * (x - c.x)));
        samples.emplace_back(x, y);
    }
    return samples;
}

void PrependAlongSlope(Polyline& line, double x, double slope)
{
    // The new point continues the first segment back to x. With the front at (100, 50), x = 0 and
    // slope 0.1, the new point is (0, 40).
    if (!line.empty())
        line.insert(line.begin(), CDoublePoint(x, line.front().y - (line.front().x - x) * slope));
}

void AppendAlongSlope(Polyline& line, double x, double slope)
{
    if (!line.empty())
        line.emplace_back(x, line.back().y - (line.back().x - x) * slope);
}

bool SameUserPoints(RoadMethod method, const Polyline& a, const Polyline& b)
{
    if (a.size() != b.size())
        return false;
    // A one-point road uses only its point's level, and Store sets its x to 0. Two empty lists
    // count as equal.
    if (method == RoadMethod::OnePoint)
        return a.empty() || a[0].y == b[0].y;
    return a == b;
}

} // namespace

CRoad::CRoad(RoadMethod method, const Polyline& points, int count, double surfacingDepth,
             double surfacingUnitWeight, double overlayDepth, double overlayUnitWeight)
    : m_method(method),
      m_surfacingDepth(surfacingDepth),
      m_surfacingUnitWeight(surfacingUnitWeight),
      m_overlayDepth(overlayDepth),
      m_overlayUnitWeight(overlayUnitWeight)
{
    // A negative count copies nothing; a count beyond the list's size copies the whole list.
    const std::size_t n = std::min(points.size(), static_cast<std::size_t>(std::max(count, 0)));
    m_points.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
}

// Lines, polygon, rectangle, circle values and arch count are not copied; the arch count stays 0
// until SetArchCount.
CRoad::CRoad(const CRoad& other)
    : CObject(),
      m_method(other.m_method),
      m_surfacingDepth(other.m_surfacingDepth),
      m_surfacingUnitWeight(other.m_surfacingUnitWeight),
      m_overlayDepth(other.m_overlayDepth),
      m_overlayUnitWeight(other.m_overlayUnitWeight),
      m_points(other.m_points),
      m_overlayAsTrack(other.m_overlayAsTrack)
{}

void CRoad::BuildLines(Polyline& profile, CDoublePoint firstExtrados, CDoublePoint lastExtrados,
                       int segmentsPerArch)
{
    // With no lines, ComputeRect returns early and leaves m_rect as it was, while the polygon
    // becomes empty.
    if (profile.empty()) {
        ClearLines();
    } else {
        // The ends are copied before the profile grows, because inserting at the front can
        // reallocate it.
        const CDoublePoint first = profile.front();
        const CDoublePoint last = profile.back();
        profile.insert(profile.begin(), CDoublePoint(first.x - PROFILE_END_EXTENSION, first.y));
        profile.emplace_back(last.x + PROFILE_END_EXTENSION, last.y);
        // Clamping to 1 keeps SampleCircle's divisor 2s-1 and the spline's count-1 at 1 or more.
        BuildByMethod(profile, firstExtrados, lastExtrados, std::max(segmentsPerArch, 1));
    }
    ComputeRect();
    BuildPolygon();
}

void CRoad::BuildByMethod(const Polyline& profile, const CDoublePoint& a, const CDoublePoint& b,
                          int segmentsPerArch)
{
    switch (m_method) {
    case RoadMethod::OnePoint:
        if (m_points.empty())
            return ClearLines();
        // A horizontal line at the point's level; the second point only sets a zero slope.
        return BuildStraightLines(CDoublePoint(0.0, m_points[0].y),
                                  CDoublePoint(ONE_POINT_SECOND_X, m_points[0].y), profile, a, b);
    case RoadMethod::TwoPoint:
        // Equal x values would make BuildStraightLines divide by zero.
        if (m_points.size() < 2 || m_points[0].x == m_points[1].x)
            return ClearLines();
        return BuildStraightLines(m_points[0], m_points[1], profile, a, b);
    case RoadMethod::ThreePoint: return BuildCircularLines(profile, a, b, segmentsPerArch);
    case RoadMethod::MultiPointSpline: return BuildSplineLines(profile, a, b, segmentsPerArch);
    case RoadMethod::MultiPointLinear: return BuildLinesFromPolyline(profile, m_points, a, b);
    default: return; // an unknown method keeps the lines it has
    }
}

void CRoad::BuildStraightLines(const CDoublePoint& p1, const CDoublePoint& p2,
                               const Polyline& profile, const CDoublePoint& a,
                               const CDoublePoint& b)
{
    // Levels are taken at the profile's own x values, so each line can be raised point by point.
    // With p1 = (0, 100) and p2 = (1000, 110), k = 0.01 and the level at x = -100 is 99.
    const double k = (p2.y - p1.y) / (p2.x - p1.x);
    Polyline level;
    level.reserve(profile.size());
    for (const CDoublePoint& p : profile)
        level.emplace_back(p.x, p1.y - (p1.x - p.x) * k);
    // The order matters: the layers are derived from the unraised level first, each is then raised
    // on its own, and the ends are extended from the raised overlay base line.
    SetLayerLines(level);
    RaiseLinesAboveProfile(profile);
    ExtendLinesAtEnds(a, b);
}

void CRoad::BuildCircularLines(const Polyline& profile, const CDoublePoint& a,
                               const CDoublePoint& b, int segmentsPerArch)
{
    // These are reset first, so any failure below leaves centre (0, 0) and radius 0.
    m_circleCentre = CDoublePoint();
    m_circleRadius = 0.0;
    if (m_points.size() < 3)
        return ClearLines();
    const CDoublePoint c = CircleCentreThroughPoints(m_points[0], m_points[1], m_points[2]);
    const double r = std::hypot(m_points[1].x - c.x, m_points[1].y - c.y);
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r))
        return ClearLines(); // collinear points have no circle
    m_circleCentre = c;
    m_circleRadius = r;
    // +1 on a crest (the road on the upper half of the circle), -1 in a sag.
    const bool crest = FullTurnAngle(m_points[0], c) >= FullTurnAngle(m_points[2], c);
    const double sigma = crest ? 1.0 : -1.0;
    // The samples span the profile, which is already widened by 100 mm, plus one step beyond each
    // end.
    BuildLinesFromPolyline(
        profile, SampleCircle(c, r, sigma, profile.front().x, profile.back().x, segmentsPerArch), a,
        b);
}

void CRoad::BuildSplineLines(const Polyline& profile, const CDoublePoint& a, const CDoublePoint& b,
                             int segmentsPerArch)
{
    const RoadSpline spline(m_points);
    if (!spline.IsValid())
        return ClearLines();
    // With segmentsPerArch clamped to 1 or more, count is at least 2, so the step's divisor is at
    // least 1. The samples run from the first user point's x to the last.
    const int count = 2 * segmentsPerArch;
    const double first = m_points.front().x;
    const double step = (m_points.back().x - first) / (count - 1.0);
    Polyline samples;
    samples.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double x = first + i * step;
        samples.emplace_back(x, spline.Evaluate(x));
    }
    BuildLinesFromPolyline(profile, samples, a, b);
}

void CRoad::BuildLinesFromPolyline(const Polyline& profile, const Polyline& road,
                                   const CDoublePoint& a, const CDoublePoint& b)
{
    // Clearing first makes a road of fewer than two points end with empty lines.
    ClearLines();
    if (road.size() < 2)
        return;
    // These slopes carry the road beyond its own ends wherever the profile reaches further.
    const double startSlope = EndSlope(road[0], road[1]);
    const double endSlope = EndSlope(road[road.size() - 2], road.back());
    // Both lists end with the same x values: each gets a point at every x of the other.
    const Polyline level = WithPointsAt(road, profile, startSlope, endSlope);
    // The profile's end levels held.
    const Polyline mergedProfile = WithPointsAt(profile, road, 0.0, 0.0);
    SetLayerLines(level);
    RaiseLinesAboveProfile(mergedProfile);
    ExtendLinesAtEnds(a, b);
}

void CRoad::SetLayerLines(const Polyline& level)
{
    // Depths are offset vertically. A level of 500 with surfacing 100 and overlay 50 gives a
    // lowest line at 400 and a surface at 550.
    ClearLines();
    m_overlayBaseLine = level;
    m_lowestLine.reserve(level.size());
    m_surfaceLine.reserve(level.size());
    for (const CDoublePoint& p : level) {
        m_lowestLine.emplace_back(p.x, p.y - m_surfacingDepth);
        m_surfaceLine.emplace_back(p.x, p.y + m_overlayDepth);
    }
}

void CRoad::RaiseLinesAboveProfile(const Polyline& profile)
{
    // Each line is raised separately, so the three may get different crossings and different point
    // counts.
    RaiseLineAboveProfile(m_overlayBaseLine, profile);
    RaiseLineAboveProfile(m_lowestLine, profile);
    RaiseLineAboveProfile(m_surfaceLine, profile);
}

// Each end reaches 0.8 times the road level beyond the arches' end point, along the overlay
// base line's end slope.
void CRoad::ExtendLinesAtEnds(const CDoublePoint& a, const CDoublePoint& b)
{
    // base refers to m_overlayBaseLine itself, so the end test below sees the line after its start
    // has been extended.
    const Polyline& base = m_overlayBaseLine;
    double v = 0.0;
    if (base.size() < 2 || !Interpolate(a.x, base, v))
        return;
    // With a road level v = 2000 at a.x = 500, x0 = 500 - 0.8 * 2000 = -1100.
    const double x0 = a.x - EXTENSION_PER_LEVEL * v;
    const double startSlope = EndSlope(base[0], base[1]);
    // All three lines get the same x0 and slope, each starting from its own first level; a steep
    // end, or a line already reaching x0, is left alone.
    if (base.front().x > x0 && std::abs(startSlope) < MAX_EXTENSION_SLOPE) {
        for (Polyline* line : {&m_surfaceLine, &m_overlayBaseLine, &m_lowestLine})
            PrependAlongSlope(*line, x0, startSlope);
    }
    if (!Interpolate(b.x, base, v))
        return;
    const double x1 = b.x + EXTENSION_PER_LEVEL * v;
    const double endSlope = EndSlope(base[base.size() - 2], base.back());
    if (base.back().x < x1 && std::abs(endSlope) < MAX_EXTENSION_SLOPE) {
        for (Polyline* line : {&m_surfaceLine, &m_overlayBaseLine, &m_lowestLine})
            AppendAlongSlope(*line, x1, endSlope);
    }
}

void CRoad::ClearLines()
{
    m_surfaceLine.clear();
    m_overlayBaseLine.clear();
    m_lowestLine.clear();
}

void CRoad::ComputeRect()
{
    if (m_lowestLine.empty())
        return;
    // These start values are the bounds for the minimum and maximum searches below.
    double low = RECT_SEARCH_START;
    for (const CDoublePoint& p : m_lowestLine)
        low = std::min(low, p.y);
    double high = -RECT_SEARCH_START;
    for (const CDoublePoint& p : m_surfaceLine)
        high = std::max(high, p.y);
    // top holds the lowest level and bottom the highest, both taken by TruncateToInt.
    m_rect.left = TruncateToInt(m_lowestLine.front().x);
    m_rect.top = TruncateToInt(low);
    m_rect.right = TruncateToInt(m_lowestLine.back().x);
    m_rect.bottom = TruncateToInt(high);
}

void CRoad::BuildPolygon()
{
    // The surface goes left to right and the lowest line right to left, so the points run once
    // around the road region.
    m_polygon.clear();
    m_polygon.reserve(m_surfaceLine.size() + m_lowestLine.size());
    for (const CDoublePoint& p : m_surfaceLine)
        m_polygon.push_back(CPoint{RoundToInt(p.x), RoundToInt(p.y)});
    for (auto it = m_lowestLine.rbegin(); it != m_lowestLine.rend(); ++it)
        m_polygon.push_back(CPoint{RoundToInt(it->x), RoundToInt(it->y)});
}

double CRoad::GetSurfaceLevel(double x) const
{
    return LevelOnLine(m_surfaceLine, x);
}

double CRoad::GetOverlayBaseLevel(double x) const
{
    return LevelOnLine(m_overlayBaseLine, x);
}

double CRoad::GetSurfacingBaseLevel(double x) const
{
    return LevelOnLine(m_lowestLine, x);
}

double CRoad::GetRunningLevel(double x) const
{
    return LevelOnLine(m_overlayAsTrack ? m_overlayBaseLine : m_surfaceLine, x);
}

CDoublePoint CRoad::GetPointAt(double x, int offset) const
{
    // offset is an int and is added to the running level.
    return CDoublePoint(x, GetRunningLevel(x) + offset);
}

Polyline CRoad::GetSurfaceLineBetween(double a, double b) const
{
    return LineBetween(m_surfaceLine, a, b);
}

Polyline CRoad::GetOverlayBaseLineBetween(double a, double b) const
{
    return LineBetween(m_overlayBaseLine, a, b);
}

Polyline CRoad::GetLowestLineBetween(double a, double b) const
{
    return LineBetween(m_lowestLine, a, b);
}

bool CRoad::operator!=(const CRoad& other) const
{
    // Only the input values are compared; the lines, rectangle and polygon derived from them are
    // not.
    const bool same = m_method == other.m_method && m_overlayAsTrack == other.m_overlayAsTrack &&
                      m_surfacingDepth == other.m_surfacingDepth &&
                      m_surfacingUnitWeight == other.m_surfacingUnitWeight &&
                      m_overlayDepth == other.m_overlayDepth &&
                      m_overlayUnitWeight == other.m_overlayUnitWeight &&
                      SameUserPoints(m_method, m_points, other.m_points);
    return !same;
}

void CRoad::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CRoad::Store(CArchive& ar)
{
    // This changes the road's own point, which is why storing is not const.
    if (m_method == RoadMethod::OnePoint && m_points.size() == 1)
        m_points[0].x = 0.0;
    // Record layout: two zero doubles, arch count, group count, method code; then the four layer
    // values; a zero double, the point count and a zero int; the points; then the legacy groups.
    // Load reads in this same order.
    ar << 0.0 << 0.0 << static_cast<int32_t>(m_archCount) << LEGACY_GROUPS
       << static_cast<int32_t>(m_method);
    ar << m_surfacingDepth << m_surfacingUnitWeight << m_overlayDepth << m_overlayUnitWeight;
    ar << 0.0 << static_cast<int32_t>(m_points.size()) << int32_t{0};
    for (const CDoublePoint& p : m_points)
        ar << p;
    // Each dummy group holds (g, g) three times when there is an overlay, else twice. Load decides
    // the same way from the overlay depth it has just read.
    const int pointsPerGroup = HasOverlay() ? 3 : 2;
    for (int g = 0; g < LEGACY_GROUPS; ++g) {
        for (int i = 0; i < pointsPerGroup; ++i)
            ar << CDoublePoint(g, g);
    }
}

void CRoad::Load(CArchive& ar)
{
    ar.ReadDouble();
    ar.ReadDouble();
    ar.ReadInt(); // the number of arches, known to the structure
    const int32_t groups = ar.ReadInt();
    const int32_t method = ar.ReadInt();
    // Fields are assigned as they are read, so a throw after this point can leave the earlier
    // layer values replaced.
    if (!IsCodeInRange(method, RoadMethod::OnePoint, RoadMethod::MultiPointLinear))
        throw CArchiveException(ArchiveError::Format, "road method out of range");
    m_surfacingDepth = ar.ReadDouble("road surfacing depth", 0.0, FILE_MAX_LENGTH);
    m_surfacingUnitWeight = ar.ReadFiniteDouble("road surfacing unit weight");
    m_overlayDepth = ar.ReadDouble("road overlay depth", 0.0, FILE_MAX_LENGTH);
    m_overlayUnitWeight = ar.ReadFiniteDouble("road overlay unit weight");
    m_method = static_cast<RoadMethod>(method);
    ar.ReadDouble();
    const int32_t count = ar.ReadInt();
    // The count is checked against MAX_POINTS before m_points is resized from it.
    ar.CheckCount(count, CRoad::MAX_POINTS, POINT_BYTES);
    ar.ReadInt();
    m_points.resize(static_cast<std::size_t>(count));
    for (CDoublePoint& p : m_points)
        p = ReadPoint(ar, "road point", FILE_MAX_COORDINATE);
    // The group count read at the start is used only here, once m_overlayDepth is known, because
    // that depth fixes how many points each group holds.
    SkipLegacyGroups(ar, groups);
}

void CRoad::SkipLegacyGroups(CArchive& ar, int32_t groups)
{
    ar.CheckCount(groups, MAX_LEGACY_GROUPS, 0);
    // Each read point is discarded.
    const int pointsPerGroup = HasOverlay() ? 3 : 2;
    for (int32_t g = 0; g < groups; ++g) {
        for (int i = 0; i < pointsPerGroup; ++i) {
            CDoublePoint discarded;
            ar >> discarded;
        }
    }
}

CArchive& operator>>(CArchive& ar, std::unique_ptr<CRoad>& road)
{
    // Assigning the result destroys any road the pointer held before.
    road = ar.ReadObject<CRoad>();
    return ar;
}

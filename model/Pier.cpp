// Pier outline, per-level layout, hit polygon, equality and record.
#include "model/Pier.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "model/FileLimits.h"
#include "model/Geometry.h"

TOLVAN_IMPLEMENT_SERIAL(CPier);

namespace {

CDoublePoint Midpoint(const CDoublePoint& a, const CDoublePoint& b)
{
    return CDoublePoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

void Reallocate(std::vector<double>& values, std::size_t count)
{
    values.assign(count, 0.0);
}

} // namespace

CPier::CPier() = default;

// Only m_batter is declared in CPier. The other four come from the base class, so they are
// assigned in the body.
CPier::CPier(double baseLevel, double topThickness, int batter, double unitWeight, double strength)
    : m_batter(batter)
{
    m_baseLevel = baseLevel;
    m_thickness = topThickness;
    m_unitWeight = unitWeight;
    m_strength = strength;
}

CPier::CPier(const CPier& other)
    : CPier(other.m_baseLevel, other.m_thickness, other.m_batter, other.m_unitWeight,
            other.m_strength)
{
    // The five-argument constructor leaves the corners at their defaults, so they are copied here.
    // The index and the sound-neighbour flag keep their defaults.
    m_leftTopCorner = other.m_leftTopCorner;
    m_rightTopCorner = other.m_rightTopCorner;
}

void CPier::SetSegmentCount(int levels)
{
    if (levels < 0)
        throw std::invalid_argument("A pier cannot have a negative number of levels.");
    // An unchanged count keeps the arrays and their values, so a rebuild with the same number of
    // levels does not zero the weights or forces.
    if (levels == m_levels)
        return;
    m_levels = levels;
    const std::size_t count = static_cast<std::size_t>(levels) + 1;
    PierLevelValues& v = m_levelValues;
    for (std::vector<double>* a : {&v.level, &v.width, &v.area, &v.horizontalLoad, &v.weight, &v.h,
                                   &v.v, &v.m, &v.eccentricity, &v.edgeDistance})
        Reallocate(*a, count);
    m_levelOutline.assign(2 * count, CDoublePoint());
    m_zoneOutline.assign(2 * count, CDoublePoint());
}

void CPier::BuildGeometry(const CDoublePoint& leftIntrados, const CDoublePoint& leftExtrados,
                          const CDoublePoint& rightIntrados, const CDoublePoint& rightExtrados)
{
    const double top = std::min(leftIntrados.y, rightIntrados.y);
    m_leftTopCorner = CDoublePoint(leftIntrados.x, top);
    m_rightTopCorner = CDoublePoint(rightIntrados.x, top);
    m_topCentre = Midpoint(m_leftTopCorner, m_rightTopCorner);
    // The count must be set before BuildLevels, which indexes the arrays and outlines that
    // SetSegmentCount sizes. BuildHitPolygon reads m_outline, so it runs after BuildOutline.
    SetSegmentCount(LevelsBetween(leftIntrados, rightIntrados));
    BuildOutline(leftIntrados, leftExtrados, rightIntrados, rightExtrados, top);
    m_referencePoint = Midpoint(leftExtrados, rightExtrados);
    BuildExtent(leftExtrados, rightIntrados, top);
    BuildLevels(top);
    BuildHitPolygon();
}

// The top lies at the lower springing.
int CPier::LevelsBetween(const CDoublePoint& leftIntrados, const CDoublePoint& rightIntrados) const
{
    const double top = std::min(leftIntrados.y, rightIntrados.y);
    // Springings at 8000 and 7600 over a base at 2000 give 5600 / 500 = 11.2, so 11 levels. A top
    // at or below the base still gives 1, which keeps the division in BuildLevels nonzero.
    return std::max(1, TruncateToInt((top - m_baseLevel) / LEVEL_STEP));
}

// p1, p2: intrados and extrados of the left arch's right springing; p3, p4: those of the
// right arch's left springing. A batter of 1 in n leans both faces outwards towards the base.
void CPier::BuildOutline(const CDoublePoint& p1, const CDoublePoint& p2, const CDoublePoint& p3,
                         const CDoublePoint& p4, double top)
{
    double leftLean = 0.0;
    double rightLean = 0.0;
    if (m_batter > 0) {
        // Each lean is measured from its own springing's intrados height: p1.y 6000, base 2000 and
        // batter 10 move the left base corner out by 400.
        leftLean = (p1.y - m_baseLevel) / m_batter;
        rightLean = (p3.y - m_baseLevel) / m_batter;
    }
    m_outline = {CDoublePoint(p1.x - leftLean, m_baseLevel),
                 CDoublePoint(p3.x + rightLean, m_baseLevel),
                 CDoublePoint(p3.x, top),
                 p3,
                 p4,
                 p2,
                 p1,
                 CDoublePoint(p1.x, top)};
}

void CPier::BuildExtent(const CDoublePoint& p2, const CDoublePoint& p3, double top)
{
    m_extent = CRect{TruncateToInt(p2.x), TruncateToInt(top), TruncateToInt(p3.x),
                     TruncateToInt(m_baseLevel)};
    m_extent.Normalize();
}

// Level i runs down from the top in steps of h; widths in metres grow by both faces' lean.
void CPier::BuildLevels(double top)
{
    const int count = m_levels;
    // In metres: 11 levels from 7600 down to 2000 give h = 5.6 / 11 ≈ 0.509.
    m_levelHeight = (top - m_baseLevel) * 0.001 / count;
    const double h = m_levelHeight;
    // w is the width gained over one level by both faces together, in metres; a batter of 10 and
    // an h of 0.5 give 0.1.
    const double w = m_batter > 0 ? 2.0 * h / m_batter : 0.0;
    PierLevelValues& v = m_levelValues;
    for (int i = 0; i <= count; ++i) {
        const double y = top - i * h * 1000.0;
        const double lean = i * 0.5 * w * 1000.0;
        // The width is taken at the level's mid-height: level 0 with w 0.1 and a 600 mm top is
        // 0.05 + 0.6 = 0.65 m.
        v.width[i] = (i + 0.5) * w + m_thickness * 0.001;
        v.area[i] = v.width[i] * h;
        v.level[i] = y;
        v.horizontalLoad[i] = 0.0;
        m_levelOutline[i] = CDoublePoint(m_leftTopCorner.x - lean, y);
        // The right face fills the array from its end. With 2 levels the left face takes entries 0
        // to 2 going down, and the right face takes 5 down to 3.
        m_levelOutline[2 * count + 1 - i] = CDoublePoint(m_rightTopCorner.x + lean, y);
    }
}

void CPier::BuildHitPolygon()
{
    for (int k = 0; k < HIT_POINTS; ++k)
        m_hitPolygon[k] = CPoint{RoundToInt(m_outline[k].x), RoundToInt(m_outline[k].y)};
}

bool CPier::operator!=(const CPier& other) const
{
    // Geometry, index, flags and check results are left out, so piers with the same inputs compare
    // equal before any rebuild.
    return !(m_unitWeight == other.m_unitWeight && m_strength == other.m_strength &&
             m_baseLevel == other.m_baseLevel && m_thickness == other.m_thickness &&
             m_batter == other.m_batter);
}

void CPier::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_index << m_unitWeight << m_strength << m_baseLevel
           << std::min(m_outline[2].y, m_outline[5].y) << m_thickness << m_batter << m_levels
           << m_leftTopCorner << m_rightTopCorner;
        for (int k = 0; k < HIT_POINTS; ++k)
            ar << m_outline[k];
        return;
    }
    // The stored index, the fifth value and the level count are read and dropped. m_index keeps
    // its current value, and the levels come from BuildGeometry.
    ar.ReadInt();
    m_unitWeight = ar.ReadFiniteDouble("pier unit weight");
    m_strength = ar.ReadFiniteDouble("pier strength");
    m_baseLevel = ar.ReadDouble("pier base level", -FILE_MAX_COORDINATE, FILE_MAX_COORDINATE);
    ar.ReadDouble();
    m_thickness = ar.ReadDouble("pier top thickness", 0.0, FILE_MAX_LENGTH);
    // The batter is read without a range. The build treats any value of 0 or less as vertical
    // faces.
    m_batter = ar.ReadInt();
    ar.ReadInt();
    // The corners are rebuilt from the arches.
    m_leftTopCorner = ReadPoint(ar, "pier top corner", FILE_MAX_FINITE);
    m_rightTopCorner = ReadPoint(ar, "pier top corner", FILE_MAX_FINITE);
    // The outline is rebuilt from the arches; the stored one is skipped.
    CDoublePoint ignored;
    // Exactly HIT_POINTS points are read, the same number the writer stores, so the stream stays
    // aligned for what follows.
    for (int k = 0; k < HIT_POINTS; ++k)
        ar >> ignored;
}

// Envelope of thrust lines: merge rules, band polygon and the (discarded) stored form.
#include "model/Envelope.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/Geometry.h"
#include "model/ThrustLine.h"

TOLVAN_IMPLEMENT_SERIAL(CEnvelope);

namespace {

constexpr double kInRing = 0.0;
constexpr double kInBacking = 1.0;

CDoublePoint Rounded(const CDoublePoint& p)
{
    return CDoublePoint(RoundToInt(p.x), RoundToInt(p.y));
}

// Point of one band edge at joint j: along the joint from I in the ring, above E in a backing.
CDoublePoint EdgePoint(double value, double mark, const CDoublePoint& e, const CDoublePoint& i)
{
    if (mark != kInRing)
        return CDoublePoint(e.x, e.y + value * 1000.0);
    const double dx = e.x - i.x;
    const double dy = e.y - i.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0)
        return CDoublePoint(std::trunc(i.x), std::trunc(i.y));
    return CDoublePoint(std::trunc(i.x + value * 1000.0 * dx / length),
                        std::trunc(i.y + value * 1000.0 * dy / length));
}

} // namespace

void CEnvelope::Clear()
{
    m_upper.clear();
    m_lower.clear();
    m_lowerInBacking.clear();
    m_upperInBacking.clear();
}

void CEnvelope::Reset()
{
    Clear();
    m_valid = 1;
}

void CEnvelope::AddThrustLine(const CThrustLine& line, ThrustResult finalResult)
{
    if (finalResult != ThrustResult::OK) {
        m_valid = 0;
        return;
    }
    // A line of another joint count starts the envelope afresh; a failure met since the last
    // reset keeps it invalid.
    const std::size_t joints = line.GetUpperLimits().size();
    if (m_upper.size() != joints)
        Clear();
    if (m_upper.empty()) {
        StartFrom(line);
        return;
    }
    for (std::size_t j = 0; j < joints; ++j)
        MergeJoint(line, j);
}

void CEnvelope::ResetTo(const CThrustLine& line, ThrustResult finalResult)
{
    Reset();
    AddThrustLine(line, finalResult);
}

void CEnvelope::StartFrom(const CThrustLine& line)
{
    const std::size_t joints = line.GetUpperLimits().size();
    m_upper.resize(joints);
    m_lower.resize(joints);
    m_lowerInBacking.resize(joints);
    m_upperInBacking.resize(joints);
    for (std::size_t j = 0; j < joints; ++j) {
        const bool inBacking = line.GetBackingFlags()[j] != 0;
        m_upper[j] = inBacking ? line.GetBackingUpperLimits()[j] : line.GetUpperLimits()[j];
        m_lower[j] = inBacking ? line.GetBackingLowerLimits()[j] : line.GetLowerLimits()[j];
        m_upperInBacking[j] = inBacking ? kInBacking : kInRing;
        m_lowerInBacking[j] = m_upperInBacking[j];
    }
}

// An upper edge in the backing outranks one in the ring; a lower edge in the ring outranks
// one in the backing.
void CEnvelope::MergeJoint(const CThrustLine& line, std::size_t j)
{
    if (line.GetBackingFlags()[j] == 0) {
        if (m_upperInBacking[j] == kInRing)
            m_upper[j] = std::max(m_upper[j], line.GetUpperLimits()[j]);
        if (m_lowerInBacking[j] == kInRing) {
            m_lower[j] = std::min(m_lower[j], line.GetLowerLimits()[j]);
        } else {
            m_lowerInBacking[j] = kInRing;
            m_lower[j] = line.GetLowerLimits()[j];
        }
        return;
    }
    if (m_upperInBacking[j] == kInRing) {
        m_upperInBacking[j] = kInBacking;
        m_upper[j] = line.GetBackingUpperLimits()[j];
    } else {
        m_upper[j] = std::max(m_upper[j], line.GetBackingUpperLimits()[j]);
    }
    if (m_lowerInBacking[j] != kInRing)
        m_lower[j] = std::min(m_lower[j], line.GetBackingLowerLimits()[j]);
}

void CEnvelope::GetBandPolygon(std::vector<CPoint>& out, const Polyline& E, const Polyline& I,
                               int count, double xLeft, double xRight) const
{
    out.clear();
    const std::size_t joints = m_upper.size();
    if (m_valid == 0 || joints == 0 || count < 0 || static_cast<std::size_t>(count) != joints ||
        E.size() < joints || I.size() < joints)
        return;
    Polyline top;
    Polyline bottom;
    for (std::size_t j = 0; j < joints; ++j) {
        top.push_back(EdgePoint(m_upper[j], m_upperInBacking[j], E[j], I[j]));
        bottom.push_back(EdgePoint(m_lower[j], m_lowerInBacking[j], E[j], I[j]));
    }
    const std::size_t last = joints - 1;
    // A band whose upper edge lies in the backing at a springing closes through E there.
    if (m_lowerInBacking[0] == kInRing && m_upperInBacking[0] != kInRing)
        bottom.insert(bottom.begin(), Rounded(E[0]));
    if (m_lowerInBacking[last] == kInRing && m_upperInBacking[last] != kInRing)
        bottom.push_back(Rounded(E[last]));
    bottom.insert(bottom.begin(), top.front());
    bottom.push_back(top.back());
    top = ClipPolyline(top, xLeft, xRight);
    bottom = ClipPolyline(bottom, xLeft, xRight);
    for (const CDoublePoint& p : top)
        out.push_back(CPoint{RoundToInt(p.x), RoundToInt(p.y)});
    for (auto it = bottom.rbegin(); it != bottom.rend(); ++it)
        out.push_back(CPoint{RoundToInt(it->x), RoundToInt(it->y)});
}

void CEnvelope::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(static_cast<int64_t>(m_upper.size()) - 1);
        for (std::size_t j = 0; j < m_upper.size(); ++j)
            ar << m_upper[j] << m_lower[j];
        return;
    }
    const int64_t joints = static_cast<int64_t>(ar.ReadInt()) + 1;
    ar.CheckCount(joints, std::numeric_limits<int32_t>::max(), 2 * sizeof(double));
    for (int64_t j = 0; j < joints; ++j) {
        ar.ReadDouble();
        ar.ReadDouble();
    }
}

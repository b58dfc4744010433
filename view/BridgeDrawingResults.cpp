// The assessment's results in the bridge drawing: the compressed zones, the thrust's exits
// from the ring and the piers, the force vectors, the hinges and the stress indicators.
#include <algorithm>
#include <limits>

#include "model/Arch.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "view/BridgeDrawing.h"

using namespace bridge_drawing;

namespace {

CDoublePoint Midpoint(const CDoublePoint& a, const CDoublePoint& b)
{
    return CDoublePoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

} // namespace

double CBridgeDrawing::BaseCornerX(const CArch& arch, int side) const
{
    const CBacking* backing = arch.GetBacking(side);
    if (!backing)
        return side == 0 ? std::numeric_limits<double>::lowest()
                         : std::numeric_limits<double>::max();
    return backing->GetBaseCorner().x;
}

void CBridgeDrawing::DrawZoneBand(const CThrustLine& line, double a, double b, const DlPen& outline)
{
    // An empty upper zone line draws nothing, even if there is a lower one.
    if (line.GetUpperZoneLine().empty())
        return;
    Polyline polygon = ClipPolyline(line.GetUpperZoneLine(), a, b);
    const Polyline lower = ClipPolyline(line.GetLowerZoneLine(), a, b);
    // The upper line clipped to [a, b] followed by the clipped lower line in reverse closes the
    // band.
    polygon.insert(polygon.end(), lower.rbegin(), lower.rend());
    if (polygon.empty())
        return;
    m_out.AddPolygon(Dev(polygon), outline, DlBrush::Make(DlBrushStyle::Solid, kZoneOrange));
}

void CBridgeDrawing::DrawThrustExits(int archIndex, const Polyline& upperZoneLine)
{
    DrawProfileExits(archIndex, upperZoneLine);
    DrawIntradosExits(*m_structure.GetArch(archIndex));
}

// The parts of the top outline over the arch that the compressed zone rises above.
void CBridgeDrawing::DrawProfileExits(int archIndex, const Polyline& U)
{
    const DlPen& pen = m_pens.thrust;
    // The top outline over the arch, against which the zone line is tested at each vertex.
    const Polyline A = m_structure.GetArchProfile(archIndex, false);
    const int count = static_cast<int>(A.size());
    int m = 0;
    for (int k = 0; k < count; ++k) {
        double y = 0.0;
        int lo = 0;
        int hi = 0;
        // A vertex counts only when the zone line's height there can be interpolated.
        if (!InterpolateEx(A[k].x, U, y, lo, hi))
            continue;
        // A zone above the profile at vertex k, after rounding and with both zone indices not −1,
        // marks both profile segments that meet there.
        if (RoundToInt(y) > RoundToInt(A[k].y) && lo != -1 && hi != -1) {
            if (k > 0)
                Line(A[k - 1], A[k], pen);
            if (k < count - 1)
                Line(A[k], A[k + 1], pen);
        } else if (k > 0 && m >= 0 && lo != -1 && ZoneRisesAboveProfile(U, A, m, lo)) {
            Line(A[k - 1], A[k], pen);
        }
        m = hi;
    }
}

bool CBridgeDrawing::ZoneRisesAboveProfile(const Polyline& U, const Polyline& A, int from,
                                           int to) const
{
    // The range is also cut at the end of U.
    for (int j = from; j <= to && j < static_cast<int>(U.size()); ++j) {
        double level = 0.0;
        int lo = 0;
        int hi = 0;
        if (InterpolateEx(U[j].x, A, level, lo, hi) && RoundToInt(U[j].y) > RoundToInt(level))
            return true;
    }
    return false;
}

// The parts of the effective intrados that the compressed zone drops below.
void CBridgeDrawing::DrawIntradosExits(const CArch& arch)
{
    const DlPen& pen = m_pens.thrust;
    const Polyline& I = arch.GetEffectiveIntrados();
    // Lower limits are indexed like the effective intrados joints. A joint counts when its limit,
    // scaled by 1000 and rounded, is negative.
    const std::vector<double>& lower = arch.GetFinal().line.GetLowerLimits();
    const std::size_t n = I.size() - 1;
    for (std::size_t j = 0; j <= n && j < lower.size(); ++j) {
        if (RoundToInt(lower[j] * 1000.0) >= 0)
            continue;
        if (j > 0)
            Line(I[j - 1], I[j], pen);
        if (j < n)
            Line(I[j], I[j + 1], pen);
    }
}

void CBridgeDrawing::DrawForceVectors(const Polyline& forceVectorEnds, const Polyline& extrados,
                                      const DlPen& pen)
{
    if (forceVectorEnds.empty())
        return;
    // Each vector starts at the midpoint of an extrados segment. Their count is held to both the
    // ends given and the segments available.
    const std::size_t segments = std::min(forceVectorEnds.size(), extrados.size() - 1);
    for (std::size_t j = 0; j < segments; ++j) {
        const CDoublePoint mid = Midpoint(extrados[j], extrados[j + 1]);
        m_out.AddLine(Dev(Truncate(mid.x), Truncate(mid.y)), Dev(forceVectorEnds[j]), pen);
    }
}

void CBridgeDrawing::DrawHinges(const CArch& arch)
{
    if (!arch.HasGeometry())
        return;
    // The hinge circles' radius is a quarter of the crown thickness: 400 mm gives 100 mm.
    const double r = arch.GetCrownThickness() / 4.0;
    auto circle = [&](int h, const DlPen& pen) {
        const CDoublePoint& c = arch.GetHinge(h).GetPoint();
        m_out.AddEllipse(Dev(Truncate(c.x - r), Truncate(c.y - r)),
                         Dev(Truncate(c.x + r), Truncate(c.y + r)), pen, DlBrush::Hollow());
    };
    // Hinges 0 to 2 are always drawn in black. Hinge 3 is drawn in red when passive pressure is
    // active on side 1, and hinge 4 when it is active on side 0.
    for (int h = 0; h < 3; ++h)
        circle(h, m_pens.black);
    if (arch.GetPassiveActive(1))
        circle(3, m_pens.red);
    if (arch.GetPassiveActive(0))
        circle(4, m_pens.red);
}

void CBridgeDrawing::DrawStressIndicators(const CArch& arch)
{
    const std::vector<CPoint>& blocks = arch.GetStressBlocks();
    const DlBrush brush = DlBrush::Make(DlBrushStyle::Solid, kStressBlue);
    // The corners come in groups of four, one quadrilateral each; a trailing group of fewer than
    // four is skipped.
    for (std::size_t j = 0; j + 4 <= blocks.size(); j += 4) {
        std::vector<CPoint> quad;
        for (std::size_t k = j; k < j + 4; ++k)
            quad.push_back(Dev(blocks[k].x, blocks[k].y));
        m_out.AddPolygon(std::move(quad), m_pens.stress, brush);
    }
}

void CBridgeDrawing::DrawPierZone(const CPier& pier)
{
    const std::vector<CDoublePoint>& zone = pier.GetZoneOutline();
    if (zone.empty())
        return;
    m_out.AddPolygon(Dev(zone), m_pens.red, DlBrush::Make(DlBrushStyle::Solid, kZoneOrange));
}

void CBridgeDrawing::DrawPierThrustExits(int pierIndex)
{
    const CPier& pier = m_structure.GetPier(pierIndex);
    const std::vector<CDoublePoint>& Q = pier.GetLevelOutline();
    const std::vector<CDoublePoint>& Z = pier.GetZoneOutline();
    // Q and Z are split at the same half: the first half is the left face and the second the
    // right.
    const int c = static_cast<int>(std::min(Q.size(), Z.size()));
    const int h = c / 2;
    const DlPen& pen = m_pens.thrust;
    for (int i = 0; i < c; ++i) {
        const bool leftFace = i < h;
        const int q = RoundToInt(Q[i].x);
        const int z = RoundToInt(Z[i].x);
        // A point exits when the zone lies outside the level outline: z < q on the left face, z >
        // q on the right.
        if (leftFace ? !(q > z) : !(z > q))
            continue;
        const int first = leftFace ? 0 : h;
        const int last = leftFace ? h - 1 : c - 1;
        // The segments drawn stay within the point's own face, so a left point never joins a right
        // one.
        if (i > first)
            Line(Q[i], Q[i - 1], pen);
        if (i < last)
            Line(Q[i], Q[i + 1], pen);
    }
}

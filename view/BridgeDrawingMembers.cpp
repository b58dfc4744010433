// The structure's members in the bridge drawing: backings, rings, abutments, piers and the
// road.
#include <algorithm>

#include "model/Arch.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "view/BridgeDrawing.h"
#include "view/DiagonalHatch.h"

namespace {

constexpr int kCrossHalf = 30;        // mm, half the size of a point cross
constexpr double kHatchSpacing = 8.0; // screen pixels between the backings' hatch lines

} // namespace

// Each backing hatched with grey lines and outlined, as a hatch brush fills and outlines it.
void CBridgeDrawing::DrawBackings()
{
    // The spacing is in device pixels and at least 1. On a 600 dpi printer, 8 screen pixels become
    // 8 · 600 / 96 = 50.
    const int spacing = std::max(1, RoundToInt(m_device.FromScreenPixels(kHatchSpacing)));
    // Each arch has two backings: k / 2 picks the arch and k % 2 the side. For example, k = 5 is
    // arch 2, side 1.
    for (int k = 0; k < 2 * m_structure.GetArchCount(); ++k) {
        if (!m_structure.GetArch(k / 2)->HasGeometry())
            continue;
        const CBacking* backing = m_structure.GetArch(k / 2)->GetBacking(k % 2);
        if (!backing || backing->GetType() == BackingType::None)
            continue;
        // The structure takes the combined index k, not the arch and side.
        const Polyline polygon = m_structure.GetBackingPolygon(k);
        if (polygon.empty())
            continue;
        std::vector<CPoint> points = Dev(polygon);
        // The hatch lines are drawn first and the outline over them, both in grey.
        for (const HatchLine& line : DiagonalHatchLines(points, spacing))
            m_out.AddLine(line.from, line.to, m_pens.grey);
        m_out.AddPolygon(std::move(points), m_pens.grey, DlBrush::Hollow());
    }
}

void CBridgeDrawing::DrawRing(int i)
{
    const CArch& arch = *m_structure.GetArch(i);
    if (!arch.HasGeometry())
        return;
    // The ring's lines come first, then its name and status texts, then the optional overlays on
    // top.
    DrawRingLines(arch);
    DrawRingTexts(i, arch);
    if (!PropertySheetOpen() && m_scene.passivePressureShown)
        DrawPassiveLabels(i, arch);
    // The extrados outline is dotted; it is drawn after the texts and before the segment lines and
    // crosses.
    m_out.AddPolyline(Dev(arch.GetExtradosOutline()), m_pens.blackDotted);
    if (m_scene.flags.archSegments)
        DrawSegmentLines(arch);
    if (arch.GetShape() == ArchShape::TrueShape && m_scene.flags.trueShapePoints)
        DrawTrueShapeCrosses(arch);
}

void CBridgeDrawing::DrawRingLines(const CArch& arch)
{
    const Polyline& N = arch.GetIntrados();
    const Polyline& E = arch.GetExtrados();
    // The effective intrados is dotted and the intrados solid. The two end joints close the ring,
    // so N and E must not be empty.
    m_out.AddPolyline(Dev(arch.GetEffectiveIntrados()), m_pens.blackDotted);
    m_out.AddPolyline(Dev(N), m_pens.black);
    Line(N.front(), E.front(), m_pens.black);
    Line(N.back(), E.back(), m_pens.black);
}

void CBridgeDrawing::DrawSegmentLines(const CArch& arch)
{
    const Polyline& N = arch.GetIntrados();
    const Polyline& E = arch.GetExtrados();
    // Only the interior joints, 1 to size − 2; DrawRingLines has already drawn the two end joints.
    for (std::size_t k = 1; k + 1 < N.size(); ++k)
        Line(N[k], E[k], m_pens.archSegments);
}

void CBridgeDrawing::DrawTrueShapeCrosses(const CArch& arch)
{
    const CTrueShapeData* data = arch.GetTrueShapeData();
    if (!data || data->GetPointCount() == 0)
        return;
    const CDoublePoint lhs = arch.GetLHS();
    // With two tapes the readings are first converted to x–z offsets from the left springing. If
    // the conversion fails, no cross is drawn.
    if (data->GetMethod() == TrueShapeMethod::TwoTapes) {
        Polyline xz;
        if (!CTrueShapeData::TapesToXZ(lhs.y, data->GetReferencePoint().y, data->GetPoints(), xz))
            return;
        for (const CDoublePoint& p : xz)
            DrawCross(CDoublePoint(lhs.x + p.x, lhs.y + p.y), m_pens.darkBlue);
        return;
    }
    const Polyline& points = data->GetPoints();
    // Otherwise each point is placed relative to the first, both rounded, from the left springing.
    // Points (1000,500) and (1500,700) with LHS (0,0) give crosses at (0,0) and (500,200).
    const int x0 = RoundToInt(points.front().x);
    const int y0 = RoundToInt(points.front().y);
    for (const CDoublePoint& p : points)
        DrawCross(CDoublePoint(lhs.x + (RoundToInt(p.x) - x0), lhs.y + (RoundToInt(p.y) - y0)),
                  m_pens.darkBlue);
}

void CBridgeDrawing::DrawCross(const CDoublePoint& p, const DlPen& pen)
{
    const int x = RoundToInt(p.x);
    const int y = RoundToInt(p.y);
    // Two diagonals of 60 mm each way, centred on the rounded point.
    m_out.AddLine(Dev(x - kCrossHalf, y - kCrossHalf), Dev(x + kCrossHalf, y + kCrossHalf), pen);
    m_out.AddLine(Dev(x + kCrossHalf, y - kCrossHalf), Dev(x - kCrossHalf, y + kCrossHalf), pen);
}

void CBridgeDrawing::DrawAbutments()
{
    for (int side = 0; side < 2; ++side) {
        if (!m_structure.GetAbutment(side).Exists())
            continue;
        const auto& outline = m_structure.GetAbutmentOutline(side);
        std::vector<CPoint> points = Dev(Polyline(outline.begin(), outline.end()));
        // Repeating the first point closes the outline, which must not be empty.
        points.push_back(points.front());
        m_out.AddPolyline(std::move(points), m_pens.black);
    }
}

void CBridgeDrawing::DrawPiers()
{
    for (int j = 0; j < m_structure.GetPierCount(); ++j) {
        const CPier& pier = m_structure.GetPier(j);
        const auto& outline = pier.GetOutline();
        m_out.AddPolygon(Dev(Polyline(outline.begin(), outline.end())), m_pens.black,
                         DlBrush::Hollow());
        // Results need the property sheet closed and sound spans on both sides. The zone goes
        // under the level and middle-third lines, and the thrust exits go on top.
        const bool showResults = !PropertySheetOpen() && pier.HasSoundNeighbours();
        if (showResults)
            DrawPierZone(pier);
        if (m_scene.flags.pierSegments)
            DrawPierLevelLines(pier);
        if (m_scene.flags.pierMiddleThird)
            DrawPierMiddleThird(pier);
        if (showResults)
            DrawPierThrustExits(j);
    }
}

// Level lines across the pier, the top level left out (the springings meet the pier there).
void CBridgeDrawing::DrawPierLevelLines(const CPier& pier)
{
    const std::vector<CDoublePoint>& Q = pier.GetLevelOutline();
    // Point k is paired with point 2m − 1 − k, so the outline is read as one face in the first
    // half and the other face, reversed, in the second. With 6 points: 0–5, 1–4, 2–3. An odd last
    // point is ignored.
    const std::size_t m = Q.size() / 2;
    const int top = RoundToInt(pier.GetLeftTopCorner().y);
    for (std::size_t k = 0; k < m; ++k)
        if (RoundToInt(Q[k].y) != top)
            Line(Q[k], Q[2 * m - 1 - k], m_pens.greyDotted);
}

void CBridgeDrawing::DrawPierMiddleThird(const CPier& pier)
{
    const CDoublePoint& T0 = pier.GetLeftTopCorner();
    const CDoublePoint& T1 = pier.GetRightTopCorner();
    const CDoublePoint& B0 = pier.GetOutline()[0];
    const CDoublePoint& B1 = pier.GetOutline()[1];
    // Lines at one and two thirds of the width join the top to the bottom corners, taken as
    // outline points 0 and 1. With T0.x = 0 and T1.x = 900, the tops are at 300 and 600.
    Line(CDoublePoint((2 * T0.x + T1.x) / 3, T0.y), CDoublePoint((2 * B0.x + B1.x) / 3, B0.y),
         m_pens.blackDotted);
    Line(CDoublePoint((2 * T1.x + T0.x) / 3, T0.y), CDoublePoint((2 * B1.x + B0.x) / 3, B0.y),
         m_pens.blackDotted);
}

void CBridgeDrawing::DrawRoad()
{
    const CRoad* road = m_structure.GetRoad();
    if (!road || road->GetLowestLine().empty())
        return;
    const Polyline& lowest = road->GetLowestLine();
    // By default the road spans the lowest line's x extent. The multi-point methods use their
    // first and last given points instead.
    double a = lowest.front().x;
    double b = lowest.back().x;
    const RoadMethod method = road->GetMethod();
    const bool multiPoint =
        method == RoadMethod::MultiPointSpline || method == RoadMethod::MultiPointLinear;
    if (multiPoint && !road->GetPoints().empty()) {
        a = road->GetPoints().front().x;
        b = road->GetPoints().back().x;
    }
    // The lowest line and the surface line are dotted; the surface line appears only with an
    // overlay. The overlay base line is solid.
    DrawRoadLine(lowest, a, b, m_pens.blackDotted, m_pens.redDotted);
    if (road->GetOverlayDepth() > 0.0)
        DrawRoadLine(road->GetSurfaceLine(), a, b, m_pens.blackDotted, m_pens.redDotted);
    DrawRoadLine(road->GetOverlayBaseLine(), a, b, m_pens.black, m_pens.red);
    // The one-point method shows no crosses; every other method marks each road point.
    if (method != RoadMethod::OnePoint)
        for (const CDoublePoint& p : road->GetPoints())
            DrawCross(p, m_pens.darkBlue);
}

void CBridgeDrawing::DrawRoadLine(const Polyline& line, double a, double b, const DlPen& inside,
                                  const DlPen& outside)
{
    if (line.empty())
        return;
    // A piece with fewer than two points is dropped. This happens when a or b falls exactly on a
    // segment's start.
    auto flush = [&](const Polyline& part, const DlPen& pen) {
        if (part.size() >= 2)
            m_out.AddPolyline(Dev(part), pen);
    };
    auto cut = [](const CDoublePoint& p, const CDoublePoint& q, double x) {
        // A vertical segment has no single y at x, so its end point is used.
        if (p.x == q.x)
            return q;
        return CDoublePoint(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x));
    };
    // Pieces are split where the line crosses a and b. Before a is drawn with outside, from a to b
    // with inside, beyond b with outside again. With vertices at x = 0, 5, 10, a = 2 and b = 8:
    // 0–2 outside, 2–5–8 inside, 8–10 outside.
    Polyline part{line[0]};
    bool pastB = false;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const CDoublePoint& p = line[k - 1];
        const CDoublePoint& q = line[k];
        // a > p.x means a at or before the first vertex never splits, so the start is already
        // drawn as inside.
        if (a > p.x && a <= q.x) {
            part.push_back(cut(p, q, a));
            flush(part, outside);
            part = {part.back()};
        }
        // b splits the line only once; pastB chooses the pen of the final piece.
        if (!pastB && b >= p.x && b < q.x) {
            part.push_back(cut(p, q, b));
            flush(part, inside);
            part = {part.back()};
            pastB = true;
        }
        part.push_back(q);
    }
    flush(part, pastB ? outside : inside);
}

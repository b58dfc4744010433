// The graphical view's drawing of a bridge into a display list: the structure's layers, the
// assessment's results and the loads, in their fixed order.
#include "view/BridgeDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assessment/Axle.h"
#include "assessment/Load.h"
#include "document/TolvanDoc.h"
#include "model/Arch.h"
#include "model/Geometry.h"
#include "model/Modifications.h"
#include "model/Structure.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "platform/TextFormat.h"
#include "view/DiagonalHatch.h"

using namespace bridge_drawing;

namespace {

constexpr int kCrossHalf = 30;         // mm, half the size of a point cross
constexpr int kPassiveLabelInset = 20; // mm from the springing
constexpr int kFlatLabelDrop = 10;     // mm below the springing of a flat arch
constexpr int kVehicleHead = 200;      // mm, length and width of the vehicle arrow's head
constexpr double kLoadArrowLength = 1200.0;
constexpr double kLoadHeadLength = 200.0;
constexpr double kLoadHeadHalfWidth = 100.0;
constexpr double kDefaultFontHeight = 16.0; // pixels at 96 pixels per inch
constexpr double kScreenDpi = 96.0;
constexpr double kHatchSpacing = 8.0; // screen pixels between the backings' hatch lines

CDoublePoint Midpoint(const CDoublePoint& a, const CDoublePoint& b)
{
    return CDoublePoint((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

int Truncate(double v)
{
    return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9));
}

} // namespace

BridgeScene MakeBridgeScene(const CTolvanDoc& document)
{
    BridgeScene scene;
    scene.structure = &document.GetModifiedStructure();
    scene.flags = document.GetDisplayFlags();
    scene.modifications = &document.GetModifications();
    for (int j = 0; j < document.GetActiveLoadCount(); ++j)
        scene.loads.push_back(&document.GetActiveLoad(j));
    scene.factors = &document.GetCurrentFactors();
    scene.propertySheetOpen = document.IsPropertySheetOpen();
    return scene;
}

double DrawDevice::FromScreenPixels(double pixels) const
{
    return target == DrawTarget::Printer ? pixels * dpi / kScreenDpi : pixels;
}

ViewPens ViewPens::For(const DrawDevice& device)
{
    const bool printer = device.target == DrawTarget::Printer;
    auto pen = [&](DlPenStyle style, double width, uint32_t colorRef) {
        const double w = printer ? device.FromScreenPixels(std::max(1.0, width)) : width;
        return DlPen::Make(style, w, colorRef);
    };
    // The vehicle arrows are 80 mm wide on any device.
    const double wide = std::max(1.0, device.mapping.LogicalWidthToDevice(kVehiclePenWidth));
    ViewPens p;
    p.black = pen(DlPenStyle::Solid, 0, 0x000000);
    p.blackDotted = pen(DlPenStyle::Dot, 0, 0x000000);
    p.blue = pen(DlPenStyle::Solid, 0, 0xC80000);
    p.darkBlue = pen(DlPenStyle::Solid, 0, 0x640000);
    p.grey = pen(DlPenStyle::Solid, 0, 0x969696);
    p.red = pen(DlPenStyle::Solid, 0, 0x0000C8);
    p.greyDotted = pen(DlPenStyle::Dot, 0, 0x969696);
    p.vehicle = DlPen::Make(DlPenStyle::Solid, wide, 0xC8C8C8);
    p.selectedVehicle = DlPen::Make(DlPenStyle::Solid, wide, 0x0000FF);
    p.redDotted = pen(DlPenStyle::Dot, 0, 0x0000C8);
    p.archSegments = p.greyDotted;
    p.thrust = pen(DlPenStyle::Solid, kThrustPenWidth, kThrustExit);
    p.envelope = pen(DlPenStyle::Solid, 0, kEnvelopeOutline);
    p.stress = pen(DlPenStyle::Solid, 0, kStressBlue);
    if (printer) {
        p.blackDotted = pen(DlPenStyle::Dash, 0, 0x000000);
        p.redDotted = pen(DlPenStyle::Dash, 0, 0x0000FF);
        p.archSegments = pen(DlPenStyle::Dash, 0, 0x969696);
    }
    return p;
}

CBridgeDrawing::CBridgeDrawing(const BridgeScene& scene, const DrawDevice& device,
                               CDisplayList& out)
    : m_scene(scene),
      m_structure(*scene.structure),
      m_device(device),
      m_out(out),
      m_pens(ViewPens::For(device))
{}

// ---- drawing order ----

void CBridgeDrawing::DrawStructure()
{
    if (!m_structure.HasArchShapes())
        return;
    if (m_scene.flags.envelope)
        DrawEnvelopeBands();
    DrawBackings();
    DrawZonesAndRings();
    if (m_scene.showAbutments)
        DrawAbutments();
    if (m_scene.showPiers)
        DrawPiers();
    if (!PropertySheetOpen())
        DrawArchResults();
    DrawRoad();
    DrawSpanExits();
    DrawLoads();
}

bool CBridgeDrawing::PropertySheetOpen() const
{
    return m_scene.propertySheetOpen;
}

bool CBridgeDrawing::IsSoundSpan(int i) const
{
    const CArch& arch = *m_structure.GetArch(i);
    return arch.HasGeometry() && arch.GetFinal().result == ThrustResult::OK && !PropertySheetOpen();
}

void CBridgeDrawing::DrawEnvelopeBands()
{
    for (int i = 0; i < m_structure.GetArchCount(); ++i)
        if (IsSoundSpan(i))
            DrawEnvelopeBand(*m_structure.GetArch(i));
}

void CBridgeDrawing::DrawZones()
{
    for (int i = 0; i < m_structure.GetArchCount(); ++i) {
        if (!IsSoundSpan(i))
            continue;
        const CArch& arch = *m_structure.GetArch(i);
        DrawZoneBand(arch.GetFinal().line, BaseCornerX(arch, 0), BaseCornerX(arch, 1), m_pens.red);
    }
}

void CBridgeDrawing::DrawZonesAndRings()
{
    const bool screen = m_device.target == DrawTarget::Screen;
    if (screen)
        DrawZones();
    for (int i = 0; i < m_structure.GetArchCount(); ++i)
        DrawRing(i);
    if (!screen)
        DrawZones();
}

// Force vectors and hinges of every assessed arch; an arch never assessed has neither.
void CBridgeDrawing::DrawArchResults()
{
    for (int i = 0; i < m_structure.GetArchCount(); ++i) {
        const CArch& arch = *m_structure.GetArch(i);
        if (!arch.HasGeometry() || arch.GetFinal().result == ThrustResult::Uninitialised)
            continue;
        if (m_scene.flags.forceVectors)
            DrawForceVectors(arch.GetLoads().forceVectorEnds, arch.GetExtrados(), m_pens.blue);
        if (m_scene.flags.hinges && arch.GetWorking().result == ThrustResult::OK)
            DrawHinges(arch);
    }
}

void CBridgeDrawing::DrawSpanExits()
{
    for (int i = 0; i < m_structure.GetArchCount(); ++i) {
        if (!IsSoundSpan(i))
            continue;
        const CArch& arch = *m_structure.GetArch(i);
        DrawThrustExits(i, arch.GetFinal().line.GetUpperZoneLine());
        if (m_scene.flags.stressIndicators)
            DrawStressIndicators(arch);
    }
}

void CBridgeDrawing::DrawLoads()
{
    const int count = static_cast<int>(m_scene.loads.size());
    const int selected = m_scene.selectedLoad;
    for (int j = 0; j < count; ++j)
        if (j != selected)
            DrawLoad(j, *m_scene.loads[static_cast<std::size_t>(j)], m_pens.blue,
                     m_scene.flags.loadWheels);
    if (selected >= 0 && selected < count)
        DrawLoad(selected, *m_scene.loads[static_cast<std::size_t>(selected)], m_pens.blue,
                 m_scene.flags.loadWheels);
}

// ---- structure ----

// Each backing hatched with grey lines and outlined, as a hatch brush fills and outlines it.
void CBridgeDrawing::DrawBackings()
{
    const int spacing = std::max(1, RoundToInt(m_device.FromScreenPixels(kHatchSpacing)));
    for (int k = 0; k < 2 * m_structure.GetArchCount(); ++k) {
        if (!m_structure.GetArch(k / 2)->HasGeometry())
            continue;
        const CBacking* backing = m_structure.GetArch(k / 2)->GetBacking(k % 2);
        if (!backing || backing->GetType() == BackingType::None)
            continue;
        const Polyline polygon = m_structure.GetBackingPolygon(k);
        if (polygon.empty())
            continue;
        std::vector<CPoint> points = Dev(polygon);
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
    DrawRingLines(arch);
    DrawRingTexts(i, arch);
    if (!PropertySheetOpen() && m_scene.passivePressureShown)
        DrawPassiveLabels(i, arch);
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
    m_out.AddPolyline(Dev(arch.GetEffectiveIntrados()), m_pens.blackDotted);
    m_out.AddPolyline(Dev(N), m_pens.black);
    Line(N.front(), E.front(), m_pens.black);
    Line(N.back(), E.back(), m_pens.black);
}

void CBridgeDrawing::DrawRingTexts(int i, const CArch& arch)
{
    const Polyline& N = arch.GetIntrados();
    const std::size_t n = N.size() - 1;
    CDoublePoint at;
    if (arch.GetShape() == ArchShape::Flat)
        at = CDoublePoint(N[n / 2].x, N[0].y - kFlatLabelDrop);
    else
        at = CDoublePoint((N[0].x + N[n].x) / 2.0, std::min(N[0].y, N[n].y) + arch.GetRise() / 2.0);
    const CPoint label = Dev(at);
    m_out.AddText(label, LoadResourceString(IDS_SPAN) + std::to_string(i + 1),
                  DlFont{"Arial", kMediumFont, false}, DlColour{}, DlHAlign::Centre, DlVAlign::Top);

    const int step = StatusLineStep(m_device.dpi);
    const bool invalidEnvelope = m_scene.flags.envelope && !arch.GetEnvelope().IsValid();
    const DlFont tiny{"Arial", kTinyFont, false};
    int y = label.y + 2 * step;
    if (invalidEnvelope) {
        m_out.AddText(CPoint{label.x, y}, "Envelope is invalid. Clear it to restore.", tiny,
                      DlColour::FromColorRef(kStatusRed), DlHAlign::Centre, DlVAlign::Top);
        y += step;
    }
    for (const std::string& text : StatusTexts(i, arch)) {
        m_out.AddText(CPoint{label.x, y}, text, tiny, DlColour{}, DlHAlign::Centre, DlVAlign::Top);
        y += step;
    }
}

std::vector<std::string> CBridgeDrawing::StatusTexts(int i, const CArch& arch) const
{
    std::vector<std::string> texts;
    AddModificationTexts(i, arch, texts);
    AddThrustTexts(i, arch, texts);
    return texts;
}

void CBridgeDrawing::AddModificationTexts(int i, const CArch& arch,
                                          std::vector<std::string>& out) const
{
    const Modifications& m = *m_scene.modifications;
    if (m.GetMortarLoss(i) != 0.0)
        out.push_back(FormatText("Modified mortar loss : %.0fmm", arch.GetMortarLoss()));
    if (m.GetRingThickness(i) != 0.0) {
        if (Truncate(arch.GetCrownThickness()) == Truncate(arch.GetSpringingThickness())) {
            out.push_back(FormatText("Modified ring thickness : %.0fmm", arch.GetCrownThickness()));
        } else {
            out.push_back(
                FormatText("Modified ring thickness crown: %.0fmm", arch.GetCrownThickness()));
            out.push_back(FormatText("Modified ring thickness springing: %.0fmm",
                                     arch.GetSpringingThickness()));
        }
    }
    static const char* const kBackingFormats[2] = {"Modified backing height, left: %.0fmm",
                                                   "Modified backing height, right: %.0fmm"};
    for (int side = 0; side < 2; ++side) {
        const CBacking* backing = arch.GetBacking(side);
        if (m.GetBackingHeight(2 * i + side) != 0.0 && backing &&
            backing->GetType() != BackingType::None)
            out.push_back(FormatText(kBackingFormats[side], backing->GetHeight()));
    }
    if (m.GetQuarterRise(i) != 0.0 && IsQuarterRiseInput(arch.GetShape()))
        out.push_back(FormatText("Modified quarter rise: %.0fmm", arch.GetQuarterRise()));
}

void CBridgeDrawing::AddThrustTexts(int i, const CArch& arch, std::vector<std::string>& out) const
{
    const ThrustResult final = arch.GetFinal().result;
    if (!PropertySheetOpen() && final != ThrustResult::OK) {
        out.push_back("Thrust calculation failed: " + ThrustFailureText(static_cast<int>(final)));
        return;
    }
    const std::vector<int>& open = m_scene.openThrustDialogs;
    if (std::find(open.begin(), open.end(), i) == open.end())
        return;
    const ThrustSolution& working = arch.GetWorking();
    const ThrustAdjustment& adjustment = arch.GetThrustAdjustment();
    const std::size_t crown = static_cast<std::size_t>(arch.GetSegmentCount() / 2);
    const double crownH = crown < working.jointH.size() ? working.jointH[crown] : 0.0;
    out.push_back(
        FormatText("Thrust adjustment H: %.2fkN", std::fabs(crownH) * adjustment.hFactor));
    out.push_back(FormatText("Thrust adjustment V: %.2fkN", working.v0 * adjustment.vFactor));
    out.push_back(FormatText("Thrust position: %.0f%%", adjustment.position * 100.0));
}

void CBridgeDrawing::DrawPassiveLabels(int i, const CArch& arch)
{
    const Polyline& N = arch.GetIntrados();
    const int percentLimit = RoundToInt(arch.GetPassivePressureLimit() * 100.0);
    auto drawSide = [&](int side, int x, DlHAlign align) {
        const double multiplier = arch.GetPassiveMultiplier(side);
        const bool reached = Truncate(multiplier * 100.0 + 0.5) >= percentLimit;
        DrawColouredLabel(
            x, RoundToInt(N.front().y),
            LoadResourceString(IDS_PROP_OF_PASSIVE) + FormatText(": %.2f", multiplier), align,
            DlVAlign::Bottom, kSmallFont, reached ? kPassiveReached : 0x000000);
    };
    if (i == 0)
        drawSide(0, RoundToInt(N.front().x) + kPassiveLabelInset, DlHAlign::Left);
    if (i == m_structure.GetArchCount() - 1)
        drawSide(1, RoundToInt(N.back().x) - kPassiveLabelInset, DlHAlign::Right);
}

void CBridgeDrawing::DrawSegmentLines(const CArch& arch)
{
    const Polyline& N = arch.GetIntrados();
    const Polyline& E = arch.GetExtrados();
    for (std::size_t k = 1; k + 1 < N.size(); ++k)
        Line(N[k], E[k], m_pens.archSegments);
}

void CBridgeDrawing::DrawTrueShapeCrosses(const CArch& arch)
{
    const CTrueShapeData* data = arch.GetTrueShapeData();
    if (!data || data->GetPointCount() == 0)
        return;
    const CDoublePoint lhs = arch.GetLHS();
    if (data->GetMethod() == TrueShapeMethod::TwoTapes) {
        Polyline xz;
        if (!CTrueShapeData::TapesToXZ(lhs.y, data->GetReferencePoint().y, data->GetPoints(), xz))
            return;
        for (const CDoublePoint& p : xz)
            DrawCross(CDoublePoint(lhs.x + p.x, lhs.y + p.y), m_pens.darkBlue);
        return;
    }
    const Polyline& points = data->GetPoints();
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
    double a = lowest.front().x;
    double b = lowest.back().x;
    const RoadMethod method = road->GetMethod();
    const bool multiPoint =
        method == RoadMethod::MultiPointSpline || method == RoadMethod::MultiPointLinear;
    if (multiPoint && !road->GetPoints().empty()) {
        a = road->GetPoints().front().x;
        b = road->GetPoints().back().x;
    }
    DrawRoadLine(lowest, a, b, m_pens.blackDotted, m_pens.redDotted);
    if (road->GetOverlayDepth() > 0.0)
        DrawRoadLine(road->GetSurfaceLine(), a, b, m_pens.blackDotted, m_pens.redDotted);
    DrawRoadLine(road->GetOverlayBaseLine(), a, b, m_pens.black, m_pens.red);
    if (method != RoadMethod::OnePoint)
        for (const CDoublePoint& p : road->GetPoints())
            DrawCross(p, m_pens.darkBlue);
}

void CBridgeDrawing::DrawRoadLine(const Polyline& line, double a, double b, const DlPen& inside,
                                  const DlPen& outside)
{
    if (line.empty())
        return;
    auto flush = [&](const Polyline& part, const DlPen& pen) {
        if (part.size() >= 2)
            m_out.AddPolyline(Dev(part), pen);
    };
    auto cut = [](const CDoublePoint& p, const CDoublePoint& q, double x) {
        if (p.x == q.x)
            return q;
        return CDoublePoint(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x));
    };
    Polyline part{line[0]};
    bool pastB = false;
    for (std::size_t k = 1; k < line.size(); ++k) {
        const CDoublePoint& p = line[k - 1];
        const CDoublePoint& q = line[k];
        if (a > p.x && a <= q.x) {
            part.push_back(cut(p, q, a));
            flush(part, outside);
            part = {part.back()};
        }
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

// ---- results ----

double CBridgeDrawing::BaseCornerX(const CArch& arch, int side) const
{
    const CBacking* backing = arch.GetBacking(side);
    if (!backing)
        return side == 0 ? std::numeric_limits<double>::lowest()
                         : std::numeric_limits<double>::max();
    return backing->GetBaseCorner().x;
}

void CBridgeDrawing::DrawEnvelopeBand(const CArch& arch)
{
    std::vector<CPoint> band;
    arch.GetEnvelope().GetBandPolygon(band, arch.GetExtrados(), arch.GetEffectiveIntrados(),
                                      arch.GetSegmentCount() + 1, BaseCornerX(arch, 0),
                                      BaseCornerX(arch, 1));
    if (band.empty())
        return;
    std::vector<CPoint> points;
    points.reserve(band.size());
    for (const CPoint& p : band)
        points.push_back(Dev(p.x, p.y));
    m_out.AddPolygon(std::move(points), m_pens.envelope,
                     DlBrush::Make(DlBrushStyle::Solid, kEnvelopeFill));
}

void CBridgeDrawing::DrawZoneBand(const CThrustLine& line, double a, double b, const DlPen& outline)
{
    if (line.GetUpperZoneLine().empty())
        return;
    Polyline polygon = ClipPolyline(line.GetUpperZoneLine(), a, b);
    const Polyline lower = ClipPolyline(line.GetLowerZoneLine(), a, b);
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
    const Polyline A = m_structure.GetArchProfile(archIndex, false);
    const int count = static_cast<int>(A.size());
    int m = 0;
    for (int k = 0; k < count; ++k) {
        double y = 0.0;
        int lo = 0;
        int hi = 0;
        if (!InterpolateEx(A[k].x, U, y, lo, hi))
            continue;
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
    const double r = arch.GetCrownThickness() / 4.0;
    auto circle = [&](int h, const DlPen& pen) {
        const CDoublePoint& c = arch.GetHinge(h).GetPoint();
        m_out.AddEllipse(Dev(Truncate(c.x - r), Truncate(c.y - r)),
                         Dev(Truncate(c.x + r), Truncate(c.y + r)), pen, DlBrush::Hollow());
    };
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
    const int c = static_cast<int>(std::min(Q.size(), Z.size()));
    const int h = c / 2;
    const DlPen& pen = m_pens.thrust;
    for (int i = 0; i < c; ++i) {
        const bool leftFace = i < h;
        const int q = RoundToInt(Q[i].x);
        const int z = RoundToInt(Z[i].x);
        if (leftFace ? !(q > z) : !(z > q))
            continue;
        const int first = leftFace ? 0 : h;
        const int last = leftFace ? h - 1 : c - 1;
        if (i > first)
            Line(Q[i], Q[i - 1], pen);
        if (i < last)
            Line(Q[i], Q[i + 1], pen);
    }
}

// ---- loads ----

void CBridgeDrawing::DrawLoad(int j, const CLoad& load, const DlPen& axlePen, bool wheels)
{
    const int count = load.GetAxleCount();
    if (count == 0)
        return;
    const CAxle& first = load.GetAxle(0);
    const CAxle& last = load.GetAxle(count - 1);
    const int r = Truncate(first.GetWheelRadius());
    const CDoublePoint& from = last.GetWheelCentre();
    const CDoublePoint& to = first.GetWheelCentre();
    DrawArrow(RoundToInt(from.x), RoundToInt(from.y), RoundToInt(to.x), RoundToInt(to.y),
              kVehicleHead, kVehicleHead,
              j == m_scene.selectedLoad ? m_pens.selectedVehicle : m_pens.vehicle);
    for (int k = 0; k < count; ++k)
        DrawLoadAxle(load.GetAxle(k), r, axlePen, wheels);
    const std::string name = load.GetName() + FormatText(" at %.0f mm", load.GetPosition());
    const int left = Truncate(from.x);
    const int right = Truncate(to.x);
    const CPoint a = Dev(left, Truncate(3.0 * r + from.y));
    const CPoint b = Dev(right, Truncate(3.5 * r + to.y));
    m_out.AddText(CPoint{(a.x + b.x) / 2, std::min(a.y, b.y)}, name,
                  DlFont{"Arial", kSmallFont, false}, DlColour{}, DlHAlign::Centre, DlVAlign::Top);
}

void CBridgeDrawing::DrawLoadAxle(const CAxle& axle, int r, const DlPen& axlePen, bool wheels)
{
    const double x = axle.GetWheelCentre().x;
    const double y = axle.GetWheelCentre().y;
    if (wheels)
        m_out.AddEllipse(Dev(Truncate(x - r), Truncate(y - r)),
                         Dev(Truncate(x + r), Truncate(y + r)),
                         axle.IsLiftedOff() ? m_pens.greyDotted : axlePen, DlBrush::Hollow());
    const CDoublePoint foot(x, y - r);
    Line(foot, CDoublePoint(x, y - r + kLoadArrowLength), axlePen);
    Line(foot, CDoublePoint(x - kLoadHeadHalfWidth, y - r + kLoadHeadLength), axlePen);
    Line(foot, CDoublePoint(x + kLoadHeadHalfWidth, y - r + kLoadHeadLength), axlePen);
    const double load = m_scene.factors ? axle.GetFactoredLoad(*m_scene.factors) : axle.GetLoad();
    DrawLabel(Truncate(r / 4 + x), Truncate(1.3 * r + y), FormatText("%.2f", load), DlHAlign::Left,
              DlVAlign::Baseline, kSmallFont);
}

void CBridgeDrawing::DrawArrow(int x1, int y1, int x2, int y2, int L, int W, const DlPen& pen)
{
    m_out.AddLine(Dev(x1, y1), Dev(x2, y2), pen);
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    const float len = std::sqrt(dx * dx + dy * dy);
    if (L < 1 || static_cast<float>(L) > len)
        return;
    const float ux = dx / len;
    const float uy = dy / len;
    const float h = static_cast<float>(W) * 0.5f;
    const float l = static_cast<float>(L);
    auto point = [&](float x, float y) { return Dev(RoundToInt(x), RoundToInt(y)); };
    m_out.AddPolygon({point(static_cast<float>(x2), static_cast<float>(y2)),
                      point(x2 - l * ux - h * uy, y2 - l * uy + h * ux),
                      point(x2 - l * ux + h * uy, y2 - l * uy - h * ux)},
                     pen, DlBrush::Hollow());
}

// ---- texts ----

void CBridgeDrawing::DrawLabel(int x, int y, const std::string& text, DlHAlign hAlign,
                               DlVAlign vAlign, double pointSize)
{
    DrawColouredLabel(x, y, text, hAlign, vAlign, pointSize, 0x000000);
}

void CBridgeDrawing::DrawColouredLabel(int x, int y, const std::string& text, DlHAlign hAlign,
                                       DlVAlign vAlign, double pointSize, uint32_t colorRef)
{
    m_out.AddText(Dev(x, y), text, DlFont{"Arial", pointSize, false},
                  DlColour::FromColorRef(colorRef), hAlign, vAlign);
}

std::string CBridgeDrawing::ThrustFailureText(int code)
{
    static const char* const kTexts[] = {"OK",
                                         "Uninitialised",
                                         "Zone Thicker Than Ring",
                                         "Failed To Refine Hinge Offsets",
                                         "Failed To Compute Reactions From Hinges",
                                         "Failed To Calculate Offsets",
                                         "Normal force zero or tensile"};
    if (code < 0 || code >= static_cast<int>(std::size(kTexts)))
        return "Unknown";
    return kTexts[code];
}

int CBridgeDrawing::StatusLineStep(int dpi)
{
    return std::max(1, RoundToInt(kDefaultFontHeight * dpi / 96.0));
}

// ---- coordinates ----

CPoint CBridgeDrawing::Dev(const CDoublePoint& p) const
{
    return Dev(RoundToInt(p.x), RoundToInt(p.y));
}

CPoint CBridgeDrawing::Dev(int x, int y) const
{
    return m_device.mapping.LogicalToDevice(CPoint{x, y});
}

std::vector<CPoint> CBridgeDrawing::Dev(const Polyline& points) const
{
    std::vector<CPoint> out;
    out.reserve(points.size());
    for (const CDoublePoint& p : points)
        out.push_back(Dev(p));
    return out;
}

void CBridgeDrawing::Line(const CDoublePoint& a, const CDoublePoint& b, const DlPen& pen)
{
    m_out.AddLine(Dev(a), Dev(b), pen);
}

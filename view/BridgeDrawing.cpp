// The graphical view's drawing of a bridge into a display list: the scene, the device and its
// pens, the fixed order of the layers and the mapping to device pixels. The layers themselves
// are drawn in BridgeDrawingMembers, -Envelope, -Results, -Loads and -Texts.
#include "view/BridgeDrawing.h"

#include <algorithm>

#include "document/TolvanDoc.h"
#include "model/Arch.h"
#include "model/Geometry.h"
#include "model/Structure.h"

using namespace bridge_drawing;

namespace {

constexpr double kScreenDpi = 96.0;

} // namespace

// The scene holds pointers into the document, so it is usable only while the document and the
// objects it returned still exist. Every active load is listed in the document's order.
BridgeScene MakeBridgeScene(const CTolvanDoc& document)
{
    BridgeScene scene;
    scene.structure = &document.GetModifiedStructure();
    scene.flags = document.GetDisplayFlags();
    scene.modifications = &document.GetModifications();
    for (int j = 0; j < document.GetActiveLoadCount(); ++j)
        scene.loads.push_back(&document.GetActiveLoad(j));
    scene.factors = &document.GetCurrentFactors();
    scene.propertySheetOpen = document.HasPartialResults();
    return scene;
}

double DrawDevice::FromScreenPixels(double pixels) const
{
    // A printer's pixels are smaller, so screen pixels are scaled by its dpi over 96. At 600 dpi,
    // 1 screen pixel becomes 6.25 printer pixels.
    return target == DrawTarget::Printer ? pixels * dpi / kScreenDpi : pixels;
}

ViewPens ViewPens::For(const DrawDevice& device)
{
    const bool printer = device.target == DrawTarget::Printer;
    // On a printer a width of 0 is first raised to 1 screen pixel and then scaled. On screen the
    // width passes through unchanged.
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
    // On screen the arch segments share the grey dotted pen.
    p.archSegments = p.greyDotted;
    p.thrust = pen(DlPenStyle::Solid, kThrustPenWidth, kThrustExit);
    p.envelope = pen(DlPenStyle::Solid, 0, kEnvelopeOutline);
    p.stress = pen(DlPenStyle::Solid, 0, kStressBlue);
    // On a printer the dotted pens are replaced by dashed ones. The red dashed pen uses its own
    // colour value, and the arch segments get a separate grey dashed pen.
    if (printer) {
        p.blackDotted = pen(DlPenStyle::Dash, 0, 0x000000);
        p.redDotted = pen(DlPenStyle::Dash, 0, 0x0000FF);
        p.archSegments = pen(DlPenStyle::Dash, 0, 0x969696);
    }
    return p;
}

// The structure reference is taken from scene.structure, so that pointer must be set before
// construction.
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
    // A structure without arch shapes draws nothing at all, loads included.
    if (!m_structure.HasArchShapes())
        return;
    // The layers enter the display list in a fixed order: envelope bands first, then backings,
    // zones and rings, supports, arch results, road, span exits, and the loads last.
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

// A span counts as sound only if it has geometry, its final thrust result is OK and no
// partial-result property sheet is open. Envelopes, zones and span exits are drawn only for sound
// spans.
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
    // On screen the zones go in before the rings, and on other targets after them, so which of the
    // two lies later in the list depends on the device.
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
        // Force vectors need only an initialised final result. Hinges also need the working result
        // to be OK.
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

// The selected load is skipped in the first pass and drawn once after all the others, so it comes
// last. A selection outside 0..count-1, such as -1, leaves every load in list order.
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

// ---- coordinates ----

CPoint CBridgeDrawing::Dev(const CDoublePoint& p) const
{
    // Each coordinate is rounded to whole millimetres before it is mapped, so the mapping itself
    // never sees fractions.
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

int CBridgeDrawing::Truncate(double v)
{
    // The value is clamped to within plus or minus 2e9, inside the int range, before the cast,
    // because converting an out-of-range double to int is undefined. For example, 3e9 becomes
    // 2000000000.
    return static_cast<int>(std::clamp(v, -2.0e9, 2.0e9));
}

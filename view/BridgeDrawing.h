// The one drawing routine of the graphical view: a bridge with its display flags, results and
// loads as a display list in device pixels, the same for the screen, the printer and the
// clipboard.
#pragma once

#include <string>
#include <vector>

#include "document/DisplayFlags.h"
#include "model/DoublePoint.h"
#include "model/ModelTypes.h"
#include "view/DisplayList.h"
#include "view/ViewMapping.h"

class CArch;
class CAxle;
class CFactors;
class CLoad;
class CPier;
class CStructure;
class CThrustLine;
class CTolvanDoc;
struct Modifications;

enum class DrawTarget { Screen, Printer };

// Everything one drawing reads. The display flags are a copy; nothing is owned.
struct BridgeScene {
    const CStructure* structure = nullptr;
    DisplayFlags flags;
    // For the status texts of the modified spans.
    const Modifications* modifications = nullptr;
    std::vector<const CLoad*> loads;    // the active loads
    int selectedLoad = -1;              // an index outside loads selects none
    const CFactors* factors = nullptr;  // the current factors, for the axle labels
    std::vector<int> openThrustDialogs; // spans with an open thrust modification dialog
    bool passivePressureShown = false;
    bool propertySheetOpen = false; // no results drawn
    bool showAbutments = true;
    bool showPiers = true;
};

// The document's part of a scene: its modified structure, display flags, increments, active
// loads, current factors and property-sheet flag. The view adds its own state (selection, dialogs, switches).
BridgeScene MakeBridgeScene(const CTolvanDoc& document);

// Where the drawing goes: the mapping from millimetres to its pixels, the kind of device and
// its vertical resolution (pixels per inch), which sets the step between status lines and, on
// a printer, the widths of the pens.
struct DrawDevice {
    CViewMapping mapping;
    DrawTarget target = DrawTarget::Screen;
    int dpi = 96;

    // A length in screen pixels (1/96 inch on a printer) in the device's pixels.
    double FromScreenPixels(double pixels) const;
};

// The pens of one drawing. On a printer the dotted ones of the ring, the piers' middle third,
// the road and the arch segment lines are dashed, and every width given in screen pixels is
// as wide as on the screen, a one-pixel pen one screen pixel.
struct ViewPens {
    DlPen black;
    DlPen blackDotted;
    DlPen blue;
    DlPen darkBlue;
    DlPen grey;
    DlPen red;
    DlPen greyDotted;
    DlPen vehicle;
    DlPen selectedVehicle;
    DlPen redDotted;
    DlPen archSegments;
    DlPen thrust;
    DlPen envelope;
    DlPen stress;

    static ViewPens For(const DrawDevice& device);
};

// Colours and sizes of the drawing, as colour references 0x00BBGGRR and millimetres.
namespace bridge_drawing {
constexpr uint32_t kZoneOrange = 0x0080FF;
constexpr uint32_t kEnvelopeFill = 0xC0C0C0;
constexpr uint32_t kEnvelopeOutline = 0x323232;
constexpr uint32_t kStressBlue = 0xFA0000;
constexpr uint32_t kThrustExit = 0x640064;
constexpr uint32_t kStatusRed = 0x0000C8;
constexpr uint32_t kPassiveReached = 0x0000FF;
constexpr double kVehiclePenWidth = 80.0; // mm
constexpr double kThrustPenWidth = 5.0;   // screen pixels
constexpr double kTinyFont = 6.0;         // points
constexpr double kSmallFont = 8.0;
constexpr double kMediumFont = 12.0;
} // namespace bridge_drawing

class CBridgeDrawing {
public:
    // Appends to out; scene and out must outlive the drawing.
    CBridgeDrawing(const BridgeScene& scene, const DrawDevice& device, CDisplayList& out);

    // Every layer in order; nothing without arch shapes.
    void DrawStructure();

    // ---- layers of the structure ----
    void DrawBackings();
    void DrawRing(int i);
    void DrawAbutments();
    void DrawPiers();
    void DrawRoad();
    // The line in inside between x = a and b and in outside beyond them.
    void DrawRoadLine(const Polyline& line, double a, double b, const DlPen& inside,
                      const DlPen& outside);

    // ---- result layers and loads ----
    void DrawEnvelopeBand(const CArch& arch);
    void DrawZoneBand(const CThrustLine& line, double a, double b, const DlPen& outline);
    void DrawThrustExits(int archIndex, const Polyline& upperZoneLine);
    void DrawForceVectors(const Polyline& forceVectorEnds, const Polyline& extrados,
                          const DlPen& pen);
    void DrawHinges(const CArch& arch);
    void DrawStressIndicators(const CArch& arch);
    void DrawPierZone(const CPier& pier);
    void DrawPierThrustExits(int pierIndex);
    void DrawLoad(int j, const CLoad& load, const DlPen& axlePen, bool wheels);
    // A line with a head of length L and width W at (x2, y2), in millimetres; lines shorter
    // than L get no head.
    void DrawArrow(int x1, int y1, int x2, int y2, int L, int W, const DlPen& pen);

    // ---- texts at a point in millimetres ----
    void DrawLabel(int x, int y, const std::string& text, DlHAlign hAlign, DlVAlign vAlign,
                   double pointSize);
    void DrawColouredLabel(int x, int y, const std::string& text, DlHAlign hAlign, DlVAlign vAlign,
                           double pointSize, uint32_t colorRef);

    static std::string ThrustFailureText(int code);
    // Step between status lines in device pixels: the height of the device's default font.
    static int StatusLineStep(int dpi);

private:
    bool IsSoundSpan(int i) const;
    bool PropertySheetOpen() const;
    void DrawEnvelopeBands();
    void DrawZonesAndRings();
    void DrawZones();
    void DrawArchResults();
    void DrawSpanExits();
    void DrawLoads();

    void DrawRingLines(const CArch& arch);
    void DrawRingTexts(int i, const CArch& arch);
    std::vector<std::string> StatusTexts(int i, const CArch& arch) const;
    void AddModificationTexts(int i, const CArch& arch, std::vector<std::string>& out) const;
    void AddThrustTexts(int i, const CArch& arch, std::vector<std::string>& out) const;
    void DrawPassiveLabels(int i, const CArch& arch);
    void DrawSegmentLines(const CArch& arch);
    void DrawTrueShapeCrosses(const CArch& arch);
    void DrawCross(const CDoublePoint& p, const DlPen& pen);
    void DrawPierLevelLines(const CPier& pier);
    void DrawPierMiddleThird(const CPier& pier);
    void DrawProfileExits(int archIndex, const Polyline& U);
    bool ZoneRisesAboveProfile(const Polyline& U, const Polyline& A, int from, int to) const;
    void DrawIntradosExits(const CArch& arch);
    void DrawLoadAxle(const CAxle& axle, int r, const DlPen& axlePen, bool wheels);
    double BaseCornerX(const CArch& arch, int side) const;

    // A millimetre value cut towards zero, held within ±2·10⁹ so that it fits an int.
    static int Truncate(double v);
    CPoint Dev(const CDoublePoint& p) const;
    CPoint Dev(int x, int y) const;
    std::vector<CPoint> Dev(const Polyline& points) const;
    void Line(const CDoublePoint& a, const CDoublePoint& b, const DlPen& pen);

    const BridgeScene& m_scene;
    const CStructure& m_structure;
    DrawDevice m_device;
    CDisplayList& m_out;
    ViewPens m_pens;
};

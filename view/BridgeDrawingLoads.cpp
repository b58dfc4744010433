// The loads in the bridge drawing: each vehicle's arrow, its axles with their wheels and
// loads, and its name.
#include <algorithm>
#include <cmath>

#include "assessment/Axle.h"
#include "assessment/Load.h"
#include "model/Geometry.h"
#include "platform/TextFormat.h"
#include "view/BridgeDrawing.h"

using namespace bridge_drawing;

namespace {

// Passed to DrawArrow as both L and W, so the vehicle arrow's head is 200 mm long and 200 mm wide.
constexpr int kVehicleHead = 200; // mm, length and width of the vehicle arrow's head
// Each axle's load arrow is a 1200 mm shaft from the wheel's lowest point. Its two head strokes
// start from that same point and open 200 mm along the shaft, 100 mm to each side, so the head
// points at the wheel.
constexpr double kLoadArrowLength = 1200.0;
constexpr double kLoadHeadLength = 200.0;
constexpr double kLoadHeadHalfWidth = 100.0;

} // namespace

void CBridgeDrawing::DrawLoad(int j, const CLoad& load, const DlPen& axlePen, bool wheels)
{
    const int count = load.GetAxleCount();
    // A load without axles draws nothing; the first and last axles read below need at least one.
    if (count == 0)
        return;
    const CAxle& first = load.GetAxle(0);
    const CAxle& last = load.GetAxle(count - 1);
    // Every wheel of the load is drawn with the first axle's radius, cut towards zero.
    const int r = Truncate(first.GetWheelRadius());
    const CDoublePoint& from = last.GetWheelCentre();
    const CDoublePoint& to = first.GetWheelCentre();
    // The arrow runs from the last axle's wheel centre to the first's, so its head sits at the
    // first axle. With one axle both ends coincide, the length is zero and DrawArrow draws no
    // head.
    DrawArrow(RoundToInt(from.x), RoundToInt(from.y), RoundToInt(to.x), RoundToInt(to.y),
              kVehicleHead, kVehicleHead,
              j == m_scene.selectedLoad ? m_pens.selectedVehicle : m_pens.vehicle);
    for (int k = 0; k < count; ++k)
        DrawLoadAxle(load.GetAxle(k), r, axlePen, wheels);
    // A single axle has no arrow to show the selection: its wheel is ringed instead.
    if (count == 1 && j == m_scene.selectedLoad)
        m_out.AddEllipse(Dev(Truncate(to.x - 2 * r), Truncate(to.y - 2 * r)),
                         Dev(Truncate(to.x + 2 * r), Truncate(to.y + 2 * r)),
                         m_pens.selectedVehicle, DlBrush::Hollow());
    // The name is centred between the last and first wheel centres. Its top is whichever anchor
    // has the smaller device y: 3r above the last centre or 3.5r above the first.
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
    // The shaft goes from the foot away from the wheel centre by 1200 mm; both head strokes also
    // start at the foot.
    Line(foot, CDoublePoint(x, y - r + kLoadArrowLength), axlePen);
    Line(foot, CDoublePoint(x - kLoadHeadHalfWidth, y - r + kLoadHeadLength), axlePen);
    Line(foot, CDoublePoint(x + kLoadHeadHalfWidth, y - r + kLoadHeadLength), axlePen);
    // With current factors the label shows the factored axle load, otherwise the unfactored one.
    const double load = m_scene.factors ? axle.GetFactoredLoad(*m_scene.factors) : axle.GetLoad();
    // r / 4 is integer division: r = 350 puts the label 87 mm right of the centre and 455 mm along
    // y from it.
    DrawLabel(Truncate(r / 4 + x), Truncate(1.3 * r + y), FormatText("%.2f", load), DlHAlign::Left,
              DlVAlign::Baseline, kSmallFont);
}

void CBridgeDrawing::DrawArrow(int x1, int y1, int x2, int y2, int L, int W, const DlPen& pen)
{
    m_out.AddLine(Dev(x1, y1), Dev(x2, y2), pen);
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    const float len = std::sqrt(dx * dx + dy * dy);
    // No head when L is below 1 or longer than the line. This also keeps len from being zero in
    // the divisions below.
    if (L < 1 || static_cast<float>(L) > len)
        return;
    const float ux = dx / len;
    const float uy = dy / len;
    // The two base corners lie L back from the tip along the line and W/2 to each side. From (0,0)
    // to (1000,0) with L = W = 200, ux = 1, uy = 0, h = 100: tip (1000,0), corners (800,100) and
    // (800,-100).
    const float h = static_cast<float>(W) * 0.5f;
    const float l = static_cast<float>(L);
    auto point = [&](float x, float y) { return Dev(RoundToInt(x), RoundToInt(y)); };
    m_out.AddPolygon({point(static_cast<float>(x2), static_cast<float>(y2)),
                      point(x2 - l * ux - h * uy, y2 - l * uy + h * ux),
                      point(x2 - l * ux + h * uy, y2 - l * uy - h * ux)},
                     pen, DlBrush::Hollow());
}

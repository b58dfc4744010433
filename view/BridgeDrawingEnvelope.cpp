// The envelope band of an arch in the bridge drawing.
#include "model/Arch.h"
#include "view/BridgeDrawing.h"

using namespace bridge_drawing;

// GetBandPolygon gets the band in millimetres from the extrados and effective intrados over
// segment count + 1 joints. It is bounded in x by the backings' base corners, or unbounded on a
// side without a backing.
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
    // The band arrives as integer millimetres, so each corner goes through the integer overload of
    // Dev.
    for (const CPoint& p : band)
        points.push_back(Dev(p.x, p.y));
    m_out.AddPolygon(std::move(points), m_pens.envelope,
                     DlBrush::Make(DlBrushStyle::Solid, kEnvelopeFill));
}

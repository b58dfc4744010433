// Primitives of a drawing in device pixels.
#include "view/DisplayList.h"

#include <utility>

DlColour DlColour::FromColorRef(uint32_t colorRef)
{
    // The low byte is red, the next green, the third blue; the top byte is ignored. Example:
    // 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    return DlColour{static_cast<uint8_t>(colorRef & 0xFF),
                    static_cast<uint8_t>((colorRef >> 8) & 0xFF),
                    static_cast<uint8_t>((colorRef >> 16) & 0xFF)};
}

DlPen DlPen::Make(DlPenStyle style, double width, uint32_t colorRef)
{
    return DlPen{style, width, DlColour::FromColorRef(colorRef)};
}

DlBrush DlBrush::Make(DlBrushStyle style, uint32_t colorRef)
{
    return DlBrush{style, DlColour::FromColorRef(colorRef)};
}

void CDisplayList::AddPolyline(std::vector<CPoint> points, const DlPen& pen)
{
    // Fields other than kind, points and pen keep their defaults.
    DlPrimitive p;
    p.kind = DlKind::Polyline;
    p.points = std::move(points);
    p.pen = pen;
    m_items.push_back(std::move(p));
}

void CDisplayList::AddLine(CPoint from, CPoint to, const DlPen& pen)
{
    // A line is stored as a two-point polyline, so there is no separate line kind.
    AddPolyline({from, to}, pen);
}

void CDisplayList::AddPolygon(std::vector<CPoint> points, const DlPen& pen, const DlBrush& brush)
{
    DlPrimitive p;
    p.kind = DlKind::Polygon;
    p.points = std::move(points);
    p.pen = pen;
    p.brush = brush;
    m_items.push_back(std::move(p));
}

void CDisplayList::AddEllipse(CPoint corner1, CPoint corner2, const DlPen& pen,
                              const DlBrush& brush)
{
    DlPrimitive p;
    p.kind = DlKind::Ellipse;
    // The corners are stored as given, unsorted, so either diagonal of the box works.
    p.points = {corner1, corner2};
    p.pen = pen;
    p.brush = brush;
    m_items.push_back(std::move(p));
}

void CDisplayList::AddText(CPoint anchor, const std::string& text, const DlFont& font,
                           const DlColour& colour, DlHAlign hAlign, DlVAlign vAlign)
{
    DlPrimitive p;
    p.kind = DlKind::Text;
    // Only the anchor goes into points; colour, not the pen, sets the text's colour.
    p.points = {anchor};
    p.text = text;
    p.font = font;
    p.colour = colour;
    p.hAlign = hAlign;
    p.vAlign = vAlign;
    m_items.push_back(std::move(p));
}

// A drawing as a list of primitives in device pixels (y down): polylines, polygons, ellipses
// and upright texts, each with its pen, brush, font and alignment, for any painting backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Rect.h"

struct DlColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    // From a colour reference written 0x00BBGGRR.
    static DlColour FromColorRef(uint32_t colorRef);
    friend bool operator==(const DlColour&, const DlColour&) = default;
};

// Dot: the screen's dotted lines; Dash: the printer's dashes of 1 pixel on, 4 off.
enum class DlPenStyle { Solid, Dot, Dash };

struct DlPen {
    DlPenStyle style = DlPenStyle::Solid;
    double width = 0.0; // device pixels; 0 is one pixel at any scale (cosmetic)
    DlColour colour;

    static DlPen Make(DlPenStyle style, double width, uint32_t colorRef);
    friend bool operator==(const DlPen&, const DlPen&) = default;
};

enum class DlBrushStyle { Hollow, Solid };

struct DlBrush {
    DlBrushStyle style = DlBrushStyle::Hollow;
    DlColour colour;

    static DlBrush Hollow() { return DlBrush{}; }
    static DlBrush Make(DlBrushStyle style, uint32_t colorRef);
    friend bool operator==(const DlBrush&, const DlBrush&) = default;
};

// A font by family and point size; the backend sizes it for the device it paints on.
struct DlFont {
    std::string family = "Arial";
    double pointSize = 8.0;
    bool bold = false;
    friend bool operator==(const DlFont&, const DlFont&) = default;
};

enum class DlHAlign { Left, Centre, Right };
// Which line of the text the anchor point lies on: the top or the bottom of the text's cell,
// or its baseline.
enum class DlVAlign { Top, Baseline, Bottom };

enum class DlKind { Polyline, Polygon, Ellipse, Text };

// One primitive. Polyline and polygon: points (a polygon is closed and filled with the brush
// by the alternate rule). Ellipse: points[0] and points[1] are the corners of its bounding
// box. Text: points[0] is the anchor, drawn in colour with font and alignment.
struct DlPrimitive {
    DlKind kind = DlKind::Polyline;
    std::vector<CPoint> points;
    DlPen pen;
    DlBrush brush;
    std::string text; // UTF-8
    DlFont font;
    DlColour colour;
    DlHAlign hAlign = DlHAlign::Left;
    DlVAlign vAlign = DlVAlign::Top;
};

class CDisplayList {
public:
    void AddPolyline(std::vector<CPoint> points, const DlPen& pen);
    void AddLine(CPoint from, CPoint to, const DlPen& pen);
    void AddPolygon(std::vector<CPoint> points, const DlPen& pen, const DlBrush& brush);
    // The ellipse inside the box from one corner to the other (any order).
    void AddEllipse(CPoint corner1, CPoint corner2, const DlPen& pen, const DlBrush& brush);
    void AddText(CPoint anchor, const std::string& text, const DlFont& font, const DlColour& colour,
                 DlHAlign hAlign, DlVAlign vAlign);

    const std::vector<DlPrimitive>& GetItems() const { return m_items; }
    std::size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    void Clear() { m_items.clear(); }

private:
    std::vector<DlPrimitive> m_items;
};

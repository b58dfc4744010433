// QPainter backend of the display list.
#include "gui/shared/QtDisplayListPainter.h"

#include <algorithm>
#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QString>

namespace {

// Cosmetic dotted lines: 3 pixels on, 3 off; printed dashes: 1 on, 4 off.
const QList<qreal> kDotPattern{3.0, 3.0};
// Qt measures dash patterns in pen widths, and a cosmetic pen of width 0 counts as one pixel wide.
const QList<qreal> kDashPattern{1.0, 4.0};
constexpr double kScreenDpi = 96.0;

QList<qreal> Scaled(const QList<qreal>& pattern, double scale)
{
    QList<qreal> scaled;
    for (qreal length : pattern)
        scaled << length * scale;
    return scaled;
}

QPolygon ToQPolygon(const std::vector<CPoint>& points)
{
    QPolygon polygon(static_cast<int>(points.size()));
    for (int i = 0; i < polygon.size(); ++i)
        polygon.setPoint(i, points[static_cast<std::size_t>(i)].x,
                         points[static_cast<std::size_t>(i)].y);
    return polygon;
}

QRect BoundingBox(const CPoint& a, const CPoint& b)
{
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    // The two points can be any pair of opposite corners. Example: (10,40) and (30,20) give left
    // 10, top 20, width 20 and height 20.
    return QRect(left, top, std::abs(b.x - a.x), std::abs(b.y - a.y));
}

} // namespace

QColor CQtDisplayListPainter::ToQColor(const DlColour& colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

QPen CQtDisplayListPainter::ToQPen(const DlPen& pen, int dpi)
{
    // Example: a thin pen on a 600-dpi printer gets a scale of 600/96 = 6.25, so dots become 18.75
    // on and 18.75 off. On a 72-dpi device max keeps 1.0, and a pen wider than 1 always keeps 1.0.
    const double scale = pen.width > 1.0 ? 1.0 : std::max(1.0, dpi / kScreenDpi);
    QPen q(ToQColor(pen.colour));
    q.setWidthF(pen.width);
    // A width of 0 gives a cosmetic pen, drawn one device pixel wide whatever the painter's
    // transform.
    q.setCosmetic(pen.width == 0.0);
    // Round ends would lengthen every dot and dash by the pen's width.
    const bool roundEnds = pen.width > 1.0 && pen.style == DlPenStyle::Solid;
    q.setCapStyle(roundEnds ? Qt::RoundCap : Qt::FlatCap);
    // Wide pens get round joins and thin pens mitred ones.
    q.setJoinStyle(pen.width > 1.0 ? Qt::RoundJoin : Qt::MiterJoin);
    if (pen.style == DlPenStyle::Dot)
        q.setDashPattern(Scaled(kDotPattern, scale));
    else if (pen.style == DlPenStyle::Dash)
        q.setDashPattern(Scaled(kDashPattern, scale));
    return q;
}

QBrush CQtDisplayListPainter::ToQBrush(const DlBrush& brush)
{
    switch (brush.style) {
    case DlBrushStyle::Solid: return QBrush(ToQColor(brush.colour), Qt::SolidPattern);
    case DlBrushStyle::Hollow: break;
    }
    // Hollow brushes paint no fill.
    return QBrush(Qt::NoBrush);
}

QFont CQtDisplayListPainter::ToQFont(const DlFont& font)
{
    QFont q(QString::fromStdString(font.family));
    q.setPointSizeF(font.pointSize);
    q.setBold(font.bold);
    return q;
}

void CQtDisplayListPainter::Paint(QPainter& painter, const CDisplayList& list)
{
    painter.save();
    // With antialiasing off, lines and glyphs cover whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    // A painter without a device is treated as a 96-dpi screen.
    const int dpi = painter.device() ? painter.device()->logicalDpiX() : 96;
    for (const DlPrimitive& item : list.GetItems()) {
        if (item.kind == DlKind::Text) {
            PaintText(painter, item);
            continue;
        }
        // Pen and brush are set again for each primitive, because save and restore span only the
        // whole list.
        painter.setPen(ToQPen(item.pen, dpi));
        painter.setBrush(ToQBrush(item.brush));
        switch (item.kind) {
        case DlKind::Polyline: painter.drawPolyline(ToQPolygon(item.points)); break;
        // With odd-even filling, the areas where a self-crossing polygon overlaps itself stay
        // unfilled.
        case DlKind::Polygon: painter.drawPolygon(ToQPolygon(item.points), Qt::OddEvenFill); break;
        case DlKind::Ellipse:
            // An ellipse is drawn only when it has exactly two corner points; otherwise it is
            // skipped.
            if (item.points.size() == 2)
                painter.drawEllipse(BoundingBox(item.points[0], item.points[1]));
            break;
        case DlKind::Text: break;
        }
    }
    painter.restore();
}

void CQtDisplayListPainter::PaintText(QPainter& painter, const DlPrimitive& item)
{
    if (item.points.empty())
        return;
    painter.setFont(ToQFont(item.font));
    painter.setPen(ToQColor(item.colour));
    const QString text = QString::fromStdString(item.text);
    const QFontMetrics metrics = painter.fontMetrics();
    int x = item.points[0].x;
    int y = item.points[0].y;
    const int width = metrics.horizontalAdvance(text);
    // Example: text 40 pixels wide anchored at x 100 starts at 80 when centred and at 60 when
    // right-aligned.
    if (item.hAlign == DlHAlign::Centre)
        x -= width / 2;
    else if (item.hAlign == DlHAlign::Right)
        x -= width;
    // drawText takes a baseline. Top lowers the baseline by the ascent so the text's top sits at
    // y, and Bottom raises it by the descent so the descenders end at y. Otherwise y is the
    // baseline itself.
    if (item.vAlign == DlVAlign::Top)
        y += metrics.ascent();
    else if (item.vAlign == DlVAlign::Bottom)
        y -= metrics.descent();
    painter.drawText(QPoint(x, y), text);
}

// Paints a display list with a QPainter whose coordinates are the list's device pixels, on a
// widget, an image, a printer or an SVG generator alike.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>

#include "view/DisplayList.h"

class QPainter;

class CQtDisplayListPainter {
public:
    // Every primitive in list order, without antialiasing; the painter's state is restored.
    static void Paint(QPainter& painter, const CDisplayList& list);

    static QColor ToQColor(const DlColour& colour);
    // Dots and dashes are patterns of screen pixels (1/96 inch): dpi stretches those of a
    // thin pen on a finer device; a wider pen's pattern is in units of its width.
    static QPen ToQPen(const DlPen& pen, int dpi = 96);
    static QBrush ToQBrush(const DlBrush& brush);
    // Sized in points, so the painter's device gives it its pixel size.
    static QFont ToQFont(const DlFont& font);

private:
    static void PaintText(QPainter& painter, const DlPrimitive& item);
};

// The toolbar's button images, drawn on a 16 x 15 grid and scaled for large screens.
#include "gui/frames/ToolbarImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Outline and fill colours shared by most of the drawing helpers below.
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);

// Draws a sheet whose top-right corner is cut off diagonally by 3 units. All coordinates are on
// the 16 x 15 grid, because ToolbarImage scales the painter.
void Page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(kPaper);
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
}

// Draws count rules, starting 3 units below the top and 2.5 apart, inset 2 units at each side. For
// Notes (top 1, count 4) they fall at y 4, 6.5, 9 and 11.5, all inside the page, whose bottom is
// at 14.
void Lines(QPainter& p, const QRectF& r, int count)
{
    p.setPen(QPen(QColor(90, 90, 160), 0.8));
    for (int i = 0; i < count; ++i) {
        const double y = r.top() + 3 + i * 2.5;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// Draws a body with a cab on its right and two wheels near the bottom. This leaves the corner
// above y 5 free for the Plus, Play and Cross overlays.
void Vehicle(QPainter& p)
{
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(70, 110, 190));
    p.drawRect(QRectF(1, 5, 9, 5));
    p.drawRect(QRectF(10, 7, 4, 3));
    p.setBrush(kInk);
    p.drawEllipse(QPointF(4, 11.5), 1.6, 1.6);
    p.drawEllipse(QPointF(11.5, 11.5), 1.6, 1.6);
}

// Draws a lens with a handle towards the bottom right and a horizontal bar. With plus, a vertical
// bar through the same centre (6.5, 6) turns the bar into a plus sign.
void Magnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPointF(6.5, 6), 4.5, 4.5);
    p.drawLine(QPointF(10, 9.5), QPointF(14.5, 14));
    p.setPen(QPen(kInk, 1.2));
    p.drawLine(QPointF(4.5, 6), QPointF(8.5, 6));
    if (plus)
        p.drawLine(QPointF(6.5, 4), QPointF(6.5, 8));
}

// Drawn in the top-right corner, x 10 to 15 and y 0.5 to 5.5, over the vehicle. Plus and Play use
// the same corner.
void Cross(QPainter& p, QColor colour)
{
    p.setPen(QPen(colour, 1.6));
    p.drawLine(QPointF(10, 0.5), QPointF(15, 5.5));
    p.drawLine(QPointF(15, 0.5), QPointF(10, 5.5));
}

void Plus(QPainter& p)
{
    p.setPen(QPen(QColor(0, 140, 0), 1.8));
    p.drawLine(QPointF(12.5, 0.5), QPointF(12.5, 5.5));
    p.drawLine(QPointF(10, 3), QPointF(15, 3));
}

void Folder(QPainter& p)
{
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(1, 4, 13, 9));
    p.drawRect(QRectF(1, 2.5, 5, 1.5));
}

void Floppy(QPainter& p)
{
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(60, 80, 150));
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 1.5, 7, 5));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(4, 9, 7, 4.5));
}

void Printer(QPainter& p)
{
    Page(p, QRectF(4, 1, 8, 6));
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(QRectF(1, 6, 14, 6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 10, 8, 4));
}

void Help(QPainter& p)
{
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(40, 90, 200));
    p.drawEllipse(QPointF(7.5, 7.5), 6.5, 6.5);
    // A colour-only pen, so the question mark is drawn white on the blue disc.
    p.setPen(kPaper);
    QFont font = p.font();
    // The size is in grid units, so the large image gets a 20-pixel glyph.
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(1, 1, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
}

// Draws brick courses: horizontal joints at y 5.5, 8 and 10.5, with vertical joints that alternate
// between the middle and the quarter points from one course to the next.
void Backing(QPainter& p)
{
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(200, 120, 90));
    p.drawRect(QRectF(1, 3, 14, 10));
    for (double y : {5.5, 8.0, 10.5})
        p.drawLine(QPointF(1, y), QPointF(15, y));
    p.drawLine(QPointF(8, 3), QPointF(8, 5.5));
    p.drawLine(QPointF(5, 5.5), QPointF(5, 8));
    p.drawLine(QPointF(11, 5.5), QPointF(11, 8));
    p.drawLine(QPointF(8, 8), QPointF(8, 10.5));
}

void Table(QPainter& p)
{
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    // The header band is inset half a unit, so the outline drawn above stays visible around it.
    p.fillRect(QRectF(2, 2, 11, 3), QColor(150, 180, 230));
    for (double y : {5.0, 8.0, 11.0})
        p.drawLine(QPointF(1.5, y), QPointF(13.5, y));
    p.drawLine(QPointF(6, 1.5), QPointF(6, 13.5));
}

void Play(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 150, 0));
    p.drawPolygon(QPolygonF({QPointF(10, 0.5), QPointF(15, 3), QPointF(10, 5.5)}));
}

// False for None.
bool Draw(QPainter& p, CommandIcon icon)
{
    switch (icon) {
    case CommandIcon::NewBridge: Page(p, QRectF(3, 1, 10, 13)); break;
    case CommandIcon::OpenFile: Folder(p); break;
    case CommandIcon::SaveFile: Floppy(p); break;
    case CommandIcon::Copy:
        // The second page is drawn last, so it covers part of the first one.
        Page(p, QRectF(1, 1, 8, 10));
        Page(p, QRectF(6, 4, 8, 10));
        break;
    case CommandIcon::Print: Printer(p); break;
    case CommandIcon::About: Help(p); break;
    case CommandIcon::AddLoad:
        Vehicle(p);
        Plus(p);
        break;
    case CommandIcon::Autorun:
        Vehicle(p);
        Play(p);
        break;
    case CommandIcon::RemoveAllLoads:
        Vehicle(p);
        Cross(p, QColor(200, 0, 0));
        break;
    case CommandIcon::Backing: Backing(p); break;
    case CommandIcon::Notes:
        Page(p, QRectF(3, 1, 10, 13));
        Lines(p, QRectF(3, 1, 10, 13), 4);
        break;
    case CommandIcon::ResultsTable: Table(p); break;
    case CommandIcon::ZoomOut: Magnifier(p, false); break;
    case CommandIcon::ZoomIn: Magnifier(p, true); break;
    case CommandIcon::None: return false;
    }
    return true;
}

} // namespace

QIcon ToolbarImage(CommandIcon icon, bool large)
{
    // A large image is 32 x 30 pixels. Scaling the painter lets every helper keep drawing on the
    // 16 x 15 grid.
    const int scale = large ? 2 : 1;
    QPixmap pixmap(16 * scale, 15 * scale);
    // A transparent start, so only the drawn shapes show on the toolbar.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    const bool drawn = Draw(painter, icon);
    // Painting is ended before the pixmap is turned into an icon.
    painter.end();
    // For None, the empty pixmap is thrown away and a null icon is returned.
    return drawn ? QIcon(pixmap) : QIcon();
}

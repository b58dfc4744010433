// The link control of the About box and the version notice.
#include "gui/shared/HyperlinkStatic.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

CHyperlinkStatic::CHyperlinkStatic(const QString& text, AddressOpener openAddress, QWidget* parent)
    : QLabel(text, parent), m_openAddress(std::move(openAddress))
{
    setMouseTracking(true);
    setTextFormat(Qt::PlainText);
}

// Built once, on first use, from the parent's font, so the link matches the text around it.
const QFont& CHyperlinkStatic::UnderlinedFont()
{
    if (!m_fontMade) {
        m_underlined = parentWidget() ? parentWidget()->font() : font();
        m_underlined.setUnderline(true);
        m_fontMade = true;
    }
    return m_underlined;
}

QSize CHyperlinkStatic::TextSize()
{
    // Measured once, as a single line: the width of the whole text and the height of one line.
    if (!m_measured) {
        const QFontMetrics metrics(UnderlinedFont());
        m_textSize = QSize(metrics.horizontalAdvance(text()), metrics.height());
        m_measured = true;
    }
    return m_textSize;
}

bool CHyperlinkStatic::IsOverText(const QPoint& point)
{
    const QSize size = TextSize();
    // The hit area is the text's own rectangle from the top-left corner, where paintEvent draws
    // it, not the whole label.
    return point.x() >= 0 && point.x() < size.width() && point.y() >= 0 &&
           point.y() < size.height();
}

void CHyperlinkStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(UnderlinedFont());
    painter.setPen(QColor(0, 0, 255));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}

void CHyperlinkStatic::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(IsOverText(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QLabel::mouseMoveEvent(event);
}

void CHyperlinkStatic::leaveEvent(QEvent* event)
{
    // No move event follows a leave, so the hand cursor is reset here.
    setCursor(Qt::ArrowCursor);
    QLabel::leaveEvent(event);
}

void CHyperlinkStatic::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on the text opens the address, and only when an opener was given; the
    // label still gets the press.
    if (event->button() == Qt::LeftButton && IsOverText(event->position().toPoint()) &&
        m_openAddress)
        m_openAddress(m_address);
    QLabel::mousePressEvent(event);
}

// Text metrics and drawing of a QPainter's font and device, for the report tables.
#include "gui/shared/QtTextMetrics.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

// The font and device are captured now, so later font changes on the painter do not affect the
// metrics. The painter pointer is kept for DrawText.
CQtTextMetrics::CQtTextMetrics(QPainter& painter)
    : m_painter(&painter), m_font(painter.font()), m_device(painter.device())
{}

// Without a painter, the object measures text and DrawText does nothing.
CQtTextMetrics::CQtTextMetrics(const QFont& font, const QPaintDevice* device)
    : m_font(font), m_device(device)
{}

QFont CQtTextMetrics::BoldVariant(const QFont& font)
{
    QFont bold(font);
    bold.setWeight(QFont::Bold);
    return bold;
}

QFont CQtTextMetrics::FontFor(bool bold) const
{
    return bold ? BoldVariant(m_font) : m_font;
}

int CQtTextMetrics::LineHeight() const
{
    const QFontMetrics metrics(m_font, m_device);
    // Height plus leading gives the distance from one line to the next.
    return metrics.height() + metrics.leading();
}

int CQtTextMetrics::TextWidth(const std::string& text, bool bold) const
{
    const QFontMetrics metrics(FontFor(bold), m_device);
    return metrics.horizontalAdvance(QString::fromStdString(text));
}

void CQtTextMetrics::DrawText(int x, int y, const std::string& text, bool bold)
{
    if (!m_painter)
        return;
    const QFont previous = m_painter->font();
    const QFont font = FontFor(bold);
    m_painter->setFont(font);
    const QFontMetrics metrics(font, m_device);
    // y is the top of the text. Adding the ascent moves it to the baseline that drawText expects.
    m_painter->drawText(x, y + metrics.ascent(), QString::fromStdString(text));
    // The painter's font is restored, so later drawing sees it unchanged.
    m_painter->setFont(previous);
}

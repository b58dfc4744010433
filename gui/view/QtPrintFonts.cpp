// Font metrics of a paint device.
#include "gui/view/QtPrintFonts.h"

#include <QFontMetrics>
#include <QString>

#include "gui/shared/QtDisplayListPainter.h"

CQtPrintFonts::CQtPrintFonts(const QPaintDevice* device) : m_device(device)
{}

FontMetrics CQtPrintFonts::GetMetrics(const DlFont& font) const
{
    // The font is measured against m_device, so the sizes follow that device's resolution; a new
    // QFontMetrics is built on each call and nothing is cached.
    const QFontMetrics metrics(CQtDisplayListPainter::ToQFont(font), m_device);
    return FontMetrics{metrics.height(), metrics.leading(), metrics.maxWidth()};
}

int CQtPrintFonts::TextWidth(const DlFont& font, const std::string& text) const
{
    const QFontMetrics metrics(CQtDisplayListPainter::ToQFont(font), m_device);
    return metrics.horizontalAdvance(QString::fromStdString(text));
}

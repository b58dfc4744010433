// Report text measured in a printing font and drawn into a display list.
#include "view/DisplayListCanvas.h"

// Metrics are fetched once, for font as given, and serve every line-height query whether or not
// the text is bold.
CDisplayListCanvas::CDisplayListCanvas(const IPrintFonts& fonts, const DlFont& font,
                                       CDisplayList* list)
    : m_fonts(fonts), m_font(font), m_metrics(fonts.GetMetrics(font)), m_list(list)
{}

DlFont CDisplayListCanvas::Variant(bool bold) const
{
    DlFont font = m_font;
    // Bold only adds: a bold base font stays bold when bold is false.
    font.bold = font.bold || bold;
    return font;
}

int CDisplayListCanvas::LineHeight() const
{
    // Height plus external leading, so lines spaced by this keep the gap the font asks for.
    return m_metrics.height + m_metrics.externalLeading;
}

int CDisplayListCanvas::TextWidth(const std::string& text, bool bold) const
{
    return m_fonts.TextWidth(Variant(bold), text);
}

void CDisplayListCanvas::DrawText(int x, int y, const std::string& text, bool bold)
{
    // Text is black (the default DlColour), anchored at its top-left corner.
    if (m_list && !text.empty())
        m_list->AddText(CPoint{x, y}, text, Variant(bold), DlColour{}, DlHAlign::Left,
                        DlVAlign::Top);
}

// A text device for the report tables that measures in one font of the printing device and
// draws into a display list, so that printed pages are built without a painter.
#pragma once

#include <string>

#include "report/TextMetrics.h"
#include "view/DisplayList.h"
#include "view/PrintFonts.h"

class CDisplayListCanvas : public ITextCanvas {
public:
    // Measures only when list is null. fonts and list must outlive the canvas.
    CDisplayListCanvas(const IPrintFonts& fonts, const DlFont& font, CDisplayList* list);

    int LineHeight() const override;
    int TextWidth(const std::string& text, bool bold) const override;
    // Black text, its line's top at y; empty text adds nothing.
    void DrawText(int x, int y, const std::string& text, bool bold) override;

    int TextHeight() const { return m_metrics.height; }
    int MaxCharWidth() const { return m_metrics.maxCharWidth; }

private:
    DlFont Variant(bool bold) const;

    const IPrintFonts& m_fonts;
    DlFont m_font;
    FontMetrics m_metrics;
    CDisplayList* m_list; // not owned
};

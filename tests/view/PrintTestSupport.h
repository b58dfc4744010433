// Helpers of the printing tests: fonts whose sizes follow the point size in whole units, a
// printer sheet of round numbers, and look-ups in display lists.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "view/DisplayList.h"
#include "view/PrintFonts.h"
#include "view/PrintLayout.h"

namespace print_test {

// Every byte is round(points) units wide, 2 more in bold; text is 3 × points high with 2 of
// external leading; the widest character is 2 × points. Arial 8 pt: lines 26, characters 8,
// indent 8; Arial 6.6 pt: lines 22, characters 7.
class FakePrintFonts : public IPrintFonts {
public:
    FontMetrics GetMetrics(const DlFont& font) const override
    {
        return FontMetrics{static_cast<int>(std::lround(font.pointSize * 3)), 2,
                           static_cast<int>(std::lround(font.pointSize * 2))};
    }
    int TextWidth(const DlFont& font, const std::string& text) const override
    {
        const int perByte = static_cast<int>(std::lround(font.pointSize)) + (font.bold ? 2 : 0);
        return static_cast<int>(text.size()) * perByte;
    }
};

// A sheet of 3000 × 2000 at 254 pixels per inch (10 pixels per millimetre) without an
// unprintable margin, unless given one.
inline PrintDevice Sheet(int margin = 0, int paperWidth = 3000, int paperHeight = 2000)
{
    PrintDevice d;
    d.dpiX = 254;
    d.dpiY = 254;
    d.paperWidth = paperWidth;
    d.paperHeight = paperHeight;
    d.offsetX = margin;
    d.offsetY = margin;
    d.width = paperWidth - 2 * margin;
    d.height = paperHeight - 2 * margin;
    return d;
}

inline std::vector<const DlPrimitive*> Texts(const CDisplayList& list)
{
    std::vector<const DlPrimitive*> texts;
    for (const DlPrimitive& p : list.GetItems())
        if (p.kind == DlKind::Text)
            texts.push_back(&p);
    return texts;
}

inline const DlPrimitive* FindText(const CDisplayList& list, const std::string& text)
{
    for (const DlPrimitive* p : Texts(list))
        if (p->text == text)
            return p;
    return nullptr;
}

} // namespace print_test

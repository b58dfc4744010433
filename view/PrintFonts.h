// Measuring text in the fonts of a printed page on the device it is printed on.
#pragma once

#include <string>

#include "view/DisplayList.h"

// Device units.
struct FontMetrics {
    int height = 0;          // ascent plus descent
    int externalLeading = 0; // space the font asks for between lines
    int maxCharWidth = 0;    // its widest character
    friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

class IPrintFonts {
public:
    virtual ~IPrintFonts() = default;
    virtual FontMetrics GetMetrics(const DlFont& font) const = 0;
    // Width of UTF-8 text in the font.
    virtual int TextWidth(const DlFont& font, const std::string& text) const = 0;
};

// Text measuring and drawing in the font selected on a screen, printer or test device, so that
// tables of text can be laid out and drawn without a window.
#pragma once

#include <string>

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    // Height of one line of text: text height plus external leading (device units).
    virtual int LineHeight() const = 0;
    // Width of UTF-8 text in the current font, or in its bold variant (weight 700).
    virtual int TextWidth(const std::string& text, bool bold) const = 0;
};

// Text metrics of a device that can also draw.
class ITextCanvas : public ITextMetrics {
public:
    // Draws UTF-8 text left-aligned with the top of its line at y.
    virtual void DrawText(int x, int y, const std::string& text, bool bold) = 0;
};

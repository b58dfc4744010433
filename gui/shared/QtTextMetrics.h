// Text metrics and drawing of a QPainter's font and device, for the report tables.
#pragma once

#include <QFont>

#include "report/TextMetrics.h"

class QPainter;
class QPaintDevice;

class CQtTextMetrics : public ITextCanvas {
public:
    // Measures in the painter's current font on its device and draws with the painter.
    explicit CQtTextMetrics(QPainter& painter);
    // Measures only: font on a device (null: the screen); DrawText does nothing.
    CQtTextMetrics(const QFont& font, const QPaintDevice* device);

    int LineHeight() const override;
    int TextWidth(const std::string& text, bool bold) const override;
    void DrawText(int x, int y, const std::string& text, bool bold) override;

    // A copy of the font with weight 700.
    static QFont BoldVariant(const QFont& font);

private:
    QFont FontFor(bool bold) const;

    QPainter* m_painter = nullptr; // not owned
    QFont m_font;
    const QPaintDevice* m_device = nullptr; // not owned
};

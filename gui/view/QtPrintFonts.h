// Font metrics of a paint device (a printer, its preview) for the printed pages' layout.
#pragma once

#include "view/PrintFonts.h"

class QPaintDevice;

class CQtPrintFonts : public IPrintFonts {
public:
    // device must outlive this object.
    explicit CQtPrintFonts(const QPaintDevice* device);

    FontMetrics GetMetrics(const DlFont& font) const override;
    int TextWidth(const DlFont& font, const std::string& text) const override;

private:
    const QPaintDevice* m_device; // not owned
};

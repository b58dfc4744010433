// Page geometry of printing.
#include "view/PrintLayout.h"

#include <algorithm>

namespace {

constexpr double kMillimetresPerInch = 25.4;

int ToDevice(int dpi, int mm)
{
    // Truncates toward zero: at 600 dpi, 10 mm is 6000 / 25.4 = 236.2, giving 236.
    return static_cast<int>(dpi * mm / kMillimetresPerInch);
}

} // namespace

int CPrintLayout::MillimetresX(const PrintDevice& device, int mm)
{
    return ToDevice(device.dpiX, mm);
}

int CPrintLayout::MillimetresY(const PrintDevice& device, int mm)
{
    return ToDevice(device.dpiY, mm);
}

CRect CPrintLayout::PageRect(const PrintDevice& d)
{
    const int mx = MillimetresX(d, kMarginMm);
    const int my = MillimetresY(d, kMarginMm);
    CRect r;
    // Coordinates start at the printable area, so the paper offset is subtracted; when the
    // unprintable margin exceeds 10 mm the left edge is 0.
    r.left = std::max(d.offsetX, mx) - d.offsetX;
    // The top also keeps below the header band: with offsetY 0 at 600 dpi, max(236, 118 + 118) =
    // 236.
    r.top = std::max(std::max(d.offsetY, my) - d.offsetY,
                     HeaderTop(d) + MillimetresY(d, kHeaderBandMm));
    // paperWidth - offsetX - width is the unprintable margin at the right; the edge keeps the
    // larger of it and 10 mm from the paper's edge.
    r.right = d.paperWidth - std::max(d.paperWidth - d.offsetX - d.width, mx) - d.offsetX;
    r.bottom = d.paperHeight - std::max(d.paperHeight - d.offsetY - d.height, my) - d.offsetY;
    return r;
}

int CPrintLayout::LinesPerPage(const PrintDevice& device, int lineHeight)
{
    const int height = PageRect(device).Height();
    // A zero or negative line height or page height gives 0 instead of a division by zero or a
    // negative count.
    if (lineHeight <= 0 || height <= 0)
        return 0;
    return height / lineHeight;
}

int CPrintLayout::PageCount(int reportLines, int linesPerPage)
{
    if (linesPerPage <= 0)
        return 0;
    // Ceiling division; a negative line count is taken as 0.
    const int reportPages = (std::max(0, reportLines) + linesPerPage - 1) / linesPerPage;
    // The drawing page comes first and at least one report page follows even for an empty report,
    // so any result is at least 2.
    return 1 + std::max(1, reportPages);
}

int CPrintLayout::ReportLeft(const PrintDevice& device, int widestLine)
{
    if (widestLine > device.width)
        return 0;
    return (device.width - widestLine) / 2;
}

int CPrintLayout::HeaderTop(const PrintDevice& device)
{
    return std::max(device.offsetY, MillimetresY(device, kHeaderMarginMm)) - device.offsetY;
}

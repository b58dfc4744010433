// Geometry of printed pages in device units: the page rectangle that keeps every paper edge
// clear, the report's lines per page, the number of pages and where the report lines start.
#pragma once

#include "platform/Rect.h"

// A printer's sheet as the device reports it. Drawing coordinates start at the top-left corner
// of the printable area.
struct PrintDevice {
    int dpiX = 600; // pixels per inch
    int dpiY = 600;
    int paperWidth = 0; // the whole sheet
    int paperHeight = 0;
    int offsetX = 0; // the unprintable margin at the left and top edges
    int offsetY = 0;
    int width = 0; // the printable area
    int height = 0;
};

// The page being printed and the job's page range.
struct PrintPageInfo {
    int page = 1;
    int firstPage = 1;
    int lastPage = 1;
    int maxPage = 1;
};

class CPrintLayout {
public:
    static constexpr int kMarginMm = 10;
    static constexpr int kHeaderMarginMm = 5;
    static constexpr int kHeaderBandMm = 5; // from the header's top to the page rectangle

    // Millimetres as device units across and down the sheet, truncated.
    static int MillimetresX(const PrintDevice& device, int mm);
    static int MillimetresY(const PrintDevice& device, int mm);

    // The printable area less margins that keep every paper edge at least 10 mm clear, or as
    // far as the unprintable margin when that is larger; its top keeps 5 mm below the header's
    // top, so that a header pushed down by the unprintable margin overlaps nothing.
    static CRect PageRect(const PrintDevice& device);
    // Report lines that fit one page rectangle below each other; 0 when not even one fits.
    static int LinesPerPage(const PrintDevice& device, int lineHeight);
    // The drawing page and the report pages, 1 + max(1, ceil(lines / linesPerPage)); 0 when
    // no line fits a page.
    static int PageCount(int reportLines, int linesPerPage);
    // Lines as wide as widestLine centred on the printable area, or from its left edge when
    // they are wider.
    static int ReportLeft(const PrintDevice& device, int widestLine);
    // Top of the page header: 5 mm from the paper edge, or the unprintable margin.
    static int HeaderTop(const PrintDevice& device);
};

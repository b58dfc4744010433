// Mapping between bridge millimetres (y up) and window pixels (y down) for the graphical view:
// stretched to the window, zoomed and scrolled or centred, and its scroll sizes.
#pragma once

#include <cstdint>

#include "platform/Rect.h"

// A width and a height, in device or logical units.
struct ViewSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const ViewSize&, const ViewSize&) = default;
};

// Total range, page step and line step of the scroll bars, in device pixels.
struct ScrollSizes {
    ViewSize total;
    ViewSize page;
    ViewSize line;
};

// An anisotropic mapping: device = (logical - window origin) * viewport extent / window extent
// + viewport origin, rounded to the nearest pixel. The default is the text mapping (origin 0,
// extents 1).
class CViewMapping {
public:
    static constexpr double MIN_ZOOM = 1.0;
    static constexpr double MAX_ZOOM = 10.0;

    CViewMapping() = default;
    CViewMapping(CPoint windowOrigin, ViewSize windowExtent, CPoint viewportOrigin,
                 ViewSize viewportExtent);

    // The extent the mapping shows: an empty model extent keeps its left and low edge and
    // gets right edge 1000 and high edge 1000 (moved 1000 past the left or low edge when
    // that still leaves no area).
    static CRect DrawingExtent(const CRect& modelExtent);

    // Screen mapping of a model extent (left, low edge in top, right, high edge in bottom)
    // over a client area of clientSize pixels at this zoom. With a scroll bar the drawing
    // starts at minus the scroll position; without it the drawing is centred on that axis.
    static CViewMapping ForScreen(const CRect& modelExtent, ViewSize clientSize, double zoom,
                                  CPoint scrollPosition, bool horizontalBar, bool verticalBar);

    // Mapping of the first printed page: the visible rectangle (logical, top the higher
    // edge) cut to the model extent, stretched into the drawing area (device units).
    static CViewMapping ForPrintPage(const CRect& visibleRect, const CRect& modelExtent,
                                     const CRect& drawingArea);

    // The visible rectangle cut to the model extent as the printed page uses it.
    static CRect CutToExtent(const CRect& visibleRect, const CRect& modelExtent);

    CPoint LogicalToDevice(CPoint p) const;
    CPoint DeviceToLogical(CPoint p) const;
    // Both corners converted, then put in order (left <= right, top <= bottom).
    CRect LogicalRectToDevice(const CRect& r) const;
    // Both corners converted as they are: in logical units top is the higher edge.
    CRect DeviceRectToLogical(const CRect& r) const;
    // Extents only, absolute values.
    ViewSize LogicalSizeToDevice(ViewSize size) const;
    // A length along x in logical units as device pixels (absolute, not rounded).
    double LogicalWidthToDevice(double width) const;

    CPoint GetWindowOrigin() const { return m_windowOrigin; }
    ViewSize GetWindowExtent() const { return m_windowExtent; }
    CPoint GetViewportOrigin() const { return m_viewportOrigin; }
    ViewSize GetViewportExtent() const { return m_viewportExtent; }

private:
    CPoint m_windowOrigin{};
    ViewSize m_windowExtent{1, 1};
    CPoint m_viewportOrigin{};
    ViewSize m_viewportExtent{1, 1};
};

// The zoom held inside MIN_ZOOM .. MAX_ZOOM (a value that is not a number gives MIN_ZOOM).
double ClampZoom(double zoom);

// Scroll sizes of a drawing of drawingSize millimetres under the screen mapping: the total is
// that size in device units, the page step a tenth and the line step a hundredth of it.
ScrollSizes ComputeScrollSizes(ViewSize drawingSize, const CViewMapping& mapping);

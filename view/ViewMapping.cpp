// Mapping between bridge millimetres and window pixels, and the view's scroll sizes.
#include "view/ViewMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/Geometry.h"

namespace {

// This edge is used when the model extent has no area.
constexpr int32_t kEmptyExtentEdge = 1000;

int32_t AtLeastOne(int32_t v)
{
    // A zero extent becomes 1 so that MapOne never divides by zero. Negative extents are kept,
    // because they flip y.
    return v == 0 ? 1 : v;
}

// (v - origin) * numerator / denominator + target, rounded to the nearest whole unit.
int32_t MapOne(int32_t v, int32_t origin, int32_t numerator, int32_t denominator, int32_t target)
{
    // The subtraction is done in 64 bits so that v - origin cannot overflow 32 bits. For example,
    // v 2000 with origin 0, viewport 800 and window 4000 maps to 400 plus the target.
    const double scaled =
        static_cast<double>(static_cast<int64_t>(v) - origin) * numerator / denominator;
    return RoundToInt(scaled + target);
}

int32_t Truncated(double v)
{
    // The clamp keeps a large zoom times client size inside the int32 range before the cast.
    return static_cast<int32_t>(std::clamp(v, -2.0e9, 2.0e9));
}

} // namespace

CViewMapping::CViewMapping(CPoint windowOrigin, ViewSize windowExtent, CPoint viewportOrigin,
                           ViewSize viewportExtent)
    : m_windowOrigin(windowOrigin),
      m_windowExtent{AtLeastOne(windowExtent.width), AtLeastOne(windowExtent.height)},
      m_viewportOrigin(viewportOrigin),
      m_viewportExtent{AtLeastOne(viewportExtent.width), AtLeastOne(viewportExtent.height)}
{}

CRect CViewMapping::DrawingExtent(const CRect& modelExtent)
{
    CRect r = modelExtent;
    if (!r.IsEmpty())
        return r;
    r.right = kEmptyExtentEdge;
    r.bottom = kEmptyExtentEdge;
    // Example: an empty extent with left 2000 and top 0 first gets right 1000, which is not past
    // the left edge, so right becomes 3000. Bottom 1000 is already above top 0 and stays.
    if (r.right <= r.left)
        r.right = r.left + kEmptyExtentEdge;
    if (r.bottom <= r.top)
        r.bottom = r.top + kEmptyExtentEdge;
    return r;
}

CViewMapping CViewMapping::ForScreen(const CRect& modelExtent, ViewSize clientSize, double zoom,
                                     CPoint scrollPosition, bool horizontalBar, bool verticalBar)
{
    const CRect e = DrawingExtent(modelExtent);
    // The model extent keeps its low edge in top, so this height is negative, and that negative
    // height turns millimetres going up into pixels going down.
    const ViewSize windowExtent{e.right - e.left, e.top - e.bottom};
    // At zoom 2 the drawing is twice the client size, which is what the scroll bars then cover.
    const ViewSize viewportExtent{Truncated(clientSize.width * zoom),
                                  Truncated(clientSize.height * zoom)};
    CPoint windowOrigin{e.left, e.bottom};
    // With a bar, the high-left corner of the extent lands at minus the scroll position.
    CPoint viewportOrigin{-scrollPosition.x, -scrollPosition.y};
    if (!horizontalBar) {
        // Without a bar, the extent's midpoint maps to the client's centre on that axis.
        windowOrigin.x = (e.right - e.left) / 2 + e.left;
        viewportOrigin.x = clientSize.width / 2;
    }
    if (!verticalBar) {
        windowOrigin.y = (e.bottom - e.top) / 2 + e.top;
        viewportOrigin.y = clientSize.height / 2;
    }
    return CViewMapping(windowOrigin, windowExtent, viewportOrigin, viewportExtent);
}

CRect CViewMapping::CutToExtent(const CRect& visibleRect, const CRect& modelExtent)
{
    CRect r = visibleRect;
    r.left = std::max(r.left, modelExtent.left);
    r.right = std::min(r.right, modelExtent.right);
    // The visible rectangle has its higher edge in top, while the model extent has it in bottom,
    // so top meets bottom and bottom meets top.
    r.top = std::min(r.top, modelExtent.bottom);
    r.bottom = std::max(r.bottom, modelExtent.top);
    return r;
}

CViewMapping CViewMapping::ForPrintPage(const CRect& visibleRect, const CRect& modelExtent,
                                        const CRect& drawingArea)
{
    const CRect r = CutToExtent(visibleRect, modelExtent);
    const int32_t width = r.right - r.left;
    const int32_t height = r.bottom - r.top;
    // The height is negative because top is the higher edge, so top - |height / 2| is the middle:
    // top 5000 and bottom 1000 give height -4000 and a middle at 3000. The negative window height
    // against the positive page height flips y.
    const CPoint windowOrigin{r.left + width / 2, r.top - std::abs(height / 2)};
    const CPoint viewportOrigin{drawingArea.left + drawingArea.Width() / 2,
                                drawingArea.top + drawingArea.Height() / 2};
    return CViewMapping(windowOrigin, ViewSize{width, height}, viewportOrigin,
                        ViewSize{drawingArea.Width(), drawingArea.Height()});
}

CPoint CViewMapping::LogicalToDevice(CPoint p) const
{
    return CPoint{MapOne(p.x, m_windowOrigin.x, m_viewportExtent.width, m_windowExtent.width,
                         m_viewportOrigin.x),
                  MapOne(p.y, m_windowOrigin.y, m_viewportExtent.height, m_windowExtent.height,
                         m_viewportOrigin.y)};
}

CPoint CViewMapping::DeviceToLogical(CPoint p) const
{
    return CPoint{MapOne(p.x, m_viewportOrigin.x, m_windowExtent.width, m_viewportExtent.width,
                         m_windowOrigin.x),
                  MapOne(p.y, m_viewportOrigin.y, m_windowExtent.height, m_viewportExtent.height,
                         m_windowOrigin.y)};
}

CRect CViewMapping::LogicalRectToDevice(const CRect& r) const
{
    const CPoint a = LogicalToDevice(CPoint{r.left, r.top});
    const CPoint b = LogicalToDevice(CPoint{r.right, r.bottom});
    CRect out{a.x, a.y, b.x, b.y};
    // The y flip swaps the corners' vertical order, so they are put back in order.
    out.Normalize();
    return out;
}

CRect CViewMapping::DeviceRectToLogical(const CRect& r) const
{
    const CPoint a = DeviceToLogical(CPoint{r.left, r.top});
    const CPoint b = DeviceToLogical(CPoint{r.right, r.bottom});
    return CRect{a.x, a.y, b.x, b.y};
}

ViewSize CViewMapping::LogicalSizeToDevice(ViewSize size) const
{
    const double w =
        static_cast<double>(size.width) * m_viewportExtent.width / m_windowExtent.width;
    const double h =
        static_cast<double>(size.height) * m_viewportExtent.height / m_windowExtent.height;
    // The window height is negative on screen, so the absolute value is taken.
    return ViewSize{std::abs(RoundToInt(w)), std::abs(RoundToInt(h))};
}

double CViewMapping::LogicalWidthToDevice(double width) const
{
    return std::fabs(width * m_viewportExtent.width / m_windowExtent.width);
}

double ClampZoom(double zoom)
{
    // Every comparison with NaN is false, so std::clamp would hand NaN back unchanged.
    if (std::isnan(zoom))
        return CViewMapping::MIN_ZOOM;
    return std::clamp(zoom, CViewMapping::MIN_ZOOM, CViewMapping::MAX_ZOOM);
}

ScrollSizes ComputeScrollSizes(ViewSize drawingSize, const CViewMapping& mapping)
{
    ScrollSizes s;
    s.total = mapping.LogicalSizeToDevice(drawingSize);
    // These use integer division: a total width of 2345 gives a page step of 234 and a line step
    // of 23, and a total under 100 gives a line step of 0.
    s.page = ViewSize{s.total.width / 10, s.total.height / 10};
    s.line = ViewSize{s.total.width / 100, s.total.height / 100};
    return s;
}

// The graphical view's mapping between millimetres and pixels, its guards and scroll sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "view/ViewMapping.h"

namespace {

// A bridge 10 m long from x = 0 whose drawing runs from level -2000 up to 3000.
const CRect kExtent{0, -2000, 10000, 3000};
// The client area is twice as wide as it is high, as the extent is, so at zoom 1 one pixel stands
// for 10 mm on both axes.
const ViewSize kClient{1000, 500};

struct PointCase {
    CPoint logical;
    CPoint device;
};

} // namespace

// At zoom 1 the window origin is the extent's centre and the viewport origin is the client's
// centre. The window's y extent is negative, so higher levels come out nearer the top. Worked
// case: x 1234 maps to 500 + (1234 - 5000) * 1000 / 10000 = 123.4, and y 567 maps to 250 + (567 -
// 500) * 500 / -5000 = 243.3.
TEST(ViewMapping, ZoomOneStretchesTheExtentOverTheWindowAndCentresIt)
{
    const CViewMapping m =
        CViewMapping::ForScreen(kExtent, kClient, 1.0, CPoint{40, 70}, false, false);
    EXPECT_EQ(m.GetWindowOrigin(), (CPoint{5000, 500}));
    EXPECT_EQ(m.GetWindowExtent(), (ViewSize{10000, -5000}));
    EXPECT_EQ(m.GetViewportOrigin(), (CPoint{500, 250}));
    EXPECT_EQ(m.GetViewportExtent(), (ViewSize{1000, 500}));
    const PointCase cases[] = {
        {{0, 3000}, {0, 0}},                                      // upper left corner of the extent
        {{10000, -2000}, {1000, 500}}, {{5000, 500}, {500, 250}}, // the middle of the extent
        {{1234, 567}, {123, 243}},                                // 123.4 and 243.3 rounded
        {{1235, 505}, {124, 250}}, // 123.5 rounds away from zero; 249.5 as well
    };
    for (const PointCase& c : cases) {
        EXPECT_EQ(m.LogicalToDevice(c.logical), c.device) << c.logical.x << "," << c.logical.y;
    }
    // The device rectangle's top edge 0 comes back as level 3000, so the logical result keeps the
    // device's top-to-bottom order and is not normalised.
    EXPECT_EQ(m.DeviceRectToLogical(CRect{0, 0, 1000, 500}), (CRect{0, 3000, 10000, -2000}));
}

// With scroll bars the window origin moves to the extent's upper left corner {left, bottom}, and
// the viewport is the client size times the zoom, placed at minus the scroll. Worked case: x 5000
// maps to -300 + 5000 * 2000 / 10000 = 700, and y 500 maps to -100 + (500 - 3000) * 1000 / -5000 =
// 400.
TEST(ViewMapping, ZoomTwoStartsTheDrawingAtMinusTheScrollPosition)
{
    const CViewMapping m =
        CViewMapping::ForScreen(kExtent, kClient, 2.0, CPoint{300, 100}, true, true);
    EXPECT_EQ(m.GetWindowOrigin(), (CPoint{0, 3000}));
    EXPECT_EQ(m.GetViewportOrigin(), (CPoint{-300, -100}));
    EXPECT_EQ(m.GetViewportExtent(), (ViewSize{2000, 1000}));
    EXPECT_EQ(m.LogicalToDevice(CPoint{5000, 500}), (CPoint{700, 400}));
    EXPECT_EQ(m.LogicalToDevice(CPoint{0, 3000}), (CPoint{-300, -100}));
    // Back the other way, device x 0 gives 0 + 300 * 10000 / 2000 = 1500, and device y 0 gives
    // 3000 + 100 * -5000 / 1000 = 2500.
    EXPECT_EQ(m.DeviceToLogical(CPoint{0, 0}), (CPoint{1500, 2500}));
}

// Without a vertical bar the y axis keeps its zoom-one layout: it stays centred on level 500 at
// client row 250, and the y scroll of 100 is ignored.
TEST(ViewMapping, OnlyTheAxisWithAScrollBarScrolls)
{
    const CViewMapping m =
        CViewMapping::ForScreen(kExtent, kClient, 2.0, CPoint{300, 100}, true, false);
    EXPECT_EQ(m.GetWindowOrigin(), (CPoint{0, 500}));
    EXPECT_EQ(m.GetViewportOrigin(), (CPoint{-300, 250}));
    EXPECT_EQ(m.LogicalToDevice(CPoint{5000, 500}), (CPoint{700, 250}));
}

// A device point must survive the trip through millimetres exactly. The devices include points
// outside the client, such as {-5, 600}, and the zoom runs up to the maximum.
TEST(ViewMapping, DeviceToModelAndBackIsTheSamePixel)
{
    for (double zoom : {1.0, 2.5, 10.0}) {
        const bool bars = zoom > 1.0;
        const CViewMapping m =
            CViewMapping::ForScreen(kExtent, kClient, zoom, CPoint{123, 45}, bars, bars);
        for (CPoint device : {CPoint{0, 0}, CPoint{17, 33}, CPoint{999, 499}, CPoint{-5, 600}}) {
            const CPoint model = m.DeviceToLogical(device);
            EXPECT_EQ(m.LogicalToDevice(model), device) << "zoom " << zoom;
        }
        // A model point comes back within half a pixel's worth of millimetres.
        const double halfPixel = 0.5 * 10000.0 / (1000.0 * zoom);
        const CPoint model{4321, -1234};
        const CPoint back = m.DeviceToLogical(m.LogicalToDevice(model));
        EXPECT_LE(std::abs(back.x - model.x), halfPixel + 1) << "zoom " << zoom;
        EXPECT_LE(std::abs(back.y - model.y), halfPixel + 1) << "zoom " << zoom;
    }
}

// An edge below 1000 is raised to 1000. An edge already at or past 1000 is set 1000 beyond the
// left or top. The left and top never change, and an extent with both sides non-zero passes
// through as it is.
TEST(ViewMapping, AnEmptyExtentGetsRightAndHighEdgesOf1000)
{
    struct Case {
        CRect extent;
        CRect drawn;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 1000, 1000}},
        {{200, 300, 200, 300}, {200, 300, 1000, 1000}},
        {{-500, -800, 4000, -800}, {-500, -800, 1000, 1000}},
        // Edges already past 1000 still give an area, 1000 beyond them.
        {{2000, 1500, 2000, 1500}, {2000, 1500, 3000, 2500}},
        {kExtent, kExtent},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CViewMapping::DrawingExtent(c.extent), c.drawn) << c.extent.left;

    // An empty extent is first widened to {0, 0, 1000, 1000}, so the window is centred at {500,
    // 500} and never gets a zero extent.
    const CViewMapping m = CViewMapping::ForScreen(CRect{}, kClient, 1.0, CPoint{}, false, false);
    EXPECT_EQ(m.GetWindowOrigin(), (CPoint{500, 500}));
    EXPECT_EQ(m.GetWindowExtent(), (ViewSize{1000, -1000}));
}

// A zero client size is raised to a viewport of 1 x 1 pixel, so the mapping never divides by zero.
// Device {1, 1} then lies a whole extent away: 5000 + 10000 = 15000, and 500 - 5000 = -4500.
TEST(ViewMapping, AWindowOfZeroSizeStillMapsBothWays)
{
    const CViewMapping m =
        CViewMapping::ForScreen(kExtent, ViewSize{0, 0}, 1.0, CPoint{}, false, false);
    EXPECT_EQ(m.GetViewportExtent(), (ViewSize{1, 1}));
    EXPECT_EQ(m.LogicalToDevice(CPoint{5000, 500}), (CPoint{0, 0}));
    EXPECT_EQ(m.DeviceToLogical(CPoint{0, 0}), (CPoint{5000, 500}));
    EXPECT_EQ(m.DeviceToLogical(CPoint{1, 1}), (CPoint{15000, -4500}));
}

TEST(ViewMapping, LogicalRectanglesComeOutInOrder)
{
    const CViewMapping m = CViewMapping::ForScreen(kExtent, kClient, 1.0, CPoint{}, false, false);
    EXPECT_EQ(m.LogicalRectToDevice(CRect{0, -2000, 10000, 3000}), (CRect{0, 0, 1000, 500}));
    // A reversed logical rectangle maps to the corners (500, 0) and (0, 250). These come out
    // normalised, with left <= right and top <= bottom.
    EXPECT_EQ(m.LogicalRectToDevice(CRect{5000, 3000, 0, 500}), (CRect{0, 0, 500, 250}));
}

// The total is the client size times the zoom, truncated to whole pixels. A page is a tenth of it
// and a line a hundredth. At zoom 3.7 this gives a total of {3700, 1850}, a page of {370, 185} and
// a line of {37, 18}.
TEST(ViewMapping, ScrollRangeIsTheClientSizeTimesTheZoom)
{
    for (double zoom : {1.0, 2.0, 3.7}) {
        const bool bars = zoom > 1.0;
        const CViewMapping m =
            CViewMapping::ForScreen(kExtent, kClient, zoom, CPoint{}, bars, bars);
        const ScrollSizes s = ComputeScrollSizes(ViewSize{10000, 5000}, m);
        const ViewSize total{static_cast<int32_t>(1000 * zoom), static_cast<int32_t>(500 * zoom)};
        EXPECT_EQ(s.total, total) << "zoom " << zoom;
        EXPECT_EQ(s.page, (ViewSize{total.width / 10, total.height / 10}));
        EXPECT_EQ(s.line, (ViewSize{total.width / 100, total.height / 100}));
    }
}

// Values below 1, including 0 and NaN, become 1. Values above 10 become 10.
TEST(ViewMapping, ZoomStaysBetweenOneAndTen)
{
    EXPECT_EQ(ClampZoom(0.5), 1.0);
    EXPECT_EQ(ClampZoom(0.0), 1.0);
    EXPECT_EQ(ClampZoom(2.5), 2.5);
    EXPECT_EQ(ClampZoom(10.05), 10.0);
    EXPECT_EQ(ClampZoom(std::numeric_limits<double>::quiet_NaN()), 1.0);
}

// The visible rectangle runs from level 4000 down to -3000 and is cut to the extent with that
// orientation kept. The page mapping then centres the cut area on the print area's centre {1100,
// 600}, so the extent's corners land on the print area's corners.
TEST(ViewMapping, PrintedPageShowsTheVisibleAreaCutToTheExtent)
{
    const CRect visible{-1000, 4000, 12000, -3000};
    const CRect area{100, 100, 2100, 1100};
    EXPECT_EQ(CViewMapping::CutToExtent(visible, kExtent), (CRect{0, 3000, 10000, -2000}));
    const CViewMapping m = CViewMapping::ForPrintPage(visible, kExtent, area);
    EXPECT_EQ(m.GetWindowOrigin(), (CPoint{5000, 500}));
    EXPECT_EQ(m.GetWindowExtent(), (ViewSize{10000, -5000}));
    EXPECT_EQ(m.GetViewportOrigin(), (CPoint{1100, 600}));
    EXPECT_EQ(m.LogicalToDevice(CPoint{0, 3000}), (CPoint{100, 100}));
    EXPECT_EQ(m.LogicalToDevice(CPoint{10000, -2000}), (CPoint{2100, 1100}));
}

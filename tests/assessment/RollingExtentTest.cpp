// The stretch of road a rolling search covers: the overlay-base line's ends rounded out.
#include <gtest/gtest.h>

#include <stdexcept>

#include "assessment/RollingExtent.h"
#include "model/Geometry.h"
#include "model/Structure.h"
#include "support/TestBridges.h"

using namespace test_bridges;

// The start is rounded down and the end rounded up to the hundred. The four bounds below pin each
// end within 100 mm of the line, on the outer side.
TEST(RollingExtent, TheOverlayBaseLinesEndsRoundedOutToHundreds)
{
    std::unique_ptr<CStructure> bridge = BuildBridge(ThreeSpanDescription());
    // The road's lines are only produced by the rebuild.
    bridge->RebuildGeometry();
    const Polyline& line = bridge->GetRoad()->GetOverlayBaseLine();
    ASSERT_FALSE(line.empty());
    const RollingExtent extent = GetRollingExtent(*bridge->GetRoad());
    // The x value is converted to int before it is rounded.
    EXPECT_EQ(extent.start, RoundDownToMultiple(static_cast<int>(line.front().x), 100));
    EXPECT_EQ(extent.end, RoundUpToMultiple(static_cast<int>(line.back().x), 100));
    EXPECT_LE(extent.start, line.front().x);
    EXPECT_GT(extent.start, line.front().x - 100);
    EXPECT_GE(extent.end, line.back().x);
    EXPECT_LT(extent.end, line.back().x + 100);
}

TEST(RollingExtent, ARoadWithoutLinesIsRefused)
{
    // Not rebuilt, so the road has no lines to measure from.
    std::unique_ptr<CStructure> bridge = BuildBridge(ThreeSpanDescription());
    EXPECT_THROW(GetRollingExtent(*bridge->GetRoad()), std::invalid_argument);
}

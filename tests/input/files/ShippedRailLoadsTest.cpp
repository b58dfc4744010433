// The shipped railway load model 71: the distributed load as point loads where its name says,
// and what that load does to the worst position of the rolling search on a 10 m span.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/StructureAssessment.h"
#include "input/files/LoadCaseFile.h"
#include "input/files/LoadLibrary.h"
#include "support/TestBridges.h"

namespace {

const char* const RAIL_FILE = TOLVAN_SOURCE_ROOT "/loads/LOAD_EN1991-2_RAIL.ldf";

constexpr double AXLE_LOAD = 25.484; // 250 kN
constexpr double AXLE_SPACING = 1600.0;
constexpr double STRIP = 500.0;        // mm of distributed load per point load
constexpr double FIRST_STRIP = 1050.0; // end axle to the middle of the first strip
constexpr double DISTRIBUTED = 80.0;   // kN/m
constexpr double ROUNDING_KN = 0.01;   // of a point load given in tonnes to three places

// Every vehicle of the shipped railway file, as the library makes it.
std::vector<std::unique_ptr<CLoad>> ShippedRailLoads()
{
    LoadFileMessages messages;
    std::string error;
    std::string warning;
    std::vector<std::unique_ptr<CLoad>> loads;
    EXPECT_TRUE(ReadLoadFile(RAIL_FILE, error, warning, messages)) << error;
    for (const LoadFamily& family : messages.Families())
        for (const LoadGroup& group : family.groups)
            for (const LoadDefinition& definition : group.definitions)
                loads.push_back(MakeLibraryLoad(definition, static_cast<int>(loads.size())));
    return loads;
}

// The number of point loads of the distributed load ahead of and behind the four axles.
struct Layout {
    int ahead = 0;
    int behind = 0;
};

// Checks the four axles and the point loads around them; the layout it found.
Layout CheckLayout(const CLoad& load)
{
    Layout layout;
    while (layout.ahead < load.GetAxleCount() && load.GetAxle(layout.ahead).GetLoad() != AXLE_LOAD)
        ++layout.ahead;
    layout.behind = load.GetAxleCount() - layout.ahead - 4;
    EXPECT_GE(layout.behind, 0);
    for (int i = 1; i < load.GetAxleCount(); ++i) {
        SCOPED_TRACE(i);
        const bool axle = i > layout.ahead && i < layout.ahead + 4;
        const bool nextToAxles = i == layout.ahead || i == layout.ahead + 4;
        const double spacing = axle ? AXLE_SPACING : nextToAxles ? FIRST_STRIP : STRIP;
        EXPECT_EQ(spacing, load.GetAxle(i).GetOffset() - load.GetAxle(i - 1).GetOffset());
    }
    for (int i = 0; i < load.GetAxleCount(); ++i) {
        SCOPED_TRACE(i);
        const bool axle = i >= layout.ahead && i < layout.ahead + 4;
        const double kN = load.GetAxle(i).GetLoad() * GRAVITY;
        EXPECT_NEAR(axle ? 250.0 : DISTRIBUTED * STRIP / 1000, kN, ROUNDING_KN);
    }
    return layout;
}

// "2.5" for five strips, "10" for twenty.
std::string Metres(int strips)
{
    return std::to_string(strips / 2) + (strips % 2 != 0 ? ".5" : "");
}

// The name that states what the layout leaves out.
std::string ExpectedName(const Layout& layout)
{
    if (layout.ahead == 0 && layout.behind == 0)
        return "LM71 axles only (no 80 kN/m)";
    if (layout.ahead == 0)
        return "LM71 + 80 kN/m for " + Metres(layout.behind) + " m behind (none ahead or beyond)";
    if (layout.ahead == layout.behind)
        return "LM71 + 80 kN/m for " + Metres(layout.behind) + " m each side (none beyond)";
    return "an unnamed layout";
}

TEST(ShippedRailLoads, DistributedLoadIsPointLoadsAtHalfMetresAsNamed)
{
    int axlesOnly = 0;
    int behind = 0;
    int eachSide = 0;
    int previousBehind = 0;
    for (const auto& load : ShippedRailLoads()) {
        SCOPED_TRACE(load->GetName());
        const Layout layout = CheckLayout(*load);
        EXPECT_EQ(ExpectedName(layout), load->GetName());
        EXPECT_EQ(layout.ahead == layout.behind, load->IsSymmetric());
        EXPECT_EQ(layout.ahead != 0 ? 0.25 : 0.0, load->GetFrontOverhang());
        EXPECT_EQ(layout.behind != 0 ? 0.25 : 0.0, load->GetRearOverhang());
        if (layout.behind == 0) {
            ++axlesOnly;
        } else if (layout.ahead == 0) {
            EXPECT_GT(layout.behind, previousBehind) << "the lengths go up";
            previousBehind = layout.behind;
            ++behind;
        } else {
            ++eachSide;
        }
    }
    EXPECT_EQ(1, axlesOnly);
    EXPECT_GE(behind, 3);
    EXPECT_EQ(behind, eachSide);
}

constexpr double ROAD_START = -8000.0;
constexpr double ROAD_END = 18000.0;

// A 10 m circular span, 3 m rise, under 1.2 m of cover at the crown on a level road.
std::unique_ptr<CStructure> TenMetreSpan()
{
    test_bridges::BridgeDescription bridge;
    bridge.arches = {test_bridges::ArchDescription()};
    bridge.road = {{ROAD_START, 4700}, {ROAD_END, 4700}};
    auto s = test_bridges::BuildBridge(bridge);
    StructureAssessment(*s).Analyse({}, CFactors());
    return s;
}

// The worst of the searches in each direction the vehicle is run in (both when it is not
// symmetric), by verdict first and then by offset proportion.
RollLoadOutputs WorstPosition(CStructure& s, CLoad& load)
{
    const std::vector<CLoad*> list = {&load};
    RollLoadOutputs worst;
    for (const int direction : {1, -1}) {
        if (direction == -1 && load.IsSymmetric())
            break;
        load.SetDirection(direction);
        RollLoadOutputs out;
        StructureAssessment(s).RollLoad(CFactors(), ROAD_START, ROAD_END, list, 0,
                                        ROLLING_LOAD_STEP, out);
        if (out.result > worst.result ||
            (out.result == worst.result && out.offsetProportion > worst.offsetProportion))
            worst = out;
    }
    return worst;
}

// A worse verdict, or the same verdict with an offset proportion at least that of b less slack.
bool NotLessOnerous(const RollLoadOutputs& a, const RollLoadOutputs& b, double slack)
{
    return a.result > b.result ||
           (a.result == b.result && a.offsetProportion >= b.offsetProportion - slack);
}

// Load past the far springing lowers the offset proportion by about a millionth, so a longer
// stretch may come out that much below a shorter one.
constexpr double PAST_SPRINGING_SLACK = 1e-5;

TEST(ShippedRailLoads, DistributedLoadBehindIsWorseTheLongerItIs)
{
    auto s = TenMetreSpan();
    std::vector<RollLoadOutputs> axlesOnly;
    std::vector<RollLoadOutputs> behind; // in file order: lengths going up
    for (const auto& load : ShippedRailLoads()) {
        if (load->GetAxleCount() == 4)
            axlesOnly.push_back(WorstPosition(*s, *load));
        else if (!load->IsSymmetric())
            behind.push_back(WorstPosition(*s, *load));
    }
    ASSERT_EQ(1u, axlesOnly.size());
    ASSERT_FALSE(behind.empty());
    for (std::size_t i = 0; i < behind.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(NotLessOnerous(axlesOnly[0], behind[i], 0.0))
            << behind[i].offsetProportion << " against the axles' "
            << axlesOnly[0].offsetProportion;
        if (i > 0) {
            EXPECT_TRUE(NotLessOnerous(behind[i], behind[i - 1], PAST_SPRINGING_SLACK))
                << behind[i].offsetProportion << " after " << behind[i - 1].offsetProportion;
        }
    }
}

} // namespace

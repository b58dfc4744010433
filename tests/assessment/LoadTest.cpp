// Load case: placement against the direction of travel, lifted axles, hit test, symmetry,
// copy, index errors, the load record and the allocation-free rolling step.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "assessment/LoadDistribution.h"
#include "model/DistributionParameters.h"
#include "model/Road.h"
#include "support/ByteBuilder.h"

// Counts the heap allocations of this test program while counting is switched on.
namespace {
// These are atomics read with relaxed order. Only the count matters, not its ordering against
// other memory.
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocations{0};
} // namespace

// This replaces the global operator new for the whole test program. Each allocation is counted
// while the switch is on.
void* operator new(std::size_t size)
{
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, so a zero-size request asks for one byte to keep the non-null
    // result new must give.
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Memory from the counting operator new above comes from malloc, so free is its match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// Little-endian bytes of a record, built by hand.

struct AxleValues {
    int offset;
    double load;
};

// Builds a vehicle with a gross weight of 0 from offset and load pairs, in axle order.
CLoad Vehicle(std::initializer_list<AxleValues> axles, int direction = 1)
{
    CLoad load("test", static_cast<int>(axles.size()), 0.0);
    int i = 0;
    for (const AxleValues& a : axles)
        load.SetAxle(i++, a.offset, a.load);
    load.SetDirection(direction);
    return load;
}

// A road over a flat profile at level 0 from x = 0 to 20000.
std::unique_ptr<CRoad> BuildRoad(RoadMethod method, const Polyline& points)
{
    // Every road here is built over the same flat profile. Only the running-line points and method
    // differ.
    auto road = std::make_unique<CRoad>(method, points, static_cast<int>(points.size()), 200.0,
                                        20.0, 0.0, 0.0);
    Polyline profile{{0, 0}, {10000, 0}, {20000, 0}};
    road->BuildLines(profile, CDoublePoint(0, 0), CDoublePoint(20000, 0), 8);
    return road;
}

std::unique_ptr<CRoad> FlatRoad()
{
    // The running line is level at 5000, so a wheel of the default 300 radius has its centre at
    // 5300.
    return BuildRoad(RoadMethod::OnePoint, {{0, 5000}});
}
// Level 1000 + 0.05 x.
std::unique_ptr<CRoad> SlopingRoad()
{
    // At x = 5000 the running line stands at 1250, putting a 300 mm wheel centre at 1550.
    return BuildRoad(RoadMethod::TwoPoint, {{0, 1000}, {10000, 1500}});
}

std::vector<double> LiftFactors(const CLoad& load)
{
    std::vector<double> f;
    for (int i = 0; i < load.GetAxleCount(); ++i)
        f.push_back(load.GetAxle(i).GetLiftFactor());
    return f;
}

std::vector<bool> LiftFlags(const CLoad& load)
{
    std::vector<bool> f;
    for (int i = 0; i < load.GetAxleCount(); ++i)
        f.push_back(load.GetAxle(i).IsLiftedOff());
    return f;
}

TEST(Load, ConstructorsGiveTheirDefaults)
{
    const CLoad plain;
    EXPECT_EQ(plain.GetId(), 0);
    EXPECT_EQ(plain.GetName(), "");
    EXPECT_EQ(plain.GetAxleCount(), 0);
    EXPECT_EQ(plain.GetDirection(), 1);
    EXPECT_EQ(plain.GetAxleWidth(), 0.0);
    EXPECT_EQ(plain.GetMinEffectiveWidth(), 0);
    // Even a default load has a minimum width to carry of 2500. The axle width is 0 here but 1800
    // once axles are given by the constructor below.
    EXPECT_EQ(plain.GetMinWidthToCarry(), 2500);

    const CLoad named("HA 40t", 4, 40.0);
    EXPECT_EQ(named.GetName(), "HA 40t");
    EXPECT_EQ(named.GetAxleCount(), 4);
    EXPECT_EQ(named.GetGrossWeight(), 40.0);
    EXPECT_EQ(named.GetAxleWidth(), 1800.0);
    EXPECT_EQ(named.GetPosition(), 0.0);
    EXPECT_EQ(named.GetMinWidthToCarry(), 2500);
    EXPECT_EQ(named.GetAxle(3).GetWheelRadius(), 300.0);
    // A negative axle count is refused at construction.
    EXPECT_THROW(CLoad("bad", -1, 0.0), std::invalid_argument);
}

TEST(Load, IndexOutsideTheAxleListThrowsInvalidArgument)
{
    CLoad load = Vehicle({{0, 10}, {1500, 8}});
    // The bad indices are -1, one past the end and far beyond. Lifting with false is the
    // exception: it takes no index check, because it clears every axle.
    for (int bad : {-1, 2, 100}) {
        EXPECT_THROW(load.GetAxle(bad), std::invalid_argument) << bad;
        EXPECT_THROW(static_cast<const CLoad&>(load).GetAxle(bad), std::invalid_argument);
        EXPECT_THROW(load.GetAxleX(bad), std::invalid_argument) << bad;
        EXPECT_THROW(load.SetAxle(bad, 0, 1.0), std::invalid_argument) << bad;
        EXPECT_THROW(load.SetAxleLiftOff(true, bad), std::invalid_argument) << bad;
        EXPECT_NO_THROW(load.SetAxleLiftOff(false, bad)) << bad;
    }
    EXPECT_THROW(CLoad().GetAxleX(0), std::invalid_argument);
}

TEST(Load, DirectionIsOneOrMinusOne)
{
    CLoad load;
    load.SetDirection(-1);
    EXPECT_EQ(load.GetDirection(), -1);
    for (int bad : {0, 2, -2})
        EXPECT_THROW(load.SetDirection(bad), std::invalid_argument) << bad;
    // The rejected values leave the previous -1 in place.
    EXPECT_EQ(load.GetDirection(), -1);
}

TEST(Load, AxlesTrailTheFirstAxleAgainstTheDirectionOfTravel)
{
    const auto flat = FlatRoad();
    const auto sloping = SlopingRoad();
    struct Case {
        const char* name;
        const CRoad* road;
        int direction;
        double x;
        CDoublePoint expected[3];
    } cases[] = {
        {"flat, right", flat.get(), 1, 8000, {{8000, 5300}, {6500, 5300}, {5000, 5300}}},
        {"flat, left", flat.get(), -1, 8000, {{8000, 5300}, {9500, 5300}, {11000, 5300}}},
        {"sloping, right", sloping.get(), 1, 5000, {{5000, 1550}, {3500, 1475}, {2000, 1400}}},
        {"sloping, left", sloping.get(), -1, 5000, {{5000, 1550}, {6500, 1625}, {8000, 1700}}},
    };
    for (const Case& c : cases) {
        CLoad load = Vehicle({{0, 8}, {1500, 10}, {3000, 8}}, c.direction);
        CDoublePoint last(-1, -1);
        load.PlaceAt(last, c.x, *c.road);
        EXPECT_EQ(load.GetPosition(), c.x) << c.name;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(load.GetAxle(i).GetWheelCentre().x, c.expected[i].x, 1e-9) << c.name;
            EXPECT_NEAR(load.GetAxle(i).GetWheelCentre().y, c.expected[i].y, 1e-9) << c.name;
            EXPECT_EQ(load.GetAxleX(i), load.GetAxle(i).GetWheelCentre().x) << c.name;
        }
        // The out-point receives the wheel centre of the last axle placed.
        EXPECT_EQ(last, load.GetAxle(2).GetWheelCentre()) << c.name;
    }
}

TEST(Load, WheelStandsOnTheRunningLineByItsRadiusInWholeMillimetres)
{
    const auto flat = FlatRoad();
    CLoad load = Vehicle({{0, 8}, {2000, 8}});
    load.GetAxle(0).SetWheelRadius(450.0);
    load.GetAxle(1).SetWheelRadius(300.9);
    CDoublePoint last;
    load.PlaceAt(last, 3000, *flat);
    EXPECT_DOUBLE_EQ(load.GetAxle(0).GetWheelCentre().y, 5450.0);
    // A radius of 300.9 lifts the centre by 300 only, while 450 lifts it by 450.
    EXPECT_DOUBLE_EQ(load.GetAxle(1).GetWheelCentre().y, 5300.0);
}

TEST(Load, VehicleWithoutAxlesReturnsThePointOnTheRoadAtItsPosition)
{
    const auto sloping = SlopingRoad();
    CLoad load;
    CDoublePoint last(-1, -1);
    // With no axles the point is the road itself at the position: 1000 + 0.05 × 2000 = 1100, with
    // no wheel radius added.
    load.PlaceAt(last, 2000, *sloping);
    EXPECT_NEAR(last.x, 2000.0, 1e-9);
    EXPECT_NEAR(last.y, 1100.0, 1e-9);
}

TEST(Load, LiftingAnAxleSetsHalfItsLoadAndPassesTheRestOn)
{
    struct Case {
        const char* name;
        std::vector<AxleValues> axles;
        int lifted;
        std::vector<double> factors;
        std::vector<bool> flags;
    } cases[] = {
        {"two axles, first", {{0, 10}, {3000, 8}}, 0, {0.5, 1.625}, {true, false}},
        {"two axles, second", {{0, 10}, {3000, 8}}, 1, {1.4, 0.5}, {false, true}},
        {"three axles, first",
         {{0, 6}, {1500, 10}, {3000, 8}},
         0,
         {0.5, 1.0, 1.375},
         {true, false, false}},
        {"three axles, last",
         {{0, 6}, {1500, 10}, {3000, 8}},
         2,
         {1 + 4.0 / 6, 1.0, 0.5},
         {false, false, true}},
        {"three axles, middle",
         {{0, 6}, {1500, 10}, {3000, 8}},
         1,
         {1.0, 0.5, 1.0},
         {false, true, false}},
        {"one axle", {{0, 10}}, 0, {1.0}, {false}},
        {"four axles",
         {{0, 6}, {1500, 10}, {3000, 8}, {4500, 8}},
         1,
         {1.0, 1.0, 1.0, 1.0},
         {false, false, false, false}},
        {"unloaded receiver", {{0, 10}, {3000, 0}}, 0, {0.5, 1.0}, {true, false}},
    };
    for (const Case& c : cases) {
        CLoad load("v", static_cast<int>(c.axles.size()), 0.0);
        for (std::size_t i = 0; i < c.axles.size(); ++i)
            load.SetAxle(static_cast<int>(i), c.axles[i].offset, c.axles[i].load);
        load.SetAxleLiftOff(true, c.lifted);
        const std::vector<double> factors = LiftFactors(load);
        ASSERT_EQ(factors.size(), c.factors.size()) << c.name;
        for (std::size_t i = 0; i < factors.size(); ++i)
            EXPECT_DOUBLE_EQ(factors[i], c.factors[i]) << c.name << ", axle " << i;
        EXPECT_EQ(LiftFlags(load), c.flags) << c.name;
    }
}

TEST(Load, LiftingAnEndAxleKeepsTheFactoredTotal)
{
    const CFactors f;
    for (int lifted : {0, 1}) {
        CLoad load = Vehicle({{0, 10}, {3000, 8}});
        load.SetAxleLiftOff(true, lifted);
        // Lifting moves load between the two end axles without losing any, so the factored sum
        // stays 18 t × the 1.9 live-load factor.
        EXPECT_NEAR(load.GetAxle(0).GetFactoredLoad(f) + load.GetAxle(1).GetFactoredLoad(f),
                    18.0 * 1.9, 1e-12);
    }
}

TEST(Load, LiftingAgainKeepsFlagsOfAxlesNotNamed)
{
    CLoad load = Vehicle({{0, 6}, {1500, 10}, {3000, 8}});
    load.SetAxleLiftOff(true, 0);
    load.SetAxleLiftOff(true, 1); // the middle axle passes nothing on
    EXPECT_EQ(LiftFlags(load), (std::vector<bool>{true, true, false}));
    // The second lift leaves axle 0's earlier transfer to the last axle in place, so the last axle
    // still holds 1.375.
    EXPECT_EQ(LiftFactors(load), (std::vector<double>{0.5, 0.5, 1.375}));
    int index = -1;
    // Only the lowest lifted index is reported.
    EXPECT_TRUE(load.FindLiftedAxle(index));
    EXPECT_EQ(index, 0);
}

TEST(Load, LiftFalseClearsEveryAxleWhateverTheIndex)
{
    // The indices include out-of-range 7 and -1. Every flag and factor must still return to
    // unlifted.
    for (int index : {0, 2, 7, -1}) {
        CLoad load = Vehicle({{0, 6}, {1500, 10}, {3000, 8}});
        load.SetAxleLiftOff(true, 2);
        load.SetAxleLiftOff(false, index);
        EXPECT_EQ(LiftFlags(load), (std::vector<bool>{false, false, false})) << index;
        EXPECT_EQ(LiftFactors(load), (std::vector<double>{1.0, 1.0, 1.0})) << index;
        int found = -1;
        EXPECT_FALSE(load.FindLiftedAxle(found)) << index;
    }
}

TEST(Load, FindLiftedAxleNamesTheFirstLiftedAxle)
{
    CLoad load = Vehicle({{0, 6}, {1500, 10}, {3000, 8}});
    int found = -1;
    EXPECT_FALSE(load.FindLiftedAxle(found));
    load.SetAxleLiftOff(true, 2);
    EXPECT_TRUE(load.FindLiftedAxle(found));
    EXPECT_EQ(found, 2);
}

TEST(Load, HitTestFindsAnAxleOrTheVehicle)
{
    const auto flat = FlatRoad();
    // Wheels at x 8000, 6500, 5000 standing on level 5000: rectangles y 5000..6300.
    CLoad load = Vehicle({{0, 8}, {1500, 10}, {3000, 8}});
    CDoublePoint last;
    load.PlaceAt(last, 8000, *flat);
    struct Case {
        int x, y;
        bool hit;
        int axle;
    } cases[] = {
        {8000, 5300, true, 0},   {6500, 6299, true, 1}, // above the wheel, within 1300 mm of its bottom
        {5000, 5000, true, 2},   {7000, 5500, true, -1}, // between two wheels
        {7000, 6300, false, -1}, {8300, 5500, false, -1}, {4699, 5500, false, -1},
    };
    for (const Case& c : cases) {
        int axle = 99;
        EXPECT_EQ(load.HitTest(c.x, c.y, axle), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(axle, c.axle) << c.x << ", " << c.y;
    }
}

TEST(Load, OverlappingWheelsHitTheFirstAxleInOrder)
{
    const auto flat = FlatRoad();
    // Wheels at 8000 and 7600 overlap between 7700 and 7900. The point 7850 lies in both, and the
    // lower index wins.
    CLoad load = Vehicle({{0, 8}, {400, 8}});
    CDoublePoint last;
    load.PlaceAt(last, 8000, *flat);
    int axle = -1;
    ASSERT_TRUE(load.HitTest(7850, 5300, axle));
    EXPECT_EQ(axle, 0);
}

TEST(Load, SymmetryComparesLoadsAndSpacingsFromBothEnds)
{
    struct Case {
        const char* name;
        std::vector<AxleValues> axles;
        bool symmetric;
    } cases[] = {
        {"none", {}, true},
        {"single", {{0, 12}}, true},
        {"two equal", {{0, 9}, {1800, 9}}, true},
        {"two unequal", {{0, 9}, {1800, 10}}, false},
        {"three", {{0, 8}, {1500, 10}, {3000, 8}}, true},
        {"three, middle off centre", {{0, 8}, {1400, 10}, {3000, 8}}, false},
        {"three, end loads differ", {{0, 8}, {1500, 10}, {3000, 9}}, false},
        {"four", {{0, 6}, {1200, 9}, {4200, 9}, {5400, 6}}, true},
        {"four, spacing differs", {{0, 6}, {1200, 9}, {4000, 9}, {5400, 6}}, false},
        {"four, inner loads differ", {{0, 6}, {1200, 9}, {4200, 8}, {5400, 6}}, false},
        {"five", {{0, 5}, {1000, 7}, {2500, 9}, {4000, 7}, {5000, 5}}, true},
        {"five, middle off centre", {{0, 5}, {1000, 7}, {2600, 9}, {4000, 7}, {5000, 5}}, false},
    };
    for (const Case& c : cases) {
        CLoad load("v", static_cast<int>(c.axles.size()), 0.0);
        for (std::size_t i = 0; i < c.axles.size(); ++i)
            load.SetAxle(static_cast<int>(i), c.axles[i].offset, c.axles[i].load);
        EXPECT_EQ(load.IsSymmetric(), c.symmetric) << c.name;
    }
}

TEST(Load, AxleSpanIsTheDistanceBetweenTheEndAxles)
{
    // The span is the distance between the first and last offsets, whatever their order or the
    // direction: 500 - 200 gives 300.
    EXPECT_EQ(CLoad().GetAxleSpan(), 0.0);
    EXPECT_EQ(Vehicle({{0, 8}}).GetAxleSpan(), 0.0);
    EXPECT_EQ(Vehicle({{0, 8}, {1500, 10}, {3000, 8}}, -1).GetAxleSpan(), 3000.0);
    EXPECT_EQ(Vehicle({{500, 8}, {200, 10}}).GetAxleSpan(), 300.0);
}

TEST(Load, CopyHasNewUnliftedAxlesAndTheInputValues)
{
    const auto flat = FlatRoad();
    CLoad load = Vehicle({{0, 10}, {3000, 8}}, -1);
    load.SetId(12);
    load.SetName("Lorry");
    load.SetGrossWeight(18.0);
    load.SetFrontOverhang(1.2);
    load.SetRearOverhang(2.1);
    load.SetAxleWidth(2000.0);
    load.SetMinEffectiveWidth(3100);
    load.SetMinWidthToCarry(2800);
    load.GetAxle(1).SetTag(4);
    CDoublePoint last;
    load.PlaceAt(last, 6000, *flat);
    load.SetAxleLiftOff(true, 0);

    // The copy keeps the inputs, the position and the wheel centres, but not the lift state. Its
    // axles are new objects, so changing one leaves the source alone.
    const CLoad copy(load);
    EXPECT_EQ(copy.GetId(), 12);
    EXPECT_EQ(copy.GetName(), "Lorry");
    EXPECT_EQ(copy.GetDirection(), -1);
    EXPECT_EQ(copy.GetGrossWeight(), 18.0);
    EXPECT_EQ(copy.GetPosition(), 6000.0);
    EXPECT_EQ(copy.GetFrontOverhang(), 1.2);
    EXPECT_EQ(copy.GetRearOverhang(), 2.1);
    EXPECT_EQ(copy.GetAxleWidth(), 2000.0);
    EXPECT_EQ(copy.GetMinEffectiveWidth(), 3100);
    EXPECT_EQ(copy.GetMinWidthToCarry(), 2800);
    ASSERT_EQ(copy.GetAxleCount(), 2);
    EXPECT_EQ(copy.GetAxle(1).GetOffset(), 3000.0);
    EXPECT_EQ(copy.GetAxle(1).GetLoad(), 8.0);
    EXPECT_EQ(copy.GetAxle(1).GetTag(), 4);
    EXPECT_EQ(copy.GetAxle(1).GetWheelCentre(), load.GetAxle(1).GetWheelCentre());
    int lifted = -1;
    EXPECT_FALSE(copy.FindLiftedAxle(lifted));
    EXPECT_EQ(LiftFactors(copy), (std::vector<double>{1.0, 1.0}));
    EXPECT_NE(&copy.GetAxle(0), &load.GetAxle(0));
}

// The record of a two-axle vehicle "HA" travelling left.
std::vector<uint8_t> TwoAxleRecord()
{
    // The field order here is direction, count, position, front and rear overhang, axle width,
    // then for each axle radius, load, offset and tag. Id, gross weight and both minimum widths
    // are not written, so the 2900 set in the test below never appears.
    return Bytes()
        .Byte(2)
        .Text("HA")
        .Int(-1)
        .Int(2)
        .Dbl(4500.0)
        .Dbl(1.5)
        .Dbl(2.5)
        .Dbl(1800.0)
        .Dbl(300.0)
        .Dbl(10.0)
        .Dbl(0.0)
        .Int(0)
        .Dbl(350.0)
        .Dbl(8.0)
        .Dbl(3000.0)
        .Int(5)
        .b;
}

TEST(Load, RecordMatchesHandBuiltBytes)
{
    const auto flat = FlatRoad();
    CLoad load("HA", 2, 18.0);
    load.SetId(3);
    load.SetDirection(-1);
    load.SetFrontOverhang(1.5);
    load.SetRearOverhang(2.5);
    load.SetAxle(0, 0, 10.0);
    load.SetAxle(1, 3000, 8.0);
    load.GetAxle(1).SetWheelRadius(350.0);
    load.GetAxle(1).SetTag(5);
    load.SetMinEffectiveWidth(2900);
    CDoublePoint last;
    load.PlaceAt(last, 4500.0, *flat);
    CArchive out;
    load.Serialize(out);
    EXPECT_EQ(out.Buffer(), TwoAxleRecord());
}

TEST(Load, RecordReadsBackAndReplacesTheAxles)
{
    CLoad load("old", 5, 40.0);
    load.SetId(9);
    load.SetMinWidthToCarry(3000);
    CArchive in(TwoAxleRecord());
    load.Serialize(in);
    // The read must consume the record exactly, with no bytes left over.
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(load.GetName(), "HA");
    EXPECT_EQ(load.GetDirection(), -1);
    EXPECT_EQ(load.GetPosition(), 4500.0);
    EXPECT_EQ(load.GetFrontOverhang(), 1.5);
    EXPECT_EQ(load.GetRearOverhang(), 2.5);
    EXPECT_EQ(load.GetAxleWidth(), 1800.0);
    ASSERT_EQ(load.GetAxleCount(), 2);
    EXPECT_EQ(load.GetAxle(1).GetWheelRadius(), 350.0);
    EXPECT_EQ(load.GetAxle(1).GetLoad(), 8.0);
    EXPECT_EQ(load.GetAxle(1).GetOffset(), 3000.0);
    EXPECT_EQ(load.GetAxle(1).GetTag(), 5);
    // Not in the record.
    EXPECT_EQ(load.GetId(), 9);
    EXPECT_EQ(load.GetGrossWeight(), 40.0);
    EXPECT_EQ(load.GetMinWidthToCarry(), 3000);

    CArchive again;
    load.Serialize(again);
    // Writing the loaded vehicle back gives the same bytes, so read and write use the same layout.
    EXPECT_EQ(again.Buffer(), TwoAxleRecord());
}

TEST(Load, BadRecordsAreRefusedAndLeaveTheLoadAsItWas)
{
    const auto header = [](int32_t direction, int32_t count) {
        // A header cut off right after the axle width, so each case can append as much or as
        // little axle data as it needs.
        return Bytes().Byte(1).Text("X").Int(direction).Int(count).Dbl(0).Dbl(0).Dbl(0).Dbl(1800);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ArchiveError kind;
    } cases[] = {
        {"direction 0", header(0, 0).b, ArchiveError::Format},
        {"negative count", header(1, -1).b, ArchiveError::Format},
        {"count beyond the bytes", header(1, 2).Dbl(300).Dbl(10).Dbl(0).Int(0).b,
         ArchiveError::Format},
        {"count beyond the bound", header(1, 1000000).b, ArchiveError::Format},
        {"position not finite",
         Bytes().Byte(1).Text("X").Int(1).Int(0).Dbl(nan).Dbl(0).Dbl(0).Dbl(0).b,
         ArchiveError::Format},
        {"cut short", Bytes().Byte(1).Text("X").Int(1).Int(0).Dbl(0).b, ArchiveError::EndOfFile},
    };
    for (const Case& c : cases) {
        CLoad load("kept", 3, 0.0);
        CArchive in(c.bytes);
        try {
            load.Serialize(in);
            ADD_FAILURE() << c.name << " was read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.Kind(), c.kind) << c.name;
        }
        // After any refusal the load must still hold its old name and three axles. Nothing may be
        // replaced until the whole record has been accepted.
        EXPECT_EQ(load.GetName(), "kept") << c.name;
        EXPECT_EQ(load.GetAxleCount(), 3) << c.name;
    }
}

// One rolling-search step per position: place the vehicle, distribute every axle and spread
// it on the segments of an extrados. None of it may touch the heap.
TEST(Load, RollingStepsAllocateNothing)
{
    const auto road = SlopingRoad();
    CLoad load = Vehicle({{0, 8}, {1500, 10}, {3000, 8}});
    const CFactors factors;
    const CDistributionParameters parameters;
    Polyline extrados;
    // The extrados is 33 points at 625 mm over 0..20000, rising as a parabola from 500 to 602.4 at
    // its middle.
    for (int i = 0; i <= 32; ++i)
        extrados.emplace_back(625.0 * i, 500.0 + 0.001 * i * (32 - i) * 400.0);
    const double K = ComputePressureCoefficient(30.0, LiveLoadPressure::Active);
    double total = 0.0;

    // Counting starts only after every setup allocation, so the window covers just the rolling
    // loop.
    g_allocations = 0;
    g_countAllocations = true;
    for (double x = 0.0; x <= 20000.0; x += 100.0) {
        CDoublePoint last;
        load.PlaceAt(last, x, *road);
        for (int a = 0; a < load.GetAxleCount(); ++a) {
            CAxle& axle = load.GetAxle(a);
            const double depth = axle.GetWheelCentre().y - axle.GetWheelRadius() - 600.0;
            AxleSpread spread;
            ComputeLoadDistribution(DistributionMode::CS454, 7300.0, load.GetAxleWidth(), depth,
                                    parameters, 200.0, spread);
            axle.SetEffectiveWidth(spread.effectiveWidth);
            axle.SetSpreadLength(spread.spreadLength);
            axle.SetDistributionLength(spread.distributionLength);
            // The line load is the factored load × GRAVITY over the effective width in metres.
            const double p =
                axle.GetFactoredLoad(factors) * GRAVITY / (spread.effectiveWidth / 1000.0);
            for (std::size_t s = 0; s + 1 < extrados.size(); ++s) {
                SegmentShare share;
                SpreadLoadOnSegment(extrados[s], extrados[s + 1],
                                    {spread.spreadLength, axle.GetWheelCentre().x, p, K}, share);
                total += share.vertical;
            }
        }
    }
    g_countAllocations = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // A negative total shows the loop did spread load, so the zero count cannot come from a loop
    // that did nothing.
    EXPECT_LT(total, 0.0);
}

} // namespace

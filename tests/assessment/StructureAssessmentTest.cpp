// Assessment of the whole bridge: the full analysis and its stops, the live-load distribution
// onto arches and piers, the force scale, the merging of the arches' verdicts, a bridge
// without geometry in one span, and mirror consistency.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "assessment/Factors.h"
#include "assessment/LoadDistribution.h"
#include "assessment/PierCheck.h"
#include "assessment/StructureAssessment.h"
#include "assessment/VerdictRecords.h"
#include "model/Geometry.h"
#include "support/PlantedResults.h"
#include "support/TestBridges.h"

using namespace test_bridges;

namespace {

// Short aliases keep each row of kMergeCases on one line; the four verdicts go from mildest to
// worst in the order the merge cases expect: Ok, IntoBacking, OutOfBacking, OutsideRing.
constexpr ThrustLineVerdict OK = ThrustLineVerdict::Ok;
constexpr ThrustLineVerdict INTO = ThrustLineVerdict::IntoBacking;
constexpr ThrustLineVerdict OUTSIDE = ThrustLineVerdict::OutsideRing;
constexpr ThrustLineVerdict OUT_OF = ThrustLineVerdict::OutOfBacking;

// Wraps one owned load as a one-element vector of raw pointers; the pointer stays valid only while
// the caller's unique_ptr lives, so each test keeps its vehicle alive across every call that takes
// the list.
std::vector<CLoad*> List(const std::unique_ptr<CLoad>& load)
{
    return {load.get()};
}

// ---- incomplete structures ----

TEST(StructureAnalyse, IncompleteStructureIsRebuiltButNotAssessed)
{
    // Each case leaves out one part, and each is expected to make IsComplete false while the
    // arches can still be built.
    struct Case {
        const char* name;
        bool withRoad, withFill, withPiers;
    };
    const Case cases[] = {
        {"no road", false, true, true},
        {"no fill", true, false, true},
        {"no pier between the arches", true, true, false},
    };
    for (const Case& c : cases) {
        BridgeDescription bridge = ThreeSpanDescription();
        bridge.withRoad = c.withRoad;
        bridge.withFill = c.withFill;
        auto s = BuildBridge(bridge);
        // Both piers go, so nothing stands between the three arches.
        if (!c.withPiers) {
            s->RemovePier(1);
            s->RemovePier(0);
        }
        ASSERT_FALSE(s->IsComplete()) << c.name;
        // Results planted as OK before Analyse let the test see that Analyse resets them to
        // Uninitialised on an incomplete bridge instead of leaving them stale.
        for (int i = 0; i < s->GetArchCount(); ++i) {
            PlantResults(*s->GetArch(i)).working.result = ThrustResult::OK;
            PlantResults(*s->GetArch(i)).final.result = ThrustResult::OK;
        }
        // The wheel centre staying at the default point shows the vehicle was never placed, and a
        // force scale of 0 shows it was never computed.
        auto vehicle = FiveAxleVehicle();
        StructureAssessment(*s).Analyse(List(vehicle), CFactors());
        EXPECT_TRUE(s->GetArch(0)->HasGeometry()) << c.name;
        EXPECT_EQ(vehicle->GetAxle(0).GetWheelCentre(), CDoublePoint()) << c.name;
        EXPECT_EQ(s->GetForceScale(), 0.0) << c.name;
        for (int i = 0; i < s->GetArchCount(); ++i) {
            EXPECT_EQ(s->GetArch(i)->GetWorking().result, ThrustResult::Uninitialised) << c.name;
            EXPECT_EQ(s->GetArch(i)->GetFinal().result, ThrustResult::Uninitialised) << c.name;
        }
        for (int i = 0; i < s->GetPierCount(); ++i)
            EXPECT_FALSE(s->GetPier(i).HasSoundNeighbours()) << c.name;
        // AssessLiveLoads must also refuse the incomplete bridge by returning false.
        EXPECT_FALSE(StructureAssessment(*s).AssessLiveLoads(List(vehicle), CFactors())) << c.name;
    }
}

// Analyse keeps the x the vehicle was given and re-places it on the bridge's own road, so y
// becomes running level plus wheel radius; no arch gets a final solution because the steps stop
// there.
TEST(StructureAnalyse, UntilLoadsPlacedStopsAfterPlacingTheLoads)
{
    auto s = BuildBridge(ThreeSpanDescription());
    auto vehicle = FiveAxleVehicle();
    CDoublePoint unused;
    // Placed first on a default road, so the expected y can only come from the placement Analyse
    // makes.
    vehicle->PlaceAt(unused, 12000.0, CRoad());
    StructureAssessment(*s).Analyse(List(vehicle), CFactors(), AnalyseSteps::UntilLoadsPlaced);
    const CAxle& axle = vehicle->GetAxle(0);
    EXPECT_EQ(axle.GetWheelCentre().x, 12000.0);
    EXPECT_NEAR(axle.GetWheelCentre().y,
                s->GetRoad()->GetRunningLevel(12000.0) + axle.GetWheelRadius(), 1e-9);
    for (int i = 0; i < s->GetArchCount(); ++i)
        EXPECT_EQ(s->GetArch(i)->GetFinal().result, ThrustResult::Uninitialised);
}

// ---- a whole bridge ----

TEST(StructureAnalyse, ThreeSpanBridgeAssessesSoundly)
{
    auto s = BuildBridge(ThreeSpanDescription());
    auto vehicle = FiveAxleVehicle();
    CDoublePoint unused;
    vehicle->PlaceAt(unused, 17000.0, CRoad());
    StructureAssessment(*s).Analyse(List(vehicle), CFactors());
    for (int i = 0; i < 3; ++i) {
        const CArch& arch = *s->GetArch(i);
        EXPECT_EQ(arch.GetFinal().result, ThrustResult::OK) << "arch " << i;
        EXPECT_TRUE(arch.GetEnvelope().IsValid()) << "arch " << i;
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(s->GetPier(i).HasSoundNeighbours()) << "pier " << i;
        // Each pier must carry a real share of its arches, judged by a utilisation above one half.
        EXPECT_GT(PierCheck(s->GetPier(i)).GetMaxUtilisation(), 0.5) << "pier " << i;
    }
    // Exact equality: the structure's maximum must be the larger of the two per-pier values,
    // computed the same way.
    EXPECT_EQ(StructureAssessment(*s).GetMaxPierUtilisation(),
              std::max(PierCheck(s->GetPier(0)).GetMaxUtilisation(),
                       PierCheck(s->GetPier(1)).GetMaxUtilisation()));
    EXPECT_TRUE(StructureAssessment(*s).AssessLiveLoads(List(vehicle), CFactors()));
    // Outputs start at sentinels (index -1) so the test sees EvaluateThrustLines overwrite them.
    double o = 0, b = 0;
    int a = -1;
    EXPECT_EQ(StructureAssessment(*s).EvaluateThrustLines(o, b, a), OK);
    // An offset strictly between 0 and 1 puts the worst examined zone inside the ring.
    EXPECT_GT(o, 0.0);
    EXPECT_LT(o, 1.0);
}

// Moment about c (kN·m/m) of the force (h, v) acting at p (mm).
double MomentAbout(const CDoublePoint& c, double h, double v, const CDoublePoint& p)
{
    // Lever arms in mm become metres, so kN/m forces give kN·m/m; e.g. c at the origin, p at (0,
    // 2000), h = -100, v = 0 gives 2000 × -100 / 1000 = -200.
    return ((p.y - c.y) * h - (p.x - c.x) * v) / 1000.0;
}

// With a mortar loss the effective intrados lies inside the intrados. Each arch's force acts on
// the pier where its line of thrust crosses the springing joint, so the moment at the pier top
// is that of the two forces at their thrust points, without any couple, plus dead and live.
TEST(StructureAnalyse, PierTakesTheArchForcesOnTheirLinesOfThrust)
{
    BridgeDescription bridge = ThreeSpanDescription();
    // Cut to two arches and the one pier between them.
    bridge.arches.resize(2);
    bridge.piers.resize(1);
    for (ArchDescription& a : bridge.arches)
        a.mortarLoss = 40.0;
    auto s = BuildBridge(bridge);
    auto vehicle = FiveAxleVehicle();
    CDoublePoint unused;
    vehicle->PlaceAt(unused, 14000.0, CRoad());
    StructureAssessment(*s).Analyse(List(vehicle), CFactors());
    const CArch& a = *s->GetArch(0);
    const CArch& b = *s->GetArch(1);
    ASSERT_EQ(a.GetFinal().result, ThrustResult::OK);
    ASSERT_EQ(b.GetFinal().result, ThrustResult::OK);
    const CPier& pier = s->GetPier(0);
    ASSERT_TRUE(pier.HasSoundNeighbours());
    const int n = a.GetSegmentCount();
    // The effective intrados at the springing joint must sit more than 30 mm from the intrados, so
    // using the wrong one would break the expected moment.
    ASSERT_GT(std::hypot(a.GetIntrados()[n].x - a.GetEffectiveIntrados()[n].x,
                         a.GetIntrados()[n].y - a.GetEffectiveIntrados()[n].y),
              30.0);
    const ThrustSolution& fa = a.GetFinal();
    const ThrustSolution& fb = b.GetFinal();
    const CDoublePoint& tc = pier.GetTopCentre();
    const PierCheckValues& c = pier.GetCheckValues();
    // Arch a's joint-n force acts on the pier reversed, as a reaction, while arch b's joint-0
    // force acts as it stands.
    const double expected =
        c.deadM + c.liveM +
        MomentAbout(tc, -fa.jointH[n], -fa.jointV[n], fa.line.GetThrustPoints()[n]) +
        MomentAbout(tc, fb.jointH[0], fb.jointV[0], fb.line.GetThrustPoints()[0]);
    // A non-zero live vertical shows the vehicle at 14000 loads the pier, so the live terms really
    // enter the sums checked below.
    ASSERT_NE(c.liveV, 0.0);
    EXPECT_NEAR(pier.GetLevelValues().m[0], expected, 1e-9 * std::abs(expected));
    EXPECT_NEAR(pier.GetLevelValues().h[0], -fa.jointH[n] + fb.jointH[0] + c.liveH, 1e-9);
}

// The thinnest crown ring over the largest downward dead force of any segment.
TEST(StructureAnalyse, ForceScale)
{
    auto s = BuildBridge(ThreeSpanDescription());
    StructureAssessment(*s).Analyse({}, CFactors());
    double largest = 0.0;
    for (int i = 0; i < 3; ++i) {
        // The largest magnitude over every segment of all three arches; e.g. a largest of 90 would
        // give a scale of 450 / 90 = 5.
        const std::vector<double>& deadV = s->GetArch(i)->GetLoads().deadV;
        for (double v : deadV)
            largest = std::max(largest, std::abs(v));
    }
    ASSERT_GT(largest, 0.0);
    EXPECT_NEAR(s->GetForceScale(), 450.0 / largest, 1e-12);
    // ComputeForceScale must return exactly the value Analyse stored.
    EXPECT_EQ(StructureAssessment(*s).ComputeForceScale(), s->GetForceScale());
    CStructure empty;
    // A structure with no arches has no dead force to divide by and must throw invalid_argument.
    EXPECT_THROW(StructureAssessment(empty).ComputeForceScale(), std::invalid_argument);
}

TEST(StructureAnalyse, SpanWithoutGeometryFailsAloneAndItsPiersAreNotChecked)
{
    BridgeDescription bridge = ThreeSpanDescription();
    // A zero rise leaves the middle arch without geometry.
    bridge.arches[1].rise = 0.0;
    auto s = BuildBridge(bridge);
    auto vehicle = FiveAxleVehicle();
    StructureAssessment(*s).Analyse(List(vehicle), CFactors());
    EXPECT_FALSE(s->GetArch(1)->HasGeometry());
    EXPECT_EQ(s->GetArch(0)->GetFinal().result, ThrustResult::OK);
    // Only that arch reports FailedToCalculateOffsets; its neighbours still solve to OK.
    EXPECT_EQ(s->GetArch(1)->GetFinal().result, ThrustResult::FailedToCalculateOffsets);
    EXPECT_EQ(s->GetArch(2)->GetFinal().result, ThrustResult::OK);
    // Both piers border the failed arch, so neither has two sound neighbours.
    EXPECT_FALSE(s->GetPier(0).HasSoundNeighbours());
    EXPECT_FALSE(s->GetPier(1).HasSoundNeighbours());
    EXPECT_FALSE(StructureAssessment(*s).AssessLiveLoads(List(vehicle), CFactors()));
}

// ---- live-load distribution ----

double TotalLive(const CStructure& s, bool vertical)
{
    // Sums one live component over every arch segment and every pier top; vertical picks liveV,
    // otherwise liveH.
    double total = 0.0;
    for (int i = 0; i < s.GetArchCount(); ++i) {
        const ArchLoads& loads = s.GetArch(i)->GetLoads();
        for (double v : vertical ? loads.liveV : loads.liveH)
            total += v;
    }
    for (int i = 0; i < s.GetPierCount(); ++i)
        total +=
            vertical ? s.GetPier(i).GetCheckValues().liveV : s.GetPier(i).GetCheckValues().liveH;
    return total;
}

// A single axle wherever its spread lies on the bridge puts its whole line load P·1000/w on
// the arches and the pier tops.
TEST(StructureDistribution, WholeAxleLoadReachesTheBridge)
{
    auto s = BuildBridge(ThreeSpanDescription());
    StructureAssessment(*s).Analyse({}, CFactors());
    auto axle = Vehicle({{0, 10.0}});
    const CFactors factors;
    for (const double x : {5000.0, 10750.0, 15000.0, 19000.0, 20000.0, 27000.0}) {
        CDoublePoint unused;
        axle->PlaceAt(unused, x, *s->GetRoad());
        StructureAssessment(*s).DistributeLiveLoads(List(axle), factors);
        const CAxle& a = axle->GetAxle(0);
        // The total is negative because the downward load enters liveV as a negative value; the
        // expected line load is inversely proportional to the axle's effective width.
        const double p = 10.0 * 1.9 * GRAVITY * 1000.0 / a.GetEffectiveWidth();
        EXPECT_NEAR(TotalLive(*s, true), -p, 1e-9 * p) << "axle at " << x;
        // With one axle the vehicle's minimum width is that axle's width truncated to an int.
        EXPECT_EQ(axle->GetMinEffectiveWidth(), static_cast<int>(a.GetEffectiveWidth()));
    }
}

// The axle's depth runs from its contact point down to the arches' extrados, its layer depth
// to the base of the road layers.
TEST(StructureDistribution, AxleDistributionFromDepths)
{
    auto s = BuildBridge(ThreeSpanDescription());
    // TolvanMulti is set before Analyse so the distribution below uses it.
    s->SetDistributionMode(DistributionMode::TolvanMulti);
    StructureAssessment(*s).Analyse({}, CFactors());
    auto vehicle = FiveAxleVehicle();
    CDoublePoint unused;
    vehicle->PlaceAt(unused, 14000.0, *s->GetRoad());
    // A radius of 300.7 makes the trunc in the contact level matter: the expected depths use 300,
    // and equality below holds only if the code also truncates.
    vehicle->GetAxle(1).SetWheelRadius(300.7);
    StructureAssessment(*s).DistributeLiveLoads(List(vehicle), CFactors());
    const Polyline extrados = s->GetExtradosPoints();
    // Starts at the 7300 passed as the width limit, so any axle's width replaces it.
    double smallest = 7300.0;
    for (int i = 0; i < vehicle->GetAxleCount(); ++i) {
        const CAxle& a = vehicle->GetAxle(i);
        const double x = a.GetWheelCentre().x;
        const double contact = a.GetWheelCentre().y - std::trunc(a.GetWheelRadius());
        AxleSpread spread;
        // Recomputes each axle's spread from its depth to the extrados and from its depth to the
        // surfacing base; exact equality needs the same inputs as DistributeLiveLoads used.
        ComputeLoadDistribution(DistributionMode::TolvanMulti, 7300.0, 1800.0,
                                contact - InterpolateClamped(x, extrados),
                                s->GetDistributionParameters(),
                                contact - s->GetRoad()->GetSurfacingBaseLevel(x), spread);
        EXPECT_EQ(a.GetEffectiveWidth(), spread.effectiveWidth) << "axle " << i;
        EXPECT_EQ(a.GetSpreadLength(), spread.spreadLength) << "axle " << i;
        EXPECT_EQ(a.GetDistributionLength(), spread.distributionLength) << "axle " << i;
        smallest = std::min(smallest, spread.effectiveWidth);
    }
    EXPECT_EQ(vehicle->GetMinEffectiveWidth(), static_cast<int>(smallest));
    // The static helper must agree with the vehicle's own minimum.
    EXPECT_EQ(StructureAssessment::GetEffectiveWidth(*s, List(vehicle)),
              static_cast<int>(smallest));
    // An available width of 1000, below every axle's width here, must cap the result.
    s->SetAvailableWidth(1000);
    EXPECT_EQ(StructureAssessment::GetEffectiveWidth(*s, List(vehicle)), 1000);
}

// Two 10 m spans whose extrados meet at x = 10250: an axle there gets the cover of its
// neighbours a hundredth of a millimetre away.
TEST(StructureDistribution, AxleAtASharedCornerGetsTheCoverBesideIt)
{
    BridgeDescription bridge;
    bridge.arches = {ArchDescription(), ArchDescription()};
    bridge.piers = {PierDescription{500.0}};
    // A flat road at 4600 running past both ends of the bridge.
    bridge.road = {{-4000, 4600}, {24500, 4600}};
    auto s = BuildBridge(bridge);
    StructureAssessment(*s).Analyse({}, CFactors());
    auto axle = Vehicle({{0, 10.0}});
    double spread[3] = {};
    // Positions a hundredth of a millimetre either side of the corner.
    const double xs[3] = {10249.99, 10250.0, 10250.01};
    for (int k = 0; k < 3; ++k) {
        CDoublePoint unused;
        axle->PlaceAt(unused, xs[k], *s->GetRoad());
        StructureAssessment(*s).DistributeLiveLoads(List(axle), CFactors());
        spread[k] = axle->GetAxle(0).GetSpreadLength();
    }
    // Within 1 mm: the corner point must not get a spread far from those beside it.
    EXPECT_NEAR(spread[1], spread[0], 1.0);
    EXPECT_NEAR(spread[1], spread[2], 1.0);
}

// At rest K = 1 − sin φ, active (1 − sin φ)/(1 + sin φ); φ = 30 without a fill.
TEST(StructureDistribution, PressureCoefficientFromTheFill)
{
    for (const bool withFill : {true, false}) {
        BridgeDescription bridge = ThreeSpanDescription();
        bridge.withFill = withFill;
        auto s = BuildBridge(bridge);
        // Geometry is rebuilt without a full Analyse before distributing.
        s->RebuildGeometry();
        auto vehicle = FiveAxleVehicle();
        CDoublePoint unused;
        vehicle->PlaceAt(unused, 9000.0, *s->GetRoad());
        s->SetLiveLoadPressure(LiveLoadPressure::Active);
        StructureAssessment(*s).DistributeLiveLoads(List(vehicle), CFactors());
        const double active = TotalLive(*s, false);
        s->SetLiveLoadPressure(LiveLoadPressure::AtRest);
        StructureAssessment(*s).DistributeLiveLoads(List(vehicle), CFactors());
        const double atRest = TotalLive(*s, false);
        // Degrees to radians with acos(-1) as π; the ratio (1 − sin φ) / ((1 − sin φ)/(1 + sin φ))
        // is 1 + sin φ, e.g. φ = 30 gives 1.5.
        const double phi = (withFill ? 35.0 : 30.0) * std::acos(-1.0) / 180.0;
        ASSERT_NE(active, 0.0);
        EXPECT_NEAR(atRest / active, 1.0 + std::sin(phi), 1e-9) << "fill " << withFill;
    }
}

// Repeating a distribution must not add to the loads already there.
TEST(StructureDistribution, EveryDistributionStartsFromNoLiveLoad)
{
    auto s = BuildBridge(ThreeSpanDescription());
    StructureAssessment(*s).Analyse({}, CFactors());
    auto vehicle = FiveAxleVehicle();
    CDoublePoint unused;
    vehicle->PlaceAt(unused, 12000.0, *s->GetRoad());
    StructureAssessment(*s).DistributeLiveLoads(List(vehicle), CFactors());
    const double once = TotalLive(*s, true);
    StructureAssessment(*s).DistributeLiveLoads(List(vehicle), CFactors());
    // Exact equality: the second run gives the same totals, not twice them.
    EXPECT_EQ(TotalLive(*s, true), once);
    StructureAssessment(*s).DistributeLiveLoads({}, CFactors());
    // An empty load list leaves no live load at all.
    EXPECT_EQ(TotalLive(*s, true), 0.0);
    for (int i = 0; i < 3; ++i) {
        const ArchLoads& loads = s->GetArch(i)->GetLoads();
        // With no live load each arch's total vertical equals its cumulative dead vertical.
        EXPECT_EQ(loads.totalV, loads.cumulativeDeadV) << "arch " << i;
    }
}

// ---- verdict over the arches ----

struct ArchVerdict {
    // One arch's input to the merge: its verdict, offset proportion and backing proportion.
    ThrustLineVerdict v;
    double o, b;
};

// Expected merged verdict, offset, backing and index of the arch that set the verdict.
struct MergeCase {
    const char* name;
    std::vector<ArchVerdict> arches;
    ThrustLineVerdict worst;
    double offset, backing;
    int index;
};

// The cases expect: a worse verdict takes the index and keeps earlier maxima; an equal one raises
// offset and backing, moving the index on a larger offset (Ok, OutsideRing) or backing
// (IntoBacking); IntoBacking after OutOfBacking raises both but keeps the index; Ok after anything
// worse, or OutOfBacking after OutsideRing, adds nothing; an all-Ok run gives backing 0.
const MergeCase kMergeCases[] = {
    {"all inside, largest offset",
     {{OK, 0.3, -1e5}, {OK, 0.5, -1e5}, {OK, 0.4, -1e5}},
     OK,
     0.5,
     0.0,
     1},
    {"into backing beats inside",
     {{OK, 0.9, -1e5}, {INTO, 0.2, 0.3}, {OK, 0.95, -1e5}},
     INTO,
     0.9,
     0.3,
     1},
    {"larger backing share wins",
     {{INTO, 0.4, 0.3}, {INTO, 0.6, 0.5}, {INTO, 0.7, 0.2}},
     INTO,
     0.7,
     0.5,
     1},
    {"out of backing beats into backing",
     {{INTO, 0.4, 0.6}, {OUT_OF, 0.3, 0.5}},
     OUT_OF,
     0.4,
     0.6,
     1},
    {"into backing after out of backing",
     {{OUT_OF, 0.3, 0.5}, {INTO, 0.8, 0.9}},
     OUT_OF,
     0.8,
     0.9,
     0},
    {"outside ring beats everything",
     {{OUT_OF, 0.3, 0.5}, {OUTSIDE, 0.2, 0.1}, {OUT_OF, 0.9, 2.0}},
     OUTSIDE,
     0.3,
     0.5,
     1},
    {"larger offset outside the ring",
     {{OUTSIDE, 1.2, 0.1}, {OUTSIDE, 1.4, 0.0}, {OUTSIDE, 1.3, 0.2}},
     OUTSIDE,
     1.4,
     0.2,
     1},
    {"inside after outside ring", {{OUTSIDE, 1.2, 0.1}, {OK, 1.5, -1e5}}, OUTSIDE, 1.2, 0.1, 0},
};

// Merges in arch order with each arch's position as its index; exact comparisons hold because only
// the given values are kept.
TEST(StructureVerdict, MergeOverTheArches)
{
    for (const MergeCase& c : kMergeCases) {
        ArchVerdicts verdicts;
        for (std::size_t i = 0; i < c.arches.size(); ++i)
            verdicts.Merge(c.arches[i].v, c.arches[i].o, c.arches[i].b, static_cast<int>(i));
        EXPECT_EQ(verdicts.worst, c.worst) << c.name;
        EXPECT_EQ(verdicts.offset, c.offset) << c.name;
        EXPECT_EQ(verdicts.backing, c.backing) << c.name;
        EXPECT_EQ(verdicts.index, c.index) << c.name;
    }
}

// ---- mirror consistency ----

// The bridge reflected about x = 0 with the vehicle reversed, passive pressure off: at every
// position the hinges mirror (joint j of arch i is joint n − j of arch 2 − i) and the
// verdicts, proportions and pier utilisations agree.
TEST(StructureMirror, MirroredBridgeGivesMirroredResults)
{
    auto s = BuildBridge(ThreeSpanDescription());
    // The second bridge is built reflected about x = 0, and the vehicles run in opposite
    // directions.
    auto m = BuildBridge(ThreeSpanDescription(), true);
    auto right = FiveAxleVehicle(1);
    auto left = FiveAxleVehicle(-1);
    const CFactors factors;
    StructureAssessment(*s).Analyse(List(right), factors);
    StructureAssessment(*m).Analyse(List(left), factors);
    // n is the per-arch segment count, so joint j mirrors joint n − j.
    const int n = s->GetSegmentCount();
    // Steps of 700 mm from -4000 to 42000 give 66 positions, some off the bridge at either end.
    for (double x = -4000.0; x <= 42000.0; x += 700.0) {
        CDoublePoint unused;
        right->PlaceAt(unused, x, *s->GetRoad());
        // The mirrored vehicle stands at -x on the mirrored road.
        left->PlaceAt(unused, -x, *m->GetRoad());
        ASSERT_TRUE(StructureAssessment(*s).AssessLiveLoads(List(right), factors)) << x;
        ASSERT_TRUE(StructureAssessment(*m).AssessLiveLoads(List(left), factors)) << x;
        for (int i = 0; i < 3; ++i) {
            const CArch& a = *s->GetArch(i);
            const CArch& b = *m->GetArch(2 - i);
            // Hinges swap ends under reflection: hinge 0 of arch i matches hinge 2 of arch 2 − i
            // and the middle hinge matches itself.
            EXPECT_EQ(a.GetHinge(0).GetJoint(), n - b.GetHinge(2).GetJoint()) << x;
            EXPECT_EQ(a.GetHinge(1).GetJoint(), n - b.GetHinge(1).GetJoint()) << x;
            EXPECT_EQ(a.GetHinge(2).GetJoint(), n - b.GetHinge(0).GetJoint()) << x;
        }
        double o1 = 0, b1 = 0, o2 = 0, b2 = 0;
        int a1 = 0, a2 = 0;
        EXPECT_EQ(StructureAssessment(*s).EvaluateThrustLines(o1, b1, a1),
                  StructureAssessment(*m).EvaluateThrustLines(o2, b2, a2))
            << x;
        EXPECT_NEAR(o1, o2, 1e-9) << x;
        // The worst arch's index must mirror as well; the backing output is not compared.
        EXPECT_EQ(a1, 2 - a2) << x;
        EXPECT_NEAR(StructureAssessment(*s).GetMaxPierUtilisation(),
                    StructureAssessment(*m).GetMaxPierUtilisation(), 1e-9)
            << x;
    }
}

// Each arch keeps its own adjustment aside, the last one too.
TEST(StructureAdjustments, EveryArchSetsItsOwnAsideAndGetsItBack)
{
    auto s = BuildBridge(ThreeSpanDescription());
    // Arches 0 and 2 get adjustments, arch 1 keeps the default.
    s->GetArch(0)->SetThrustAdjustment(1, 0.2, -0.1, 0.3);
    s->GetArch(2)->SetThrustAdjustment(1, -0.3, 0.1, 0.4);
    // Saving must leave every arch at the default {0, 0, 0, 1}.
    StructureAssessment(*s).SaveAndClearAdjustments();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s->GetArch(i)->GetThrustAdjustment(), (ThrustAdjustment{0, 0.0, 0.0, 1.0})) << i;
    // Changed after the save, so the restore must overwrite it with the saved value.
    s->GetArch(2)->SetThrustAdjustment(1, 0.5, 0.5, 0.5);
    StructureAssessment(*s).RestoreAdjustments();
    EXPECT_EQ(s->GetArch(0)->GetThrustAdjustment(), (ThrustAdjustment{1, 0.2, -0.1, 0.3}));
    EXPECT_EQ(s->GetArch(1)->GetThrustAdjustment(), (ThrustAdjustment{0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(s->GetArch(2)->GetThrustAdjustment(), (ThrustAdjustment{1, -0.3, 0.1, 0.4}));
}

} // namespace

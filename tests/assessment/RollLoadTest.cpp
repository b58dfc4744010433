// Rolling search: its verdict rules over the positions, the positions it tries in both
// directions, thrust failures, the pier outputs, other loads on the bridge and the mirror.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "assessment/Factors.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/StructureAssessment.h"
#include "assessment/VerdictRecords.h"
#include "support/TestBridges.h"

using namespace test_bridges;

namespace {

// Short aliases for the four thrust line verdicts, used in the rows of the rule table below.
constexpr ThrustLineVerdict OK = ThrustLineVerdict::Ok;
constexpr ThrustLineVerdict INTO = ThrustLineVerdict::IntoBacking;
constexpr ThrustLineVerdict OUTSIDE = ThrustLineVerdict::OutsideRing;
constexpr ThrustLineVerdict OUT_OF = ThrustLineVerdict::OutOfBacking;

// ---- verdict rules over the positions ----

// One position of a search: a verdict, a failed thrust calculation or a pier utilisation.
struct Step {
    // The kind picks which RollingRecord method the loop calls; fields that kind does not use are
    // zero and never read.
    enum Kind { Verdict, Failure, Pier } kind;
    ThrustLineVerdict v;
    // Offset and backing proportions, passed to RecordVerdict and expected back in
    // offsetProportion and backingProportion.
    double o, b;
    int arch;
    double x;
    int w;
    double u;
};

// The width defaults to 5000, so a row states a width only where it should become the expected
// minEffectiveWidth.
Step V(ThrustLineVerdict v, double o, double b, int arch, double x, int w = 5000)
{
    return {Step::Verdict, v, o, b, arch, x, w, 0.0};
}
// A failed thrust calculation carries only its position and width; the verdict fields are
// placeholders.
Step F(double x, int w)
{
    return {Step::Failure, OK, 0, 0, 0, x, w, 0.0};
}
// A pier step carries its utilisation with the position and width that go with it.
Step P(double u, double x, int w)
{
    return {Step::Pier, OK, 0, 0, 0, x, w, u};
}

// The expected outputs after the steps. The pier defaults (utilisation 0, position 0 at the start,
// width 7300) are what the record leaves when nothing sets them.
struct RuleCase {
    const char* name;
    bool piers;
    std::vector<Step> steps;
    LoadCaseResult result;
    double position;
    int arch;
    double offset, backing;
    int width;
    double pierUtilisation = 0.0;
    double pierPosition = 0.0;
    int pierWidth = 7300;
};

// Every search starts at x = 0 with the available width 7300.
const RuleCase kRuleCases[] = {
    {"nothing recorded", false, {}, LoadCaseResult::Ok, 0, 0, 0, 0, 7300},
    {"largest offset of the sound positions",
     false,
     {V(OK, 0.2, 0, 0, 100, 5000), V(OK, 0.4, 0, 1, 200, 5100), V(OK, 0.3, 0, 2, 300, 5200)},
     LoadCaseResult::Ok,
     200,
     1,
     0.4,
     0,
     5100},
    {"inspect after sound positions keeps their offset",
     false,
     {V(OK, 0.4, 0, 1, 100, 5000), V(INTO, 0.2, 0.3, 2, 200, 5100)},
     LoadCaseResult::Inspect,
     200,
     2,
     0.4,
     0.3,
     5100},
    {"larger backing share while inspecting",
     false,
     {V(INTO, 0.2, 0.3, 0, 100), V(INTO, 0.5, 0.2, 1, 200), V(INTO, 0.1, 0.6, 2, 300, 4900)},
     LoadCaseResult::Inspect,
     300,
     2,
     0.5,
     0.6,
     4900},
    {"sound position after inspect",
     false,
     {V(INTO, 0.2, 0.3, 0, 100), V(OK, 0.9, 0, 1, 200)},
     LoadCaseResult::Inspect,
     100,
     0,
     0,
     0.3,
     5000},
    {"fail replaces both proportions",
     false,
     {V(OK, 0.6, 0, 0, 100), V(INTO, 0.5, 0.7, 1, 200), V(OUT_OF, 0.3, 0.4, 2, 300, 4800)},
     LoadCaseResult::Fail,
     300,
     2,
     0.3,
     0.4,
     4800},
    {"inspect after out of backing",
     false,
     {V(OUT_OF, 0.3, 0.4, 0, 100), V(INTO, 0.9, 0.9, 1, 200)},
     LoadCaseResult::Fail,
     100,
     0,
     0.3,
     0.4,
     5000},
    {"larger backing share out of the backing",
     false,
     {V(OUT_OF, 0.3, 0.4, 0, 100), V(OUT_OF, 0.6, 0.2, 1, 200), V(OUT_OF, 0.1, 0.8, 2, 300)},
     LoadCaseResult::Fail,
     300,
     2,
     0.6,
     0.8,
     5000},
    {"outside the ring outranks out of backing",
     false,
     {V(OUT_OF, 0.3, 0.9, 0, 100), V(OUTSIDE, 1.1, 0.2, 1, 200), V(OUT_OF, 0.5, 1.5, 2, 300)},
     LoadCaseResult::Fail,
     200,
     1,
     1.1,
     0.2,
     5000},
    {"larger offset outside the ring",
     false,
     {V(OUTSIDE, 1.1, 0.2, 0, 100), V(OUTSIDE, 1.3, 0.1, 1, 200), V(OUTSIDE, 1.2, 0.5, 2, 300)},
     LoadCaseResult::Fail,
     200,
     1,
     1.3,
     0.5,
     5000},
    {"thrust failure whatever comes before or after",
     false,
     {V(OUTSIDE, 1.1, 0.2, 0, 100), F(200, 4800), V(OUTSIDE, 1.5, 0.9, 1, 300), F(400, 4600)},
     LoadCaseResult::ThrustFail,
     200,
     0,
     1.1,
     0.2,
     4800},
    {"thrust failure at the first position",
     false,
     {F(100, 4900), V(OUT_OF, 0.5, 0.6, 2, 200)},
     LoadCaseResult::ThrustFail,
     100,
     0,
     0,
     0,
     4900},
    {"largest pier utilisation",
     true,
     {P(0.6, 100, 5000), P(0.8, 200, 5100), P(0.8, 300, 5200), P(0.7, 400, 5300)},
     LoadCaseResult::Ok,
     0,
     0,
     0,
     0,
     7300,
     0.8,
     200,
     5100},
    {"thrust failure moves the pier position too",
     true,
     {P(0.6, 100, 5000), F(200, 4800), P(0.9, 300, 5200)},
     LoadCaseResult::ThrustFail,
     200,
     0,
     0,
     0,
     4800,
     0.6,
     200,
     4800},
    {"one span leaves the pier outputs alone",
     false,
     {P(0.6, 100, 5000), F(200, 4800)},
     LoadCaseResult::ThrustFail,
     200,
     0,
     0,
     0,
     4800,
     0.0,
     0.0,
     7300},
};

// From the table: Ok positions compete on offset; Inspect outranks Ok and competes on backing
// share; out of backing outranks Inspect and competes on backing share; outside the ring outranks
// that and competes on offset. Entering the fail verdicts takes both proportions from that step,
// while entering Inspect keeps the earlier offset. The first thrust failure fixes the position and
// width, keeps the arch and proportions, and ends all later updates. A lower verdict after a
// higher one changes nothing.
TEST(RollingRecord, VerdictRules)
{
    for (const RuleCase& c : kRuleCases) {
        RollLoadOutputs out;
        // Set to 99 so that the expected zeros show the record resets these outputs when it is
        // constructed.
        out.archIndex = 99;
        out.pierUtilisation = 99.0;
        // Arguments: the outputs to fill, the start position 0.0, the starting width 7300, and
        // whether pier outputs are tracked.
        RollingRecord record(out, 0.0, 7300, c.piers);
        for (const Step& s : c.steps) {
            if (s.kind == Step::Verdict)
                record.RecordVerdict(s.v, s.o, s.b, s.arch, s.x, s.w);
            else if (s.kind == Step::Failure)
                record.RecordFailure(s.x, s.w);
            else
                record.RecordPierUtilisation(s.u, s.x, s.w);
        }
        // Finish returns false only when a thrust failure was recorded.
        EXPECT_EQ(record.Finish(), c.result != LoadCaseResult::ThrustFail) << c.name;
        EXPECT_EQ(out.result, c.result) << c.name;
        EXPECT_EQ(out.worstPosition, c.position) << c.name;
        EXPECT_EQ(out.archIndex, c.arch) << c.name;
        EXPECT_EQ(out.offsetProportion, c.offset) << c.name;
        EXPECT_EQ(out.backingProportion, c.backing) << c.name;
        EXPECT_EQ(out.minEffectiveWidth, c.width) << c.name;
        EXPECT_EQ(out.pierUtilisation, c.pierUtilisation) << c.name;
        EXPECT_EQ(out.worstPierPosition, c.pierPosition) << c.name;
        EXPECT_EQ(out.pierMinEffectiveWidth, c.pierWidth) << c.name;
    }
}

TEST(RollLoadResult, Texts)
{
    EXPECT_STREQ(GetLoadCaseResultText(LoadCaseResult::Ok), "OK");
    EXPECT_STREQ(GetLoadCaseResultText(LoadCaseResult::Inspect), "Inspect");
    EXPECT_STREQ(GetLoadCaseResultText(LoadCaseResult::Fail), "Fail");
    EXPECT_STREQ(GetLoadCaseResultText(LoadCaseResult::ThrustFail), "Thrust Fail");
    // The step the searches below pass as 100.0.
    EXPECT_EQ(ROLLING_LOAD_STEP, 100);
}

// ---- searches on a bridge ----

constexpr double START = -6000.0;
// The road covers 40000 mm. Forward, the vehicle goes from -6000 to 34000 + 9300 = 43300 in steps
// of 100, which gives 49300 / 100 + 1 = 494 positions.
constexpr double END = 34000.0;

// Wraps one owned load in the non-owning pointer list that RollLoad and AssessLiveLoads take. The
// unique_ptr keeps ownership.
std::vector<CLoad*> List(const std::unique_ptr<CLoad>& load)
{
    return {load.get()};
}

// The assessment object is a temporary, and later calls on fresh assessments read its results from
// the structure. With no load given, the analysis runs with an empty load list and default
// factors.
std::unique_ptr<CStructure> AnalysedBridge(BridgeDescription bridge, CLoad* load = nullptr)
{
    auto s = BuildBridge(bridge);
    std::vector<CLoad*> loads;
    if (load != nullptr)
        loads.push_back(load);
    StructureAssessment(*s).Analyse(loads, CFactors());
    return s;
}

// The vehicle (last axle 9300 mm behind the first) starts with its first axle at the near end
// and goes on while its last axle has not passed the far end, 494 positions each way; it is
// left one step beyond the last position tried.
TEST(RollLoad, PositionsInBothDirections)
{
    struct Case {
        int direction;
        double lastTried;
    };
    // Forward, the last position tried is END + 9300 = 43300, where the last axle reaches END.
    // Backward, it is START - 9300 = -15300.
    for (const Case& c : {Case{1, END + 9300.0}, Case{-1, START - 9300.0}}) {
        auto vehicle = FiveAxleVehicle(c.direction);
        auto s = AnalysedBridge(ThreeSpanDescription());
        RollLoadOutputs out;
        ASSERT_TRUE(StructureAssessment(*s).RollLoad(CFactors(), START, END, List(vehicle), 0,
                                                     ROLLING_LOAD_STEP, out));
        // Forward this is 43300 + 100 = 43400. Backward it is -15300 - 100 = -15400.
        EXPECT_EQ(vehicle->GetPosition(), c.lastTried + c.direction * 100.0) << c.direction;
    }
}

// A ring too thin for its own weight fails everywhere: the first position tried is the worst,
// the left end for a vehicle travelling right, the right end for one travelling left.
TEST(RollLoad, FailureEverywhereReportsTheFirstPosition)
{
    BridgeDescription bridge = ThreeSpanDescription();
    // Crown and springing of only 60 mm on the first arch.
    bridge.arches[0].crown = bridge.arches[0].springing = 60.0;
    for (const int d : {1, -1}) {
        auto vehicle = FiveAxleVehicle(d);
        auto s = AnalysedBridge(bridge);
        RollLoadOutputs out;
        EXPECT_FALSE(
            StructureAssessment(*s).RollLoad(CFactors(), START, END, List(vehicle), 0, 100.0, out));
        EXPECT_EQ(out.result, LoadCaseResult::ThrustFail);
        // The first failure fixes the reported position, so this is where each direction starts.
        EXPECT_EQ(out.worstPosition, d == 1 ? START : END);
        EXPECT_EQ(out.worstPierPosition, d == 1 ? START : END);
        // One step past END + 9300 even though every position fails. A thrust failure does not cut
        // the search short.
        EXPECT_EQ(vehicle->GetPosition(), d == 1 ? END + 9400.0 : START - 9400.0);
    }
}

// The first position where the thrust fails, found by placing the vehicle step by step.
TEST(RollLoad, ThrustFailureAtTheFirstFailingPosition)
{
    for (const int d : {1, -1}) {
        // Two axles 1500 mm apart, heavy enough to fail somewhere on the bridge.
        auto vehicle = Vehicle({{0, 200.0}, {1500, 200.0}}, d);
        auto s = AnalysedBridge(ThreeSpanDescription(), vehicle.get());
        double firstFailure = NAN;
        int width = 0;
        // Mirrors the search range: forward it runs while the last axle, 1500 behind, has not
        // passed END, and backward it runs mirrored.
        for (double x = d == 1 ? START : END; d == 1 ? x - 1500 <= END : x + 1500 >= START;
             x += d * 100.0) {
            CDoublePoint unused;
            vehicle->PlaceAt(unused, x, *s->GetRoad());
            // A false result here is the thrust failure the search records.
            if (!StructureAssessment(*s).AssessLiveLoads(List(vehicle), CFactors())) {
                firstFailure = x;
                width = vehicle->GetMinEffectiveWidth();
                break;
            }
        }
        // Guards against a vehicle that never fails, which would leave the comparisons below
        // untested.
        ASSERT_FALSE(std::isnan(firstFailure)) << d;
        RollLoadOutputs out;
        EXPECT_FALSE(
            StructureAssessment(*s).RollLoad(CFactors(), START, END, List(vehicle), 0, 100.0, out));
        EXPECT_EQ(out.result, LoadCaseResult::ThrustFail) << d;
        EXPECT_EQ(out.worstPosition, firstFailure) << d;
        EXPECT_EQ(out.minEffectiveWidth, width) << d;
        // As in the rule table, a thrust failure also moves the pier position and pier width.
        EXPECT_EQ(out.worstPierPosition, firstFailure) << d;
        EXPECT_EQ(out.pierMinEffectiveWidth, width) << d;
    }
}

// A sound bridge: the worst position is the first with the largest offset proportion, the
// pier outputs the first position with the largest pier utilisation.
TEST(RollLoad, SoundBridgeWorstPositions)
{
    auto vehicle = FiveAxleVehicle();
    auto s = AnalysedBridge(ThreeSpanDescription());
    // Running maxima. The strict comparisons below keep the first position on ties, as the record
    // does.
    double offset = 0, position = 0, pier = 0, pierPosition = 0;
    int arch = 0, width = 0, pierWidth = 0;
    for (double x = START; x - 9300 <= END; x += 100) {
        CDoublePoint unused;
        vehicle->PlaceAt(unused, x, *s->GetRoad());
        ASSERT_TRUE(StructureAssessment(*s).AssessLiveLoads(List(vehicle), CFactors())) << x;
        double o = 0, b = 0;
        int a = 0;
        // Fills the offset, backing and arch for this position. Every position must be Ok, so only
        // the Ok rule applies.
        ASSERT_EQ(StructureAssessment(*s).EvaluateThrustLines(o, b, a), ThrustLineVerdict::Ok) << x;
        if (o > offset) {
            offset = o;
            position = x;
            arch = a;
            width = vehicle->GetMinEffectiveWidth();
        }
        // Pier utilisation comes from the state AssessLiveLoads left in the structure.
        if (StructureAssessment(*s).GetMaxPierUtilisation() > pier) {
            pier = StructureAssessment(*s).GetMaxPierUtilisation();
            pierPosition = x;
            pierWidth = vehicle->GetMinEffectiveWidth();
        }
    }
    RollLoadOutputs out;
    ASSERT_TRUE(
        StructureAssessment(*s).RollLoad(CFactors(), START, END, List(vehicle), 0, 100.0, out));
    EXPECT_EQ(out.result, LoadCaseResult::Ok);
    EXPECT_EQ(out.offsetProportion, offset);
    EXPECT_EQ(out.worstPosition, position);
    EXPECT_EQ(out.archIndex, arch);
    EXPECT_EQ(out.minEffectiveWidth, width);
    // The width reported at the worst position must be narrower than the starting 7300.
    EXPECT_LT(width, 7300);
    EXPECT_EQ(out.pierUtilisation, pier);
    EXPECT_EQ(out.worstPierPosition, pierPosition);
    EXPECT_EQ(out.pierMinEffectiveWidth, pierWidth);
}

// The search leaves arches, envelopes and piers as the same positions assessed one by one.
TEST(RollLoad, LeavesTheStateOfAPositionByPositionAssessment)
{
    // The same vehicle and bridge twice. One is searched, the other is placed at each position of
    // the same range and step.
    auto rolled = FiveAxleVehicle();
    auto placed = FiveAxleVehicle();
    auto a = AnalysedBridge(ThreeSpanDescription());
    auto b = AnalysedBridge(ThreeSpanDescription());
    RollLoadOutputs out;
    ASSERT_TRUE(
        StructureAssessment(*a).RollLoad(CFactors(), START, END, List(rolled), 0, 100.0, out));
    for (double x = START; x - 9300 <= END; x += 100) {
        CDoublePoint unused;
        placed->PlaceAt(unused, x, *b->GetRoad());
        ASSERT_TRUE(StructureAssessment(*b).AssessLiveLoads(List(placed), CFactors()));
    }
    // All three arches of the three-span bridge; every result and the envelopes must match
    // exactly.
    for (int i = 0; i < 3; ++i) {
        const CArch& p = *a->GetArch(i);
        const CArch& q = *b->GetArch(i);
        EXPECT_EQ(p.GetFinal().line.GetUpperLimits(), q.GetFinal().line.GetUpperLimits());
        EXPECT_EQ(p.GetFinal().line.GetLowerLimits(), q.GetFinal().line.GetLowerLimits());
        EXPECT_EQ(p.GetFinal().jointM, q.GetFinal().jointM);
        EXPECT_EQ(p.GetWorking().h0, q.GetWorking().h0);
        for (int h = 0; h < CArch::HINGE_COUNT; ++h) {
            EXPECT_EQ(p.GetHinge(h).GetJoint(), q.GetHinge(h).GetJoint());
            EXPECT_EQ(p.GetHinge(h).GetPoint(), q.GetHinge(h).GetPoint());
        }
        EXPECT_EQ(p.GetEnvelope().GetUpperExtremes(), q.GetEnvelope().GetUpperExtremes());
        EXPECT_EQ(p.GetEnvelope().GetLowerExtremes(), q.GetEnvelope().GetLowerExtremes());
        EXPECT_EQ(p.GetLoads().forceVectorEnds, q.GetLoads().forceVectorEnds);
        EXPECT_EQ(p.GetStressBlocks(), q.GetStressBlocks());
    }
    // Both piers between the three spans.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a->GetPier(i).GetLevelValues().m, b->GetPier(i).GetLevelValues().m);
        EXPECT_EQ(a->GetPier(i).GetZoneOutline(), b->GetPier(i).GetZoneOutline());
    }
}

// What a search reports, and the arches' final joint moments at the last position it tried.
struct SearchResult {
    RollLoadOutputs out;
    // Final joint moments of each arch, in arch order.
    std::vector<std::vector<double>> jointM;

    // Exact equality of all nine output fields and every joint moment. Any difference left by
    // stale state counts.
    bool operator==(const SearchResult& o) const
    {
        const RollLoadOutputs& a = out;
        const RollLoadOutputs& b = o.out;
        return a.result == b.result && a.worstPosition == b.worstPosition &&
               a.archIndex == b.archIndex && a.offsetProportion == b.offsetProportion &&
               a.backingProportion == b.backingProportion &&
               a.minEffectiveWidth == b.minEffectiveWidth &&
               a.pierUtilisation == b.pierUtilisation &&
               a.worstPierPosition == b.worstPierPosition &&
               a.pierMinEffectiveWidth == b.pierMinEffectiveWidth && jointM == o.jointM;
    }
};

// Heavy enough for passive pressure on the end spans at some positions.
SearchResult Search(StructureAssessment& assessment, const CStructure& s, const CFactors& factors)
{
    // Two axles 1500 mm apart at a coarser step of 300. The return value is ignored because only
    // the outputs and moments are compared.
    auto vehicle = Vehicle({{0, 80.0}, {1500, 80.0}});
    SearchResult r;
    assessment.RollLoad(factors, START, END, List(vehicle), 0, 300.0, r.out);
    for (int i = 0; i < s.GetArchCount(); ++i)
        r.jointM.push_back(s.GetArch(i)->GetFinal().jointM);
    return r;
}

// A search after a change of any input that an arch's result depends on finds what a search on
// a bridge built with that input finds: nothing of an earlier search is kept. `reanalyse`: the
// change needs a full assessment before the search, as the document does.
TEST(RollLoad, AnotherSearchSeesEveryChangedInput)
{
    using Change = void (*)(CStructure&, CFactors&);
    // before runs on both bridges ahead of any analysis, so that the change has an effect (passive
    // pressure on, or Custom distribution). reanalyse marks the changes that need Analyse again,
    // as the dead load factor, crown and segment count do.
    struct Case {
        const char* name;
        Change before;
        Change change;
        bool reanalyse;
    };
    // Used where the change needs no preparation.
    const Change nothing = [](CStructure&, CFactors&) {};
    const Case cases[] = {
        {"material strength factor", nothing,
         [](CStructure&, CFactors& f) { f.SetMaterialStrength(1.6); }, false},
        {"passive pressure switch", nothing,
         [](CStructure& s, CFactors&) { s.SetPassivePressure(true); }, false},
        {"passive pressure limit", [](CStructure& s, CFactors&) { s.SetPassivePressure(true); },
         [](CStructure& s, CFactors&) { s.SetPassivePressureLimit(0.05); }, false},
        {"thrust adjustment", nothing,
         [](CStructure& s, CFactors&) { s.SetThrustAdjustment(1, 1, 0.1, 0.0, 0.5); }, false},
        {"live-load pressure", nothing,
         [](CStructure& s, CFactors&) { s.SetLiveLoadPressure(LiveLoadPressure::AtRest); }, false},
        {"available width", nothing, [](CStructure& s, CFactors&) { s.SetAvailableWidth(3000); },
         false},
        {"distribution mode", nothing,
         [](CStructure& s, CFactors&) { s.SetDistributionMode(DistributionMode::TolvanMulti); },
         false},
        {"distribution parameters",
         [](CStructure& s, CFactors&) { s.SetDistributionMode(DistributionMode::Custom); },
         [](CStructure& s, CFactors&) {
             // Only takes effect in Custom mode, which this case's before step sets.
             s.SetDistributionParameters(CDistributionParameters(0.5, 500.0, 0.5, 100.0));
         },
         false},
        {"dead load factor", nothing, [](CStructure&, CFactors& f) { f.SetDeadLoad(1.4); }, true},
        {"crown thickness", nothing,
         [](CStructure& s, CFactors&) { s.GetArch(0)->SetCrownThickness(420.0); }, true},
        {"segment count", nothing,
         [](CStructure& s, CFactors&) { s.SetSegmentCount(s.GetSegmentCount() + 8); }, true},
    };
    for (const Case& c : cases) {
        CFactors factors;
        auto s = BuildBridge(ThreeSpanDescription());
        StructureAssessment assessment(*s);
        // The first bridge is analysed and searched before the change, so any state kept from that
        // search would show in again.
        c.before(*s, factors);
        assessment.Analyse({}, factors);
        const SearchResult first = Search(assessment, *s, factors);
        c.change(*s, factors);
        if (c.reanalyse)
            assessment.Analyse({}, factors);
        const SearchResult again = Search(assessment, *s, factors);
        // A fresh bridge that gets both steps before its only analysis, as a reference with no
        // earlier search.
        CFactors freshFactors;
        auto f = BuildBridge(ThreeSpanDescription());
        StructureAssessment freshAssessment(*f);
        c.before(*f, freshFactors);
        c.change(*f, freshFactors);
        freshAssessment.Analyse({}, freshFactors);
        const SearchResult fresh = Search(freshAssessment, *f, freshFactors);
        // If the change did not alter the result, the case could not detect stale state.
        EXPECT_FALSE(first == fresh) << c.name << ": the change does not show";
        EXPECT_TRUE(again == fresh) << c.name;
        // Repeats the two headline numbers so that a mismatch reports their values.
        EXPECT_EQ(again.out.offsetProportion, fresh.out.offsetProportion) << c.name;
        EXPECT_EQ(again.out.pierUtilisation, fresh.out.pierUtilisation) << c.name;
    }
}

// With one arch and no piers, the pier outputs keep the values the record starts with.
TEST(RollLoad, SingleSpanLeavesThePierOutputsUntouched)
{
    BridgeDescription bridge = ThreeSpanDescription();
    bridge.arches.resize(1);
    bridge.piers.clear();
    auto vehicle = FiveAxleVehicle();
    auto s = AnalysedBridge(bridge);
    RollLoadOutputs out;
    // Preset so the expected values show they are overwritten: utilisation 0, position -6000 (the
    // start) and width 7300.
    out.pierUtilisation = 5.0;
    out.pierMinEffectiveWidth = -1;
    EXPECT_TRUE(
        StructureAssessment(*s).RollLoad(CFactors(), -6000, 16000, List(vehicle), 0, 100.0, out));
    EXPECT_GT(out.offsetProportion, 0.0);
    EXPECT_EQ(StructureAssessment(*s).GetMaxPierUtilisation(), 0.0);
    EXPECT_EQ(out.pierUtilisation, 0.0);
    EXPECT_EQ(out.worstPierPosition, -6000.0);
    EXPECT_EQ(out.pierMinEffectiveWidth, 7300);
}

// The other loads stay where they are and are assessed with the rolled one.
TEST(RollLoad, OtherLoadsStayAndCount)
{
    // A lighter two-axle vehicle parked at 16000, which stays in place during the search.
    auto parked = Vehicle({{0, 30.0}, {1500, 30.0}});
    auto rolled = FiveAxleVehicle();
    auto s = AnalysedBridge(ThreeSpanDescription());
    CDoublePoint unused;
    parked->PlaceAt(unused, 16000.0, *s->GetRoad());
    // The parked vehicle's second wheel centre, to check that the search does not move it.
    const CDoublePoint wheel = parked->GetAxle(1).GetWheelCentre();
    RollLoadOutputs alone, together;
    ASSERT_TRUE(
        StructureAssessment(*s).RollLoad(CFactors(), START, END, List(rolled), 0, 100.0, alone));
    const std::vector<CLoad*> both = {parked.get(), rolled.get()};
    // The index 1 selects the vehicle to roll; the other entries stay where they are.
    ASSERT_TRUE(StructureAssessment(*s).RollLoad(CFactors(), START, END, both, 1, 100.0, together));
    EXPECT_EQ(parked->GetPosition(), 16000.0);
    EXPECT_EQ(parked->GetAxle(1).GetWheelCentre(), wheel);
    // The parked load adds to the pier utilisation found by the rolled one.
    EXPECT_GT(together.pierUtilisation, alone.pierUtilisation);
    // Indexes outside the two-entry list throw.
    EXPECT_THROW(StructureAssessment(*s).RollLoad(CFactors(), START, END, both, 2, 100.0, alone),
                 std::invalid_argument);
    EXPECT_THROW(StructureAssessment(*s).RollLoad(CFactors(), START, END, both, -1, 100.0, alone),
                 std::invalid_argument);
}

// The mirrored bridge with the reversed vehicle finds the mirrored worst positions.
TEST(RollLoad, MirroredBridgeAgrees)
{
    auto right = FiveAxleVehicle(1);
    auto left = FiveAxleVehicle(-1);
    auto s = AnalysedBridge(ThreeSpanDescription());
    // The second argument builds the mirror image of the same bridge.
    auto m = BuildBridge(ThreeSpanDescription(), true);
    StructureAssessment(*m).Analyse({}, CFactors());
    RollLoadOutputs a, b;
    ASSERT_TRUE(StructureAssessment(*s).RollLoad(CFactors(), START, END, List(right), 0, 100.0, a));
    ASSERT_TRUE(
        StructureAssessment(*m).RollLoad(CFactors(), -END, -START, List(left), 0, 100.0, b));
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.worstPosition, -b.worstPosition);
    // Mirroring maps arch i to arch 2 - i of the three.
    EXPECT_EQ(a.archIndex, 2 - b.archIndex);
    // Proportions and utilisation are compared with a tolerance, while positions and widths must
    // match exactly.
    EXPECT_NEAR(a.offsetProportion, b.offsetProportion, 1e-9);
    EXPECT_EQ(a.minEffectiveWidth, b.minEffectiveWidth);
    EXPECT_NEAR(a.pierUtilisation, b.pierUtilisation, 1e-9);
    EXPECT_EQ(a.worstPierPosition, -b.worstPierPosition);
    EXPECT_EQ(a.pierMinEffectiveWidth, b.pierMinEffectiveWidth);
    // Each vehicle ends one step past its range: 43400 and -43400.
    EXPECT_EQ(right->GetPosition(), -left->GetPosition());
}

} // namespace

// Rolling search on a three-span bridge: time per load position, per whole roll and per
// Autorun-like run of 20 rolls, with the heap allocations made per position.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "assessment/Factors.h"
#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/RollingExtent.h"
#include "assessment/StructureAssessment.h"
#include "model/Structure.h"
#include "support/TestBridges.h"

namespace {
// Shared by the replaced operator new and every benchmark; relaxed order is enough because only
// the running total is read.
std::atomic<long> g_allocations{0};
} // namespace

// Every heap allocation of the program is counted.
void* operator new(std::size_t size)
{
    // A zero-size request asks malloc for one byte, so each call still returns a distinct non-null
    // pointer. A failed malloc throws bad_alloc, as operator new must.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Memory comes from malloc in the operator new above, so both the plain and the sized delete hand
// it back with free.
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

// Three circular spans of about 10 m on two piers, backings, fill and a road of about 40 m.
std::unique_ptr<CStructure> MakeBridge()
{
    auto s = std::make_unique<CStructure>();
    // Lengths are in mm, so the spans are 10, 9 and 10 m.
    const double spans[3] = {10000.0, 9000.0, 10000.0};
    const double rises[3] = {3000.0, 2700.0, 3000.0};
    double x = 0.0;
    for (int i = 0; i < 3; ++i) {
        s->InsertArch(i == 0 ? 0 : i - 1, i == 0,
                      ArchInputs{.shape = ArchShape::Circular,
                                 .lhs = CDoublePoint(x, 0.0),
                                 .span = spans[i],
                                 .rise = rises[i],
                                 .crownThickness = 500.0,
                                 .springingThickness = 600.0,
                                 .strength = 5.0,
                                 .unitWeight = 20.0});
        // Each arch gets two backings, indices 2i and 2i+1, all flat-topped with the same values.
        s->SetBacking(2 * i, BackingType::FlatTop, 0.0, 1000.0, 21.0);
        s->SetBacking(2 * i + 1, BackingType::FlatTop, 0.0, 1000.0, 21.0);
        // Each span starts 1500 mm after the previous one ends. The arches therefore start at x 0,
        // 11500 and 22000, and the last ends at 32000, inside the road's -5000 to 37000.
        x += spans[i] + 1500.0;
    }
    s->InsertPier(0, true, -4000.0, 1500.0, 0, 22.0, 6.0);
    s->InsertPier(0, false, -4000.0, 1500.0, 12, 22.0, 6.0);
    s->SetFill(19.0, 35.0);
    const Polyline road = {
        {-5000, 4600}, {5000, 4700}, {16000, 4800}, {27000, 4700}, {37000, 4600}};
    // The point count is taken from the polyline itself, so it always matches the five points
    // above.
    s->SetRoad(RoadMethod::MultiPointLinear, road, static_cast<int>(road.size()), 200, 23.0, 100,
               22.0);
    s->SetAvailableWidth(7300);
    return s;
}

// The tests' five-axle vehicle, its offsets stretched by `stretch`.
std::unique_ptr<CLoad> MakeVehicle(int direction, double stretch = 1.0)
{
    std::unique_ptr<CLoad> load = test_bridges::FiveAxleVehicle(direction);
    for (int i = 0; i < load->GetAxleCount(); ++i) {
        const CAxle& axle = load->GetAxle(i);
        // Offsets are scaled and truncated to int while the axle loads stay as they are: an offset
        // of 1500 at stretch 0.85 becomes 1275.
        load->SetAxle(i, static_cast<int>(axle.GetOffset() * stretch), axle.GetLoad());
    }
    return load;
}

struct Bench {
    // Declaration order sets initialisation order. bridge must come before assessment, which is
    // built on *bridge, and vehicle before loads, which holds its pointer.
    std::unique_ptr<CStructure> bridge = MakeBridge();
    // Held across positions and rolls, as one search holds it.
    StructureAssessment assessment{*bridge};
    std::unique_ptr<CLoad> vehicle = MakeVehicle(1);
    std::vector<CLoad*> loads{vehicle.get()};
    CFactors factors;
    double start = 0.0, end = 0.0;

    Bench()
    {
        // The structure is analysed once with the vehicle before any timed work, so every
        // benchmark's positions and rolls start from that analysed state.
        assessment.Analyse(loads, factors);
        const RollingExtent extent = GetRollingExtent(*bridge->GetRoad());
        start = extent.start;
        end = extent.end;
    }
    int Positions() const
    {
        // Positions run from start until the vehicle's axle span has passed end, and the start
        // itself is counted. Were start 0, end 40000, axle span 10000 and the step 100, this gives
        // 500 + 1 = 501.
        return static_cast<int>((end + vehicle->GetAxleSpan() - start) / ROLLING_LOAD_STEP) + 1;
    }
};

// One rolling-search step: the vehicle at the next position, assessed and judged.
void BM_LoadPosition(benchmark::State& state)
{
    Bench b;
    double x = b.start;
    long positions = 0;
    long allocations = 0;
    for (auto _ : state) {
        // The counter is read around one position's work, so allocs_per_position averages the
        // allocations of placing, assessing and evaluating.
        const long before = g_allocations.load(std::memory_order_relaxed);
        CDoublePoint last;
        b.vehicle->PlaceAt(last, x, *b.bridge->GetRoad());
        const bool ok = b.assessment.AssessLiveLoads(b.loads, b.factors);
        double o = 0, bp = 0;
        int a = 0;
        benchmark::DoNotOptimize(b.assessment.EvaluateThrustLines(o, bp, a));
        benchmark::DoNotOptimize(b.assessment.GetMaxPierUtilisation());
        benchmark::DoNotOptimize(ok);
        // Once the end point that PlaceAt returned in last lies past end, the next iteration
        // starts over at start. The loop thus cycles through the extent however many iterations
        // run.
        x = last.x > b.end ? b.start : x + ROLLING_LOAD_STEP;
        ++positions;
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_position"] =
        static_cast<double>(allocations) / static_cast<double>(positions);
}
BENCHMARK(BM_LoadPosition)->Unit(benchmark::kMicrosecond);

// One whole roll of the vehicle over the search extent.
void BM_RollLoad(benchmark::State& state)
{
    Bench b;
    const int positions = b.Positions();
    RollLoadOutputs out;
    // The first roll sizes the assessment's reused storage; the second is counted.
    b.assessment.RollLoad(b.factors, b.start, b.end, b.loads, 0, ROLLING_LOAD_STEP, out);
    const long before = g_allocations.load();
    b.assessment.RollLoad(b.factors, b.start, b.end, b.loads, 0, ROLLING_LOAD_STEP, out);
    const long allocations = g_allocations.load() - before;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            b.assessment.RollLoad(b.factors, b.start, b.end, b.loads, 0, ROLLING_LOAD_STEP, out));
    }
    state.counters["positions"] = positions;
    // kIsIterationInvariantRate multiplies positions by the iterations and divides by the elapsed
    // time, and kInvert turns that rate into time per position.
    state.counters["time_per_position"] = benchmark::Counter(
        positions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_position"] =
        static_cast<double>(allocations) / static_cast<double>(positions);
    // These values come from the last timed roll; every roll uses the same inputs.
    state.counters["worst_position"] = out.worstPosition;
    state.counters["pier_utilisation"] = out.pierUtilisation;
}
BENCHMARK(BM_RollLoad)->Unit(benchmark::kMillisecond);

// Twenty rolls as Autorun makes them: ten vehicles, each in both directions, one at a time.
void BM_Autorun(benchmark::State& state)
{
    Bench b;
    // Stretches go from 0.8 to 1.25 in steps of 0.05, and each vehicle is rolled once per
    // direction.
    std::vector<std::unique_ptr<CLoad>> vehicles;
    for (int i = 0; i < 10; ++i) {
        vehicles.push_back(MakeVehicle(1, 0.8 + 0.05 * i));
        vehicles.push_back(MakeVehicle(-1, 0.8 + 0.05 * i));
    }
    long positions = 0;
    RollLoadOutputs out;
    for (auto _ : state) {
        for (const std::unique_ptr<CLoad>& v : vehicles) {
            const std::vector<CLoad*> list{v.get()};
            benchmark::DoNotOptimize(
                b.assessment.RollLoad(b.factors, b.start, b.end, list, 0, ROLLING_LOAD_STEP, out));
            // This is the same formula as Bench::Positions, using this vehicle's own axle span,
            // summed over every roll of every iteration.
            positions +=
                static_cast<long>((b.end + v->GetAxleSpan() - b.start) / ROLLING_LOAD_STEP) + 1;
        }
    }
    state.counters["rolls"] = 20;
    // Dividing by the iterations gives positions per iteration, which the invariant rate and
    // kInvert turn into time per position.
    state.counters["time_per_position"] = benchmark::Counter(
        static_cast<double>(positions) / static_cast<double>(state.iterations()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Autorun)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

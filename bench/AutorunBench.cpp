// Autorun of every shipped load case on the three-span example bridge, beside the bare rolls
// of the same cases: what the results table, the worst-case tracking and the reassessment
// between cases add to the engine's time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "assessment/Load.h"
#include "assessment/LoadCaseResult.h"
#include "assessment/RollingExtent.h"
#include "document/AutorunSearch.h"
#include "document/SearchSession.h"
#include "document/TolvanDoc.h"
#include "input/dialogs/LogDlgLogic.h"
#include "input/files/LoadLibrary.h"
#include "input/grid/TableGrid.h"
#include "model/Structure.h"

namespace {

class QuietView : public ILogDlgView {
public:
    void Repaint() override {}
    void ShowStatus(const std::string&) override {}
    void ShowRerun(bool) override {}
};

// The example bridge with every shipped load case that fits it in its Autorun selection.
struct Example {
    CTolvanDoc doc;

    Example()
    {
        const std::string root = TOLVAN_SOURCE_ROOT;
        doc.OnOpenDocument(root + "/examples/three-span.brg");
        CLoadLibrary library(&doc);
        library.CollectLoadModels(root, std::string(), INT64_MAX);
        const int available = doc.GetModifiedStructure().GetAvailableWidth();
        for (int i = 0; i < doc.GetLibraryLoadCount(); ++i) {
            if (doc.GetLibraryLoad(i).GetMinWidthToCarry() <= available)
                doc.AddAutorunLoad(i);
        }
    }
};

void BM_AutorunShippedLoads(benchmark::State& state)
{
    Example example;
    CTableGrid table(example.doc.GetMessages());
    QuietView view;
    CLogDlgLogic logic(example.doc, table, view, {});
    logic.SetupColumns();
    for (auto _ : state)
        logic.RunAutorun();
    state.counters["cases"] = example.doc.GetAutorunLoadCount();
    state.counters["time_per_case"] = benchmark::Counter(
        example.doc.GetAutorunLoadCount(),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AutorunShippedLoads)->Unit(benchmark::kMillisecond);

// The same cases rolled one after the other on the modified structure as Autorun leaves it
// for its rolls (thrust adjustments set aside, passive pressure off), nothing else.
void BM_BareRollsOfTheShippedLoads(benchmark::State& state)
{
    Example example;
    CSearchSession search(example.doc);
    CStructure& s = search.GetStructure();
    s.SetPassivePressure(false);
    const RollingExtent extent = GetRollingExtent(*s.GetRoad());
    RollLoadOutputs out;
    for (auto _ : state) {
        for (int c = 0; c < example.doc.GetAutorunLoadCount(); ++c) {
            const std::vector<CLoad*> loads{&example.doc.GetAutorunLoad(c)};
            benchmark::DoNotOptimize(RollAutorunCase(s, example.doc.GetCurrentFactors(),
                                                     extent.start, extent.end, loads, out));
        }
    }
    state.counters["cases"] = example.doc.GetAutorunLoadCount();
}
BENCHMARK(BM_BareRollsOfTheShippedLoads)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Opening the largest bridge a file may hold, as the application opens a file: read, checked,
// and recomputed (current and modified structure). Its peak memory is checked by a test
// (TolvanDocLimitsTest); this gives the time.
#include <benchmark/benchmark.h>

#include "document/TolvanDoc.h"
#include "platform/MessageService.h"
#include "platform/ScopedServices.h"
#include "support/LargestBridge.h"
#include "support/StagedBridge.h"
#include "support/TempFolder.h"

namespace {

// Counts what would be shown: the largest bridge saves and opens without a message.
class CountedMessages : public IMessageService {
public:
    MessageAnswer Show(const Message&) override
    {
        ++shown;
        return MessageAnswer::Ok;
    }
    int shown = 0;
};

void BM_OpenLargestFile(benchmark::State& state)
{
    CountedMessages messages;
    const CScopedServices inUse(messages);
    TempFolder folder;
    const std::string path = folder / "largest.brg";
    {
        CTolvanDoc doc;
        StageBridge(doc, *largest_bridge::LargestBridge());
        doc.DoSave(path, true);
    }
    for (auto _ : state) {
        CTolvanDoc doc;
        benchmark::DoNotOptimize(doc.OpenDocumentFile(path));
    }
    if (messages.shown != 0)
        state.SkipWithError("a message was shown");
}
BENCHMARK(BM_OpenLargestFile)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();

// libFuzzer entry point of one target: its check (TOLVAN_FUZZ_CHECK) on every input. A failure
// aborts, so that libFuzzer reports the input and keeps it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/BridgeFileCheck.h"
#include "fuzz/LoadCaseCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string failure = TOLVAN_FUZZ_CHECK(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}

// The engine's write access to what it fills in an arch.
#pragma once

#include <cstddef>

#include "model/Arch.h"

struct ResultsWriter {
    static ArchResults& Of(CArch& arch) { return arch.GetResults(ResultsKey()); }
    // Hinge i as numbered by CArch::GetHinge; throws std::out_of_range outside 0..4.
    static CHinge& Hinge(CArch& arch, int i)
    {
        return Of(arch).hinges.at(static_cast<std::size_t>(i));
    }
};

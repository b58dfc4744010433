// Lets a test plant what the engine fills in an arch, through the engine's own access.
#pragma once

#include "assessment/ResultsWriter.h"

inline ArchResults& PlantResults(CArch& arch)
{
    return ResultsWriter::Of(arch);
}

inline CHinge& PlantHinge(CArch& arch, int i)
{
    return ResultsWriter::Hinge(arch, i);
}

// A ring built from its entered values for the model's geometry tests.
#pragma once

#include <memory>

#include "model/Arch.h"

// A generated arch from lhs with the given span, rise and ring thickness (mm), of masonry
// 5 N/mm² and 20 kN/m³.
inline std::unique_ptr<CArch> GeneratedArch(ArchShape shape, CDoublePoint lhs, double span,
                                            double rise, double thickness, int segments = 20)
{
    auto arch = std::make_unique<CArch>(segments, ArchInputs{.shape = shape,
                                                             .lhs = lhs,
                                                             .span = span,
                                                             .rise = rise,
                                                             .crownThickness = thickness,
                                                             .springingThickness = thickness,
                                                             .strength = 5.0,
                                                             .unitWeight = 20.0});
    arch->GenerateGeometry();
    return arch;
}

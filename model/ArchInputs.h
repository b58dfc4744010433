// The values the engineer enters for one arch span, as one record: what a new arch is built
// from and what the ring generators take.
#pragma once

#include "model/DoublePoint.h"
#include "model/ModelTypes.h"

// Millimetres, y up. Which of span, rise and quarter rise are entered depends on the shape;
// the ring gives the others when it is generated.
struct ArchInputs {
    ArchShape shape = ArchShape::Circular;
    CDoublePoint lhs{}; // left springing point of the intrados
    double span = 0.0;
    double rise = 0.0;
    double quarterRise = 0.0;
    double crownThickness = 0.0;
    double springingThickness = 0.0;
    double strength = 0.0;   // MPa
    double unitWeight = 0.0; // kN/m³
    double mortarLoss = 0.0;
    int skewAngle = 0; // degrees
    SkewMode skewMode = SkewMode::CentresOnSquare;
};

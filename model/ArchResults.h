// What the assessment fills in an arch: loads, thrust solutions, hinges, envelope and stress
// blocks. Everyone reads them through const; only the engine holds the key that writes them.
#pragma once

#include <array>
#include <vector>

#include "model/DoublePoint.h"
#include "model/Envelope.h"
#include "model/Hinge.h"
#include "model/ModelTypes.h"
#include "model/ThrustLine.h"
#include "platform/Rect.h"

// Opens an arch's results for writing; only the engine's ResultsWriter can make one.
class ResultsKey {
    friend struct ResultsWriter;
    ResultsKey() = default;
};

// Load arrays of the assessment (kN, kN·m per metre width). The per-joint and per-segment
// arrays hold n + 1 values; a per-segment array holds segment j at index j + 1. Ring weight
// and force vector ends hold n values, segment j at index j.
struct ArchLoads {
    std::vector<double> verticalPressure;
    std::vector<double> fillH, fillV, fillM;
    std::vector<double> deadH, deadV, deadM;
    std::vector<double> liveH, liveV, liveM;
    std::vector<double> passiveH, passiveM;
    std::vector<double> cumulativeDeadH, cumulativeDeadV, cumulativeDeadM;
    std::vector<double> cumulativeLiveH, cumulativeLiveV, cumulativeLiveM;
    std::vector<double> cumulativePassiveH, cumulativePassiveM;
    std::vector<double> totalH, totalV, totalM;
    std::vector<double> ringWeight;
    Polyline forceVectorEnds;
};

// One thrust solution: the hinge search's working one or the final one. The thrust
// (h0, v0, m0) acts at the effective intrados point of joint n.
struct ThrustSolution {
    CThrustLine line;
    ThrustResult result = ThrustResult::Uninitialised;
    std::vector<double> jointH, jointV, jointM;
    double h0 = 0.0;
    double v0 = 0.0;
    double m0 = 0.0;
};

struct ArchResults {
    static constexpr int HINGE_COUNT = 5;
    ArchLoads loads;
    ThrustSolution working;
    ThrustSolution final;
    std::array<CHinge, HINGE_COUNT> hinges{};
    CEnvelope envelope;
    std::vector<CPoint> stressBlocks;
};

// The text report of a structure: its tables in order, built from the structure and from
// what the report reads besides it (the document fills that in).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "assessment/Factors.h"
#include "report/TabTable.h"

class CLoad;
class CStructure;

// The increments of one span (mm); backing heights by side, 0 left and 1 right.
struct SpanIncrements {
    double mortarLoss = 0.0;
    double ringThickness = 0.0;
    double quarterRise = 0.0;
    std::array<double, 2> backingHeight{};
};

// The document's factors, modification increments and multipliers, and active load cases.
struct ReportInputs {
    CFactors currentFactors;
    CFactors modifiedFactors;
    double liveLoadMultiplier = 1.0;
    double deadLoadMultiplier = 1.0;
    double materialStrengthMultiplier = 1.0;
    double overlayDepthIncrement = 0.0;  // mm
    int32_t availableWidthIncrement = 0; // mm
    std::vector<SpanIncrements> spans;   // one for each arch of the reported structure
    std::vector<CLoad*> activeLoads;     // not owned
};

// The report of the structure: bridge-wide sections, each span with the pier after it, then
// the live loads.
std::vector<TabTable> BuildReportTables(const ReportInputs& inputs, const CStructure& structure);

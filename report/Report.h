// The text report of a structure: its tables in order, built from the structure and from
// what the report reads besides it (the document fills that in).
#pragma once

#include <vector>

#include "assessment/Factors.h"
#include "model/Modifications.h"
#include "report/TabTable.h"

class CLoad;
class CStructure;

// What the report reads besides the structure: the document's factors, modifications and
// active load cases. Nothing is owned.
struct ReportInputs {
    const CFactors& currentFactors;
    const CFactors& modifiedFactors;
    const Modifications& modifications;
    std::vector<CLoad*> activeLoads;
};

// The report of the structure: bridge-wide sections, each span with the pier after it, then
// the live loads.
std::vector<TabTable> BuildReportTables(const ReportInputs& inputs, const CStructure& structure);

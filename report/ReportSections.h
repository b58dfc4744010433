// The sections of the text report that BuildReportTables appends in order: the bridge-wide
// tables, the tables of each span and pier, and the tables of the live loads.
#pragma once

#include <string>
#include <vector>

#include "report/TabTable.h"

class CBacking;
struct BridgeDetails;
class CStructure;
struct ReportInputs;

using ReportTables = std::vector<TabTable>;

// Closes a table with its empty row and appends it to the report.
void AppendTable(ReportTables& report, TabTable& table);

// The rows of the bridge details whose texts are not empty, in their order, then always the date.
void AddBridgeDetailRows(const BridgeDetails& details, TabTable& table);

// "BRIDGE DETAILS" to "ABUTMENTS".
void AddBridgeSections(const ReportInputs& inputs, const CStructure& structure,
                       ReportTables& report);

// The span table, the measured shape (shape 5 only), backings, thrust adjustment and the
// per-joint geometry and thrust of span i.
void AddSpanSections(const ReportInputs& inputs, const CStructure& structure, int span,
                     ReportTables& report);

// "PIER i+1" and its per-level geometry and thrust.
void AddPierSections(const CStructure& structure, int pier, ReportTables& report);

// "APPLIED LOAD MODELS", "Loads" and, with active loads, "Axles" and "Min Effective Width".
void AddLoadSections(const ReportInputs& inputs, const CStructure& structure, ReportTables& report);

// The backing's rows of the backing table: with header, the heading and units rows first;
// a missing backing is reported as one of type None. hasGeometry false shows "---" for the
// corners and the touch point (an arch without geometry has none).
void AddBackingToReport(const CBacking* backing, bool header, int spanNumber,
                        const std::string& position, bool hasGeometry, TabTable& table);

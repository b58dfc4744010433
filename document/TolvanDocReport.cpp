// The document's report: what the report reads of the document, and the rebuild.
#include "document/TolvanDoc.h"
#include "report/Report.h"

namespace {

ReportInputs ReadReportInputs(const CTolvanDoc& doc, const CStructure& structure)
{
    ReportInputs inputs;
    inputs.currentFactors = doc.GetCurrentFactors();
    inputs.modifiedFactors = doc.GetModifiedFactors();
    inputs.liveLoadMultiplier = doc.GetLiveLoadMultiplier();
    inputs.deadLoadMultiplier = doc.GetDeadLoadMultiplier();
    inputs.materialStrengthMultiplier = doc.GetMaterialStrengthMultiplier();
    inputs.overlayDepthIncrement = doc.GetOverlayDepthIncrement();
    inputs.availableWidthIncrement = doc.GetAvailableWidthIncrement();
    for (int i = 0; i < structure.GetArchCount(); ++i) {
        SpanIncrements span;
        span.mortarLoss = doc.GetMortarLossIncrement(i);
        span.ringThickness = doc.GetRingThicknessIncrement(i);
        span.quarterRise = doc.GetQuarterRiseIncrement(i);
        span.backingHeight = {doc.GetBackingHeightIncrement(2 * i),
                              doc.GetBackingHeightIncrement(2 * i + 1)};
        inputs.spans.push_back(span);
    }
    inputs.activeLoads = doc.GetActiveLoadList();
    return inputs;
}

} // namespace

void CTolvanDoc::BuildReport(const CStructure& structure)
{
    // While the property sheet is open the report keeps its previous tables.
    if (structure.IsPropertySheetOpen())
        return;
    m_report = BuildReportTables(ReadReportInputs(*this, structure), structure);
}

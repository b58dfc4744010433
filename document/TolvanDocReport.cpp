// The document's report: what the report reads of the document, and the rebuild.
#include "document/TolvanDoc.h"
#include "report/Report.h"

namespace {

ReportInputs ReadReportInputs(const CTolvanDoc& doc)
{
    return ReportInputs{doc.GetCurrentFactors(), doc.GetModifiedFactors(), doc.GetModifications(),
                        doc.GetActiveLoadList()};
}

} // namespace

void CTolvanDoc::BuildReport(const CStructure& structure)
{
    // While the property sheet is open the report keeps its previous tables.
    if (m_propertySheetOpen)
        return;
    m_report = BuildReportTables(ReadReportInputs(*this), structure);
}

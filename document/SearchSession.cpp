// The rolling searches' session: the thrust adjustments set aside and put back, or kept.
#include "document/SearchSession.h"

#include <stdexcept>

#include "assessment/StructureAssessment.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"

CSearchSession::CSearchSession(CTolvanDoc& document, SearchAdjustments adjustments)
    : m_document(document),
      m_structure(document.GetModifiedStructureForSearch()),
      m_adjustments(adjustments)
{
    if (m_adjustments == SearchAdjustments::SetAside)
        StructureAssessment(m_structure).SaveAndClearAdjustments();
}

CSearchSession::~CSearchSession()
{
    if (!m_open || m_adjustments == SearchAdjustments::Kept)
        return;
    StructureAssessment(m_structure).RestoreAdjustments();
    try {
        m_document.ReassessLiveLoads(false);
    } catch (...) {
        // A destructor may not throw; the adjustments are back either way.
    }
}

void CSearchSession::End()
{
    if (!m_open)
        throw std::logic_error("The search has ended.");
    m_open = false;
    if (m_adjustments == SearchAdjustments::Kept)
        return;
    StructureAssessment(m_structure).RestoreAdjustments();
    m_document.ReassessLiveLoads(false);
}

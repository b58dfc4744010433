// The rolling searches' session: the thrust adjustments set aside and put back.
#include "document/SearchSession.h"

#include <stdexcept>

#include "assessment/StructureAssessment.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"

CSearchSession::CSearchSession(CTolvanDoc& document)
    : m_document(document), m_structure(document.GetModifiedStructureForSearch())
{
    StructureAssessment(m_structure).SaveAndClearAdjustments();
}

CSearchSession::~CSearchSession()
{
    if (!m_open)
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
    StructureAssessment(m_structure).RestoreAdjustments();
    m_document.ReassessLiveLoads(false);
}

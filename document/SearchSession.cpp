// The rolling searches' session: the thrust adjustments set aside and put back.
#include "document/SearchSession.h"

#include <stdexcept>

#include "document/TolvanDoc.h"
#include "model/Structure.h"

CSearchSession::CSearchSession(CTolvanDoc& document)
    : m_document(document), m_structure(document.GetModifiedStructureForSearch())
{
    m_structure.SaveAndClearAdjustments();
}

CSearchSession::~CSearchSession()
{
    if (!m_open)
        return;
    m_structure.RestoreAdjustments();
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
    m_structure.RestoreAdjustments();
    m_document.ReassessLiveLoads(false);
}

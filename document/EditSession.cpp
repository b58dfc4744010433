// The property sheet's edit session: the structure kept, applied, committed or rolled back.
#include "document/EditSession.h"

#include <stdexcept>

#include "document/TolvanDoc.h"

CEditSession::CEditSession(CTolvanDoc& document)
    : m_document(document), m_kept(document.GetCurrentStructure())
{
    // The kept copy is taken before this check, so a second session fails without touching the
    // document's flags or the open session's state.
    if (document.m_editSessionOpen)
        throw std::logic_error("The bridge is being edited already.");
    document.m_editSessionOpen = true;
    document.m_propertySheetOpen = true;
}

CEditSession::~CEditSession()
{
    // Commit and Rollback both end the edit, so only an edit left open is rolled back here.
    if (!m_open)
        return;
    try {
        Rollback();
    } catch (...) {
        // A destructor may not throw; the structure is back even when its recompute failed.
    }
}

void CEditSession::CheckOpen() const
{
    if (!m_open)
        throw std::logic_error("The edit of the bridge has ended.");
}

void CEditSession::Stage(const CStructure& edited)
{
    CheckOpen();
    m_document.SetStructure(edited);
}

void CEditSession::Apply()
{
    CheckOpen();
    m_document.ApplyPropertySheet();
    // Kept again after the apply, so a later Cancel comes back to the applied bridge, not to the
    // one the sheet opened with.
    m_kept = m_document.GetCurrentStructure();
}

void CEditSession::Resume()
{
    CheckOpen();
    // ApplyPropertySheet cleared this flag; setting it again makes the next page recompute stop
    // after placing the loads.
    m_document.m_propertySheetOpen = true;
}

void CEditSession::Commit()
{
    CheckOpen();
    m_document.ApplyPropertySheet();
    End();
}

void CEditSession::Rollback()
{
    CheckOpen();
    // Ended first, so the session and the document's flag are closed even when the restore's
    // recompute throws.
    End();
    m_document.RestoreStructure(m_kept);
}

void CEditSession::End()
{
    m_open = false;
    m_document.m_editSessionOpen = false;
}

void CEditSession::BeginSpanListChange()
{
    CheckOpen();
    m_document.ClearSpanModifications();
    // Cleared in the kept copy as well, so a later Rollback cannot bring back adjustments that
    // belonged to the old span order.
    m_kept.ClearThrustAdjustments();
}

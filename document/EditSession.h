// The property sheet's edit of the bridge as one change that ends once: begun when the sheet
// opens, with the current structure kept as it stood; Apply makes what the pages wrote the
// point to come back to, Commit ends the edit there and Rollback comes back to that point. The
// pages write the bridge only here, by staging it.
#pragma once

#include "model/Structure.h"

class CTolvanDoc;

class CEditSession {
public:
    // Sets the document's property-sheet flag, so that assessments stop after placing the
    // loads, and keeps the current structure. Throws std::logic_error while the document has
    // an open edit session.
    explicit CEditSession(CTolvanDoc& document);
    // An edit still open (an exception, a way out that neither committed nor rolled back) is
    // rolled back.
    ~CEditSession();
    CEditSession(const CEditSession&) = delete;
    CEditSession& operator=(const CEditSession&) = delete;

    // A page's edit: current structure := edited (the new-bridge flag stays); modified test;
    // full recompute. Throws std::logic_error once the edit has ended.
    void Stage(const CStructure& edited);
    // Apply: the property-sheet and new-bridge flags cleared, modified test, full recompute,
    // the modification dialogs follow; then the structure is kept again and the edit goes on,
    // with the applied results drawn until a page recomputes.
    void Apply();
    // A page of the sheet is shown: the property-sheet flag is set again after an Apply.
    void Resume();
    // OK and Finish: as Apply, and the edit ends.
    void Commit();
    // Cancel: the kept structure back, modified test, full recompute, the modification
    // dialogs follow; the edit ends.
    void Rollback();
    // Arches are about to be inserted, deleted or moved: every graphical view's arch and thrust
    // modification dialogs take their changes back and close, then every per-span increment
    // and thrust adjustment is cleared, in the kept structure too, so that none passes to
    // another span; full recompute.
    void BeginSpanListChange();
    bool IsOpen() const { return m_open; }

private:
    // Throws std::logic_error once the edit has ended.
    void CheckOpen() const;
    void End();

    CTolvanDoc& m_document;
    CStructure m_kept;
    bool m_open = true;
};

// A document's bridge set up as the property sheet leaves it: staged in an edit, then committed.
#pragma once

#include "document/EditSession.h"
#include "document/TolvanDoc.h"

inline void StageBridge(CTolvanDoc& doc, const CStructure& bridge)
{
    CEditSession session(doc);
    session.Stage(bridge);
    session.Commit();
}

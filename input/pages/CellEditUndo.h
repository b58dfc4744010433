// For pages whose live check writes the document on every accepted keystroke in a cell: the
// document's structure as an edit of a cell found it, given back when the edit ends refused or
// is cancelled.
#pragma once

#include <optional>

#include "input/grid/CellID.h"
#include "model/Structure.h"

struct CCellEdit;

class CCellEditUndo {
public:
    // Before the page checks a step: the first step of an edit keeps the document's structure.
    void OnStep(const CCellEdit& edit, const CStructure& document);
    // After the page's live check of the step. At the end of the edit, the structure it found
    // when the check refused, or the edit was cancelled, and the document no longer holds it.
    std::optional<CStructure> OnChecked(const CCellEdit& edit, bool accepted,
                                        const CStructure& document);
    // Forgets the edit in progress.
    void Reset();

private:
    CCellID m_cell;
    std::optional<CStructure> m_found;
};

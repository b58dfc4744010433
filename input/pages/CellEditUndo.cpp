// The structure an edit of a cell found, and when to give it back.
#include "input/pages/CellEditUndo.h"

#include <utility>

#include "input/grid/TableOwner.h"

void CCellEditUndo::OnStep(const CCellEdit& edit, const CStructure& document)
{
    // Later steps on the same cell keep the first copy, so a refused end restores the structure as
    // it was before the edit began; a step on another cell starts a new copy.
    if (m_found && m_cell == edit.cell)
        return;
    m_cell = edit.cell;
    m_found = document;
}

std::optional<CStructure> CCellEditUndo::OnChecked(const CCellEdit& edit, bool accepted,
                                                   const CStructure& document)
{
    if (edit.kind == CellEditKind::Keystroke || !m_found)
        return std::nullopt;
    std::optional<CStructure> found = std::exchange(m_found, std::nullopt);
    // An accepted end, or an end where nothing changed, drops the copy.
    const bool takeBack = !accepted || edit.kind == CellEditKind::Cancel;
    if (!takeBack || *found == document)
        return std::nullopt;
    return found;
}

void CCellEditUndo::Reset()
{
    m_found.reset();
}

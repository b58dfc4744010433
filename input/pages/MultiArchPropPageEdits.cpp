// The arches page's edits in progress: what the page held when an edit of a cell or a field
// began, given back when the edit ends refused or is cancelled.
#include "input/grid/TableGrid.h"
#include "input/pages/MultiArchPropPageLogic.h"

// Every later step of the same edit keeps the first step's record; a step of another edit
// starts a new one.
void CMultiArchPropPageLogic::BeginEdit(CCellID cell, int field, const std::string& text)
{
    if (m_editStart && m_editStart->cell == cell && m_editStart->field == field)
        return;
    EditStart start;
    start.cell = cell;
    start.field = field;
    start.text = text;
    start.page = m_structure;
    start.document = Current();
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
        std::vector<std::string>& texts = start.cells.emplace_back();
        for (int column = 0; column < ARCH_COLUMN_COUNT; ++column)
            texts.push_back(m_grid.GetFullCellText(row, column));
    }
    start.springingSet = m_springingSet;
    start.skewAngle = m_skewAngle;
    m_editStart = std::move(start);
}

// The edited cell keeps what it shows: its text of before after a cancel, the refused text
// otherwise. The row numbers never change in an edit.
void CMultiArchPropPageLogic::RestoreEditStart()
{
    const EditStart& start = *m_editStart;
    if (static_cast<int>(start.cells.size()) == m_grid.GetRowCount()) {
        for (int row = 0; row < m_grid.GetRowCount(); ++row)
            for (int column = ArchPierColumn; column < ARCH_COLUMN_COUNT; ++column)
                if (CCellID(row, column) != start.cell)
                    m_grid.SetCellText(row, column, start.cells[row][column]);
        m_springingSet = start.springingSet;
    }
    m_skewAngle = start.skewAngle;
    m_structure = start.page;
    if (DocumentChangedByEdit())
        Apply(start.document);
}

bool CMultiArchPropPageLogic::DocumentChangedByEdit() const
{
    return m_editStart && !(Current() == m_editStart->document);
}

// A property page's logic over its grid and a document holding a bridge, as the page sets it up
// on activation; accepted structures go to the document and are counted.
#pragma once

#include <string>
#include <vector>

#include "document/TolvanDoc.h"
#include "input/grid/TableGrid.h"
#include "model/Structure.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

template <class Logic>
struct PageLogicFixture {
    ScriptedMessageService messages;
    CTolvanDoc doc;
    CTableGrid grid{messages};
    Logic logic{grid};
    int applied = 0;

    explicit PageLogicFixture(const CStructure& bridge)
    {
        StageBridge(doc, bridge);
        logic.Attach(doc.GetCurrentStructure(), [this](const CStructure& edited) {
            ++applied;
            StageBridge(doc, edited);
        });
        logic.OnInitDialog();
        logic.Load();
    }
    const CStructure& Current() const { return doc.GetCurrentStructure(); }
    // The texts of a grid row.
    std::vector<std::string> Row(int row) const
    {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            cells.push_back(grid.GetFullCellText(row, c));
        return cells;
    }
};

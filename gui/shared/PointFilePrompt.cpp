// The point-file dialog of the grids.
#include "gui/shared/PointFilePrompt.h"

#include "gui/shared/FilePrompt.h"
#include "gui/shared/TableListCtrl.h"
#include "input/files/PointFile.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

bool PromptLoadPointFile(const DialogRunner& runDialog, CTableListCtrl& grid, bool& skipped)
{
    const std::string path =
        PromptOpenFile(runDialog, grid.window(), LoadResourceString(IDS_POINT_FILE_FILTER));
    // An empty path from the prompt loads nothing and returns false, and skipped keeps whatever
    // value the caller gave it.
    return !path.empty() && LoadPointFile(path, grid.Grid(), skipped);
}

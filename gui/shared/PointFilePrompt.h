// Asking for a point file and reading it into a grid.
#pragma once

#include "gui/shared/DialogRunner.h"

class CTableListCtrl;

// A file dialog for point files, then the file read into the grid (warnings for a file that
// cannot be read). True when a file was read; skipped tells whether lines were skipped.
bool PromptLoadPointFile(const DialogRunner& runDialog, CTableListCtrl& grid, bool& skipped);

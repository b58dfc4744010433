// The file dialogs of the commands that read one existing file or write one new file.
#pragma once

#include <string>

#include "gui/shared/DialogRunner.h"

class QWidget;

// Asks for one existing file; filter holds name|patterns| pairs, the patterns separated by
// ";". The chosen path, or empty when cancelled.
std::string PromptOpenFile(const DialogRunner& runDialog, QWidget* parent,
                           const std::string& filter);
// Asks for a file to write, proposing a name and giving a name without an extension the
// default one; filter as above. The chosen path, or empty when cancelled.
std::string PromptSaveFile(const DialogRunner& runDialog, QWidget* parent,
                           const std::string& caption, const std::string& proposedName,
                           const std::string& filter, const std::string& defaultSuffix);

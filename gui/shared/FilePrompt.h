// The file-open dialog of the commands that read one existing file.
#pragma once

#include <string>

class QWidget;

// Asks for one existing file; filter holds name|patterns| pairs, the patterns separated by
// ";". The chosen path, or empty when cancelled.
std::string PromptOpenFile(QWidget* parent, const std::string& filter);

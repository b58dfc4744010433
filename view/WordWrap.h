// Word-wrapping of running text, such as the notes in the printed title block.
#pragma once

#include <string>
#include <vector>

#include "report/TextMetrics.h"

// The lines of text no wider than width: broken at line feeds (a carriage return before one is
// dropped) and at spaces; a word wider than a whole line is broken between its characters.
// Empty text gives no lines; an empty paragraph gives an empty line.
std::vector<std::string> WrapWords(const std::string& text, int width, const ITextMetrics& metrics);

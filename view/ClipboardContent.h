// What Copy puts on the clipboard: the names of the drawing's picture, and the report as
// plain text.
#pragma once

#include <string>
#include <vector>

#include "report/TabTable.h"

namespace clipboard_content {
constexpr const char* kPictureTitle = "TolvanK";
constexpr const char* kPictureDescription = "Copy";
constexpr const char* kSvgMimeType = "image/svg+xml";
} // namespace clipboard_content

// Every line of every table, titles included, each followed by one line feed; cells keep
// their tabs. Empty when the report has no lines.
std::string ReportPlainText(const std::vector<TabTable>& tables);

// The clipboard's text of the report.
#include "view/ClipboardContent.h"

std::string ReportPlainText(const std::vector<TabTable>& tables)
{
    std::string text;
    for (const TabTable& table : tables) {
        for (int i = 0; i < table.GetLineCount(); ++i) {
            text += table.GetLine(i);
            // Each line gets its own line feed, so the text ends in one unless no table has lines.
            text += '\n';
        }
    }
    return text;
}

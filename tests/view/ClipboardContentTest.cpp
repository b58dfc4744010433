// The report as the clipboard's plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/ClipboardContent.h"

TEST(ClipboardContentTest, EveryLineWithOneLineFeedTitlesIncluded)
{
    TabTable titled("A", false);
    titled.AppendRow("x\ty");
    // An empty row still ends in its own line feed, so it leaves a blank line before the next
    // table's row.
    titled.AppendRow("");
    TabTable untitled;
    untitled.AppendRow("z");
    TabTable titleOnly("T", false);
    struct Case {
        const char* name;
        std::vector<TabTable> tables;
        std::string text;
    };
    // A title becomes the first line, a table with neither title nor rows adds nothing, and no
    // tables give an empty string.
    const Case cases[] = {
        {"no tables", {}, ""},
        {"an empty table", {TabTable()}, ""},
        {"title only", {titleOnly}, "T\n"},
        {"titled and untitled", {titled, untitled}, "A\nx\ty\n\nz\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportPlainText(c.tables), c.text) << c.name;
}

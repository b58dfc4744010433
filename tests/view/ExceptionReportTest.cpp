// The text of the exception report box: the error, the file by its name only, the build
// stamp and the support address.
#include <gtest/gtest.h>

#include "view/ExceptionReport.h"

TEST(ExceptionReport, NamesTheSourceFileWithoutItsFolders)
{
    const char* const files[] = {"/home/build/tolvan/gui/view/TolvanViewDialogs.cpp",
                                 "C:\\src\\gui\\view\\TolvanViewDialogs.cpp",
                                 "TolvanViewDialogs.cpp"};
    for (const char* file : files) {
        const BuildStamp stamp{file, 212, "Mar  4 2025", "14:05:09", "Tue Mar  4 14:01:00 2025"};
        EXPECT_EQ(ExceptionReportText("bad index %s", stamp, "support@example.org"),
                  "Exception!\nError: bad index %s\nDate: Mar  4 2025\nin File: "
                  "TolvanViewDialogs.cpp\nat Line #: 212\nTime: 14:05:09\nTimeStamp: Tue Mar  4 "
                  "14:01:00 2025\n\nPlease report the content of this window to "
                  "support@example.org")
            << file;
    }
}

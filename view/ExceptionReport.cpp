// The exception report box's text.
#include "view/ExceptionReport.h"

#include "document/TolvanDoc.h"

std::string ExceptionReportText(const std::string& error, const BuildStamp& stamp,
                                const std::string& supportMail)
{
    // Plain concatenation, so percent signs or other format characters in error pass through
    // unchanged.
    return "Exception!\nError: " + error + "\nDate: " + stamp.date +
           "\nin File: " + PathFileName(stamp.file) + "\nat Line #: " + std::to_string(stamp.line) +
           "\nTime: " + stamp.time + "\nTimeStamp: " + stamp.timestamp +
           "\n\nPlease report the content of this window to " + supportMail;
}

// The text of the box that reports an exception of a long command (Autorun) with where and
// when the program was built, for the support mail.
#pragma once

#include <string>

// Where the handler sits and when its file was built, as the compiler states them.
struct BuildStamp {
    const char* file;      // the source file; only its name is shown
    int line;              // the handler's line
    const char* date;      // "Mmm dd yyyy"
    const char* time;      // "hh:mm:ss"
    const char* timestamp; // the source file's modification stamp
};

// "Exception!" with the error, the build stamp and the support address, built by
// concatenation (the error text is never a format).
std::string ExceptionReportText(const std::string& error, const BuildStamp& stamp,
                                const std::string& supportMail);

// Crash reports: on a fatal signal or an uncaught exception a text report with a backtrace is
// written into a private folder of the user; the next start finds it and tells where it is.
#pragma once

#include <string>
#include <vector>

struct CrashReportSetup {
    std::string folder;  // the private folder; see DefaultCrashReportFolder
    std::string version; // goes into the file name and the report
    std::string build;
};

// $TMPDIR (or /tmp) + "/tolvan-k-" + the user id.
std::string DefaultCrashReportFolder();

// Creates the folder with access for the user alone, failing when something else already has
// the name; an existing folder is taken only when it is a directory (not a link) of this user
// that no one else may enter.
bool PreparePrivateFolder(const std::string& folder);

// Installs the terminate handler and the handlers of the fatal signals (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT). False, with nothing installed, when the folder cannot be prepared.
bool InstallCrashReport(const CrashReportSetup& setup);
// Puts back the handlers that were there before InstallCrashReport.
void UninstallCrashReport();

// Reports written by earlier runs and not yet shown: each is given its final name
// ("tolvan-crash-<version>-<time>-<pid>.txt") and its path returned, oldest first.
std::vector<std::string> TakeNewCrashReports(const std::string& folder);

// The text shown at the next start for a report.
std::string CrashReportMessage(const std::string& supportMail, const std::string& reportPath);

// Caption of that message.
inline constexpr const char* CRASH_REPORT_CAPTION = "Unhandled Exception";

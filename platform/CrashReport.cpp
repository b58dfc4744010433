// Crash reports written from the terminate handler and the fatal-signal handlers. Everything a
// handler needs is prepared at installation; inside a signal handler only async-signal-safe
// calls are made and no memory is allocated.
#include "platform/CrashReport.h"

#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace {

// previous[i] saves the earlier action of FATAL_SIGNALS[i], so both arrays share an index.
constexpr int FATAL_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int SIGNAL_COUNT = sizeof FATAL_SIGNALS / sizeof FATAL_SIGNALS[0];
constexpr const char* REPORT_PREFIX = "tolvan-crash-";
constexpr const char* PENDING_SUFFIX = ".pending";
constexpr const char* FINAL_SUFFIX = ".txt";
constexpr int MAX_FRAMES = 64;

// Text in a fixed buffer, cut when full; usable inside a signal handler.
template <size_t N>
class FixedText {
public:
    // Stops one short of N, so the terminating NUL always fits; whatever does not fit is dropped.
    void Append(const char* text)
    {
        while (text && *text && m_length + 1 < N)
            m_text[m_length++] = *text++;
        m_text[m_length] = '\0';
    }
    void AppendNumber(long long value)
    {
        char digits[24];
        int count = 0;
        // Negating through unsigned also handles the smallest long long. Example: -42 gives the
        // digits '2', '4', which are reversed behind '-' into "-42"; 24 and 26 hold the 20 digits
        // of the largest value plus sign and NUL.
        unsigned long long rest = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        char text[26];
        int length = 0;
        if (value < 0)
            text[length++] = '-';
        while (count > 0)
            text[length++] = digits[--count];
        text[length] = '\0';
        Append(text);
    }
    const char* Text() const { return m_text; }
    size_t Length() const { return m_length; }

private:
    char m_text[N] = {};
    size_t m_length = 0;
};

// Filled at installation, so the handlers only read it and never allocate.
struct HandlerState {
    int folderFd = -1;
    FixedText<256> namePrefix; // "tolvan-crash-<version>-"
    FixedText<512> header;     // title, version and build lines
    // Indexed like FATAL_SIGNALS; UninstallCrashReport restores from it.
    struct sigaction previous[SIGNAL_COUNT] = {};
    std::terminate_handler previousTerminate = nullptr;
    bool ownStack = false;
    bool installed = false;
};

HandlerState g_state;
// A static buffer, so the alternate stack needs no allocation.
alignas(16) char g_signalStack[65536];
// Set before a report is written, so a fault during the report, or a signal after OnTerminate,
// skips a second report and only re-raises.
volatile sig_atomic_t g_reporting = 0;

const char* SignalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "unknown signal";
    }
}

// A partial write continues where it stopped, EINTR retries, and any other failure or zero write
// gives up quietly.
void WriteAll(int fd, const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

// Creates "<prefix><time>-<pid>.pending" exclusively in the folder and writes the report.
void WriteReport(const char* reason, const char* detail)
{
    // Without an installed folder there is nowhere to write, so nothing happens.
    if (g_state.folderFd < 0)
        return;
    const long long now = static_cast<long long>(time(nullptr));
    FixedText<320> name;
    name.Append(g_state.namePrefix.Text());
    name.AppendNumber(now);
    name.Append("-");
    name.AppendNumber(getpid());
    name.Append(PENDING_SUFFIX);
    // O_EXCL fails rather than overwrite a file of that name, O_NOFOLLOW refuses a link there, and
    // 0600 leaves the report readable only by its owner.
    const int fd = openat(g_state.folderFd, name.Text(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // The header, reason and detail share 2048 characters; a longer exception text is cut.
    FixedText<2048> text;
    text.Append(g_state.header.Text());
    text.Append("Reason: ");
    text.Append(reason);
    if (detail) {
        text.Append(": ");
        text.Append(detail);
    }
    text.Append("\nTime: ");
    text.AppendNumber(now);
    text.Append("\nProcess: ");
    text.AppendNumber(getpid());
    text.Append("\n\nBacktrace:\n");
    WriteAll(fd, text.Text(), text.Length());
    void* frames[MAX_FRAMES];
    // backtrace_symbols_fd writes straight to the descriptor instead of returning allocated
    // strings.
    backtrace_symbols_fd(frames, backtrace(frames, MAX_FRAMES), fd);
    close(fd);
}

void OnFatalSignal(int signalNumber)
{
    if (!g_reporting) {
        g_reporting = 1;
        WriteReport("fatal signal", SignalName(signalNumber));
    }
    // SA_RESETHAND has put the default action back; it ends the process once we return.
    raise(signalNumber);
}

[[noreturn]] void OnTerminate()
{
    // Set before abort below, so a SIGABRT already on its way cannot add a second report.
    g_reporting = 1;
    // The exception is rethrown only to learn its type, so that what() can be used for
    // std::exception.
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            WriteReport("uncaught exception", e.what());
        } catch (...) {
            WriteReport("uncaught exception", nullptr);
        }
    } else {
        WriteReport("terminate called", nullptr);
    }
    // The default action is restored first, so abort ends the process without passing through
    // OnFatalSignal.
    signal(SIGABRT, SIG_DFL);
    std::abort();
}

bool IsPrivateDirectory(const struct stat& status)
{
    // Private means a directory owned by the effective user with no group or other permission
    // bits.
    return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

// The folder opened without following a link, created when absent; -1 when it is not private.
int OpenPrivateFolder(const std::string& folder)
{
    // mkdir's mode is reduced by the umask, so a folder created here is set to 0700 by fchmod. An
    // existing folder is not changed and must already pass the check.
    const bool created = mkdir(folder.c_str(), 0700) == 0;
    if (!created && errno != EEXIST)
        return -1;
    // The checks use fstat on this descriptor, so they describe the directory actually opened;
    // O_NOFOLLOW refuses a link as the final component.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (created)
        fchmod(fd, 0700);
    if (fstat(fd, &status) != 0 || !IsPrivateDirectory(status)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Keeps file names to letters, digits, dots and dashes.
std::string FileNamePart(const std::string& text)
{
    // Example: "1.2 beta" becomes "1.2_beta"; an empty text becomes "report".
    std::string part = text;
    for (char& c : part) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
        if (!plain)
            c = '_';
    }
    return part.empty() ? "report" : part;
}

void PrepareTexts(const CrashReportSetup& setup)
{
    // Reset first, so a second installation does not append to the old texts.
    g_state.namePrefix = {};
    g_state.namePrefix.Append(REPORT_PREFIX);
    g_state.namePrefix.Append(FileNamePart(setup.version).c_str());
    g_state.namePrefix.Append("-");
    g_state.header = {};
    g_state.header.Append("Tolvan-K crash report\nVersion: ");
    g_state.header.Append(setup.version.c_str());
    g_state.header.Append("\nBuild: ");
    g_state.header.Append(setup.build.c_str());
    g_state.header.Append("\n");
}

// A stack of our own for the handlers, so that a stack overflow can still be reported; an
// alternate stack someone else installed is left in place.
void InstallSignalStack()
{
    stack_t current{};
    g_state.ownStack = false;
    // An own stack is installed only when none is active. ownStack records whether one was, so
    // that uninstalling disables only that one.
    if (sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
        return;
    stack_t own{};
    own.ss_sp = g_signalStack;
    own.ss_size = sizeof g_signalStack;
    g_state.ownStack = sigaltstack(&own, nullptr) == 0;
}

void InstallSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action on entry, which lets the raise in OnFatalSignal end
    // the process. SA_ONSTACK uses the alternate stack when one is set.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int i = 0; i < SIGNAL_COUNT; ++i)
        sigaction(FATAL_SIGNALS[i], &action, &g_state.previous[i]);
}

bool HasEnding(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool IsPendingReport(int folderFd, const std::string& name)
{
    struct stat status {};
    // Only regular files with the prefix and pending suffix count; the stat does not follow links.
    return name.rfind(REPORT_PREFIX, 0) == 0 && HasEnding(name, PENDING_SUFFIX) &&
           fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(status.st_mode);
}

std::vector<std::string> PendingReportNames(int folderFd)
{
    std::vector<std::string> names;
    // fdopendir takes over the descriptor and closedir closes it, so a duplicate is listed and
    // folderFd stays open for the caller.
    const int listFd = dup(folderFd);
    DIR* folder = listFd >= 0 ? fdopendir(listFd) : nullptr;
    if (!folder) {
        if (listFd >= 0)
            close(listFd);
        return names;
    }
    while (const dirent* entry = readdir(folder)) {
        if (IsPendingReport(folderFd, entry->d_name))
            names.emplace_back(entry->d_name);
    }
    closedir(folder);
    // Sorted, so the result does not depend on the order the directory returns.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::string DefaultCrashReportFolder()
{
    const char* temp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. Trailing slashes are trimmed but a lone "/" is kept, and
    // the effective user id is appended.
    std::string folder = temp && *temp ? temp : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder + "/tolvan-k-" + std::to_string(geteuid());
}

bool PreparePrivateFolder(const std::string& folder)
{
    const int fd = OpenPrivateFolder(folder);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool InstallCrashReport(const CrashReportSetup& setup)
{
    // Uninstalling first restores the earlier handlers, so the actions saved below are never this
    // file's own.
    UninstallCrashReport();
    const int fd = OpenPrivateFolder(setup.folder);
    if (fd < 0)
        return false;
    g_state.folderFd = fd;
    PrepareTexts(setup);
    void* warmUp[1];
    backtrace(warmUp, 1); // loads the unwinder now rather than inside a handler
    InstallSignalStack();
    InstallSignalHandlers();
    g_state.previousTerminate = std::set_terminate(OnTerminate);
    // Cleared so a report can be written again after a reinstall.
    g_reporting = 0;
    g_state.installed = true;
    return true;
}

void UninstallCrashReport()
{
    if (!g_state.installed)
        return;
    for (int i = 0; i < SIGNAL_COUNT; ++i)
        sigaction(FATAL_SIGNALS[i], &g_state.previous[i], nullptr);
    std::set_terminate(g_state.previousTerminate);
    // Only the stack installed here is disabled; one set up by other code stays.
    if (g_state.ownStack) {
        stack_t disabled{};
        disabled.ss_flags = SS_DISABLE;
        sigaltstack(&disabled, nullptr);
    }
    close(g_state.folderFd);
    g_state.folderFd = -1;
    g_state.installed = false;
}

std::vector<std::string> TakeNewCrashReports(const std::string& folder)
{
    std::vector<std::string> reports;
    const int fd = OpenPrivateFolder(folder);
    if (fd < 0)
        return reports;
    for (const std::string& name : PendingReportNames(fd)) {
        const std::string finalName =
            name.substr(0, name.size() - std::char_traits<char>::length(PENDING_SUFFIX)) +
            FINAL_SUFFIX;
        // Renaming ".pending" to ".txt" marks the report as taken, so each one is returned once. A
        // report whose rename fails stays pending and is tried again on a later call.
        if (renameat(fd, name.c_str(), fd, finalName.c_str()) == 0)
            reports.push_back(folder + "/" + finalName);
    }
    close(fd);
    return reports;
}

// Shown at the next start, so it tells of the past; without a support address it only says
// where the report is.
std::string CrashReportMessage(const std::string& supportMail, const std::string& reportPath)
{
    const std::string what = "Tolvan encountered an unrecoverable error the last time it ran and "
                             "had to close.\n\n";
    // Without a support address, only the path is given.
    if (supportMail.empty())
        return what + "A report of the error was written to this file:\n\n" + reportPath;
    return what + "Please send the following file to " + supportMail + ":\n\n" + reportPath +
           "\n\nIf possible let us know what you were doing when it happened and include any "
           "relevant bridge and load files.";
}

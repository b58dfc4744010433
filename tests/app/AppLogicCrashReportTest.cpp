// Crash reports: a fatal signal or an uncaught exception in a child process leaves one report in
// the private folder, which the next start takes once; folders that are not private are refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/CrashReport.h"

namespace fs = std::filesystem;

namespace {

class TempBase {
public:
    TempBase()
    {
        char pattern[] = "/tmp/tolvan-crash-test-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempBase() { fs::remove_all(m_path); }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CrashReportSetup SetupFor(const std::string& folder)
{
    return {folder, "1.2.3", "1.2.3.0-abc"};
}

void Throw()
{
    throw std::runtime_error("boom in the engine");
}

void ThrowThroughNoexcept() noexcept
{
    Throw();
}

mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode & 0777;
}

} // namespace

TEST(AppLogicCrashReportDeathTest, FatalSignalLeavesOneReportTakenOnce)
{
    TempBase base;
    const std::string folder = base.Path("private");
    EXPECT_EXIT(
        {
            InstallCrashReport(SetupFor(folder));
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "");

    EXPECT_EQ(ModeOf(folder), 0700u);
    const std::vector<std::string> reports = TakeNewCrashReports(folder);
    ASSERT_EQ(reports.size(), 1u);
    const std::string name = fs::path(reports[0]).filename().string();
    EXPECT_EQ(name.rfind("tolvan-crash-1.2.3-", 0), 0u) << name;
    EXPECT_EQ(fs::path(name).extension(), ".txt");
    EXPECT_EQ(ModeOf(reports[0]), 0600u);
    const std::string text = ReadAll(reports[0]);
    EXPECT_NE(text.find("Version: 1.2.3\nBuild: 1.2.3.0-abc\n"), std::string::npos) << text;
    EXPECT_NE(text.find("SIGSEGV"), std::string::npos) << text;
    EXPECT_NE(text.find("Backtrace:\n"), std::string::npos) << text;
    EXPECT_GT(text.size(), text.find("Backtrace:\n") + 12) << "no frames written";

    EXPECT_TRUE(TakeNewCrashReports(folder).empty());
}

TEST(AppLogicCrashReportDeathTest, UncaughtExceptionIsReportedWithItsTextOnce)
{
    TempBase base;
    const std::string folder = base.Path("private");
    EXPECT_EXIT(
        {
            InstallCrashReport(SetupFor(folder));
            ThrowThroughNoexcept();
        },
        testing::KilledBySignal(SIGABRT), "");

    const std::vector<std::string> reports = TakeNewCrashReports(folder);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(ReadAll(reports[0]).find("uncaught exception: boom in the engine"),
              std::string::npos);
}

TEST(AppLogicCrashReport, RefusesFoldersThatAreNotPrivate)
{
    TempBase base;
    const std::string real = base.Path("real");
    ASSERT_TRUE(PreparePrivateFolder(real));
    const std::string link = base.Path("link");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    EXPECT_FALSE(PreparePrivateFolder(link));
    EXPECT_FALSE(InstallCrashReport(SetupFor(link)));

    const std::string open = base.Path("open");
    ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
    chmod(open.c_str(), 0755);
    EXPECT_FALSE(PreparePrivateFolder(open));

    const std::string file = base.Path("file");
    std::ofstream(file) << "x";
    EXPECT_FALSE(PreparePrivateFolder(file));
    EXPECT_TRUE(PreparePrivateFolder(real));
}

TEST(AppLogicCrashReport, TakesOnlyRegularPendingReports)
{
    TempBase base;
    const std::string folder = base.Path("private");
    ASSERT_TRUE(PreparePrivateFolder(folder));
    std::ofstream(folder + "/tolvan-crash-1.0.0-1-2.pending") << "report";
    std::ofstream(folder + "/other.pending") << "not a report";
    std::ofstream(base.Path("target")) << "elsewhere";
    ASSERT_EQ(
        symlink(base.Path("target").c_str(), (folder + "/tolvan-crash-1.0.0-3-4.pending").c_str()),
        0);

    const std::vector<std::string> reports = TakeNewCrashReports(folder);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], folder + "/tolvan-crash-1.0.0-1-2.txt");
}

TEST(AppLogicCrashReport, MessageTellsOfTheLastRunAndNamesTheAddressOnlyWhenSet)
{
    const std::string what = "Tolvan encountered an unrecoverable error the last time it ran and "
                             "had to close.\n\n";
    const std::pair<const char*, std::string> cases[] = {
        {"help@host.test",
         what + "Please send the following file to help@host.test:\n\n/tmp/tolvan-k-1/r%s.txt\n\n"
                "If possible let us know what you were doing when it happened and include any "
                "relevant bridge and load files."},
        {"", what + "A report of the error was written to this file:\n\n/tmp/tolvan-k-1/r%s.txt"},
    };
    for (const auto& [mail, message] : cases)
        EXPECT_EQ(CrashReportMessage(mail, "/tmp/tolvan-k-1/r%s.txt"), message) << mail;
}

TEST(AppLogicCrashReport, DefaultFolderIsPerUserUnderTheTemporaryFolder)
{
    const char* saved = std::getenv("TMPDIR");
    const std::string previous = saved ? saved : "";
    setenv("TMPDIR", "/var/tmp/", 1);
    EXPECT_EQ(DefaultCrashReportFolder(), "/var/tmp/tolvan-k-" + std::to_string(geteuid()));
    if (saved)
        setenv("TMPDIR", previous.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

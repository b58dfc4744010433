// Every input a fuzz target ever found, and its seeds, replayed through the target's check in
// the normal builds: fuzz/regressions/<target>/ holds the inputs kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/BridgeFileCheck.h"
#include "fuzz/LoadCaseCheck.h"

namespace fs = std::filesystem;

namespace {

// Pairs a fuzz target with its check and the folders replayed through it; the check returns an
// empty string when an input passes and a description otherwise.
struct Target {
    const char* name;
    std::string (*check)(const uint8_t*, std::size_t);
    std::vector<std::string> folders; // relative to the source root
};

// Seed folders are replayed along with the kept regressions, so each seed must pass the same check
// as every kept input.
const Target kTargets[] = {
    {"bridge-file", CheckBridgeFileRoundTrip, {"examples", "fuzz/regressions/bridge-file"}},
    {"load-case", CheckLoadCaseFile, {"loads", "tests/data/ldf", "fuzz/regressions/load-case"}},
};

// Reads the whole file as bytes; binary mode keeps line endings exactly as they were found.
std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

TEST(FuzzRegressionTest, EveryKeptInputPassesItsTargetsCheck)
{
    for (const Target& target : kTargets) {
        int replayed = 0;
        for (const std::string& folder : target.folders) {
            const fs::path root = fs::path(TOLVAN_SOURCE_ROOT) / folder;
            for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
                // Subfolders and names starting with a dot are skipped.
                if (!entry.is_regular_file() || entry.path().filename().string()[0] == '.')
                    continue;
                const std::vector<uint8_t> bytes = ReadFile(entry.path());
                // Streaming the path names the failing input in the report.
                EXPECT_EQ(target.check(bytes.data(), bytes.size()), "") << entry.path();
                ++replayed;
            }
        }
        // Requires more than two inputs per target, so an empty or misplaced folder fails instead
        // of passing with nothing replayed.
        EXPECT_GT(replayed, 2) << target.name;
    }
}

} // namespace

// Bridge files with extreme values: values and counts beyond the file's limits are refused
// with one message naming the file, the largest bridge opens within 1 GiB, running out of
// memory is reported like any unreadable file, and no save writes a file that would not open.
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "document/BridgeFile.h"
#include "document/TolvanDoc.h"
#include "model/FileLimits.h"
#include "platform/FileSizeSignal.h"
#include "platform/MessageService.h"
#include "platform/ScopedServices.h"
#include "support/ChildProcess.h"
#include "support/DocumentTestSupport.h"
#include "support/LargestBridge.h"
#include "support/OverLimitFiles.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"

using namespace document_test;
using namespace test_bridges;
using namespace over_limit_files;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// True when GCC's __SANITIZE_ADDRESS__ is defined, that is, under AddressSanitizer. The two tests
// that cap RLIMIT_AS skip when it is set.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// 2^30 bytes (1073741824). The largest-bridge test passes it whole as the RLIMIT_AS cap, and the
// out-of-memory test passes a quarter of it (268435456 bytes).
constexpr rlim_t kGiB = rlim_t{1} << 30;

// The measured-arch example with the level of measured point k changed.
std::unique_ptr<CStructure> MeasuredWithLevel(std::size_t k, double level)
{
    // Copies the measured points, moves only the y of point k, and installs a new shape built by
    // the XZ-distance method. The code does no bounds check on k, so k must index an existing
    // point.
    auto s = MeasuredArchBridge();
    Polyline points = s->GetArch(0)->GetTrueShapeData()->GetPoints();
    points[k].y = level;
    const CTrueShapeData shape(points, TrueShapeMethod::XZDistances, 0, 0);
    s->GetArch(0)->SetTrueShapeData(&shape);
    return s;
}

// name labels the case in SCOPED_TRACE. file builds the raw bytes only when the loop calls it.
// reason is the text expected inside the brackets of the refusal message.
struct RefusedCase {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    const char* reason;
};

// Each entry is a file that no open may accept. Some go beyond a per-value range (±10000000, or 0
// to 10000000 for thickness). Others go beyond a count: 200000 ring segments, 400000 pier levels
// or 100000 measured points.
const RefusedCase kRefused[] = {
    {"a right abutment 1e308 mm thick (its geometry overflowed on saving)",
     [] {
         auto s = SingleArchBridge();
         s->SetAbutment(1, true, 0, 1e308, 20.0, 5.0);
         return FileOf(*s);
     },
     "abutment thickness 1e+308 is outside 0 to 10000000"},
    {"a measured point 1e160 mm up (a quarter rise of -1e158 made the saved file unreadable)",
     [] { return FileOf(*MeasuredWithLevel(9, 1e160)); },
     "measured shape point 1e+160 is outside -10000000 to 10000000"},
    {"a pier base 1e10 mm down (5.6 GB of pier levels)",
     [] {
         auto s = ThreeSpanBridge();
         s->GetPier(0).SetBaseLevel(-1e10);
         return FileOf(*s);
     },
     "pier base level -10000000000 is outside -10000000 to 10000000"},
    {"1000 arches of 10000 segments (22 GB)",
     [] {
         // Builds a legal file first and then patches it, because the counts the test wants are
         // only put in at the byte level.
         CStructure s = ArchesOnPiers(1000, CStructure::DEFAULT_SEGMENTS, 0, -1000);
         std::vector<uint8_t> bytes = FileOf(s);
         // Rewrites the segment count at kSegmentsAt to 10000. The file then claims 1000 × 10000 =
         // 10000000 ring segments, fifty times the 200000 limit.
         Patch(bytes, kSegmentsAt, 10000);
         return bytes;
     },
     "1000 arches of 10000 segments are more than the 200000 ring segments a bridge file "
     "may hold"},
    {"piers of 480 000 levels in all",
     [] {
         // Every coordinate here is within range. Only the resulting total of pier levels, 480000
         // against 400000, is over the limit.
         CStructure s = ArchesOnPiers(25, 20, 0, -FILE_MAX_COORDINATE);
         return FileOf(s);
     },
     "480000 pier levels are more than the 400000 a bridge file may hold"},
    {"piers of 477 600 levels once an odd segment count is made even", OddSegmentsTallPiers,
     "477600 pier levels are more than the 400000 a bridge file may hold"},
    {"a measured arch of 100 001 points whose segment count differs from the structure's",
     [] { return MeasuredArchFile(100001, 40); },
     "100001 measured points are more than the 100000 a bridge file may hold"},
};

TEST(TolvanDocLimitsTest, ValuesAndCountsBeyondTheLimitsAreRefusedNamingTheFileAndField)
{
    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.name);
        ScriptedMessageService messages;
        TempFolder folder;
        const std::string path = folder / "extreme.brg";
        // Each case writes a new file into its own TempFolder, so no case reads bytes left by an
        // earlier one.
        WriteBytes(path, c.file());
        // The expected text is the fixed prefix with the file name, then the case's reason in
        // brackets. It is registered before the open, which is what shows it.
        messages.Expect("Unable to read extreme.brg. The file is damaged or is not a bridge "
                        "file (" +
                        std::string(c.reason) + ").");
        CTolvanDoc doc;
        EXPECT_FALSE(doc.OpenDocumentFile(path));
        // Exactly one message per refusal. A second error report from the same failed open would
        // fail here.
        EXPECT_EQ(messages.Shown().size(), 1u);
        // A refused open must leave the document without a path, so a later save cannot write over
        // the bad file.
        EXPECT_EQ(doc.GetPathName(), "");
    }
}

// Two inputs are refused before any byte is parsed: a directory named like a bridge file, and a
// file one byte over 16 MiB.
TEST(TolvanDocLimitsTest, OnlyRegularFilesUpTo16MiBAreRead)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "folder.brg");
    const std::string big = folder / "big.brg";
    WriteBytes(big, {2, 0, 0, 0});
    // resize_file pads the 4 written bytes out to 16777217 bytes, one past 16 × 1024 × 1024. Only
    // the size check can refuse this file, since its content is never reached.
    std::filesystem::resize_file(big, 16u * 1024u * 1024u + 1u);
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {folder / "folder.brg", "Unable to open folder.brg. Is a directory."},
        {big, "Unable to open big.brg. The file is too large to read (more than 16 MB)."},
    };
    for (const Case& c : cases) {
        ScriptedMessageService messages;
        messages.Expect(c.message);
        CTolvanDoc doc;
        EXPECT_FALSE(doc.OpenDocumentFile(c.path));
        // Only the last message shown is compared, so any message shown earlier does not affect
        // the result.
        EXPECT_EQ(messages.Shown().back().text, c.message);
    }
}

// Values at the edges of their ranges, and shapes that cannot be built from them: each file
// opens, saves and opens again.
TEST(TolvanDocLimitsTest, ExtremeValuesWithinTheLimitsSaveAndOpenAgain)
{
    const double C = FILE_MAX_COORDINATE;
    const double L = FILE_MAX_LENGTH;
    // Each change is applied to a fresh single-arch bridge. It sets a value at the edge of its
    // range, or builds a shape from which no ring can be made. The file must still open and
    // survive a save and a second open.
    const std::function<void(CStructure&)> changes[] = {
        [&](CStructure& s) { s.SetAbutment(1, true, -C, L, 20.0, 5.0); },
        [&](CStructure& s) { s.SetAbutment(0, true, C, L, 20.0, 5.0); },
        [&](CStructure& s) { s.GetArch(0)->SetSpringingThickness(L); },
        [&](CStructure& s) {
            s.GetArch(0)->SetLHS(CDoublePoint(-C, C));
            s.GetArch(0)->SetSpan(L);
            s.GetArch(0)->SetRise(L / 2);
        },
        [&](CStructure& s) {
            s.SetBacking(0, BackingType::FlatTop, FILE_MAX_BACKING_SIZE, FILE_MAX_BACKING_SIZE,
                         1e300);
        },
        [&](CStructure& s) { s.SetSkew(89, SkewMode::CentresOnSquare); },
        // A quarter rise the shape cannot take: no ring.
        [&](CStructure& s) {
            s.GetArch(0)->SetShape(ArchShape::ThreeCentred);
            s.GetArch(0)->SetQuarterRise(1732.0508075688772);
        },
        [&](CStructure& s) { s = *MeasuredWithLevel(9, C); },
        // Measured points 1e-310 mm apart: a quarter rise that is not finite, so no ring.
        [&](CStructure& s) {
            s = *MeasuredArchBridge();
            Polyline points = s.GetArch(0)->GetTrueShapeData()->GetPoints();
            // Point k lies at x = 1e-310·k. Every spacing is a subnormal double, below the
            // smallest normal value of about 2.2e-308.
            for (std::size_t k = 0; k < points.size(); ++k)
                points[k].x = 1e-310 * static_cast<double>(k);
            const CTrueShapeData shape(points, TrueShapeMethod::XZDistances, 0, 0);
            s.GetArch(0)->SetTrueShapeData(&shape);
        },
        [&](CStructure& s) {
            s.SetRoad(RoadMethod::MultiPointLinear, Polyline{{-C, -C}, {0, C}, {C, -C}}, 3, L,
                      1e300, L, 1e300);
        },
    };
    // The ASSERTs stop at the first case that fails, and SCOPED_TRACE(k) names its index in the
    // table.
    for (std::size_t k = 0; k < std::size(changes); ++k) {
        SCOPED_TRACE(k);
        ScriptedMessageService messages;
        TempFolder folder;
        std::unique_ptr<CStructure> s = SingleArchBridge();
        changes[k](*s);
        WriteBytes(folder / "edge.brg", FileOf(*s));
        CTolvanDoc doc;
        ASSERT_TRUE(doc.OpenDocumentFile(folder / "edge.brg"));
        ASSERT_TRUE(doc.DoSave(folder / "again.brg", true));
        CTolvanDoc again;
        EXPECT_TRUE(again.OpenDocumentFile(folder / "again.brg"));
    }
}

// Records every message text and answers Ok. The texts can then be written out from a child
// process, where gtest failures would not reach the parent.
class FailingMessages : public IMessageService {
public:
    MessageAnswer Show(const Message& message) override
    {
        texts.push_back(message.text);
        return MessageAnswer::Ok;
    }
    std::vector<std::string> texts;

private:
    // Declared after texts, so it is constructed last and destroyed first. Its registration with
    // *this therefore spans only the time in which texts exists.
    CScopedServices m_inUse{*this};
};

// Writes the messages of a child process where the parent reads them.
void WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    // std::ofstream truncates the file, so each child run replaces the messages of the run before.
    std::ofstream out(path);
    for (const std::string& line : lines)
        out << line << '\n';
}

std::vector<std::string> ReadLines(const std::string& path)
{
    // A missing file yields an empty vector. A child that died before writing would look like "no
    // messages", which is why the tests also check child.exited and child.status.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Stages and saves the largest bridge in the parent, so a child with a memory cap only has to open
// it.
std::string SaveLargestBridge(const TempFolder& folder)
{
    ScriptedMessageService messages;
    CTolvanDoc doc;
    StageBridge(doc, *largest_bridge::LargestBridge());
    EXPECT_TRUE(doc.DoSave(folder / "largest.brg", true));
    return folder / "largest.brg";
}

TEST(TolvanDocLimitsTest, TheLargestBridgeOpensWithinOneGiB)
{
    if (kSanitized)
        GTEST_SKIP() << "address-space limits do not apply under AddressSanitizer";
    TempFolder folder;
    const std::string path = SaveLargestBridge(folder);
    // The saved file must itself pass the 16 MiB size check, or the open would be refused before
    // the memory cap is tested.
    EXPECT_LE(ReadBytes(path).size(), 16u * 1024u * 1024u);
    // The child runs under a 1 GiB address-space cap. Its lambda returns 0 only if the open
    // succeeded and every arch arrived, and that value is checked as child.status.
    const ChildResult child = RunInChild(RLIMIT_AS, kGiB, [&] {
        FailingMessages messages;
        CTolvanDoc doc;
        const bool opened = doc.OpenDocumentFile(path);
        WriteLines(folder / "messages.txt", messages.texts);
        return opened && doc.GetCurrentStructure().GetArchCount() == largest_bridge::kArches ? 0
                                                                                             : 1;
    });
    EXPECT_EQ(ReadLines(folder / "messages.txt"), std::vector<std::string>{});
    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0);
    // 1024 × 1024 KiB is 1 GiB, so the child's peak resident size must stay under the same figure
    // as the cap.
    EXPECT_LT(child.peakKiB, 1024 * 1024);
    RecordProperty("peak_resident_MiB", static_cast<int>(child.peakKiB / 1024));
}

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:").
long StatusKiB(const std::string& field)
{
    // Scans /proc/self/status for the line that starts with field; rfind(field, 0) == 0 is a
    // prefix test. std::stol skips the spaces and stops before " kB". The result is -1 when no
    // line matches.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size()));
    }
    return -1;
}

// A million measured points are refused before a ring is fitted to them, whatever the arch's
// own segment count: reading them takes some tens of MiB, a fit some hundreds.
TEST(TolvanDocLimitsTest, MeasuredPointsBeyondTheLimitAreRefusedBeforeAnyFit)
{
    TempFolder folder;
    const std::string path = folder / "measured.brg";
    long grownKiB[2] = {};
    // Two runs are made, with the arch's own segment count and then a different one. If a
    // different count made the reader fit a ring before refusing, the second run would grow by
    // hundreds of MiB.
    const int segments[2] = {20, 40}; // the arch's own count, then another
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(segments[k]);
        WriteBytes(path, MeasuredArchFile(1000000, segments[k]));
        ASSERT_LE(ReadBytes(path).size(), 16u * 1024u * 1024u);
        const ChildResult child = RunInChild(RLIMIT_AS, RLIM_INFINITY, [&] {
            // Free heap given back and the peak reset, so the peak counts what opening takes.
            ::malloc_trim(0);
            std::ofstream("/proc/self/clear_refs") << "5";
            const long before = StatusKiB("VmRSS:");
            FailingMessages messages;
            CTolvanDoc doc;
            const bool opened = doc.OpenDocumentFile(path);
            // The memory growth in KiB is appended after the messages, so the parent expects
            // exactly two lines: the refusal and then the number.
            messages.texts.push_back(std::to_string(StatusKiB("VmHWM:") - before));
            WriteLines(folder / "messages.txt", messages.texts);
            // Inverted on purpose: status 0 means the open was refused, which is the expected
            // outcome.
            return opened ? 1 : 0;
        });
        EXPECT_TRUE(child.exited);
        EXPECT_EQ(child.status, 0) << "not opened";
        std::vector<std::string> lines = ReadLines(folder / "messages.txt");
        ASSERT_EQ(lines.size(), 2u);
        grownKiB[k] = std::stol(lines.back());
        EXPECT_EQ(lines.front(),
                  "Unable to read measured.brg. The file is damaged or is not a bridge file "
                  "(1000000 measured points are more than the 100000 a bridge file may hold).");
    }
    // 64 × 1024 KiB is 64 MiB. The second run may grow by no more than that over the first.
    EXPECT_LT(grownKiB[1], grownKiB[0] + 64 * 1024) << "a ring was fitted before the check";
}

TEST(TolvanDocLimitsTest, RunningOutOfMemoryIsReportedLikeAnUnreadableFile)
{
    if (kSanitized)
        GTEST_SKIP() << "address-space limits do not apply under AddressSanitizer";
    TempFolder folder;
    const std::string path = SaveLargestBridge(folder);
    // A quarter GiB is too little for the largest bridge. The child returns 0 only if the open
    // failed and left no path name.
    const ChildResult child = RunInChild(RLIMIT_AS, kGiB / 4, [&] {
        FailingMessages messages;
        CTolvanDoc doc;
        const bool opened = doc.OpenDocumentFile(path);
        WriteLines(folder / "messages.txt", messages.texts);
        return opened || !doc.GetPathName().empty() ? 1 : 0;
    });
    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.status, 0) << "not opened";
    // The exhausted memory must produce one message in the same "Unable to read" form as a damaged
    // file.
    EXPECT_EQ(ReadLines(folder / "messages.txt"),
              std::vector<std::string>{
                  "Unable to read largest.brg. There is not enough memory to open it."});
}

TEST(TolvanDocLimitsTest, AFileSizeLimitFailsTheSaveWithItsReason)
{
    TempFolder folder;
    const std::string path = folder / "keep.brg";
    {
        ScriptedMessageService messages;
        CTolvanDoc doc;
        StageBridge(doc, *ThreeSpanBridge());
        ASSERT_TRUE(doc.DoSave(path, true));
    }
    const std::vector<uint8_t> old = ReadBytes(path);
    // The existing file must already be bigger than the 2048-byte RLIMIT_FSIZE cap, so rewriting
    // it has to fail.
    ASSERT_GT(old.size(), 2048u);
    // The message file is written under the same 2048-byte cap. One short line fits within it.
    const ChildResult child = RunInChild(RLIMIT_FSIZE, 2048, [&] {
        // With SIGXFSZ ignored, a write past the cap fails with EFBIG instead of ending the
        // process. "File too large" is the system's text for EFBIG.
        IgnoreFileSizeSignal();
        FailingMessages messages;
        CTolvanDoc doc;
        // Exit code 2 separates "could not open" from 1 (saved) and 0 (refused as expected).
        if (!doc.OpenDocumentFile(path))
            return 2;
        doc.SetNotes("a change that does not fit");
        const bool saved = doc.DoFileSave();
        WriteLines(folder / "messages.txt", messages.texts);
        return saved ? 1 : 0;
    });
    EXPECT_TRUE(child.exited) << "ended by signal " << child.status;
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(ReadLines(folder / "messages.txt"),
              std::vector<std::string>{"Unable to save keep.brg. File too large"});
    EXPECT_EQ(ReadBytes(path), old);
    // Only keep.brg and messages.txt may remain. A temporary file left behind by the failed save
    // would make the count 3.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2)
        << "the file and the messages, no temporary file";
}

TEST(TolvanDocLimitsTest, ASaveThatWouldNotOpenAgainIsRefused)
{
    struct Case {
        const char* name;
        std::function<void(CTolvanDoc&)> change;
        const char* message;
    };
    // Each change leaves the document in a state its own reader would refuse. The save must refuse
    // it before writing.
    const Case cases[] = {
        {"a value that is not finite",
         [](CTolvanDoc& doc) {
             FactorSet f;
             f.liveLoad = std::numeric_limits<double>::infinity();
             doc.SetCurrentFactors(f);
         },
         "Unable to save keep.brg. The bridge holds a value that is not a finite number."},
        {"more arches than a file holds",
         [](CTolvanDoc& doc) {
             CStructure s;
             // The loop runs from 0 to MAX_ARCHES inclusive, adding MAX_ARCHES + 1 arches, which
             // is the 1001 in the message.
             for (int i = 0; i <= CStructure::MAX_ARCHES; ++i)
                 s.AddArch();
             StageBridge(doc, s);
         },
         "Unable to save keep.brg. 1001 arches are more than the 1000 a bridge file may hold."},
        {"a file beyond 16 MiB",
         [](CTolvanDoc& doc) { doc.SetNotes(std::string(16u * 1024u * 1024u, 'n')); },
         "Unable to save keep.brg. The file would be too large to open again (more than 16 "
         "MB)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessageService messages;
        TempFolder folder;
        const std::string path = folder / "keep.brg";
        CTolvanDoc doc;
        StageBridge(doc, *SingleArchBridge());
        // The first save gives the document its path and gives the test a byte-for-byte baseline
        // that the refused save must leave untouched.
        ASSERT_TRUE(doc.DoSave(path, true));
        const std::vector<uint8_t> old = ReadBytes(path);
        c.change(doc);
        messages.Expect(c.message);
        EXPECT_FALSE(doc.DoFileSave());
        EXPECT_EQ(ReadBytes(path), old);
        // A refused save keeps the document attached to its original path.
        EXPECT_EQ(doc.GetPathName(), path);
    }
}

} // namespace

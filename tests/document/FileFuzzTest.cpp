// Opening damaged bridge files: seeded random mutations and truncations of the example files
// must end in an opened bridge or one clear refusal, never in a crash or a leak.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "document/TolvanDoc.h"
#include "platform/MessageService.h"
#include "platform/ScopedServices.h"
#include "support/DocumentTestSupport.h"

using namespace document_test;
using namespace test_bridges;

namespace {

constexpr int kCases = 2000;
// A fixed seed gives every run the same sequence of damaged files, so a case number reported by a
// failure can be produced again.
constexpr unsigned kSeed = 20240611u;

// Answers every message, alternating Yes and No for questions, and counts what it shows.
class AnsweringService : public IMessageService {
public:
    // The alternation follows the count of every message shown, not of questions alone: a question
    // shown as the first or third message is answered Yes, one shown second or fourth No.
    MessageAnswer Show(const Message& message) override
    {
        ++shown;
        if (message.buttons == MessageButtons::YesNo)
            return (shown % 2) ? MessageAnswer::Yes : MessageAnswer::No;
        return MessageAnswer::Ok;
    }
    int shown = 0;

private:
    CScopedServices m_inUse{*this};
};

using ByteVector = std::vector<uint8_t>;

// Boundary values of 16- and 32-bit integers among others, written over four bytes of the file as
// they lie in memory.
const int32_t kInts[] = {0,
                         1,
                         -1,
                         2,
                         3,
                         41,
                         255,
                         0x7FFF,
                         0x8000,
                         0xFFFF,
                         10000,
                         10001,
                         std::numeric_limits<int32_t>::max(),
                         std::numeric_limits<int32_t>::min()};
// Zeros of both signs, extremes, NaN and infinity, written over eight bytes as they lie in memory.
const double kDoubles[] = {0.0,
                           -0.0,
                           1e308,
                           -1e308,
                           1e-308,
                           5e6,
                           -5e6,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};

// Seeded edits of a file: bit flips, bytes, odd integers and doubles, cuts, inserts, copies.
class Mutator {
public:
    explicit Mutator(unsigned seed) : m_rng(seed) {}

    // Takes its bytes by value, so the original stays intact; it makes one to four edits and stops
    // early once the file is empty, since no position can be picked in it.
    ByteVector Mutate(ByteVector bytes)
    {
        const int edits = 1 + Pick(4);
        for (int k = 0; k < edits && !bytes.empty(); ++k)
            MutateOnce(bytes);
        return bytes;
    }

private:
    // Uniform over 0 to n - 1; n must be at least 1.
    int Pick(std::size_t n)
    {
        return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(m_rng);
    }
    long At(const ByteVector& b) { return Pick(b.size()); }
    // From 1 to 64 bytes, clipped to what remains: on 10 bytes from position 7, at most 3.
    long Length(const ByteVector& b, long from)
    {
        return std::min<long>(static_cast<long>(b.size()) - from, 1 + Pick(64));
    }

    // The value always lands wholly inside the file: 8 bytes in a 10-byte file start at 0, 1 or 2;
    // a file shorter than the value is left as it is.
    void Overwrite(ByteVector& b, const void* value, std::size_t size)
    {
        if (b.size() >= size)
            std::memcpy(b.data() + Pick(b.size() - size + 1), value, size);
    }
    void Insert(ByteVector& b)
    {
        b.insert(b.begin() + At(b), static_cast<std::size_t>(1 + Pick(16)),
                 static_cast<uint8_t>(Pick(256)));
    }
    void Erase(ByteVector& b)
    {
        const long from = At(b);
        b.erase(b.begin() + from, b.begin() + from + Length(b, from));
    }
    // The piece is copied out before inserting, because inserting into the same vector would
    // invalidate iterators into it.
    void Duplicate(ByteVector& b)
    {
        const long from = At(b);
        const ByteVector piece(b.begin() + from, b.begin() + from + Length(b, from));
        b.insert(b.begin() + At(b), piece.begin(), piece.end());
    }

    // Truncation keeps 0 to size - 1 bytes, so it always shortens the file and can empty it.
    void MutateOnce(ByteVector& b)
    {
        switch (Pick(8)) {
        case 0: b[static_cast<std::size_t>(At(b))] ^= static_cast<uint8_t>(1u << Pick(8)); break;
        case 1: b[static_cast<std::size_t>(At(b))] = static_cast<uint8_t>(Pick(256)); break;
        case 2: Overwrite(b, &kInts[Pick(std::size(kInts))], 4); break;
        case 3: Overwrite(b, &kDoubles[Pick(std::size(kDoubles))], 8); break;
        case 4: b.resize(static_cast<std::size_t>(At(b))); break;
        case 5: Insert(b); break;
        case 6: Erase(b); break;
        default: Duplicate(b); break;
        }
    }

    std::mt19937 m_rng;
};

TEST(FileFuzzTest, DamagedFilesOpenOrAreRefusedCleanly)
{
    const char* files[] = {"single-arch.brg", "three-span.brg", "measured-arch.brg"};
    std::vector<ByteVector> originals;
    for (const char* file : files) {
        originals.push_back(ReadBytes(std::string(TOLVAN_SOURCE_ROOT) + "/examples/" + file));
        ASSERT_FALSE(originals.back().empty()) << file;
    }
    // One service for all cases, so each case compares the count against its value before opening.
    AnsweringService messages;
    TempFolder folder;
    const std::string path = folder / "damaged.brg";
    Mutator mutator(kSeed);
    int opened = 0;
    int refused = 0;
    for (int i = 0; i < kCases; ++i) {
        WriteBytes(path, mutator.Mutate(originals[static_cast<std::size_t>(i) % originals.size()]));
        const int before = messages.shown;
        // A new document for each case, so nothing from a previous open carries over.
        CTolvanDoc doc;
        if (doc.OpenDocumentFile(path)) {
            ++opened;
            continue;
        }
        ++refused;
        // A refusal must show at least one message and leave the document without a path.
        EXPECT_GT(messages.shown, before) << "a refused file shows a message, case " << i;
        EXPECT_EQ(doc.GetPathName(), "") << i;
    }
    // Each outcome must happen in more than 100 of the 2000 cases.
    EXPECT_GT(opened, kCases / 20);
    EXPECT_GT(refused, kCases / 20);
    RecordProperty("opened", opened);
    RecordProperty("refused", refused);
}

} // namespace

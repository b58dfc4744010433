// The bounded whole-file reader: regular files only, the 16 MiB limit, and for text files the
// byte-order mark and the NUL end.
#include "platform/BoundedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The UTF-8 byte-order mark. The text reader drops it only at the very start; "x" + kBom keeps it.
const std::string kBom = "\xEF\xBB\xBF";

TEST(BoundedFileTest, ReadsEveryByteOrTheTextOfAFile)
{
    struct Case {
        std::string content;
        std::string bytes;
        std::string text;
    };
    // The byte reader returns the content as it is. The text reader drops a leading mark and stops
    // at the first NUL, so "a\0b" gives "a".
    const Case cases[] = {
        {"abc\n", "abc\n", "abc\n"},
        {kBom + "abc", kBom + "abc", "abc"},
        {"x" + kBom, "x" + kBom, "x" + kBom},
        {std::string("a\0b", 3), std::string("a\0b", 3), "a"},
        {"", "", ""},
        {std::string(200000, 'z'), std::string(200000, 'z'), std::string(200000, 'z')},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder.Write("f.txt", c.content);
        // Starts non-empty to show that the read replaces the output rather than appending to it.
        std::string bytes = "left over";
        std::string text;
        std::string reason;
        EXPECT_EQ(ReadBoundedFile(path, bytes, reason), BoundedReadResult::Read);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(ReadBoundedTextFile(path, text, reason), BoundedReadResult::Read);
        EXPECT_EQ(text, c.text);
        // reason is shared by both calls and stays empty when both succeed.
        EXPECT_EQ(reason, "");
    }
}

TEST(BoundedFileTest, RefusesFilesLargerThan16MiB)
{
    TempFolder folder;
    const std::string path = folder.Write("big.bin", "");
    // One byte over the limit is TooLarge, and the output is left empty.
    fs::resize_file(path, MAX_TEXT_FILE_BYTES + 1);
    std::string bytes;
    std::string reason;
    EXPECT_EQ(ReadBoundedFile(path, bytes, reason), BoundedReadResult::TooLarge);
    EXPECT_TRUE(bytes.empty());

    // Exactly MAX_TEXT_FILE_BYTES is still accepted; the same bytes string is reused after the
    // refusal.
    fs::resize_file(path, MAX_TEXT_FILE_BYTES);
    EXPECT_EQ(ReadBoundedFile(path, bytes, reason), BoundedReadResult::Read);
    EXPECT_EQ(bytes.size(), MAX_TEXT_FILE_BYTES);
}

TEST(BoundedFileTest, ReadsOnlyRegularFiles)
{
    TempFolder folder;
    fs::create_directory(folder.Path() / "folder");
    const std::string pipe = folder / "pipe";
    // A FIFO with no writer; opening or reading it could wait indefinitely.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int error;
    };
    // A pipe without a writer and an endless device are refused without reading them.
    const Case cases[] = {{folder / "folder", EISDIR},
                          {folder / "missing", ENOENT},
                          {pipe, EINVAL},
                          {"/dev/zero", EINVAL}};
    for (const Case& c : cases) {
        std::string bytes;
        std::string reason;
        EXPECT_EQ(ReadBoundedFile(c.path, bytes, reason), BoundedReadResult::CannotOpen) << c.path;
        // The reason is the system message for the expected errno. Non-regular files report
        // EINVAL.
        EXPECT_EQ(reason, std::generic_category().message(c.error)) << c.path;
        EXPECT_TRUE(bytes.empty());
    }
}

} // namespace

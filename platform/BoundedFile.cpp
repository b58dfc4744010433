// Small text files read whole, refusing anything but a regular file of at most 16 MiB.
#include "platform/BoundedFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

BoundedReadResult CannotOpen(std::string& reason, const std::string& description)
{
    reason = description;
    return BoundedReadResult::CannotOpen;
}

// The bytes of a regular file, at most MAX_TEXT_FILE_BYTES of them.
BoundedReadResult ReadBytes(const std::string& path, std::string& bytes, std::string& reason)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec)
        return CannotOpen(reason, ec.message());
    if (!fs::is_regular_file(status)) {
        const int code = fs::is_directory(status) ? EISDIR : EINVAL;
        return CannotOpen(reason, std::generic_category().message(code));
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > MAX_TEXT_FILE_BYTES)
        return BoundedReadResult::TooLarge;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return CannotOpen(reason, std::generic_category().message(errno ? errno : EACCES));
    // Read in pieces and stop past the limit, in case the file grows while it is read.
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > MAX_TEXT_FILE_BYTES)
            return BoundedReadResult::TooLarge;
    }
    return BoundedReadResult::Read;
}

} // namespace

BoundedReadResult ReadBoundedTextFile(const std::string& path, std::string& text,
                                      std::string& reason)
{
    std::string bytes;
    const BoundedReadResult result = ReadBytes(path, bytes, reason);
    if (result != BoundedReadResult::Read)
        return result;
    text = bytes.substr(0, bytes.find('\0'));
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return result;
}

// Files read whole, refusing anything but a regular file of at most 16 MiB.
#include "platform/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

constexpr std::size_t kChunk = 65536;

// Closes the descriptor when the read ends, whichever way.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

BoundedReadResult CannotOpen(std::string& reason, int error)
{
    reason = std::generic_category().message(error);
    return BoundedReadResult::CannotOpen;
}

BoundedReadResult ReadOpened(int fd, std::string& bytes, std::string& reason)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return CannotOpen(reason, errno);
    if (!S_ISREG(info.st_mode))
        return CannotOpen(reason, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_TEXT_FILE_BYTES)
        return BoundedReadResult::TooLarge;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    // Read in pieces and stop past the limit, in case the file grows while it is read.
    char buffer[kChunk];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return CannotOpen(reason, errno);
        if (got == 0)
            return BoundedReadResult::Read;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > MAX_TEXT_FILE_BYTES)
            return BoundedReadResult::TooLarge;
    }
}

} // namespace

std::string MissingFileMessage(const std::string& path)
{
    return "The file\n" + path + "\nno longer exists.";
}

BoundedReadResult ReadBoundedFile(const std::string& path, std::string& bytes, std::string& reason)
{
    bytes.clear();
    // Non-blocking, so that opening a pipe without a writer does not wait.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    const BoundedReadResult result =
        fd.Get() < 0 ? CannotOpen(reason, errno) : ReadOpened(fd.Get(), bytes, reason);
    if (result != BoundedReadResult::Read)
        std::string().swap(bytes);
    return result;
}

BoundedReadResult ReadBoundedTextFile(const std::string& path, std::string& text,
                                      std::string& reason)
{
    std::string bytes;
    const BoundedReadResult result = ReadBoundedFile(path, bytes, reason);
    if (result != BoundedReadResult::Read)
        return result;
    text = bytes.substr(0, bytes.find('\0'));
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    return result;
}

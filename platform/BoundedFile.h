// Files read whole: regular files only, up to a size limit. Text files (point and load-case
// files) keep the text before any NUL and after a leading UTF-8 byte-order mark; bridge files
// keep every byte.
#pragma once

#include <cstdint>
#include <string>

// Files larger than this are refused unread.
constexpr std::uintmax_t MAX_TEXT_FILE_BYTES = 16u * 1024u * 1024u;

inline constexpr const char* FILE_TOO_LARGE_MESSAGE =
    "The file is too large to read (more than 16 MB).";

// The message for a file that is not there to open.
std::string MissingFileMessage(const std::string& path);

enum class BoundedReadResult { Read, CannotOpen, TooLarge };

// Reads every byte of the regular file at path, at most MAX_TEXT_FILE_BYTES. CannotOpen
// (missing, not a regular file, no access) sets reason to the system's description of the
// failure. The type and the size are those of the opened file, so a pipe or a device is never
// read.
BoundedReadResult ReadBoundedFile(const std::string& path, std::string& bytes, std::string& reason);
// The same for a text file: the text before any NUL, without a leading byte-order mark.
BoundedReadResult ReadBoundedTextFile(const std::string& path, std::string& text,
                                      std::string& reason);

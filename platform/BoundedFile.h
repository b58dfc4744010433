// Small text files read whole: regular files only, up to a size limit, the text before any NUL
// and after a leading UTF-8 byte-order mark.
#pragma once

#include <cstdint>
#include <string>

// Files larger than this are refused unread.
constexpr std::uintmax_t MAX_TEXT_FILE_BYTES = 16u * 1024u * 1024u;

inline constexpr const char* FILE_TOO_LARGE_MESSAGE =
    "The file is too large to read (more than 16 MB).";

enum class BoundedReadResult { Read, CannotOpen, TooLarge };

// Reads the regular file at path into text. CannotOpen (missing, not a regular file, no access)
// sets reason to the system's description of the failure.
BoundedReadResult ReadBoundedTextFile(const std::string& path, std::string& text,
                                      std::string& reason);

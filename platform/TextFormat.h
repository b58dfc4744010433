// printf formatting into a string, in the C locale whatever the process locale is.
#pragma once

#include <cstdarg>
#include <string>

// The printf conversions of format applied to the arguments with the C locale's decimal
// point. The format is always a text of the program (a literal or the string table), never
// user text; user text goes in as an argument.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

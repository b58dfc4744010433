// Point files: plain text with one point a line, "X<separator>Z", the separator the first comma,
// semicolon, blank, tab or colon; blank lines and lines starting with "#" are ignored.
#pragma once

#include <iosfwd>
#include <string>

class CTableGrid;

inline constexpr const char* POINT_FILE_CANNOT_OPEN_MESSAGE =
    "The file could not be opened. Is it opened in another program?";

// Replaces the grid's rows by the file's points: column 0 the row number from 1, as the owners
// number their rows, column 1 X, column 2 Z (not checked; the owners check them). True when
// lines without both parts were skipped. A read error ends the reading; the rows read so far stay.
bool LoadRowsFromFile(std::istream& file, CTableGrid& grid);

// Reads the point file at path into the grid (a regular file of at most 16 MiB); a file that
// cannot be read leaves the grid alone and is reported with a warning through the grid's
// messages. True when it was read.
bool LoadPointFile(const std::string& path, CTableGrid& grid, bool& skipped);

// Reading point files into a grid.
#include "input/files/PointFile.h"

#include <istream>
#include <sstream>

#include "input/grid/TableGrid.h"
#include "model/Geometry.h"
#include "platform/BoundedFile.h"
#include "platform/MessageService.h"

namespace {

// Blank and tab count as separators, so "1.5 2.0" splits as well as "1.5,2.0".
const char* const SEPARATORS = ",; \t:";

// Adds the line's point as a row; false when the line lacks X or Z.
bool AddPointRow(const std::string& line, int row, CTableGrid& grid)
{
    // Only the first separator splits the line, so "a,b,c" gives X "a" and Z "b,c". A line that
    // starts with a comma has an empty X and is skipped.
    const std::size_t separator = line.find_first_of(SEPARATORS);
    if (separator == std::string::npos)
        return false;
    const std::string x = line.substr(0, separator);
    const std::string z = TrimWhiteSpace(line.substr(separator + 1));
    if (x.empty() || z.empty())
        return false;
    // Row numbers are 1-based.
    grid.SetCellText(row, 0, IntToString(row + 1));
    grid.SetCellText(row, 1, x);
    grid.SetCellText(row, 2, z);
    return true;
}

} // namespace

bool LoadRowsFromFile(std::istream& file, CTableGrid& grid)
{
    grid.DeleteAllRows();
    // rows counts only the rows added, so skipped lines leave no gaps in the grid.
    int rows = 0;
    bool skipped = false;
    std::string read;
    while (std::getline(file, read)) {
        const std::string line = TrimWhiteSpace(read);
        if (line.empty() || line[0] == '#')
            continue;
        if (AddPointRow(line, rows, grid))
            ++rows;
        else
            skipped = true;
    }
    return skipped;
}

bool LoadPointFile(const std::string& path, CTableGrid& grid, bool& skipped)
{
    std::string text;
    std::string reason;
    switch (ReadBoundedTextFile(path, text, reason)) {
    case BoundedReadResult::CannotOpen:
        ShowMessage(grid.Messages(), POINT_FILE_CANNOT_OPEN_MESSAGE, MessageIcon::Warning);
        return false;
    case BoundedReadResult::TooLarge:
        ShowMessage(grid.Messages(), FILE_TOO_LARGE_MESSAGE, MessageIcon::Warning);
        return false;
    case BoundedReadResult::Read: break;
    }
    // The bounded text is parsed from memory, so the grid is cleared only after the file has been
    // read successfully.
    std::istringstream file(text);
    skipped = LoadRowsFromFile(file, grid);
    return true;
}

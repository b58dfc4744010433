// The address of one cell of a table; both parts -1 when no cell is meant.
#pragma once

class CCellID {
public:
    CCellID() = default;
    CCellID(int r, int c) : row(r), col(c) {}

    bool IsValid() const { return row >= 0 && col >= 0; }
    friend bool operator==(const CCellID&, const CCellID&) = default;

    int row = -1;
    int col = -1;
};

// The header line of every printed page: when it was printed, the document's file name and the
// page number, with a rule under it from the second page on.
#pragma once

#include <string>

#include "view/DisplayList.h"
#include "view/PrintLayout.h"

// A local date and time; month 1 to 12.
struct PrintTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
};

class CPageHeader {
public:
    // "05 March 2024" and "09:07": English month names in every locale.
    static std::string DateText(const PrintTime& time);
    static std::string TimeText(const PrintTime& time);
    // The page within the printed range, and the number of pages of that range.
    static int PageNumber(const PrintPageInfo& info);
    static int PageTotal(const PrintPageInfo& info);

    // The printing time at the left, the file name in the middle and the page number at the
    // right of the page rectangle, in font; with drawRule a line lineHeight + 2 below their top.
    static void Draw(const std::string& fileName, const PrintDevice& device,
                     const PrintPageInfo& info, const PrintTime& time, const DlFont& font,
                     int lineHeight, bool drawRule, CDisplayList& out);
};

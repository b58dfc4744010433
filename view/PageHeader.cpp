// The printed page header.
#include "view/PageHeader.h"

#include <algorithm>

#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "report/ReportFormat.h"

namespace {

// Indexed by month minus one in DateText.
const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};

} // namespace

std::string CPageHeader::DateText(const PrintTime& time)
{
    // Out-of-range months are clamped, so 0 shows January and 13 shows December, keeping the index
    // inside kMonths.
    const int month = std::clamp(time.month, 1, 12);
    // Only the day is zero-padded; the year prints as many digits as it has.
    return FormatText("%02d %s %d", time.day, kMonths[month - 1], time.year);
}

std::string CPageHeader::TimeText(const PrintTime& time)
{
    return FormatText("%02d:%02d", time.hour, time.minute);
}

int CPageHeader::PageNumber(const PrintPageInfo& info)
{
    // Counted from the first page of the range: printing pages 3 to 5, page 4 shows as 2.
    return info.page - info.firstPage + 1;
}

int CPageHeader::PageTotal(const PrintPageInfo& info)
{
    // The range end is capped by maxPage: firstPage 2, lastPage 9, maxPage 6 gives 6 - 2 + 1 = 5.
    return std::min(info.lastPage, info.maxPage) - info.firstPage + 1;
}

void CPageHeader::Draw(const std::string& fileName, const PrintDevice& device,
                       const PrintPageInfo& info, const PrintTime& time, const DlFont& font,
                       int lineHeight, bool drawRule, CDisplayList& out)
{
    const CRect page = CPrintLayout::PageRect(device);
    const int top = CPrintLayout::HeaderTop(device);
    const DlColour black;
    // All three texts share the same top and font; only their horizontal alignment differs.
    out.AddText(CPoint{page.left, top},
                FillInserts(LoadResourceString(IDS_PRINTED_ON), {DateText(time), TimeText(time)}),
                font, black, DlHAlign::Left, DlVAlign::Top);
    out.AddText(CPoint{page.right, top},
                FillInserts(LoadResourceString(IDS_PAGE_OF),
                            {std::to_string(PageNumber(info)), std::to_string(PageTotal(info))}),
                font, black, DlHAlign::Right, DlVAlign::Top);
    // Half the width added to left gives the midpoint of the page rectangle even when left is not
    // 0.
    out.AddText(CPoint{(page.right - page.left) / 2 + page.left, top}, fileName, font, black,
                DlHAlign::Centre, DlVAlign::Top);
    if (drawRule) {
        // The texts are top-anchored at top, so top + lineHeight is the bottom of the header line;
        // the extra 2 keeps the rule clear of it.
        const int y = top + lineHeight + 2;
        // Width 0 makes a cosmetic one-pixel pen at any printer resolution.
        out.AddLine(CPoint{page.left, y}, CPoint{page.right, y},
                    DlPen::Make(DlPenStyle::Solid, 0, 0x000000));
    }
}

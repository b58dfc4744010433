// The zoom box's text: the percentage it names and the zoom it asks for.
#include "view/ZoomText.h"

#include <cctype>
#include <climits>

#include "platform/MessageService.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

// The leading decimal integer as the C library reads it, held within the int range.
int LeadingInteger(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // The value saturates as soon as it passes INT_MAX: "99999999999" gives INT_MAX and
        // "-3000000000" gives INT_MIN.
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    // Text with no digits after the optional blanks and sign gives 0.
    return static_cast<int>(negative ? -value : value);
}

} // namespace

int ParseZoomPercent(const std::string& text)
{
    std::string number = text;
    // The search starts after the first character, so "150 %" is cut to "150 " and reads 150,
    // while "%150" is left whole and reads 0.
    if (text.find('%', 1) != std::string::npos)
        number = text.substr(0, text.find('%'));
    return LeadingInteger(number);
}

std::optional<double> ZoomFromText(const std::string& text)
{
    const int percent = ParseZoomPercent(text);
    // Unreadable text gives 0, which falls below the range and is refused. "250%" gives 2.5.
    if (percent < MIN_ZOOM_PERCENT || percent > MAX_ZOOM_PERCENT)
        return std::nullopt;
    return percent / 100.0;
}

bool ApplyZoomText(IMessageService& messages, const std::string& text,
                   const std::function<void(double)>& setZoom)
{
    const std::optional<double> zoom = ZoomFromText(text);
    // When the text is refused, setZoom is not called and only the warning is shown.
    if (!zoom) {
        ShowMessage(messages, LoadResourceString(IDS_ZOOM_LEVEL_RANGE), MessageIcon::Warning);
        return false;
    }
    setZoom(*zoom);
    return true;
}

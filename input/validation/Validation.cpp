// Reading and checking numbers typed into edit controls, the same in every locale.
#include "input/validation/Validation.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

#include "model/Geometry.h"
#include "platform/MessageService.h"
#include "platform/TextFormat.h"

namespace {

// The six characters that isspace accepts in the C locale, compared by value so that no locale
// setting changes which characters count as blanks.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string FormatNumber(double value)
{
    return FormatText("%g", value);
}

} // namespace

// std::from_chars ignores the locale, so the decimal mark is always a point, and it skips no
// blanks: leading blanks are stepped over here, but a trailing blank stops the read short of the
// end, so "1.5 " is refused.
bool ParseEditDouble(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* const last = text.data() + text.size();
    while (first != last && IsBlank(*first))
        ++first;
    // A plus sign as the C library reads it; from_chars takes only a minus.
    if (last - first >= 2 && first[0] == '+' && first[1] != '-')
        ++first;
    // Zeroed first because from_chars leaves the value untouched when no number starts the text,
    // so "abc" stores 0.
    value = 0.0;
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (read.ec == std::errc::result_out_of_range)
        value = 0.0;
    // "2x" stores 2 and returns false because the read stopped at the x; isfinite refuses "inf"
    // and "nan", which from_chars reads.
    return read.ec == std::errc() && read.ptr == last && std::isfinite(value);
}

bool ParseEditInt(const std::string& text, int& value)
{
    const std::string trimmed = TrimWhiteSpace(text);
    return !trimmed.empty() && ParseInt(trimmed, value);
}

// ParseInt refuses a sign and digits only when they overflow.
bool ParseSaturatedInt(const std::string& text, int& value)
{
    // The fallback runs only when ParseInt refuses: "-99999999999" becomes INT_MIN and true, while
    // "12a" or a lone sign fails the digit test and returns false.
    if (ParseInt(text, value))
        return true;
    auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    const bool negative = first != text.end() && *first == '-';
    if (first != text.end() && (*first == '-' || *first == '+'))
        ++first;
    const bool digits = first != text.end() &&
                        std::all_of(first, text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits)
        value = negative ? INT_MIN : INT_MAX;
    return digits;
}

bool ParseEditDoubleInRange(const std::string& text, double lo, double hi, double& value)
{
    return ParseEditDouble(text, value) && lo <= value && value <= hi;
}

bool ParseEditIntInRange(const std::string& text, int lo, int hi, int& value)
{
    return ParseEditInt(text, value) && lo <= value && value <= hi;
}

bool DDV_EvenInt(IMessageService& messages, IDataExchange& exchange, int value)
{
    // When writing to the controls the check always passes; a negative odd value such as -3 gives
    // -3 % 2 == -1 and is refused too.
    if (!exchange.IsReading() || value % 2 == 0)
        return true;
    ShowMessage(messages, "Invalid value " + std::to_string(value) + ". Enter an even number",
                MessageIcon::Error);
    exchange.Fail();
    return false;
}

bool DDV_MinDouble(IMessageService& messages, IDataExchange& exchange, double value, double minimum)
{
    if (!exchange.IsReading() || value >= minimum)
        return true;
    ShowMessage(messages,
                "Invalid value " + FormatNumber(value) + ". Enter a number not less than " +
                    FormatNumber(minimum),
                MessageIcon::Error);
    exchange.Fail();
    return false;
}

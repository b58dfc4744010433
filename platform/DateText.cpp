// English dates without the C library's locale-dependent month names.
#include "platform/DateText.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<const char*, 12> MONTH_NAMES = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

} // namespace

std::string FormatDayMonthYear(const std::tm& date)
{
    const long long year = 1900LL + date.tm_year;
    if (date.tm_mon < 0 || date.tm_mon > 11 || date.tm_mday < 1 || date.tm_mday > 31 || year < 0 ||
        year > 9999)
        return {};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d %s %04lld", date.tm_mday,
                  MONTH_NAMES[static_cast<std::size_t>(date.tm_mon)], year);
    return buffer;
}

std::tm LocalToday()
{
    const std::time_t now = std::time(nullptr);
    // The user-interface thread is the only caller, so the shared result is safe to copy.
    const std::tm* local = std::localtime(&now);
    return local ? *local : std::tm{};
}

// English dates: two-digit day, full English month name, four-digit year; empty for a date
// that has no such form.
#include "platform/DateText.h"

#include <gtest/gtest.h>

namespace {

std::tm Date(int year, int month, int day)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    return date;
}

TEST(DateText, DayMonthYear)
{
    const struct {
        std::tm date;
        const char* text;
    } cases[] = {
        {Date(2025, 3, 7), "07 March 2025"},
        {Date(1999, 12, 31), "31 December 1999"},
        {Date(2024, 1, 1), "01 January 2024"},
        {Date(2024, 9, 30), "30 September 2024"},
        {Date(2024, 13, 1), ""},
        {Date(2024, 0, 1), ""},
        {Date(2024, 5, 0), ""},
        {Date(2024, 5, 32), ""},
        {std::tm{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDayMonthYear(c.date), c.text)
            << c.date.tm_year << "-" << c.date.tm_mon << "-" << c.date.tm_mday;
}

TEST(DateText, TodayIsADate)
{
    EXPECT_FALSE(FormatDayMonthYear(LocalToday()).empty());
}

} // namespace

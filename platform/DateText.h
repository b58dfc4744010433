// Dates as the program writes them: English month names whatever the process locale.
#pragma once

#include <ctime>
#include <string>

// The date as "%d %B %Y" gives it in English: two-digit day, full month name, four-digit year
// ("07 March 2025"). Empty when the month, the day or the year is outside its range.
std::string FormatDayMonthYear(const std::tm& date);

// Today's date in the local time zone.
std::tm LocalToday();

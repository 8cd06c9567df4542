/*
 * Formats the current time, or a given one, as UTC text, checking the converted date before
 * printing it.
 */
#include "impexp/importexport/UTCTimeGetter.h"

#include <cstdio>
#include <stdexcept>

namespace impexp {
namespace {

// By these rules 2000 and 2024 are leap years, but 1900 is not.
bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

void checkCalendarDate(const std::tm& utc) {
    // std::tm counts years from 1900 and months from 0.
    const int year = utc.tm_year + 1900;
    const int month = utc.tm_mon + 1;
    // The month must be checked first, because daysInMonth uses it as an index into its table.
    if (month < 1 || month > 12)
        throw std::out_of_range("Month number is out of range 1..12");
    if (utc.tm_mday < 1 || utc.tm_mday > daysInMonth(year, month))
        throw std::out_of_range("Day of month is not valid for year");
}

}  // namespace

std::string UTCTimeGetter::getTime() const {
    return format(std::time(nullptr));
}

std::string UTCTimeGetter::format(std::time_t time) {
    // gmtime_r fills this local value, so concurrent calls share no static buffer.
    std::tm utc{};
    if (::gmtime_r(&time, &utc) == nullptr)
        throw std::runtime_error("could not convert calendar time to UTC time");
    checkCalendarDate(utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace impexp

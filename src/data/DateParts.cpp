#include "data/DateParts.hpp"

#include <ctime>

namespace {

// The local-time conversion of the date of `seconds` at h:m:s with the daylight-saving flag 0.
std::int64_t localStandardTime(std::int64_t seconds, int hour, int minute, int second)
{
    std::vector<int> date = getDateParts(seconds);
    if (date.size() != 3) return seconds;
    std::tm moment{};
    moment.tm_year = date[0] - 1900;
    moment.tm_mon = date[1] - 1;
    moment.tm_mday = date[2];
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    moment.tm_isdst = 0;
    return static_cast<std::int64_t>(std::mktime(&moment));
}

} // namespace

std::vector<int> getDateParts(std::int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A time the C library cannot convert reads as the zero date it leaves (1900-01-00).
    if (!localtime_r(&t, &local)) local = std::tm{};
    // Taken from the broken-down time itself, not from its text: a year of five digits (local
    // time east of UTC on the last day of 9999) or before year 1 is a date like any other.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::int64_t getDayStart(std::int64_t seconds) { return localStandardTime(seconds, 0, 0, 0); }

std::int64_t getDayEnd(std::int64_t seconds) { return localStandardTime(seconds, 23, 59, 59) + 1; }

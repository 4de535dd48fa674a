#include "data/DateParts.hpp"

#include "data/StrExt.hpp"

#include <cstdlib>
#include <ctime>
#include <string>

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
    localtime_r(&t, &local);
    char text[100];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::string date = std::string(text).substr(0, 10);
    std::vector<int> parts;
    for (const std::string& piece : StrExt::split(date, "-")) parts.push_back(std::atoi(piece.c_str()));
    return parts;
}

std::int64_t getDayStart(std::int64_t seconds) { return localStandardTime(seconds, 0, 0, 0); }

std::int64_t getDayEnd(std::int64_t seconds) { return localStandardTime(seconds, 23, 59, 59) + 1; }

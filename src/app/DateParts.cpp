/*
 * Formats the stamp as local time and splits the date part into numbers, so "2024-03-07" gives
 * 2024, 3, 7.
 */
#include "app/DateParts.hpp"

#include "data/StrExt.hpp"

#include <cstdlib>
#include <ctime>
#include <string>

std::vector<int> getDateParts(std::int32_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[100];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    // Ten characters hold the whole date because 32-bit seconds stay within four-digit years (1901
    // to 2038).
    std::string date = std::string(text).substr(0, 10);
    std::vector<int> parts;
    for (const std::string& piece : StrExt::split(date, "-")) parts.push_back(std::atoi(piece.c_str()));
    return parts;
}

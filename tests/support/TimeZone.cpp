/*
 * Swaps the process-wide TZ variable for a scope, and converts UTC calendar fields to epoch
 * seconds independently of it.
 */
#include "support/TimeZone.hpp"

#include <cstdlib>
#include <ctime>

namespace testing_support {

ScopedTimeZone::ScopedTimeZone(const char* zone)
{
    const char* current = std::getenv("TZ");
    m_hadZone = current != nullptr;
    // Copied before setenv, which may invalidate the pointer.
    m_savedZone = current ? current : "";
    setenv("TZ", zone, 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_hadZone) setenv("TZ", m_savedZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

std::int64_t utcSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    // tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&t));
}

} // namespace testing_support

#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// Sets the TZ environment variable (local time follows it) for the life of the object and
// puts back what was there before.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_hadZone = false;
    std::string m_savedZone;
};

// Seconds since the epoch of a UTC date and time.
std::int64_t utcSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace testing_support

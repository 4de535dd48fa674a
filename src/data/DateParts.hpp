#pragma once

#include <cstdint>
#include <vector>

// The local calendar date [year, month 1..12, day 1..31] of a time stamp (seconds since the
// epoch, 64-bit: 2038 is a day like any other), as the C library's local time gives it.
std::vector<int> getDateParts(std::int64_t seconds);

// The daily counters and the sign-in count days from local midnight to local midnight, each
// boundary built from the local date of `seconds` with the daylight-saving flag set to 0
// (standard time), whatever the season. Both sides of every comparison are built the same way,
// so a stamp stored on one day equals the boundary computed on the next, across a change of
// season too.

// The local midnight (00:00:00) that starts the day of `seconds`.
std::int64_t getDayStart(std::int64_t seconds);
// The local midnight that ends the day of `seconds`: 23:59:59 of that day plus one second.
std::int64_t getDayEnd(std::int64_t seconds);

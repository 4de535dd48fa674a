#pragma once

#include <cstdint>
#include <vector>

// The local calendar date [year, month 1..12, day 1..31] of a time stamp (seconds since the
// epoch, 32-bit), as the C library's local time gives it.
std::vector<int> getDateParts(std::int32_t seconds);

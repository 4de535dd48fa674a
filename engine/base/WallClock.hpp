#pragma once

#include <cstdint>

namespace eng {

// The wall clock the game reads for calendar days. It follows the system clock until it is
// set; once set (`--now`, tests) it only moves when the frame clock advances it.
class WallClock {
public:
    // Seconds since the epoch.
    static std::int64_t now();
    // Fixes the clock at the given time; from then on only `advance` moves it.
    static void set(std::int64_t secondsSinceEpoch);
    // Moves a set clock forward by game time (called by the director every tick).
    static void advance(double seconds);
    // Back to the system clock.
    static void reset();
    static bool isSet();
};

} // namespace eng

#pragma once

#include <cstdint>

// The day-change check of the daily counters: when `now` (seconds since the epoch) has reached
// the end of day stored under "Tomorrow_Stamp", stores "Spin_State" 0, "Video_Times" 0, the end
// of today under "Tomorrow_Stamp" and "Today_Sign" false, in that order, and answers true;
// otherwise writes nothing and answers false. A first run (no stamp) therefore resets.
//
// It runs when the logo scene enters, when the application returns to the foreground and when
// the start menu enters, so a day that passes while the game runs resets the free spins and the
// sign-in without a relaunch.
bool checkDayChange(std::int32_t now);

#pragma once

#include <cstdint>

// The day-change check of the daily counters: when `now` (seconds since the epoch) has reached
// the end of day stored under "Tomorrow_Stamp", stores "Spin_State" 0, "Video_Times" 0, the end
// of today under "Tomorrow_Stamp" and "Today_Sign" false, as one save, and answers true;
// otherwise writes nothing and answers false. A first run (no stamp) therefore resets.
//
// A clock that was once far ahead (a launch with the date years on) left stamps of that far
// day: a stored end of day more than two days after `now` cannot come from a clock that runs
// as it should, so the check starts afresh as on a new day, and a sign-in stamp of such a day
// becomes today's start (the calendar goes on where it was: "Sign_Index" keeps its value).
// The stamps are 64-bit, so 2038 passes like any other day; stamps stored as 32-bit load alike.
//
// It runs when the logo scene enters, when the application returns to the foreground and when
// the start menu enters, so a day that passes while the game runs resets the free spins and the
// sign-in without a relaunch.
bool checkDayChange(std::int64_t now);

// How far ahead of the clock a stored day stamp may lie before the day check starts afresh.
inline constexpr std::int64_t kDayStampLeadSeconds = std::int64_t{2} * 24 * 60 * 60;

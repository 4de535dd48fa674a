#pragma once

// The keys of the key-value store ("UserDefualt.dat", member "UserDefault"), spelt as the
// players' stored files have them. Every reader and writer of a key names it from here.
namespace StoreKey {

// int, the best final score so far.
inline constexpr const char* kBestScore = "Best_Score";
// bool, a game in progress waits in "GameData.dat".
inline constexpr const char* kIsSaveData = "IsSaveData";
// int, the theme in use (1 to 5).
inline constexpr const char* kCurrentTheme = "Current_Theme";
// bool, today's sign-in reward has been collected.
inline constexpr const char* kTodaySign = "Today_Sign";
// int, the position in the seven-day sign-in calendar.
inline constexpr const char* kSignIndex = "Sign_Index";
// 64-bit int, the local midnight that ends the day of the last sign-in.
inline constexpr const char* kTodayStamp = "Today_Stamp";
// 64-bit int, the local midnight that ends the current day of the daily counters.
inline constexpr const char* kTomorrowStamp = "Tomorrow_Stamp";
// int, free turns of the lucky spin taken today (0 to 2).
inline constexpr const char* kSpinState = "Spin_State";
// int, free coin videos watched today in the coin store.
inline constexpr const char* kVideoTimes = "Video_Times";
// bool, the music is switched on.
inline constexpr const char* kMusic = "_music";
// bool, the sound effects are switched on.
inline constexpr const char* kEffect = "_effect";
// bool, the start menu has not been shown yet.
inline constexpr const char* kNewPlayer = "New_Player";

} // namespace StoreKey

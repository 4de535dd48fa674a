#pragma once

// The save files of the writable directory and the member of each that holds the game's values,
// as the players' stored files have them.
namespace SaveFileName {

// The key-value store of settings and daily counters.
inline constexpr const char* kStore = "UserDefualt.dat";
inline constexpr const char* kStoreMember = "UserDefault";
// The player profile.
inline constexpr const char* kProfile = "UserData.dat";
inline constexpr const char* kProfileMember = "userdata";
// The snapshot of a game in progress.
inline constexpr const char* kSnapshot = "GameData.dat";
inline constexpr const char* kSnapshotMember = "GameData";

} // namespace SaveFileName

// The members of the profile's object (SaveFileName::kProfileMember), as the players' stored
// files have them.
namespace ProfileKey {

// bool, a player who has not played yet.
inline constexpr const char* kIsNew = "isNew";
// array of ints, the themes bought.
inline constexpr const char* kThemes = "themes";
// int, the counters of coins and props, by kind: PROP_COIN, PROP_REFRESH, PROP_BOMB, PROP_SWITCH.
inline constexpr const char* kCounters[] = {"coinNum", "refreshNum", "bombNum", "switchNum"};

} // namespace ProfileKey

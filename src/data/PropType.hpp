#pragma once

// What a profile counter, a shop row or a reward refers to. Only the coin balance and the three
// props have counters in the profile; the last two values name shop rows that hold a price.
using PropType = int;

inline constexpr PropType PROP_COIN = 0;
inline constexpr PropType PROP_REFRESH = 1;
inline constexpr PropType PROP_BOMB = 2;
inline constexpr PropType PROP_SWITCH = 3;
inline constexpr PropType PROP_RELIVE_PRICE = 4;
inline constexpr PropType PROP_SPIN_PRICE = 5;

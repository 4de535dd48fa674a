#pragma once

// The animated effects, by number. Each names an armature and the movement it plays (see
// GameEffect); a value outside 0..9 makes an empty effect node. The underlying type is fixed so
// that any int (-1 included) is a valid value to pass.
enum EffectType : int {
    EFFECT_LOGO = 0,         // "logonew" / "Animation1", looping
    EFFECT_LOADING = 1,      // "loading" / "Animation1", looping
    EFFECT_LUCKY_SPIN = 2,   // "Lucky_Spin" / "Lucky_Spin", ends by itself
    EFFECT_FREE = 3,         // "free" / "qp", looping
    EFFECT_FLICKER = 4,      // "flicker" / "hg", looping
    EFFECT_BOLT = 5,         // "bolt" / "sd", ends by itself
    EFFECT_PROP_ARMED = 6,   // "daojuxz" / "Animation1", looping
    EFFECT_BOMB = 7,         // "bomb" / "zd", ends by itself
    EFFECT_RECORD = 8,       // "record" / "jl", ends by itself
    EFFECT_COIN_REWARD = 9,  // "lh" / "lh", ends by itself
};

#pragma once

#include "services/GameEffectBase.hpp"

// An effect that plays one movement of one armature, chosen by its type:
//
//   type                 armature       movement      ends by itself
//   0 EFFECT_LOGO        "logonew"      "Animation1"  no
//   1 EFFECT_LOADING     "loading"      "Animation1"  no
//   2 EFFECT_LUCKY_SPIN  "Lucky_Spin"   "Lucky_Spin"  yes
//   3 EFFECT_FREE        "free"         "qp"          no
//   4 EFFECT_FLICKER     "flicker"      "hg"          no
//   5 EFFECT_BOLT        "bolt"         "sd"          yes
//   6 EFFECT_PROP_ARMED  "daojuxz"      "Animation1"  no
//   7 EFFECT_BOMB        "bomb"         "zd"          yes
//   8 EFFECT_RECORD      "record"       "jl"          yes
//   9 EFFECT_COIN_REWARD "lh"           "lh"          yes
//
// A one-shot effect removes its armature and then itself when the movement completes (after
// running the callback set with setEffectOverCallFunc); a lasting one stays until its owner
// removes it. Any other type gives an empty node that stays.
class GameEffect : public GameEffectBase {
public:
    // A new effect, autoreleased, or null when the node cannot be initialised. The caller places
    // it and adds it to a parent; it plays from the next frame in the running scene.
    static GameEffect* create(EffectType type, float value, const eng::Vec2& offset);

    bool init(EffectType type, float value, const eng::Vec2& offset) override;
    using GameEffectBase::init;
    // Builds and starts the armature of the type (nothing for a type outside the table).
    void initEffectNode();
};

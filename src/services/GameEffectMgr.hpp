#pragma once

#include "services/EffectType.hpp"

#include "engine/base/Geometry.hpp"

class GameEffect;

// Loading and freeing the effects' animation files, and a factory. Static operations only.
class GameEffectMgr {
public:
    GameEffectMgr() = delete;

    // Adds, at once and in this order, "anim/logo.ExportJson", "anim/block1.ExportJson",
    // "anim/candy.ExportJson", "anim/cartoon.ExportJson", "anim/doodle.ExportJson",
    // "anim/fruit.ExportJson", "anim/loading.ExportJson", "anim/Lucky_Spin.ExportJson" and
    // "anim/free.ExportJson" to the animation data store.
    static void loadGameEffect();
    // Removes the same nine files from the store, in the same order.
    static void freeGameEffect();
    // GameEffect::create with the same arguments.
    static GameEffect* createEffect(EffectType type, float value, const eng::Vec2& offset);
};

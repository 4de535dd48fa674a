/*
 * Registers and unregisters a fixed list of animation files with the shared armature data store,
 * and forwards effect creation to GameEffect. Loading and freeing walk the same array, so a file
 * added to it takes part in both.
 */
#include "services/GameEffectMgr.hpp"

#include "engine/anim/ArmatureDataManager.hpp"
#include "services/GameEffect.hpp"

namespace {

const char* const kEffectFiles[] = {
    "anim/logo.ExportJson",    "anim/block1.ExportJson",  "anim/candy.ExportJson",
    "anim/cartoon.ExportJson", "anim/doodle.ExportJson",  "anim/fruit.ExportJson",
    "anim/loading.ExportJson", "anim/Lucky_Spin.ExportJson", "anim/free.ExportJson",
};

} // namespace

void GameEffectMgr::loadGameEffect()
{
    for (const char* file : kEffectFiles) eng::ArmatureDataManager::getInstance().addArmatureFileInfo(file);
}

void GameEffectMgr::freeGameEffect()
{
    for (const char* file : kEffectFiles) eng::ArmatureDataManager::getInstance().removeArmatureFileInfo(file);
}

GameEffect* GameEffectMgr::createEffect(EffectType type, float value, const eng::Vec2& offset)
{
    return GameEffect::create(type, value, offset);
}

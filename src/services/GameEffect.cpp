/*
 * Turns an effect type into a playing armature by way of a constant table. init() has the base
 * class store the parameters first, because initEffectNode() reads m_type and m_offset back from
 * there. For a row that ends by itself, a movement listener leads to effectOverCallfun() in the
 * base class, which runs the stored callback and takes the node out of its parent.
 */
#include "services/GameEffect.hpp"

#include "engine/anim/Armature.hpp"

namespace {

struct EffectRow {
    EffectType type;
    const char* armature;
    const char* movement;
    bool endsByItself;
};

const EffectRow kEffects[] = {
    {EFFECT_LOGO, "logonew", "Animation1", false},
    {EFFECT_LOADING, "loading", "Animation1", false},
    {EFFECT_LUCKY_SPIN, "Lucky_Spin", "Lucky_Spin", true},
    {EFFECT_FREE, "free", "qp", false},
    {EFFECT_FLICKER, "flicker", "hg", false},
    {EFFECT_BOLT, "bolt", "sd", true},
    {EFFECT_PROP_ARMED, "daojuxz", "Animation1", false},
    {EFFECT_BOMB, "bomb", "zd", true},
    {EFFECT_RECORD, "record", "jl", true},
    {EFFECT_COIN_REWARD, "lh", "lh", true},
};

// Searches by type, so the order of the rows carries no meaning; a type without a row gives null,
// which initEffectNode() turns into an empty node.
const EffectRow* findRow(EffectType type)
{
    for (const EffectRow& row : kEffects) {
        if (row.type == type) return &row;
    }
    return nullptr;
}

} // namespace

GameEffect* GameEffect::create(EffectType type, float value, const eng::Vec2& offset)
{
    return eng::createAutoreleased<GameEffect>(type, value, offset);
}

bool GameEffect::init(EffectType type, float value, const eng::Vec2& offset)
{
    if (!GameEffectBase::init(type, value, offset)) return false;
    initEffectNode();
    return true;
}

void GameEffect::initEffectNode()
{
    const EffectRow* row = findRow(m_type);
    if (!row) return;
    eng::Armature* armature = eng::Armature::create(row->armature);
    armature->setPosition(m_offset);
    armature->getAnimation()->play(row->movement, -1, -1);
    addChild(armature);
    // A lasting effect gets no listener, so a completed movement never removes it.
    if (!row->endsByItself) return;
    armature->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* finished, eng::MovementEventType type, const std::string&) {
            if (type != eng::MovementEventType::COMPLETE) return;
            // The listener lives in the armature; the effect node outlives the armature's removal
            // because it is still in its parent.
            removeChild(finished, true);
            // Comes after the armature's removal, so the callback already finds the node without
            // it.
            effectOverCallfun();
        });
}

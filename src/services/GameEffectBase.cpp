#include "services/GameEffectBase.hpp"

bool GameEffectBase::init(EffectType type, float value, const eng::Vec2& offset)
{
    if (!eng::Node::init()) return false;
    m_type = type;
    m_value = value;
    m_offset = offset;
    return true;
}

void GameEffectBase::effectOverCallfun()
{
    // Keep the node alive to the end of the frame: its parent's reference goes with the removal,
    // and the caller (a movement listener) still runs inside it.
    retain();
    autorelease();
    if (m_effectOverCallback) {
        // A copy: the callback may replace itself.
        EffectOverCallback callback = m_effectOverCallback;
        callback();
    }
    removeFromParentAndCleanup(true);
}

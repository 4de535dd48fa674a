#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/scene/Node.hpp"
#include "services/EffectType.hpp"

#include <functional>

// An effect node: its type, the value and offset it was created with, and what to do when the
// effect is over. The scene graph owns it like any node; the armature a GameEffect builds is its
// only child.
class GameEffectBase : public eng::Node {
public:
    using EffectOverCallback = std::function<void()>;

    GameEffectBase() = default;
    ~GameEffectBase() override = default;

    // Initialises the node and stores the parameters; builds nothing.
    virtual bool init(EffectType type, float value, const eng::Vec2& offset);
    using eng::Node::init;
    // Ends the effect: runs the stored callback (if any), then removes the node from its parent
    // with cleanup, which releases it.
    virtual void effectOverCallfun();

    // Stores the callback run when a one-shot effect is over (replacing an earlier one).
    void setEffectOverCallFunc(EffectOverCallback callback) { m_effectOverCallback = std::move(callback); }

    EffectType getType() const { return m_type; }
    // Kept as given; nothing depends on it.
    float getValue() const { return m_value; }
    // Where the armature sits inside the effect node.
    const eng::Vec2& getOffset() const { return m_offset; }

protected:
    EffectType m_type = EFFECT_LOGO;
    float m_value = 0.0f;
    eng::Vec2 m_offset;
    EffectOverCallback m_effectOverCallback;
};

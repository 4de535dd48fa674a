#pragma once

#include "engine/base/RefPtr.hpp"
#include "engine/scene/Scene.hpp"

namespace eng {

// A scene that hands over from the running scene to a new one. The new scene enters when the
// transition starts; the old one exits when it ends. Touches are not delivered meanwhile.
class TransitionScene : public Scene {
public:
    // The scene that replaces the old one.
    Scene* getInScene() const { return m_in.get(); }
    Scene* getOutScene() const { return m_out.get(); }
    float getDuration() const { return m_duration; }
    // Progress 0..1.
    float getProgress() const;

    // Set by the director when the transition starts.
    void setOutScene(Scene* out) { m_out.reset(out); }
    void onEnter() override;
    void onExit() override;

protected:
    bool initWithScene(float duration, Scene* in);
    void update(float dt) override;
    void finish();

    RefPtr<Scene> m_in;
    RefPtr<Scene> m_out;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    bool m_finished = false;
};

// Fades the old scene out to black, then the new scene in from black.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
};

} // namespace eng

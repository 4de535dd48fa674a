#pragma once

#include "engine/scene/Layer.hpp"

namespace eng {
class Scene;
}

// The short scene between the logo (or a menu) and the board: a blue backdrop with the loading
// animation, replaced by a new board 1.0 s after it enters, or later, once what every screen
// draws is loaded (GameContent).
class LoadingScene : public eng::Layer {
public:
    // A new scene holding one loading layer.
    static eng::Scene* createScene();
    static LoadingScene* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Names and uploads a share of what every screen draws each frame.
    void update(float dt) override;

private:
    void handOverWhenLoaded();

    bool m_waitOver = false;
    bool m_handedOver = false;
};

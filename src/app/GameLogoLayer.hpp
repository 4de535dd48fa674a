#pragma once

#include "engine/scene/Layer.hpp"

namespace eng {
class Scene;
}

// The first scene: a splash picture while the profile, the tables, the music and the first
// animation files load; it resets the daily counters on a new calendar day, applies the stored
// music and sound switches and hands over to the loading scene.
class GameLogoLayer : public eng::Layer {
public:
    static eng::Scene* createScene();
    static GameLogoLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Called once per animation file loaded in the background; the third moves on.
    void onDataLoading(float progress);

    int getLoadedCount() const { return m_loadedCount; }

private:
    int m_loadedCount = 0;
};

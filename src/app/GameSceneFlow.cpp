/*
 * Carries out the scene changes and screen openings that other code asks for through SceneFlow.
 * Menus and the loading scene replace the running scene under a fade, while the theme list and the
 * coin store are added as children over the caller's node, leaving its scene in place.
 */
#include "flow/SceneFlow.hpp"

#include "app/GameOverLayer.hpp"
#include "app/GameStartLayer.hpp"
#include "app/LoadingScene.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/GameThemeLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionFade.hpp"

namespace {

constexpr float kFadeSeconds = 0.5f;

void replaceWith(eng::Scene* scene)
{
    eng::Director::getInstance().replaceScene(eng::TransitionFade::create(kFadeSeconds, scene));
}

// The application's menus and screens behind the screens that lead to them.
class GameSceneFlow : public SceneFlow {
public:
    void showStartMenu() override { replaceWith(GameStartLayer::createScene()); }
    void showLoadingScene() override { replaceWith(LoadingScene::createScene()); }
    void showGameOverMenu(int score, int coinsPaid) override
    {
        // A negative coinsPaid passes through untouched; the layer then derives the amount from
        // the score.
        replaceWith(GameOverLayer::createScene(score, coinsPaid));
    }

    void openThemeList(eng::Node* parent, int zOrder, bool pausesPlay) override
    {
        if (!parent) return;
        if (GameThemeLayer* themes = GameThemeLayer::create()) {
            // Set before the list joins the parent, so the flag is already in place if adding it
            // makes it enter at once.
            themes->setPausesPlay(pausesPlay);
            parent->addChild(themes, zOrder);
        }
    }

    void openCoinStore(eng::Node* parent, int zOrder) override
    {
        if (!parent) return;
        if (GameShopLayer* store = GameShopLayer::createCoinStore()) parent->addChild(store, zOrder);
    }
};

} // namespace

SceneFlow& getSceneFlow()
{
    // Built on the first call and shared by every caller; it holds no state of its own.
    static GameSceneFlow flow;
    return flow;
}

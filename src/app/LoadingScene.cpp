#include "app/LoadingScene.hpp"

#include "app/GameContent.hpp"
#include "board/GameLayer.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionFade.hpp"
#include "services/EffectType.hpp"
#include "services/GameEffect.hpp"

eng::Scene* LoadingScene::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(LoadingScene::create());
    return scene;
}

LoadingScene* LoadingScene::create() { return eng::createAutoreleased<LoadingScene>(); }

bool LoadingScene::init()
{
    if (!Layer::init()) return false;
    eng::Size win = eng::Director::getInstance().getWinSize();
    setContentSize(win);
    eng::LayerColor* backdrop = eng::LayerColor::create(eng::Color4B(42, 173, 222, 255), win.width, win.height);
    backdrop->setAnchorPoint(eng::Vec2::ANCHOR_BOTTOM_LEFT);
    addChild(backdrop);
    return true;
}

void LoadingScene::onEnter()
{
    Layer::onEnter();
    eng::Size win = eng::Director::getInstance().getWinSize();
    if (GameEffect* loading = GameEffect::create(EFFECT_LOADING, 0.0f, eng::Vec2::ZERO)) {
        loading->setPosition(win.width * 0.5f, win.height * 0.5f + 150);
        addChild(loading);
    }
    // The second it shows is the time to load what every screen draws, a share each frame; a
    // slow device waits on until all of it is in, so that no screen's frame loads anything.
    GameContent::loadScreensAhead();
    scheduleUpdate();
    runAction(eng::Sequence::create({
        eng::DelayTime::create(1.0f),
        eng::CallFunc::create([this] {
            m_waitOver = true;
            handOverWhenLoaded();
        }),
    }));
}

void LoadingScene::update(float)
{
    GameContent::loadSome();
    handOverWhenLoaded();
}

void LoadingScene::handOverWhenLoaded()
{
    if (!m_waitOver || m_handedOver || !GameContent::isLoaded()) return;
    m_handedOver = true;
    unscheduleUpdate();
    // From here on, frames are the screens': what they still load is counted.
    GameContent::loadingHandedOver();
    eng::Director::getInstance().replaceScene(eng::TransitionFade::create(0.5f, GameLayer::createScene()));
}

void LoadingScene::onExit()
{
    Layer::onExit();
    removeAllChildren();
}

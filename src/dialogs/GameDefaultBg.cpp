/*
 * Lays a menu picture and a touch-swallowing listener under a screen's own content. init builds
 * both once, while onEnter and onExit tie the pause of the parent's play to the time spent in the
 * scene.
 */
#include "dialogs/GameDefaultBg.hpp"

#include "dialogs/GameBgSprite.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Sprite.hpp"

GameDefaultBg* GameDefaultBg::create(bool showLogo) { return eng::createAutoreleased<GameDefaultBg>(showLogo); }

bool GameDefaultBg::init(bool showLogo)
{
    if (!initWithColor(eng::Color4B(0, 0, 0, 0))) return false;
    eng::Director& director = eng::Director::getInstance();
    eng::Size win = director.getWinSize();
    setContentSize(win);

    // Claiming the touch in onTouchBegan and swallowing it work together: a claimed touch goes no
    // further down.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    addChild(GameBgSprite::create("bg/bj_0.png"), -1);
    if (showLogo) {
        if (eng::Sprite* logo = eng::Sprite::create("asset/logo_bj.png")) {
            // Anchored at its top centre, the logo keeps its upper edge 30 points below the
            // window's top, whatever its height.
            logo->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
            logo->setPosition(win.width * 0.5f, win.height - 30);
            addChild(logo, -1);
        }
    }
    return true;
}

bool GameDefaultBg::onTouchBegan(eng::Touch*, eng::Event*) { return true; }

void GameDefaultBg::onEnter()
{
    LayerColor::onEnter();
    PlayHold::screenOpensOver(getParent());
    // The flag is read only on entering, so changing it later does not affect a pause already
    // taken or skipped.
    if (m_pausesPlay) m_playHold.take(getParent());
    // A scene's own layer arrives with the scene change, whose fade takes no input.
    if (!dynamic_cast<eng::Scene*>(getParent())) holdInputBelow(kArrivalSeconds);
}

void GameDefaultBg::onExit()
{
    LayerColor::onExit();
    m_playHold.release();
}

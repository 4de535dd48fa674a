/*
 * Puts the parts that menus share onto nodes the caller passes in, and keeps no state between
 * calls. `layout` is where buttons and the coin marker are looked up by name, while `menu`
 * receives the strip and the screens that buttons open. Start is the exception among the buttons:
 * it hands over to the scene flow and adds nothing to the menu.
 */
#include "app/MenuButtons.hpp"

#include "dialogs/DialogLayout.hpp"
#include "dialogs/GameBgSprite.hpp"
#include "dialogs/GameSettingLayer.hpp"
#include "economy/CoinBar.hpp"
#include "economy/GameLuckySpinLayer.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/GameThemeLayer.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/EventListener.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Sprite.hpp"
#include "flow/SceneFlow.hpp"
#include "services/GameSoundManager.hpp"

namespace MenuButtons {

void listenToBackKey(eng::Node* menu, std::function<void()> onBack)
{
    auto* keys = eng::EventListenerKeyboard::create();
    // The callback is moved into the listener, so whatever it captures must stay valid for as long
    // as the listener can fire.
    keys->onKeyPressed = [onBack = std::move(onBack)](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::KEY_BACK) onBack();
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, menu);
}

void addBottomStrip(eng::Node* menu)
{
    eng::Sprite* strip = eng::Sprite::create("bg/bj_0_0.png");
    if (!strip) return;
    eng::Size win = eng::Director::getInstance().getWinSize();
    strip->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    strip->setPosition(win.width * 0.5f, 0);
    // Only the width is stretched: a 640 wide picture in a 720 wide window gets 1.125. The test
    // avoids dividing by zero.
    if (strip->getContentSize().width > 0) strip->setScaleX(win.width / strip->getContentSize().width);
    menu->addChild(strip);
}

void addCoinBar(eng::Node* layout)
{
    eng::Node* marker = layout ? layout->getChildByName("Node_CoinPos") : nullptr;
    if (!marker) return;
    if (CoinBar* coins = CoinBar::create()) {
        // The marker's position is relative to the layout, so the counter must be added to the
        // layout too.
        coins->setPosition(marker->getPosition());
        layout->addChild(coins);
    }
}

namespace {

// A button whose click, after the click sound, adds the screen `create` makes over the menu.
void opensOverMenu(eng::Node* layout, const char* name, eng::Node* menu, eng::Node* (*create)())
{
    DialogLayout::onClick(layout, name, [menu, create](eng::Ref*) {
        GameSoundManager::playButtonEffect();
        if (eng::Node* screen = create()) menu->addChild(screen);
    });
}

} // namespace

void wire(eng::Node* layout, eng::Node* menu)
{
    DialogLayout::onClick(layout, "Button_Start", [](eng::Ref*) {
        GameSoundManager::playButtonEffect();
        getSceneFlow().showLoadingScene();
    });
    // The cast gives the lambda the return type of the plain function pointer; without it the
    // lambda would not convert.
    opensOverMenu(layout, "Button_Setting", menu, [] { return static_cast<eng::Node*>(GameSettingLayer::create()); });
    opensOverMenu(layout, "Button_Spin", menu, [] { return static_cast<eng::Node*>(GameLuckySpinLayer::create()); });
    opensOverMenu(layout, "Button_Shop", menu, [] { return static_cast<eng::Node*>(GameShopLayer::createCoinStore()); });
    opensOverMenu(layout, "Button_Theme", menu, [] { return static_cast<eng::Node*>(GameThemeLayer::create()); });
}

} // namespace MenuButtons

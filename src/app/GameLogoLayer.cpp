#include "app/GameLogoLayer.hpp"

#include "app/GameContent.hpp"
#include "data/DayChange.hpp"
#include "data/GameConfig.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/GameBgSprite.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "flow/SceneFlow.hpp"
#include "pieces/ThemeNames.hpp"
#include "services/GameSoundManager.hpp"

eng::Scene* GameLogoLayer::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(GameLogoLayer::create());
    return scene;
}

GameLogoLayer* GameLogoLayer::create() { return eng::createAutoreleased<GameLogoLayer>(); }

bool GameLogoLayer::init()
{
    if (!Layer::init()) return false;
    setContentSize(eng::Director::getInstance().getWinSize());
    // The splash covers the window at its own proportions, whatever the window's shape.
    if (GameBgSprite* splash = GameBgSprite::create("bg/default.png")) addChild(splash);
    return true;
}

void GameLogoLayer::onEnter()
{
    Layer::onEnter();
    GameConfig::getInstance()->readGameCongfig();
    GameSoundManager::preLoadAllSound();
    checkDayChange(eng::WallClock::now());

    m_loadedCount = 0;
    // The board builds its explosion pool from the current theme's set; fruit is loaded below.
    eng::ArmatureDataManager& animations = eng::ArmatureDataManager::getInstance();
    ThemeType theme = GameConfig::getInstance()->getCurrentThemeType();
    if (theme != 1 && !getCubeBombAnim(theme).empty()) {
        animations.addArmatureFileInfo("anim/" + getCubeBombAnim(theme) + ".ExportJson");
    }
    // Each completion holds the layer, so a layer that leaves early is never called dangling.
    for (const char* file : {"anim/fruit.ExportJson", "anim/loading.ExportJson", "anim/record.ExportJson"}) {
        eng::RefPtr<GameLogoLayer> self(this);
        animations.addArmatureFileInfoAsync(file, [self](float progress) { self->onDataLoading(progress); });
    }
    // Behind them on the loader thread, the pictures of the board's first frame; the loading
    // scene loads the rest.
    GameContent::loadBoardAhead(theme);
}

void GameLogoLayer::onDataLoading(float)
{
    // A logo scene that has already been left moves nothing on.
    if (!isRunning()) return;
    if (++m_loadedCount != 3) return;
    GameSoundManager::playBackgroundMusicWorldScene();
    GameConfig* config = GameConfig::getInstance();
    if (config->getGameUserDefaultBoolForKey(StoreKey::kMusic, true)) GameSoundManager::musicTurnOn();
    else GameSoundManager::musicTurnOff();
    if (config->getGameUserDefaultBoolForKey(StoreKey::kEffect, true)) GameSoundManager::effectTurnOn();
    else GameSoundManager::effectTurnOff();
    getSceneFlow().showLoadingScene();
}

void GameLogoLayer::onExit()
{
    Layer::onExit();
    removeAllChildren();
}

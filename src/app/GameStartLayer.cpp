#include "app/GameStartLayer.hpp"

#include "app/MenuButtons.hpp"
#include "data/DayChange.hpp"
#include "data/GameConfig.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/BackKey.hpp"
#include "dialogs/DialogLayout.hpp"
#include "dialogs/GameBgSprite.hpp"
#include "economy/GameDailyDialog.hpp"
#include "economy/GameLuckySpinLayer.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/TransitionFade.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "services/EffectType.hpp"
#include "services/GameEffect.hpp"
#include "services/GameSoundManager.hpp"

namespace {
constexpr float kSignInDelay = 0.6f;
constexpr float kFreeSpinCheckSeconds = 0.25f;
const char* const kFreeSpinCheckKey = "GameStartLayer.refreshFreeSpin";
} // namespace

eng::Scene* GameStartLayer::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    if (GameStartLayer* layer = GameStartLayer::create()) scene->addChild(layer);
    return scene;
}

GameStartLayer* GameStartLayer::create() { return eng::createAutoreleased<GameStartLayer>(); }

bool GameStartLayer::init()
{
    if (!Layer::init()) return false;
    setContentSize(eng::Director::getInstance().getWinSize());
    MenuButtons::listenToBackKey(this, [this] { backKeyCallBack(); });
    return true;
}

void GameStartLayer::onEnter()
{
    Layer::onEnter();
    GameConfig* config = GameConfig::getInstance();
    // A day may have begun since the launch: the free spins and the sign-in start again.
    checkDayChange(eng::WallClock::now());
    if (config->getGameUserDefaultBoolForKey(StoreKey::kNewPlayer, true)) config->setGameUserDefaultBoolForKey(StoreKey::kNewPlayer, false);

    // The logo scene loads only what the board needs; the menu's own animations load here
    // (a file already in the store is not read again).
    eng::ArmatureDataManager& animations = eng::ArmatureDataManager::getInstance();
    animations.addArmatureFileInfo("anim/logo.ExportJson");
    animations.addArmatureFileInfo("anim/free.ExportJson");

    addChild(GameBgSprite::create("bg/bj_0.png"));
    MenuButtons::addBottomStrip(this);
    eng::Node* layout = DialogLayout::addCentredLayout(this, "StartUI.csb");
    if (layout) {
        DialogLayout::setScore(layout, "BF_BestScore", config->getGameUserDefaultIntForKey(StoreKey::kBestScore, 0));
        MenuButtons::wire(layout, this);
        MenuButtons::addCoinBar(layout);

        if (eng::ui::Button* start = DialogLayout::findButton(layout, "Button_Start")) {
            start->runAction(eng::RepeatForever::create(eng::Sequence::create({
                eng::ScaleTo::create(0.8f, 0.9f, 1.1f),
                eng::ScaleTo::create(0.8f, 1.0f, 1.0f),
            })));
        }
        if (eng::ui::Button* spin = DialogLayout::findButton(layout, "Button_Spin")) {
            if (GameEffect* free = GameEffect::create(EFFECT_FREE, 0.0f, eng::Vec2::ZERO)) {
                eng::Size size = spin->getContentSize();
                free->setPosition(size.width * 0.5f, size.height * 0.5f + 35);
                spin->addChild(free);
                m_freeSpin = free;
            }
        }
        if (eng::Node* marker = layout->getChildByName("Node_AnimPos")) {
            if (GameEffect* logo = GameEffect::create(EFFECT_LOGO, 0.0f, eng::Vec2::ZERO)) {
                logo->setPosition(marker->getPosition());
                layout->addChild(logo);
            }
        }
    }

    if (eng::Node* bar = eng::ui::LayoutLoader::createNode("MenuBar.csb")) {
        eng::Size win = eng::Director::getInstance().getWinSize();
        bar->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
        bar->setPosition(win.width * 0.5f, win.height);
        addChild(bar);
        // Where these lead is the store's business, not the game's: they only click.
        for (const char* name : {"Button_MoreGame", "Button_Rank", "Button_Like"}) {
            DialogLayout::onClick(bar, name, [](eng::Ref*) { GameSoundManager::playButtonEffect(); });
        }
    }

    refreshFreeSpin();
    schedule([this](float) { refreshFreeSpin(); }, kFreeSpinCheckSeconds, kFreeSpinCheckKey);

    // Today's sign-in reward, once the menu has settled, above everything added so far.
    scheduleDailySign();
}

void GameStartLayer::refreshFreeSpin()
{
    if (m_freeSpin) m_freeSpin->setVisible(GameLuckySpinLayer::isFreeTurnLeft());
}

void GameStartLayer::scheduleDailySign()
{
    m_signCheckPending = true;
    runAction(eng::Sequence::create({
        eng::DelayTime::create(kSignInDelay),
        eng::CallFunc::create([this] { checkDailySign(); }),
    }));
}

void GameStartLayer::checkDailySign()
{
    m_signCheckPending = false;
    if (GameConfig::getInstance()->getGameUserDefaultBoolForKey(StoreKey::kTodaySign, false)) return;
    // The player has left the menu (Start), which now fades out: the sign-in waits for the next
    // time the menu enters.
    auto* fade = dynamic_cast<eng::TransitionFade*>(eng::Director::getInstance().getRunningScene());
    if (fade && fade->getOutScene() == getParent()) return;
    // One screen at a time: a screen the player opened first (the settings, the wheel) is
    // left alone, and the sign-in comes once it has gone.
    if (BackKey::topMostScreenIn(this)) {
        scheduleDailySign();
        return;
    }
    if (GameDailyDialog* daily = GameDailyDialog::create()) addChild(daily);
}

void GameStartLayer::newDayBegan()
{
    if (m_signCheckPending) return;
    for (eng::Node* child : getChildren()) {
        if (dynamic_cast<GameDailyDialog*>(child)) return;
    }
    scheduleDailySign();
}

void GameStartLayer::onExit()
{
    Layer::onExit();
    unschedule(kFreeSpinCheckKey);
    removeAllChildrenWithCleanup(true);
    m_freeSpin = nullptr;
}

void GameStartLayer::backKeyCallBack()
{
    // A screen over the menu takes the key; the menu itself ignores it.
    BackKey::giveToScreenOver(this);
}

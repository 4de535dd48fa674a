#include "economy/GameLuckySpinLayer.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveAction.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/DialogLayout.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "economy/CoinBar.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/RewardShow.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/EaseActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

GameLuckySpinLayer* GameLuckySpinLayer::m_pInstance = nullptr;
const char* const GameLuckySpinLayer::kVideoStateKey = "GameLuckySpinLayer.updateVideoState";

namespace {

constexpr int kDrawMaximum = 100;
constexpr float kTurnSeconds = 10.0f;
// Ten whole rounds, so they leave no remainder and the resting position depends on the drawn angle
// alone.
constexpr float kTurnRounds = 3600.0f;
constexpr float kVideoCheckInterval = 0.1f;
constexpr std::uint8_t kBackdropOpacity = 130;
constexpr int kSoundSpin = 6;

const char* const kFreeReady = "asset/ui_free_1.png";
const char* const kFreeUsedUp = "asset/ui_free_2.png";
const char* const kFreeNotReady = "asset/ui_free_3.png";

// The longest name built here, "spin_item%d_num" with an 11-character int, takes 24 characters and
// so fits the buffer; snprintf would cut a longer one rather than overrun it.
std::string numbered(const char* format, int n)
{
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

int spinState() { return GameConfig::getInstance()->getGameUserDefaultIntForKey(StoreKey::kSpinState, 0); }

} // namespace

GameLuckySpinLayer* GameLuckySpinLayer::create() { return eng::createAutoreleased<GameLuckySpinLayer>(); }

GameLuckySpinLayer* GameLuckySpinLayer::getInstance() { return m_pInstance; }

bool GameLuckySpinLayer::isFreeTurnLeft()
{
    const int state = spinState();
    return state == 0 || state == 1;
}

GameLuckySpinLayer::GameLuckySpinLayer()
    : m_videoRequest([this] {
          // A video can complete after the wheel has left the scene, when onExit has already
          // dropped the layout; no turn is started then.
          if (isRunning()) goSpin(0);
      })
{
}

GameLuckySpinLayer::~GameLuckySpinLayer()
{
    // Another wheel may have initialised since and taken the pointer, which must then stay.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool GameLuckySpinLayer::init()
{
    if (!GameDefaultBg::init(true)) return false;
    m_pInstance = this;
    setColor(eng::Color3B(10, 10, 10));
    runAction(eng::FadeTo::create(0.3f, kBackdropOpacity));
    // The reward presentation's animation; the logo scene loads only what the board needs.
    eng::ArmatureDataManager::getInstance().addArmatureFileInfo("anim/Lucky_Spin.ExportJson");

    // Drawn above the menu, the wheel hears the back key first and keeps it from the menu.
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event* event) {
        // Other keys pass on untouched to the listeners below.
        if (key != eng::KeyCode::KEY_BACK) return;
        event->stopPropagation();
        backKey();
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void GameLuckySpinLayer::onEnter()
{
    GameDefaultBg::onEnter();
    const eng::Size win = eng::Director::getInstance().getWinSize();
    addChild(GameDefaultBg::create(true), -1);
    if (eng::Sprite* strip = eng::Sprite::create("bg/bj_0_0.png")) {
        strip->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        strip->setPosition(win.width * 0.5f, 0);
        strip->setScaleX(win.width / strip->getContentSize().width);
        addChild(strip, -1);
    }

    m_layout = eng::ui::LayoutLoader::createNode("SpinUI.csb");
    if (!m_layout) return;
    m_layout->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_layout->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(m_layout);

    m_coinBar = CoinBar::create();
    if (m_coinBar) {
        if (eng::Node* marker = m_layout->getChildByName("Node_Pos")) m_coinBar->setPosition(marker->getPosition());
        m_layout->addChild(m_coinBar);
    }

    m_wheel = dynamic_cast<eng::Sprite*>(m_layout->findDescendantByName("spin"));
    buildSlots();

    DialogLayout::onClick(m_layout, "Button_Close", [this](eng::Ref* sender) { closeBtnCallback(sender); });
    m_payButton = DialogLayout::findButton(m_layout, "Button_Pay");
    if (m_payButton) {
        m_payButton->addClickEventListener([this](eng::Ref* sender) { coinBtnCallback(sender); });
        DialogLayout::setScore(m_payButton, "BF_Price", GameConfig::getInstance()->getPropPrice(PROP_SPIN_PRICE));
    }
    m_freeButton = DialogLayout::findButton(m_layout, "Button_Vedio");
    if (m_freeButton) m_freeButton->addClickEventListener([this](eng::Ref* sender) { freeBtnCallback(sender); });
    refreshBtnState();
}

void GameLuckySpinLayer::buildSlots()
{
    // The scene can be entered again; without clearing, the ranges would be appended a second
    // time.
    m_ranges.clear();
    int sum = 0;
    for (int n = 1; n <= kSlotCount; ++n) {
        const SpinRewardData slot = GameConfig::getInstance()->getSpinRewardData(n);
        if (m_wheel) {
            // A slot the table lacks has no prize: nothing is shown on it and it is never drawn.
            auto* picture = dynamic_cast<eng::Sprite*>(m_wheel->findDescendantByName(numbered("spin_item%d", n)));
            auto* count = dynamic_cast<eng::LabelBMFont*>(m_wheel->findDescendantByName(numbered("spin_item%d_num", n)));
            if (picture) {
                if (slot.icon.empty()) picture->setVisible(false);
                else picture->setTexture("asset/" + slot.icon);
            }
            if (count) {
                count->setString(numbered("x%d", slot.count));
                count->setVisible(!slot.icon.empty());
            }
        }
        // Values above 100 are never drawn, so a larger weight draws the same as 100; holding
        // it there keeps the sum from overflowing. A negative weight draws nothing.
        const int weight = std::clamp(slot.weight, 0, kDrawMaximum);
        // Each range starts one above the previous sum. Weights 30, 0 and 20 give 1 to 30, 31 to
        // 30 and 31 to 50; the middle range is empty because its low end exceeds its high end, so
        // no value falls in it.
        m_ranges.push_back(ItemProbabilityRange{n, sum + 1, sum + weight});
        sum += weight;
    }
}

int GameLuckySpinLayer::getDrawLimit() const
{
    // Weights meant to add up to 100 may fall short; the draw then covers what they add up to,
    // so every turn lands on a slot.
    const int sum = m_ranges.empty() ? 0 : m_ranges.back().high;
    // With weights adding up to 60 the draw runs from 1 to 60; with 130 it stops at 100, and slots
    // whose ranges start above 100 cannot come up.
    return std::min(sum, kDrawMaximum);
}

int GameLuckySpinLayer::getItemId(int value) const
{
    // The ranges do not overlap, so at most one slot matches and the order of the search does not
    // affect the result.
    for (const ItemProbabilityRange& range : m_ranges) {
        if (range.low <= value && value <= range.high) return range.slot;
    }
    return 0;
}

void GameLuckySpinLayer::closeBtnCallback(eng::Ref*)
{
    GameSoundManager::playCloseEffect();
    // Leaving the scene ends a turn still under way (onExit); nothing may follow this line.
    removeFromParent();
}

void GameLuckySpinLayer::backKey()
{
    if (TipBaseLayer* dialog = TipBaseLayer::topMostIn(this)) {
        dialog->backKey();
        return;
    }
    // Walked from the back, so the prize drawn on top is found first.
    const std::vector<eng::Node*>& children = getChildrenInDrawingOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (dynamic_cast<RewardShow*>(*it)) {
            (*it)->removeFromParent();
            // The removal changes the child list being walked, so the loop must not go on. One key
            // press also closes just one thing.
            return;
        }
    }
    closeBtnCallback(nullptr);
}

void GameLuckySpinLayer::coinBtnCallback(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    GameConfig* config = GameConfig::getInstance();
    const int price = config->getPropPrice(PROP_SPIN_PRICE);
    if (config->getPropNum(PROP_COIN) < price) {
        GameTipDialog::showNotEnoughCoins(this, 0, [this] {
            if (GameShopLayer* store = GameShopLayer::createCoinStore()) addChild(store);
        });
        return;
    }
    // Coins are only taken for a turn that can land on a prize.
    if (getDrawLimit() < 1) {
        eng::Log::line("lucky spin: no slot can be drawn");
        return;
    }
    goSpin(1);
}

void GameLuckySpinLayer::freeBtnCallback(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    const int state = spinState();
    if (state == 0 || state == 1) {
        PlatformHelper* platform = PlatformHelper::getInstance();
        if (platform->isVideoReady()) {
            // A video is only worth watching for a turn that can land on a prize.
            if (getDrawLimit() < 1) {
                eng::Log::line("lucky spin: no slot can be drawn");
                return;
            }
            // The turn is started by the request's completion, not here, and "Spin_State" rises
            // only when that turn ends or is settled.
            platform->showVideo(m_videoRequest);
            return;
        }
        showNotice(1);
    } else if (state == 2) {
        showNotice(2);
    }
}

void GameLuckySpinLayer::showNotice(int kind)
{
    // Repeated taps replace the notice on show rather than stacking a new one over it.
    if (GameTipDialog* shown = GameTipDialog::getInstance()) shown->removeFromParent();
    if (GameTipDialog* notice = GameTipDialog::createVideoDefualt(kind)) addChild(notice);
}

void GameLuckySpinLayer::refreshBtnState()
{
    if (!m_freeButton) return;
    const int state = spinState();
    if (state == 0 || state == 1) {
        // The check stops itself once a video is ready, so it may or may not be running here;
        // removing it first leaves exactly one under the key.
        unschedule(kVideoStateKey);
        schedule([this](float dt) { updateVideoState(dt); }, kVideoCheckInterval, kVideoStateKey);
        // Checked at once too, so the button never shows a stale picture for the first 0.1 s.
        updateVideoState(0);
    } else if (state == 2) {
        // A check still running would put a "Free" picture back over the used-up one.
        unschedule(kVideoStateKey);
        m_freeButton->loadTextures(kFreeUsedUp, kFreeUsedUp, kFreeUsedUp);
    }
}

void GameLuckySpinLayer::updateVideoState(float)
{
    if (!m_freeButton) return;
    if (PlatformHelper::getInstance()->isVideoReady()) {
        // The ready picture then stays until the next refreshBtnState; a tap asks the platform
        // again, so a video no longer ready leads to the notice.
        unschedule(kVideoStateKey);
        m_freeButton->loadTextures(kFreeReady, kFreeReady, kFreeReady);
    } else {
        m_freeButton->loadTextures(kFreeNotReady, kFreeNotReady, kFreeNotReady);
    }
}

void GameLuckySpinLayer::goSpin(int mode)
{
    if (!m_wheel) return;
    const int limit = getDrawLimit();
    if (limit < 1) {
        eng::Log::line("lucky spin: no slot can be drawn");
        return;
    }
    // Only a video completing during a turn can start another: the earlier prize is paid first.
    settleTurn();

    GameSoundManager::playSoundEffect(kSoundSpin);
    if (m_payButton) m_payButton->setEnabled(false);
    if (m_freeButton) m_freeButton->setEnabled(false);
    m_wheel->stopAllActions();
    m_wheel->setRotation(0);

    if (eng::ParticleSystem* stars = eng::ParticleSystem::create("effect/Spin_Star.plist")) {
        stars->setPosition(convertToNodeSpace(m_wheel->getParent()->convertToWorldSpace(m_wheel->getPosition())));
        stars->setAutoRemoveOnFinish(true);
        addChild(stars, -1);
    }

    const int value = eng::Random::uniformInt(1, limit);
    const int slot = getItemId(value);
    const int angle = eng::Random::uniformInt(45 * slot - 40, 45 * slot - 5);
    eng::Log::write("----%d, ----%d", slot, angle);

    // The turn is paid and its prize credited as one save, before the wheel turns: a turn
    // is never paid without its prize, nor a free turn taken without being counted. A save
    // that is refused turns nothing.
    GameConfig* config = GameConfig::getInstance();
    const SpinRewardData prize = config->getSpinRewardData(slot);
    SaveAction turn;
    if (mode == 1) turn.spendProp(PROP_COIN, config->getPropPrice(PROP_SPIN_PRICE));
    turn.addProp(prize.kind, prize.count);
    if (mode == 0) turn.countUp(StoreKey::kSpinState, kFreeTurnsPerDay);
    if (!config->saveAction(turn)) {
        if (m_payButton) m_payButton->setEnabled(true);
        if (m_freeButton) m_freeButton->setEnabled(true);
        GameSoundManager::stopAllEffect();
        return;
    }
    // The bar shows the price taken at once, and a coin prize only once the wheel presents it.
    if (m_coinBar) m_coinBar->holdBack(prize.kind == PROP_COIN ? prize.count : 0);
    m_turningSlot = slot;
    m_turningMode = mode;
    m_turningAngle = static_cast<float>(angle);

    // Clockwise: resting at `angle`, the wheel shows the slot's sector under the pointer.
    m_wheel->runAction(eng::Sequence::create(
        {eng::EaseExponentialOut::create(eng::RotateBy::create(kTurnSeconds, kTurnRounds + static_cast<float>(angle))),
         eng::CallFunc::create([this] { stopSpin(); })}));
}

void GameLuckySpinLayer::stopSpin()
{
    const int slot = m_turningSlot;
    const int mode = m_turningMode;
    m_turningSlot = 0;
    if (m_coinBar) m_coinBar->holdBack(0);
    if (m_payButton) m_payButton->setEnabled(true);
    if (m_freeButton) m_freeButton->setEnabled(true);
    if (RewardShow* show = RewardShow::create(slot)) addChild(show);
    if (mode == 0) showReward(slot);
}

void GameLuckySpinLayer::finishTurnNow()
{
    if (m_turningSlot == 0 || !m_wheel) return;
    // Cancels the stopSpin call waiting at the end of the sequence; it is made by hand below, so
    // the turn ends once.
    m_wheel->stopAllActions();
    m_wheel->setRotation(m_turningAngle);
    // The turning sound would otherwise run on over the prize when the player comes back.
    GameSoundManager::stopAllEffect();
    stopSpin();
}

void GameLuckySpinLayer::settleTurn()
{
    // The prize was credited when the turn began: a turn that does not come to rest on screen
    // only ends.
    m_turningSlot = 0;
    if (m_coinBar) m_coinBar->holdBack(0);
}

void GameLuckySpinLayer::showReward(int)
{
    refreshBtnState();
}

void GameLuckySpinLayer::onExit()
{
    GameDefaultBg::onExit();
    settleTurn();
    unschedule(kVideoStateKey);
    removeAllChildren();
    m_layout = nullptr;
    m_coinBar = nullptr;
    m_wheel = nullptr;
    m_payButton = nullptr;
    m_freeButton = nullptr;
    GameSoundManager::stopAllEffect();
}

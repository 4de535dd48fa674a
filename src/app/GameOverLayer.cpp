/*
 * Shows the result of a finished game. The score and the coins are fixed when the layer is
 * initialised, before it joins a scene; entering then builds the strip, layout, coin bar and
 * effects from those two values, and leaving tears them down again. The best score is read from
 * the stored settings on each entry, and nothing here writes to them.
 */
#include "app/GameOverLayer.hpp"

#include "app/MenuButtons.hpp"
#include "board/BoardRules.hpp"
#include "data/GameConfig.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/BackKey.hpp"
#include "dialogs/DialogLayout.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "flow/SceneFlow.hpp"
#include "services/EffectType.hpp"
#include "services/GameEffect.hpp"
#include "services/GameSoundManager.hpp"

namespace {
constexpr int kSoundMenuOpens = 23;
// "flower": the menu shows the coins the game paid as it ended.
constexpr int kSoundScoreCoins = 21;
constexpr int kCoinRewardZ = 111;
} // namespace

eng::Scene* GameOverLayer::createScene(int finalScore, int coinsPaid)
{
    // If the layer cannot be created, the caller still gets a scene, only an empty one.
    eng::Scene* scene = eng::Scene::create();
    if (GameOverLayer* layer = GameOverLayer::create(finalScore, coinsPaid)) scene->addChild(layer);
    return scene;
}

GameOverLayer* GameOverLayer::create(int finalScore, int coinsPaid)
{
    return eng::createAutoreleasedBy<GameOverLayer>(
        [&](GameOverLayer& layer) { return layer.initWithScore(finalScore, coinsPaid); });
}

bool GameOverLayer::initWithScore(int finalScore, int coinsPaid)
{
    if (!GameDefaultBg::init(true)) return false;
    m_finalScore = finalScore;
    // Only a negative amount is worked out from the score; 0 is kept as a game that paid nothing.
    // So (1200, 0) shows 0, while (1200, -1) shows what coinsForScore(1200) gives.
    m_coinsPaid = coinsPaid >= 0 ? coinsPaid : BoardRules::coinsForScore(finalScore);
    MenuButtons::listenToBackKey(this, [this] { backKeyCallBack(); });
    return true;
}

void GameOverLayer::onEnter()
{
    GameDefaultBg::onEnter();
    GameSoundManager::playSoundEffect(kSoundMenuOpens);
    MenuButtons::addBottomStrip(this);
    eng::Node* layout = DialogLayout::addCentredLayout(this, "GameOverUI.csb");
    GameConfig* config = GameConfig::getInstance();
    // The game paid its coins as it ended; the menu shows them and pays nothing more.
    const int coins = m_coinsPaid;
    // Without the layout the figures, buttons, coin bar and flicker are skipped, but the coin
    // sound and the shower still play, as the shower hangs on the layer itself.
    if (layout) {
        DialogLayout::setScore(layout, "BF_Score", m_finalScore);
        DialogLayout::setScore(layout, "BF_BestScore", config->getGameUserDefaultIntForKey(StoreKey::kBestScore, 0));
        MenuButtons::wire(layout, this);
        MenuButtons::addCoinBar(layout);
        if (eng::Node* marker = layout->getChildByName("Node_AnimPos")) {
            if (GameEffect* flicker = GameEffect::create(EFFECT_FLICKER, 0.0f, eng::Vec2::ZERO)) {
                flicker->setPosition(marker->getPosition());
                layout->addChild(flicker);
            }
        }
        DialogLayout::setScore(layout, "BF_Coin", coins);
    }
    GameSoundManager::playSoundEffect(kSoundScoreCoins);
    if (GameEffect* shower = GameEffect::create(EFFECT_COIN_REWARD, 0.0f, eng::Vec2::ZERO)) {
        eng::Size win = eng::Director::getInstance().getWinSize();
        shower->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(shower, kCoinRewardZ);
    }
}

// Entering adds its children afresh each time, so they must go here, or a second entry would stack
// a second menu on the first.
void GameOverLayer::onExit()
{
    GameDefaultBg::onExit();
    removeAllChildrenWithCleanup(true);
}

void GameOverLayer::backKeyCallBack()
{
    if (BackKey::giveToScreenOver(this)) return;
    getSceneFlow().showStartMenu();
}

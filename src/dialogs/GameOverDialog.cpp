/*
 * Shows the result of a finished game and leads on to a replay or the game-over menu. init fills
 * the panel from the values given and stores nothing itself; both buttons act through the callback
 * handed to closeDialog, not at the tap.
 */
#include "dialogs/GameOverDialog.hpp"

#include "data/GameConfig.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/DialogLayout.hpp"
#include "flow/BoardControl.hpp"
#include "flow/SceneFlow.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

#include <algorithm>

GameOverDialog* GameOverDialog::create(int score, int coinsPaid)
{
    return eng::createAutoreleased<GameOverDialog>(score, coinsPaid);
}

bool GameOverDialog::init(int score, int coinsPaid)
{
    if (!TipBaseLayer::init()) return false;
    eng::Node* layout = DialogLayout::addCentred(this, "OverUI.csb");
    if (!layout) return false;
    m_score = score;
    m_coinsPaid = coinsPaid;
    DialogLayout::onClick(layout, "Button_Video", [this](eng::Ref* sender) { replayBtnCallBack(sender); });
    DialogLayout::onClick(layout, "Button_Menu", [this](eng::Ref* sender) { menuBtnCallBack(sender); });
    DialogLayout::setScore(layout, "BF_Score", score);
    const int best = GameConfig::getInstance()->getGameUserDefaultIntForKey(StoreKey::kBestScore, 0);
    // The larger of the two is shown, so a record reads right even if the stored best is still the
    // old one: stored 900 and score 1200 show 1200.
    DialogLayout::setScore(layout, "BF_BestScore", std::max(best, score));
    DialogLayout::setScore(layout, "BF_Coin", coinsPaid);
    return true;
}

void GameOverDialog::onEnter()
{
    TipBaseLayer::onEnter();
    PlatformHelper::getInstance()->showInterstitial();
}

void GameOverDialog::replayBtnCallBack(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    closeDialog([] {
        // The board is looked up when the callback runs, so no pointer to it is kept from the tap.
        if (BoardControl* board = getRunningBoard()) board->reStart();
    });
}

void GameOverDialog::menuBtnCallBack(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    // Copied so that the callback holds its own values and needs nothing from the dialog.
    const int score = m_score;
    const int coins = m_coinsPaid;
    closeDialog([score, coins] { getSceneFlow().showGameOverMenu(score, coins); });
}

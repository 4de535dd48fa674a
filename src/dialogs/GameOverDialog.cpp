#include "dialogs/GameOverDialog.hpp"

#include "dialogs/DialogLayout.hpp"
#include "flow/BoardControl.hpp"
#include "flow/SceneFlow.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

GameOverDialog* GameOverDialog::create(int score) { return eng::createAutoreleased<GameOverDialog>(score); }

bool GameOverDialog::init(int score)
{
    if (!TipBaseLayer::init()) return false;
    eng::Node* layout = DialogLayout::addCentred(this, "OverUI.csb");
    if (!layout) return false;
    m_score = score;
    DialogLayout::onClick(layout, "Button_Video", [this](eng::Ref* sender) { replayBtnCallBack(sender); });
    DialogLayout::onClick(layout, "Button_Menu", [this](eng::Ref* sender) { menuBtnCallBack(sender); });
    DialogLayout::setScore(layout, "BF_Score", score);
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
        if (BoardControl* board = getRunningBoard()) board->reStart();
    });
}

void GameOverDialog::menuBtnCallBack(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    const int score = m_score;
    closeDialog([score] { getSceneFlow().showGameOverMenu(score); });
}

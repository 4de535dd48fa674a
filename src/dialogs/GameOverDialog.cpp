#include "dialogs/GameOverDialog.hpp"

#include "board/GameLayer.hpp"
#include "dialogs/DialogLayout.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

GameOverDialog* GameOverDialog::create(int score) { return eng::createAutoreleased<GameOverDialog>(score); }

bool GameOverDialog::init(int score)
{
    if (!TipBaseLayer::init()) return false;
    eng::Node* layout = DialogLayout::addCentred(this, "OverUI.csb");
    if (!layout) return false;
    DialogLayout::onClick(layout, "Button_Video", [this](eng::Ref* sender) { replayBtnCallBack(sender); });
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
        if (GameLayer* board = GameLayer::getInstance()) board->reStart();
    });
}

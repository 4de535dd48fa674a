#include "dialogs/GameReliveDialog.hpp"

#include "board/GameLayer.hpp"
#include "data/GameConfig.hpp"
#include "dialogs/DialogLayout.hpp"
#include "engine/ui/Button.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

const char* const GameReliveDialog::kVideoStateKey = "GameReliveDialog.updateVideoState";

namespace {
const char* const kVideoReady = "asset/ui_free_1.png";
const char* const kVideoNotReady = "asset/ui_free_3.png";
} // namespace

GameReliveDialog* GameReliveDialog::create(int score) { return eng::createAutoreleased<GameReliveDialog>(score); }

GameReliveDialog::GameReliveDialog()
    : m_videoRequest([] {
          if (GameLayer* board = GameLayer::getInstance()) board->relive(true);
      })
{
}

bool GameReliveDialog::init(int score)
{
    if (!TipBaseLayer::init()) return false;
    eng::Node* layout = DialogLayout::addCentred(this, "SaveUI.csb");
    if (!layout) return false;
    DialogLayout::setScore(layout, "BF_Score", score);
    DialogLayout::onClick(layout, "Button_Close", [this](eng::Ref* sender) { closeBtnCallBack(sender); });
    m_videoButton = DialogLayout::findButton(layout, "Button_Video");
    if (m_videoButton) {
        m_videoButton->addClickEventListener([this](eng::Ref* sender) { videoBtnCallBack(sender); });
    }
    return true;
}

void GameReliveDialog::videoBtnCallBack(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    PlatformHelper* platform = PlatformHelper::getInstance();
    if (platform->isVideoReady()) platform->showVideo(m_videoRequest);
}

void GameReliveDialog::closeBtnCallBack(eng::Ref*)
{
    GameSoundManager::playCloseEffect();
    closeDialog([] {
        if (GameLayer* board = GameLayer::getInstance()) board->relive(false);
    });
}

void GameReliveDialog::payBtnCallBack(eng::Ref*)
{
    GameSoundManager::playButtonEffect();
    GameConfig* config = GameConfig::getInstance();
    const int price = config->getRelivePrice();
    if (price > config->getPropNum(PROP_COIN)) {
        // The coin store (GameShopLayer::createCoinStore(), added here at z-order 111) is not
        // part of the game yet; until it is, a short purse changes nothing.
        return;
    }
    // Coins are only taken for a relive that can happen: with no board there is none.
    GameLayer* board = GameLayer::getInstance();
    if (!board) return;
    config->addPropNum(PROP_COIN, -price);
    board->relive(true);
}

void GameReliveDialog::updateVideoState(float)
{
    if (!m_videoButton) return;
    if (PlatformHelper::getInstance()->isVideoReady()) {
        unschedule(kVideoStateKey);
        m_videoButton->loadTextures(kVideoReady, kVideoReady, kVideoReady);
    } else {
        m_videoButton->loadTextures(kVideoNotReady, kVideoNotReady, kVideoNotReady);
    }
}

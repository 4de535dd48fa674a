#include "dialogs/GameReliveDialog.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveAction.hpp"
#include "dialogs/DialogLayout.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "engine/ui/Button.hpp"
#include "flow/BoardControl.hpp"
#include "flow/SceneFlow.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

const char* const GameReliveDialog::kVideoStateKey = "GameReliveDialog.updateVideoState";

namespace {
const char* const kVideoReady = "asset/ui_free_1.png";
const char* const kVideoNotReady = "asset/ui_free_3.png";
constexpr float kVideoStateSeconds = 0.2f;
// The coin store opened over the offer sits above the offer's own panel.
constexpr int kCoinStoreZ = 111;
} // namespace

GameReliveDialog* GameReliveDialog::create(int score) { return eng::createAutoreleased<GameReliveDialog>(score); }

GameReliveDialog::GameReliveDialog()
    : m_videoRequest([] {
          if (BoardControl* board = getRunningBoard()) board->relive(true);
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
        // While the offer is open its video button shows whether a video is there to watch.
        schedule([this](float dt) { updateVideoState(dt); }, kVideoStateSeconds, kVideoStateKey);
    }
    if (eng::ui::Button* pay = DialogLayout::findButton(layout, "Button_Pay")) {
        pay->addClickEventListener([this](eng::Ref* sender) { payBtnCallBack(sender); });
        DialogLayout::setScore(pay, "BF_Price", GameConfig::getInstance()->getRelivePrice());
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
        if (BoardControl* board = getRunningBoard()) board->relive(false);
    });
}

void GameReliveDialog::payBtnCallBack(eng::Ref*)
{
    // Once paid, the offer is on its way out: a second tap must neither pay again nor, the
    // coins being gone now, open the coin store over it.
    if (m_paid) return;
    GameSoundManager::playButtonEffect();
    GameConfig* config = GameConfig::getInstance();
    const int price = config->getRelivePrice();
    if (price > config->getPropNum(PROP_COIN)) {
        // Too few coins: nothing is taken; said over the offer, then the coin store opens
        // over it.
        GameTipDialog::showNotEnoughCoins(this, kCoinStoreZ, [this] { getSceneFlow().openCoinStore(this, kCoinStoreZ); });
        return;
    }
    // Coins are only taken for a relive that can happen: with no board there is none. The
    // board saves the payment with the game it revives; a balance another window has spent
    // meanwhile, or a refused write, pays nothing.
    BoardControl* board = getRunningBoard();
    if (!board || !board->payForRelive(SaveAction().spendProp(PROP_COIN, price))) return;
    m_paid = true;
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

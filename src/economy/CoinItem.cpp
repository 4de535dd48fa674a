/*
 * Builds one store row, in a priced or a free form chosen by the pack's id, and handles taps on
 * its button. Entering the scene loads the layout and, for the free form, starts polling for a
 * ready video; leaving undoes both, while the pack data and the video request stay with the row. A
 * tap on the free form only hands over the request: the coins are paid later, when that request
 * calls payForVideo.
 */
#include "economy/CoinItem.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveAction.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/DialogLayout.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "economy/GameShopLayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "services/GameSoundManager.hpp"
#include "services/PlatformHelper.hpp"

#include <climits>
#include <cstdio>

namespace {

const eng::Size kInitialSize(437, 87);
const char* const kVideoStateKey = "CoinItem.updateVideoState";
constexpr float kVideoStateSeconds = 0.2f;
const char* const kVideoReady = "asset/ui_free_c1.png";
const char* const kVideoNotReady = "asset/ui_free_c3.png";
// "getcoins": a watched video pays its coins.
constexpr int kSoundVideoCoins = 19;

// The store this row is listed in (the nearest one above it), or null.
GameShopLayer* storeOf(const eng::Node* row)
{
    // Searched afresh on each call rather than remembered, so a row that has been taken out of its
    // store gets null instead of a stale pointer.
    for (eng::Node* node = row->getParent(); node; node = node->getParent()) {
        if (auto* store = dynamic_cast<GameShopLayer*>(node)) return store;
    }
    return nullptr;
}

} // namespace

CoinItem::CoinItem() : m_videoRequest([this] { payForVideo(); }) {}

CoinItem* CoinItem::createWithData(const StoreData& row)
{
    return eng::createAutoreleasedBy<CoinItem>([&row](CoinItem& item) { return item.initWithData(row); });
}

bool CoinItem::initWithData(const StoreData& row)
{
    if (!Layout::init()) return false;
    m_data = row;
    setContentSize(kInitialSize);
    setTouchEnabled(true);
    return true;
}

// The clone gets the same pack but no layout yet; it builds its own when it enters a scene.
eng::ui::Widget* CoinItem::createCloneInstance() { return createWithData(m_data); }

void CoinItem::onEnter()
{
    Layout::onEnter();
    // This one test picks the layout, the button name and the labels, so they must change
    // together. Pack 3 is priced and shows "asset/jb_3.png"; id 0 takes the video form.
    const bool priced = m_data.id >= 1;
    eng::Node* layout = eng::ui::LayoutLoader::createNode(priced ? "Store_CoinBar.csb" : "Store_CoinBar_Video.csb");
    // Without a layout the row keeps its initial size, has no button and starts no polling.
    if (!layout) return;
    addChild(layout);
    setContentSize(layout->getContentSize());
    m_button = DialogLayout::findButton(layout, priced ? "Button_Buy" : "Button_Video");
    if (m_button) m_button->addClickEventListener([this](eng::Ref* sender) { buyCoinCallfun(sender); });
    if (priced) {
        DialogLayout::setText(layout, "BF_Count", DialogLayout::decimal(m_data.count));
        DialogLayout::setText(layout, "BF_Bonus", DialogLayout::plusDecimal(m_data.bonus));
        DialogLayout::setText(m_button, "BF_Price", DialogLayout::dollars(m_data.price));
        char icon[32];
        std::snprintf(icon, sizeof icon, "asset/jb_%d.png", m_data.id);
        if (eng::Sprite* sprite = DialogLayout::findSprite(layout, "Sprite_Icon")) sprite->setTexture(icon);
    } else {
        if (auto* price = dynamic_cast<eng::LabelBMFont*>(layout->getChildByName("BF_Price"))) {
            price->setString(DialogLayout::decimal(m_data.count));
        }
        schedule([this](float dt) { updateVideoState(dt); }, kVideoStateSeconds, kVideoStateKey);
    }
}

void CoinItem::onExit()
{
    Layout::onExit();
    // onEnter always adds a new layout, so one left here would be doubled on the next entry.
    removeAllChildrenWithCleanup(true);
    unscheduleAllCallbacks();
    // The button went with the children just removed; updateVideoState and getButton rely on null
    // meaning there is none.
    m_button = nullptr;
}

void CoinItem::buyCoinCallfun(eng::Ref*)
{
    GameShopLayer* store = storeOf(this);
    // A closing store is still on screen while it slides out, so a tap can arrive then; it is
    // dropped before the click sounds. A row outside any store passes this check.
    if (store && store->isClosing()) return;
    GameSoundManager::playButtonEffect();
    // Packs sold for money need a payment provider, which this game does not have: it says
    // so over the store, replacing any notice shown.
    if (m_data.id > 0) {
        if (GameTipDialog* tip = GameTipDialog::getInstance()) tip->removeFromParent();
        if (store) store->addChild(GameTipDialog::createNotAvailable());
        return;
    }
    PlatformHelper* platform = PlatformHelper::getInstance();
    if (platform->isVideoReady()) {
        // Nothing is credited at this point, since showing a video does not mean it was watched.
        platform->showVideo(m_videoRequest);
        return;
    }
    if (GameTipDialog* tip = GameTipDialog::getInstance()) tip->removeFromParent();
    if (GameShopLayer* shop = GameShopLayer::getInstance()) shop->addChild(GameTipDialog::createVideoDefualt(1));
}

void CoinItem::updateVideoState(float)
{
    if (!m_button) return;
    const char* picture = PlatformHelper::getInstance()->isVideoReady() ? kVideoReady : kVideoNotReady;
    // Only the picture changes. The button stays enabled when no video is ready, so that a tap can
    // still bring up the notice.
    m_button->loadTextures(picture, picture, picture);
}

void CoinItem::payForVideo()
{
    // The coins and the day's count of videos are one save: no video pays twice, and none
    // counts without its coins.
    GameConfig* config = GameConfig::getInstance();
    // A refused save ends here, with no sound, no log line and no change to the list.
    if (!config->saveAction(
            SaveAction().addProp(PROP_COIN, m_data.count).countUp(StoreKey::kVideoTimes, INT_MAX))) {
        return;
    }
    // Read back after the save, so the number includes the video just paid for.
    const int watched = config->getGameUserDefaultIntForKey(StoreKey::kVideoTimes, 0);
    GameSoundManager::playSoundEffect(kSoundVideoCoins);
    eng::Log::write("video reward: %d coins; free videos watched today: %d of %d", m_data.count, watched,
                    GameShopLayer::kVideosPerDay);
    // The last free video of the day: the row goes (and this row with it; nothing of it is
    // used after this call).
    GameShopLayer* store = storeOf(this);
    // The store is null if the row has left it by the time the video ends; the coins are paid all
    // the same.
    if (store && watched >= GameShopLayer::kVideosPerDay) store->refreshItemList();
}

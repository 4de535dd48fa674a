/*
 * Turns one StoreData row into a shop offer that the player can tap to buy. Set-up only stores the
 * row and sizes the widget; the visible layout is loaded and filled from that row each time the
 * offer enters the scene, and torn down when it leaves. A tap on the buy button either spends
 * coins and adds props in one save, or leads through a tip dialog to the coin store.
 */
#include "economy/PropItem.hpp"

#include "data/GameConfig.hpp"
#include "data/SaveAction.hpp"
#include "data/Price.hpp"
#include "dialogs/DialogLayout.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/ShopLayout.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "flow/BoardControl.hpp"
#include "services/GameSoundManager.hpp"

namespace {

const eng::Size kRowSize(140, 220);
constexpr float kPulseSeconds = 0.4f;
constexpr float kPulseScale = 0.8f;
constexpr int kSoundBought = 20;

// Null for any other kind, in which case onEnter leaves the layout's own icon picture alone.
const char* propIcon(PropType kind)
{
    switch (kind) {
    case PROP_REFRESH: return "asset/dj_sx.png";
    case PROP_BOMB: return "asset/dj_zd.png";
    case PROP_SWITCH: return "asset/dj_gh.png";
    default: return nullptr;
    }
}

} // namespace

PropItem* PropItem::createWithData(const StoreData& row)
{
    return eng::createAutoreleasedBy<PropItem>([&row](PropItem& item) { return item.initWithData(row); });
}

bool PropItem::initWithData(const StoreData& row)
{
    if (!Layout::init()) return false;
    m_data = row;
    setContentSize(kRowSize);
    setTouchEnabled(true);
    return true;
}

// The clone takes just the row data; it builds its own layout when it enters the scene.
eng::ui::Widget* PropItem::createCloneInstance() { return createWithData(m_data); }

void PropItem::onEnter()
{
    Layout::onEnter();
    eng::Node* layout = eng::ui::LayoutLoader::createNode("Store_PropBar.csb");
    if (!layout) return;
    addChild(layout);
    eng::ui::Button* buy = DialogLayout::findButton(layout, "Button_Buy");
    if (buy) buy->addClickEventListener([this](eng::Ref* sender) { buyCoinCallfun(sender); });
    DialogLayout::setText(layout, "BF_Num", DialogLayout::decimal(m_data.count));
    DialogLayout::setText(buy, "BF_Price", DialogLayout::decimal(truncatePrice(m_data.price)));
    if (eng::Sprite* badge = DialogLayout::findSprite(layout, "Sp_BonusBg")) {
        // A zero bonus hides the badge. Otherwise it shrinks to 0.8 and grows back, one pulse
        // every 0.8 s.
        if (m_data.bonus != 0) {
            DialogLayout::setText(badge, "BF_Bonus", DialogLayout::decimal(m_data.bonus));
            badge->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::ScaleTo::create(kPulseSeconds, kPulseScale), eng::ScaleTo::create(kPulseSeconds, 1.0f)})));
        } else {
            badge->setVisible(false);
        }
    }
    if (const char* icon = propIcon(m_data.kind)) {
        if (eng::Sprite* sprite = DialogLayout::findSprite(layout, "Sprite_Icon")) sprite->setTexture(icon);
    }
}

void PropItem::onExit()
{
    Layout::onExit();
    // onEnter adds a fresh layout each time, so one left here would be doubled on the next entry.
    removeAllChildrenWithCleanup(true);
}

void PropItem::buyCoinCallfun(eng::Ref*)
{
    GameShopLayer* store = GameShopLayer::getInstance();
    // Taps during the store's closing are dropped before any sound or purchase. With no store open
    // the purchase itself still works.
    if (store && store->isClosing()) return;
    GameSoundManager::playButtonEffect();
    GameConfig* config = GameConfig::getInstance();
    // The same truncation as the price label, so the amount shown is the amount charged.
    const int price = truncatePrice(m_data.price);
    if (config->getPropNum(PROP_COIN) < price) {
        // Too few coins: said over the store; then the prop store slides out and the coin
        // store slides in on the board.
        if (store) {
            GameTipDialog::showNotEnoughCoins(store, 0, [store] {
                store->closeDialog([] {
                    // The board is looked up only when this callback runs, so one that has gone by
                    // then gives null and nothing opens.
                    if (BoardControl* board = getRunningBoard()) board->showPropStore(PROP_COIN);
                });
            });
        }
        return;
    }
    // The coins and the props are one save: a purchase is paid and delivered, or neither. A
    // balance another window has spent meanwhile refuses it.
    if (!config->saveAction(SaveAction().spendProp(PROP_COIN, price).addProp(m_data.kind, m_data.count + m_data.bonus))) {
        return;
    }
    GameSoundManager::playSoundEffect(kSoundBought);
    // Not a second purchase (nor, the coins spent, a trip to the coin store) from a double tap.
    ShopLayout::holdTapsAfterPurchase(this);
}

/*
 * Builds two kinds of store on one shared frame: initStore loads the layout, adds the coin counter
 * and wires the close button, then the coin or prop initialiser fills the same named list with
 * rows from GameConfig. The coin list can be rebuilt at any time from the saved video count, while
 * the prop list is filled once. The close button and the back key both end in closeCallfun, which
 * lets a store close only once.
 */
#include "economy/GameShopLayer.hpp"

#include "data/GameConfig.hpp"
#include "data/StoreKeys.hpp"
#include "dialogs/DialogLayout.hpp"
#include "economy/CoinBar.hpp"
#include "economy/CoinItem.hpp"
#include "economy/PropItem.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/ListView.hpp"
#include "services/GameSoundManager.hpp"

GameShopLayer* GameShopLayer::m_pInstance = nullptr;

namespace {

constexpr float kItemsMargin = 2.0f;
constexpr float kItemBgTurnSeconds = 2.0f;

struct PropHeader {
    PropType prop;
    const char* icon;
    const char* tips;
};
// A prop with no entry here keeps the icon and tips pictures that the layout file came with.
const PropHeader kPropHeaders[] = {
    {PROP_REFRESH, "asset/dj_sx.png", "asset/tips_2.png"},
    {PROP_BOMB, "asset/dj_zd.png", "asset/tips_3.png"},
    {PROP_SWITCH, "asset/dj_gh.png", "asset/tips_1.png"},
};

} // namespace

GameShopLayer* GameShopLayer::createCoinStore()
{
    return eng::createAutoreleasedBy<GameShopLayer>([](GameShopLayer& store) { return store.initCoinStore(); });
}

GameShopLayer* GameShopLayer::createPropStore(PropType prop)
{
    return eng::createAutoreleasedBy<GameShopLayer>([prop](GameShopLayer& store) { return store.initPropStore(prop); });
}

GameShopLayer* GameShopLayer::getInstance() { return m_pInstance; }

GameShopLayer::~GameShopLayer()
{
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool GameShopLayer::initStore(const std::string& layoutFile, StoreKind kind)
{
    if (!TipBaseLayer::init()) return false;
    // Set only after the base initialised, so a failure there leaves an earlier store reachable.
    // If the layout then fails to load, the destructor clears the pointer.
    m_pInstance = this;
    m_storeKind = kind;
    m_layout = DialogLayout::addCentred(this, layoutFile);
    if (!m_layout) return false;
    if (CoinBar* coins = CoinBar::create()) {
        if (eng::Node* marker = m_layout->findDescendantByName("Node_Pos")) coins->setPosition(marker->getPosition());
        m_layout->addChild(coins);
    }
    DialogLayout::onClick(m_layout, "Button_Close", [this](eng::Ref* sender) { closeCallfun(sender); });
    return true;
}

eng::ui::ListView* GameShopLayer::getItemList() const
{
    // Looked up by name on each call, so no pointer to the list is kept. The result is null before
    // the layout exists, or when the named node is not a ListView.
    return m_layout ? dynamic_cast<eng::ui::ListView*>(m_layout->findDescendantByName("ListView_Item")) : nullptr;
}

eng::ui::ListView* GameShopLayer::prepareItemList()
{
    eng::ui::ListView* list = getItemList();
    if (list) {
        list->setScrollBarEnabled(false);
        list->setItemsMargin(kItemsMargin);
    }
    return list;
}

bool GameShopLayer::initCoinStore()
{
    if (!initStore("Store_CoinUI.csb", STORE_COIN)) return false;
    prepareItemList();
    refreshItemList();
    return true;
}

bool GameShopLayer::initPropStore(PropType prop)
{
    if (!initStore("Store_PropUI.csb", STORE_PROP)) return false;
    if (eng::Sprite* rays = DialogLayout::findSprite(m_layout, "Sprite_ItemBg")) {
        // A full 360 degrees per 2 s step brings the picture back to its starting angle, so the
        // repeats join without a jump.
        rays->runAction(eng::RepeatForever::create(eng::RotateBy::create(kItemBgTurnSeconds, 360)));
    }
    for (const PropHeader& header : kPropHeaders) {
        if (header.prop != prop) continue;
        if (eng::Sprite* icon = DialogLayout::findSprite(m_layout, "Sprite_Icon")) icon->setTexture(header.icon);
        if (eng::Sprite* tips = DialogLayout::findSprite(m_layout, "tips_4")) tips->setTexture(header.tips);
    }
    if (eng::ui::ListView* list = prepareItemList()) {
        for (const StoreData& row : GameConfig::getInstance()->getPropDataListByType(prop)) {
            list->pushBackCustomItem(PropItem::createWithData(row));
        }
    }
    return true;
}

void GameShopLayer::refreshItemList()
{
    if (m_storeKind != STORE_COIN) return;
    eng::ui::ListView* list = getItemList();
    if (!list) return;
    // Emptied first, since a second call would otherwise append every pack again.
    list->removeAllItems();
    const int videosWatched = GameConfig::getInstance()->getGameUserDefaultIntForKey(StoreKey::kVideoTimes, 0);
    for (const StoreData& row : GameConfig::getInstance()->getCoinDataList()) {
        // Row 0 is the video offer. With 4 videos watched it is still listed; from 5 on it is
        // skipped and the other packs stay.
        if (videosWatched >= kVideosPerDay && row.id == 0) continue;
        list->pushBackCustomItem(CoinItem::createWithData(row));
    }
}

void GameShopLayer::closeCallfun(eng::Ref*)
{
    // A second tap or a back key during the slide-out stops here, so the sound and the closing do
    // not start twice.
    if (isClosing()) return;
    GameSoundManager::playCloseEffect();
    closeDialog(CloseListener());
}

void GameShopLayer::onBackKey() { closeCallfun(nullptr); }

/*
 * Shows the themes as a list that is rebuilt on each entry to the scene and torn down on each
 * exit; init only sets up what lasts longer, the instance pointer and the back key listener. On
 * entry the rows are created, laid out and marked, and then showItem starts a chain in which each
 * row schedules the next. Input is held until that chain has run its course. While the list is out
 * of the scene m_list is null, and the methods that use it return early.
 */
#include "economy/GameThemeLayer.hpp"

#include "data/GameConfig.hpp"
#include "dialogs/BackKey.hpp"
#include "dialogs/DialogLayout.hpp"
#include "economy/CoinBar.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/ThemeBar.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/EaseActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/EventListener.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/ListView.hpp"
#include "services/GameSoundManager.hpp"

#include <algorithm>

GameThemeLayer* GameThemeLayer::m_pInstance = nullptr;

namespace {

constexpr int kSoundOpen = 22;
constexpr float kItemsMargin = 1.0f;
// Entrance of the rows: the distance and duration of one slide, and the delay between the starts
// of neighbouring rows. As the delay is shorter than the slide, several rows move at once.
constexpr float kSlideDistance = 445.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kNextRowDelay = 0.1f;

} // namespace

GameThemeLayer* GameThemeLayer::create() { return eng::createAutoreleased<GameThemeLayer>(); }

GameThemeLayer* GameThemeLayer::getInstance() { return m_pInstance; }

GameThemeLayer::~GameThemeLayer()
{
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool GameThemeLayer::init()
{
    // The backdrop's own touch listener claims and swallows every touch (onTouchBegan below).
    if (!GameDefaultBg::init(true)) return false;
    m_pInstance = this;
    eng::Director& director = eng::Director::getInstance();
    setContentSize(director.getWinSize());
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event* event) {
        if (key != eng::KeyCode::KEY_BACK) return;
        // Stopped before anything else, so the key goes no further whether a dialog over the list
        // takes it or the list closes.
        event->stopPropagation();
        if (!BackKey::giveToScreenOver(this)) closeList();
    };
    // Scene graph priority ties the listener to this node, which is why the lambda may capture
    // this.
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

bool GameThemeLayer::onTouchBegan(eng::Touch*, eng::Event*) { return true; }

void GameThemeLayer::onEnter()
{
    GameDefaultBg::onEnter();
    GameSoundManager::playSoundEffect(kSoundOpen);
    const eng::Size win = eng::Director::getInstance().getWinSize();
    addChild(GameDefaultBg::create(true), -1);
    // Shares z-order -1 with the backdrop and is added after it, so it is drawn over the backdrop
    // but under the layout. Only its width is stretched: a 640 wide picture in a 720 wide window
    // gets a scale of 1.125.
    if (eng::Sprite* strip = eng::Sprite::create("bg/bj_0_0.png")) {
        strip->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE_BOTTOM);
        strip->setPosition(win.width / 2, 0);
        strip->setScaleX(win.width / strip->getContentSize().width);
        addChild(strip, -1);
    }

    eng::Node* layout = eng::ui::LayoutLoader::createNode("ThemeUI.csb");
    if (!layout) return;
    layout->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    layout->setPosition(win.width / 2, win.height / 2);
    addChild(layout);
    DialogLayout::onClick(layout, "Button_Close", [this](eng::Ref*) { closeList(); });
    // The balance, as the stores show it: what the themes can be bought with.
    if (CoinBar* coins = CoinBar::create()) {
        if (eng::Node* marker = layout->getChildByName("Node_Pos")) coins->setPosition(marker->getPosition());
        layout->addChild(coins);
    }

    m_list = dynamic_cast<eng::ui::ListView*>(layout->findDescendantByName("ListView_Theme"));
    if (!m_list) return;
    m_list->setScrollBarEnabled(false);
    m_list->setItemsMargin(kItemsMargin);
    for (const ThemeData& row : GameConfig::getInstance()->getThemeDataList()) {
        m_list->pushBackCustomItem(ThemeBar::createWithData(row));
    }
    // The rows need their final positions now, because showItem reads each row's position as the
    // target of its slide.
    m_list->forceDoLayout();
    refreshList();
    showItem(0);
    // The rows take no tap before the last of them has arrived.
    const float rows = static_cast<float>(m_list->getItemCount());
    // The last row starts (rows - 1) * 0.1 s after the first and slides for 0.5 s: 5 rows take 0.4
    // + 0.5 = 0.9 s. An empty list counts as 0, and the hold is never shorter than
    // kArrivalSeconds.
    holdInputBelow(std::max(kArrivalSeconds, rows > 0 ? (rows - 1) * kNextRowDelay + kSlideSeconds : 0.0f));
}

void GameThemeLayer::onExit()
{
    GameDefaultBg::onExit();
    // The list is destroyed with the children below, so the pointer is dropped first. Removing
    // every child also keeps a later onEnter from building a second set over the old one.
    m_list = nullptr;
    removeAllChildrenWithCleanup(true);
}

void GameThemeLayer::showItem(int index)
{
    // An index equal to the row count ends the chain here, and an empty list ends it on the first
    // call.
    if (!m_list || index < 0 || static_cast<std::size_t>(index) >= m_list->getItemCount()) return;
    eng::ui::Widget* row = m_list->getItem(static_cast<std::size_t>(index));
    const eng::Vec2 laidOut = row->getPosition();
    // The laid-out position is saved before the row is moved, so a row laid out at x = 0 starts at
    // -445 and comes to rest at 0 again.
    row->setPosition(laidOut.x - kSlideDistance, laidOut.y);
    row->runAction(eng::Spawn::create({eng::EaseBackOut::create(eng::MoveTo::create(kSlideSeconds, laidOut)),
                                       eng::FadeIn::create(kSlideSeconds)}));
    // The delay runs on the layer, not on the row, so the next row starts while this one is still
    // sliding.
    runAction(eng::Sequence::create(
        {eng::DelayTime::create(kNextRowDelay), eng::CallFunc::create([this, index] { showItem(index + 1); })}));
}

void GameThemeLayer::refreshList()
{
    if (!m_list) return;
    const ThemeType current = GameConfig::getInstance()->getCurrentThemeType();
    for (eng::ui::Widget* item : m_list->getItems()) {
        auto* row = dynamic_cast<ThemeBar*>(item);
        // Rows not bought yet are left as they are. Among the bought ones, the theme in use is
        // selected and the others are deselected in the same pass.
        if (row && row->isBuy()) row->setSelect(row->getData().type == current);
    }
}

void GameThemeLayer::buyCoin() { addChild(GameShopLayer::createCoinStore()); }

void GameThemeLayer::closeList()
{
    GameSoundManager::playCloseEffect();
    // Comes last because removal can destroy this layer, so no member may be used after it.
    removeFromParent();
}

/*
 * Keeps a label in step with the saved coin balance through two routes that both end in update: a
 * keyed repeating schedule started in init, and a counter listener held only between onEnter and
 * onExit. Amounts held back are subtracted on display alone; the balance itself is never written
 * here.
 */
#include "economy/CoinBar.hpp"

#include "data/GameConfig.hpp"
#include "dialogs/DialogLayout.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/ui/LayoutLoader.hpp"

#include <algorithm>

const char* const CoinBar::kRefreshKey = "CoinBar.refresh";

namespace {
constexpr float kRefreshSeconds = 1.0f;
}

CoinBar* CoinBar::create() { return eng::createAutoreleased<CoinBar>(); }

CoinBar::~CoinBar()
{
    unschedule(kRefreshKey);
    removeAllChildrenWithCleanup(true);
}

bool CoinBar::init()
{
    if (!Node::init()) return false;
    if (eng::Node* layout = eng::ui::LayoutLoader::createNode("CoinBar.csb")) {
        layout->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        addChild(layout);
        m_coinLabel = dynamic_cast<eng::LabelBMFont*>(layout->findDescendantByName("BF_Coin"));
    }
    update(0.0f);
    schedule([this](float dt) { update(dt); }, kRefreshSeconds, kRefreshKey);
    return true;
}

void CoinBar::onEnter()
{
    Node::onEnter();
    // Entering again while an id is held would register a second listener and lose the first one's
    // id.
    if (m_propListener) return;
    m_propListener = GameConfig::getInstance()->addPropListener([this](PropType kind) {
        if (kind == PROP_COIN) update(0.0f);
    });
}

void CoinBar::onExit()
{
    Node::onExit();
    // The callback captures this bar, so it must not outlive the bar's time in the scene.
    if (m_propListener) GameConfig::getInstance()->removePropListener(m_propListener);
    m_propListener = 0;
}

void CoinBar::holdBack(int coins)
{
    m_heldBack = std::max(0, coins);
    update(0.0f);
}

void CoinBar::update(float)
{
    if (!m_coinLabel) return;
    const int balance = GameConfig::getInstance()->getPropNum(PROP_COIN);
    // With 500 coins and 200 held back the label reads 300; with 120 and 200 it reads 0.
    m_coinLabel->setString(DialogLayout::decimal(std::max(0, balance - m_heldBack)));
}

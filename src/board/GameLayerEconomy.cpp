// The board's ways into the economy: the stores opened over it, and the re-skin when the player
// picks another theme.
#include "board/GameLayer.hpp"

#include "data/GameConfig.hpp"
#include "economy/GameShopLayer.hpp"
#include "engine/anim/Armature.hpp"

namespace {
constexpr int kStoreZ = 999;
}

void GameLayer::showPropStore(PropType prop)
{
    GameShopLayer* store = prop == PROP_COIN ? GameShopLayer::createCoinStore() : GameShopLayer::createPropStore(prop);
    if (store) addChild(store, kStoreZ);
}

void GameLayer::changeTheme()
{
    if (!m_boardNode) return;
    const ThemeType theme = GameConfig::getInstance()->getCurrentThemeType();
    // Every cube drawn on the board node: those on the cells, those of the tray's pieces and
    // their shades, and those of a line still exploding.
    std::vector<eng::Node*> pending(m_boardNode->getChildren().begin(), m_boardNode->getChildren().end());
    while (!pending.empty()) {
        eng::Node* node = pending.back();
        pending.pop_back();
        if (!node) continue;
        if (auto* cube = dynamic_cast<Cube*>(node)) {
            cube->changeImage(theme);
            continue;
        }
        pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
    }
    // The explosions' set must be in the store before the pool shows it.
    loadCubeBombAnim(theme);
    for (eng::Armature* anim : m_bombAnims) anim->init(getCubeBombAnim(theme));
}

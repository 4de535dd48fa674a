#pragma once

#include "engine/scene/Node.hpp"

namespace eng {
class LabelBMFont;
}

// The coin counter of the stores: the layout "CoinBar.csb" (a pill with a coin) whose label
// "BF_Coin" shows the balance. It reads the balance once a second, and at once whenever the
// coins change while it is in the scene, so a purchase shows what is left straight away.
// A screen that credits coins before it presents them (the wheel pays its prize as the turn
// starts) holds them back from the bar until they are presented.
class CoinBar : public eng::Node {
public:
    static CoinBar* create();
    ~CoinBar() override;
    // Loads the layout centred on the node and starts the once-a-second refresh.
    bool init() override;

    // The refresh: shows the balance ("%d") less the coins held back, never below 0, in the
    // label, if the layout has one.
    void update(float dt) override;
    // Coins of the balance the bar does not show yet (0 shows the whole balance), at once.
    void holdBack(int coins);
    int getHeldBack() const { return m_heldBack; }
    // Follows the coin counter while in the scene.
    void onEnter() override;
    void onExit() override;

    // The balance label (a child of the layout), or null.
    eng::LabelBMFont* getCoinLabel() const { return m_coinLabel; }

    // The key of the refresh's schedule.
    static const char* const kRefreshKey;

private:
    eng::LabelBMFont* m_coinLabel = nullptr;
    int m_heldBack = 0;
    // The id of its listener on GameConfig's counters, 0 while it has none.
    int m_propListener = 0;
};

#pragma once

#include "engine/scene/Node.hpp"

namespace eng {
class LabelBMFont;
}

// The coin counter of the stores: the layout "CoinBar.csb" (a pill with a coin) whose label
// "BF_Coin" shows the balance. It is not told of purchases: it reads the balance once a second,
// so it catches up within a second of any change.
class CoinBar : public eng::Node {
public:
    static CoinBar* create();
    ~CoinBar() override;
    // Loads the layout centred on the node and starts the once-a-second refresh.
    bool init() override;

    // The refresh: shows the balance ("%d") in the label, if the layout has one.
    void update(float dt) override;

    // The balance label (a child of the layout), or null.
    eng::LabelBMFont* getCoinLabel() const { return m_coinLabel; }

    // The key of the refresh's schedule.
    static const char* const kRefreshKey;

private:
    eng::LabelBMFont* m_coinLabel = nullptr;
};

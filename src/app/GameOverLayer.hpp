#pragma once

#include "dialogs/GameDefaultBg.hpp"

namespace eng {
class Scene;
}

// The game-over menu: the final score and the best score on the menu backdrop, the coins the
// game paid (one per 100 points, paid when the game ended: the menu pays nothing), a new game,
// and the same settings, spin, store and theme buttons as the start menu. Opened from the
// game-over dialog's menu button; the back key leads to the start menu.
class GameOverLayer : public GameDefaultBg {
public:
    // A new scene holding one game-over menu for that final score and the coins the game paid
    // (-1: what the score pays).
    static eng::Scene* createScene(int finalScore, int coinsPaid = -1);
    // The menu alone (autoreleased), or null when it cannot be initialised.
    static GameOverLayer* create(int finalScore, int coinsPaid = -1);

    using GameDefaultBg::init;
    // The backdrop with the title picture (every touch swallowed), the score kept, and a
    // keyboard listener for the back key.
    virtual bool initWithScore(int finalScore, int coinsPaid = -1);
    // Builds the menu (see the steps in the source) and shows the coins with their shower.
    void onEnter() override;
    // Removes every child with cleanup.
    void onExit() override;

    // The back key: a screen open over the menu gets it; otherwise the start menu replaces
    // this one (0.5 s fade).
    void backKeyCallBack();

    int getFinalScore() const { return m_finalScore; }
    int getCoinsPaid() const { return m_coinsPaid; }

private:
    int m_finalScore = 0;
    int m_coinsPaid = 0;
};

#pragma once

#include "dialogs/GameDefaultBg.hpp"

namespace eng {
class Scene;
}

// The game-over menu: the final score and the best score on the menu backdrop, the coins the
// score earns (one per 100 points, credited when the menu enters), a new game, and the same
// settings, spin, store and theme buttons as the start menu. Opened from the game-over
// dialog's menu button; the back key leads to the start menu.
class GameOverLayer : public GameDefaultBg {
public:
    // A new scene holding one game-over menu for that final score.
    static eng::Scene* createScene(int finalScore);
    // The menu alone (autoreleased), or null when it cannot be initialised.
    static GameOverLayer* create(int finalScore);

    using GameDefaultBg::init;
    // The backdrop with the title picture (every touch swallowed), the score kept, and a
    // keyboard listener for the back key.
    virtual bool initWithScore(int finalScore);
    // Builds the menu (see the steps in the source) and credits finalScore / 100 coins.
    void onEnter() override;
    // Removes every child with cleanup.
    void onExit() override;

    // The back key: a screen open over the menu gets it; otherwise the start menu replaces
    // this one (0.5 s fade).
    void backKeyCallBack();

    int getFinalScore() const { return m_finalScore; }
    // The coins a final score earns: score / 100, truncated toward zero.
    static int coinsForScore(int finalScore);

private:
    int m_finalScore = 0;
};

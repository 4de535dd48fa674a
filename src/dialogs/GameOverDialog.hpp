#pragma once

#include "dialogs/TipBaseLayer.hpp"

namespace eng {
class Ref;
}

// The end of a game: the final score, the best score and the coins the game paid as it ended,
// and two ways out, the replay button, which starts a new game on the same board, and the menu
// button, which leaves the board for the game-over menu with this score (the menu shows the
// coins and pays nothing more). Requests an interstitial advert each time it enters the scene.
class GameOverDialog : public TipBaseLayer {
public:
    // The dialog for that final score and the coins the game paid (autoreleased), or null when
    // its layout cannot be loaded. The board adds it at z-order 999, once it has paid them.
    static GameOverDialog* create(int score, int coinsPaid = 0);

    using TipBaseLayer::init;
    // Builds "OverUI.csb" at the window centre, slides it in, shows the score, the best score
    // ("Best_Score") and the coins paid, and connects "Button_Video" to replayBtnCallBack and
    // "Button_Menu" to menuBtnCallBack.
    virtual bool init(int score, int coinsPaid);

    void onEnter() override;

    // The click, then the dialog slides out and the board (if there is one) starts again.
    void replayBtnCallBack(eng::Ref* sender);
    // The click, then the dialog slides out and the game-over menu for the final score fades
    // in (it shows the coins paid).
    void menuBtnCallBack(eng::Ref* sender);

    int getScore() const { return m_score; }
    int getCoinsPaid() const { return m_coinsPaid; }

private:
    int m_score = 0;
    int m_coinsPaid = 0;
};

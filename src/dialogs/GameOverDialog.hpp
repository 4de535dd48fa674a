#pragma once

#include "dialogs/TipBaseLayer.hpp"

namespace eng {
class Ref;
}

// The end of a game: the final score and two ways out, the replay button, which starts a new
// game on the same board, and the menu button, which leaves the board for the game-over menu
// with this score. Requests an interstitial advert each time it enters the scene.
class GameOverDialog : public TipBaseLayer {
public:
    // The dialog for that final score (autoreleased), or null when its layout cannot be
    // loaded. The board adds it at z-order 999.
    static GameOverDialog* create(int score);

    using TipBaseLayer::init;
    // Builds "OverUI.csb" at the window centre, slides it in, shows the score and connects
    // "Button_Video" to replayBtnCallBack and "Button_Menu" to menuBtnCallBack.
    virtual bool init(int score);

    void onEnter() override;

    // The click, then the dialog slides out and the board (if there is one) starts again.
    void replayBtnCallBack(eng::Ref* sender);
    // The click, then the dialog slides out and the game-over menu for the final score fades
    // in (it pays the score's coins).
    void menuBtnCallBack(eng::Ref* sender);

    int getScore() const { return m_score; }

private:
    int m_score = 0;
};

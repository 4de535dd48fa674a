#pragma once

#include "engine/events/EventListener.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/LayerColor.hpp"
#include "flow/PlayHold.hpp"

// The full-window backdrop behind menu-like screens: the menu background picture, optionally
// the title picture, and a touch listener that claims and swallows every touch so nothing
// drawn beneath receives one.
//
// A screen built on it opens at once over another, without an entrance of its own, often under
// the finger that opened it: for kArrivalSeconds after it enters, nothing on it takes a tap
// (the second tap of a double tap lands on the backdrop). A screen with an entrance that lasts
// longer holds its taps for that entrance (Node::holdInputBelow) once it has built itself. A
// scene's own layer (the game-over menu) arrives with the scene change instead.
class GameDefaultBg : public eng::LayerColor {
public:
    static constexpr float kArrivalSeconds = 0.3f;

    static GameDefaultBg* create(bool showLogo = true);
    using eng::LayerColor::init;
    virtual bool init(bool showLogo);

    // Claims every touch.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);

    // A screen that pauses the play: from entering the scene as a child of the board layer to
    // leaving it, the board's timers and actions wait (the theme list opened from the pause
    // dialog keeps the game paused as the dialog did). Set before the screen enters.
    void setPausesPlay(bool pauses) { m_pausesPlay = pauses; }
    void onEnter() override;
    void onExit() override;

private:
    bool m_pausesPlay = false;
    PlayHold m_playHold;
};

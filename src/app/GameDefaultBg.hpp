#pragma once

#include "engine/events/EventListener.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/LayerColor.hpp"

// The full-window backdrop behind menu-like screens: the menu background picture, optionally
// the title picture, and a touch listener that claims and swallows every touch so nothing
// drawn beneath receives one.
class GameDefaultBg : public eng::LayerColor {
public:
    static GameDefaultBg* create(bool showLogo = true);
    using eng::LayerColor::init;
    virtual bool init(bool showLogo);

    // Claims every touch.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
};

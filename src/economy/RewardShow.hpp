#pragma once

#include "engine/events/EventListener.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/LayerColor.hpp"

// The presentation of a lucky-spin prize over the wheel: a dark veil, a turning burst of light,
// the reward animation, drifting light spots, and the prize's picture with its count. The prize
// is the profile's already (the wheel credits it when the turn begins), so closing it (a tap
// anywhere, which it swallows, fades it out) changes nothing. The wheel adds it as its child
// when a turn stops.
class RewardShow : public eng::LayerColor {
public:
    // The presentation of the prize of that wheel slot (autoreleased), or null.
    static RewardShow* create(int slot);

    RewardShow() = default;

    using eng::LayerColor::init;
    // Window-sized, colour (10, 10, 10) fading to opacity 150 over 0.3 s, claiming every touch.
    virtual bool init(int slot);

    // Builds the presentation and plays the reward sound.
    void onEnter() override;
    // Removes every child.
    void onExit() override;

    // Claims every touch.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    // Closes the presentation: it fades out over 0.3 s, still claiming every touch, and then
    // removes itself. Further taps meanwhile do nothing.
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

    // The wheel slot whose prize is shown.
    int getSlot() const { return m_slot; }

private:
    int m_slot = 0;
    bool m_closing = false;
};

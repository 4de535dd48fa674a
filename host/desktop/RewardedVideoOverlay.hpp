#pragma once

#include "engine/scene/LayerColor.hpp"

#include <functional>

namespace eng {
class LabelBMFont;
}

// The stand-in's "rewarded video": a dark full-window layer with a title and a countdown of
// whole seconds (3, 2, 1 for a 3 s video) that swallows every touch while it plays. When the
// time is up it leaves its parent and runs its finished callback, once.
class RewardedVideoOverlay : public eng::LayerColor {
public:
    using Finished = std::function<void()>;

    // A video of `seconds` (at least one frame) that calls `onFinished` when it has played.
    static RewardedVideoOverlay* create(float seconds, Finished onFinished);

    using eng::LayerColor::init;
    virtual bool init(float seconds, Finished onFinished);

    // The number the countdown shows now.
    int getSecondsShown() const { return m_shown; }

private:
    void show(int secondsLeft);
    void finish();

    Finished m_onFinished;
    eng::LabelBMFont* m_countdown = nullptr;
    int m_shown = 0;
};

#pragma once

#include "engine/scene/LayerColor.hpp"

#include <functional>

// The stand-in's interstitial advert: a full-window card that swallows every touch and key. A
// tap (a touch that ends), the back key or `seconds` of game time closes it: it leaves its
// parent and runs its closed callback, once.
class InterstitialOverlay : public eng::LayerColor {
public:
    using Closed = std::function<void()>;

    static InterstitialOverlay* create(float seconds, Closed onClosed);

    using eng::LayerColor::init;
    virtual bool init(float seconds, Closed onClosed);

    // Leaves the parent and runs the closed callback (nothing the second time).
    void close();

private:
    Closed m_onClosed;
    bool m_closed = false;
};

/*
 * Plays a fake video as a single action sequence that shows a number, waits, and repeats down to
 * 1, then calls finish(). The touch and key listeners only absorb input, so the sequence alone
 * decides when the overlay leaves its parent and reports to its owner.
 */
#include "desktop/RewardedVideoOverlay.hpp"

#include "desktop/HostOverlayText.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

RewardedVideoOverlay* RewardedVideoOverlay::create(float seconds, Finished onFinished)
{
    return eng::createAutoreleased<RewardedVideoOverlay>(seconds, std::move(onFinished));
}

bool RewardedVideoOverlay::init(float seconds, Finished onFinished)
{
    if (!initWithColor(eng::Color4B(10, 12, 26, 240))) return false;
    m_onFinished = std::move(onFinished);
    eng::Director& director = eng::Director::getInstance();
    eng::Size win = director.getWinSize();

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    // The video plays to its end: keys, the back key too, neither skip it nor reach the game.
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [](eng::KeyCode, eng::Event* event) { event->stopPropagation(); };
    keys->onKeyReleased = [](eng::KeyCode, eng::Event* event) { event->stopPropagation(); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // The "screen" of the video.
    const float screenW = 560, screenH = 340;
    eng::LayerColor* screen = eng::LayerColor::create(eng::Color4B(34, 40, 78, 255), screenW, screenH);
    screen->setPosition((win.width - screenW) * 0.5f, (win.height - screenH) * 0.5f);
    addChild(screen);
    HostOverlayText::add(this, "Rewarded video", HostOverlayText::kTextFont, win.width * 0.5f,
                         win.height * 0.5f + screenH * 0.5f + 40, 1.2f);
    // Starts empty and is filled by show(); the pointer is null when the label could not be made.
    m_countdown = HostOverlayText::add(this, "", HostOverlayText::kDigitFont, win.width * 0.5f, win.height * 0.5f, 2.4f);
    HostOverlayText::add(this, "Your reward comes when it ends", HostOverlayText::kTextFont, win.width * 0.5f,
                         win.height * 0.5f - screenH * 0.5f - 40, 0.85f);

    // One number per whole second; the last step ends the video at exactly `seconds`.
    const int whole = std::max(1, static_cast<int>(std::ceil(seconds - 1e-4f)));
    // The time is shared evenly between the numbers, so 2.5 s with three numbers holds each for
    // about 0.83 s. A zero or negative length is raised to 1/60 s.
    const float step = std::max(seconds, 1.0f / 60.0f) / static_cast<float>(whole);
    std::vector<eng::FiniteTimeAction*> steps;
    // For 3 s this gives: show 3, wait 1 s, show 2, wait 1 s, show 1, wait 1 s, and then the
    // closing step.
    for (int left = whole; left >= 1; --left) {
        steps.push_back(eng::CallFunc::create([this, left] { show(left); }));
        steps.push_back(eng::DelayTime::create(step));
    }
    steps.push_back(eng::CallFunc::create([this] { finish(); }));
    runAction(eng::Sequence::create(steps));
    // Fills in the first number right away instead of relying on when the sequence takes its first
    // step.
    show(whole);
    return true;
}

void RewardedVideoOverlay::show(int secondsLeft)
{
    m_shown = secondsLeft;
    // Without a label the countdown still runs and only the number is missing.
    if (m_countdown) m_countdown->setString(std::to_string(secondsLeft));
}

void RewardedVideoOverlay::finish()
{
    // Holds the overlay until the end of the method, since removal and the callback may both
    // release references to it.
    eng::RefPtr<RewardedVideoOverlay> keep(this);
    Finished onFinished = std::move(m_onFinished);
    m_onFinished = nullptr;
    // Removed before the callback runs, so the owner is told only once the overlay is off its
    // parent.
    removeFromParentAndCleanup(true);
    if (onFinished) onFinished();
}

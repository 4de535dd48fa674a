/*
 * Builds the advert card and leads three triggers, a lifted finger, the back key and a timer, into
 * the same close(). Whichever comes first takes the overlay off its parent and runs the callback;
 * a later one finds the closed flag set and does nothing.
 */
#include "desktop/InterstitialOverlay.hpp"

#include "desktop/HostOverlayText.hpp"
#include "engine/actions/CompositeActions.hpp"
#include "engine/actions/InstantActions.hpp"
#include "engine/actions/IntervalActions.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Director.hpp"

#include <utility>

InterstitialOverlay* InterstitialOverlay::create(float seconds, Closed onClosed)
{
    return eng::createAutoreleased<InterstitialOverlay>(seconds, std::move(onClosed));
}

bool InterstitialOverlay::init(float seconds, Closed onClosed)
{
    if (!initWithColor(eng::Color4B(16, 16, 24, 230))) return false;
    m_onClosed = std::move(onClosed);
    eng::Director& director = eng::Director::getInstance();
    eng::Size win = director.getWinSize();

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claims the touch wherever it lands; without the claim the listener would not receive the end
    // event that closes the advert.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { close(); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    // As on a phone, the back key dismisses the advert and goes no further: the game under it
    // does not see it.
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::KeyCode key, eng::Event* event) {
        // Stopped for every key, before the test for the back key, so other keys are held back too
        // although they close nothing.
        event->stopPropagation();
        if (key == eng::KeyCode::KEY_BACK) close();
    };
    keys->onKeyReleased = [](eng::KeyCode, eng::Event* event) { event->stopPropagation(); };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    const float cardW = 500, cardH = 660;
    // Centres the card: a window 640 wide gives left = (640 - 500) / 2 = 70. The band and the
    // texts are placed from the same values because they are children of the overlay, not of the
    // card.
    const float left = (win.width - cardW) * 0.5f, bottom = (win.height - cardH) * 0.5f;
    eng::LayerColor* card = eng::LayerColor::create(eng::Color4B(70, 54, 120, 255), cardW, cardH);
    card->setPosition(left, bottom);
    addChild(card);
    eng::LayerColor* band = eng::LayerColor::create(eng::Color4B(238, 170, 60, 255), cardW, 90);
    band->setPosition(left, bottom + cardH - 90);
    addChild(band);
    HostOverlayText::add(this, "Advertisement", HostOverlayText::kTextFont, win.width * 0.5f, bottom + cardH - 45, 1.2f);
    HostOverlayText::add(this, "Your game\ncontinues after\nthis message", HostOverlayText::kTextFont, win.width * 0.5f,
                         win.height * 0.5f + 20, 1.1f);
    HostOverlayText::add(this, "Tap anywhere to close", HostOverlayText::kTextFont, win.width * 0.5f, bottom + 50, 0.9f);

    runAction(eng::Sequence::create({eng::DelayTime::create(seconds), eng::CallFunc::create([this] { close(); })}));
    return true;
}

void InterstitialOverlay::close()
{
    if (m_closed) return;
    m_closed = true;
    // Leaving the parent and the callback, which may drop the owner's reference, could otherwise
    // destroy this object while close() is still running.
    eng::RefPtr<InterstitialOverlay> keep(this);
    // Moved to a local so that the member is already empty when the callback runs.
    Closed onClosed = std::move(m_onClosed);
    m_onClosed = nullptr;
    removeFromParentAndCleanup(true);
    if (onClosed) onClosed();
}

/*
 * Builds a strip at the window's bottom left corner, as wide as the window, whose touch listener
 * swallows what lands on it.
 */
#include "desktop/BannerStrip.hpp"

#include "desktop/HostOverlayText.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/events/Touch.hpp"
#include "engine/scene/Director.hpp"

BannerStrip* BannerStrip::create(float height) { return eng::createAutoreleased<BannerStrip>(height); }

bool BannerStrip::init(float height)
{
    eng::Director& director = eng::Director::getInstance();
    eng::Size win = director.getWinSize();
    if (!initWithColor(eng::Color4B(36, 40, 58, 235), win.width, height)) return false;
    setPosition(0, 0);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The strip takes the touches on itself only.
    listener->claimsTouchAt = [this](const eng::Vec2& point) {
        const eng::Size& size = getContentSize();
        return eng::Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(point));
    };
    listener->onTouchBegan = [listener](eng::Touch* touch, eng::Event*) {
        // Answering false leaves the touch to the listeners beneath; the same test serves both
        // callbacks, so they cannot disagree.
        return listener->claimsTouchAt(touch->getLocation());
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    // Centred on the strip; heights from 50 up get the larger text, so a 60-point strip uses scale
    // 0.85.
    HostOverlayText::add(this, "Banner advert", HostOverlayText::kTextFont, win.width * 0.5f, height * 0.5f,
                         height >= 50 ? 0.85f : 0.65f);
    return true;
}

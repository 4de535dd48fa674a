/*
 * Creates listeners that are already autoreleased, so one that nobody retains, as the dispatcher
 * does on registration, will not last.
 */
#include "engine/events/EventListener.hpp"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

} // namespace eng

/*
 * Makes autoreleased layers that take the director's window size when init runs.
 */
#include "engine/scene/Layer.hpp"

#include "engine/scene/Director.hpp"

namespace eng {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init()
{
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace eng

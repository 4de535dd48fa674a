/*
 * Builds autoreleased scenes that take the director's window size when init runs.
 */
#include "engine/scene/Scene.hpp"

#include "engine/scene/Director.hpp"

namespace eng {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init()
{
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

} // namespace eng

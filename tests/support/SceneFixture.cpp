/*
 * Adds an empty running scene after the engine setup, which would otherwise shut the director down
 * again.
 */
#include "support/SceneFixture.hpp"

#include "engine/scene/Scene.hpp"

namespace testing_support {

void SceneFixture::SetUp()
{
    EngineFixture::SetUp();
    scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
}

} // namespace testing_support

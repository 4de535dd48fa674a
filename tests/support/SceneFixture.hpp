#pragma once

#include "support/EngineFixture.hpp"

namespace eng {
class Scene;
}

namespace testing_support {

// A fresh engine (EngineFixture) running one empty scene, for tests of nodes in the scene.
class SceneFixture : public EngineFixture {
protected:
    void SetUp() override;

    // The running scene (owned by the director).
    eng::Scene* scene = nullptr;
};

} // namespace testing_support

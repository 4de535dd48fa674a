#pragma once

#include "engine/scene/Director.hpp"

#include <gtest/gtest.h>

namespace testing_support {

// One frame of the game clock.
constexpr float kFrame = 1.0f / 60.0f;

// Advances the director by whole frames.
void tickFrames(int frames);
// Advances by the frames that cover `seconds` (rounded up).
void tickSeconds(float seconds);

// A fresh engine for each test: no scene, no view, design resolution 640 x 960, the content
// root of the build with the game's search paths, the shared generator seeded with 1, and
// everything torn down afterwards.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace testing_support

/*
 * Resets the director singleton around each test and moves its clock in fixed steps of a sixtieth
 * of a second, so waits are counted in frames and not in real time.
 */
#include "support/EngineFixture.hpp"

#include "engine/base/FileUtils.hpp"
#include "engine/base/Random.hpp"
#include "engine/render/View.hpp"

#include <cmath>

namespace testing_support {

void tickFrames(int frames)
{
    for (int i = 0; i < frames; ++i) eng::Director::getInstance().tick(kFrame);
}

void tickSeconds(float seconds)
{
    // The small subtraction absorbs float rounding: half a second is 30 frames, and a quotient of
    // 30.00001 would otherwise become 31.
    tickFrames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)));
}

void EngineFixture::SetUp()
{
    eng::Director& director = eng::Director::getInstance();
    director.shutdown();
    director.setView(nullptr);
    director.setDesignResolutionSize(640, 960, eng::ResolutionPolicy::FIXED_HEIGHT);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(GLINTWORK_TEST_CONTENT);
    // Cleared before adding, so paths do not pile up from test to test.
    files.resetSearchPaths();
    files.addSearchPath("res");
    files.addSearchPath("res/ui");
    // Every test starts from the same draws (the deal of a board a test runs, for one).
    eng::Random::seed(1);
}

void EngineFixture::TearDown()
{
    eng::Director& director = eng::Director::getInstance();
    director.shutdown();
    director.setView(nullptr);
}

} // namespace testing_support

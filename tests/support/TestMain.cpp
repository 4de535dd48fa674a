#include "data/SaveQueue.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests listen to the log themselves; keep the terminal readable.
    eng::Log::setEchoToStderr(false);
    // Each save lands before the call that makes it returns, however loaded the machine, so
    // that tests can look at the disk right after an action. The tests of the game thread's
    // wait set the game's own limit where they measure it.
    SaveQueue::setWaitLimit(60.0);
    return RUN_ALL_TESTS();
}

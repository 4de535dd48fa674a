#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests listen to the log themselves; keep the terminal readable.
    eng::Log::setEchoToStderr(false);
    return RUN_ALL_TESTS();
}

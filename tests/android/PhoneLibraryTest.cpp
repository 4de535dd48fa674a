// The game library loaded as the activity's process loads it: this program links the library
// and nothing else of the game, so everything it calls is the library's own. (CTest runs it
// with every symbol bound at load, as a missing one would fail on the device.)

#include "jni/JniHostActivity.hpp"
#include "services/PlatformHelper.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PhoneLibrary, LoadingItMakesTheActivityOverJniTheGamesHost)
{
    PlatformHelper* helper = PlatformHelper::getInstance();
    auto* host = dynamic_cast<JniHostActivity*>(helper->getHost());
    ASSERT_NE(host, nullptr) << "the library installs no JNI host when it is loaded";
    EXPECT_EQ(host->getClassName(), JniHostActivity::kActivityClass);

    // Before the VM arrives with JNI_OnLoad the calls go nowhere and no video is ready.
    ASSERT_EQ(JniHostActivity::getJavaVM(), nullptr);
    helper->showBanner(false);
    EXPECT_FALSE(helper->isVideoReady());
}

} // namespace

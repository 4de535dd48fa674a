#include "services/HostActivity.hpp"
#include "services/HostEntryPoints.hpp"
#include "services/PlatformHelper.hpp"

#include "support/BoardFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A host that notes what reached it and answers isReadyVideo as told.
class FakeHost : public HostActivity {
public:
    void showBanner(bool flag) override { reached.push_back(flag ? "banner on" : "banner off"); }
    void hideBanner() override { reached.push_back("hide banner"); }
    void showInterstitial() override { reached.push_back("interstitial"); }
    bool isReadyVideo() override
    {
        reached.push_back("ready?");
        return videoReady;
    }
    void showVideo() override { reached.push_back("video"); }

    bool videoReady = false;
    std::vector<std::string> reached;
};

class PlatformHelperTest : public ::testing::Test {
protected:
    void SetUp() override { helper->clearHostCalls(); }
    void TearDown() override
    {
        helper->setHost(nullptr);
        helper->clearHostCalls();
    }

    PlatformHelper* helper = PlatformHelper::getInstance();
};

struct GameCall {
    std::function<void(PlatformHelper&)> call;
    const char* recorded;
    const char* reached;
};

const std::vector<GameCall> kGameCalls = {
    {[](PlatformHelper& h) { h.showBanner(false); }, "showBanner(false)", "banner off"},
    {[](PlatformHelper& h) { h.showBanner(true); }, "showBanner(true)", "banner on"},
    {[](PlatformHelper& h) { h.hideBanner(); }, "hideBanner", "hide banner"},
    {[](PlatformHelper& h) { h.showInterstitial(); }, "showInterstitial", "interstitial"},
    {[](PlatformHelper& h) { h.isVideoReady(); }, "isReadyVideo", "ready?"},
    {[](PlatformHelper& h) { h.showVideo(); }, "showVideo", "video"},
};

TEST_F(PlatformHelperTest, EveryCallIsForwardedAndRecordedInOrder)
{
    FakeHost host;
    helper->setHost(&host);
    std::vector<std::string> recorded, reached;
    for (const GameCall& c : kGameCalls) {
        c.call(*helper);
        recorded.push_back(c.recorded);
        reached.push_back(c.reached);
    }
    EXPECT_EQ(helper->getHostCalls(), recorded);
    EXPECT_EQ(host.reached, reached);

    helper->clearHostCalls();
    EXPECT_TRUE(helper->getHostCalls().empty());
}

TEST_F(PlatformHelperTest, WithoutAHostNothingIsCalledButTheCallsAreStillRecorded)
{
    FakeHost removed;
    removed.videoReady = true;
    helper->setHost(&removed);
    helper->setHost(nullptr);
    for (const GameCall& c : kGameCalls) c.call(*helper);
    EXPECT_FALSE(helper->isVideoReady());
    EXPECT_TRUE(removed.reached.empty());
    EXPECT_EQ(helper->getHostCalls().size(), kGameCalls.size() + 1);
}

TEST_F(PlatformHelperTest, IsVideoReadyGivesTheHostsAnswer)
{
    FakeHost host;
    helper->setHost(&host);
    for (bool ready : {true, false}) {
        host.videoReady = ready;
        EXPECT_EQ(helper->isVideoReady(), ready);
    }
}

TEST_F(PlatformHelperTest, WithNoBoardTheEntryPointsDoNothing)
{
    Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
    Java_com_torvo_glintwork_AppActivity_paySuccessCallBackGame(nullptr, nullptr);
    Java_com_torvo_glintwork_AppActivity_payFailCallBackGame(nullptr, nullptr);
    EXPECT_TRUE(helper->getHostCalls().empty());
}

class HostEntryPointBoardTest : public testing_support::BoardFixture {};

TEST_F(HostEntryPointBoardTest, AFinishedVideoRelivesTheBoardAndThePaymentEntriesDoNothing)
{
    enterBoard();
    layer->showRelive();
    Java_com_torvo_glintwork_AppActivity_paySuccessCallBackGame(nullptr, nullptr);
    Java_com_torvo_glintwork_AppActivity_payFailCallBackGame(nullptr, nullptr);
    testing_support::tickFrames(40);
    ASSERT_NE(layer->getChildByTag(109), nullptr);
    Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
    testing_support::tickFrames(31);  // the relive dialog slides out, then the board revives
    EXPECT_EQ(layer->getChildByTag(109), nullptr);
    EXPECT_FALSE(layer->isGameEnded());
}

} // namespace

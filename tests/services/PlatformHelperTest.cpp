/*
 * Drives the PlatformHelper singleton from both sides: game calls go down to a fake host and into
 * a recorded list, while the completion and payment entry points are called as the host would call
 * them. The first fixture uses the helper alone, with no board. It clears the record and detaches
 * the host around each test, because the helper outlives the test and the fake hosts are locals.
 * The second fixture runs a real board, to see that a finished video revives the game only when
 * the relive offer asked for it.
 */
#include "services/HostActivity.hpp"
#include "services/HostEntryPoints.hpp"
#include "services/PlatformHelper.hpp"
#include "services/VideoRequest.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "engine/base/Log.hpp"

#include "support/BoardFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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
        // The question is noted as well as answered, so a readiness check has its own place in the
        // expected order of calls.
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
        // The host was a local of the test body and has already gone, so the singleton has to drop
        // its pointer before another test makes a call.
        helper->setHost(nullptr);
        helper->clearHostCalls();
    }

    PlatformHelper* helper = PlatformHelper::getInstance();
};

// One game call with two texts: what the helper records for it and what FakeHost notes when it
// arrives. The texts differ, so a test can tell recording from forwarding.
struct GameCall {
    std::function<void(PlatformHelper&)> call;
    const char* recorded;
    const char* reached;
};

// The banner has a row for each flag value because the flag is part of the recorded text. The
// readiness check is recorded under the host's name for it, isReadyVideo, not the helper's.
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
    // Both expected lists grow in the order the calls are made, so a missing, doubled or swapped
    // call fails the comparison.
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
    // This host would answer true, so the false expected below can only be the helper's own answer
    // when no host is set.
    FakeHost removed;
    removed.videoReady = true;
    helper->setHost(&removed);
    helper->setHost(nullptr);
    for (const GameCall& c : kGameCalls) c.call(*helper);
    EXPECT_FALSE(helper->isVideoReady());
    EXPECT_TRUE(removed.reached.empty());
    // The extra one is the isVideoReady call made after the loop: six table rows and that call
    // give seven records.
    EXPECT_EQ(helper->getHostCalls().size(), kGameCalls.size() + 1);
}

TEST_F(PlatformHelperTest, IsVideoReadyGivesTheHostsAnswer)
{
    FakeHost host;
    helper->setHost(&host);
    // The same host changes its answer from true to false, which would expose a helper that kept
    // the first answer.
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

// Where a watched video's reward goes: to the screen that asked for it, once, and nowhere when
// that screen has gone or nobody asked.
TEST_F(PlatformHelperTest, AWatchedVideoPaysTheScreenThatAskedForItOnce)
{
    FakeHost host;
    helper->setHost(&host);
    std::vector<std::string> log;
    const int listener = eng::Log::addListener([&](const std::string& line) { log.push_back(line); });
    // std::count compares whole lines, so this has to equal the logged line exactly.
    const char* const nobody = "video completed, but no screen is waiting for it";

    // `paid` is the expected list of rewards in order; `unpaidLines` is how many completions found
    // nobody waiting.
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>& paid)> play;
        std::vector<std::string> paid;
        int unpaidLines;
    };
    const std::vector<Case> cases = {
        {"the asker is paid once, a second report pays nothing",
         [&](std::vector<std::string>& paid) {
             // One request meets two completions. The first pays "shop" and uses the request up;
             // the second only logs the line.
             VideoRequest shop([&] { paid.push_back("shop"); });
             helper->showVideo(shop);
             helper->videoDidFinished();
             helper->videoDidFinished();
         },
         {"shop"}, 1},
        {"the later asker replaces the earlier one",
         [&](std::vector<std::string>& paid) {
             VideoRequest spin([&] { paid.push_back("spin"); });
             // Both requests are still alive when the video finishes, so "spin" goes unpaid
             // because it was replaced, not because it went away.
             VideoRequest shop([&] { paid.push_back("shop"); });
             helper->showVideo(spin);
             helper->showVideo(shop);
             helper->videoDidFinished();
         },
         {"shop"}, 0},
        {"an asker that has gone is paid nothing",
         [&](std::vector<std::string>& paid) {
             auto gone = std::make_unique<VideoRequest>([&] { paid.push_back("gone"); });
             helper->showVideo(*gone);
             // The request is destroyed between asking and completion. The list it would write to
             // is still alive, so a late payment would show up as "gone".
             gone.reset();
             helper->videoDidFinished();
         },
         {}, 1},
        {"a video nobody asked for pays nothing",
         [&](std::vector<std::string>& paid) {
             VideoRequest earlier([&] { paid.push_back("earlier"); });
             helper->showVideo(earlier);
             // Showing a video without a request also cancels the claim of `earlier`, although
             // that object still exists.
             helper->showVideo();
             helper->videoDidFinished();
         },
         {}, 1},
        {"no video at all",
         [&](std::vector<std::string>&) { helper->videoDidFinished(); },
         {}, 1},
    };
    // The cases share one helper and one host. The last case asks for nothing, so it also shows
    // that no claim is left over from the cases before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::vector<std::string> paid;
        c.play(paid);
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(std::count(log.begin(), log.end(), nobody), c.unpaidLines);
    }
    // The listener refers to the local `log`, so it must be removed before the function returns.
    eng::Log::removeListener(listener);
}

class HostEntryPointBoardTest : public testing_support::BoardFixture {};

TEST_F(HostEntryPointBoardTest, AVideoAskedForByTheReliveOfferRelivesTheBoardAndThePaymentEntriesDoNothing)
{
    FakeHost host;
    host.videoReady = true;
    PlatformHelper::getInstance()->setHost(&host);
    enterBoard();
    layer->showRelive();
    auto* offer = dynamic_cast<GameReliveDialog*>(layer->getChildByTag(109));
    // The cast gives null both for a missing child and for a child of another type, so this stops
    // the test before the pointer is used.
    ASSERT_NE(offer, nullptr);
    Java_com_torvo_glintwork_AppActivity_paySuccessCallBackGame(nullptr, nullptr);
    Java_com_torvo_glintwork_AppActivity_payFailCallBackGame(nullptr, nullptr);
    // Forty frames, two thirds of a second, give a wrongly accepted payment time to close the
    // offer.
    testing_support::tickFrames(40);
    // An assertion rather than an expectation, because `offer` is used next and would dangle if
    // the dialog had gone.
    ASSERT_NE(layer->getChildByTag(109), nullptr);
    // The button has to come before the completion: pressing it is what makes the offer the one
    // waiting for the video.
    offer->videoBtnCallBack(nullptr);
    Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
    testing_support::tickFrames(31);  // the relive dialog slides out, then the board revives
    EXPECT_EQ(layer->getChildByTag(109), nullptr);
    EXPECT_FALSE(layer->isGameEnded());
    // The board fixture's teardown does not detach a host, so the test does it before its local
    // one goes.
    PlatformHelper::getInstance()->setHost(nullptr);
}

// The counterpart of the test above, with the same waits but no press of the video button. The 31
// frames would be enough for the dialog to slide out if the completion were accepted.
TEST_F(HostEntryPointBoardTest, AVideoTheOfferDidNotAskForRevivesNothing)
{
    enterBoard();
    layer->showRelive();
    testing_support::tickFrames(40);
    Java_com_torvo_glintwork_AppActivity_videoCompletedCallBackGame(nullptr, nullptr);
    testing_support::tickFrames(31);
    EXPECT_NE(layer->getChildByTag(109), nullptr) << "the offer stays up";
}

} // namespace

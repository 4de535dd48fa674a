// The desktop stand-in for the activity: its answers, the rewarded video's countdown ending in
// one completion, the interstitial closing on a tap or by itself, the banner, and touches
// swallowed by the full-window overlays but not around the banner.
#include "desktop/DesktopHostActivity.hpp"

#include "desktop/RewardedVideoOverlay.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/LayerColor.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Scene.hpp"
#include "support/EngineFixture.hpp"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::tickFrames;
using testing_support::tickSeconds;
using Phase = eng::EventDispatcher::TouchPhase;

class DesktopHostActivityTest : public testing_support::EngineFixture {
protected:
    // The engine is set up before the host is made, and TearDown undoes the two in reverse,
    // because the host's overlay root hangs on the Director as its notification node.
    void SetUp() override
    {
        EngineFixture::SetUp();
        host = std::make_unique<DesktopHostActivity>([this] { ++completions; });
    }
    void TearDown() override
    {
        host.reset();
        EngineFixture::TearDown();
    }

    // A running scene whose one layer counts the touches that reach it.
    void runGame()
    {
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Counts only Began, so a full tap that gets through adds exactly one. Claiming it makes
        // this layer act like a game that takes all input.
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++gameTouches;
            return true;
        };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
        eng::Director::getInstance().runWithScene(scene);
    }
    // Runs a frame after each phase, so whatever a phase sets off can take effect before the next
    // one. A tap therefore also moves running overlays on by two frames.
    void tap(const eng::Vec2& at)
    {
        eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
        dispatcher.dispatchTouch(Phase::Began, 0, at);
        tickFrames(1);
        dispatcher.dispatchTouch(Phase::Ended, 0, at);
        tickFrames(1);
    }

    std::unique_ptr<DesktopHostActivity> host;
    int completions = 0;
    int gameTouches = 0;
};

TEST_F(DesktopHostActivityTest, IsAVideoReadyAnswersFromTheSetting)
{
    EXPECT_TRUE(host->isReadyVideo()) << "ready unless told otherwise";
    host->setVideoReady(false);
    EXPECT_FALSE(host->isReadyVideo());
    host->setVideoReady(true);
    EXPECT_TRUE(host->isReadyVideo());
}

TEST_F(DesktopHostActivityTest, AVideoCountsDownThreeTwoOneAndCompletesExactlyOnceAfterThreeSeconds)
{
    runGame();
    host->showVideo();
    host->showVideo();  // a second request while one plays changes nothing
    ASSERT_TRUE(host->isVideoShown());
    EXPECT_EQ(eng::Director::getInstance().getNotificationNode(), host->getOverlayRoot());
    // Finds the video among the overlays by its type. It gives 0 when none is up, a value that the
    // expected countdown does not contain.
    auto shown = [this] {
        for (eng::Node* child : host->getOverlayRoot()->getChildren()) {
            if (auto* video = dynamic_cast<RewardedVideoOverlay*>(child)) return video->getSecondsShown();
        }
        return 0;
    };
    std::vector<int> countdown;
    // Reads the countdown at 0.5, 1.5 and 2.5 seconds, in the middle of each second, so small
    // errors in the summed frame times cannot tip a reading into its neighbour.
    for (float at : {0.5f, 1.0f, 1.0f}) {
        tickSeconds(at);
        countdown.push_back(shown());
    }
    EXPECT_EQ(countdown, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(completions, 0);
    tickSeconds(0.5f);  // three seconds: the video ends; the report comes on the next frame
    EXPECT_FALSE(host->isVideoShown());
    tickFrames(1);
    EXPECT_EQ(completions, 1);
    // Waits longer than a whole video, so a second report from the ignored request would show up
    // here.
    tickSeconds(5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(DesktopHostActivityTest, NoVideoIsShownWhenNoneIsReady)
{
    runGame();
    host->setVideoReady(false);
    host->showVideo();
    EXPECT_FALSE(host->isVideoShown());
    // Four seconds outlast the three of a video, so one running unseen would have completed by
    // now.
    tickSeconds(4.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(DesktopHostActivityTest, TheScriptsCompletionIsReportedAtOnce)
{
    // No scene is running and no frame passes here: this call reports directly, unlike a video
    // that plays to its end.
    host->videoCompleted();
    EXPECT_EQ(completions, 1);
}

TEST_F(DesktopHostActivityTest, FullWindowOverlaysSwallowEveryTouch)
{
    runGame();
    host->showVideo();
    // Two points near opposite corners of the 640 x 960 window and its centre, to show that the
    // overlay covers all of it.
    for (const eng::Vec2& p : {eng::Vec2(5, 5), eng::Vec2(320, 480), eng::Vec2(635, 955)}) tap(p);
    EXPECT_EQ(gameTouches, 0);
    EXPECT_TRUE(host->isVideoShown()) << "a tap does not skip the video";
    // The taps already used up some frames, so three more seconds take the video past its end, and
    // the next tap belongs to the game.
    tickSeconds(3.0f);
    tap({320, 480});
    EXPECT_EQ(gameTouches, 1);
}

TEST_F(DesktopHostActivityTest, AnInterstitialClosesOnATapWithoutPassingItOn)
{
    runGame();
    host->showInterstitial();
    ASSERT_TRUE(host->isInterstitialShown());
    // One second is well short of the five after which the interstitial closes by itself, so the
    // tap must be what closes it.
    tickSeconds(1.0f);
    tap({100, 700});
    EXPECT_FALSE(host->isInterstitialShown());
    EXPECT_EQ(gameTouches, 0);
    // The same point now reaches the game, which shows that the overlay and not the position
    // stopped the first tap.
    tap({100, 700});
    EXPECT_EQ(gameTouches, 1);
}

// The back key over an overlay never reaches the game: it dismisses an interstitial, and a
// video plays on to its end.
TEST_F(DesktopHostActivityTest, TheBackKeyDismissesAnInterstitialAndNeverReachesTheGame)
{
    runGame();
    int gameKeys = 0;
    auto* keys = eng::EventListenerKeyboard::create();
    // Counts presses only, so the release that back() also sends does not add to it. The counter
    // is a local held by reference, so no key may be dispatched after this test body returns.
    keys->onKeyPressed = [&](eng::KeyCode, eng::Event*) { ++gameKeys; };
    // Relies on runGame having given the scene its one layer as first child.
    eng::Node* layer = eng::Director::getInstance().getRunningScene()->getChildren().front();
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    auto back = [&] {
        dispatcher.dispatchKey(eng::KeyCode::KEY_BACK, true);
        dispatcher.dispatchKey(eng::KeyCode::KEY_BACK, false);
        tickFrames(1);
    };

    host->showInterstitial();
    back();
    EXPECT_FALSE(host->isInterstitialShown());
    EXPECT_EQ(gameKeys, 0);

    host->showVideo();
    back();
    EXPECT_TRUE(host->isVideoShown());
    EXPECT_EQ(gameKeys, 0);
    // back() has already played one frame of the video, so these three seconds cover both its end
    // and the following frame, on which the completion is reported.
    tickSeconds(3.0f);
    EXPECT_EQ(completions, 1) << "the video still pays";

    back();
    EXPECT_EQ(gameKeys, 1) << "with no overlay the game gets the key";
}

TEST_F(DesktopHostActivityTest, AnUntouchedInterstitialClosesAfterFiveSeconds)
{
    runGame();
    host->showInterstitial();
    // The two steps bracket the limit: still open at 4.9 seconds, closed at 5.0.
    tickSeconds(4.9f);
    EXPECT_TRUE(host->isInterstitialShown());
    tickSeconds(0.1f);
    EXPECT_FALSE(host->isInterstitialShown());
}

TEST_F(DesktopHostActivityTest, TheBannerTakesOnlyTheTouchesThatLandOnIt)
{
    runGame();
    host->showBanner(false);
    ASSERT_TRUE(host->isBannerShown());
    // Touch points count y from the bottom, so 30 lies inside the banner strip.
    tap({320, 30});
    EXPECT_EQ(gameTouches, 0) << "on the banner";
    // The tray's slots begin 80 points above the bottom of a 640 x 960 window.
    tap({320, DesktopHostActivity::kBannerHeight + 1});
    // Together with the tap just above the banner's edge this makes two touches for the game; the
    // one on the banner was not counted.
    tap({145, 125});
    EXPECT_EQ(gameTouches, 2);
    host->hideBanner();
    EXPECT_FALSE(host->isBannerShown());
    // The spot that the banner took before now counts, so hiding it also removes its hold on
    // touches.
    tap({320, 30});
    EXPECT_EQ(gameTouches, 3);
}

TEST_F(DesktopHostActivityTest, OverlaysComeBackAfterTheDirectorWasShutDown)
{
    runGame();
    host->showBanner(false);
    // The host outlives the shutdown, but its overlays do not stay shown. The next showBanner has
    // to hang the overlay root on the Director again, which the last check confirms.
    eng::Director::getInstance().shutdown();
    EXPECT_FALSE(host->isBannerShown());
    runGame();
    host->showBanner(false);
    EXPECT_TRUE(host->isBannerShown());
    EXPECT_EQ(eng::Director::getInstance().getNotificationNode(), host->getOverlayRoot());
}

// The overlays drawn above a white game, written under <build>/host-shots/ for a person to
// look at: the full-window ones darken everything, the banner only the bottom strip.
TEST_F(DesktopHostActivityTest, OverlaysAreDrawnAboveTheGame)
{
    eng::Director& director = eng::Director::getInstance();
    // The view and the design size are both 640 x 960, so one design point is one pixel and the
    // positions below can be read off directly.
    director.setView(eng::OffscreenView::create("host", eng::Size(640, 960)));
    director.setDesignResolutionSize(640, 960, eng::ResolutionPolicy::FIXED_HEIGHT);
    runGame();
    // White behind the game layer gives each uncovered pixel a known sum: 255 + 255 + 255 = 765.
    director.getRunningScene()->addChild(eng::LayerColor::create(eng::Color4B(255, 255, 255, 255)), -1);
    const std::string folder = std::string(GLINTWORK_BINARY_DIR) + "/host-shots";
    ::mkdir(folder.c_str(), 0755);
    eng::View* view = director.getView();
    // Pixel rows count from the top, unlike touch points, so y = 955 is at the bottom of the
    // window.
    auto brightness = [view](int x, int y) {
        eng::Color4B c = view->readPixel(x, y);
        return c.r + c.g + c.b;
    };

    host->showBanner(false);
    ASSERT_TRUE(view->saveScreenshot(folder + "/banner.png"));
    // 300 is well under half of 765, so a pixel below it has clearly been darkened, while the one
    // at row 880 must be untouched white.
    EXPECT_LT(brightness(5, 955), 300) << "the strip along the bottom";
    EXPECT_EQ(brightness(5, 880), 765) << "the game above it";

    host->showInterstitial();
    ASSERT_TRUE(view->saveScreenshot(folder + "/interstitial.png"));
    EXPECT_LT(brightness(5, 480), 300);
    // Closes the interstitial first; left open, it would darken the pixel that is meant to show
    // the video's own cover.
    tap({320, 480});

    host->showVideo();
    // Less than the three seconds a video lasts, so it is still up for the picture.
    tickSeconds(1.2f);
    ASSERT_TRUE(view->saveScreenshot(folder + "/video.png"));
    EXPECT_LT(brightness(5, 480), 300);
}

} // namespace

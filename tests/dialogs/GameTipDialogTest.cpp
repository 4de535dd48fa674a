// The self-closing notice: its life of about 1.6 s, its listener, its fading as one picture,
// the video notices and the class-wide instance.
#include "DialogFixture.hpp"

#include "dialogs/GameTipDialog.hpp"
#include "dialogs/TipBgSprite.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Sprite.hpp"

#include <vector>

namespace {

using testing_support::DialogFixture;
using testing_support::tickFrames;
using testing_support::tickSeconds;

using GameTipDialogTest = DialogFixture;

// Time is stepped to 1.55 s and then to 1.6 s, so the close is pinned to the last 0.05 s. The
// listener has to run before the removal, while the tip still has its parent.
TEST_F(GameTipDialogTest, ATipRunsItsListenerOnceAbout1point6SecondsAfterEnteringAndIsGoneRightAfter)
{
    eng::Layer* board = runStandIn();
    GameTipDialog* tip = GameTipDialog::createTip("asset/oops.png");
    ASSERT_NE(tip, nullptr);
    int runs = 0;
    bool onBoardWhileRunning = false;
    // Captures the counters by reference; they are locals of the test and outlive the tip, which
    // is gone before the test ends.
    tip->setCloseListener([&] {
        ++runs;
        onBoardWhileRunning = tip->getParent() == board;
    });
    board->addChild(tip, 999);

    tickSeconds(1.55f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(tip->getParent(), board);
    tickSeconds(0.05f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(onBoardWhileRunning);
    EXPECT_TRUE(board->getChildren().empty());
    // Well over another lifetime, to show that the listener is not run a second time.
    tickSeconds(2.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sounds().empty()) << "a notice fades in and out silently";
}

TEST_F(GameTipDialogTest, AListenerSetAfterEnteringStillRuns)
{
    eng::Layer* board = runStandIn();
    GameTipDialog* tip = GameTipDialog::createTip("asset/game_over.png");
    board->addChild(tip, 999);
    tickSeconds(0.5f);
    int runs = 0;
    // Set 0.5 s into the notice's life. The 1.2 s that follow reach 1.7 s, just past the end, so
    // the listener must be looked up at closing and not on entering.
    tip->setCloseListener([&runs] { ++runs; });
    tickSeconds(1.2f);
    EXPECT_EQ(runs, 1);
}

TEST_F(GameTipDialogTest, TheWholeNoticeFadesAsOnePicture)
{
    eng::Layer* board = runStandIn();
    GameTipDialog* tip = GameTipDialog::createVideoDefualt(1);
    ASSERT_NE(tip, nullptr);
    board->addChild(tip, 999);
    TipBgSprite* background = tip->getBackground();
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->getChildrenCount(), 1u);
    eng::Node* message = background->getChildren().front();
    // The steps add up to 0, 0.15, 0.3, 1.4 and 1.55 s, which covers the way in, the steady
    // stretch and the way out.
    for (float seconds : {0.0f, 0.15f, 0.15f, 1.1f, 0.15f}) {
        tickSeconds(seconds);
        EXPECT_EQ(message->getOpacity(), background->getOpacity());
    }
    // Without these two checks the comparison above could pass with both nodes fully opaque or
    // fully clear throughout.
    EXPECT_GT(background->getOpacity(), 0);
    EXPECT_LT(background->getOpacity(), 255) << "caught half way out";
}

TEST_F(GameTipDialogTest, VideoNoticesExistForKindsOneAndTwoOnly)
{
    struct Case {
        int kind;
        const char* message;  // laid on the standard background; null: no notice
    };
    // The numbers run crosswise: kind 1 shows the picture ending in 2, and kind 2 the one ending
    // in 1. Zero, three and a negative kind test the values just outside the range and below it.
    const std::vector<Case> cases = {
        {0, nullptr}, {1, "asset/tips_zt2.png"}, {2, "asset/tips_zt1.png"}, {3, nullptr}, {-1, nullptr}};
    runStandIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        GameTipDialog* tip = GameTipDialog::createVideoDefualt(c.kind);
        if (!c.message) {
            EXPECT_EQ(tip, nullptr);
            continue;
        }
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(tip->getBackground(), nullptr);
        ASSERT_EQ(tip->getBackground()->getChildrenCount(), 1u);
        auto* message = dynamic_cast<eng::Sprite*>(tip->getBackground()->getChildren().front());
        ASSERT_NE(message, nullptr);
        // The texture cache gives back the same texture for the same file, so equal pointers show
        // that the message uses this picture.
        EXPECT_EQ(message->getTexture(), eng::Director::getInstance().getTextureCache().addImage(c.message));
        const eng::Size& size = tip->getBackground()->getContentSize();
        EXPECT_EQ(message->getPosition(), eng::Vec2(size.width / 2, size.height / 2));
    }
}

TEST_F(GameTipDialogTest, TheInstanceIsTheLatestTipAndNullOnceATipIsGone)
{
    eng::Layer* board = runStandIn();
    EXPECT_EQ(GameTipDialog::getInstance(), nullptr);
    GameTipDialog* tip = GameTipDialog::createTip("asset/oops.png");
    // The instance is set on creation, before the tip is added to any layer.
    EXPECT_EQ(GameTipDialog::getInstance(), tip);
    board->addChild(tip, 999);
    tickSeconds(1.7f);
    tickFrames(1);  // the autorelease pool lets the removed tip go
    EXPECT_EQ(GameTipDialog::getInstance(), nullptr);
}

TEST_F(GameTipDialogTest, AMissingPictureIsReportedAndTheNoticeStillEndsWithItsListener)
{
    eng::Layer* board = runStandIn();
    GameTipDialog* tip = GameTipDialog::createTip("asset/no_such_notice.png");
    ASSERT_NE(tip, nullptr);
    // The report comes while the tip is being created, and creation still gives a usable notice.
    EXPECT_EQ(missing, std::vector<std::string>{"asset/no_such_notice.png"});
    int runs = 0;
    tip->setCloseListener([&runs] { ++runs; });
    board->addChild(tip, 999);
    tickSeconds(2.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(board->getChildren().empty()) << "the mask does not stay to block the board";
}

} // namespace

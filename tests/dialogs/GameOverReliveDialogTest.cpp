// The game-over and relive dialogs: the score label, the interstitial on entering, the video
// button, the ways out through the board, the coin payment and the video button's pictures.
#include "DialogFixture.hpp"

#include "board/GameLayer.hpp"
#include "data/GameConfig.hpp"
#include "dialogs/GameOverDialog.hpp"
#include "dialogs/GamePauseLayer.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "dialogs/GameSettingLayer.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Button.hpp"
#include "services/PlatformHelper.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::DialogFixture;
using testing_support::tickFrames;
using testing_support::tickSeconds;

// The tests add the relive dialog under this tag, so that getChildByTag can tell whether the offer
// is still open after a tap or a payment.
constexpr int kReliveTag = 109;

class GameOverReliveDialogTest : public DialogFixture {
protected:
    GameLayer* enterBoard()
    {
        eng::Director::getInstance().runWithScene(GameLayer::createScene());
        return GameLayer::getInstance();
    }
    // Sets the coin balance to exactly `coins`.
    static void setCoins(int coins)
    {
        GameConfig* config = GameConfig::getInstance();
        // addPropNum takes a difference, not a balance: with 30 coins held and 100 wanted it adds
        // 70, and with 10 wanted it adds -20.
        config->addPropNum(PROP_COIN, coins - config->getPropNum(PROP_COIN));
    }
    static std::string scoreShown(eng::Node* dialog)
    {
        // The cast gives null both for a missing node and for one of another type, so either shows
        // up as a text mismatch instead of a crash.
        auto* label = dynamic_cast<eng::LabelBMFont*>(dialog->findDescendantByName("BF_Score"));
        return label ? label->getString() : "(no label)";
    }
};

TEST_F(GameOverReliveDialogTest, TheScoreIsShownInPlainDecimal)
{
    runStandIn();
    struct Case {
        int score;
        const char* shown;
    };
    // The largest score would reveal digit grouping or an exponent, neither of which belongs in
    // the label.
    for (const Case& c : {Case{0, "0"}, Case{1234, "1234"}, Case{1000000, "1000000"}}) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(scoreShown(GameOverDialog::create(c.score)), c.shown);
        EXPECT_EQ(scoreShown(GameReliveDialog::create(c.score)), c.shown);
    }
}

TEST_F(GameOverReliveDialogTest, TheGameOverDialogShowsTheBestAndTheCoinsThePlayWasPaid)
{
    runStandIn();
    struct Case {
        int score;
        int storedBest;
        int coins;
        const char* best;
    };
    // The best shown is the higher of the stored best and this score: 2599 against 5000 shows
    // 5000, an equal score shows itself, and 99 against a stored 0 shows 99.
    for (const Case& c : {Case{2599, 5000, 25, "5000"}, Case{2599, 2599, 25, "2599"}, Case{99, 0, 0, "99"}}) {
        SCOPED_TRACE(c.score);
        // The best has to be stored before the dialog is created: the dialog is never added to a
        // scene here, so its labels are already filled when create returns.
        GameConfig::getInstance()->setGameUserDefaultIntForKey("Best_Score", c.storedBest);
        GameOverDialog* dialog = GameOverDialog::create(c.score, c.coins);
        ASSERT_NE(dialog, nullptr);
        auto text = [dialog](const char* name) {
            auto* label = dynamic_cast<eng::LabelBMFont*>(dialog->findDescendantByName(name));
            return label ? label->getString() : std::string("(no label)");
        };
        EXPECT_EQ(text("BF_Score"), std::to_string(c.score));
        EXPECT_EQ(text("BF_BestScore"), c.best);
        EXPECT_EQ(text("BF_Coin"), std::to_string(c.coins));
        EXPECT_EQ(dialog->getCoinsPaid(), c.coins);
    }
}

TEST_F(GameOverReliveDialogTest, AnInterstitialIsRequestedOnceEachTimeTheGameOverOrPauseDialogEnters)
{
    struct Case {
        const char* name;
        std::function<TipBaseLayer*()> create;
        // Interstitials expected for one entry into the scene; zero marks the dialogs that must
        // not ask for one.
        int perEntry;
    };
    const std::vector<Case> cases = {
        {"game over", [] { return GameOverDialog::create(3); }, 1},
        {"pause", [] { return GamePauseLayer::create(); }, 1},
        {"relive", [] { return GameReliveDialog::create(3); }, 0},
        {"settings", [] { return GameSettingLayer::create(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Layer* board = runStandIn();
        host.interstitials = 0;
        // The reference keeps the dialog alive while it has no parent, between its removal and its
        // second entry below.
        eng::RefPtr<TipBaseLayer> dialog(c.create());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(host.interstitials, 0) << "not before it enters";
        board->addChild(dialog.get(), 999);
        tickSeconds(0.6f);
        EXPECT_EQ(host.interstitials, c.perEntry);
        // Entering again with the same object shows that the request belongs to each entry, not to
        // creation or to the first entry alone.
        dialog->removeFromParentAndCleanup(false);
        board->addChild(dialog.get(), 999);
        tickFrames(1);
        // The counter is not reset between the entries, so it holds the sum: 2 for game over and
        // pause, 0 for the other two.
        EXPECT_EQ(host.interstitials, 2 * c.perEntry);
        eng::Director::getInstance().shutdown();
    }
}

TEST_F(GameOverReliveDialogTest, TheVideoButtonAsksForAVideoOnlyWhenOneIsReady)
{
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        eng::Layer* board = runStandIn();
        host.videoReady = ready;
        host.videos = 0;
        GameReliveDialog* dialog = GameReliveDialog::create(40);
        board->addChild(dialog, 999, kReliveTag);
        tickSeconds(0.6f);
        // Drops the sounds made while the dialog came in, so the exact list below holds the tap's
        // sounds alone.
        audio->clearStartedEffects();
        tapButton(dialog->getVideoButton());
        EXPECT_EQ(sounds(), std::vector<std::string>{"sounds/uibutton.mp3"});
        EXPECT_EQ(host.videos, ready ? 1 : 0);
        // A full second outlasts the slide-out, which the tests below find finished after about
        // half a second, so a dialog that had begun to close would be gone by now.
        tickSeconds(1.0f);
        EXPECT_EQ(dialog->getParent(), board) << "the dialog stays open either way";
        eng::Director::getInstance().shutdown();
    }
}

TEST_F(GameOverReliveDialogTest, GivingTheReliveUpSlidesOutThenTheBoardAnnouncesTheEnd)
{
    GameLayer* board = enterBoard();
    ASSERT_NE(board, nullptr);
    GameReliveDialog* dialog = GameReliveDialog::create(40);
    board->addChild(dialog, 999, kReliveTag);
    tickSeconds(0.6f);
    audio->clearStartedEffects();
    tapButton(button(dialog, "Button_Close"));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sounds/uiclose.mp3", "sounds/pauseUIoff.mp3"}));
    // Together the two waits bracket the end of the slide-out: nothing is announced 0.45 s after
    // the tap, and by 0.5 s the dialog is gone and the end has sounded.
    tickSeconds(0.45f);
    EXPECT_EQ(count("sounds/timeover.mp3"), 0);
    tickSeconds(0.05f);
    EXPECT_EQ(board->getChildByTag(kReliveTag), nullptr);
    EXPECT_EQ(count("sounds/timeover.mp3"), 1);
    EXPECT_NE(GameTipDialog::getInstance(), nullptr) << "the game-over notice";
}

TEST_F(GameOverReliveDialogTest, TheFirstWayOutOfTheOfferWinsOverTheOtherOneMeanwhile)
{
    struct Case {
        const char* name;
        bool closeFirst;  // else the watched video comes first
        bool gameEnds;
    };
    for (const Case& c : {Case{"Close, then the video reported during the slide-out", true, true},
                          Case{"the video reported, then Close tapped during the slide-out", false, false}}) {
        SCOPED_TRACE(c.name);
        GameLayer* board = enterBoard();
        ASSERT_NE(board, nullptr);
        host.videoReady = true;
        GameReliveDialog* dialog = GameReliveDialog::create(40);
        board->addChild(dialog, 999, kReliveTag);
        tickSeconds(0.6f);
        // The video is requested before either way out is taken, so its report can arrive during a
        // slide-out that Close has already started.
        tapButton(dialog->getVideoButton());  // the video is asked for and plays
        ASSERT_EQ(host.videos, 1);
        audio->clearStartedEffects();
        if (c.closeFirst) {
            tapButton(button(dialog, "Button_Close"));
            // A tenth of a second falls well inside the slide-out, so the second way out meets a
            // dialog that is leaving but still on the board.
            tickSeconds(0.1f);
            PlatformHelper::getInstance()->videoDidFinished();
        } else {
            PlatformHelper::getInstance()->videoDidFinished();
            tickSeconds(0.1f);
            tapButton(button(dialog, "Button_Close"));
        }
        // Long enough for a wrongly accepted second way out to show itself as another slide-out or
        // a late game end.
        tickSeconds(3.0f);
        EXPECT_EQ(count("sounds/pauseUIoff.mp3"), 1) << "one slide-out";
        EXPECT_EQ(count("sounds/timeover.mp3"), c.gameEnds ? 1 : 0);
        EXPECT_EQ(board->isGameEnded(), c.gameEnds);
        eng::Director::getInstance().shutdown();
        // The host outlives the engine shutdown; without this reset the next case would count 2
        // videos where it asserts 1.
        host.videos = 0;
    }
}

TEST_F(GameOverReliveDialogTest, ReplayStartsANewGameOnceTheDialogHasSlidOut)
{
    GameLayer* board = enterBoard();
    ASSERT_NE(board, nullptr);
    tickSeconds(1.0f);
    // Held by reference because the replay takes the dialog off the board, and its parent is still
    // read afterwards.
    eng::RefPtr<GameOverDialog> dialog(GameOverDialog::create(12));
    board->addChild(dialog.get(), 999);
    tickSeconds(0.6f);
    audio->clearStartedEffects();
    // In the game-over dialog the button with this name is the one that starts the new game.
    tapButton(button(dialog.get(), "Button_Video"));
    tickSeconds(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sounds/uibutton.mp3", "sounds/pauseUIoff.mp3",
                                                  "sounds/blockboin.mp3"}))
        << "the click, the slide-out, then the new deal";
}

TEST_F(GameOverReliveDialogTest, PayingExactlyThePriceRelivesAndOneCoinShortTakesNothing)
{
    const int price = GameConfig::getInstance()->getRelivePrice();
    // A price of at least 1 keeps the second case's balance, price - 1, from being negative.
    ASSERT_GT(price, 0);
    struct Case {
        int coins;
        int coinsAfter;
        bool relives;
    };
    // With a price of 100, 100 coins leave 0 and relive, while 99 coins stay 99 and the offer
    // remains open.
    for (const Case& c : {Case{price, 0, true}, Case{price - 1, price - 1, false}}) {
        SCOPED_TRACE(c.coins);
        GameLayer* board = enterBoard();
        ASSERT_NE(board, nullptr);
        GameReliveDialog* dialog = GameReliveDialog::create(40);
        board->addChild(dialog, 999, kReliveTag);
        tickSeconds(0.6f);
        setCoins(c.coins);
        audio->clearStartedEffects();
        // The callback is called directly with no sender, so the single click sound checked below
        // comes from the callback itself, whether or not the payment succeeds.
        dialog->payBtnCallBack(nullptr);
        EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_COIN), c.coinsAfter);
        EXPECT_EQ(count("sounds/uibutton.mp3"), 1);
        tickSeconds(0.6f);
        EXPECT_EQ(board->getChildByTag(kReliveTag) == nullptr, c.relives)
            << "a relive closes the offer through the board";
        eng::Director::getInstance().shutdown();
    }
}

TEST_F(GameOverReliveDialogTest, WithoutABoardPayingTakesNoCoins)
{
    eng::Layer* board = runStandIn();
    GameReliveDialog* dialog = GameReliveDialog::create(40);
    board->addChild(dialog, 999, kReliveTag);
    const int price = GameConfig::getInstance()->getRelivePrice();
    // The balance covers the price exactly, so a lack of coins cannot be why nothing is taken;
    // only the board is absent.
    setCoins(price);
    dialog->payBtnCallBack(nullptr);
    EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_COIN), price);
}

TEST_F(GameOverReliveDialogTest, TheVideoStateCheckShowsNotReadyUntilAVideoIsReadyThenStops)
{
    eng::Layer* board = runStandIn();
    GameReliveDialog* dialog = GameReliveDialog::create(40);
    board->addChild(dialog, 999, kReliveTag);
    eng::ui::Button* video = dialog->getVideoButton();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getNormalFile(), "asset/ui_free_1.png") << "the layout's picture until checked";
    // The check is scheduled under the dialog's own key, which lets updateVideoState end the
    // repetition itself once a video is ready.
    dialog->schedule([dialog](float dt) { dialog->updateVideoState(dt); }, 0.1f, GameReliveDialog::kVideoStateKey);

    host.videoReady = false;
    // At an interval of 0.1 s this leaves room for more than one check, so the schedule must
    // survive a "not ready" answer.
    tickSeconds(0.25f);
    // All three button states are compared, since a picture changed for the normal state alone
    // would flip back on a press.
    for (const std::string& file : {video->getNormalFile(), video->getPressedFile(), video->getDisabledFile()}) {
        EXPECT_EQ(file, "asset/ui_free_3.png");
    }
    EXPECT_TRUE(dialog->isScheduled(GameReliveDialog::kVideoStateKey));

    host.videoReady = true;
    // Longer than one interval, so at least one check sees the ready video, restores the picture
    // and unschedules itself.
    tickSeconds(0.15f);
    for (const std::string& file : {video->getNormalFile(), video->getPressedFile(), video->getDisabledFile()}) {
        EXPECT_EQ(file, "asset/ui_free_1.png");
    }
    EXPECT_FALSE(dialog->isScheduled(GameReliveDialog::kVideoStateKey));
}

} // namespace

// The lucky-spin wheel: the weighted draw and its ranges, a turn paid with coins landing the
// drawn slot under the pointer and paying its prize, a free turn through a watched video, the
// free button's states through the day, and a close during a turn keeping what was paid for.
#include "dialogs/DialogFixture.hpp"
#include "support/Notices.hpp"

#include "app/GameApplication.hpp"
#include "automation/StateDump.hpp"
#include "data/GameConfig.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "economy/CoinBar.hpp"
#include "economy/GameLuckySpinLayer.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/RewardShow.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "services/PlatformHelper.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using testing_support::tickFrames;
using testing_support::tickSeconds;

// A spin table whose slot n pays 10 n coins with the given weights (slot 1 first).
std::string coinTable(const std::vector<int>& weights)
{
    std::string rows;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!rows.empty()) rows += ", ";
        // A row is slot, kind, picture, count and weight. With weights {4, 0, ...} the first row
        // reads [1, 0, "prop_coin.png", 10, 4]. The count differs from slot to slot, so a test can
        // tell the slot from the coins paid.
        rows += "[" + std::to_string(i + 1) + ", 0, \"prop_coin.png\", " + std::to_string(10 * (i + 1)) + ", " +
                std::to_string(weights[i]) + "]";
    }
    return "{\"SpinReward\": [" + rows + "]}";
}

// Weight 100 on one slot, 0 on the others: every draw lands there.
std::vector<int> onlySlot(int slot)
{
    std::vector<int> weights(8, 0);
    // Slots count from 1 and the vector from 0. The slot must be 1 to 8, since the index is not
    // checked.
    weights[static_cast<std::size_t>(slot - 1)] = 100;
    return weights;
}

class LuckySpinTest : public testing_support::DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // A fixed seed makes the draws repeat from run to run, so a failing turn can be
        // reproduced.
        eng::Random::seed(7);
        m_logListener = eng::Log::addListener([this](const std::string& line) { log.push_back(line); });
        m_menu = runStandIn();
    }
    void TearDown() override
    {
        // The listener writes into this fixture's log through its captured pointer, so it has to
        // go before the fixture does.
        eng::Log::removeListener(m_logListener);
        DialogFixture::TearDown();
    }

    // The wheel over the menu, once it takes taps (it opens at once and holds them for
    // GameDefaultBg::kArrivalSeconds).
    GameLuckySpinLayer* openWheel()
    {
        GameLuckySpinLayer* wheel = GameLuckySpinLayer::create();
        m_menu->addChild(wheel);
        // Taps made earlier would be held back, and a test that pays at once would see no turn.
        tickSeconds(GameDefaultBg::kArrivalSeconds);
        return wheel;
    }
    static void setCoins(int coins)
    {
        GameConfig* config = GameConfig::getInstance();
        // Adds the difference, which may be negative: with 70 coins held, setCoins(30) adds -40.
        config->addPropNum(PROP_COIN, coins - config->getPropNum(PROP_COIN));
    }
    // The price of a turn, from the shop table.
    static int price() { return GameConfig::getInstance()->getPropPrice(PROP_SPIN_PRICE); }
    static int coins() { return GameConfig::getInstance()->getPropNum(PROP_COIN); }
    // Counts the free turns used today: 0 when none is stored, 2 when both are gone.
    static int spinState() { return GameConfig::getInstance()->getGameUserDefaultIntForKey("Spin_State", 0); }
    // Looks by type among the wheel's direct children; null means that no prize is being
    // presented, which the tests use as the sign of a wheel still turning.
    static RewardShow* rewardShown(GameLuckySpinLayer* wheel)
    {
        for (eng::Node* child : wheel->getChildren()) {
            if (auto* show = dynamic_cast<RewardShow*>(child)) return show;
        }
        return nullptr;
    }
    int tipsOn(eng::Node* parent) const
    {
        int n = 0;
        for (eng::Node* child : parent->getChildren()) n += dynamic_cast<GameTipDialog*>(child) ? 1 : 0;
        return n;
    }
    // The picture the free button shows now.
    static std::string freePicture(GameLuckySpinLayer* wheel) { return wheel->getFreeButton()->getNormalFile(); }
    // A wheel whose every draw lands on slot 4 (40 coins), opened with the day's free turns and
    // exactly a turn's price, and a turn started on it: free (by a watched video) or paid.
    GameLuckySpinLayer* startTurnOnSlot4(bool free)
    {
        // The order matters. The count of free turns is cleared because earlier cases of a loop
        // leave theirs behind, the table is read and the video made ready before the wheel opens,
        // and the coins are set last, just before the tap. A paid turn then ends with 40 coins, a
        // free one with the price plus 40.
        GameConfig::getInstance()->setGameUserDefaultIntForKey("Spin_State", 0);
        GameConfig::getInstance()->readSpinRewardData(coinTable(onlySlot(4)));
        host.videoReady = true;
        GameLuckySpinLayer* wheel = openWheel();
        setCoins(price());
        if (free) {
            tapButton(wheel->getFreeButton());
            // Plays the platform's part and reports the video as watched. Tapping the free button
            // only asks for the video; the turn starts from this call.
            PlatformHelper::getInstance()->videoDidFinished();
        } else {
            tapButton(wheel->getPayButton());
        }
        return wheel;
    }
    // The wheel slot whose picture lies nearest the pointer's tip.
    static int slotUnderPointer(GameLuckySpinLayer* wheel)
    {
        eng::Node* pointer = wheel->getLayout()->findDescendantByName("Sprite_Pointer");
        // The tip is the middle of the pointer picture's lower edge. Both it and the pictures'
        // centres are taken to world space, so the wheel's rotation counts in the distances.
        const eng::Vec2 tip = pointer->convertToWorldSpace(eng::Vec2(pointer->getContentSize().width * 0.5f, 0));
        int nearest = 0;
        // Starting from the largest float, slot 1 is taken first whatever its distance, and a
        // later slot replaces it only when strictly nearer.
        float best = std::numeric_limits<float>::max();
        for (int slot = 1; slot <= 8; ++slot) {
            eng::Node* item = wheel->getWheel()->findDescendantByName("spin_item" + std::to_string(slot));
            const eng::Size& size = item->getContentSize();
            const eng::Vec2 at = item->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
            const float distance = std::hypot(at.x - tip.x, at.y - tip.y);
            if (distance < best) {
                best = distance;
                nearest = slot;
            }
        }
        return nearest;
    }

    std::vector<std::string> log;
    eng::Layer* m_menu = nullptr;

private:
    int m_logListener = 0;
};

// One weight table with the limit its draws should have and pairs of draw value and expected slot,
// chosen mostly at the edges of the ranges. Slot 0 stands for no slot.
struct DrawCase {
    const char* what;
    std::vector<int> weights;
    int drawLimit;
    std::vector<std::pair<int, int>> valueToSlot;
};

TEST_F(LuckySpinTest, EachDrawValueSelectsTheSlotWhoseRangeHoldsIt)
{
    // A slot's range runs from the sum of the weights before it plus one to that sum plus its own
    // weight. In the first table the running sums are 10, 30, 35, 50, 60, 85, 90 and 100, so slot
    // 4 holds 36 to 50 and 85 is the last value of slot 6.
    const DrawCase cases[] = {
        {"weights adding up to 100",
         {10, 20, 5, 15, 10, 25, 5, 10},
         100,
         {{1, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {35, 3}, {36, 4}, {85, 6}, {86, 7}, {91, 8}, {100, 8}}},
        {"a last slot of weight 0: 100 selects the last slot that has a weight",
         {0, 50, 0, 0, 0, 0, 50, 0},
         100,
         {{1, 2}, {50, 2}, {51, 7}, {100, 7}}},
        {"weights adding up to less than 100 are drawn in 1..sum", {4, 0, 0, 0, 6, 0, 0, 0}, 10, {{1, 1}, {4, 1}, {5, 5}, {10, 5}}},
        {"weights above 100 are drawn in 1..100", {60, 60, 60, 0, 0, 0, 0, 0}, 100, {{60, 1}, {61, 2}, {100, 2}}},
        {"a negative weight draws nothing", {-5, 100, 0, 0, 0, 0, 0, 0}, 100, {{1, 2}, {100, 2}}},
        {"no weight at all", {0, 0, 0, 0, 0, 0, 0, 0}, 0, {{1, 0}}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameConfig::getInstance()->readSpinRewardData(coinTable(c.weights));
        GameLuckySpinLayer* wheel = openWheel();
        // The limit is the sum of the positive weights, capped at 100. Three weights of 60 give
        // 100, not 180, so slot 2 is cut off at 100 and slot 3, which would start at 121, is out
        // of reach.
        EXPECT_EQ(wheel->getDrawLimit(), c.drawLimit);
        for (const auto& [value, slot] : c.valueToSlot) EXPECT_EQ(wheel->getItemId(value), slot) << "value " << value;
        // Draws start at 1, so 0 lies below the first range and must select nothing in every
        // table.
        EXPECT_EQ(wheel->getItemId(0), 0);
        wheel->removeFromParent();
    }
}

TEST_F(LuckySpinTest, WeightsBelowOneHundredNeverDrawAnEmptySlot)
{
    // The weights add up to 10. Drawn from 1 to 100 instead, nine values in ten would lie past the
    // last range and select no slot.
    GameConfig::getInstance()->readSpinRewardData(coinTable({4, 0, 0, 0, 6, 0, 0, 0}));
    GameLuckySpinLayer* wheel = openWheel();
    for (int turn = 0; turn < 12; ++turn) {
        SCOPED_TRACE(turn);
        // Exactly the price, so that nothing is left of it after the tap and the coins held
        // afterwards are the prize alone: 10 for slot 1, 50 for slot 5.
        setCoins(price());
        tapButton(wheel->getPayButton());
        ASSERT_NE(wheel->getTurningSlot(), 0);
        EXPECT_TRUE(wheel->getTurningSlot() == 1 || wheel->getTurningSlot() == 5);
        tickSeconds(10.1f);
        RewardShow* show = rewardShown(wheel);
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(coins(), 10 * show->getSlot());
        // The presentation lies over the wheel and takes the taps, so it has to go before the next
        // turn can be paid.
        show->removeFromParent();
    }
}

TEST_F(LuckySpinTest, APaidTurnWithExactlyThePriceStopsTheDrawnSlotUnderThePointerAfterTenSeconds)
{
    for (int slot = 1; slot <= 8; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        GameConfig::getInstance()->readSpinRewardData(coinTable(onlySlot(slot)));
        GameLuckySpinLayer* wheel = openWheel();
        setCoins(price());
        // Sounds and log lines pile up over the loop; cleared here, the counts of one below hold
        // for this slot alone.
        audio->clearStartedEffects();
        log.clear();

        // The price and the prize are one save, made as the wheel starts: a turn is never paid
        // without its prize (the wheel's coin bar keeps the prize back while it turns).
        tapButton(wheel->getPayButton());
        // The price goes and the prize comes within the tap, before any frame has run: for slot 3,
        // price minus price plus 30.
        EXPECT_EQ(coins(), 10 * slot);
        EXPECT_EQ(count("sounds/luckpin.mp3"), 1);
        EXPECT_FALSE(wheel->getPayButton()->isEnabled());
        EXPECT_FALSE(wheel->getFreeButton()->isEnabled());
        // This wait and the one of 0.2 seconds below set the stop between 9.9 and 10.1 seconds
        // after the tap.
        tickSeconds(9.9f);
        EXPECT_EQ(rewardShown(wheel), nullptr) << "still turning";
        EXPECT_EQ(coins(), 10 * slot);

        tickSeconds(0.2f);
        RewardShow* show = rewardShown(wheel);
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->getSlot(), slot);
        EXPECT_EQ(coins(), 10 * slot);
        EXPECT_EQ(count("sounds/reward.mp3"), 1);
        EXPECT_TRUE(wheel->getPayButton()->isEnabled());
        // Ten rounds and an angle at least 5 degrees inside the slot's sector.
        const float angle = wheel->getWheel()->getRotation() - 3600.0f;
        // Slot n's sector runs from 45(n - 1) to 45n degrees. For slot 3 that is 90 to 135, and
        // with the margin of 5 on both sides the angle must lie from 95 to 130.
        EXPECT_GE(angle, 45.0f * slot - 40.0f);
        EXPECT_LE(angle, 45.0f * slot - 5.0f);
        EXPECT_EQ(slotUnderPointer(wheel), slot);
        char line[48];
        // The wheel logs the slot and the angle rounded to a whole degree, for example "----3,
        // ----112". lround rounds to the nearest degree, where a plain cast would cut 111.7 down
        // to 111.
        std::snprintf(line, sizeof line, "----%d, ----%d", slot, static_cast<int>(std::lround(angle)));
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
        wheel->removeFromParent();
    }
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(LuckySpinTest, APrizeOfTheIntLimitStaysInsideItsBurst)
{
    // One digit and the ten digits of the largest int: the long text has to be scaled down to fit,
    // while the short one must stay readable.
    for (int count : {5, 2147483647}) {
        SCOPED_TRACE(count);
        // A single row is enough, because the presentation is created straight from slot 1 and no
        // wheel is opened.
        GameConfig::getInstance()->readSpinRewardData("{\"SpinReward\": [[1, 0, \"prop_coin.png\", " +
                                                      std::to_string(count) + ", 100]]}");
        RewardShow* show = RewardShow::create(1);
        m_menu->addChild(show);
        tickSeconds(0.5f);
        auto* label = dynamic_cast<eng::LabelBMFont*>(show->getChildByName("BF_Count"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "x" + std::to_string(count));
        eng::Rect drawn = label->getDrawnRect();
        // The drawn rectangle does not include the label's own scale, so it is multiplied in to
        // get the width on the burst.
        const float width = drawn.size.width * label->getScaleX();
        EXPECT_LE(width, 430.0f) << "within the 460-point burst";
        // The lower bound catches a label that fits only because it was shrunk to almost nothing
        // or drew no text.
        EXPECT_GT(width, 40.0f);
        show->removeFromParent();
    }
}

TEST_F(LuckySpinTest, TooFewCoinsOpenTheCoinStoreOverTheWheelAndTakeNothing)
{
    GameLuckySpinLayer* wheel = openWheel();
    // One coin short is the nearest case to being able to pay, so a comparison that is off by one
    // shows here.
    setCoins(price() - 1);
    tapButton(wheel->getPayButton());
    EXPECT_EQ(coins(), price() - 1);
    EXPECT_EQ(wheel->getTurningSlot(), 0);
    EXPECT_EQ(count("sounds/luckpin.mp3"), 0);
    EXPECT_EQ(testing_support::noticeOver(wheel), "Not enough coins");
    EXPECT_EQ(GameShopLayer::getInstance(), nullptr) << "the store follows the notice";
    // A second tap while the notice is up must neither take coins nor keep the store from opening.
    tapButton(wheel->getPayButton());
    tickSeconds(testing_support::kShortfallSeconds);
    EXPECT_EQ(testing_support::noticeOver(wheel), "(none)");
    EXPECT_EQ(coins(), price() - 1);
    GameShopLayer* store = GameShopLayer::getInstance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getParent(), wheel);
    EXPECT_EQ(store->getStoreKind(), GameShopLayer::STORE_COIN);
}

TEST_F(LuckySpinTest, ACoinPrizeShowsOnTheWheelsCoinBarWithinASecond)
{
    GameConfig::getInstance()->readSpinRewardData(coinTable(onlySlot(7)));
    GameLuckySpinLayer* wheel = openWheel();
    // The bar has no accessor on the wheel, so it is looked up by type among the layout's direct
    // children.
    CoinBar* shown = nullptr;
    for (eng::Node* child : wheel->getLayout()->getChildren()) {
        if (auto* found = dynamic_cast<CoinBar*>(child)) shown = found;
    }
    ASSERT_NE(shown, nullptr);
    // The layout's Node_Pos marks the place, and the bar must sit exactly on it.
    EXPECT_EQ(shown->getPosition(), wheel->getLayout()->getChildByName("Node_Pos")->getPosition());
    setCoins(price());
    tapButton(wheel->getPayButton());
    tickSeconds(10.1f);
    // The price was all there was, so slot 7's prize of 70 is the whole balance.
    ASSERT_EQ(coins(), 70);
    tickSeconds(1.0f);
    EXPECT_EQ(shown->getCoinLabel()->getString(), "70");
}

TEST_F(LuckySpinTest, TheCoinBarKeepsACoinPrizeBackUntilTheWheelHasStopped)
{
    // The prize is credited as the turn starts; the bar must not tell it before the wheel does.
    struct Case {
        const char* what;
        bool free;
        bool background; // the app leaves mid-turn: the prize is presented at once
    };
    const Case cases[] = {{"a paid turn", false, false},
                          {"a free turn", true, false},
                          {"a paid turn the app leaves", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameLuckySpinLayer* wheel = startTurnOnSlot4(c.free);
        CoinBar* bar = nullptr;
        for (eng::Node* child : wheel->getLayout()->getChildren()) {
            if (auto* found = dynamic_cast<CoinBar*>(child)) bar = found;
        }
        ASSERT_NE(bar, nullptr);
        // What the bar should show during the turn. A paid turn has used up exactly the price,
        // which leaves 0; a free one leaves the price untouched.
        const std::string before = std::to_string(c.free ? price() : 0);
        // The profile already holds the prize while the bar does not, and that difference is what
        // this test is about.
        ASSERT_EQ(coins(), (c.free ? price() : 0) + 40);
        EXPECT_EQ(bar->getCoinLabel()->getString(), before) << "at once: the price taken, no prize";
        tickSeconds(4.0f);
        EXPECT_EQ(bar->getCoinLabel()->getString(), before) << "still turning";
        // Going to the background ends the turn within the call, so no time is run in this branch.
        // The other one waits until 10.1 seconds have passed since the start.
        if (c.background) {
            GameApplication application;
            application.applicationDidEnterBackground();
            application.applicationWillEnterForeground();
        } else {
            tickSeconds(6.1f);
        }
        ASSERT_NE(rewardShown(wheel), nullptr);
        EXPECT_EQ(bar->getCoinLabel()->getString(), std::to_string((c.free ? price() : 0) + 40)) << "presented";
        wheel->removeFromParent();
    }
}

TEST_F(LuckySpinTest, ATableWithNoWeightTakesNoCoinsAndStartsNoVideo)
{
    // With no weight the draw limit is 0 and no slot can be drawn. Both buttons have to find that
    // out before they act, or the player would pay or watch a video for nothing.
    GameConfig::getInstance()->readSpinRewardData(coinTable({0, 0, 0, 0, 0, 0, 0, 0}));
    host.videoReady = true;
    GameLuckySpinLayer* wheel = openWheel();
    setCoins(price());
    tapButton(wheel->getPayButton());
    tapButton(wheel->getFreeButton());
    EXPECT_EQ(coins(), price());
    EXPECT_EQ(host.videos, 0);
    EXPECT_EQ(wheel->getTurningSlot(), 0);
}

TEST_F(LuckySpinTest, EveryTurnStartsFromRest)
{
    GameConfig::getInstance()->readSpinRewardData(coinTable(onlySlot(3)));
    GameLuckySpinLayer* wheel = openWheel();
    for (int turn = 0; turn < 2; ++turn) {
        setCoins(price());
        tapButton(wheel->getPayButton());
        tickSeconds(10.1f);
        // Slot 3's range again, in both turns. If the second turn went on from where the first had
        // stopped, its reading would be higher by ten rounds or more.
        const float angle = wheel->getWheel()->getRotation() - 3600.0f;
        EXPECT_GE(angle, 95.0f) << "turn " << turn;
        EXPECT_LE(angle, 130.0f) << "turn " << turn;
        rewardShown(wheel)->removeFromParent();
    }
}

TEST_F(LuckySpinTest, TappingThePresentationClosesItAndKeepsThePrize)
{
    GameConfig::getInstance()->readSpinRewardData(coinTable(onlySlot(2)));
    GameLuckySpinLayer* wheel = openWheel();
    setCoins(price());
    tapButton(wheel->getPayButton());
    tickSeconds(10.5f);
    ASSERT_NE(rewardShown(wheel), nullptr);
    const Json::Value layers = StateDump::layers();
    ASSERT_GE(layers.size(), 1u);
    // The last entry of the dump is the layer on top, here the presentation with the wheel as its
    // parent.
    EXPECT_EQ(layers[layers.size() - 1]["class"].asString(), "RewardShow") << "the dump lists the presentation";
    EXPECT_EQ(layers[layers.size() - 1]["parent"].asString(), "GameLuckySpinLayer");
    // Right on the close button: the presentation lies over it and takes the tap.
    tapButton(DialogFixture::button(wheel->getLayout(), "Button_Close"));
    // Time for the presentation to fade out and remove itself after the tap.
    tickSeconds(0.3f);
    EXPECT_EQ(rewardShown(wheel), nullptr);
    EXPECT_TRUE(wheel->isRunning());
    EXPECT_EQ(coins(), 20);
}

TEST_F(LuckySpinTest, AFastDoubleTapThatClosesThePresentationStartsNoSecondTurn)
{
    GameConfig::getInstance()->readSpinRewardData(coinTable(onlySlot(2)));
    GameLuckySpinLayer* wheel = openWheel();
    // Enough for two turns: with the price of one only, a second turn would be refused for lack of
    // coins and the test would prove nothing.
    setCoins(2 * price());
    tapButton(wheel->getPayButton());
    tickSeconds(10.5f);
    ASSERT_NE(rewardShown(wheel), nullptr);
    // The player taps the presentation away twice, as a quick double tap, right over the pay
    // button: the presentation fades out, still taking taps, and the wheel stays at rest.
    tapButton(wheel->getPayButton());
    // Shorter than the fade, so the second tap comes while the presentation is still on screen.
    tickSeconds(0.1f);
    tapButton(wheel->getPayButton());
    tickSeconds(0.3f);
    EXPECT_EQ(rewardShown(wheel), nullptr);
    EXPECT_EQ(coins(), price() + 20) << "the prize, and no second price taken";
    // Each turn logs one line that starts with four dashes. rfind with position 0 can match only
    // at the start, so it serves as a prefix test.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.rfind("----", 0) == 0; }), 1)
        << "one turn";
    EXPECT_TRUE(wheel->getPayButton()->isEnabled());
}

// Shared by the tests that cut a turn short. A paid turn leaves Spin_State at 0, a free one counts
// as used and leaves 1, even though the wheel never came to its own stop.
struct CloseCase {
    const char* what;
    bool free;
    int spinStateAfter;
};

TEST_F(LuckySpinTest, ClosingTheWheelWhileItTurnsCreditsTheDrawnPrize)
{
    const CloseCase cases[] = {{"a paid turn", false, 0}, {"a free turn", true, 1}};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameLuckySpinLayer* wheel = startTurnOnSlot4(c.free);
        ASSERT_EQ(wheel->getTurningSlot(), 4);
        tickSeconds(4.0f);
        tapButton(DialogFixture::button(wheel->getLayout(), "Button_Close"));
        EXPECT_EQ(m_menu->getChildrenCount(), 0u) << "the wheel has gone";
        EXPECT_EQ(coins(), (c.free ? price() : 0) + 40);
        EXPECT_EQ(spinState(), c.spinStateAfter);
        // Takes the clock to 11 seconds after the start, past the moment the turn would have
        // ended, so a prize paid a second time by a leftover action would show.
        tickSeconds(7.0f);
        EXPECT_EQ(coins(), (c.free ? price() : 0) + 40) << "paid once";
    }
}

TEST_F(LuckySpinTest, AWatchedVideoTurnsTheWheelForFreeTwiceADay)
{
    GameConfig::getInstance()->readSpinRewardData(coinTable(onlySlot(6)));
    host.videoReady = true;
    GameLuckySpinLayer* wheel = openWheel();
    // The free button has three pictures: 1 when a video is ready, 2 when the day's free turns are
    // used up, 3 when no video is ready.
    EXPECT_EQ(freePicture(wheel), "asset/ui_free_1.png");
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        tapButton(wheel->getFreeButton());
        EXPECT_EQ(host.videos, turn);
        EXPECT_EQ(wheel->getTurningSlot(), 0) << "nothing turns before the video has been watched";
        PlatformHelper::getInstance()->videoDidFinished();
        EXPECT_EQ(wheel->getTurningSlot(), 6);
        tickSeconds(10.1f);
        ASSERT_NE(rewardShown(wheel), nullptr);
        // No coins were set and a free turn costs none, so the balance is made of prizes alone:
        // 60, then 120.
        EXPECT_EQ(coins(), 60 * turn);
        EXPECT_EQ(spinState(), turn);
        rewardShown(wheel)->removeFromParent();
    }
    EXPECT_EQ(freePicture(wheel), "asset/ui_free_2.png");
    // Several times the tenth of a second in which the button looks for a video, so a check still
    // running would have changed the picture.
    tickSeconds(0.5f);
    EXPECT_EQ(freePicture(wheel), "asset/ui_free_2.png") << "no check puts the free picture back";

    tapButton(wheel->getFreeButton());
    EXPECT_EQ(host.videos, 2) << "used up: no third video";
    ASSERT_EQ(tipsOn(wheel), 1);
    EXPECT_EQ(spinState(), 2);
}

TEST_F(LuckySpinTest, AVideoWatchedAfterTheWheelHasGoneTurnsNothing)
{
    host.videoReady = true;
    GameLuckySpinLayer* wheel = openWheel();
    tapButton(wheel->getFreeButton());
    // The wheel goes while the video is still being watched, so the report below finds nobody
    // waiting and leaves a line in the log.
    tapButton(DialogFixture::button(wheel->getLayout(), "Button_Close"));
    const int before = coins();
    PlatformHelper::getInstance()->videoDidFinished();
    // Longer than a whole turn, so that a prize credited late would be seen too.
    tickSeconds(11.0f);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(spinState(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "video completed, but no screen is waiting for it"), 1);
}

TEST_F(LuckySpinTest, WithoutAVideoTheFreeButtonExplainsAndEachNoticeReplacesTheLast)
{
    GameLuckySpinLayer* wheel = openWheel();
    EXPECT_EQ(freePicture(wheel), "asset/ui_free_3.png");
    tapButton(wheel->getFreeButton());
    // The second tap must leave one notice on the wheel, not two on top of each other.
    tapButton(wheel->getFreeButton());
    EXPECT_EQ(tipsOn(wheel), 1);
    EXPECT_EQ(host.videos, 0);
    EXPECT_EQ(wheel->getTurningSlot(), 0);

    // Once a video is ready the button says so within a tenth of a second, and stops asking.
    host.videoReady = true;
    tickSeconds(0.1f);
    EXPECT_EQ(freePicture(wheel), "asset/ui_free_1.png");
    // Once a video is ready there is nothing more to wait for, and the repeated check has to be
    // unscheduled.
    EXPECT_FALSE(wheel->isScheduled(GameLuckySpinLayer::kVideoStateKey));
}

TEST_F(LuckySpinTest, FreeTurnsUsedUpShowTheTomorrowPictureAtOnce)
{
    GameConfig::getInstance()->setGameUserDefaultIntForKey("Spin_State", 2);
    // A video is ready, yet the used-up turns take precedence: the picture is the tomorrow one, no
    // check is scheduled and a tap brings a notice instead of a video.
    host.videoReady = true;
    GameLuckySpinLayer* wheel = openWheel();
    EXPECT_EQ(freePicture(wheel), "asset/ui_free_2.png");
    EXPECT_FALSE(wheel->isScheduled(GameLuckySpinLayer::kVideoStateKey));
    tapButton(wheel->getFreeButton());
    EXPECT_EQ(host.videos, 0);
    EXPECT_EQ(tipsOn(wheel), 1);
}

TEST_F(LuckySpinTest, TheWheelShowsTheTablesPrizesAndThePrice)
{
    GameLuckySpinLayer* wheel = openWheel();
    for (int slot = 1; slot <= 8; ++slot) {
        const SpinRewardData row = GameConfig::getInstance()->getSpinRewardData(slot);
        auto* count = dynamic_cast<eng::LabelBMFont*>(
            wheel->getWheel()->findDescendantByName("spin_item" + std::to_string(slot) + "_num"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), "x" + std::to_string(row.count));
        auto* picture = dynamic_cast<eng::Sprite*>(wheel->getWheel()->findDescendantByName("spin_item" + std::to_string(slot)));
        ASSERT_NE(picture, nullptr);
        // Compares the textures themselves, not the file names. This relies on the engine giving
        // sprites of the same file the same texture.
        EXPECT_EQ(picture->getTexture(), eng::Sprite::create("asset/" + row.icon)->getTexture());
    }
    auto* shown = dynamic_cast<eng::LabelBMFont*>(wheel->getPayButton()->findDescendantByName("BF_Price"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), std::to_string(price()));
    EXPECT_TRUE(missing.empty()) << missing.front();
}

TEST_F(LuckySpinTest, ATurnTheAppLeavesForTheBackgroundStopsThereAndPaysItsPrizeOnce)
{
    // A phone may end an app in the background without a word: the turn paid for must not go
    // with it.
    const CloseCase cases[] = {{"a paid turn", false, 0}, {"a free turn", true, 1}};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameLuckySpinLayer* wheel = startTurnOnSlot4(c.free);
        tickSeconds(4.0f);
        GameApplication application;
        application.applicationDidEnterBackground();
        // Checked with no frame run since the call, because the app may get no further frame once
        // it is in the background.
        EXPECT_EQ(coins(), (c.free ? price() : 0) + 40) << "paid before the app may be ended";
        EXPECT_EQ(spinState(), c.spinStateAfter);
        ASSERT_NE(rewardShown(wheel), nullptr) << "the prize waits for the player";
        // Only 4 of the ten seconds have passed, so the wheel must have been put straight to its
        // final angle.
        EXPECT_EQ(slotUnderPointer(wheel), 4);
        application.applicationWillEnterForeground();
        // Runs past the original end of the turn: what was finished early must not finish again
        // and pay or count a second time.
        tickSeconds(10.0f);
        EXPECT_EQ(coins(), (c.free ? price() : 0) + 40) << "paid once";
        EXPECT_EQ(spinState(), c.spinStateAfter);
        EXPECT_TRUE(wheel->getPayButton()->isEnabled());
        wheel->removeFromParent();
    }
}

TEST_F(LuckySpinTest, ANewDayFoundOnComingBackOffersTheFreeTurnsAgain)
{
    GameConfig* config = GameConfig::getInstance();
    config->setGameUserDefaultIntForKey("Spin_State", 2);
    // The stored end of day lies in the past: the day ended while the game was away.
    config->setGameUserDefaultIntForKey("Tomorrow_Stamp", 1);
    host.videoReady = true;
    GameLuckySpinLayer* wheel = openWheel();
    // Opening the wheel does not start the new day by itself, so the used-up picture still shows;
    // the return to the foreground below brings the change.
    ASSERT_EQ(freePicture(wheel), "asset/ui_free_2.png");

    GameApplication application;
    application.applicationWillEnterForeground();
    EXPECT_EQ(spinState(), 0);
    // The open wheel has to follow the reset without being reopened, and at once, since no frame
    // has run.
    EXPECT_EQ(freePicture(wheel), "asset/ui_free_1.png");
    tapButton(wheel->getFreeButton());
    EXPECT_EQ(host.videos, 1);
}

TEST_F(LuckySpinTest, TheBackKeyClosesTheNoticeFirstThenThePrizeThenTheWheelAndNeverReachesTheMenu)
{
    int menuBackKeys = 0;
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [&menuBackKeys](eng::KeyCode key, eng::Event*) { menuBackKeys += key == eng::KeyCode::KEY_BACK; };
    // Scene graph priority offers the key to the nodes drawn above the menu first. The count stays
    // 0 only as long as one of them takes the key.
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, m_menu);
    // A whole key stroke, press and release, and then one frame so that whatever it closed is gone
    // before the next check.
    auto pressBack = [] {
        eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::KEY_BACK, true);
        eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::KEY_BACK, false);
        tickFrames(1);
    };

    GameConfig::getInstance()->readSpinRewardData(coinTable(onlySlot(1)));
    GameLuckySpinLayer* wheel = openWheel();
    tapButton(wheel->getFreeButton());
    ASSERT_EQ(tipsOn(wheel), 1);
    pressBack();
    EXPECT_TRUE(wheel->isRunning()) << "a notice takes the key and does nothing with it";
    // Lets the notice run out, since it would otherwise take the later back keys too.
    tickSeconds(2.0f);

    setCoins(price());
    tapButton(wheel->getPayButton());
    tickSeconds(10.1f);
    ASSERT_NE(rewardShown(wheel), nullptr);
    pressBack();
    EXPECT_EQ(rewardShown(wheel), nullptr);
    EXPECT_TRUE(wheel->isRunning());
    pressBack();
    // The stroke before this one closed only the prize; it takes a second one to remove the wheel
    // from the menu.
    EXPECT_EQ(m_menu->getChildrenCount(), 0u);
    // Slot 1's prize, still held after presentation and wheel were both closed by the key.
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(menuBackKeys, 0);
    pressBack();
    EXPECT_EQ(menuBackKeys, 1) << "with the wheel gone the menu has the key again";
}

} // namespace

// The daily sign-in: which day the claim signs after each kind of yesterday, the marks, the
// reward, the stored keys, the second before the dialog closes, and the ways of closing it.
#include "dialogs/DialogFixture.hpp"

#include "data/GameConfig.hpp"
#include "economy/GameDailyDialog.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Button.hpp"
#include "support/TimeZone.hpp"

#include <string>

namespace {

using testing_support::tickFrames;
using testing_support::tickSeconds;

std::int32_t utc(int year, int month, int day) { return testing_support::utcSeconds(year, month, day); }

// The calendar is opened on 10 June 2026, 15:00 (UTC); its midnight and the next one.
const std::int32_t kNow = testing_support::utcSeconds(2026, 6, 10, 15);
const std::int32_t kTodayMidnight = utc(2026, 6, 10);
const std::int32_t kTomorrowMidnight = utc(2026, 6, 11);

class DailySignTest : public testing_support::DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        eng::WallClock::set(kNow);
        m_menu = runStandIn();
    }
    void TearDown() override
    {
        DialogFixture::TearDown();
        eng::WallClock::reset();
    }

    // The keys a last sign-in left: days signed, the stamp it stored, whether it was today.
    static void storeLastSign(int signIndex, std::int32_t stamp, bool today = false)
    {
        GameConfig* config = GameConfig::getInstance();
        config->setGameUserDefaultIntForKey("Sign_Index", signIndex);
        config->setGameUserDefaultIntForKey("Today_Stamp", stamp);
        config->setGameUserDefaultBoolForKey("Today_Sign", today);
    }
    GameDailyDialog* openDaily()
    {
        GameDailyDialog* dialog = GameDailyDialog::create();
        m_menu->addChild(dialog);
        tickSeconds(0.6f);
        return dialog;
    }
    static bool marked(GameDailyDialog* dialog, int day)
    {
        eng::Node* node = dialog->getLayout()->findDescendantByName("Day_" + std::to_string(day));
        return node && node->getChildByTag(GameDailyDialog::kSignedMarkTag);
    }
    // The days 1..7 that carry the signed mark, as a string such as "1110000".
    static std::string marks(GameDailyDialog* dialog)
    {
        std::string shown;
        for (int day = 1; day <= 7; ++day) shown += marked(dialog, day) ? '1' : '0';
        return shown;
    }
    // The days 1..7 that carry the mark of the day to claim, as a string such as "0010000".
    static std::string todayMarks(GameDailyDialog* dialog)
    {
        std::string shown;
        for (int day = 1; day <= 7; ++day) {
            eng::Node* node = dialog->getLayout()->findDescendantByName("Day_" + std::to_string(day));
            shown += node && node->getChildByTag(GameDailyDialog::kTodayMarkTag) ? '1' : '0';
        }
        return shown;
    }
    static int intKey(const char* key) { return GameConfig::getInstance()->getGameUserDefaultIntForKey(key, -1); }
    static bool signedToday() { return GameConfig::getInstance()->getGameUserDefaultBoolForKey("Today_Sign", false); }
    // What the profile holds of the kind of that day's reward.
    static int heldOfDay(int day)
    {
        return GameConfig::getInstance()->getPropNum(GameConfig::getInstance()->getDailyRewardData(day).kind);
    }

    eng::Layer* m_menu = nullptr;

private:
    testing_support::ScopedTimeZone m_zone{"UTC0"};
};

struct StreakCase {
    const char* what;
    int signIndex;
    std::int32_t stamp;
    int daySigned;
};

TEST_F(DailySignTest, TheClaimSignsTheDayThatFollowsFromYesterday)
{
    const StreakCase cases[] = {
        {"first start ever", 0, 0, 1},
        {"signed day 1 yesterday", 1, kTodayMidnight, 2},
        {"signed day 2 yesterday", 2, kTodayMidnight, 3},
        {"signed day 6 yesterday", 6, kTodayMidnight, 7},
        {"signed day 7 yesterday: the cycle starts again", 0, kTodayMidnight, 1},
        {"signed two days ago, six days in", 6, utc(2026, 6, 9), 1},
        {"a stamp one second before today's midnight", 5, kTodayMidnight - 1, 1},
        {"a stamp one second after today's midnight", 5, kTodayMidnight + 1, 1},
        {"a count no calendar shows", 9, kTodayMidnight, 1},
    };
    for (const StreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        storeLastSign(c.signIndex, c.stamp);
        const int before = heldOfDay(c.daySigned);
        GameDailyDialog* dialog = openDaily();
        EXPECT_EQ(dialog->getSignIndex(), c.daySigned - 1);
        EXPECT_EQ(marks(dialog), std::string(static_cast<std::size_t>(c.daySigned - 1), '1') +
                                     std::string(static_cast<std::size_t>(8 - c.daySigned), '0'));
        // Today's card stands out before the claim.
        std::string today(7, '0');
        today[static_cast<std::size_t>(c.daySigned - 1)] = '1';
        EXPECT_EQ(todayMarks(dialog), today);

        tapButton(dialog->getSignButton());
        EXPECT_EQ(heldOfDay(c.daySigned), before + GameConfig::getInstance()->getDailyRewardData(c.daySigned).count);
        EXPECT_EQ(intKey("Sign_Index"), c.daySigned % 7);
        EXPECT_TRUE(signedToday());
        EXPECT_EQ(intKey("Today_Stamp"), kTomorrowMidnight);
        // Day 7 ends the cycle: the calendar shows it empty again before it closes.
        EXPECT_EQ(marks(dialog), c.daySigned == 7 ? "0000000"
                                                  : std::string(static_cast<std::size_t>(c.daySigned), '1') +
                                                        std::string(static_cast<std::size_t>(7 - c.daySigned), '0'));
        EXPECT_EQ(count("sounds/login.mp3"), 1);
        EXPECT_EQ(todayMarks(dialog), "0000000") << "claimed: nothing left to claim today";
        tickSeconds(1.6f);
        EXPECT_EQ(m_menu->getChildrenCount(), 0u) << "closed a second after the claim, plus its slide";
        audio->clearStartedEffects();
    }
}

TEST_F(DailySignTest, ACalendarOpenedAfterTodaysClaimMarksNoDayToClaim)
{
    storeLastSign(3, kTomorrowMidnight, true);
    GameDailyDialog* dialog = openDaily();
    EXPECT_EQ(marks(dialog), "1110000");
    EXPECT_EQ(todayMarks(dialog), "0000000");
    EXPECT_FALSE(dialog->getSignButton()->isEnabled());
}

TEST_F(DailySignTest, TheNextDayContinuesAndAMissedDayStartsAgain)
{
    storeLastSign(0, 0);
    tapButton(openDaily()->getSignButton());
    tickSeconds(2.0f);

    // The next day (the logo scene has cleared "Today_Sign" at midnight).
    eng::WallClock::set(kNow + 24 * 3600);
    GameConfig::getInstance()->setGameUserDefaultBoolForKey("Today_Sign", false);
    GameDailyDialog* dialog = openDaily();
    EXPECT_EQ(marks(dialog), "1000000");
    tapButton(dialog->getSignButton());
    EXPECT_EQ(intKey("Sign_Index"), 2);
    tickSeconds(2.0f);

    // A day is missed.
    eng::WallClock::set(kNow + 3 * 24 * 3600);
    GameConfig::getInstance()->setGameUserDefaultBoolForKey("Today_Sign", false);
    dialog = openDaily();
    EXPECT_EQ(marks(dialog), "0000000");
    tapButton(dialog->getSignButton());
    EXPECT_EQ(intKey("Sign_Index"), 1);
}

TEST_F(DailySignTest, ACalendarLeftOpenOverMidnightSignsByTheDayOfTheClaim)
{
    // Day 3 was signed on 9 June; the calendar opens late on 10 June, showing days 1 to 3,
    // and the claim comes just after midnight: 10 June went unsigned, so day 1 again.
    GameConfig* config = GameConfig::getInstance();
    config->setGameUserDefaultIntForKey("Tomorrow_Stamp", kTomorrowMidnight);
    storeLastSign(3, kTodayMidnight);
    eng::WallClock::set(kTomorrowMidnight - 10);
    GameDailyDialog* dialog = openDaily();
    EXPECT_EQ(marks(dialog), "1110000");
    eng::WallClock::set(kTomorrowMidnight + 10);
    const int before = heldOfDay(1);
    tapButton(dialog->getSignButton());
    EXPECT_EQ(intKey("Sign_Index"), 1);
    EXPECT_EQ(marks(dialog), "1000000");
    EXPECT_EQ(heldOfDay(1), before + config->getDailyRewardData(1).count);
    EXPECT_EQ(intKey("Today_Stamp"), utc(2026, 6, 12));
    // The new day has begun for the daily counters too, so the sign-in is not offered again
    // when the start menu next checks the day.
    EXPECT_EQ(intKey("Tomorrow_Stamp"), utc(2026, 6, 12));
    EXPECT_TRUE(signedToday());
}

TEST_F(DailySignTest, OpenedAgainOnASignedDayItOffersNothing)
{
    storeLastSign(3, kTomorrowMidnight, true);
    GameDailyDialog* dialog = openDaily();
    EXPECT_EQ(dialog->getSignIndex(), 3);
    EXPECT_EQ(marks(dialog), "1110000");
    EXPECT_FALSE(dialog->getSignButton()->isEnabled());
    tapButton(dialog->getSignButton());
    EXPECT_EQ(intKey("Sign_Index"), 3);
    EXPECT_EQ(count("sounds/login.mp3"), 0);
}

TEST_F(DailySignTest, ClosingWithoutSigningStoresOnlyTheRestart)
{
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "the back key" : "the close button");
        storeLastSign(4, utc(2026, 6, 8));
        GameDailyDialog* dialog = openDaily();
        EXPECT_EQ(intKey("Sign_Index"), 0) << "the streak was broken";
        if (byBackKey) dialog->backKey();
        else tapButton(DialogFixture::button(dialog->getLayout(), "Button_Close"));
        EXPECT_FALSE(dialog->getSignButton()->isEnabled());
        tickSeconds(0.6f);
        EXPECT_EQ(m_menu->getChildrenCount(), 0u);
        EXPECT_FALSE(signedToday());
        EXPECT_EQ(intKey("Today_Stamp"), utc(2026, 6, 8));
        EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_COIN), 0);
    }
}

TEST_F(DailySignTest, ADoubleClaimOrACloseDuringTheWaitPaysAndClosesOnce)
{
    storeLastSign(0, 0);
    GameDailyDialog* dialog = openDaily();
    const int reward = GameConfig::getInstance()->getDailyRewardData(1).count;
    tapButton(dialog->getSignButton());
    tapButton(dialog->getSignButton());
    EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_COIN), reward);
    // The close button 0.7 s after the claim: its slide is still running when the second is up.
    tickSeconds(0.7f);
    tapButton(DialogFixture::button(dialog->getLayout(), "Button_Close"));
    tickSeconds(0.6f);
    EXPECT_EQ(m_menu->getChildrenCount(), 0u);
    EXPECT_EQ(count("sounds/pauseUIoff.mp3"), 1) << "one slide out";
    EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_COIN), reward);
}

TEST_F(DailySignTest, ItTakesNoTapWhileItSlidesIn)
{
    // The start menu opens it by itself, maybe under a finger still tapping the menu: its
    // buttons sliding under that finger are not pressed unseen.
    storeLastSign(0, 0);
    GameDailyDialog* dialog = GameDailyDialog::create();
    m_menu->addChild(dialog);
    tickSeconds(0.1f);
    tapButton(dialog->getSignButton());
    tapButton(DialogFixture::button(dialog->getLayout(), "Button_Close"));
    EXPECT_FALSE(dialog->isClosing());
    EXPECT_EQ(intKey("Sign_Index"), 0);
    tickSeconds(0.5f);
    tapButton(dialog->getSignButton());
    EXPECT_EQ(intKey("Sign_Index"), 1) << "arrived, it signs";
}

TEST_F(DailySignTest, TheCalendarShowsEachDaysReward)
{
    GameDailyDialog* dialog = openDaily();
    for (int day = 1; day <= 7; ++day) {
        eng::Node* node = dialog->getLayout()->findDescendantByName("Day_" + std::to_string(day));
        ASSERT_NE(node, nullptr);
        auto* count = dynamic_cast<eng::LabelBMFont*>(node->findDescendantByName("BF_Num"));
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->getString(), std::to_string(GameConfig::getInstance()->getDailyRewardData(day).count));
    }
    EXPECT_TRUE(missing.empty()) << missing.front();
}

} // namespace

// The day stamps of the daily counters: a clock that was once far ahead does not lock the
// sign-in, the free spins and the video count until that day comes; 2038 passes like any other
// day (the stamps are 64-bit); stamps stored as 32-bit by older versions load as they were.
#include "DataFixture.hpp"

#include "data/DateParts.hpp"
#include "data/DayChange.hpp"
#include "data/StoreKeys.hpp"
#include "engine/platform/LaunchOptions.hpp"
#include "support/TimeZone.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testing_support::utcSeconds;

class DayStampsTest : public DataFixture {
protected:
    // The store with the counters of a day whose turns, videos and sign-in were all used.
    void storeUsedDay(std::int64_t tomorrow, std::int64_t signStamp)
    {
        ASSERT_TRUE(writable.write("UserDefualt.dat",
                                   "{\"UserDefault\": {\"Tomorrow_Stamp\": " + std::to_string(tomorrow) +
                                       ", \"Today_Stamp\": " + std::to_string(signStamp) +
                                       ", \"Today_Sign\": true, \"Spin_State\": 2, \"Video_Times\": 5, "
                                       "\"Sign_Index\": 3}}"));
        config.resetForTests();
    }
    std::int64_t stamp(const char* key) { return config.getGameUserDefaultInt64ForKey(key, -1); }
    bool counted() { return config.getGameUserDefaultBoolForKey(StoreKey::kTodaySign, false); }

private:
    testing_support::ScopedTimeZone m_zone{"UTC0"};
};

TEST_F(DayStampsTest, AStampFarAheadOfTheClockStartsTheDayAfresh)
{
    const std::int64_t now = utcSeconds(2026, 6, 10, 15);
    const std::int64_t today = utcSeconds(2026, 6, 10);
    const std::int64_t tomorrow = utcSeconds(2026, 6, 11);
    struct Case {
        const char* name;
        std::int64_t storedTomorrow;
        std::int64_t storedSign;
        bool fresh;
        std::int64_t signAfter;
    };
    const Case cases[] = {
        // A launch with the date ten years on left that day's stamps.
        {"ten years ahead", utcSeconds(2036, 6, 11), utcSeconds(2036, 6, 11), true, today},
        {"three days ahead", utcSeconds(2026, 6, 13, 15, 0, 1), utcSeconds(2026, 6, 13, 15, 0, 1), true, today},
        // Two days is within what a clock that runs as it should can leave (a change of zone).
        {"two days ahead", now + kDayStampLeadSeconds, now + kDayStampLeadSeconds, false,
         now + kDayStampLeadSeconds},
        {"the end of today", tomorrow, tomorrow, false, tomorrow},
        {"only the sign-in far ahead", tomorrow, utcSeconds(2031, 1, 1), false, today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeUsedDay(c.storedTomorrow, c.storedSign);
        EXPECT_EQ(checkDayChange(now), c.fresh);
        EXPECT_EQ(config.getGameUserDefaultIntForKey(StoreKey::kSpinState, -1), c.fresh ? 0 : 2);
        EXPECT_EQ(config.getGameUserDefaultIntForKey(StoreKey::kVideoTimes, -1), c.fresh ? 0 : 5);
        EXPECT_EQ(counted(), !c.fresh);
        EXPECT_EQ(stamp(StoreKey::kTomorrowStamp), c.fresh ? tomorrow : c.storedTomorrow);
        // A sign-in of the far day counts as one of yesterday: the calendar goes on.
        EXPECT_EQ(stamp(StoreKey::kTodayStamp), c.signAfter);
        EXPECT_EQ(config.getGameUserDefaultIntForKey(StoreKey::kSignIndex, -1), 3);

        // Once started afresh, the day is a day like any other: the next check of the same day
        // (a claim made meanwhile) changes nothing, the first of the next day resets.
        if (stamp(StoreKey::kTomorrowStamp) != tomorrow) continue;
        config.setGameUserDefaultBoolForKey(StoreKey::kTodaySign, true);
        EXPECT_FALSE(checkDayChange(now + 3600));
        EXPECT_TRUE(counted());
        EXPECT_TRUE(checkDayChange(tomorrow + 60));
        EXPECT_FALSE(counted());
    }
}

TEST_F(DayStampsTest, TwentyThirtyEightPassesLikeAnyOtherDay)
{
    struct Case {
        const char* name;
        std::int64_t day;
    };
    const Case cases[] = {
        {"the day 32-bit seconds end", utcSeconds(2038, 1, 19)},
        {"the day after", utcSeconds(2038, 1, 20)},
        {"a century on", utcSeconds(2126, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.resetForTests();
        ASSERT_TRUE(writable.write("UserDefualt.dat", "{}"));
        const std::int64_t morning = c.day + 6 * 3600;
        EXPECT_EQ(getDateParts(morning).size(), 3u);
        EXPECT_TRUE(checkDayChange(morning)) << "the first launch of the day";
        EXPECT_EQ(stamp(StoreKey::kTomorrowStamp), c.day + 86400);
        EXPECT_EQ(savedTree("UserDefualt.dat")["UserDefault"]["Tomorrow_Stamp"].asInt64(), c.day + 86400);
        config.setGameUserDefaultBoolForKey(StoreKey::kTodaySign, true);
        EXPECT_FALSE(checkDayChange(morning + 10 * 3600)) << "a later launch the same day";
        EXPECT_TRUE(counted());
        EXPECT_TRUE(checkDayChange(c.day + 86400 + 60)) << "the next day";
    }
}

// The clock --now takes reaches from the first second of year 1 to the last of 9999 (UTC); in
// the zones farthest from UTC those are local dates of year 0 and year 10000, and their days
// start and end at their own local midnights.
TEST_F(DayStampsTest, TheEndsOfTheLaunchClocksRangeHaveTheirLocalDays)
{
    constexpr std::int64_t kHour = 3600;
    struct Case {
        const char* zone;
        std::int64_t at;
        std::vector<int> date;
        std::int64_t dayStart;
    };
    const std::int64_t first = eng::LaunchOptions::kEarliestNow, last = eng::LaunchOptions::kLatestNow;
    const Case cases[] = {
        {"UTC0", first, {1, 1, 1}, first},
        {"<-12>12", first, {0, 12, 31}, first - 12 * kHour},
        {"UTC0", last, {9999, 12, 31}, last + 1 - 24 * kHour},
        {"<+14>-14", last, {10000, 1, 1}, last + 1 - 14 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.at));
        testing_support::ScopedTimeZone zone(c.zone);
        EXPECT_EQ(getDateParts(c.at), c.date);
        EXPECT_EQ(getDayStart(c.at), c.dayStart);
        EXPECT_EQ(getDayEnd(c.at), c.dayStart + 24 * kHour);
    }
}

// Files of older versions hold the stamps as 32-bit ints (and may hold them as reals or text
// after a hand edit): they load as the values they are.
TEST_F(DayStampsTest, StampsStoredAs32BitLoadAsTheyWere)
{
    struct Case {
        const char* stored;
        std::int64_t read;
    };
    const Case cases[] = {
        {"1781049600", 1781049600}, {"2147483647", 2147483647}, {"4102444800", 4102444800},
        {"1781049600.0", 1781049600}, {"\"1781049600\"", -1}, {"-5", -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        config.resetForTests();
        ASSERT_TRUE(writable.write("UserDefualt.dat", std::string("{\"UserDefault\": {\"Today_Stamp\": ") + c.stored + "}}"));
        EXPECT_EQ(stamp(StoreKey::kTodayStamp), c.read);
    }
}

} // namespace

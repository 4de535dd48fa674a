// The daily rewards as a new player meets them, through the real game and its buttons: from the
// board to the start menu, where the sign-in opens by itself; day 1 on the first day, day 2 the
// next, day 1 again after a missed day; a turn of the wheel paid with exactly its price, and the
// free turn after a watched video.
#include "ScenarioFixture.hpp"

#include "data/GameConfig.hpp"
#include "support/TimeZone.hpp"

#include <cstdio>
#include <string>

namespace {

// 10 June 2026, 09:00 UTC, the new player's first day.
const std::int64_t kFirstDay = testing_support::utcSeconds(2026, 6, 10, 9);
constexpr std::int64_t kDay = 24 * 3600;

// From the launch to the start menu as a player goes: the pause button, the interstitial that
// the pause brings closing by itself, the pause dialog's Menu button; then the time the
// sign-in takes to open over the menu.
const std::string kToTheStartMenu = R"(
    {"wait_for": "GameLayer"}, {"wait": 1},
    {"tap_button": "LogoUI/Button_1"}, {"wait": 5.5},
    {"tap_button": "SettingUI/Button_Return"}, {"wait_for": "GameStartLayer"}, {"wait": 1.2},)";

class DailyRewardsTest : public ScenarioFixture {
protected:
    ScriptRunner::Status launchOn(std::int64_t when, const std::string& steps)
    {
        session.reset();
        launchTime = when;
        return run("[" + kToTheStartMenu + steps + "]");
    }
    const Json::Value& key(const char* name) const { return state["files"]["UserDefualt.dat"]["UserDefault"][name]; }
    int prop(const char* name) const { return state["props"][name].asInt(); }
    // The dump written by a {"dump"} step of the last run.
    Json::Value dumped(const std::string& name) const
    {
        Json::Value value;
        Json::Reader().parse(writable->read(name), value);
        return value;
    }
    // The slot of the last turn, from its log line "----g, ----a".
    static int lastTurnSlot(const Json::Value& dump)
    {
        int slot = 0, angle = 0;
        for (const Json::Value& line : dump["log"]) std::sscanf(line.asCString(), "----%d, ----%d", &slot, &angle);
        return slot;
    }

private:
    testing_support::ScopedTimeZone m_zone{"UTC0"};
};

struct SignDay {
    const char* what;
    std::int64_t when;
    int daySigned;
};

TEST_F(DailyRewardsTest, ANewPlayerSignsDayOneThenDayTwoAndAfterAMissedDayDayOneAgain)
{
    const SignDay days[] = {
        {"the first day", kFirstDay, 1},
        {"the next day", kFirstDay + kDay, 2},
        {"after a missed day", kFirstDay + 3 * kDay, 1},
    };
    int coins = 0, refresh = 0;
    for (const SignDay& day : days) {
        SCOPED_TRACE(day.what);
        ASSERT_EQ(launchOn(day.when, R"(
            {"dump": ")" + writable->file("open.json") + R"("},
            {"tap_button": "DailyUI/Button_1"}, {"wait": 2})"),
                  ScriptRunner::Status::Finished)
            << error;
        EXPECT_TRUE(hasLayer(dumped("open.json")["layers"], "GameDailyDialog")) << "the sign-in opened by itself";
        EXPECT_FALSE(hasLayer(state["layers"], "GameDailyDialog")) << "and closed after the claim";
        EXPECT_EQ(key("Sign_Index").asInt(), day.daySigned);
        EXPECT_TRUE(key("Today_Sign").asBool());
        // The shipped calendar: day 1 gives 20 coins, day 2 one refresh.
        coins += day.daySigned == 1 ? 20 : 0;
        refresh += day.daySigned == 2 ? 1 : 0;
        EXPECT_EQ(prop("coins"), coins);
        EXPECT_EQ(prop("refresh"), refresh);
    }

    // Back to the start menu later that day: the reward is collected, the sign-in stays shut.
    ASSERT_EQ(launchOn(kFirstDay + 3 * kDay + 3600, R"({"wait": 1})"), ScriptRunner::Status::Finished) << error;
    EXPECT_FALSE(hasLayer(state["layers"], "GameDailyDialog"));
    EXPECT_EQ(key("Sign_Index").asInt(), 1);
}

TEST_F(DailyRewardsTest, APaidTurnWithExactlyThePriceAndAFreeTurnAfterAVideoPayTheirSlots)
{
    // 60 coins and the first day's 20 make exactly the 80 a turn costs.
    writable->write("UserData.dat", R"({"userdata": {"isNew": true, "coinNum": 60}})");
    ASSERT_EQ(launchOn(kFirstDay, R"(
        {"tap_button": "DailyUI/Button_1"}, {"wait": 2},
        {"tap_button": "StartUI/Button_Spin"}, {"wait": 0.5},
        {"tap_button": "SpinUI/Button_Pay"}, {"wait": 9.8},
        {"dump": ")" + writable->file("turning.json") + R"("}, {"wait": 0.4},
        {"dump": ")" + writable->file("paid.json") + R"("},
        {"tap": [320, 200]}, {"wait": 0.5},
        {"tap_button": "SpinUI/Button_Vedio"}, {"wait": 3.5},
        {"dump": ")" + writable->file("video.json") + R"("}, {"wait": 10.5})"),
              ScriptRunner::Status::Finished)
        << error;

    const Json::Value turning = dumped("turning.json");
    EXPECT_FALSE(hasLayer(turning["layers"], "RewardShow")) << "still turning after 9.8 s";

    const Json::Value paid = dumped("paid.json");
    ASSERT_TRUE(hasLayer(paid["layers"], "RewardShow"));
    const int paidSlot = lastTurnSlot(paid);
    const SpinRewardData paidPrize = GameConfig::getInstance()->getSpinRewardData(paidSlot);
    ASSERT_GT(paidPrize.count, 0) << "slot " << paidSlot;
    const char* names[] = {"coins", "refresh", "bomb", "switch"};
    for (int kind = 0; kind < 4; ++kind) {
        EXPECT_EQ(paid["props"][names[kind]].asInt(), kind == paidPrize.kind ? paidPrize.count : 0) << names[kind];
        // The price was taken and the prize credited as one save when the wheel started.
        EXPECT_EQ(turning["props"][names[kind]], paid["props"][names[kind]]) << names[kind];
    }

    // The free turn: the video plays for 3 s, then the wheel turns for 10.
    const Json::Value video = dumped("video.json");
    EXPECT_TRUE(contains(video["host"], "showVideo"));
    EXPECT_FALSE(hasLayer(video["layers"], "RewardShow"));
    ASSERT_TRUE(hasLayer(state["layers"], "RewardShow"));
    const int freeSlot = lastTurnSlot(state);
    const SpinRewardData freePrize = GameConfig::getInstance()->getSpinRewardData(freeSlot);
    EXPECT_EQ(prop(names[freePrize.kind]), paid["props"][names[freePrize.kind]].asInt() + freePrize.count);
    EXPECT_EQ(key("Spin_State").asInt(), 1);
}

} // namespace

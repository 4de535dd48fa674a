// A calendar day that ends while the game runs: coming back from the background after midnight
// resets the free spins and the sign-in as a launch on the new day would, and a player back on
// the start menu is offered the new day's sign-in; coming back the same day leaves them. The
// wall clock runs on while the game is in the background.
#include "ScenarioFixture.hpp"

#include "support/TimeZone.hpp"

#include <string>

namespace {

class DayChangeTest : public ScenarioFixture {
protected:
    const Json::Value& key(const char* name) const { return state["files"]["UserDefualt.dat"]["UserDefault"][name]; }

private:
    testing_support::ScopedTimeZone m_zone{"UTC0"};
};

struct AwayCase {
    const char* what;
    int secondsAway;
    bool reset;
};
// Away from a launch half a minute before midnight.
const AwayCase kAwayCases[] = {
    {"back before midnight", 5, false},
    {"back after midnight", 40, true},
};

TEST_F(DayChangeTest, ComingBackAfterMidnightResetsTheDailyCounters)
{
    // 29 December 2026, 00:00 UTC; the game is launched half a minute before it, after a day
    // whose free spins were used up and whose reward was collected.
    const std::int64_t midnight = testing_support::utcSeconds(2026, 12, 29);
    for (const AwayCase& c : kAwayCases) {
        SCOPED_TRACE(c.what);
        writable->write("UserDefualt.dat", "{\"UserDefault\": {\"Tomorrow_Stamp\": " + std::to_string(midnight) +
                                               ", \"Spin_State\": 2, \"Video_Times\": 5, \"Today_Sign\": true}}");
        launchTime = midnight - 30;
        ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"app": "background"}, {"wait": )" + std::to_string(c.secondsAway) +
                      R"(}, {"app": "foreground"}, {"wait": 0.1}])"),
                  ScriptRunner::Status::Finished)
            << error;
        EXPECT_EQ(key("Spin_State").asInt(), c.reset ? 0 : 2);
        EXPECT_EQ(key("Video_Times").asInt(), c.reset ? 0 : 5);
        EXPECT_EQ(key("Today_Sign").asBool(), !c.reset);
        EXPECT_EQ(key("Tomorrow_Stamp").asInt64(), c.reset ? midnight + 86400 : midnight);
        EXPECT_EQ(state["scene"].asString(), "GameLayer");
    }
}

} // namespace

TEST_F(DayChangeTest, BackOnTheStartMenuAfterMidnightTheNewDaysSignInOpens)
{
    const std::int64_t midnight = testing_support::utcSeconds(2026, 12, 29);
    for (const AwayCase& c : kAwayCases) {
        SCOPED_TRACE(c.what);
        writable->write("UserDefualt.dat", "{\"UserDefault\": {}}");
        // On the start menu some 18 s before midnight, with today's reward collected.
        launchTime = midnight - 30;
        ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 0.5},
            {"tap_button": "LogoUI/Button_1"}, {"wait": 5.5},
            {"tap_button": "SettingUI/Button_Return"}, {"wait_for": "GameStartLayer"}, {"wait": 1.5},
            {"tap_button": "DailyUI/Button_1"}, {"wait": 2},
            {"app": "background"}, {"wait": )" + std::to_string(c.secondsAway) + R"(}, {"app": "foreground"},
            {"wait": 1}])"),
                  ScriptRunner::Status::Finished)
            << error;
        EXPECT_EQ(hasLayer(state["layers"], "GameDailyDialog"), c.reset);
        EXPECT_EQ(key("Sign_Index").asInt(), 1) << "the new day is offered, not taken";
    }
}

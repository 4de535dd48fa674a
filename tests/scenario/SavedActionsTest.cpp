// What the saves of whole games and of the player's actions come to through the real game:
// a whole game writes the key-value store a handful of times, never per point; a claim the
// system refuses to store is not paid, on no launch, and the player is told so; what is still
// being written when the app leaves, or a dump looks, is finished first.
#include "ScenarioFixture.hpp"

#include "automation/AutoPlayer.hpp"
#include "automation/StateDump.hpp"
#include "data/GameConfig.hpp"
#include "data/JsonText.hpp"
#include "data/SaveFileIo.hpp"
#include "data/SaveQueue.hpp"
#include "support/TimeZone.hpp"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <unistd.h>

namespace {

class SavedActionsTest : public ScenarioFixture {
protected:
    void TearDown() override
    {
        SaveFileIo::setFaultHook(nullptr);
        ScenarioFixture::TearDown();
    }
};

// The game docs/performance.md times: seed 7, the fixed clock, a new player, the built-in
// player to the end. The best score is stored once when the game first passes the old best and
// once at its end (with the snapshot flag), and the launch's day check is one save: at most
// five rewrites of the store in all, where a save per point made hundreds.
TEST_F(SavedActionsTest, AWholeGameRewritesTheStoreAtMostFiveTimes)
{
    std::mutex mutex;
    std::map<std::string, int> writes;
    SaveFileIo::setFaultHook([&](const std::string& path) {
        std::lock_guard<std::mutex> guard(mutex);
        ++writes[path.substr(path.rfind('/') + 1)];
        return 0;
    });
    const long long before = SaveFileIo::writeCount();
    launchSeed = 7;
    ASSERT_TRUE(launch(true));
    AutoPlayer player(1, 7);
    int frames = 0;
    while (!player.beforeFrame(*session) && ++frames < 60 * 60 * 30) session->frame();
    state = StateDump::build(*session);
    SaveFileIo::setFaultHook(nullptr);
    ASSERT_TRUE(state["board"]["game_ended"].asBool()) << "the game was played to its end";
    EXPECT_GE(state["board"]["score"].asInt(), 1000);

    std::lock_guard<std::mutex> guard(mutex);
    EXPECT_LE(writes["UserDefualt.dat"], 5) << ::testing::PrintToString(writes);
    int all = 0;
    for (const auto& entry : writes) all += entry.second;
    // One counter of writes serves the state dump's frame work and this figure.
    EXPECT_EQ(SaveFileIo::writeCount() - before, all);
    EXPECT_EQ(state["files"]["UserDefualt.dat"]["UserDefault"]["Best_Score"], state["board"]["score"]);
}

// A directory in place of the settings file: the sign-in's claim cannot be stored, so its
// reward is not paid either, on this launch or the next, and the player sees why.
TEST_F(SavedActionsTest, AClaimThatCannotBeStoredIsNeverPaid)
{
    testing_support::ScopedTimeZone zone("UTC0");
    ASSERT_TRUE(writable->write("UserDefualt.dat/in-the-way", "x"));
    for (int launchNumber = 1; launchNumber <= 2; ++launchNumber) {
        SCOPED_TRACE("launch " + std::to_string(launchNumber));
        session.reset();
        launchTime = testing_support::utcSeconds(2026, 6, 10, 9) + 3600 * launchNumber;
        ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 1},
            {"tap_button": "LogoUI/Button_1"}, {"wait": 5.5},
            {"tap_button": "SettingUI/Button_Return"}, {"wait_for": "GameStartLayer"}, {"wait": 2},
            {"tap_button": "DailyUI/Button_1"}, {"wait": 0.3}])"),
                  ScriptRunner::Status::Finished)
            << error << "\n" << JsonText::strict(state["layers"]) << JsonText::strict(state["log"]);
        EXPECT_EQ(state["props"]["coins"].asInt(), 0) << "no reward for a claim that was not stored";
        EXPECT_TRUE(state["files"]["UserData.dat"].isNull() ||
                    state["files"]["UserData.dat"]["userdata"]["coinNum"].asInt() == 0);
        EXPECT_TRUE(hasLayer(state["layers"], "GameTipDialog")) << "the player is told";
        EXPECT_TRUE(hasLayer(state["layers"], "GameDailyDialog")) << "the claim can be tried again";
        bool failed = false;
        for (const Json::Value& line : state["log"]) failed = failed || line.asString().rfind("save failed: ", 0) == 0;
        EXPECT_TRUE(failed);
    }
}

// A save the game went on without (its write slowed far past the game thread's 10 ms) is on disk
// by the time the app's background handler returns, before a dump shows the files, and before
// the run ends: what the player was granted is never lost with the app, nor missing from a dump.
TEST_F(SavedActionsTest, WritesStillUnderWayAreFinishedWhenTheAppLeavesOrIsLookedAt)
{
    struct Case {
        const char* moment;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"the background handler", [this] { session->appBackground(); }},
        {"a dump", [this] { state = StateDump::build(*session); }},
        {"the end of the run", [this] { session.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        session.reset();
        writable = std::make_unique<test::TempDir>("scenario");
        ASSERT_TRUE(launch(true));
        for (int frame = 0; frame < 60; ++frame) session->frame();
        GameConfig::getInstance()->finishSaves(60.0);
        // The disk takes a second for the profile's write: the game goes on without it.
        SaveFileIo::setFaultHook([](const std::string& path) {
            if (path.find("UserData.dat") != std::string::npos) ::usleep(1000 * 1000);
            return 0;
        });
        SaveQueue::setWaitLimit(SaveQueue::kWaitLimitSeconds);
        GameConfig::getInstance()->addPropNum(PROP_COIN, 25);
        EXPECT_EQ(GameConfig::getInstance()->getPropNum(PROP_COIN), 25) << "granted at once";
        EXPECT_FALSE(writable->exists("UserData.dat")) << "still being written";
        c.reach();
        SaveQueue::setWaitLimit(60.0);
        SaveFileIo::setFaultHook(nullptr);
        Json::Value profile;
        ASSERT_TRUE(JsonText::parse(writable->read("UserData.dat"), profile));
        EXPECT_EQ(profile["userdata"]["coinNum"], 25);
    }
}

} // namespace

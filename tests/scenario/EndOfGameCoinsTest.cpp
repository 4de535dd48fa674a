// The coins a game earns (score / 100) are paid once, when the game-over dialog opens, and shown
// on it, whichever way the player goes on: Replay, Menu, the app closed and launched again, or
// the app killed on the dialog.
#include "ScenarioFixture.hpp"

#include "data/GameConfig.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

// A game of 2599 points ends: its last drop leaves no room, no video is ready and the player
// holds no coins, so the game-over dialog comes. It pays 25 coins.
const char* const kToTheDialog = R"(
    {"wait_for": "GameLayer"}, {"wait": 1.0},
    {"drop": {"slot": 1, "cell": [9, 0]}}, {"wait": 3.0},
    {"tap": [20, 20]}, {"wait": 0.6})";

class EndOfGameCoinsTest : public ScenarioFixture {
protected:
    // The phone ends the app; the next launch starts from its files alone.
    ScriptRunner::Status relaunch(const std::string& script)
    {
        session.reset();
        GameConfig::getInstance()->resetForTests();
        return run(script, false);
    }
    static int coinsIn(const Json::Value& dump) { return dump["props"]["coins"].asInt(); }
    static int coinsOnDisk(const Json::Value& dump) { return dump["files"]["UserData.dat"]["userdata"]["coinNum"].asInt(); }
    static std::string widgetText(const Json::Value& dump, const std::string& path)
    {
        for (const Json::Value& w : dump["widgets"]) {
            if (w["path"].asString() == path) return w["text"].asString();
        }
        return "(none)";
    }
};

TEST_F(EndOfGameCoinsTest, TheCoinsArePaidOnceWhenTheDialogOpensWhicheverWayThePlayerGoesOn)
{
    struct Way {
        const char* name;
        const char* steps;  // after the dialog has opened
        bool relaunch;      // the app is launched again afterwards
    };
    const std::vector<Way> ways = {
        {"Replay", R"(, {"tap_button": "OverUI/Button_Video"}, {"wait": 2.0})", false},
        {"Menu", R"(, {"tap_button": "OverUI/Button_Menu"}, {"wait_for": "GameOverLayer"}, {"wait": 3.0})", false},
        {"the app closed on the dialog and launched again", R"(, {"app": "background"}, {"wait": 0.5})", true},
        {"the app killed on the dialog and launched again", "", true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        storeSavedGame(kNoFiveInARow, kFiveWideAndSingle, 2598);
        const std::string dialog = writable->file("dialog.json");
        ASSERT_EQ(run(std::string("[") + kToTheDialog + R"(, {"dump": ")" + dialog + R"("})" + way.steps + "]", false),
                  ScriptRunner::Status::Finished)
            << error;
        Json::Value atTheDialog;
        ASSERT_TRUE(Json::Reader().parse(writable->read("dialog.json"), atTheDialog));
        ASSERT_TRUE(hasLayer(atTheDialog["layers"], "GameOverDialog"));
        EXPECT_EQ(coinsIn(atTheDialog), 25) << "paid as the dialog opens";
        EXPECT_EQ(coinsOnDisk(atTheDialog), 25) << "and saved";
        EXPECT_EQ(widgetText(atTheDialog, "OverUI/BF_Score"), "2599");
        EXPECT_EQ(widgetText(atTheDialog, "OverUI/BF_BestScore"), "2599");
        EXPECT_EQ(widgetText(atTheDialog, "OverUI/BF_Coin"), "25") << "shown beside the score and the best";

        EXPECT_EQ(coinsIn(state), 25) << "and not again";
        if (std::string(way.name) == "Menu") {
            EXPECT_EQ(widgetText(state, "GameOverUI/BF_Coin"), "25") << "the menu shows what was paid";
        }
        if (way.relaunch) {
            for (int launch = 0; launch < 2; ++launch) {
                ASSERT_EQ(relaunch(R"([{"wait_for": "GameLayer"}, {"wait": 1.5}])"), ScriptRunner::Status::Finished)
                    << error;
                EXPECT_EQ(coinsIn(state), 25) << "launch " << launch;
                EXPECT_EQ(state["board"]["score"], 0) << "the ended game is not resumed";
                EXPECT_FALSE(contains(state["log"], "game over!"));
            }
        }
        TearDown();
        SetUp();
    }
}

} // namespace

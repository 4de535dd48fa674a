/*
 * Plays whole stretches of the game from JSON scripts and checks the state dump left after each
 * run: the launch, the end of a game with and without a relive, a replay, a resumed game and
 * faulty scripts. The game-over tests share one path: a saved position is stored, the common
 * opening steps drop its single cube so that the remaining piece has no room, and a test's own
 * steps follow. The position must be stored before run(), since the launch is what resumes it.
 */
#include "ScenarioFixture.hpp"

#include <algorithm>
#include <string>

namespace {

// Resume, drop the single cube; the game-over check follows half a second later, its notice
// stays 1.6 s, and the relive offer (or the game-over dialog) slides in for 0.5 s.
const char* kToGameOver = R"([
    {"wait_for": "GameLayer"},
    {"wait": 1.0},
    {"drop": {"slot": 1, "cell": [9, 0]}},
    {"wait": 2.7}
)";

// The opening steps leave their array open and this closes it. Further steps must therefore begin
// with a comma, while an empty string gives the opening alone.
std::string script(const std::string& more) { return std::string(kToGameOver) + more + "]"; }

class GameFlowTest : public ScenarioFixture {};

TEST_F(GameFlowTest, LaunchReachesTheBoardThroughLogoAndLoading)
{
    // The extra 2 s let the scene change finish and the tray pieces arrive, which the checks on
    // `transitioning` and `ready` depend on.
    ASSERT_EQ(run(R"([{"wait_for": "GameLayer", "timeout": 10}, {"wait": 2}])"), ScriptRunner::Status::Finished)
        << error;
    EXPECT_EQ(state["scene"], "GameLayer");
    EXPECT_FALSE(state["transitioning"].asBool());
    ASSERT_TRUE(state["board"].isObject());
    EXPECT_EQ(state["board"]["margin"], 70);
    EXPECT_EQ(state["board"]["explosion_pool"], 10);
    for (const Json::Value& piece : state["board"]["tray"]) EXPECT_TRUE(piece["ready"].asBool());
    EXPECT_TRUE(contains(state["sounds"], "sounds/blockboin.mp3"));
    EXPECT_EQ(state["music"]["file"], "sounds/mainUI_bgm.mp3");
    EXPECT_DOUBLE_EQ(state["music"]["volume"].asDouble(), 0.5);
    EXPECT_DOUBLE_EQ(state["effects_volume"].asDouble(), 1.0);
    EXPECT_TRUE(contains(state["host"], "showBanner(false)"));
    EXPECT_TRUE(state["files"]["UserDefualt.dat"]["UserDefault"].isMember("Tomorrow_Stamp"));
}

TEST_F(GameFlowTest, GameOverWithoutAVideo)
{
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle);
    // With false no video is on offer, so the game ends at once instead of proposing a relive.
    ASSERT_EQ(run(script(""), false), ScriptRunner::Status::Finished) << error;
    EXPECT_TRUE(state["board"]["game_ended"].asBool());
    EXPECT_TRUE(hasLayer(state["layers"], "GameOverDialog"));
    EXPECT_TRUE(contains(state["log"], "game over!"));
    EXPECT_TRUE(contains(state["sounds"], "sounds/timeover.mp3"));
    EXPECT_TRUE(contains(state["host"], "showInterstitial"));
    // The dropped single cube earned the game's only point.
    EXPECT_EQ(state["files"]["UserDefualt.dat"]["UserDefault"]["Best_Score"], 1);
}

TEST_F(GameFlowTest, GameOverWithAVideoOffersTheRelive)
{
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle);
    ASSERT_EQ(run(script(""), true), ScriptRunner::Status::Finished) << error;
    // The game does not count as ended while the offer is open; only giving it up ends it.
    EXPECT_FALSE(state["board"]["game_ended"].asBool());
    EXPECT_TRUE(hasLayer(state["layers"], "GameReliveDialog"));
    EXPECT_TRUE(contains(state["sounds"], "sounds/opps.mp3"));
}

TEST_F(GameFlowTest, TheReliveThroughAFinishedVideo)
{
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle);
    // The second argument is left out, and the offer still appears, as it does with true. The 5 s
    // cover the video and the clearing after it.
    ASSERT_EQ(run(script(R"(,
        {"tap_button": "Button_Video"},
        {"wait": 5.0})")),
              ScriptRunner::Status::Finished)
        << error;
    EXPECT_TRUE(contains(state["host"], "showVideo"));
    EXPECT_FALSE(hasLayer(state["layers"], "GameReliveDialog"));
    EXPECT_FALSE(state["board"]["game_ended"].asBool());
    // Kind 3 (met first) alone frees five cells in a row: only its ten cubes go.
    EXPECT_EQ(cubesOnBoard(state["board"]), 11);
    EXPECT_TRUE(contains(state["sounds"], "sounds/flash.mp3"));
    // One point for the dropped cube and one for each of the ten cleared. The 11 cubes left are
    // the 21 on the board at the offer less those ten.
    EXPECT_EQ(state["board"]["score"], 1 + 10);
}

TEST_F(GameFlowTest, GivingTheReliveUp)
{
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle);
    // Declining leads to the same game-over dialog as having no video; the wait covers one dialog
    // leaving and the other arriving.
    ASSERT_EQ(run(script(R"(,
        {"tap_button": "Button_Close"},
        {"wait": 3.0})")),
              ScriptRunner::Status::Finished)
        << error;
    EXPECT_TRUE(state["board"]["game_ended"].asBool());
    EXPECT_TRUE(hasLayer(state["layers"], "GameOverDialog"));
    EXPECT_FALSE(hasLayer(state["layers"], "GameReliveDialog"));
}

TEST_F(GameFlowTest, ReplayAfterGameOverStartsANewGameOnTheSameBoard)
{
    // Button_Video is pressed here in the game-over dialog, where it starts the new game; in the
    // relive offer a button of that name plays the video.
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle);
    // The game-over dialog brings an interstitial; a tap closes it first.
    ASSERT_EQ(run(script(R"(,
        {"wait": 1.0},
        {"tap": [320, 500]},
        {"tap_button": "Button_Video"},
        {"wait": 1.5})"),
                  false),
              ScriptRunner::Status::Finished)
        << error;
    EXPECT_FALSE(state["board"]["game_ended"].asBool());
    EXPECT_EQ(state["board"]["score"], 0);
    EXPECT_EQ(cubesOnBoard(state["board"]), 0);
    EXPECT_FALSE(hasLayer(state["layers"], "GameOverDialog"));
}

TEST_F(GameFlowTest, AResumedGameShowsTheSavedBoard)
{
    // Cubes are [x, y, kind] and tray slots [type, kind], with type -1 for an empty slot, which
    // the dump shows as null.
    storeSavedGame("[[0,0,5],[9,9,2],[4,6,8]]", "[[10,3],[-1,0],[4,7]]", 123);
    ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 1}])"), ScriptRunner::Status::Finished) << error;
    const Json::Value& board = state["board"];
    EXPECT_EQ(board["score"], 123);
    EXPECT_EQ(board["cells"][0][0], 5);
    EXPECT_EQ(board["cells"][9][9], 2);
    EXPECT_EQ(board["cells"][4][6], 8);
    EXPECT_EQ(cubesOnBoard(board), 3);
    EXPECT_EQ(board["tray"][0]["type"], 10);
    EXPECT_EQ(board["tray"][0]["kind"], 3);
    EXPECT_TRUE(board["tray"][1].isNull());
    EXPECT_EQ(board["tray"][2]["type"], 4);
    // This sound is heard when a new game starts, as the launch test checks, but not when a saved
    // tray is put back.
    EXPECT_FALSE(contains(state["sounds"], "sounds/blockboin.mp3"));
    // The flag is down again once the game is resumed, so the same snapshot is not taken up a
    // second time.
    EXPECT_EQ(state["files"]["UserDefualt.dat"]["UserDefault"]["IsSaveData"], false);
}

TEST_F(GameFlowTest, BadScriptsNameTheStep)
{
    struct Case {
        const char* script;
        const char* message;
    };
    // Steps count from 0, so a fault in the second one is reported as step 1. The cases are an
    // unknown step, a slot outside the tray, a script that is no array, and a button that is not
    // there when its step is reached.
    for (const Case& c : {Case{R"([{"wait": 1}, {"jump": 3}])", "step 1"},
                          Case{R"([{"drop": {"slot": 4, "cell": [0, 0]}}])", "step 0"},
                          Case{R"({"wait": 1})", "array"},
                          Case{R"([{"wait_for": "GameLayer"}, {"tap_button": "Button_Nothing"}])", "step 1"}}) {
        EXPECT_EQ(run(c.script), ScriptRunner::Status::BadScript) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Ends this case's game before the next one launches.
        session.reset();
    }
}

} // namespace

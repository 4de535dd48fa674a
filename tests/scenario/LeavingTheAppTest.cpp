// A game in progress survives the app going to the background and the phone ending it there:
// the next launch resumes it exactly. An ended game, or one waiting on its relive offer, is not
// kept.

#include "ScenarioFixture.hpp"

#include "data/GameConfig.hpp"

#include <string>

namespace {

// What a resumed game must match: score, every cell, every tray slot's piece.
Json::Value gameOf(const Json::Value& board)
{
    Json::Value game(Json::objectValue);
    game["score"] = board["score"];
    game["cells"] = board["cells"];
    Json::Value tray(Json::arrayValue);
    for (const Json::Value& piece : board["tray"]) {
        if (piece.isNull()) {
            tray.append(Json::nullValue);
            continue;
        }
        Json::Value p(Json::objectValue);
        p["type"] = piece["type"];
        p["kind"] = piece["kind"];
        p["cubes"] = piece["cubes"];
        tray.append(p);
    }
    game["tray"] = tray;
    return game;
}

class LeavingTheAppTest : public ScenarioFixture {
protected:
    // The phone ends the app in the background; the next launch starts from its files alone.
    ScriptRunner::Status relaunch(const std::string& script)
    {
        session.reset();
        GameConfig::getInstance()->resetForTests();
        return run(script);
    }
};

TEST_F(LeavingTheAppTest, AGameSentToTheBackgroundAndEndedThereResumesExactly)
{
    ASSERT_EQ(run(R"([
        {"wait_for": "GameLayer"}, {"wait": 1.0},
        {"drop": {"slot": 0, "cell": [0, 0]}}, {"wait": 1.0},
        {"drop": {"slot": 2, "cell": [5, 5]}}, {"wait": 1.0},
        {"app": "background"}, {"wait": 0.5}
    ])"),
              ScriptRunner::Status::Finished)
        << error;
    const Json::Value before = gameOf(state["board"]);
    ASSERT_GT(before["score"].asInt(), 0);
    EXPECT_TRUE(state["files"]["UserDefualt.dat"]["UserDefault"]["IsSaveData"].asBool());

    ASSERT_EQ(relaunch(R"([{"wait_for": "GameLayer"}, {"wait": 1.5}])"), ScriptRunner::Status::Finished) << error;
    EXPECT_EQ(gameOf(state["board"]), before);
}

TEST_F(LeavingTheAppTest, AnEndedGameOrOneAtItsReliveOfferIsNotKept)
{
    struct Case {
        const char* what;
        bool video;            // a video ready: the relive offer opens; none: the game ends
        const char* openLayer; // what is on the board when the app leaves
    };
    for (const Case c : {Case{"relive offer open", true, "GameReliveDialog"},
                         Case{"game ended", false, "GameOverDialog"}}) {
        SCOPED_TRACE(c.what);
        storeSavedGame(kNoFiveInARow, kFiveWideAndSingle, 40);
        ASSERT_EQ(run(R"([
            {"wait_for": "GameLayer"}, {"wait": 1.0},
            {"drop": {"slot": 1, "cell": [9, 0]}}, {"wait": 3.0},
            {"app": "background"}, {"wait": 0.5}
        ])",
                      c.video),
                  ScriptRunner::Status::Finished)
            << error;
        ASSERT_TRUE(hasLayer(state["layers"], c.openLayer));
        EXPECT_FALSE(state["files"]["UserDefualt.dat"]["UserDefault"]["IsSaveData"].asBool());

        ASSERT_EQ(relaunch(R"([{"wait_for": "GameLayer"}, {"wait": 1.5}])"), ScriptRunner::Status::Finished)
            << error;
        EXPECT_EQ(state["board"]["score"], 0);
        EXPECT_EQ(cubesOnBoard(state["board"]), 0);
        session.reset();
        GameConfig::getInstance()->resetForTests();
    }
}

} // namespace

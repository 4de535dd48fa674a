// A game in progress survives the app going to the background and the phone ending it there:
// the next launch resumes it exactly, also when it waits on its relive offer or has just paid
// for its relive. An ended game is not kept.

#include "ScenarioFixture.hpp"

#include "data/GameConfig.hpp"

#include <string>
#include <vector>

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

TEST_F(LeavingTheAppTest, AnEndedGameIsNotKept)
{
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle, 40);
    ASSERT_EQ(run(R"([
        {"wait_for": "GameLayer"}, {"wait": 1.0},
        {"drop": {"slot": 1, "cell": [9, 0]}}, {"wait": 3.0},
        {"app": "background"}, {"wait": 0.5}
    ])",
                  false),
              ScriptRunner::Status::Finished)
        << error;
    ASSERT_TRUE(hasLayer(state["layers"], "GameOverDialog"));
    EXPECT_FALSE(state["files"]["UserDefualt.dat"]["UserDefault"]["IsSaveData"].asBool());

    ASSERT_EQ(relaunch(R"([{"wait_for": "GameLayer"}, {"wait": 1.5}])"), ScriptRunner::Status::Finished) << error;
    EXPECT_EQ(state["board"]["score"], 0);
    EXPECT_EQ(cubesOnBoard(state["board"]), 0);
}

// The game was saved once already (an earlier trip to the background), played on, and is at
// its relive offer when the app leaves and the phone ends it: the next launch comes back to
// the position at the offer, not to the earlier snapshot, and offers the relive again.
TEST_F(LeavingTheAppTest, AGameEndedThereAtItsReliveOfferComesBackToTheOffer)
{
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle, 40);
    ASSERT_EQ(run(R"([
        {"wait_for": "GameLayer"}, {"wait": 1.0},
        {"app": "background"}, {"wait": 0.2}, {"app": "foreground"}, {"wait": 0.5},
        {"drop": {"slot": 1, "cell": [9, 0]}}, {"wait": 3.0},
        {"app": "background"}, {"wait": 0.5}
    ])"),
              ScriptRunner::Status::Finished)
        << error;
    ASSERT_TRUE(hasLayer(state["layers"], "GameReliveDialog"));
    const Json::Value atTheOffer = gameOf(state["board"]);
    ASSERT_EQ(atTheOffer["score"], 41);

    ASSERT_EQ(relaunch(R"([{"wait_for": "GameLayer"}, {"wait": 0.2}, {"dump": ")" + writable->path() +
                       R"(/resumed.json"}, {"wait": 3.0}])"),
              ScriptRunner::Status::Finished)
        << error;
    Json::Value resumed;
    ASSERT_TRUE(Json::Reader().parse(writable->read("resumed.json"), resumed));
    EXPECT_EQ(gameOf(resumed["board"]), atTheOffer);
    EXPECT_TRUE(hasLayer(state["layers"], "GameReliveDialog")) << "the position with no room ends again";
}

// The relive is paid (by coins or by a video) and the app leaves while the offer still slides
// out: the phone may end it there. The relive is the player's: the next launch resumes the
// revived game, the coins taken once, and offers no second relive to pay for.
TEST_F(LeavingTheAppTest, ARelivePaidAsTheAppLeavesIsKept)
{
    struct Case {
        const char* what;
        const char* answer;
        int coinsAfter;
    };
    const std::vector<Case> cases = {
        {"paid with coins", R"({"tap_button": "SaveUI/Button_Pay"}, {"wait": 0.1})", 0},
        {"a video watched", R"({"tap_button": "SaveUI/Button_Video"}, {"wait": 3.2})", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        storeSavedGame(kNoFiveInARow, kFiveWideAndSingle, 40);
        writable->write("UserData.dat", R"({"userdata": {"isNew": false, "coinNum": 100}})");
        ASSERT_EQ(run(std::string(R"([
            {"wait_for": "GameLayer"}, {"wait": 1.0},
            {"drop": {"slot": 1, "cell": [9, 0]}}, {"wait": 3.0},
            )") + c.answer + R"(,
            {"app": "background"}, {"wait": 0.5}
        ])"),
                  ScriptRunner::Status::Finished)
            << error;
        const Json::Value revived = gameOf(state["board"]);
        // Kind 3 alone frees five cells in a row: its ten cubes go, a point each.
        ASSERT_EQ(revived["score"], 41 + 10);

        ASSERT_EQ(relaunch(R"([{"wait_for": "GameLayer"}, {"wait": 3.0}])"), ScriptRunner::Status::Finished) << error;
        EXPECT_EQ(gameOf(state["board"]), revived);
        EXPECT_FALSE(hasLayer(state["layers"], "GameReliveDialog")) << "no second relive to pay for";
        EXPECT_FALSE(state["board"]["game_ended"].asBool());
        EXPECT_EQ(state["props"]["coins"], c.coinsAfter);
    }
}

} // namespace

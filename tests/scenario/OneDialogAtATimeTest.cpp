// What is open over the board, what the player does, and what must follow: at most one
// dialog over the board at any frame, one end-of-game flow at a time, and the game in the
// state the player expects. The real game, driven through the automation layer.
#include "ScenarioFixture.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

int countOf(const Json::Value& list, const std::string& text)
{
    int n = 0;
    for (const Json::Value& item : list) n += item.isString() && item.asString() == text ? 1 : 0;
    return n;
}

std::vector<std::string> layerClasses(const Json::Value& layers)
{
    std::vector<std::string> classes;
    for (const Json::Value& layer : layers) classes.push_back(layer["class"].asString());
    return classes;
}

// The single cube dropped on a free cell: the game-over check follows half a second later.
const char* const kLastDrop = R"({"drop": {"slot": 1, "cell": [9, 0]}})";
// Two single cubes dropped in quick succession, the second before the first one's check.
const char* const kTwoQuickLastDrops = R"({"drop": {"slot": 1, "cell": [9, 0], "hold": 0.12, "seconds": 0.05}},
    {"drop": {"slot": 2, "cell": [9, 1], "hold": 0.12, "seconds": 0.05}})";
// From a last drop until the relive offer (or the game-over dialog) has slid in.
const char* const kUntilTheOffer = R"({"wait": 2.6})";
// The pause and game-over dialogs bring an interstitial advert over the game; a tap closes it.
const char* const kCloseTheAdvert = R"({"tap": [320, 500]})";
// Taps where a dialog's button rests (480 x 800), for the taps that reach a dialog already
// closing: tap_button takes only buttons that a tap reaches, and a closing dialog's take none.
const char* const kTapReliveClose = R"({"tap": [558, 791.33]})";
const char* const kTapRelivePay = R"({"tap": [440, 368.33]})";
const char* const kTapPauseClose = R"({"tap": [558, 791.33]})";
const char* const kTapOverReplay = R"({"tap": [205, 403.33]})";

const char* const kTip = "GameTipDialog";
const char* const kRelive = "GameReliveDialog";
const char* const kOver = "GameOverDialog";
const char* const kPause = "GamePauseLayer";
const char* const kSettings = "GameSettingLayer";

struct Case {
    const char* name;
    bool videoReady;
    const char* tray;
    // What the player does, once the saved game is on the board (JSON steps, comma-separated).
    std::string steps;
    // The dialogs open at the end, and how often each kind opened on the way.
    std::vector<std::string> openAtTheEnd;
    std::map<std::string, int> opened;
    bool gameEnded;
    // More about the state at the end.
    std::function<void(const Json::Value& state)> more;
    // The coins of the player's profile.
    int coins = 0;
};

class OneDialogAtATimeTest : public ScenarioFixture {};

TEST_F(OneDialogAtATimeTest, WhatIsOpenAndWhatThePlayerDoes)
{
    const char* const twoSingles = "[[8,4],[1,6],[1,2]]";
    const auto revivedWith = [](int score, int cubes) {
        return [score, cubes](const Json::Value& state) {
            EXPECT_EQ(state["board"]["score"], score);
            EXPECT_EQ(cubesOnBoard(state["board"]), cubes);
        };
    };
    const std::vector<Case> cases = {
        {"two quick last drops, then the video: one offer, and the revived game goes on", true, twoSingles,
         std::string(kTwoQuickLastDrops) + "," + kUntilTheOffer + R"(,
            {"tap_button": "Button_Video"}, {"wait": 4.0}, {"wait": 3.0})",
         {}, {{kTip, 1}, {kRelive, 1}}, false,
         // Kind 3 (met first) alone frees five cells in a row: its ten cubes go, +1 each.
         revivedWith(1 + 1 + 10, 20 + 2 - 10)},
        {"Close tapped during the offer's slide-out after the video: the relive stands", true, kFiveWideAndSingle,
         std::string(kLastDrop) + "," + kUntilTheOffer + R"(,
            {"tap_button": "Button_Video"}, {"wait": 3.2}, )" + kTapReliveClose + R"(, {"wait": 3.0})",
         {}, {{kTip, 1}, {kRelive, 1}}, false, revivedWith(1 + 10, 20 + 1 - 10)},
        // The relive price is 100 coins.
        {"Pay tapped during the offer's slide-out after Close: no coin is taken and the game ends", true,
         kFiveWideAndSingle,
         std::string(kLastDrop) + "," + kUntilTheOffer + R"(,
            {"tap_button": "Button_Close"}, {"wait": 0.1}, )" + kTapRelivePay + R"(, {"wait": 3.5})",
         {kOver}, {{kTip, 2}, {kRelive, 1}, {kOver, 1}}, true,
         [](const Json::Value& state) { EXPECT_EQ(state["props"]["coins"], 100); }, 100},
        {"Close tapped during the offer's slide-out after Pay: one relive, paid once", true, kFiveWideAndSingle,
         std::string(kLastDrop) + "," + kUntilTheOffer + R"(,
            {"tap_button": "Button_Pay"}, {"wait": 0.1}, )" + kTapReliveClose + R"(, {"wait": 3.0})",
         {}, {{kTip, 1}, {kRelive, 1}}, false,
         [revivedWith](const Json::Value& state) {
             revivedWith(1 + 10, 20 + 1 - 10)(state);
             EXPECT_EQ(state["props"]["coins"], 0);
         },
         100},
        {"the back key during the notice: nothing opens, the offer follows", true, kFiveWideAndSingle,
         std::string(kLastDrop) + R"(, {"wait": 0.8}, {"key": "back"}, {"wait": 2.5})",
         {kRelive}, {{kTip, 1}, {kRelive, 1}}, false, {}},
        {"the back key on the relive offer does nothing", true, kFiveWideAndSingle,
         std::string(kLastDrop) + "," + kUntilTheOffer + R"(, {"key": "back"}, {"wait": 1.0})",
         {kRelive}, {{kTip, 1}, {kRelive, 1}}, false, {}},
        {"the back key on the game-over dialog does nothing", false, kFiveWideAndSingle,
         std::string(kLastDrop) + "," + kUntilTheOffer + R"(, {"key": "back"}, {"wait": 1.0})",
         {kOver}, {{kTip, 1}, {kOver, 1}}, true, {}},
        {"the pause dialog over a pending check, then Replay: a clean new game, no stale notice", true,
         kFiveWideAndSingle,
         std::string(kLastDrop) + R"(, {"key": "back"}, {"wait": 3.0}, )" + kCloseTheAdvert + R"(,
            {"tap_button": "Button_Replay"}, {"wait": 3.0})",
         {}, {{kPause, 1}}, false,
         [](const Json::Value& state) {
             EXPECT_EQ(state["board"]["score"], 0);
             EXPECT_EQ(cubesOnBoard(state["board"]), 0);
             EXPECT_FALSE(state["board"]["game_over_check_pending"].asBool());
             EXPECT_FALSE(contains(state["log"], "game over!"));
         }},
        {"the relive offer due while paused comes once the pause dialog has closed", true, kFiveWideAndSingle,
         std::string(kLastDrop) + R"(, {"tap_button": "Button_1"}, {"wait": 3.0}, )" + kCloseTheAdvert + R"(,
            {"tap_button": "Button_Close"}, {"wait": 3.5})",
         {kRelive}, {{kPause, 1}, {kTip, 1}, {kRelive, 1}}, false, {}},
        {"back on the settings opened from the pause dialog brings the pause dialog back; the game waits on", true,
         kFiveWideAndSingle,
         std::string(kLastDrop) + R"(, {"key": "back"}, {"wait": 0.6}, )" + kCloseTheAdvert + R"(,
            {"tap_button": "Button_Setting"}, {"wait": 3.0},
            {"key": "back"}, {"wait": 3.5})",
         {kPause}, {{kPause, 2}, {kSettings, 1}}, false,
         [](const Json::Value& state) {
             EXPECT_TRUE(state["board"]["paused"].asBool());
             EXPECT_EQ(countOf(state["host"], "showInterstitial"), 1) << "one advert";
         }},
        {"...and back on that pause dialog plays on: the relive offer due comes", true, kFiveWideAndSingle,
         std::string(kLastDrop) + R"(, {"key": "back"}, {"wait": 0.6}, )" + kCloseTheAdvert + R"(,
            {"tap_button": "Button_Setting"}, {"wait": 3.0},
            {"key": "back"}, {"wait": 1.0}, {"key": "back"}, {"wait": 3.5})",
         {kRelive}, {{kPause, 2}, {kSettings, 1}, {kTip, 1}, {kRelive, 1}}, false, {}},
        {"the back key: the pause dialog opens, its advert goes, then the dialog closes", true, kFiveWideAndSingle,
         R"({"key": "back"}, {"wait": 0.6}, {"key": "back"}, {"wait": 0.1}, {"key": "back"}, {"wait": 0.6})", {},
         {{kPause, 1}}, false,
         [](const Json::Value& state) { EXPECT_FALSE(state["board"]["paused"].asBool()); }},
        {"the pause dialog's Close tapped twice closes it once", true, kFiveWideAndSingle,
         R"({"key": "back"}, {"wait": 0.6}, )" + std::string(kCloseTheAdvert) + R"(,
            {"tap_button": "Button_Close"}, )" + kTapPauseClose + R"(, {"wait": 0.6})",
         {}, {{kPause, 1}}, false,
         [](const Json::Value& state) {
             EXPECT_EQ(countOf(state["sounds"], "sounds/uibutton.mp3"), 1);
             EXPECT_EQ(countOf(state["sounds"], "sounds/pauseUIoff.mp3"), 1);
         }},
        {"Replay tapped twice on the game-over dialog starts one new game", false, kFiveWideAndSingle,
         std::string(kLastDrop) + "," + kUntilTheOffer + "," + kCloseTheAdvert + R"(,
            {"tap_button": "Button_Video"}, {"wait": 0.1}, )" + kTapOverReplay + R"(, {"wait": 1.0})",
         {}, {{kTip, 1}, {kOver, 1}}, false,
         [](const Json::Value& state) {
             EXPECT_EQ(countOf(state["sounds"], "sounds/pauseUIoff.mp3"), 1);
             EXPECT_EQ(countOf(state["sounds"], "sounds/blockboin.mp3"), 1) << "one deal";
             EXPECT_EQ(state["board"]["score"], 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeSavedGame(kNoFiveInARow, c.tray);
        writable->write("UserData.dat",
                        R"({"userdata": {"isNew": false, "coinNum": )" + std::to_string(c.coins) + "}}");
        const std::string script = R"([{"wait_for": "GameLayer"}, {"wait": 1.0}, )" + c.steps + "]";
        ASSERT_EQ(run(script, c.videoReady), ScriptRunner::Status::Finished) << error;
        EXPECT_LE(mostDialogsAtOnce, 1);
        EXPECT_EQ(layerClasses(state["layers"]), c.openAtTheEnd);
        EXPECT_EQ(dialogsOpened, c.opened);
        EXPECT_EQ(state["board"]["game_ended"].asBool(), c.gameEnded);
        if (c.more) c.more(state);
        TearDown();
        SetUp();
    }
}

} // namespace

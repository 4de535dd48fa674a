// A double tap on whatever opens a screen: the second tap lands where the first did, on the
// screen still arriving, and must press nothing the player has not seen. Every screen that
// opens on a tap, in the window shapes the game is played in.
#include "ScenarioFixture.hpp"

#include "automation/PieceDrag.hpp"
#include "automation/SceneQuery.hpp"
#include "automation/StateDump.hpp"
#include "board/GameLayer.hpp"
#include "data/DateParts.hpp"
#include "engine/ui/Button.hpp"

#include <string>
#include <vector>

namespace {

using Phase = eng::EventDispatcher::TouchPhase;

// The board, the pause dialog (its advert closed) and the start menu, each with everything
// arrived.
const std::string kBoard = R"({"wait_for": "GameLayer"}, {"wait": 1.0})";
const std::string kPause = kBoard + R"(, {"tap_button": "LogoUI/Button_1"}, {"wait": 1.0},
    {"tap": [320, 500]}, {"wait": 0.3})";
const std::string kStartMenu = kPause + R"(, {"tap_button": "SettingUI/Button_Return"},
    {"wait_for": "GameStartLayer"}, {"wait": 1.0})";
// The last drop of a game with no room left; the relive offer has slid in after it.
const std::string kReliveOffer = kBoard + R"(, {"drop": {"slot": 1, "cell": [9, 0]}}, {"wait": 2.6})";
const std::string kGameOverMenu = kBoard + R"(, {"drop": {"slot": 1, "cell": [9, 0]}}, {"wait": 2.6},
    {"tap": [320, 500]}, {"wait": 0.6}, {"tap_button": "OverUI/Button_Menu"},
    {"wait_for": "GameOverLayer"}, {"wait": 1.0})";

// Seconds a screen takes to arrive: a dialog's slide, the theme list's five rows, and the
// wheel's hold (it has no entrance of its own).
constexpr float kSlide = 0.5f;
constexpr float kThemeRows = 0.9f;
constexpr float kWheel = 0.3f;

struct Opening {
    const char* name;
    // The player's coins and props ("userdata" fields of the profile).
    const char* profile;
    // The game on the board: one whose last drop ends it (for the end-of-game screens), or one
    // with room.
    bool endingGame;
    bool video;
    std::string setup;
    // What the player taps twice: a button (a name path), or a tray slot.
    const char* button;
    int slot;
    // The class of the screen the first tap opens, and how long it takes to arrive.
    const char* screen;
    float arrival;
    // The screen's buttons are not there to take taps once it has arrived: an advert comes
    // over it as it opens (the pause dialog's), or it reads its taps on its mask itself (the
    // type select dialog, which has no buttons).
    bool noButtonsAfter = false;
};

class DoubleTapTest : public ScenarioFixture {
protected:
    // One frame, then the check that nothing on the new screen takes a tap before it has
    // arrived: every button under it is not hit until `arrival` seconds after it appeared.
    void frame(const Opening& c)
    {
        session->frame();
        eng::Node* screen = nullptr;
        for (eng::Node* node : SceneQuery::inDrawingOrder(SceneQuery::runningRoot())) {
            if (SceneQuery::className(node) == c.screen && !wasOpenBefore(node)) screen = node;
        }
        if (!screen) return;
        if (m_screen != screen) {
            m_screen = screen;
            m_framesShown = 0;
        }
        ++m_framesShown;
        if (static_cast<float>(m_framesShown) >= c.arrival * 60.0f - 1.0f) return;
        for (eng::Node* node : SceneQuery::inDrawingOrder(screen)) {
            auto* button = dynamic_cast<eng::ui::Button*>(node);
            if (button && SceneQuery::isShown(button) && SceneQuery::isHit(button) && m_early.empty()) {
                m_early = SceneQuery::pathOf(button) + " takes a tap " + std::to_string(m_framesShown) +
                          " frames after the screen appeared";
            }
        }
    }
    void tap(const Opening& c, const eng::Vec2& at)
    {
        session->touch(Phase::Began, at);
        frame(c);
        session->touch(Phase::Ended, at);
        frame(c);
    }
    // What a tap pressed would have changed: the profile, the screens open, the sounds played.
    static Json::Value traces(const Json::Value& dump)
    {
        Json::Value t(Json::objectValue);
        t["props"] = dump["props"];
        t["profile"] = dump["files"]["UserData.dat"];
        Json::Value layers(Json::arrayValue);
        for (const Json::Value& layer : dump["layers"]) layers.append(layer["class"]);
        t["layers"] = layers;
        t["sounds"] = dump["sounds"];
        t["armed"] = dump["board"].isObject() ? dump["board"]["armed_prop"] : Json::Value();
        return t;
    }

    bool wasOpenBefore(const eng::Node* node) const
    {
        for (const auto& open : m_openBefore) {
            if (open.get() == node) return true;
        }
        return false;
    }

    // The screens of that class open before the first tap (a prop store that closes into the
    // coin store), held so that no new one takes an address of theirs.
    std::vector<eng::RefPtr<eng::Node>> m_openBefore;
    eng::Node* m_screen = nullptr;
    int m_framesShown = 0;
    std::string m_early;
};

TEST_F(DoubleTapTest, TheSecondTapPressesNothingOnTheScreenTheFirstOpened)
{
    const char* const rich = R"("coinNum": 5000, "refreshNum": 0, "bombNum": 0, "switchNum": 1)";
    const char* const poor = R"("coinNum": 0, "refreshNum": 0, "bombNum": 0, "switchNum": 1)";
    // For a game that ends: a prop that could still make room would hold the end, and coins
    // enough for a relive would bring its offer.
    const char* const emptyHanded = R"("coinNum": 0, "refreshNum": 0, "bombNum": 0, "switchNum": 0)";
    const std::vector<Opening> cases = {
        {"the pause button: the pause dialog", rich, false, true, kBoard, "LogoUI/Button_1", -1, "GamePauseLayer",
         kSlide, true},
        {"a prop button with none left: its store", rich, false, true, kBoard, "PropUI/Button_Refresh", -1,
         "GameShopLayer", kSlide},
        {"a piece with the switch armed: the type select dialog", rich, false, true,
         kBoard + R"(, {"tap_button": "PropUI/Button_Switch"}, {"wait": 0.3})", nullptr, 0, "GameTypeSelectDialog",
         kSlide, true},
        {"the pause dialog's Themes: the theme list over the board", rich, false, true, kPause,
         "SettingUI/Button_Theme", -1, "GameThemeLayer", kThemeRows},
        {"the pause dialog's Settings", rich, false, true, kPause, "SettingUI/Button_Setting", -1, "GameSettingLayer",
         kSlide},
        {"the start menu's Spin: the wheel", rich, false, true, kStartMenu, "StartUI/Button_Spin", -1,
         "GameLuckySpinLayer", kWheel},
        {"the start menu's Shop: the coin store", rich, false, true, kStartMenu, "StartUI/Button_Shop", -1,
         "GameShopLayer", kSlide},
        {"the start menu's Themes: the theme list", rich, false, true, kStartMenu, "StartUI/Button_Theme", -1,
         "GameThemeLayer", kThemeRows},
        {"the start menu's Settings", rich, false, true, kStartMenu, "StartUI/Button_Setting", -1,
         "GameSettingLayer", kSlide},
        {"the game-over menu's Themes", emptyHanded, true, false, kGameOverMenu, "GameOverUI/Button_Theme", -1,
         "GameThemeLayer", kThemeRows},
        {"the wheel's Pay, coins short: the coin store over the wheel", poor, false, true,
         kStartMenu + R"(, {"tap_button": "StartUI/Button_Spin"}, {"wait": 1.0})", "SpinUI/Button_Pay", -1,
         "GameShopLayer", kSlide},
        {"a theme's Buy, coins short: the coin store over the list", poor, false, true,
         kStartMenu + R"(, {"tap_button": "StartUI/Button_Theme"}, {"wait": 1.5})", "ThemeBar/Button_Buy", -1,
         "GameShopLayer", kSlide},
        {"a prop's Buy, coins short: the coin store after the prop store", poor, false, true,
         kBoard + R"(, {"tap_button": "PropUI/Button_Refresh"}, {"wait": 1.0})", "Store_PropBar/Button_Buy", -1,
         "GameShopLayer", kSlide},
        {"the relive offer's Pay, coins short: the coin store over it", emptyHanded, true, true, kReliveOffer,
         "SaveUI/Button_Pay", -1, "GameShopLayer", kSlide},
    };
    // The three shapes, and a tall phone where the menus' Themes tile lies over a theme's Buy.
    const std::pair<int, int> windows[] = {{480, 800}, {1080, 1920}, {768, 1024}, {720, 1600}};
    for (const auto& [width, height] : windows) {
        for (const Opening& c : cases) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << ": " << c.name);
            frameWidth = width;
            frameHeight = height;
            storeSavedGame(kNoFiveInARow, c.endingGame ? kFiveWideAndSingle : "[[2,6],[1,2],[10,3]]");
            // Today's sign-in is done: the start menu opens nothing by itself.
            writable->write("UserDefualt.dat", R"({"UserDefault": {"IsSaveData": true, "Today_Sign": true,
                "Tomorrow_Stamp": )" + std::to_string(getDayEnd(launchTime)) + "}}");
            writable->write("UserData.dat", std::string(R"({"userdata": {"isNew": false, )") + c.profile + "}}");
            ASSERT_EQ(run("[" + c.setup + "]", c.video), ScriptRunner::Status::Finished) << error;

            eng::Vec2 at;
            if (c.button) {
                eng::ui::Button* opener = SceneQuery::findButton(c.button);
                ASSERT_NE(opener, nullptr);
                ASSERT_TRUE(SceneQuery::isHit(opener)) << SceneQuery::whatCovers(opener);
                at = SceneQuery::centreOf(opener);
            } else {
                GameLayer* board = GameLayer::getInstance();
                ASSERT_NE(board, nullptr);
                at = PieceDrag::pickUpPoint(*board, *board->getGroups()[static_cast<std::size_t>(c.slot)]);
            }
            m_screen = nullptr;
            m_early.clear();
            m_openBefore.clear();
            for (eng::Node* node : SceneQuery::inDrawingOrder(SceneQuery::runningRoot())) {
                if (SceneQuery::className(node) == c.screen) m_openBefore.emplace_back(node);
            }

            // A double tap: the second tap begins 0.2 s after the first ended.
            tap(c, at);
            for (int i = 0; i < 12; ++i) frame(c);
            const Json::Value before = traces(StateDump::build(*session));
            tap(c, at);
            for (int i = 0; i < 3; ++i) frame(c);
            EXPECT_EQ(traces(StateDump::build(*session)), before) << "the second tap changed something";

            // The screen did open (some open after a notice or another screen's exit), and once
            // arrived it takes taps.
            for (int i = 0; i < 60 * 4 && !m_screen; ++i) frame(c);
            for (int i = 0; i < 90; ++i) frame(c);
            EXPECT_TRUE(m_early.empty()) << m_early;
            ASSERT_NE(m_screen, nullptr) << "no " << c.screen << " opened";
            if (!c.noButtonsAfter) {
                bool anyHit = false;
                for (eng::Node* node : SceneQuery::inDrawingOrder(m_screen)) {
                    auto* button = dynamic_cast<eng::ui::Button*>(node);
                    anyHit = anyHit || (button && SceneQuery::isHit(button));
                }
                EXPECT_TRUE(anyHit) << c.screen << " takes no tap once it has arrived";
            }
            TearDown();
            SetUp();
        }
    }
}

} // namespace

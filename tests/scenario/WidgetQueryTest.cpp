#include "ScenarioFixture.hpp"

#include "automation/SceneQuery.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ListView.hpp"
#include "support/EngineFixture.hpp"

#include <string>
#include <vector>

namespace {

// Compares the full path exactly, unlike SceneQuery::matchesPath, which lets ancestors be left
// out. The result points into the given list, so it must not be used after the list changes, and
// it is null when no path is equal.
const Json::Value* widget(const Json::Value& widgets, const std::string& path)
{
    for (const Json::Value& w : widgets) {
        if (w["path"].asString() == path) return &w;
    }
    return nullptr;
}

// How a name path matches a node: its own name last, then named ancestors in order, outermost
// first, not necessarily adjacent; unnamed nodes are not part of a path.
using SceneQueryPathTest = testing_support::EngineFixture;

TEST_F(SceneQueryPathTest, NamePathsMatchNamedAncestorsInOrder)
{
    // The root has no parent to keep it alive, so the test holds it. The other nodes hang below it
    // and can stay plain pointers.
    eng::RefPtr<eng::Node> root(eng::Node::create());
    eng::Node* store = eng::Node::create();
    eng::Node* unnamed = eng::Node::create();
    eng::Node* row = eng::Node::create();
    eng::Node* button = eng::Node::create();
    root->setName("Store_CoinUI");
    store->setName("Panel");
    row->setName("ListView_Item");
    button->setName("Button_Buy");
    root->addChild(store);
    store->addChild(unnamed);
    unnamed->addChild(row);
    row->addChild(button);

    EXPECT_EQ(SceneQuery::pathOf(button), "Store_CoinUI/Panel/ListView_Item/Button_Buy");
    // An unnamed node adds nothing, so its path is the one of its nearest named ancestor.
    EXPECT_EQ(SceneQuery::pathOf(unnamed), "Store_CoinUI/Panel");

    struct Case {
        const char* path;
        bool matches;
    };
    // The last name is matched against the button itself and the names before it are looked for
    // further up. "Store_CoinUI/Button_Buy" passes over the row and the panel, whereas
    // "Button_Buy/Button_Buy" fails because the button is used up by the last name and no ancestor
    // has that name.
    const Case cases[] = {
        {"Button_Buy", true},
        {"ListView_Item/Button_Buy", true},
        {"Store_CoinUI/Button_Buy", true},            // not adjacent
        {"Store_CoinUI/ListView_Item/Button_Buy", true},
        {"ListView_Item/Store_CoinUI/Button_Buy", false},  // out of order
        {"Panel/Panel/Button_Buy", false},             // one ancestor cannot match twice
        {"Button_Buy/Button_Buy", false},
        {"ListView_Item", false},                      // the node's own name must end the path
        {"Store/Button_Buy", false},                   // names match whole
        {"Button_Bu", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SceneQuery::matchesPath(button, c.path), c.matches);
    }
}

class WidgetQueryTest : public ScenarioFixture {};

TEST_F(WidgetQueryTest, TheDumpListsShownWidgetsAndTapButtonTakesPathsAndIndexes)
{
    ASSERT_EQ(run(R"([
        {"wait_for": "GameLayer"},
        {"wait": 1.0},
        {"tap_button": "LogoUI/Button_1"},
        {"wait": 1.0}
    ])"),
              ScriptRunner::Status::Finished)
        << error;
    // The size must be checked first, since the next line reads entry 0.
    ASSERT_EQ(state["layers"].size(), 1u);
    EXPECT_EQ(state["layers"][0]["class"], "GamePauseLayer");

    const Json::Value& widgets = state["widgets"];
    const Json::Value* music = widget(widgets, "SettingUI/Node_Switches/Button_Music");
    ASSERT_NE(music, nullptr) << widgets;
    EXPECT_EQ((*music)["class"], "Button");
    EXPECT_TRUE((*music)["enabled"].asBool());
    ASSERT_EQ((*music)["at"].size(), 2u);
    const Json::Value* score = widget(widgets, "LogoUI/BF_Score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ((*score)["class"], "LabelBMFont");
    EXPECT_EQ((*score)["text"], "0");
    // The dump lists what is on screen, so each listed position must fall within the visible area,
    // edges included.
    for (const Json::Value& w : widgets) {
        const double x = w["at"][0].asDouble(), y = w["at"][1].asDouble();
        EXPECT_TRUE(x >= 0 && y >= 0 && x <= state["visible_size"][0].asDouble() &&
                    y <= state["visible_size"][1].asDouble())
            << w;
    }
}

TEST_F(WidgetQueryTest, AnIndexPastTheMatchesOrABadPathFailsTheStep)
{
    struct Case {
        const char* step;
        const char* message;
    };
    // Indexes count from 0, so index 1 needs two matches and the board has one Button_1. The
    // double slash makes an empty name in the path. The last path is well formed, but the button
    // sits under LogoUI and not under SettingUI.
    const Case cases[] = {
        {R"({"tap_button": "Button_1", "index": 1})", "at index 1 (1 found)"},
        {R"({"tap_button": "Button_1", "index": -1})", "\"index\""},
        {R"({"tap_button": "LogoUI//Button_1"})", "path of names"},
        {R"({"tap_button": "SettingUI/Button_1"})", "no visible, enabled button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const std::string script = std::string(R"([{"wait_for": "GameLayer"}, {"wait": 1.0}, )") + c.step + "]";
        // Each case gets a fresh session from run, so a failed step cannot affect the next case.
        // The message is compared by a part of it, which leaves the rest of its wording free to
        // change.
        EXPECT_EQ(run(script), ScriptRunner::Status::BadScript);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A button under a screen, an advert or a dialog that takes no taps stays listed, with "hit"
// false, and tap_button refuses it, naming what covers it.
TEST_F(WidgetQueryTest, CoveredButtonsAreNotHitAndTapButtonNamesWhatCoversThem)
{
    struct Case {
        const char* name;
        const char* steps;
        const char* button;
        const char* cover;
        // A button that a tap does reach at that moment.
        const char* hitButton;
    };
    const char* const pause = R"({"tap_button": "LogoUI/Button_1"}, {"wait": 1.0})";
    const char* const closeAdvert = R"({"tap": [320, 500]}, {"wait": 0.2})";
    const std::vector<Case> cases = {
        {"the pause dialog over the board", "", "PropUI/Button_Refresh", "GamePauseLayer", "SettingUI/Button_Continue"},
        {"the interstitial advert over the pause dialog", nullptr, "SettingUI/Button_Continue", "InterstitialOverlay",
         nullptr},
        {"the theme list over the board", R"({"tap_button": "SettingUI/Button_Theme"}, {"wait": 1.5})",
         "LogoUI/Button_1", "GameThemeLayer", "ThemeUI/Button_Close"},
        {"the pause dialog closing", R"({"tap_button": "SettingUI/Button_Close"})", "SettingUI/Button_Continue",
         "GamePauseLayer", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The advert comes with the pause dialog; the other cases close it first.
        const std::string before = std::string(R"([{"wait_for": "GameLayer"}, {"wait": 1.0}, )") + pause +
                                   (c.steps ? std::string(", ") + closeAdvert : std::string()) +
                                   (c.steps && *c.steps ? std::string(", ") + c.steps : std::string());
        ASSERT_EQ(run(before + "]"), ScriptRunner::Status::Finished) << error;
        const Json::Value* covered = widget(state["widgets"], c.button);
        ASSERT_NE(covered, nullptr) << "a covered button stays listed";
        EXPECT_FALSE((*covered)["hit"].asBool());
        if (c.hitButton) {
            const Json::Value* reached = widget(state["widgets"], c.hitButton);
            ASSERT_NE(reached, nullptr);
            EXPECT_TRUE((*reached)["hit"].asBool());
        }
        TearDown();
        SetUp();

        EXPECT_EQ(run(before + R"(, {"tap_button": ")" + c.button + R"("}])"), ScriptRunner::Status::BadScript);
        EXPECT_NE(error.find("takes a tap"), std::string::npos) << error;
        EXPECT_NE(error.find(c.cover), std::string::npos) << error;
        TearDown();
        SetUp();
    }
}

// Several fingers at once, and a tap aimed at a board cell.
TEST_F(WidgetQueryTest, ScriptsTouchWithSeveralFingersAndTapCells)
{
    // Two fingers on two prop buttons: each is a touch of its own, so each click counts.
    writable->write("UserData.dat",
                    R"({"userdata": {"isNew": false, "coinNum": 0, "refreshNum": 0, "bombNum": 1, "switchNum": 0}})");
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle);
    ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 1.0}])"), ScriptRunner::Status::Finished)
        << error;
    const Json::Value* bomb = widget(state["widgets"], "PropUI/Button_Bomb");
    ASSERT_NE(bomb, nullptr);
    const std::string at = "[" + (*bomb)["at"][0].asString() + ", " + (*bomb)["at"][1].asString() + "]";
    TearDown();
    SetUp();

    // The bomb is armed by finger 1 while finger 0 rests on an empty part of the board, then
    // aimed at a kind-3 cube: the ten cubes of kind 3 go.
    writable->write("UserData.dat",
                    R"({"userdata": {"isNew": false, "coinNum": 0, "refreshNum": 0, "bombNum": 1, "switchNum": 0}})");
    storeSavedGame(kNoFiveInARow, kFiveWideAndSingle);
    ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 1.0},
        {"touch": "began", "at": [600, 20]},
        {"touch": "began", "at": )" + at + R"(, "id": 1}, {"touch": "ended", "at": )" + at + R"(, "id": 1},
        {"touch": "ended", "at": [600, 20]},
        {"tap_cell": [2, 4]}, {"wait": 5.0}])"),
              ScriptRunner::Status::Finished)
        << error;
    EXPECT_EQ(state["props"]["bomb"], 0);
    EXPECT_EQ(cubesOnBoard(state["board"]), 10);

    struct Case {
        const char* steps;
        const char* message;
    };
    const Case bad[] = {
        {R"({"touch": "began", "at": [1, 1], "id": -1})", "\"id\""},
        {R"({"touch": "began", "at": [1, 1], "id": 0.5})", "\"id\""},
        {R"({"tap_cell": [10, 0]})", "0..9"},
        {R"({"tap_cell": [0]})", "0..9"},
        {R"({"tap_cell": [0, 0]})", "no board is running"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.steps);
        TearDown();
        SetUp();
        EXPECT_EQ(run(std::string("[") + c.steps + "]"), ScriptRunner::Status::BadScript);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A row of a list counts as shown only while its centre lies inside the list's view, as a tap
// there would reach it only then.
TEST_F(SceneQueryPathTest, AListRowScrolledOutOfItsViewIsNotShown)
{
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    eng::ui::ListView* list = eng::ui::ListView::create();
    list->setName("ListView_Item");
    list->setContentSize(eng::Size(400, 240));
    list->setPosition(100, 100);
    scene->addChild(list);
    std::vector<eng::ui::Button*> buttons;
    // Rows are 100 points high in a view of 240, and each button sits at the middle of its row.
    // The button centres are therefore 50, 150, 250 and so on below the top of the list.
    for (int i = 0; i < 6; ++i) {
        eng::ui::Layout* row = eng::ui::Layout::create();
        row->setContentSize(eng::Size(400, 100));
        eng::ui::Button* buy = eng::ui::Button::create("ui/btn_close.png");
        buy->setName("Button_Buy");
        buy->setPosition(200, 50);
        row->addChild(buy);
        list->pushBackCustomItem(row);
        buttons.push_back(buy);
    }
    // No frame is ticked in this test, so the rows are laid out here, before their positions are
    // queried.
    list->forceDoLayout();
    // At the top, rows 0 and 1 are inside; row 2's centre lies 10 points below the view.
    EXPECT_TRUE(SceneQuery::isShown(buttons[1]));
    EXPECT_FALSE(SceneQuery::isShown(buttons[2]));
    EXPECT_EQ(SceneQuery::findButtons("ListView_Item/Button_Buy").size(), 2u);
    // With row 3 at the top, the centres of rows 3, 4 and 5 lie 50, 150 and 250 points below the
    // top of the view, so 3 and 4 are shown and 5 is not. When both match, findButton is expected
    // to give the later row, 4.
    list->jumpToItem(3);
    EXPECT_FALSE(SceneQuery::isShown(buttons[1]));
    EXPECT_TRUE(SceneQuery::isShown(buttons[3]));
    EXPECT_EQ(SceneQuery::findButton("ListView_Item/Button_Buy"), buttons[4]);
}

} // namespace

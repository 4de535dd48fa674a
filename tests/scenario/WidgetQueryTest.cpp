/*
 * Checks how the automation layer names, lists and finds widgets. Small node trees built by hand
 * cover the path rules and the clipping of list rows, while whole game runs cover the widget list
 * in the dump and the errors a script gets from a bad button step. The hand-built cases query
 * nodes directly, without a script; the game runs go through ScenarioFixture::run and then read
 * the state or error it leaves behind.
 */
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

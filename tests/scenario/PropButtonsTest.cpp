/*
 * Launches the game in a headless session, puts the three prop buttons on screen and checks where
 * they lie, what their badges say and what tapping them does. The placement test reads the live
 * nodes, which outlast run() because the fixture keeps the session; the other two read the JSON
 * state that run() leaves in `state`, or dumps the script wrote on the way. Window size, saved
 * game and profile count only if they are set before run(), since run() launches the game anew.
 */
#include "ScenarioFixture.hpp"

#include "board/GameLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Sprite.hpp"
#include "engine/ui/Button.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Finds a widget by its full path, the first match winning. The pointer leads into the caller's
// dump, so it is good only while that dump lives; null means no such widget.
const Json::Value* widget(const Json::Value& widgets, const std::string& path)
{
    for (const Json::Value& w : widgets) {
        if (w["path"].asString() == path) return &w;
    }
    return nullptr;
}

// A missing label gives a text no badge shows, so the comparison fails with a readable message
// instead of reading through null.
std::string badgeText(const Json::Value& dump, const std::string& button)
{
    const Json::Value* label = widget(dump["widgets"], "PropUI/" + button + "/bg/BF_Num");
    return label ? (*label)["text"].asString() : "(not shown)";
}

// The rectangle a node draws, in window design points.
eng::Rect worldBox(const eng::Node* node)
{
    const eng::Size& size = node->getContentSize();
    eng::Vec2 a = node->convertToWorldSpace(eng::Vec2::ZERO);
    eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    // The second corner can lie left of or below the first when a node is mirrored, hence min and
    // abs. Two corners suffice for scaled or mirrored nodes, not for rotated ones.
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b)
{
    float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Strict comparisons: rectangles that merely share an edge do not overlap, so a button may start
// at y 60, exactly on the banner's top.
bool overlap(const eng::Rect& a, const eng::Rect& b)
{
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Touching the outer edge still counts as inside.
bool inside(const eng::Rect& inner, const eng::Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

class PropButtonsTest : public ScenarioFixture {};

TEST_F(PropButtonsTest, TheButtonsCoverNeitherBoardTrayBannerNorTopBarInEveryWindow)
{
    struct Case {
        int width, height;
        float smallestScale;  // large enough to tap and read
    };
    for (const Case& c : {Case{480, 800, 0.8f}, Case{1080, 1920, 1.0f}, Case{768, 1024, 0.65f}, Case{640, 960, 0.3f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        frameWidth = c.width;
        frameHeight = c.height;
        // A new launch for each window shape, so the layout is built for that frame size; the half
        // second lets the layer settle before it is measured.
        ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 0.5}])"), ScriptRunner::Status::Finished) << error;
        GameLayer* layer = GameLayer::getInstance();
        ASSERT_NE(layer, nullptr);
        const eng::Size win = eng::Director::getInstance().getVisibleSize();
        eng::Sprite* boardNode = layer->getBoardNode();
        const eng::Vec2 origin = boardNode->convertToWorldSpace(eng::Vec2::ZERO);
        // The cells' frame (12 points round them), the tray's shelf, the host's banner strip
        // and the top bar as the pictures draw them.
        const eng::Rect frame = unite(worldBox(boardNode->getChildByTag(500)), worldBox(boardNode->getChildByTag(599)));
        // The order matters: the tray and the banner are picked out below as entries 1 and 2. The
        // names go into the failure messages.
        const std::vector<std::pair<const char*, eng::Rect>> keepClear = {
            {"board", eng::Rect(frame.getMinX() - 12, frame.getMinY() - 12, frame.size.width + 24, frame.size.height + 24)},
            {"tray", eng::Rect(origin.x + 18, origin.y + 33, 604, 184)},
            {"banner", eng::Rect(0, 0, win.width, 60)},
            {"top bar", eng::Rect(0, win.height - 134, win.width, 134)},
        };
        // The desktop's banner strip never hides the tray's shelf either.
        EXPECT_FALSE(overlap(keepClear[1].second, keepClear[2].second));
        std::vector<eng::Rect> drawn;
        for (eng::ui::Button* button : {layer->getRefreshButton(), layer->getBombButton(), layer->getSwitchButton()}) {
            ASSERT_NE(button, nullptr);
            // The bg child carries the badge and may stick out past the button, so both are
            // measured as one area.
            drawn.push_back(unite(worldBox(button), worldBox(button->getChildByName("bg"))));
            // The 0.01 is slack for float rounding: at 480 x 800 a scale of 0.79 still passes.
            EXPECT_GE(button->getScaleX(), c.smallestScale - 0.01f);
            EXPECT_TRUE(inside(drawn.back(), eng::Rect(0, 0, win.width, win.height))) << button->getName();
            for (const auto& [what, area] : keepClear) EXPECT_FALSE(overlap(drawn.back(), area)) << button->getName() << " on the " << what;
        }
        EXPECT_FALSE(overlap(drawn[0], drawn[1]));
        EXPECT_FALSE(overlap(drawn[1], drawn[2]));
    }
}

// Small counts appear as they are, zero included, while 250 is shortened to "99+".
TEST_F(PropButtonsTest, TheBadgesShowTheProfilesCounts)
{
    writable->write("UserData.dat",
                    R"({"userdata": {"isNew": false, "coinNum": 0, "refreshNum": 0, "bombNum": 7, "switchNum": 250}})");
    ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 0.5}])"), ScriptRunner::Status::Finished) << error;
    EXPECT_EQ(badgeText(state, "Button_Refresh"), "0");
    EXPECT_EQ(badgeText(state, "Button_Bomb"), "7");
    EXPECT_EQ(badgeText(state, "Button_Switch"), "99+");
}

// Twelve kind-5 cubes on rows 0 and 3 (x 0..5); a flat two-cube piece, a single cube and a
// square in the tray.
const char* kTwelveOfKind5 =
    "[[0,0,5],[1,0,5],[2,0,5],[3,0,5],[4,0,5],[5,0,5],[0,3,5],[1,3,5],[2,3,5],[3,3,5],[4,3,5],[5,3,5],"
    "[0,1,2],[1,1,2],[8,8,3]]";

// The dump lists the board by columns, each a list of kinds.
int cubesOfKind(const Json::Value& board, int kind)
{
    int n = 0;
    for (const Json::Value& column : board["cells"]) {
        for (const Json::Value& k : column) n += k.asInt() == kind;
    }
    return n;
}

// Uses each prop once, in one game, starting with one of each. The switch and the bomb are checked
// from dumps taken right after them, because the next prop changes the board or the tray again.
TEST_F(PropButtonsTest, APlayerSwitchesBombsAndRefreshesThroughTheButtons)
{
    storeSavedGame(kTwelveOfKind5, "[[2,6],[1,2],[10,3]]", 40);
    writable->write("UserData.dat",
                    R"({"userdata": {"isNew": false, "coinNum": 0, "refreshNum": 1, "bombNum": 1, "switchNum": 1}})");
    // In a 480 x 800 window (640 x 1066.67 points) the board node's corner is at (0, 93.33):
    // tray slot 0 is centred at (145, 218.33), cell (3, 3) at (245, 488.33), and the select
    // dialog's one slot at (320, 492.33).
    const std::string dir = writable->path() + "/";
    // Each prop button is tapped first and its target after it: the tray piece and then its
    // replacement in the dialog, or the cube to bomb. The waits let the dialog open and the bomb
    // finish; a shorter one could send a tap too early or dump a half-cleared board.
    const std::string script = R"([
        {"wait_for": "GameLayer"}, {"wait": 1.5},
        {"tap_button": "PropUI/Button_Switch"}, {"tap": [145, 218.33]}, {"wait": 0.7}, {"tap": [320, 492.33]},
        {"wait": 0.1}, {"dump": ")" + dir + R"(switched.json"},
        {"tap_button": "PropUI/Button_Bomb"}, {"tap": [245, 488.33]}, {"wait": 3.5},
        {"dump": ")" + dir + R"(bombed.json"},
        {"tap_button": "PropUI/Button_Refresh"}, {"wait": 0.5}])";
    ASSERT_EQ(run(script), ScriptRunner::Status::Finished) << error;

    Json::Value switched, bombed;
    ASSERT_TRUE(Json::Reader().parse(writable->read("switched.json"), switched));
    ASSERT_TRUE(Json::Reader().parse(writable->read("bombed.json"), bombed));
    // The piece was saved as type 2, kind 6: the switch changes its shape and keeps its kind.
    const Json::Value& piece = switched["board"]["tray"][0];
    EXPECT_EQ(piece["type"], 3) << "the flat two-cube piece stands up";
    EXPECT_EQ(piece["kind"], 6);
    EXPECT_EQ(switched["props"]["switch"], 0);
    EXPECT_EQ(badgeText(switched, "Button_Switch"), "0");

    // The tapped cube is on row 3, yet the six of its kind on row 0 must go too, while the two
    // kind-2 cubes stay.
    EXPECT_EQ(cubesOfKind(bombed["board"], 5), 0);
    EXPECT_EQ(cubesOfKind(bombed["board"], 2), 2);
    // The saved score of 40 plus one point for each of the twelve cubes: 52.
    EXPECT_EQ(bombed["board"]["score"], 40 + 12);
    EXPECT_EQ(bombed["props"]["bomb"], 0);

    EXPECT_EQ(state["props"]["refresh"], 0);
    // Compared with the tray just before the refresh. The fixture launches with a fixed seed, so
    // the outcome does not vary by chance from run to run.
    EXPECT_NE(state["board"]["tray"], bombed["board"]["tray"]) << "a new tray";
    for (const Json::Value& fresh : state["board"]["tray"]) EXPECT_TRUE(fresh.isObject());
}

} // namespace

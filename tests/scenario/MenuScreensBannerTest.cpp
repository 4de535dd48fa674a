// The banner advert the host lays along the bottom of the window once the board has shown it
// stays there over the menus, and it swallows the touches that land on it. Every button of the
// menus and of the screens they open must therefore lie above it, on the phone and tablet
// window shapes, or part of the button cannot be tapped.
#include "ScenarioFixture.hpp"

#include "automation/SceneQuery.hpp"
#include "desktop/DesktopHostActivity.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Layout.hpp"

#include <string>
#include <vector>

namespace {

// From the launch to the start menu as a player goes: the pause button, the interstitial the
// pause brings closing by itself, the pause dialog's Menu button; then the sign-in, which opens
// by itself on a new player's first day.
const std::string kToTheStartMenu = R"(
    {"wait_for": "GameLayer"}, {"wait": 1},
    {"tap_button": "LogoUI/Button_1"}, {"wait": 5.5},
    {"tap_button": "SettingUI/Button_Return"}, {"wait_for": "GameStartLayer"}, {"wait": 1.5})";
const std::string kSignInClosed = kToTheStartMenu + R"(, {"tap_button": "DailyUI/Button_Close"}, {"wait": 1})";

// A saved game whose tray, one five-wide piece, fits nowhere: it ends as soon as it resumes.
const char* const kOnlyFiveWide = "[[8,4],[-1,0],[-1,0]]";
// Giving up the relive offer, the game-over dialog with its advert, which closes by itself.
const std::string kToTheGameOverMenu = R"(
    {"wait_for": "GameLayer"}, {"wait": 4}, {"tap_button": "SaveUI/Button_Close"}, {"wait": 10},
    {"tap_button": "OverUI/Button_Menu"}, {"wait_for": "GameOverLayer"}, {"wait": 2})";

struct Screen {
    const char* name;
    std::string steps;
    bool endedGame;  // the launch resumes a game that ends at once
};

const Screen kScreens[] = {
    {"the start menu and the sign-in", kToTheStartMenu, false},
    {"the settings", kSignInClosed + R"(, {"tap_button": "StartUI/Button_Setting"}, {"wait": 1})", false},
    {"the wheel", kSignInClosed + R"(, {"tap_button": "StartUI/Button_Spin"}, {"wait": 1})", false},
    {"the coin store", kSignInClosed + R"(, {"tap_button": "StartUI/Button_Shop"}, {"wait": 1})", false},
    {"the theme list", kSignInClosed + R"(, {"tap_button": "StartUI/Button_Theme"}, {"wait": 1.5})", false},
    {"the prop store", R"({"wait_for": "GameLayer"}, {"wait": 1}, {"tap_button": "PropUI/Button_Bomb"}, {"wait": 1})",
     false},
    {"the game-over menu", kToTheGameOverMenu, true},
};

struct Window {
    int width, height;
};

// Where a finger on `button` would land on the banner: the points of its bottom edge that are
// neither cut away by a list nor above the banner's top. Empty when the button is clear of it.
std::vector<eng::Vec2> pointsOnTheBanner(const eng::ui::Button* button)
{
    const float top = DesktopHostActivity::kBannerHeight;
    const eng::Size& size = button->getContentSize();
    const eng::AffineTransform toWorld = button->getNodeToWorldTransform();
    std::vector<eng::Vec2> covered;
    for (float along : {0.1f, 0.5f, 0.9f}) {
        const eng::Vec2 p = toWorld.apply(eng::Vec2(size.width * along, 0));
        if (p.y < top && eng::ui::Layout::isPointUnclipped(button, p)) covered.push_back(p);
    }
    return covered;
}

class MenuScreensBannerTest : public ScenarioFixture {};

TEST_F(MenuScreensBannerTest, NoButtonOfTheMenusAndTheirScreensLiesUnderTheBanner)
{
    for (const Window& window : {Window{480, 800}, Window{1080, 1920}, Window{768, 1024}}) {
        frameWidth = window.width;
        frameHeight = window.height;
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) + ", " + screen.name);
            if (screen.endedGame) storeSavedGame(kNoFiveInARow, kOnlyFiveWide);
            ASSERT_EQ(run("[" + screen.steps + "]"), ScriptRunner::Status::Finished) << error;
            int buttons = 0;
            for (eng::Node* node : SceneQuery::inDrawingOrder(SceneQuery::runningRoot())) {
                auto* button = dynamic_cast<eng::ui::Button*>(node);
                if (!button || !SceneQuery::isShown(button)) continue;
                ++buttons;
                const std::vector<eng::Vec2> covered = pointsOnTheBanner(button);
                EXPECT_TRUE(covered.empty()) << SceneQuery::pathOf(button) << " reaches down to y "
                                             << (covered.empty() ? 0.0f : covered.front().y) << ", under the banner";
            }
            EXPECT_GT(buttons, 0);
        }
    }
}

} // namespace

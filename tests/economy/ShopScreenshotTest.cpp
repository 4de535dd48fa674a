// Each store and the theme list drawn over the board at the three frame sizes a player is likely
// to have: the frames are written under <build>/shop-shots/ for a person to look at, and every
// picture and layout they name must exist.
#include "support/BoardFixture.hpp"

#include "data/GameConfig.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "economy/GameShopLayer.hpp"
#include "economy/GameThemeLayer.hpp"
#include "engine/base/MissingContent.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "engine/ui/ListView.hpp"

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::tickSeconds;

// One screenshot to take: a name, and the call that brings its screen up over a board that has
// just been entered. The test lets the board run 1.0 s before open and 1.2 s after it, so an entry
// needs to tick only when it has to scroll. The name goes into the png's file name, so two entries
// sharing one would overwrite each other.
struct Shot {
    const char* name;
    std::function<void(GameLayer*)> open;
};

const std::vector<Shot> kShots = {
    {"coin-store", [](GameLayer* board) { board->showPropStore(PROP_COIN); }},
    {"coin-store-scrolled",
     [](GameLayer* board) {
         board->showPropStore(PROP_COIN);
         // The list is scrolled once the store has had time to slide in; the instance exists only
         // after showPropStore.
         tickSeconds(0.6f);
         GameShopLayer::getInstance()->getItemList()->jumpToItem(4);
     }},
    {"prop-store-refresh", [](GameLayer* board) { board->showPropStore(PROP_REFRESH); }},
    {"prop-store-bomb", [](GameLayer* board) { board->showPropStore(PROP_BOMB); }},
    {"prop-store-switch", [](GameLayer* board) { board->showPropStore(PROP_SWITCH); }},
    {"theme-list", [](GameLayer* board) { board->addChild(GameThemeLayer::create(), 999); }},
    {"theme-list-scrolled",
     [](GameLayer* board) {
         board->addChild(GameThemeLayer::create(), 999);
         tickSeconds(1.0f);
         GameThemeLayer::getInstance()->getThemeList()->jumpToItem(4);
     }},
    {"relive", [](GameLayer* board) { board->addChild(GameReliveDialog::create(560), 999, 109); }},
};

class ShopScreenshotTest : public testing_support::BoardFixture {
protected:
    void useFrame(float width, float height)
    {
        eng::Director& director = eng::Director::getInstance();
        director.setView(eng::OffscreenView::create("shop", eng::Size(width, height)));
        // The design is 640x960, a ratio of 1.5. 768x1024 gives 1.33, so the height stays 960 and
        // the width grows to 720; 480x800 gives 1.67, so the width stays 640 and the height grows
        // to about 1067. Neither way is the design cropped.
        director.setDesignResolutionSize(
            640, 960, height / width <= 1.5f ? eng::ResolutionPolicy::FIXED_HEIGHT : eng::ResolutionPolicy::FIXED_WIDTH);
    }
};

TEST_F(ShopScreenshotTest, EveryScreenIsDrawnWithAllItsContent)
{
    std::vector<std::string> missing;
    eng::setMissingContentHandler([&](const std::string& file, const std::string&) { missing.push_back(file); });
    const std::string folder = std::string(GLINTWORK_BINARY_DIR) + "/shop-shots";
    ::mkdir(folder.c_str(), 0755);
    GameConfig::getInstance()->addPropNum(PROP_COIN, 1234);
    GameConfig::getInstance()->buyTheme(3);
    struct Frame {
        int width, height;
    };
    for (const Frame& frame : {Frame{480, 800}, Frame{1080, 1920}, Frame{768, 1024}}) {
        for (const Shot& shot : kShots) {
            const std::string file =
                folder + "/" + shot.name + "-" + std::to_string(frame.width) + "x" + std::to_string(frame.height) + ".png";
            SCOPED_TRACE(file);
            // The view is set before the board is entered, so the board and the screen over it are
            // built for this frame.
            useFrame(static_cast<float>(frame.width), static_cast<float>(frame.height));
            GameLayer* board = enterBoard();
            ASSERT_NE(board, nullptr);
            tickSeconds(1.0f);
            shot.open(board);
            tickSeconds(1.2f);
            ASSERT_TRUE(eng::Director::getInstance().getView()->saveScreenshot(file));
            eng::Director::getInstance().shutdown();
        }
    }
    // The handler refers to the local list, so it is removed before that list goes out of scope.
    eng::setMissingContentHandler(nullptr);
    // The front is read only when the check fails, so never from an empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

} // namespace

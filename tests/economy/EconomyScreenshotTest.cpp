// The wheel, its prize and the sign-in calendar on the three window shapes a phone and a tablet
// give (tall, taller, and wider than the design): every button and label lies wholly inside the
// window, and the frames are written under <build>/economy-shots/ for a person to look at.
#include "dialogs/DialogFixture.hpp"

#include "data/DateParts.hpp"
#include "data/GameConfig.hpp"
#include "economy/GameDailyDialog.hpp"
#include "economy/GameLuckySpinLayer.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/LabelBMFont.hpp"
#include "engine/scene/Layer.hpp"
#include "engine/ui/Button.hpp"

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::tickSeconds;

struct Frame {
    int width, height;
};

// Height over width is 1.67, 1.78 and 1.33 here, against 1.5 for the 640 by 960 design, so the
// first two take the fixed-width branch of useFrame and the last the fixed-height one.
const Frame kFrames[] = {{480, 800}, {1080, 1920}, {768, 1024}};

class EconomyScreenshotTest : public testing_support::DialogFixture {
protected:
    void useFrame(const Frame& frame)
    {
        eng::Director& director = eng::Director::getInstance();
        director.setView(eng::OffscreenView::create("economy", eng::Size(frame.width, frame.height)));
        const float ratio = static_cast<float>(frame.height) / static_cast<float>(frame.width);
        director.setDesignResolutionSize(
            640, 960, ratio <= 1.5f ? eng::ResolutionPolicy::FIXED_HEIGHT : eng::ResolutionPolicy::FIXED_WIDTH);
        m_frame = frame;
    }
    void shoot(const std::string& name)
    {
        // mkdir fails harmlessly when the folder is left from an earlier shot, so its result is
        // ignored; if the folder cannot be made, the save below fails and names the file.
        const std::string folder = std::string(GLINTWORK_BINARY_DIR) + "/economy-shots";
        ::mkdir(folder.c_str(), 0755);
        const std::string file =
            folder + "/" + name + "-" + std::to_string(m_frame.width) + "x" + std::to_string(m_frame.height) + ".png";
        EXPECT_TRUE(eng::Director::getInstance().getView()->saveScreenshot(file)) << file;
    }
    // Every button and bitmap-font label under `root` has its four corners inside the window.
    static void expectInsideWindow(eng::Node* root)
    {
        const eng::Size win = eng::Director::getInstance().getWinSize();
        std::function<void(eng::Node*)> visit = [&](eng::Node* node) {
            // A hidden node returns before its children are visited, so everything under it is
            // left out as well.
            if (!node->isVisible()) return;
            if (dynamic_cast<eng::ui::Button*>(node) || dynamic_cast<eng::LabelBMFont*>(node)) {
                const eng::Size& size = node->getContentSize();
                // The transform includes the ancestors' scale, rotation and position. It maps a
                // rectangle to a parallelogram, which lies inside the window exactly when its four
                // corners do.
                const eng::AffineTransform toWorld = node->getNodeToWorldTransform();
                for (const eng::Vec2& corner : {eng::Vec2(0, 0), eng::Vec2(size.width, 0), eng::Vec2(0, size.height),
                                                eng::Vec2(size.width, size.height)}) {
                    const eng::Vec2 p = toWorld.apply(corner);
                    // Half a point of slack keeps float rounding from failing a button that lies
                    // exactly on the edge.
                    EXPECT_TRUE(p.x >= -0.5f && p.x <= win.width + 0.5f && p.y >= -0.5f && p.y <= win.height + 0.5f)
                        << node->getName() << " reaches (" << p.x << ", " << p.y << ")";
                }
            }
            for (eng::Node* child : node->getChildren()) visit(child);
        };
        visit(root);
    }

private:
    Frame m_frame{};
};

TEST_F(EconomyScreenshotTest, TheWheelItsPrizeAndTheCalendarFitEveryWindowShape)
{
    for (const Frame& frame : kFrames) {
        SCOPED_TRACE(std::to_string(frame.width) + "x" + std::to_string(frame.height));
        useFrame(frame);
        eng::Layer* menu = runStandIn();

        GameLuckySpinLayer* wheel = GameLuckySpinLayer::create();
        ASSERT_NE(wheel, nullptr);
        menu->addChild(wheel);
        tickSeconds(0.5f);
        expectInsideWindow(wheel->getLayout());
        shoot("wheel");

        GameConfig* config = GameConfig::getInstance();
        // Adds a whole turn's price, so that the tap starts a turn and does not lead to the coin
        // store.
        config->addPropNum(PROP_COIN, config->getPropPrice(PROP_SPIN_PRICE));
        tapButton(wheel->getPayButton());
        tickSeconds(3.0f);
        shoot("wheel-turning");
        tickSeconds(7.5f);
        shoot("prize");
        wheel->removeFromParent();

        GameDailyDialog* daily = GameDailyDialog::create();
        ASSERT_NE(daily, nullptr);
        menu->addChild(daily);
        tickSeconds(0.6f);
        expectInsideWindow(daily->getLayout());
        shoot("daily");
        // Signed yesterday, five days into the week: today signs day 6.
        config->setGameUserDefaultIntForKey("Sign_Index", 5);
        // A claim stores the midnight that follows it, so yesterday's claim left today's midnight
        // as the stamp. With another value the streak would count as broken and the calendar would
        // start again at day 1.
        config->setGameUserDefaultIntForKey("Today_Stamp", getDayStart(static_cast<std::int32_t>(eng::WallClock::now())));
        daily->removeFromParent();
        daily = GameDailyDialog::create();
        menu->addChild(daily);
        tickSeconds(0.6f);
        tapButton(daily->getSignButton());
        // Short of the second after which a claimed calendar closes itself, so the dialog is still
        // there to be shot.
        tickSeconds(0.2f);
        shoot("daily-signed");
        eng::Director::getInstance().shutdown();
        // The claim left Today_Sign set; with it the next window's calendar would open with its
        // button off and refuse the claim of day 6.
        config->setGameUserDefaultIntForKey("Sign_Index", 0);
        config->setGameUserDefaultBoolForKey("Today_Sign", false);
    }
    EXPECT_TRUE(missing.empty()) << missing.front();
}

} // namespace

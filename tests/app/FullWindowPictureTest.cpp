// Full-window pictures keep their proportions on every window shape: the splash of the logo
// scene and the backgrounds of the board and the menus cover the window, scaled alike on both
// axes, and overflow on one side only.

#include "app/GameLogoLayer.hpp"
#include "dialogs/GameBgSprite.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "support/EngineFixture.hpp"

#include <algorithm>

using namespace eng;

namespace {

class FullWindowPictureTest : public testing_support::EngineFixture {};

TEST_F(FullWindowPictureTest, SplashAndBackgroundsCoverEveryWindowWithoutStretching)
{
    struct Frame {
        float width, height;
    };
    for (const Frame f : {Frame{480, 800}, Frame{768, 1024}, Frame{1080, 1920}, Frame{640, 960}}) {
        Director& director = Director::getInstance();
        director.setView(OffscreenView::create("backgrounds", Size(f.width, f.height)));
        // Height over width is 1.33 for 768x1024 and exactly 1.5 for 640x960, which take
        // FIXED_HEIGHT; 480x800 (1.67) and 1080x1920 (1.78) take FIXED_WIDTH, so both policies are
        // covered.
        director.setDesignResolutionSize(640, 960, f.height / f.width <= 1.5f ? ResolutionPolicy::FIXED_HEIGHT
                                                                              : ResolutionPolicy::FIXED_WIDTH);
        // Read only after the view and policy are set for this shape; the pictures below are made
        // anew each round to be measured against it.
        const Size win = director.getWinSize();
        RefPtr<GameLogoLayer> logo(GameLogoLayer::create());
        // The loop below takes the first child as the splash, so an empty layer must end the test
        // here.
        ASSERT_EQ(logo->getChildren().size(), 1u);
        RefPtr<GameBgSprite> menus(GameBgSprite::create("bg/bj_0.png"));
        RefPtr<GameBgSprite> board(GameBgSprite::create("bg/bj_1.png"));
        // The list borrows plain pointers, which the RefPtrs above keep alive; the casts give its
        // elements one type.
        for (Node* picture : {logo->getChildren().front(), static_cast<Node*>(menus.get()), static_cast<Node*>(board.get())}) {
            SCOPED_TRACE(testing::Message() << f.width << "x" << f.height << " " << picture->getName());
            ASSERT_NE(dynamic_cast<GameBgSprite*>(picture), nullptr);
            EXPECT_FLOAT_EQ(picture->getScaleX(), picture->getScaleY());
            const Size shown(picture->getContentSize().width * picture->getScaleX(),
                             picture->getContentSize().height * picture->getScaleY());
            EXPECT_GE(shown.width, win.width - 0.01f);
            EXPECT_GE(shown.height, win.height - 0.01f);
            // The smaller overhang must be zero: in a 640x960 window, 700x960 passes (60 and 0),
            // while 700x1000 fails (60 and 40) as larger than covering needs.
            EXPECT_NEAR(std::min(shown.width - win.width, shown.height - win.height), 0.0f, 0.01f);
            EXPECT_EQ(picture->getPosition(), Vec2(win.width / 2, win.height / 2));
        }
    }
}

} // namespace

// Each dialog drawn over the board, at the design size and on a taller window: the frames are
// written under <build>/dialog-shots/ for a person to look at, and a few pixels read back show
// the panel centred over a darkened board.
#include "DialogFixture.hpp"

#include "board/GameLayer.hpp"
#include "dialogs/GameOverDialog.hpp"
#include "dialogs/GamePauseLayer.hpp"
#include "dialogs/GameReliveDialog.hpp"
#include "dialogs/GameSettingLayer.hpp"
#include "dialogs/GameTipDialog.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::DialogFixture;
using testing_support::tickSeconds;

// The dialog is made by a function and not held ready, because the table is built before any
// fixture has started the engine.
struct Shot {
    const char* name;
    std::function<TipBaseLayer*()> create;
};

const std::vector<Shot> kShots = {
    {"game-over", [] { return GameOverDialog::create(1234); }},
    {"relive", [] { return GameReliveDialog::create(560); }},
    {"pause", [] { return GamePauseLayer::create(); }},
    {"settings", [] { return GameSettingLayer::create(); }},
    {"notice", [] { return GameTipDialog::createTip("asset/oops.png"); }},
    {"no-video", [] { return GameTipDialog::createVideoDefualt(1); }},
};

// Runs from 0 for black to 765 for white; alpha is left out.
int brightness(const eng::Color4B& c) { return c.r + c.g + c.b; }

class DialogScreenshotTest : public DialogFixture {
protected:
    // Replaces the director's view, so it has to come before the scene is created. A 640 x 960
    // frame has a ratio of exactly 1.5 and takes FIXED_HEIGHT; 640 x 1136 gives 1.775 and takes
    // FIXED_WIDTH.
    void useFrame(float width, float height)
    {
        eng::Director& director = eng::Director::getInstance();
        director.setView(eng::OffscreenView::create("dialogs", eng::Size(width, height)));
        director.setDesignResolutionSize(
            640, 960, height / width <= 1.5f ? eng::ResolutionPolicy::FIXED_HEIGHT : eng::ResolutionPolicy::FIXED_WIDTH);
    }
};

TEST_F(DialogScreenshotTest, EachDialogShowsItsPanelCentredOverTheDarkenedBoard)
{
    // The result of mkdir is ignored, since it also fails when the folder is left over from an
    // earlier run. A folder that could not be made shows up when saveScreenshot is asserted.
    const std::string folder = std::string(GLINTWORK_BINARY_DIR) + "/dialog-shots";
    ::mkdir(folder.c_str(), 0755);
    struct Frame {
        int width, height;
    };
    for (const Frame& frame : {Frame{640, 960}, Frame{640, 1136}}) {
        for (const Shot& shot : kShots) {
            const std::string file =
                folder + "/" + shot.name + "-" + std::to_string(frame.width) + "x" + std::to_string(frame.height) + ".png";
            SCOPED_TRACE(file);
            useFrame(static_cast<float>(frame.width), static_cast<float>(frame.height));
            eng::Director::getInstance().runWithScene(GameLayer::createScene());
            GameLayer* board = GameLayer::getInstance();
            ASSERT_NE(board, nullptr);
            tickSeconds(1.0f);
            eng::View* view = eng::Director::getInstance().getView();
            view->renderFrame();
            // The reference reading of the bare board, near the left edge at height 320 or 378.
            // The same point is read again under the dialog, so the two differ by the darkening.
            const eng::Color4B corner = view->readPixel(4, frame.height / 3);

            TipBaseLayer* dialog = shot.create();
            ASSERT_NE(dialog, nullptr);
            board->addChild(dialog, 999);
            // Long enough for the dialog to finish coming in, so the picture shows it at rest.
            tickSeconds(0.6f);
            ASSERT_TRUE(view->saveScreenshot(file));
            EXPECT_LT(brightness(view->readPixel(4, frame.height / 3)), brightness(corner)) << "the board is darkened";
            // Left of the middle, clear of every dialog's text and buttons.
            const eng::Color4B panel = view->readPixel(frame.width / 2 - 180, frame.height / 2 + 78);
            // Of the possible 765, more than 600 means an average above 200 for each colour
            // channel. The point read is (140, 558) in the shorter frame and (140, 646) in the
            // taller one.
            EXPECT_GT(brightness(panel), 600) << "a light panel or card sits in the middle";
            // Ends the board and its dialog, so that the next shot starts on a new view and scene.
            eng::Director::getInstance().shutdown();
        }
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

} // namespace

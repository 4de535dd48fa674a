// A window of another size than the frame (opened at --scale, or resized): the frame keeps its
// pixels and is shown letterboxed, and a click in the window reaches the game at the frame's
// point under it. On SDL's dummy video driver, which the tests name, so no display is needed.

#include "ScenarioFixture.hpp"

#include "automation/PieceDrag.hpp"
#include "automation/StateDump.hpp"
#include "board/GameLayer.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "pieces/CubeGroup.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace {

class WindowScaleTest : public ScenarioFixture {
protected:
    void TearDown() override
    {
        ScenarioFixture::TearDown();
        // A window run leaves SDL's per-thread error text on this thread; SDL_Quit would free
        // it, but the test program goes on.
        SDL_TLSCleanup();
    }

    // A window run of a 480 x 800 frame opened at `scale`, resumed on an empty board with a
    // 2 x 2 square of kind 5 in slot 0, once the square is ready.
    bool launchWindow(double scale)
    {
        storeSavedGame("[]", "[[10, 5], [-1, 0], [-1, 0]]");
        Options options;
        options.contentDir = GLINTWORK_TEST_CONTENT;
        options.writableDir = writable->path();
        options.seed = 3;
        options.now = launchTime;
        options.frameWidth = 480;
        options.frameHeight = 800;
        options.scale = scale;
        options.renderer = eng::RendererKind::Software;
        session.reset();
        session = std::make_unique<Session>(options);
        if (!session->launch(error)) {
            ADD_FAILURE() << error;
            return false;
        }
        return untilTrayPieceIsReady(0, [this] { pass(); });
    }

    // A pass of the loop; in a window the animation files load in real time, so each pass
    // waits for them as a headless run does.
    void pass()
    {
        session->pumpEvents();
        eng::ArmatureDataManager::getInstance().waitForAsyncLoads();
        session->frame();
    }

    static SDL_Window* window() { return eng::Director::getInstance().getView()->getWindow(); }

    // The window point over a design point, through the letterbox the window has now.
    static eng::Vec2 windowPoint(const eng::Vec2& design)
    {
        const eng::Director& director = eng::Director::getInstance();
        const eng::Size frame = director.getFrameSize();
        const float scale = director.getContentScale();
        int w = 0, h = 0;
        SDL_GetWindowSize(window(), &w, &h);
        const eng::Letterbox box =
            eng::Letterbox::fit(frame, eng::Size(static_cast<float>(w), static_cast<float>(h)));
        return {box.x + design.x * scale * box.scale, box.y + (frame.height - design.y * scale) * box.scale};
    }

    static void pushMouse(Uint32 type, const eng::Vec2& design)
    {
        const eng::Vec2 at = windowPoint(design);
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = static_cast<Sint32>(at.x);
            event.motion.y = static_cast<Sint32>(at.y);
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<Sint32>(at.x);
            event.button.y = static_cast<Sint32>(at.y);
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // The square dragged with the mouse onto cells (3, 4) to (4, 5).
    void dragTheSquare()
    {
        GameLayer* layer = GameLayer::getInstance();
        const CubeGroup& square = *layer->getGroups()[0];
        const eng::Vec2 from = PieceDrag::pickUpPoint(*layer, square);
        const eng::Vec2 to = PieceDrag::dropPoint(*layer, square, 3, 4);
        pushMouse(SDL_MOUSEBUTTONDOWN, from);
        for (int frame = 0; frame < 12; ++frame) pass();
        for (int step = 1; step <= 10; ++step) {
            pushMouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(step) / 10.0f));
            pass();
        }
        pushMouse(SDL_MOUSEBUTTONUP, to);
        for (int frame = 0; frame < 30; ++frame) pass();
    }
};

struct WindowCase {
    const char* name;
    double scale;
    int resizeTo[2];  // {0, 0}: as opened
    int opened[2];
    int blackAt[2];   // a window pixel on a bar ({-1, -1}: there is none)
};

TEST_F(WindowScaleTest, AClickInAScaledOrResizedWindowReachesTheFramePointUnderIt)
{
    const WindowCase cases[] = {
        {"opened at half size", 0.5, {0, 0}, {240, 400}, {-1, -1}},
        {"opened at 1.5 times", 1.5, {0, 0}, {720, 1200}, {-1, -1}},
        {"resized wider: bars left and right", 1.0, {600, 400}, {480, 800}, {60, 200}},
        {"resized taller: bars above and below", 1.0, {480, 1000}, {480, 800}, {240, 40}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(launchWindow(c.scale));
        int w = 0, h = 0;
        SDL_GetWindowSize(window(), &w, &h);
        EXPECT_EQ(w, c.opened[0]);
        EXPECT_EQ(h, c.opened[1]);
        if (c.resizeTo[0]) {
            SDL_SetWindowSize(window(), c.resizeTo[0], c.resizeTo[1]);
            pass();
            SDL_GetWindowSize(window(), &w, &h);
            ASSERT_EQ(w, c.resizeTo[0]);
            ASSERT_EQ(h, c.resizeTo[1]);
        }
        // The frame keeps its size whatever the window's.
        EXPECT_EQ(eng::Director::getInstance().getFrameSize().width, 480);
        EXPECT_EQ(eng::Director::getInstance().getFrameSize().height, 800);

        dragTheSquare();
        state = StateDump::build(*session);
        EXPECT_EQ(state["board"]["score"], 4);
        EXPECT_EQ(state["board"]["cells"][3][4], 5);
        EXPECT_EQ(state["board"]["cells"][4][5], 5);

        // What the window shows: the frame between black bars, and a screenshot of the frame.
        SDL_Surface* shown = SDL_GetWindowSurface(window());
        ASSERT_NE(shown, nullptr) << SDL_GetError();
        ASSERT_EQ(shown->w, w);
        auto pixel = [shown](int x, int y) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(static_cast<Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format, &r, &g, &b);
            return r + g + b;
        };
        EXPECT_GT(pixel(w / 2, h / 2), 0);
        if (c.blackAt[0] >= 0) {
            EXPECT_EQ(pixel(c.blackAt[0], c.blackAt[1]), 0);
        }
        const std::string shot = writable->file("shot.png");
        ASSERT_TRUE(session->writeScreenshot(shot, error)) << error;
        SDL_Surface* picture = IMG_Load(shot.c_str());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, 480);
        EXPECT_EQ(picture->h, 800);
        SDL_FreeSurface(picture);
    }
}

} // namespace

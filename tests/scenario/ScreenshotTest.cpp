/*
 * Plays the game until the board has settled, saves the frame as a PNG and checks that three cell
 * centres show the colours of the two checkerboard pictures. The expected colours are read from
 * the pictures in the content folder, and the board's position comes from the state dump left by
 * the same run, so the run must come before any of the arithmetic. The whole check is repeated for
 * both renderers, with a small colour tolerance.
 */
#include "ScenarioFixture.hpp"

#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

namespace {

struct Pixel {
    int r, g, b;
};

Pixel pixelAt(SDL_Surface* surface, int x, int y)
{
    // The surface may have any pixel format, so it is converted to a copy with the bytes in R, G,
    // B, A order on a little-endian machine. Rows are found through the pitch, which may be larger
    // than width times 4. The caller keeps ownership of its surface, and x and y must lie inside
    // it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    const auto* bytes = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Pixel p{bytes[0], bytes[1], bytes[2]};
    SDL_FreeSurface(rgba);
    return p;
}

bool close(const Pixel& a, const Pixel& b)
{
    // The limit holds per channel and includes 12: a red of 200 matches 212 but not 213.
    return std::abs(a.r - b.r) <= 12 && std::abs(a.g - b.g) <= 12 && std::abs(a.b - b.b) <= 12;
}

// Each screenshot test runs on both renderers: the software one every headless run defaults to,
// and OpenGL ES 2, what a phone draws with (skipped where the machine has no Mesa).
class ScreenshotTest : public ScenarioFixture, public ::testing::WithParamInterface<eng::RendererKind> {
protected:
    void SetUp() override
    {
        ScenarioFixture::SetUp();
        // The choice has to be stored before the test body calls run, which launches with it. A
        // skip here leaves SetUp at once and the body does not run.
        renderer = GetParam();
        if (renderer == eng::RendererKind::OpenGLES2 && !openGLES2Available()) {
            GTEST_SKIP() << "no OpenGL ES 2 on this machine (Mesa's EGL and llvmpipe)";
        }
    }
};

TEST_P(ScreenshotTest, TheBoardFrameShowsTheCheckerboardAtTheCellCentres)
{
    std::string shot = writable->file("board.png");
    ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 1}, {"screenshot": ")" + shot + R"("}])"),
              ScriptRunner::Status::Finished)
        << error;
    // Without this check, a run that drew with another renderer could still pass on its colours.
    EXPECT_EQ(eng::Director::getInstance().getView()->getRendererKind(), GetParam());
    SDL_Surface* frame = IMG_Load(shot.c_str());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->w, 480);
    EXPECT_EQ(frame->h, 800);
    std::string root = GLINTWORK_TEST_CONTENT;
    SDL_Surface* db1 = IMG_Load((root + "/res/block/db_1.png").c_str());
    SDL_Surface* db2 = IMG_Load((root + "/res/block/db_2.png").c_str());
    ASSERT_NE(db1, nullptr);
    ASSERT_NE(db2, nullptr);
    Pixel light = pixelAt(db1, 25, 25);
    Pixel dark = pixelAt(db2, 25, 25);

    // 480 x 800 pixels show 640 x 1066.67 points: 0.75 pixels per point, y flipped.
    const double scale = 480.0 / 640.0;
    const double originX = state["board"]["origin"][0].asDouble();
    const double originY = state["board"]["origin"][1].asDouble();
    struct Case {
        int x, y;
        bool first;
    };
    // Neighbours sideways differ and diagonal ones match, so these three cells catch a board of
    // one colour as well as swapped pictures.
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{1, 1, true}}) {
        double wx = originX + 70 + 50 * c.x + 25;
        double wy = originY + 220 + 50 * c.y + 25;
        // With an origin of (0, 0), cell (1, 0) has its centre at (145, 245) points. That gives x
        // = 108.75 and y = 800 - 183.75 = 616.25, so pixel (108, 616) is read.
        Pixel seen = pixelAt(frame, static_cast<int>(wx * scale), static_cast<int>(800 - wy * scale));
        EXPECT_TRUE(close(seen, c.first ? light : dark))
            << "cell " << c.x << "," << c.y << " shows " << seen.r << "," << seen.g << "," << seen.b;
    }
    SDL_FreeSurface(db1);
    SDL_FreeSurface(db2);
    SDL_FreeSurface(frame);
}

INSTANTIATE_TEST_SUITE_P(Renderers, ScreenshotTest,
                         ::testing::Values(eng::RendererKind::Software, eng::RendererKind::OpenGLES2),
                         [](const auto& info) { return std::string(eng::rendererKindName(info.param)); });

} // namespace

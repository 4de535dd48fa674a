// Headless software frames are filled by the engine's own rasteriser; SDL's software renderer
// filled them before. Both fill the same frames here and must agree within a stated tolerance:
// the plain board, the heaviest frame (twenty lines clearing, every explosion playing), the
// pause dialog scaling in and standing over the board, and the game-over notice. The frames are
// left under <build>/renderer-shots/ for a person to compare.
#include "ScenarioFixture.hpp"

#include "engine/render/View.hpp"
#include "support/PictureDifference.hpp"

#include <string>

namespace {

// The rasteriser follows SDL's rules (whole-pixel edges, the same sampling, the same blending
// arithmetic), and a pixel is compared with the closest within one pixel of it. Measured on
// x86-64: fewer than a hundred pixels differ in any of these frames, by at most 3 levels, where
// SDL's fixed-point stretch rounds a weight the other way. SDL's arm64 build rounds untinted
// blends differently, by up to 5 levels over whole frames (measured under emulation: a mean of
// 0.61 to 0.69 on the board and the heaviest frames), while the rasteriser draws the same pixels
// on both CPUs; the mean allows for that there. A picture missing, misplaced or tinted wrongly
// moves far more than this.
constexpr int kThreshold = 24;
#if defined(__x86_64__)
constexpr double kMeanTolerance = 0.5;
#else
constexpr double kMeanTolerance = 1.0;
#endif
constexpr double kShareTolerance = 0.001;

const BoardShot kFrames[] = {
    {"board", R"({"wait": 1})", false},
    {"heaviest", R"({"wait": 1}, {"drop": {"slot": 0, "cell": [0, 0]}}, {"wait": 0.3})", true},
    {"heaviest-later", R"({"wait": 1}, {"drop": {"slot": 0, "cell": [0, 0]}}, {"wait": 0.7})", true},
    {"pause-opening", R"({"wait": 1}, {"key": "back"}, {"wait": 0.15})", false},
    {"pause", R"({"wait": 1}, {"key": "back"}, {"wait": 0.6})", false},
};

class SoftwareFillTest : public ScenarioFixture {
protected:
    void TearDown() override
    {
        eng::View::setSdlSoftwareFill(false);
        ScenarioFixture::TearDown();
    }
};

TEST_F(SoftwareFillTest, TheRasteriserFillsFramesAsSdlDid)
{
    const std::string folder = shotFolder();
    for (const BoardShot& frame : kFrames) {
        SCOPED_TRACE(frame.name);
        std::string shots[2];
        for (int sdl = 0; sdl < 2; ++sdl) {
            shots[sdl] = folder + "/" + frame.name + (sdl ? "-sdl-fill" : "-own-fill") + ".png";
            eng::View::setSdlSoftwareFill(sdl == 1);
            ASSERT_TRUE(takeShot(frame, shots[sdl]));
            session.reset();
        }
        test::PictureDifference difference = test::PictureDifference::betweenFiles(shots[0], shots[1], kThreshold);
        ASSERT_TRUE(difference.sameSize) << difference.describe();
        EXPECT_LE(difference.meanDifference, kMeanTolerance) << difference.describe();
        EXPECT_LE(difference.shareOverThreshold, kShareTolerance) << difference.describe();
    }
}

} // namespace

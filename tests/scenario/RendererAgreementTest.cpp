// The same frames drawn by the software renderer and by OpenGL ES 2 agree within a stated
// tolerance: the plain board, the heaviest frame (a full board clearing twenty lines, every
// explosion playing) and a dialog over the board. The frames are left under
// <build>/renderer-shots/ for a person to compare.
#include "ScenarioFixture.hpp"

#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "support/PictureDifference.hpp"

#include <string>

namespace {

// Linear filtering, blending and triangle rasterisation round differently: most pixels agree to
// a few levels, and the edges of the explosions' hundreds of small rotated shards differ more
// (measured: mean 2.6, 0.9 % of the pixels over the threshold, in the heaviest frame; the plain
// board under 1 and 0.1 %). A missing, misplaced or mistinted picture moves far more than this.
constexpr int kThreshold = 24;
constexpr double kMeanTolerance = 4.0;
constexpr double kShareTolerance = 0.03;

const BoardShot kFrames[] = {
    {"board", R"({"wait": 1})", false},
    {"heaviest", R"({"wait": 1}, {"drop": {"slot": 0, "cell": [0, 0]}}, {"wait": 0.3})", true},
    {"pause", R"({"wait": 1}, {"key": "back"}, {"wait": 0.6})", false},
};

class RendererAgreementTest : public ScenarioFixture {};

TEST_F(RendererAgreementTest, SoftwareAndOpenGLES2DrawTheSameFrames)
{
    if (!openGLES2Available()) GTEST_SKIP() << "no OpenGL ES 2 on this machine (Mesa's EGL and llvmpipe)";
    const std::string folder = shotFolder();
    for (const BoardShot& frame : kFrames) {
        SCOPED_TRACE(frame.name);
        std::string shots[2];
        int i = 0;
        for (eng::RendererKind kind : {eng::RendererKind::Software, eng::RendererKind::OpenGLES2}) {
            shots[i] = folder + "/" + frame.name + "-" + eng::rendererKindName(kind) + ".png";
            renderer = kind;
            ASSERT_TRUE(takeShot(frame, shots[i]));
            ASSERT_EQ(eng::Director::getInstance().getView()->getRendererKind(), kind);
            session.reset();
            ++i;
        }
        test::PictureDifference difference = test::PictureDifference::betweenFiles(shots[0], shots[1], kThreshold);
        ASSERT_TRUE(difference.sameSize) << difference.describe();
        EXPECT_LE(difference.meanDifference, kMeanTolerance) << difference.describe();
        EXPECT_LE(difference.shareOverThreshold, kShareTolerance) << difference.describe();
    }
}

} // namespace

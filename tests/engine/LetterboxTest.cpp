// How a frame lies in a window of another size: scaled alike in both directions to the largest
// size that fits, centred, and a point of the window mapped back to the frame.

#include "engine/render/View.hpp"

#include <gtest/gtest.h>

namespace {

using eng::Letterbox;
using eng::Size;

struct FitCase {
    const char* name;
    Size frame, window;
    float x, y, scale;
};

TEST(LetterboxTest, TheFrameFitsTheWindowCentredBetweenBars)
{
    const FitCase cases[] = {
        {"the same size", {480, 800}, {480, 800}, 0, 0, 1},
        {"half the size (--scale 0.5)", {1080, 1920}, {540, 960}, 0, 0, 0.5f},
        {"wider: bars left and right", {480, 800}, {600, 400}, 180, 0, 0.5f},
        {"taller: bars above and below", {480, 800}, {480, 1000}, 0, 100, 1},
        {"larger both ways", {480, 800}, {1440, 2400}, 0, 0, 3},
        {"a tablet frame in a phone window", {768, 1024}, {480, 800}, 0, 80, 0.625f},
        {"a window of no size keeps the frame as it is", {480, 800}, {0, 0}, 0, 0, 1},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox box = Letterbox::fit(c.frame, c.window);
        EXPECT_FLOAT_EQ(box.x, c.x);
        EXPECT_FLOAT_EQ(box.y, c.y);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
    }
}

TEST(LetterboxTest, WindowPointsMapBackToTheFrame)
{
    // 480 x 800 shown at half size in a 600 x 400 window: 180 pixels of bar on each side.
    const Letterbox box = Letterbox::fit(Size(480, 800), Size(600, 400));
    struct PointCase {
        const char* name;
        float wx, wy, fx, fy;
    } cases[] = {
        {"the frame's top-left corner", 180, 0, 0, 0},
        {"its bottom-right corner", 420, 400, 480, 800},
        {"its centre", 300, 200, 240, 400},
        {"on the left bar: left of the frame", 90, 200, -180, 400},
        {"on the right bar: right of it", 510, 200, 660, 400},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Vec2 at = box.windowToFrame(c.wx, c.wy);
        EXPECT_FLOAT_EQ(at.x, c.fx);
        EXPECT_FLOAT_EQ(at.y, c.fy);
    }
}

} // namespace

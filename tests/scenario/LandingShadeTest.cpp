// The landing shade of a dragged piece stands out from the dark board in every theme and for
// every kind: in screenshots, the cells it covers are at least 40 of 255 brighter or darker
// (luminance) than the same cells without it.
#include "ScenarioFixture.hpp"

#include "automation/PieceDrag.hpp"
#include "board/GameLayer.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Sprite.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>

namespace {

// The mean luminance (0..255) of a square of pixels around a window point (design points).
double luminanceAround(const std::string& file, const eng::Vec2& point, float halfSide)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    const double scale = rgba->w / static_cast<double>(visible.width);
    const int cx = static_cast<int>(point.x * scale);
    const int cy = static_cast<int>(rgba->h - point.y * scale);
    const int half = static_cast<int>(halfSide * scale);
    double sum = 0;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
        for (int x = cx - half; x <= cx + half; ++x) {
            if (x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) continue;
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            sum += 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            ++n;
        }
    }
    SDL_FreeSurface(rgba);
    return n ? sum / n : -1;
}

class LandingShadeTest : public ScenarioFixture {};

TEST_F(LandingShadeTest, TheShadeStandsOutFromTheCellsInEveryThemeAndKind)
{
    const char* const themes[] = {"fruit", "normal", "candy", "cartoon", "doodle"};
    for (int theme = 1; theme <= 5; ++theme) {
        for (int firstKind : {1, 4, 7}) {
            SCOPED_TRACE(std::string(themes[theme - 1]) + ", kinds from " + std::to_string(firstKind));
            // Three single cubes of three kinds in the tray, on an empty board, in the theme.
            const int k2 = std::min(firstKind + 1, 8), k3 = std::min(firstKind + 2, 8);
            storeSavedGame("[]", "[[1," + std::to_string(firstKind) + "],[1," + std::to_string(k2) + "],[1," +
                                     std::to_string(k3) + "]]");
            writable->write("UserDefualt.dat",
                            R"({"UserDefault": {"IsSaveData": true, "Current_Theme": )" + std::to_string(theme) + "}}");
            ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 1.0}])"), ScriptRunner::Status::Finished) << error;
            for (int slot = 0; slot < 3; ++slot) {
                SCOPED_TRACE(slot);
                GameLayer* layer = GameLayer::getInstance();
                ASSERT_NE(layer, nullptr);
                CubeGroup* piece = layer->getGroups()[static_cast<std::size_t>(slot)];
                ASSERT_NE(piece, nullptr);
                // Light and dark cells both: (3, 4), (4, 4), (5, 4).
                const int cellX = 3 + slot, cellY = 4;
                session->touch(eng::EventDispatcher::TouchPhase::Began, PieceDrag::pickUpPoint(*layer, *piece));
                for (int i = 0; i < 20; ++i) session->frame();
                session->touch(eng::EventDispatcher::TouchPhase::Moved, PieceDrag::dropPoint(*layer, *piece, cellX, cellY));
                session->frame();
                ASSERT_TRUE(piece->getShades().front()->isVisible()) << "the shade shows";
                const eng::Vec2 cell = layer->getBoardNode()->convertToWorldSpace(
                    layer->getCellPosition(cellX, cellY) + eng::Vec2(25, 25));

                // The dragged piece itself is not what is measured: hidden, the shade alone shows.
                piece->setVisible(false);
                const std::string shaded = writable->file("shaded.png");
                ASSERT_TRUE(session->writeScreenshot(shaded, error)) << error;
                piece->setShadeVisible(false);
                const std::string plain = writable->file("plain.png");
                ASSERT_TRUE(session->writeScreenshot(plain, error)) << error;
                const double with = luminanceAround(shaded, cell, 15);
                const double without = luminanceAround(plain, cell, 15);
                ASSERT_GE(with, 0);
                ASSERT_GE(without, 0);
                EXPECT_GE(std::fabs(with - without), 40.0)
                    << "kind " << piece->getKind() << ": " << with << " over " << without;

                piece->setVisible(true);
                session->touch(eng::EventDispatcher::TouchPhase::Cancelled, PieceDrag::pickUpPoint(*layer, *piece));
                for (int i = 0; i < 20; ++i) session->frame();
            }
            TearDown();
            SetUp();
        }
    }
}

} // namespace

// The effect pictures are stored without their transparent margins (contentgen trims them and
// the renderer draws the stored box where it lay). The heaviest frame, a full board clearing
// twenty lines with every explosion playing, drawn from the trimmed pictures and from the same
// pictures padded back to their full size must look the same.
#include "ScenarioFixture.hpp"

#include "engine/render/PictureHeader.hpp"
#include "support/PictureDifference.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A content root like the built one, with every trimmed picture padded back to its full size
// (fully transparent around the stored box); everything else linked. Returns the pictures padded.
int padTrimmedPictures(const std::string& root, const std::string& copy)
{
    int padded = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const fs::path target = fs::path(copy) / fs::relative(entry.path(), root);
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        eng::PictureHeader header;
        if (entry.path().extension() != ".png" || !eng::PictureHeader::read(entry.path().string(), header) ||
            !header.trimmed()) {
            fs::create_symlink(entry.path(), target);
            continue;
        }
        SDL_Surface* stored = IMG_Load(entry.path().c_str());
        SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, header.fullWidth, header.fullHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!stored || !full) continue;
        SDL_FillRect(full, nullptr, 0);
        SDL_SetSurfaceBlendMode(stored, SDL_BLENDMODE_NONE);
        SDL_Rect at{header.offsetX, header.offsetY, header.width, header.height};
        SDL_BlitSurface(stored, nullptr, full, &at);
        if (IMG_SavePNG(full, target.c_str()) == 0) ++padded;
        SDL_FreeSurface(stored);
        SDL_FreeSurface(full);
    }
    return padded;
}

class TrimmedPicturesTest : public ScenarioFixture {};

TEST_F(TrimmedPicturesTest, TheHeaviestFrameLooksAsItDidWithTheFullPictures)
{
    test::TempDir padded("padded-content");
    ASSERT_GE(padTrimmedPictures(GLINTWORK_TEST_CONTENT, padded.path()), 4) << "the explosions' pictures are trimmed";

    std::string shots[2];
    const std::string roots[2] = {GLINTWORK_TEST_CONTENT, padded.path()};
    for (int i = 0; i < 2; ++i) {
        shots[i] = writable->file("heaviest-" + std::to_string(i) + ".png");
        storeSavedGame(fullBoardBut00(), kSingleCube);
        contentRoot = roots[i];
        ASSERT_EQ(run(R"([{"wait_for": "GameLayer"}, {"wait": 1}, {"drop": {"slot": 0, "cell": [0, 0]}},
                          {"wait": 0.3}, {"screenshot": ")" + shots[i] + R"("}])"),
                  ScriptRunner::Status::Finished)
            << error;
        session.reset();
    }
    // The quads over the stored boxes are rounded to pixels on their own, and filtering at a
    // box's edge reads the edge pixel instead of the transparent one beside it: the shards'
    // edges move by up to a pixel. Nothing else may change.
    test::PictureDifference difference = test::PictureDifference::betweenFiles(shots[0], shots[1], 24);
    ASSERT_TRUE(difference.sameSize) << difference.describe();
    EXPECT_LE(difference.meanDifference, 1.0) << difference.describe();
    EXPECT_LE(difference.shareOverThreshold, 0.005) << difference.describe();
}

} // namespace

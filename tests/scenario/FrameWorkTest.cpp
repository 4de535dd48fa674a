// No frame after the loading scene does a screen's loading work: with every frame drawn, the
// logo and loading scenes have decoded and uploaded every picture of every screen before the
// board shows, and the dump's "frame_work" counts what frames still do.
#include "ScenarioFixture.hpp"

#include <fstream>
#include <iterator>
#include <string>

namespace {

class FrameWorkTest : public ScenarioFixture {};

// The walk draws 75 s of frames through llvmpipe, far too slow under an emulator: a cross build
// that runs its tests there leaves it out (and what only it uses), so that its runs report
// nothing skipped. Every CPU of the game plays the walk's code alike; the native build walks.
#if !GLINTWORK_TEST_EMULATED

std::string readSourceFile(const std::string& name)
{
    std::ifstream in(std::string(GLINTWORK_SOURCE_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The walk's saved game, profile and settings, in the writable directory.
void storeWalkSaves(const test::TempDir& writable)
{
    for (const char* file : {"GameData.dat", "UserData.dat", "UserDefualt.dat"}) {
        const std::string bytes = readSourceFile(std::string("bench/walk/saves/") + file);
        ASSERT_FALSE(bytes.empty()) << file;
        ASSERT_TRUE(writable.write(file, bytes));
    }
}

TEST_F(FrameWorkTest, AWalkThroughEveryScreenDrawnEveryFrameDecodesAndUploadsNothingAfterTheLoadingScene)
{
    if (!openGLES2Available()) GTEST_SKIP() << "no OpenGL ES 2 on this machine (Mesa's EGL and llvmpipe)";
    const std::string walk = readSourceFile("bench/walk/every_screen.json");
    ASSERT_FALSE(walk.empty());
    storeWalkSaves(*writable);
    renderer = eng::RendererKind::OpenGLES2;
    renderEveryFrame = true;
    ASSERT_EQ(run(walk), ScriptRunner::Status::Finished) << error;

    const Json::Value& work = state["frame_work"];
    EXPECT_EQ(work["decodes"].asInt(), 0);
    EXPECT_EQ(work["uploads"].asInt(), 0);
    // The purchases, the claim and the prizes on the way were saved, and counted.
    EXPECT_GT(work["saves"].asInt(), 10);

    // The walk went where it means to, so that the counts speak of every screen.
    for (const char* screen :
         {"GameLayer", "GamePauseLayer", "GameSettingLayer", "GameThemeLayer", "GameTipDialog", "GameReliveDialog",
          "GameOverDialog", "GameOverLayer", "GameStartLayer", "GameDailyDialog", "GameLuckySpinLayer", "RewardShow",
          "GameShopLayer", "GameTypeSelectDialog"}) {
        EXPECT_EQ(screensSeen.count(screen), 1u) << screen;
    }
    EXPECT_EQ(state["scene"], "GameLayer");
    EXPECT_EQ(state["props"]["bomb"], 1) << "the bomb bought in the prop store";
    EXPECT_EQ(state["files"]["UserDefualt.dat"]["UserDefault"]["Current_Theme"], 3) << "candy, bought and used";
}

#endif  // !GLINTWORK_TEST_EMULATED

// The counts are of real work: a run that draws only its screenshots decodes what a screenshot
// first shows (and, through OpenGL ES 2, uploads it), and frame_work counts that from the
// loading scene's hand-over on, not before.
TEST_F(FrameWorkTest, PicturesAScreenshotFirstShowsAreCountedFromTheLoadingScenesHandOverOn)
{
    struct Case {
        eng::RendererKind kind;
        bool uploads;
    };
    for (const Case& c : {Case{eng::RendererKind::Software, false}, Case{eng::RendererKind::OpenGLES2, true}}) {
        SCOPED_TRACE(eng::rendererKindName(c.kind));
        if (c.kind == eng::RendererKind::OpenGLES2 && !openGLES2Available()) continue;
        renderer = c.kind;
        const std::string loading = writable->file("loading.png"), loadingDump = writable->file("loading.json");
        ASSERT_EQ(run(R"([{"wait_for": "LoadingScene"}, {"wait": 0.2}, {"screenshot": ")" + loading + R"("},
                          {"dump": ")" + loadingDump + R"("}, {"wait_for": "GameLayer"}, {"wait": 1},
                          {"screenshot": ")" + writable->file("board.png") + R"("}])"),
                  ScriptRunner::Status::Finished)
            << error;
        Json::Value duringLoading;
        ASSERT_TRUE(Json::Reader().parse(writable->read("loading.json"), duringLoading));
        EXPECT_EQ(duringLoading["frame_work"]["decodes"].asInt(), 0) << "the loading scene's own frames are not counted";
        EXPECT_EQ(duringLoading["frame_work"]["uploads"].asInt(), 0);

        // The board's backgrounds, cells, slots, cubes, top bar, prop buttons and fonts.
        EXPECT_GE(state["frame_work"]["decodes"].asInt(), 15);
        if (c.uploads) {
            EXPECT_GE(state["frame_work"]["uploads"].asInt(), 5);
        } else {
            EXPECT_EQ(state["frame_work"]["uploads"].asInt(), 0);
        }
    }
}

} // namespace

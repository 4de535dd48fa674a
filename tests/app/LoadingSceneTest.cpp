// The loading scene loads what every screen draws before it hands over to the board, when the
// frames are drawn: on a device slower than its second it stays until all is in. A run that
// draws nothing loads nothing ahead and moves on after the second.
#include "app/LoadingScene.hpp"
#include "data/GameConfig.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "engine/base/BackgroundLoader.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"
#include "support/EngineFixture.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>

using namespace eng;
using testing_support::tickFrames;
using testing_support::tickSeconds;

namespace {

class LoadingSceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        writable = std::make_unique<test::TempDir>("loading");
        FileUtils::getInstance().setWritablePath(writable->path());
        GameConfig::getInstance()->resetForTests();
        GameConfig::getInstance()->readGameCongfig();
        AudioPlayer::setInstance(std::make_unique<RecordingAudioPlayer>());
    }
    void TearDown() override
    {
        BackgroundLoader::getInstance().waitUntilIdle();
        EngineFixture::TearDown();
        View::setRenderEveryFrame(false);
        AudioPlayer::setInstance(nullptr);
        GameConfig::getInstance()->resetForTests();
    }
    // A 480 x 800 offscreen view that draws every frame or only its screenshots.
    static void useView(bool everyFrame)
    {
        View::setRenderEveryFrame(everyFrame);
        Director& director = Director::getInstance();
        director.setView(OffscreenView::create("loading", Size(480, 800)));
        director.setDesignResolutionSize(640, 960, ResolutionPolicy::FIXED_WIDTH);
    }
    static bool handedOver() { return Director::getInstance().getNextScene() || Director::getInstance().isTransitioning(); }
    // Frames as a headless run has them: what the loader thread has to do is done first.
    static void loadedFrames(int frames)
    {
        for (int i = 0; i < frames && !handedOver(); ++i) {
            BackgroundLoader::getInstance().waitUntilIdle();
            tickFrames(1);
        }
    }

    std::unique_ptr<test::TempDir> writable;
};

TEST_F(LoadingSceneTest, WithEveryFrameDrawnItStaysPastItsSecondUntilEveryPictureIsIn)
{
    useView(true);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // A slow device: the loader thread is busy with something else for a while.
    BackgroundLoader::getInstance().post([released] { released.wait(); });
    const std::size_t before = Director::getInstance().getTextureCache().size();
    Director::getInstance().runWithScene(LoadingScene::createScene());
    EXPECT_TRUE(Texture2D::isDecodingAhead());
    tickSeconds(1.5f);
    EXPECT_FALSE(handedOver());
    // Every screen's pictures have been named (more than two hundred of them), none decoded.
    EXPECT_GT(Director::getInstance().getTextureCache().size(), before + 200);
    EXPECT_GT(Texture2D::countDecodingAhead(), 200u);

    release.set_value();
    loadedFrames(30);
    EXPECT_TRUE(handedOver());
    EXPECT_EQ(Texture2D::countDecodingAhead(), 0u);
    EXPECT_FALSE(ArmatureDataManager::getInstance().hasPendingAsyncLoads());
    EXPECT_TRUE(ArmatureDataManager::getInstance().isFileLoaded("anim/candy.ExportJson"))
        << "every theme's explosions";
}

// The table of what the screens draw keeps up with the code: every picture a source file of
// the game names is in, decoded, once the loading scene has handed over (the logo's splash is
// the logo's own, drawn before the loading starts).
TEST_F(LoadingSceneTest, EveryPictureTheGameCodeNamesIsDecodedWhenItHandsOver)
{
    useView(true);
    Director::getInstance().runWithScene(LoadingScene::createScene());
    tickSeconds(1.0f);
    loadedFrames(60);
    ASSERT_TRUE(handedOver());

    const std::regex literal(R"re("([A-Za-z0-9_/]+\.png)")re");
    std::set<std::string> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(GLINTWORK_SOURCE_DIR) + "/src")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
            named.insert((*it)[1].str());
        }
    }
    named.erase("bg/default.png");
    EXPECT_GT(named.size(), 40u);
    for (const std::string& picture : named) {
        Texture2D* texture = Director::getInstance().getTextureCache().addImage(picture);
        EXPECT_TRUE(texture && texture->isDecoded()) << picture;
    }
}

TEST_F(LoadingSceneTest, WithOnlyScreenshotsDrawnItLoadsNothingAheadAndMovesOnAfterItsSecond)
{
    useView(false);
    ASSERT_FALSE(Texture2D::isDecodingAhead());
    const std::size_t before = Director::getInstance().getTextureCache().size();
    Director::getInstance().runWithScene(LoadingScene::createScene());
    tickSeconds(0.95f);
    EXPECT_FALSE(handedOver());
    EXPECT_EQ(Director::getInstance().getTextureCache().size(), before);
    EXPECT_EQ(Texture2D::countDecodingAhead(), 0u);
    tickSeconds(0.1f);
    EXPECT_TRUE(handedOver());
}

} // namespace

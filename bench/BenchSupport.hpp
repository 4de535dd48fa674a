#pragma once

// Shared set-up of the benchmark programs: the real game on an offscreen surface.

#include "board/GameLayer.hpp"
#include "data/GameConfig.hpp"
#include "data/GameData.hpp"
#include "data/StoreKeys.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/events/EventDispatcher.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <dirent.h>
#include <unistd.h>

namespace bench {

// A fresh directory under `parent` (a writable directory of the game's saves), removed with the
// files in it when the object goes.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const char* parent = "/tmp")
    {
        std::string pattern = std::string(parent) + "/glintwork-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        m_path = pattern + "/";
    }
    ~ScratchDirectory()
    {
        if (DIR* dir = ::opendir(m_path.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") ::unlink((m_path + name).c_str());
            }
            ::closedir(dir);
        }
        ::rmdir(m_path.c_str());
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    // Ends in '/'.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The renderer a frame benchmark's argument names: 0 software, 1 OpenGL ES 2.
inline eng::RendererKind rendererArgument(std::int64_t argument)
{
    return argument == 1 ? eng::RendererKind::OpenGLES2 : eng::RendererKind::Software;
}

// Draws a frame and waits until it is drawn: a one-pixel read-back, as OpenGL ES 2 may still be
// drawing when the call returns. Benchmarks of both renderers measure frames this way.
inline void drawFrame(eng::View* view)
{
    view->renderFrame();
    benchmark::DoNotOptimize(view->readPixel(0, 0));
}

// Reports what the last frame drew (quads, and the pixels they cover, overlaps counted as often
// as drawn) and fails the benchmark when that is less than `leastQuads`: a frame benchmark that
// measures an empty frame measures nothing.
inline bool checkFrame(benchmark::State& state, eng::View* view, std::size_t leastQuads)
{
    const std::size_t quads = view->lastFrameQuads();
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["Mpx"] = view->lastFrameCoveredPixels() / 1e6;
    if (quads >= leastQuads) return true;
    state.SkipWithError(("the frame drew " + std::to_string(quads) + " quads, expected at least " +
                         std::to_string(leastQuads)).c_str());
    return false;
}

// The engine with an offscreen view of the frame size, the content root of the build, a
// throwaway writable directory and a recording audio player.
class Engine {
public:
    Engine(int width, int height, eng::RendererKind renderer = eng::RendererKind::Software)
    {
        eng::Log::setEchoToStderr(false);
        char pattern[] = "/tmp/glintwork-bench-XXXXXX";
        m_writable = ::mkdtemp(pattern) ? pattern : "/tmp";
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(GLINTWORK_TEST_CONTENT);
        files.resetSearchPaths();
        files.addSearchPath("res");
        files.addSearchPath("res/ui");
        files.setWritablePath(m_writable);
        eng::Director& director = eng::Director::getInstance();
        director.shutdown();
        director.setView(
            eng::OffscreenView::create("bench", eng::Size(static_cast<float>(width), static_cast<float>(height)), renderer));
        float ratio = static_cast<float>(height) / static_cast<float>(width);
        director.setDesignResolutionSize(640, 960, ratio <= 1.5f ? eng::ResolutionPolicy::FIXED_HEIGHT
                                                                   : eng::ResolutionPolicy::FIXED_WIDTH);
        eng::AudioPlayer::setInstance(std::make_unique<eng::RecordingAudioPlayer>());
        eng::Random::seed(7);
    }
    ~Engine()
    {
        eng::Director::getInstance().shutdown();
        eng::Director::getInstance().setView(nullptr);
        GameConfig::getInstance()->resetForTests();
        std::string command = "rm -rf '" + m_writable + "'";
        if (m_writable.rfind("/tmp/glintwork-bench-", 0) == 0 && std::system(command.c_str()) != 0) {
            // best effort
        }
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Whether the view of the renderer asked for could be made (OpenGL ES 2 needs Mesa's EGL).
    bool hasView() const { return eng::Director::getInstance().getView() != nullptr; }

private:
    std::string m_writable;
};

// The board scene running, after the tray has faded in.
class BoardScene : public Engine {
public:
    BoardScene(int width, int height, eng::RendererKind renderer = eng::RendererKind::Software)
        : Engine(width, height, renderer)
    {
        if (!hasView()) return;
        GameConfig::getInstance()->readGameCongfig();
        eng::ArmatureDataManager::getInstance().addArmatureFileInfo("anim/fruit.ExportJson");
        eng::ArmatureDataManager::getInstance().addArmatureFileInfo("anim/record.ExportJson");
        eng::Director::getInstance().runWithScene(GameLayer::createScene());
        for (int i = 0; i < 120; ++i) eng::Director::getInstance().tick(1.0f / 60.0f);
        layer = GameLayer::getInstance();
    }
    GameLayer* layer = nullptr;
};

constexpr float kFrame = 1.0f / 60.0f;
// The heaviest frames: those from kSkipAfterLanding frames after a single cube lands in a full
// board, kMeasuredFrames of them, where the most explosions overlap.
constexpr int kSkipAfterLanding = 12;
constexpr int kMeasuredFrames = 18;

inline void tick(int frames)
{
    for (int i = 0; i < frames; ++i) eng::Director::getInstance().tick(kFrame);
}

// Stores a saved game with every cell but (0, 0) taken and a single cube in the tray.
inline void storeFullBoard()
{
    GameData data{};
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) data.cells[x * 10 + y] = (x == 0 && y == 0) ? -1 : 1 + (x + 3 * y) % 8;
    }
    data.trayType[0] = 1;
    data.trayKind[0] = 4;
    data.trayType[1] = data.trayType[2] = -1;
    GameConfig::getInstance()->saveGameData(data);
    GameConfig::getInstance()->setGameUserDefaultBoolForKey(StoreKey::kIsSaveData, true);
}

// Enters the full board and drops the single cube into (0, 0): twenty lines clear. Returns
// kSkipAfterLanding frames after the landing, at the first of the heaviest frames.
inline GameLayer* dropIntoFullBoard()
{
    eng::Director& director = eng::Director::getInstance();
    storeFullBoard();
    director.replaceScene(eng::Scene::create());
    tick(1);
    director.replaceScene(GameLayer::createScene());
    tick(8);
    GameLayer* layer = GameLayer::getInstance();
    CubeGroup* piece = layer->getGroups()[0];
    eng::Sprite* board = layer->getBoardNode();
    eng::Vec2 finger = layer->getCellPosition(0, 0) - piece->getCubes().front()->getEndPos() -
                       eng::Vec2(0, 50.0f + piece->getDeltaPos().y);
    eng::EventDispatcher& events = director.getEventDispatcher();
    events.dispatchTouch(eng::EventDispatcher::TouchPhase::Began, 0, board->convertToWorldSpace(piece->getStartPos()));
    tick(7);
    events.dispatchTouch(eng::EventDispatcher::TouchPhase::Moved, 0, board->convertToWorldSpace(finger));
    tick(1);
    events.dispatchTouch(eng::EventDispatcher::TouchPhase::Ended, 0, board->convertToWorldSpace(finger));
    tick(6 + kSkipAfterLanding);  // the landing clears the lines; the chains get going
    return layer;
}

} // namespace bench

#pragma once

// Shared set-up of the benchmark programs: the real game on an offscreen surface.

#include "board/GameLayer.hpp"
#include "data/GameConfig.hpp"
#include "engine/anim/ArmatureDataManager.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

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

} // namespace bench

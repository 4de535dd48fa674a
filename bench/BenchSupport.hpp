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

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

// The engine with an offscreen view of the frame size, the content root of the build, a
// throwaway writable directory and a recording audio player.
class Engine {
public:
    Engine(int width, int height)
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
        director.setView(eng::OffscreenView::create("bench", eng::Size(static_cast<float>(width), static_cast<float>(height))));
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

private:
    std::string m_writable;
};

// The board scene running, after the tray has faded in.
class BoardScene : public Engine {
public:
    BoardScene(int width, int height) : Engine(width, height)
    {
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

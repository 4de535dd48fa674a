#include "app/GameApplication.hpp"

#include "app/GameLogoLayer.hpp"
#include "app/GameStartLayer.hpp"
#include "board/GameLayer.hpp"
#include "data/DayChange.hpp"
#include "economy/GameLuckySpinLayer.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

void GameApplication::initGLContextAttrs()
{
    // 8 bits per colour channel and alpha, 24-bit depth, 8-bit stencil.
    eng::View::setSurfaceAttributes(eng::SurfaceAttributes{8, 8, 8, 8, 24, 8});
}

bool GameApplication::applicationDidFinishLaunching()
{
    eng::Director& director = eng::Director::getInstance();
    if (!director.getView()) {
        eng::View* view = eng::View::createWithRect("Glintwork", eng::Rect(0, 0, 480, 800), 1.0f);
        if (!view) return false;
        director.setView(view);
    }

    eng::Size frame = director.getFrameSize();
    float ratio = frame.height / frame.width;
    director.setDesignResolutionSize(640, 960, ratio <= 1.5f ? eng::ResolutionPolicy::FIXED_HEIGHT
                                                               : eng::ResolutionPolicy::FIXED_WIDTH);
    director.setAnimationInterval(1.0 / 60.0);

    eng::FileUtils::getInstance().addSearchPath("res");
    eng::FileUtils::getInstance().addSearchPath("res/ui");

    director.runWithScene(GameLogoLayer::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground()
{
    // A phone may end an app in the background without a word: keep the game in progress, and
    // pay the prize of a turn of the wheel still under way.
    if (GameLayer* board = GameLayer::getInstance()) board->saveOnBackground();
    GameLuckySpinLayer* wheel = GameLuckySpinLayer::getInstance();
    if (wheel && wheel->isRunning()) wheel->finishTurnNow();
    eng::Director::getInstance().stopAnimation();
    eng::AudioPlayer::getInstance().pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground()
{
    eng::Director::getInstance().startAnimation();
    eng::AudioPlayer::getInstance().resumeBackgroundMusic();
    // A day may have ended while the game was away: the free spins and the sign-in come back
    // without a relaunch, and an open wheel shows its free button as the new day has it.
    const bool newDay = checkDayChange(static_cast<std::int32_t>(eng::WallClock::now()));
    GameLuckySpinLayer* wheel = GameLuckySpinLayer::getInstance();
    if (wheel && wheel->isRunning()) wheel->refreshBtnState();
    // A player back on the start menu the next morning is offered the new day's sign-in.
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene(); newDay && scene) {
        for (eng::Node* child : scene->getChildren()) {
            if (auto* menu = dynamic_cast<GameStartLayer*>(child)) menu->newDayBegan();
        }
    }
}

#include "app/GameApplication.hpp"

#include "app/GameLogoLayer.hpp"
#include "app/GameStartLayer.hpp"
#include "board/GameLayer.hpp"
#include "data/DayChange.hpp"
#include "data/GameConfig.hpp"
#include "dialogs/SaveNotice.hpp"
#include "economy/GameLuckySpinLayer.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/base/FileUtils.hpp"
#include "engine/base/WallClock.hpp"
#include "engine/render/View.hpp"
#include "engine/scene/Director.hpp"
#include "engine/scene/Scene.hpp"

GameApplication::~GameApplication()
{
    // The process is about to end: nothing the player was granted may be left unwritten.
    GameConfig::getInstance()->setSaveFailureListener(nullptr);
    GameConfig::getInstance()->finishSaves(GameConfig::kFinishSavesSeconds);
}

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
    // A refused save is never silent: the player is told that nothing happened.
    GameConfig::getInstance()->setSaveFailureListener(SaveNotice::show);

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
    // Every save still under way is on disk before the handler returns (or as much of it as a
    // few seconds allow: a phone gives an app leaving little time).
    GameConfig::getInstance()->finishSaves(GameConfig::kFinishSavesSeconds);
}

void GameApplication::applicationWillEnterForeground()
{
    eng::Director::getInstance().startAnimation();
    eng::AudioPlayer::getInstance().resumeBackgroundMusic();
    // A day may have ended while the game was away: the free spins and the sign-in come back
    // without a relaunch, and an open wheel shows its free button as the new day has it.
    const bool newDay = checkDayChange(eng::WallClock::now());
    GameLuckySpinLayer* wheel = GameLuckySpinLayer::getInstance();
    if (wheel && wheel->isRunning()) wheel->refreshBtnState();
    // A player back on the start menu the next morning is offered the new day's sign-in.
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene(); newDay && scene) {
        for (eng::Node* child : scene->getChildren()) {
            if (auto* menu = dynamic_cast<GameStartLayer*>(child)) menu->newDayBegan();
        }
    }
}

#include "services/GameSoundManager.hpp"

#include "engine/audio/AudioPlayer.hpp"

bool bPauseEffect = false;

namespace {

const char* const kBackgroundMusic = "sounds/mainUI_bgm.mp3";
const char* const kButtonClick = "sounds/uibutton.mp3";
const char* const kCloseClick = "sounds/uiclose.mp3";

// Sound id -> file; index 0 is unused so that the id is the index.
const char* const kSoundFiles[] = {
    nullptr,
    "sounds/uibutton.mp3",   // 1: the click of playButtonEffect
    "sounds/uiclose.mp3",    // 2: the click of playCloseEffect
    "sounds/theme_on.mp3",   // 3: a theme is selected
    "sounds/tapblock.mp3",   // 4: a tray piece is picked up
    "sounds/putbolok.mp3",   // 5: a piece is dropped onto the board
    "sounds/luckpin.mp3",    // 6: the lucky-spin wheel starts
    "sounds/reward.mp3",     // 7: a reward is presented
    "sounds/login.mp3",      // 8: the daily sign-in button
    "sounds/refresh.mp3",    // 9: the refresh prop
    "sounds/flash.mp3",      // 10: the relive's clearing
    "sounds/selectturn.mp3", // 11: a piece switched with the switch prop
    "sounds/selecttype.mp3", // 12: the piece-type select dialog opens
    "sounds/newscore.mp3",   // 13: the best score is reached
    "sounds/opps.mp3",       // 14: no piece fits, relive offered
    "sounds/loseblock.mp3",  // 15: a dragged piece goes back to the tray
    "sounds/timeover.mp3",   // 16: the game is lost for good
    "sounds/bomb_big.mp3",   // 17: the armed bomb hits a cube
    "sounds/bomb_clear.mp3", // 18: a cube cleared by the bomb
    "sounds/getcoins.mp3",   // 19: the coin store's video row pays its coins
    "sounds/buyitem.mp3",    // 20: a prop is bought
    "sounds/flower.mp3",     // 21: the game-over menu shows the coins paid
    "sounds/skinUIon.mp3",   // 22: the theme list opens
    "sounds/overUI.mp3",     // 23: the game-over menu opens
    "sounds/pauseUIon.mp3",  // 24: a dialog opens
    "sounds/pauseUIoff.mp3", // 25: a dialog closes
    "sounds/blockboin.mp3",  // 26: a fresh tray is dealt
};
constexpr int kSoundCount = 26;
static_assert(sizeof(kSoundFiles) / sizeof(kSoundFiles[0]) == kSoundCount + 1, "one file per id");

constexpr float kMusicOnVolume = 0.5f;

unsigned int playOnce(const char* file)
{
    return eng::AudioPlayer::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

const char* GameSoundManager::getSoundFile(int id)
{
    if (id < 1 || id > kSoundCount) return nullptr;
    return kSoundFiles[id];
}

void GameSoundManager::preLoadAllSound() { eng::AudioPlayer::getInstance().preloadBackgroundMusic(kBackgroundMusic); }

unsigned int GameSoundManager::playSoundEffect(int id)
{
    if (bPauseEffect) return 0;
    const char* file = getSoundFile(id);
    if (!file) return 0;
    return playOnce(file);
}

void GameSoundManager::playSoundEffect(const std::string& path)
{
    if (bPauseEffect) return;
    playOnce(path.c_str());
}

void GameSoundManager::stopSoundEffect(int handle)
{
    eng::AudioPlayer::getInstance().stopEffect(static_cast<unsigned int>(handle));
}

void GameSoundManager::playButtonEffect()
{
    if (bPauseEffect) return;
    playOnce(kButtonClick);
}

void GameSoundManager::playCloseEffect()
{
    if (bPauseEffect) return;
    playOnce(kCloseClick);
}

void GameSoundManager::playBackgroundMusicWorldScene()
{
    eng::AudioPlayer::getInstance().playBackgroundMusic(kBackgroundMusic, true);
}

void GameSoundManager::playBackgroundMusicGameScene() {}

void GameSoundManager::stopBackgroundMusic() { eng::AudioPlayer::getInstance().stopBackgroundMusic(false); }

void GameSoundManager::musicTurnOff() { eng::AudioPlayer::getInstance().setBackgroundMusicVolume(0.0f); }

void GameSoundManager::musicTurnOn() { eng::AudioPlayer::getInstance().setBackgroundMusicVolume(kMusicOnVolume); }

void GameSoundManager::effectTurnOff()
{
    bPauseEffect = true;
    eng::AudioPlayer::getInstance().setEffectsVolume(0.0f);
}

void GameSoundManager::effectTurnOn()
{
    bPauseEffect = false;
    eng::AudioPlayer::getInstance().setEffectsVolume(1.0f);
}

void GameSoundManager::stopAllEffect() { eng::AudioPlayer::getInstance().stopAllEffects(); }

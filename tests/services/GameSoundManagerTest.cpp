// GameSoundManager against a recording audio player: the switches, the id table's edges, and
// what the logo scene and the settings toggles do with it.
#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "services/GameSoundManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Swaps the audio player for one that records calls, so tests can read what would have been heard.
// The player and the bPauseEffect flag are both global state, which is why they are set before
// each test and reset after it.
class GameSoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player = new eng::RecordingAudioPlayer();
        // Ownership passes to AudioPlayer here. The plain pointer is kept for reading the records
        // and is valid until TearDown replaces the instance.
        eng::AudioPlayer::setInstance(std::unique_ptr<eng::AudioPlayer>(player));
        bPauseEffect = false;
    }
    void TearDown() override
    {
        eng::AudioPlayer::setInstance(nullptr);
        bPauseEffect = false;
    }
    const std::vector<std::string>& started() const { return player->getStartedEffects(); }

    // What the logo scene does once its loads are in: start the music, then apply the switches.
    static void applyStoredSwitches(bool music, bool effects)
    {
        // The track is started even when music is switched off, because the switch changes its
        // volume and does not stop it. That way it is already running when the player turns music
        // on later.
        GameSoundManager::playBackgroundMusicWorldScene();
        music ? GameSoundManager::musicTurnOn() : GameSoundManager::musicTurnOff();
        effects ? GameSoundManager::effectTurnOn() : GameSoundManager::effectTurnOff();
    }

    eng::RecordingAudioPlayer* player = nullptr;
};

TEST_F(GameSoundManagerTest, FirstLaunchPlaysTheMusicAtHalfVolumeAndEffectsAtFull)
{
    GameSoundManager::preLoadAllSound();
    // The list holds the one music track, so an extra preload would fail here too.
    EXPECT_EQ(player->getPreloadedMusic(), std::vector<std::string>{"sounds/mainUI_bgm.mp3"});
    applyStoredSwitches(true, true);
    EXPECT_EQ(player->getBackgroundMusicFile(), "sounds/mainUI_bgm.mp3");
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_TRUE(player->isBackgroundMusicLooping());
    EXPECT_FLOAT_EQ(player->getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(player->getEffectsVolume(), 1.0f);
    EXPECT_FALSE(bPauseEffect);
    EXPECT_TRUE(started().empty()) << "no effect is preloaded or played at start";
}

TEST_F(GameSoundManagerTest, MusicSwitchedOffStillRunsSilentlyAndComesBackWithoutARestart)
{
    applyStoredSwitches(false, true);
    EXPECT_TRUE(player->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(player->getBackgroundMusicVolume(), 0.0f);
    GameSoundManager::musicTurnOn();
    EXPECT_FLOAT_EQ(player->getBackgroundMusicVolume(), 0.5f);
    // Still one start after switching off and on again: the volume went from 0 back to 0.5 on the
    // same playback.
    EXPECT_EQ(player->getMusicStartCount(), 1);
}

TEST_F(GameSoundManagerTest, WithEffectsOffNothingIsStarted)
{
    applyStoredSwitches(true, false);
    EXPECT_TRUE(bPauseEffect);
    EXPECT_FLOAT_EQ(player->getEffectsVolume(), 0.0f);
    // Zero is the handle for "nothing was started". Id 5 is a valid entry, so here the zero comes
    // from the switch and not from the table.
    EXPECT_EQ(GameSoundManager::playSoundEffect(5), 0u);
    GameSoundManager::playSoundEffect(std::string("sounds/clear_fruit3.mp3"));
    GameSoundManager::playButtonEffect();
    GameSoundManager::playCloseEffect();
    // The player must not even be asked to start an effect; starting one at volume 0 would still
    // be recorded here.
    EXPECT_TRUE(started().empty());

    GameSoundManager::effectTurnOn();
    EXPECT_NE(GameSoundManager::playSoundEffect(5), 0u);
    GameSoundManager::playSoundEffect(std::string("sounds/clear_fruit3.mp3"));
    // The list holds just the two sounds asked for after switching on, so the four calls made
    // before were dropped and not kept for later.
    EXPECT_EQ(started(), (std::vector<std::string>{"sounds/putbolok.mp3", "sounds/clear_fruit3.mp3"}));
}

TEST_F(GameSoundManagerTest, IdsOutsideTheTableGiveZeroAndPlayNothing)
{
    // The round with effects on is the one that tests the table's limits, since with effects off a
    // valid id gives 0 as well. The ids 0 and 27 are the direct neighbours of the valid range 1 to
    // 26.
    for (bool effectsOn : {true, false}) {
        effectsOn ? GameSoundManager::effectTurnOn() : GameSoundManager::effectTurnOff();
        for (int id : {0, 27, -1, 1000}) EXPECT_EQ(GameSoundManager::playSoundEffect(id), 0u) << id;
    }
    EXPECT_TRUE(started().empty());
}

TEST_F(GameSoundManagerTest, EveryIdOfTheTablePlaysItsOwnFileWithItsOwnHandle)
{
    // Sets drop duplicates, so a size of 26 at the end means that no two ids share a file or a
    // handle.
    std::set<std::string> files;
    std::set<unsigned int> handles;
    for (int id = 1; id <= 26; ++id) {
        unsigned int handle = GameSoundManager::playSoundEffect(id);
        EXPECT_NE(handle, 0u) << id;
        handles.insert(handle);
        files.insert(started().back());
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // checks the prefix.
        EXPECT_EQ(started().back().rfind("sounds/", 0), 0u) << started().back();
    }
    EXPECT_EQ(files.size(), 26u);
    EXPECT_EQ(handles.size(), 26u);
    // The ids other parts name by number and file.
    EXPECT_EQ(started()[0], "sounds/uibutton.mp3");
    // Ids start at 1 and the list at 0, so the sound of id n is at n - 1: entry 4 is id 5, the one
    // the switch test plays.
    EXPECT_EQ(started()[1], "sounds/uiclose.mp3");
    EXPECT_EQ(started()[4], "sounds/putbolok.mp3");
    EXPECT_EQ(started()[18], "sounds/getcoins.mp3");
    EXPECT_EQ(started()[25], "sounds/blockboin.mp3");
}

TEST_F(GameSoundManagerTest, TheEffectToggleClicksGoingOffAndIsSilentComingOn)
{
    // The toggle clicks first, then switches.
    GameSoundManager::playButtonEffect();
    // The click before this line is recorded because effects are still on, and the one after it is
    // dropped. Switching on makes no sound by itself, so one click is left in the list.
    GameSoundManager::effectTurnOff();
    GameSoundManager::playButtonEffect();
    GameSoundManager::effectTurnOn();
    EXPECT_EQ(started(), std::vector<std::string>{"sounds/uibutton.mp3"});
    GameSoundManager::playCloseEffect();
    EXPECT_EQ(started().back(), "sounds/uiclose.mp3");
}

TEST_F(GameSoundManagerTest, StoppingPassesTheHandleAndStopsEverything)
{
    unsigned int handle = GameSoundManager::playSoundEffect(6);
    // The handle is unsigned when returned but passed as an int, and the player must receive the
    // same value back.
    GameSoundManager::stopSoundEffect(static_cast<int>(handle));
    GameSoundManager::stopAllEffect();
    GameSoundManager::preLoadAllSound();
    GameSoundManager::playBackgroundMusicWorldScene();
    // Comes after the preload and the start, so the checks below can tell a stopped track from one
    // that was never loaded or played.
    GameSoundManager::stopBackgroundMusic();
    EXPECT_EQ(player->getStoppedEffects(), std::vector<unsigned int>{handle});
    EXPECT_EQ(player->getStopAllCount(), 1);
    EXPECT_FALSE(player->isBackgroundMusicPlaying());
    EXPECT_FALSE(player->getPreloadedMusic().empty()) << "stopping must not release the track";
}

} // namespace

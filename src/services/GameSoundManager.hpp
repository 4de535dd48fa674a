#pragma once

#include <string>

// Whether sound effects are switched off. While it is set no effect is started at all. Written
// only by GameSoundManager::effectTurnOff (true) and effectTurnOn (false); false at start.
extern bool bPauseEffect;

// The one way the game plays sound: the looping background track, effects by id (1..26) or by
// path, the two button clicks, and the music and effect switches. Static operations only, on
// the game thread; it drives eng::AudioPlayer::getInstance(). The stored switches ("_music",
// "_effect") are read and written by the callers, never here.
class GameSoundManager {
public:
    GameSoundManager() = delete;

    // Preloads the background track (effects load on their first play).
    static void preLoadAllSound();
    // Plays the effect of the id once; its handle, or 0 when effects are off or the id is not
    // in 1..26 (nothing is played then).
    static unsigned int playSoundEffect(int id);
    // Plays the file once, unless effects are off.
    static void playSoundEffect(const std::string& path);
    // Stops the effect of a handle that playSoundEffect(int) returned.
    static void stopSoundEffect(int handle);
    // The standard click "sounds/uibutton.mp3", unless effects are off.
    static void playButtonEffect();
    // The close click "sounds/uiclose.mp3", unless effects are off.
    static void playCloseEffect();
    // Starts the background track, looping, at the player's current volume.
    static void playBackgroundMusicWorldScene();
    // Nothing: the board has no track of its own.
    static void playBackgroundMusicGameScene();
    // Stops the music channel, keeping the loaded track.
    static void stopBackgroundMusic();
    // Silences the music (volume 0.0); the track keeps running.
    static void musicTurnOff();
    // Makes the music audible at half volume (0.5).
    static void musicTurnOn();
    // Switches effects off: no effect starts from now on, and the effects volume becomes 0.0.
    static void effectTurnOff();
    // Switches effects on at full effects volume (1.0).
    static void effectTurnOn();
    // Stops every playing effect.
    static void stopAllEffect();

    // The file of an id of the table, or null outside 1..26.
    static const char* getSoundFile(int id);
};

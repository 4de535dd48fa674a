#pragma once

#include <memory>
#include <string>

namespace eng {

// The engine's audio player: one background-music channel and fire-and-forget sound effects.
// Names are content names found along the search paths ("sounds/uibutton.mp3"). Every
// operation runs on the game thread and reports nothing back but return values: a missing or
// undecodable file is the player's concern (it logs it once and stays silent).
class AudioPlayer {
public:
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    virtual ~AudioPlayer() = default;

    // The installed player. Until one is installed this is a built-in recording player that
    // plays nothing, so the game can run (and be tested) without an audio device.
    static AudioPlayer& getInstance();
    // Installs a player; the audio layer owns it until another one (or null, which brings the
    // built-in one back) is installed. The old installed player is destroyed.
    static void setInstance(std::unique_ptr<AudioPlayer> player);

    // --- music channel -------------------------------------------------------------------
    // Loads the track so that playing it later starts without a delay.
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Starts the track from its beginning (looping forever when `loop`), replacing any other.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Stops the music; with `releaseData` the loaded track is freed as well.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // 0.0 (silent) .. 1.0 (full); values outside are clamped. Keeps its value across tracks.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    // Whether a track has been started and not stopped (a paused track is still playing).
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual bool isBackgroundMusicPaused() const = 0;
    // The file of the track last started, or "" once it has been stopped.
    virtual const std::string& getBackgroundMusicFile() const = 0;

    // --- effects ---------------------------------------------------------------------------
    // Starts an effect and returns its handle (never 0 for a started effect). `pitch` 1.0 is
    // the recorded speed, `pan` -1.0 (left) .. 1.0 (right), `gain` 0.0 .. 1.0 on top of the
    // effects volume.
    virtual unsigned int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    // Stops the effect of that handle if it still plays; unknown or finished handles are ignored.
    virtual void stopEffect(unsigned int handle) = 0;
    virtual void stopAllEffects() = 0;
    // 0.0 .. 1.0, applied to every effect, the playing ones included.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    // Loads an effect ahead of its first play; unloading frees it (a later play loads it again).
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
};

} // namespace eng

#pragma once

#include "engine/audio/AudioPlayer.hpp"
#include "engine/base/RecentList.hpp"

#include <string>
#include <vector>

namespace eng {

// An audio player that plays nothing and remembers what it was asked: the music channel's
// state and volume, the effects volume, and every effect started, in order. Headless runs
// and tests use it as it is; the SDL_mixer player derives from it, so a windowed run keeps the
// same history (the automation dump reads it from whichever is installed).
//
// A handle is issued for every accepted effect, 1, 2, 3, ... in order.
class RecordingAudioPlayer : public AudioPlayer {
public:
    // Music at full volume and effects at full volume, as a fresh audio device starts.
    RecordingAudioPlayer() = default;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying; }
    bool isBackgroundMusicPaused() const override { return m_musicPaused; }
    const std::string& getBackgroundMusicFile() const override { return m_musicFile; }

    unsigned int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned int handle) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;

    // --- what was asked --------------------------------------------------------------------
    // Every effect started since this player was made (or cleared), by file, in order: the
    // most recent RecentList::kDefaultCapacity of them (the others are let go and counted).
    const std::vector<std::string>& getStartedEffects() const { return m_startedEffects.entries(); }
    // How many started effects have been let go from the front of getStartedEffects().
    std::size_t getDroppedEffects() const { return m_startedEffects.dropped(); }
    // How many times a track was started (a restart of the same track counts).
    int getMusicStartCount() const { return m_musicStarts; }
    // Whether the music loops (as last started).
    bool isBackgroundMusicLooping() const { return m_musicLoop; }
    // The files preloaded for the music channel, in order of the requests.
    const std::vector<std::string>& getPreloadedMusic() const { return m_preloadedMusic; }
    // The handles passed to stopEffect, in order (the most recent ones, as above).
    const std::vector<unsigned int>& getStoppedEffects() const { return m_stoppedEffects.entries(); }
    // How many times every effect was stopped at once.
    int getStopAllCount() const { return m_stopAllCount; }
    // Forgets the history of started effects (the current state stays).
    void clearStartedEffects() { m_startedEffects.clear(); }

private:
    std::string m_musicFile;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_musicLoop = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned int m_lastHandle = 0;
    RecentList<std::string> m_startedEffects;
    std::vector<std::string> m_preloadedMusic;
    RecentList<unsigned int> m_stoppedEffects;
    int m_stopAllCount = 0;
    int m_musicStarts = 0;
};

} // namespace eng

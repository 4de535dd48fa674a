#pragma once

#include "engine/audio/RecordingAudioPlayer.hpp"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music; // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name

namespace eng {

// The audio player of windowed runs: SDL_mixer at 44.1 kHz stereo, reading its files through
// SDL's file streams like all content. The music is streamed (Mix_LoadMUS_RW, looping through
// Mix_PlayMusic); effects are decoded once into cached chunks
// and played on mixer channels, more channels being allocated when all are busy. Being a
// RecordingAudioPlayer it also keeps the history the automation dump reads.
//
// Handles are issued by the recording side for every accepted effect, so they stay unique when
// a mixer channel is reused; a handle only stops its channel while that channel still plays
// the effect it was issued for.
//
// SDL_mixer cannot change pitch: a pitch other than 1.0 is ignored. A file that cannot be
// found or decoded is logged once and then plays as silence.
class SdlMixerAudioPlayer : public RecordingAudioPlayer {
public:
    // Opens the audio device (initialising SDL's audio subsystem if needed); null, with the
    // reason logged, when there is no usable device. The player owns the device until it is
    // destroyed.
    static std::unique_ptr<SdlMixerAudioPlayer> create();
    ~SdlMixerAudioPlayer() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    unsigned int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned int handle) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;

    // The mixer channels allocated so far (grows when effects overlap).
    int getChannelCount() const { return static_cast<int>(m_channels.size()); }

private:
    struct Channel {
        unsigned int handle = 0;  // the effect last started on it
        float gain = 1.0f;
    };

    SdlMixerAudioPlayer() = default;
    Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadChunk(const std::string& file);
    void applyChannelVolume(int channel);
    void logOnce(const std::string& file, const char* what);

    bool m_ownsAudioSubsystem = false;
    std::unordered_map<std::string, Mix_Music*> m_music;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    std::vector<Channel> m_channels;
    std::set<std::string> m_reported;
};

} // namespace eng

/*
 * Turns playback requests into SDL_mixer calls while the recording base class keeps the handles,
 * volumes and history. The overriding calls go to the base first, then act on the mixer, reading
 * volumes back through the base's getters. Music and effects are loaded on first use into caches
 * keyed by the requested name, which own the SDL_mixer objects until they are released or the
 * player is destroyed. The channel table is indexed by mixer channel number, so its size has to
 * follow the number of allocated channels.
 */
#include "engine/audio/SdlMixerAudioPlayer.hpp"

#include "engine/base/FileUtils.hpp"
#include "engine/base/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kInitialChannels = 16;
// Each time every channel is busy the mixer gets this many more, up to the limit; beyond it
// an effect is dropped rather than letting a runaway caller allocate without bound.
constexpr int kChannelStep = 16;
constexpr int kMaxChannels = 256;

// Maps 0..1 to the mixer's integer scale, whose maximum is 128: 0.5 becomes 64, and 1.7 is clamped
// and becomes 128.
int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerAudioPlayer> SdlMixerAudioPlayer::create()
{
    std::unique_ptr<SdlMixerAudioPlayer> player(new SdlMixerAudioPlayer());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::write("audio: no audio device (%s)", SDL_GetError());
            return nullptr;
        }
        player->m_ownsAudioSubsystem = true;
    }
    Mix_Init(MIX_INIT_MP3);
    // 1024 sample frames at 44100 Hz make a buffer of about 23 ms, which bounds how promptly a
    // started effect is heard.
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::write("audio: cannot open the mixer (%s)", Mix_GetError());
        Mix_Quit();
        if (player->m_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The player is destroyed on return, and its destructor would otherwise quit the subsystem
        // a second time.
        player->m_ownsAudioSubsystem = false;
        return nullptr;
    }
    // The table takes the count the mixer reports, not the one requested, so each slot matches a
    // real channel.
    player->m_channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
    Mix_VolumeMusic(mixerVolume(player->getBackgroundMusicVolume()));
    return player;
}

SdlMixerAudioPlayer::~SdlMixerAudioPlayer()
{
    // Playback stops before the chunks and music it reads are freed, and both are freed before the
    // mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
    for (auto& entry : m_music) Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    if (m_ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioPlayer::logOnce(const std::string& file, const char* what)
{
    // The key is the file alone, so a failed load and a failed play of the same file share one log
    // line.
    if (!m_reported.insert(file).second) return;
    Log::write("audio: cannot %s \"%s\" (%s)", what, file.c_str(), Mix_GetError());
}

Mix_Music* SdlMixerAudioPlayer::loadMusic(const std::string& file)
{
    auto found = m_music.find(file);
    if (found != m_music.end()) return found->second;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    // The final 1 hands the stream to SDL_mixer, which closes it. A failure is not cached, so the
    // next request tries again.
    Mix_Music* music = path.empty() ? nullptr : Mix_LoadMUS_RW(openContentFile(path), 1);
    if (!music) {
        logOnce(file, "load the music");
        return nullptr;
    }
    m_music.emplace(file, music);
    return music;
}

Mix_Chunk* SdlMixerAudioPlayer::loadChunk(const std::string& file)
{
    auto found = m_chunks.find(file);
    if (found != m_chunks.end()) return found->second;
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV_RW(openContentFile(path), 1);
    if (!chunk) {
        logOnce(file, "load the sound");
        return nullptr;
    }
    m_chunks.emplace(file, chunk);
    return chunk;
}

void SdlMixerAudioPlayer::preloadBackgroundMusic(const std::string& file)
{
    RecordingAudioPlayer::preloadBackgroundMusic(file);
    loadMusic(file);
}

void SdlMixerAudioPlayer::playBackgroundMusic(const std::string& file, bool loop)
{
    RecordingAudioPlayer::playBackgroundMusic(file, loop);
    if (Mix_Music* music = loadMusic(file)) {
        Mix_VolumeMusic(mixerVolume(getBackgroundMusicVolume()));
        // For music -1 loops forever and 1 plays once, unlike the channel call in playEffect,
        // where once is 0.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) logOnce(file, "play the music");
    } else {
        // Without this the previous track would go on sounding after a different one was
        // requested.
        Mix_HaltMusic();
    }
}

void SdlMixerAudioPlayer::stopBackgroundMusic(bool releaseData)
{
    RecordingAudioPlayer::stopBackgroundMusic(releaseData);
    Mix_HaltMusic();
    if (releaseData) {
        // The music is already halted here; clearing the map afterwards makes the next play load
        // the track afresh.
        for (auto& entry : m_music) Mix_FreeMusic(entry.second);
        m_music.clear();
    }
}

void SdlMixerAudioPlayer::pauseBackgroundMusic()
{
    RecordingAudioPlayer::pauseBackgroundMusic();
    Mix_PauseMusic();
}

void SdlMixerAudioPlayer::resumeBackgroundMusic()
{
    RecordingAudioPlayer::resumeBackgroundMusic();
    Mix_ResumeMusic();
}

void SdlMixerAudioPlayer::setBackgroundMusicVolume(float volume)
{
    RecordingAudioPlayer::setBackgroundMusicVolume(volume);
    Mix_VolumeMusic(mixerVolume(getBackgroundMusicVolume()));
}

void SdlMixerAudioPlayer::applyChannelVolume(int channel)
{
    // Gain and effects volume multiply before rounding: 0.5 and 0.5 give 0.25, which is 32 of 128.
    Mix_Volume(channel, mixerVolume(m_channels[static_cast<std::size_t>(channel)].gain * getEffectsVolume()));
}

unsigned int SdlMixerAudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // The handle is issued before loading, so the caller gets one even when the effect stays
    // silent.
    unsigned int handle = RecordingAudioPlayer::playEffect(file, loop, pitch, pan, gain);
    Mix_Chunk* chunk = loadChunk(file);
    if (!chunk) return handle;

    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // No free channel was found, so the pool grows and the play is retried once: 16 channels
    // become 32, then 48, up to 256.
    if (channel < 0 && static_cast<int>(m_channels.size()) < kMaxChannels) {
        int wanted = std::min(kMaxChannels, static_cast<int>(m_channels.size()) + kChannelStep);
        m_channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(wanted)));
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(m_channels.size())) {
        if (channel >= 0) Mix_HaltChannel(channel);
        return handle;
    }

    Channel& slot = m_channels[static_cast<std::size_t>(channel)];
    // Overwriting the handle detaches the effect that used this channel before, so its old handle
    // can no longer stop the new one.
    slot.handle = handle;
    slot.gain = std::clamp(gain, 0.0f, 1.0f);
    // Reads the slot's gain, so it must follow the assignment above.
    applyChannelVolume(channel);
    // Equal loudness at the centre; turning one way fades the other side out.
    float p = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 128 and right 255; at 0 both sides are 255.
    auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    return handle;
}

void SdlMixerAudioPlayer::stopEffect(unsigned int handle)
{
    RecordingAudioPlayer::stopEffect(handle);
    // Zero marks a slot with no effect, so it must not be looked up as a handle.
    if (handle == 0) return;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i].handle != handle) continue;
        // A finished effect leaves its handle on the channel; only halt what still plays.
        if (Mix_Playing(static_cast<int>(i))) Mix_HaltChannel(static_cast<int>(i));
        m_channels[i].handle = 0;
        return;
    }
}

void SdlMixerAudioPlayer::stopAllEffects()
{
    RecordingAudioPlayer::stopAllEffects();
    Mix_HaltChannel(-1);
    for (Channel& channel : m_channels) channel.handle = 0;
}

void SdlMixerAudioPlayer::setEffectsVolume(float volume)
{
    RecordingAudioPlayer::setEffectsVolume(volume);
    // Idle channels are updated too, which is harmless because playEffect sets the volume again
    // when it reuses one.
    for (std::size_t i = 0; i < m_channels.size(); ++i) applyChannelVolume(static_cast<int>(i));
}

void SdlMixerAudioPlayer::preloadEffect(const std::string& file)
{
    RecordingAudioPlayer::preloadEffect(file);
    loadChunk(file);
}

void SdlMixerAudioPlayer::unloadEffect(const std::string& file)
{
    RecordingAudioPlayer::unloadEffect(file);
    auto found = m_chunks.find(file);
    if (found == m_chunks.end()) return;
    // A chunk must not be freed while a channel plays it.
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        // Mix_GetChunk still returns the last chunk after a channel has finished, hence the test
        // for playing first.
        if (Mix_Playing(static_cast<int>(i)) && Mix_GetChunk(static_cast<int>(i)) == found->second) {
            Mix_HaltChannel(static_cast<int>(i));
        }
    }
    Mix_FreeChunk(found->second);
    m_chunks.erase(found);
    // Lets a later failure with this file be logged again.
    m_reported.erase(file);
}

} // namespace eng

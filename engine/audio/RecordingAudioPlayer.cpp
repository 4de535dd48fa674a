/*
 * Keeps the state and history of audio requests without making a sound. Music calls update a small
 * set of flags, while effect calls append to bounded lists and hand out increasing handles. A
 * derived player can call these methods first and then read the clamped volumes and the handle
 * back from here.
 */
#include "engine/audio/RecordingAudioPlayer.hpp"

#include <algorithm>

namespace eng {

namespace {

float clampVolume(float volume)
{
    if (!(volume >= 0.0f)) return 0.0f;  // NaN reads as silence
    return std::min(volume, 1.0f);
}

} // namespace

void RecordingAudioPlayer::preloadBackgroundMusic(const std::string& file) { m_preloadedMusic.push_back(file); }

void RecordingAudioPlayer::playBackgroundMusic(const std::string& file, bool loop)
{
    m_musicFile = file;
    m_musicPlaying = true;
    m_musicPaused = false;
    m_musicLoop = loop;
    ++m_musicStarts;
}

void RecordingAudioPlayer::stopBackgroundMusic(bool releaseData)
{
    // The loop flag and the volume stay as they were.
    m_musicFile.clear();
    m_musicPlaying = false;
    m_musicPaused = false;
    if (releaseData) m_preloadedMusic.clear();
}

void RecordingAudioPlayer::pauseBackgroundMusic()
{
    // Without this test, pausing silence would report a paused track.
    if (m_musicPlaying) m_musicPaused = true;
}

void RecordingAudioPlayer::resumeBackgroundMusic() { m_musicPaused = false; }

void RecordingAudioPlayer::setBackgroundMusicVolume(float volume) { m_musicVolume = clampVolume(volume); }

unsigned int RecordingAudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // Handles wrap after four billion effects; 0 stays reserved for "nothing started".
    if (++m_lastHandle == 0) m_lastHandle = 1;
    m_startedEffects.push(file);
    return m_lastHandle;
}

void RecordingAudioPlayer::stopEffect(unsigned int handle)
{
    // Recorded without checking that the handle was ever issued.
    if (handle != 0) m_stoppedEffects.push(handle);
}

void RecordingAudioPlayer::stopAllEffects() { ++m_stopAllCount; }

void RecordingAudioPlayer::setEffectsVolume(float volume) { m_effectsVolume = clampVolume(volume); }

void RecordingAudioPlayer::preloadEffect(const std::string& file) {}

void RecordingAudioPlayer::unloadEffect(const std::string& file) {}

} // namespace eng

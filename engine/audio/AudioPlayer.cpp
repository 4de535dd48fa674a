/*
 * Keeps the one installed player in a function-local static, filling an empty slot with a
 * recording player on request.
 */
#include "engine/audio/AudioPlayer.hpp"

#include "engine/audio/RecordingAudioPlayer.hpp"

namespace eng {

namespace {

std::unique_ptr<AudioPlayer>& installed()
{
    static std::unique_ptr<AudioPlayer> player;
    return player;
}

} // namespace

AudioPlayer& AudioPlayer::getInstance()
{
    std::unique_ptr<AudioPlayer>& player = installed();
    if (!player) player = std::make_unique<RecordingAudioPlayer>();
    return *player;
}

// References obtained earlier from getInstance() dangle once this replaces their player.
void AudioPlayer::setInstance(std::unique_ptr<AudioPlayer> player)
{
    installed() = std::move(player);
}

} // namespace eng

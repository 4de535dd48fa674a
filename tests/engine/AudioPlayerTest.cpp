// The two audio players: the recording one's bookkeeping (it is what headless runs and the
// automation dump rely on) and the SDL_mixer one on SDL's dummy audio driver.
#include "engine/audio/AudioPlayer.hpp"
#include "engine/audio/RecordingAudioPlayer.hpp"
#include "engine/audio/SdlMixerAudioPlayer.hpp"
#include "engine/base/Log.hpp"
#include "support/TempDir.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace eng;

namespace {

// A short mono 16-bit WAV of a quiet tone, long enough to still play during the test.
std::string toneWav(int milliseconds)
{
    // The product is formed before the division, so a length that isn't a whole number of samples
    // is cut down: 3000 ms gives 22050 * 3000 / 1000 = 66150 samples, or 132300 bytes.
    const int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    std::string data;
    for (int i = 0; i < samples; ++i) {
        // A square wave that flips every 25 samples has a period of 50, which at 22050 samples a
        // second is 441 Hz.
        auto v = static_cast<std::int16_t>((i / 25) % 2 ? 2000 : -2000);
        // WAV samples are stored low byte first, so each one is split by hand and the result
        // doesn't depend on the host's byte order.
        data.push_back(static_cast<char>(v & 0xff));
        data.push_back(static_cast<char>((v >> 8) & 0xff));
    }
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                           static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; };
    // The RIFF size counts everything after its own 8 bytes: the 36 header bytes still to come
    // plus the samples, 132336 for three seconds. The format chunk then says 16 bytes long, PCM
    // (1), one channel, the rate, bytes per second (rate * 2), 2 bytes per frame and 16 bits per
    // sample.
    return "RIFF" + u32(static_cast<std::uint32_t>(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
}

TEST(RecordingAudioPlayer, StartsAtFullVolumeAndRecordsEveryEffectInOrder)
{
    RecordingAudioPlayer player;
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(player.getEffectsVolume(), 1.0f);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());

    // A set drops duplicates, so three entries at the end prove that even the repeated a.mp3 got a
    // handle of its own.
    std::set<unsigned int> handles;
    for (const char* file : {"a.mp3", "b.mp3", "a.mp3"}) {
        unsigned int handle = player.playEffect(file, false, 1.0f, 0.0f, 1.0f);
        EXPECT_NE(handle, 0u);
        handles.insert(handle);
    }
    EXPECT_EQ(handles.size(), 3u);
    EXPECT_EQ(player.getStartedEffects(), (std::vector<std::string>{"a.mp3", "b.mp3", "a.mp3"}));
}

TEST(RecordingAudioPlayer, MusicStateFollowsPlayPauseResumeAndStop)
{
    RecordingAudioPlayer player;
    player.playBackgroundMusic("m.mp3", true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    EXPECT_TRUE(player.isBackgroundMusicLooping());
    EXPECT_EQ(player.getBackgroundMusicFile(), "m.mp3");
    // Paused music still counts as playing: the two flags are separate, and only a stop ends the
    // playing state.
    player.pauseBackgroundMusic();
    EXPECT_TRUE(player.isBackgroundMusicPaused());
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.resumeBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPaused());
    // A stop also forgets the file name, which is why the getter returns an empty string
    // afterwards.
    player.stopBackgroundMusic(false);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_EQ(player.getBackgroundMusicFile(), "");
    // Pausing nothing leaves nothing paused.
    player.pauseBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPaused());
}

TEST(RecordingAudioPlayer, VolumesAreClampedToTheUnitRange)
{
    RecordingAudioPlayer player;
    struct Case {
        float asked, kept;
    };
    // Both volumes get the same request, one value inside the range and one beyond each end: -1 is
    // kept as 0 and 3 as 1. An exact 0 must survive as a valid volume.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        player.setBackgroundMusicVolume(c.asked);
        player.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(player.getEffectsVolume(), c.kept) << c.asked;
    }
}

TEST(AudioPlayerInstance, InstallingReplacesTheDefaultAndNullBringsItBack)
{
    // The raw pointer is kept just to compare addresses. Ownership goes to the unique_ptr on the
    // next line, so the test must not delete it.
    auto* mine = new RecordingAudioPlayer();
    AudioPlayer::setInstance(std::unique_ptr<AudioPlayer>(mine));
    EXPECT_EQ(&AudioPlayer::getInstance(), mine);
    AudioPlayer::setInstance(nullptr);
    EXPECT_NE(&AudioPlayer::getInstance(), nullptr);
    // The instance is reached through the base class, so the cast checks its runtime type: the
    // default is a recording player, which needs no audio device.
    EXPECT_NE(dynamic_cast<RecordingAudioPlayer*>(&AudioPlayer::getInstance()), nullptr);
}

// Gives each test a real SDL_mixer player and collects the log lines written while it runs, so
// that a test can count complaints or require that there are none.
class SdlMixerAudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player = SdlMixerAudioPlayer::create();
        // Skipping here keeps the test body from running, but TearDown still runs, with a null
        // player and logId at 0.
        if (!player) GTEST_SKIP() << "no audio device, not even SDL's dummy driver";
        logId = Log::addListener([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override
    {
        // The listener captures this fixture, so it has to go before the fixture does. An id of 0
        // means none was registered.
        if (logId) Log::removeListener(logId);
        player.reset();
    }
    std::unique_ptr<SdlMixerAudioPlayer> player;
    std::vector<std::string> log;
    int logId = 0;
};

TEST_F(SdlMixerAudioPlayerTest, AMissingFileIsLoggedOnceAndStillRecorded)
{
    unsigned int first = player->playEffect("sounds/no_such_sound.mp3", false, 1.0f, 0.0f, 1.0f);
    unsigned int second = player->playEffect("sounds/no_such_sound.mp3", false, 1.0f, 0.0f, 1.0f);
    player->playBackgroundMusic("sounds/no_such_music.mp3", true);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    int mentions = 0;
    // The comparison adds 0 or 1 per line, so this counts lines, not occurrences. The missing
    // music has a different name and doesn't add to the count.
    for (const std::string& line : log) mentions += line.find("no_such_sound") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    // Both failed effects are in the record, though the second was not logged again: bookkeeping
    // doesn't depend on whether a file could be loaded.
    EXPECT_EQ(player->getStartedEffects().size(), 2u);
    EXPECT_EQ(player->getBackgroundMusicFile(), "sounds/no_such_music.mp3");
}

TEST_F(SdlMixerAudioPlayerTest, AnOldHandleDoesNotStopTheEffectThatReusedItsChannel)
{
    test::TempDir dir("audio");
    // Three seconds of tone keep a channel busy for the whole test, so a count that drops to 0 can
    // only come from a stop and not from the sound running out.
    ASSERT_TRUE(dir.write("tone.wav", toneWav(3000)));
    const std::string tone = dir.file("tone.wav");

    unsigned int old = player->playEffect(tone, false, 1.0f, 0.0f, 1.0f);
    // With -1, Mix_Playing returns how many channels are playing.
    ASSERT_EQ(Mix_Playing(-1), 1);
    // This frees the first effect's channel, so the next effect can take it while the test still
    // holds the old handle.
    player->stopAllEffects();
    ASSERT_EQ(Mix_Playing(-1), 0);
    unsigned int fresh = player->playEffect(tone, false, 1.0f, 0.5f, 0.8f);
    EXPECT_NE(fresh, old);
    // The old handle must match nothing by now. If handles were plain channel numbers, this call
    // would silence the new effect.
    player->stopEffect(old);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the stale handle stopped the new effect";
    player->stopEffect(fresh);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlMixerAudioPlayerTest, TheShippedMp3EffectsAndMusicPlay)
{
    const std::string sounds = std::string(GLINTWORK_TEST_CONTENT) + "/res/sounds/";
    player->playEffect(sounds + "uibutton.mp3", false, 1.0f, 0.0f, 1.0f);
    player->playBackgroundMusic(sounds + "mainUI_bgm.mp3", true);
    // Mix_Playing counts effect channels and leaves out the music, so the click alone makes 1.
    EXPECT_EQ(Mix_Playing(-1), 1) << "the click did not decode";
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the music did not start";
    player->pauseBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    player->resumeBackgroundMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    player->setBackgroundMusicVolume(0.5f);
    // A volume of -1 asks SDL_mixer for the current value without changing it. The engine's 0 to 1
    // range maps onto 0 to MIX_MAX_VOLUME, so 0.5 becomes half of that.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    player->stopBackgroundMusic(true);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The streamed message is evaluated only when the check fails, and then the log has at least
    // one line, so front() is valid.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SdlMixerAudioPlayerTest, ChannelsGrowWhenEveryOneIsBusy)
{
    test::TempDir dir("audio");
    ASSERT_TRUE(dir.write("tone.wav", toneWav(3000)));
    int before = player->getChannelCount();
    // Four more effects than there are channels: starting from 8, say, 12 tones are asked for. All
    // must be heard together, so growing may not cut off those already playing.
    for (int i = 0; i < before + 4; ++i) player->playEffect(dir.file("tone.wav"), false, 2.0f, 0.0f, 1.0f);
    EXPECT_GT(player->getChannelCount(), before);
    EXPECT_EQ(Mix_Playing(-1), before + 4);
    player->setEffectsVolume(0.0f);
    // The volume is set after the effects started, so this shows that it reaches a channel in use.
    // The -1 only queries.
    EXPECT_EQ(Mix_Volume(0, -1), 0);
}

} // namespace

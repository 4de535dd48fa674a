// Checks the generated sounds in the built content root by decoding them: every effect and
// line-clear sound the game names exists as MP3 with a gapless (LAME) header, is as short as
// its moment needs and starts and ends quietly; bigger clears are bigger; the sweeps go the
// way they should; and the music is a loop of 30 to 60 s whose end runs into its start without
// a step, also as the game's own decoder (SDL_mixer) reads it.

#include "pieces/ThemeNames.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kSounds = std::string(GLINTWORK_TEST_CONTENT) + "/res/sounds/";
constexpr int kRate = 44100;
// mpglib's own output delay, on top of the encoder delay that the header records.
constexpr int kDecoderDelay = 529;
// How far in from either end a sound must still be quiet: 2 ms.
constexpr std::size_t kEdge = kRate * 2 / 1000;

// A file decoded to floats (full scale 1) and trimmed as a gapless player trims it: the
// header's encoder delay (plus the decoder's) dropped at the start, its padding at the end.
struct Decoded {
    std::string error;  // empty when the file decoded
    int rate = 0;
    int channels = 0;
    std::vector<float> left;
    std::vector<float> right;  // empty for mono

    double seconds() const { return static_cast<double>(left.size()) / kRate; }
};

std::vector<unsigned char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Decoded decodeMp3(const std::string& path)
{
    Decoded out;
    std::vector<unsigned char> bytes = readFile(path);
    if (bytes.empty()) {
        out.error = "missing or empty";
        return out;
    }
    hip_t hip = hip_decode_init();
    mp3data_struct info{};
    int delay = -1;
    int padding = -1;
    std::vector<short> l(4 * 1152);
    std::vector<short> r(4 * 1152);
    std::vector<float> allLeft;
    std::vector<float> allRight;
    int n = hip_decode1_headersB(hip, bytes.data(), bytes.size(), l.data(), r.data(), &info, &delay, &padding);
    // The header frame yields no samples; after the last frame every call yields none.
    for (int idle = 0; n >= 0 && idle < 4;) {
        idle = n == 0 ? idle + 1 : 0;
        for (int i = 0; i < n; ++i) {
            allLeft.push_back(static_cast<float>(l[static_cast<std::size_t>(i)]) / 32768.0f);
            allRight.push_back(static_cast<float>(r[static_cast<std::size_t>(i)]) / 32768.0f);
        }
        n = hip_decode1_headersB(hip, nullptr, 0, l.data(), r.data(), &info, &delay, &padding);
    }
    hip_decode_exit(hip);
    if (n < 0 || !info.header_parsed || allLeft.empty()) {
        out.error = "does not decode as MP3";
        return out;
    }
    if (delay < 0 || padding < 0) {
        out.error = "has no gapless (LAME) header";
        return out;
    }
    const std::size_t start = static_cast<std::size_t>(delay + kDecoderDelay);
    const std::size_t trimmed = static_cast<std::size_t>(delay + padding);
    if (trimmed >= allLeft.size()) {
        out.error = "is shorter than its own delay and padding";
        return out;
    }
    const std::size_t length = allLeft.size() - trimmed;
    out.rate = info.samplerate;
    out.channels = info.stereo;
    out.left.assign(allLeft.begin() + static_cast<std::ptrdiff_t>(start),
                    allLeft.begin() + static_cast<std::ptrdiff_t>(start + length));
    if (info.stereo == 2) {
        out.right.assign(allRight.begin() + static_cast<std::ptrdiff_t>(start),
                         allRight.begin() + static_cast<std::ptrdiff_t>(start + length));
    }
    return out;
}

// Whether the LAME header of the first frame is intact: its CRC-16 (polynomial 0x8005,
// reflected) over the frame up to the CRC matches. Strict players ignore the gapless fields
// of a header whose CRC is wrong.
bool lameHeaderIntact(const std::vector<unsigned char>& bytes)
{
    for (std::size_t tag = 4; tag + 160 <= bytes.size() && tag < 64; ++tag) {
        const bool info = std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(tag),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(tag + 4), "Info");
        const bool xing = std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(tag),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(tag + 4), "Xing");
        if (!info && !xing) {
            continue;
        }
        // With all four Xing fields present the LAME extension follows at a fixed place.
        const std::size_t crcAt = tag + 120 + 34;
        unsigned crc = 0;
        for (std::size_t i = 0; i < crcAt; ++i) {
            crc ^= bytes[i];
            for (int bit = 0; bit < 8; ++bit) {
                crc = (crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1;
            }
        }
        return (bytes[tag + 7] & 0x0F) == 0x0F && crc == ((static_cast<unsigned>(bytes[crcAt]) << 8) | bytes[crcAt + 1]);
    }
    return false;
}

float peakOf(const std::vector<float>& x)
{
    float p = 0.0f;
    for (float v : x) {
        p = std::max(p, std::fabs(v));
    }
    return p;
}

double energyOf(const std::vector<float>& x)
{
    double e = 0.0;
    for (float v : x) {
        e += static_cast<double>(v) * v;
    }
    return e;
}

// The loudest sample within `count` samples of the start and of the end.
float edgeLevel(const std::vector<float>& x, std::size_t count)
{
    float p = 0.0f;
    for (std::size_t i = 0; i < std::min(count, x.size()); ++i) {
        p = std::max({p, std::fabs(x[i]), std::fabs(x[x.size() - 1 - i])});
    }
    return p;
}

// Zero crossings per second between samples `from` and `to`: for a single swept tone or a
// swept band of noise it follows the pitch.
double crossingRate(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((x[i - 1] < 0.0f) != (x[i] < 0.0f)) {
            ++crossings;
        }
    }
    return crossings * static_cast<double>(kRate) / static_cast<double>(to - from);
}

// Checks what every effect and clear sound shares: it decodes at 44.1 kHz, lasts between
// `minSeconds` and `maxSeconds`, and its first and last 2 ms are quiet (no click).
void expectShortAndClean(const Decoded& d, double minSeconds, double maxSeconds)
{
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.rate, kRate);
    EXPECT_GE(d.seconds(), minSeconds);
    EXPECT_LE(d.seconds(), maxSeconds);
    const float peak = peakOf(d.left);
    EXPECT_GT(peak, 0.1f) << "nearly silent";
    EXPECT_LT(peak, 0.9f) << "too loud to be soft";
    EXPECT_LE(edgeLevel(d.left, kEdge), 0.05f * peak) << "the first or last 2 ms are not quiet";
}

struct EffectCase {
    const char* file;
    double maxSeconds;
};

// The game's sound table; the longer presentations may ring for up to two seconds.
const EffectCase kEffects[] = {
    {"uibutton.mp3", 1.5},   {"uiclose.mp3", 1.5},    {"theme_on.mp3", 1.5},  {"tapblock.mp3", 1.5},
    {"putbolok.mp3", 1.5},   {"luckpin.mp3", 1.5},    {"reward.mp3", 2.0},    {"login.mp3", 1.5},
    {"refresh.mp3", 1.5},    {"flash.mp3", 1.5},      {"selectturn.mp3", 1.5}, {"selecttype.mp3", 1.5},
    {"newscore.mp3", 2.0},   {"opps.mp3", 1.5},       {"loseblock.mp3", 1.5}, {"timeover.mp3", 1.5},
    {"bomb_big.mp3", 1.5},   {"bomb_clear.mp3", 1.5}, {"getcoins.mp3", 1.5},  {"buyitem.mp3", 1.5},
    {"flower.mp3", 2.0},     {"skinUIon.mp3", 1.5},   {"overUI.mp3", 2.0},    {"pauseUIon.mp3", 1.5},
    {"pauseUIoff.mp3", 1.5}, {"blockboin.mp3", 1.5},
};

TEST(SoundFiles, EveryEffectIsAShortCleanMp3OfItsOwn)
{
    std::set<std::vector<unsigned char>> contents;
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE(c.file);
        expectShortAndClean(decodeMp3(kSounds + c.file), 0.05, c.maxSeconds);
        EXPECT_TRUE(contents.insert(readFile(kSounds + c.file)).second) << "the same as another effect";
    }
}

TEST(SoundFiles, ClearSoundsOfEveryThemeGrowWithTheLines)
{
    for (ThemeType theme = 1; theme <= 5; ++theme) {
        const std::string name = getNameWithType(theme);
        std::vector<Decoded> clears;
        for (int lines = 1; lines <= 20; ++lines) {
            const std::string file = "clear_" + name + std::to_string(lines) + ".mp3";
            SCOPED_TRACE(file);
            clears.push_back(decodeMp3(kSounds + file));
            expectShortAndClean(clears.back(), 0.05, 2.5);
            if (lines > 1 && clears.back().error.empty() && clears[clears.size() - 2].error.empty()) {
                EXPECT_GE(clears.back().seconds(), clears[clears.size() - 2].seconds()) << "shorter than one line fewer";
            }
        }
        SCOPED_TRACE(name);
        const Decoded& one = clears.front();
        const Decoded& twenty = clears.back();
        EXPECT_GT(twenty.seconds(), one.seconds() + 0.5);
        EXPECT_GT(energyOf(twenty.left), 1.25 * energyOf(one.left));
    }
}

struct SweepCase {
    const char* file;
    bool rises;
};

TEST(SoundFiles, SweepsGoTheWayOfTheirMoment)
{
    // Opening a dialog whooshes up and closing it down; a piece going back and the lost game
    // fall.
    const SweepCase cases[] = {
        {"pauseUIon.mp3", true}, {"pauseUIoff.mp3", false}, {"loseblock.mp3", false}, {"timeover.mp3", false}};
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.file);
        const Decoded d = decodeMp3(kSounds + c.file);
        ASSERT_EQ(d.error, "");
        // Compare the first and last thirds of the audible part.
        const float floor = 0.02f * peakOf(d.left);
        std::size_t begin = 0;
        std::size_t end = d.left.size();
        while (begin < end && std::fabs(d.left[begin]) < floor) {
            ++begin;
        }
        while (end > begin && std::fabs(d.left[end - 1]) < floor) {
            --end;
        }
        ASSERT_GT(end - begin, static_cast<std::size_t>(kRate / 20));
        const std::size_t third = (end - begin) / 3;
        const double first = crossingRate(d.left, begin, begin + third);
        const double last = crossingRate(d.left, end - third, end);
        if (c.rises) {
            EXPECT_GT(last, 1.3 * first);
        } else {
            EXPECT_LT(last * 1.3, first);
        }
    }
}

// The step from the last sample back to the first must be no bigger than the steps the music
// takes anyway: at most the 99th percentile of its sample-to-sample steps.
void expectNoSeam(const std::vector<float>& x)
{
    std::vector<float> steps;
    steps.reserve(x.size());
    for (std::size_t i = 1; i < x.size(); ++i) {
        steps.push_back(std::fabs(x[i] - x[i - 1]));
    }
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(x.front() - x.back()), typical);
    // And the music really plays across the seam: it is not silent there.
    EXPECT_GT(edgeLevel(x, kEdge), 0.001f);
}

TEST(SoundFiles, MusicLoopsWithoutASeam)
{
    const Decoded d = decodeMp3(kSounds + "mainUI_bgm.mp3");
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.rate, kRate);
    EXPECT_EQ(d.channels, 2);
    EXPECT_GE(d.seconds(), 30.0);
    EXPECT_LE(d.seconds(), 60.0);
    EXPECT_TRUE(lameHeaderIntact(readFile(kSounds + "mainUI_bgm.mp3")));
    {
        SCOPED_TRACE("left");
        expectNoSeam(d.left);
    }
    {
        SCOPED_TRACE("right");
        expectNoSeam(d.right);
    }
}

TEST(SoundFiles, GameDecoderReadsTheMusicAtItsExactLoopLength)
{
    // SDL_mixer is what the game plays sounds with; it must honour the gapless header too, or
    // the loop would gain silence at its seam.
    const Decoded reference = decodeMp3(kSounds + "mainUI_bgm.mp3");
    ASSERT_EQ(reference.error, "");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024), 0) << Mix_GetError();
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    EXPECT_EQ(rate, kRate);
    EXPECT_EQ(format, AUDIO_F32SYS);
    EXPECT_EQ(channels, 2);
    Mix_Chunk* chunk = Mix_LoadWAV((kSounds + "mainUI_bgm.mp3").c_str());
    EXPECT_NE(chunk, nullptr) << Mix_GetError();
    if (chunk) {
        const std::size_t frames = chunk->alen / (2 * sizeof(float));
        EXPECT_EQ(frames, reference.left.size());
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace

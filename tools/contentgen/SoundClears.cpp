// The line-clear sounds: for each theme and each count of lines cleared at once (1 to 20), a
// rising arpeggio on the theme's own instrument. More lines bring more notes, a higher last
// note, a chord under it and a longer glittering cascade after it; one line is a single chime.
#include "SoundRecipes.hpp"

#include "SynthNoise.hpp"
#include "SynthReverb.hpp"
#include "SynthVoices.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace contentgen {

using synth::noteHz;

namespace {

constexpr int kMaxLines = 20;
// The longest arpeggio, for the most lines; it keeps the biggest clear under 2.5 s.
constexpr int kMaxNotes = 12;
// The highest note of the glitter (MIDI; about 3.1 kHz).
constexpr double kHighestGlint = 103.0;

// One of a theme's notes: `hz`, lasting `seconds`, the `seed` for any noise in it.
using Voice = std::function<SoundBuffer(double hz, double seconds, std::uint32_t seed)>;

struct ClearTheme {
    const char* name;
    int root;            // MIDI note of the single-line chime
    Voice note;          // the arpeggio's instrument
    Voice sparkle;       // the glitter after the last note
    double noteSeconds;  // how long each arpeggio note is left to ring
    float wet;           // how much room
    double room;
};

// Major pentatonic steps: any run of them sounds consonant, however many notes it has. Steps
// below 0 go on down the scale (the chord under a short arpeggio reaches below its root).
double pentatonic(int root, int step)
{
    static const int kSteps[] = {0, 2, 4, 7, 9};
    const int octave = step >= 0 ? step / 5 : -((4 - step) / 5);
    return root + 12 * octave + kSteps[step - 5 * octave];
}

SoundBuffer juicyMarimba(double hz, double seconds, std::uint32_t)
{
    // Struck a little sharp and dropping onto the note: the wet "plip" of a juicy fruit.
    static const std::vector<SynthPartial> p = {{1.0, 1.0, 0.22}, {3.93, 0.35, 0.05}, {9.2, 0.06, 0.012}};
    return synth::struck(hz, seconds, 0.0025, p, 1.6, 0.014);
}

SoundBuffer cleanBell(double hz, double seconds, std::uint32_t)
{
    SoundBuffer s = synth::fmBell(hz, seconds, 2.0, 1.6, 0.32);
    s.mix(synth::struck(hz * 2.0, seconds, 0.002, {{1.0, 1.0, 0.2}}), 0.0, 0.15f);
    return s;
}

SoundBuffer sparkleBell(double hz, double seconds, std::uint32_t)
{
    return synth::fmBell(hz, seconds, 3.5, 0.9, 0.12);
}

SoundBuffer glassTone(double hz, double seconds, std::uint32_t)
{
    static const std::vector<SynthPartial> p = {{1.0, 1.0, 0.5}, {2.76, 0.4, 0.25}, {5.4, 0.18, 0.12}, {8.93, 0.08, 0.06}};
    SoundBuffer s = synth::struck(hz, seconds, 0.0015, p);
    // A second glass a few cents away gives the shimmer of two glasses ringing together.
    s.mix(synth::struck(hz * 1.004, seconds, 0.0015, p), 0.0, 0.6f);
    return s;
}

SoundBuffer glassTinkle(double hz, double seconds, std::uint32_t)
{
    return synth::struck(hz, seconds, 0.001, {{1.0, 1.0, 0.07}, {2.76, 0.3, 0.03}});
}

SoundBuffer bouncyXylophone(double hz, double seconds, std::uint32_t seed)
{
    // Scooped up from below like a bouncing ball, with a plucked string for body.
    static const std::vector<SynthPartial> p = {{1.0, 1.0, 0.13}, {3.0, 0.3, 0.035}, {6.0, 0.07, 0.01}};
    SoundBuffer s = synth::struck(hz, seconds, 0.002, p, -3.0, 0.01);
    s.mix(synth::pluck(hz, std::min(seconds, 0.3), 0.5, 0.08, seed), 0.0, 0.5f);
    return s;
}

SoundBuffer xylophoneTick(double hz, double seconds, std::uint32_t)
{
    return synth::struck(hz, seconds, 0.0015, {{1.0, 1.0, 0.05}, {3.0, 0.25, 0.015}}, -2.0, 0.006);
}

// A pencil stroke: narrow noise high up, its grain wobbling like graphite on paper.
SoundBuffer pencil(double seconds, std::uint32_t seed)
{
    SynthNoiseBurst n;
    n.kind = SynthFilter::Kind::BandPass;
    n.hz = 3200.0;
    n.endHz = 4200.0;
    n.q = 1.8;
    n.seconds = seconds;
    n.held = seconds * 0.5;
    n.envelope = SynthEnvelope(seconds * 0.4, 1.0, 1.0, seconds * 0.15);
    n.seed = seed;
    SoundBuffer s = synth::noise(n);
    SynthNoise grain(seed ^ 0x9e3779b9u);
    double level = 1.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i % 441 == 0) {
            level = 0.55 + 0.45 * grain.unit();
        }
        s[i] *= static_cast<float>(level);
    }
    return s;
}

SoundBuffer kalimba(double hz, double seconds, std::uint32_t seed)
{
    static const std::vector<SynthPartial> p = {{1.0, 1.0, 0.45}, {5.95, 0.18, 0.03}, {2.0, 0.05, 0.1}};
    SoundBuffer s = pencil(0.045, seed);
    s.scale(0.35f);
    s.mix(synth::struck(hz, seconds, 0.003, p), 0.03);
    return s;
}

SoundBuffer kalimbaSpark(double hz, double seconds, std::uint32_t seed)
{
    SoundBuffer s = synth::struck(hz, seconds, 0.002, {{1.0, 1.0, 0.08}, {5.95, 0.12, 0.015}});
    SoundBuffer scratch = pencil(0.03, seed);
    s.mix(scratch, 0.0, 0.2f);
    return s;
}

const std::vector<ClearTheme>& themes()
{
    static const std::vector<ClearTheme> all = {
        {"fruit", 65, juicyMarimba, juicyMarimba, 0.55, 0.2f, 0.35},
        {"normal", 72, cleanBell, sparkleBell, 0.9, 0.28f, 0.45},
        {"candy", 74, glassTone, glassTinkle, 1.0, 0.32f, 0.55},
        {"cartoon", 67, bouncyXylophone, xylophoneTick, 0.45, 0.15f, 0.3},
        {"doodle", 62, kalimba, kalimbaSpark, 0.8, 0.18f, 0.35},
    };
    return all;
}

} // namespace

const std::vector<std::string>& SoundRecipes::clearThemes()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const ClearTheme& t : themes()) {
            v.push_back(t.name);
        }
        return v;
    }();
    return names;
}

SoundBuffer SoundRecipes::clear(std::size_t theme, int lines)
{
    if (theme >= themes().size() || lines < 1 || lines > kMaxLines) {
        return SoundBuffer();
    }
    const ClearTheme& t = themes()[theme];
    const double growth = static_cast<double>(lines - 1) / (kMaxLines - 1);  // 0 .. 1
    const int notes = 1 + static_cast<int>(std::lround(growth * (kMaxNotes - 1)));
    const int firstStep = (lines - 1) / 10;
    const double spacing = 0.085 - 0.025 * growth;
    const std::uint32_t seed = static_cast<std::uint32_t>(1000 * (theme + 1) + lines);
    // Each clear has its own length, growing with the lines, so a bigger clear always rings on
    // longer; the room's tail is cut (with a fade) to fit it.
    const double length = 0.7 + 0.075 * (lines - 1);

    SoundBuffer s;
    for (int k = 0; k < notes; ++k) {
        const bool last = k == notes - 1;
        // The line climbs gently in loudness and the last note lands with an accent.
        float gain = static_cast<float>(0.6 + 0.25 * k / std::max(1, notes - 1)) * (last ? 1.25f : 1.0f);
        double hz = noteHz(pentatonic(t.root, firstStep + k));
        double ring = last ? t.noteSeconds + 0.4 * growth : t.noteSeconds;
        s.mix(t.note(hz, ring, seed + 31u * static_cast<std::uint32_t>(k)), spacing * k, gain);
    }
    const double landing = spacing * (notes - 1);
    const int top = firstStep + notes - 1;
    // Under the last note: its chord, fuller the more lines were cleared.
    if (lines >= 3) {
        s.mix(t.note(noteHz(pentatonic(t.root, top - 2)), t.noteSeconds, seed + 7u), landing, 0.45f);
    }
    if (lines >= 6) {
        s.mix(t.note(noteHz(pentatonic(t.root, top - 3)), t.noteSeconds, seed + 8u), landing, 0.4f);
    }
    if (lines >= 10) {
        s.mix(t.note(noteHz(pentatonic(t.root, top - 5)), t.noteSeconds + 0.3, seed + 9u), landing, 0.45f);
    }
    // After it: a cascade of high glints falling back down the scale, longer and denser as the
    // clear grows.
    const int glints = 3 * (lines - 1);
    const double cascade = 0.1 + 0.045 * lines;
    SynthNoise rnd(seed);
    for (int g = 0; g < glints; ++g) {
        double at = landing + 0.03 + cascade * (static_cast<double>(g) + rnd.unit()) / glints;
        int step = top + 5 - (g * 7) / std::max(1, glints) + static_cast<int>(rnd.unit() * 3.0);
        while (pentatonic(t.root, step) > kHighestGlint) {
            step -= 5; // an octave down: glitter, not a whistle
        }
        double hz = noteHz(pentatonic(t.root, step));
        s.mix(t.sparkle(hz, 0.25, seed + 101u * static_cast<std::uint32_t>(g)), at,
              static_cast<float>(0.16 + 0.08 * rnd.unit()));
    }

    s = SynthReverb::applyMono(s, t.room, 0.45, t.wet, 0.6);
    s.resize(SoundBuffer::ofSeconds(length).size());
    s.fadeOut(std::min(120.0, 1000.0 * length * 0.25));
    // Bigger clears are also a little louder.
    return finishEffect(s, static_cast<float>(0.34 + 0.2 * growth));
}

} // namespace contentgen

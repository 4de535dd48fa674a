// The background music: sixteen bars at 90 beats a minute in C major (Cmaj7 Am7 Fmaj7 G |
// Em7 Am7 Dm7 Gsus-G7, two bars each), a soft pad, a plucked arpeggio in eighths, a round bass,
// light percussion and, in the second half, a bell melody. The last chord leads back into the
// first, and the rendering is periodic, so the loop has no seam.
//
// Periodic rendering: every note is rendered whole and added at its start modulo the loop
// length, so whatever rings past the end continues at the start. The room (the only effect
// with memory) is fed two periods of the dry send and only its second period is kept: by then
// its response to the first period has wrapped round exactly as it would in an endless loop.
#include "SoundRecipes.hpp"

#include "SynthNoise.hpp"
#include "SynthReverb.hpp"
#include "SynthVoices.hpp"

#include <algorithm>
#include <cmath>

namespace contentgen {

using Wave = SynthTone::Wave;
using synth::noteHz;

namespace {

// 90 beats a minute is exactly 29400 samples a beat at 44.1 kHz.
constexpr std::size_t kBeat = 29400;
constexpr std::size_t kEighth = kBeat / 2;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr std::size_t kBar = kBeat * kBeatsPerBar;
constexpr std::size_t kLoop = kBar * kBars;
constexpr double kBeatSeconds = static_cast<double>(kBeat) / SoundBuffer::kRate;

struct Chord {
    int bass;       // MIDI root of the bass
    int pad[4];     // the pad's voicing
    int arp[4];     // the arpeggio's notes, low to high
};

// One chord per bar; chords last two bars except the closing Gsus4 -> G7.
const Chord kChords[kBars] = {
    {48, {52, 55, 59, 64}, {67, 71, 72, 76}}, {48, {52, 55, 59, 64}, {67, 71, 72, 76}},  // Cmaj7
    {45, {52, 55, 60, 64}, {64, 67, 69, 72}}, {45, {52, 55, 60, 64}, {64, 67, 69, 72}},  // Am7
    {41, {53, 57, 60, 64}, {65, 69, 72, 76}}, {41, {53, 57, 60, 64}, {65, 69, 72, 76}},  // Fmaj7
    {43, {50, 55, 59, 62}, {62, 67, 71, 74}}, {43, {50, 55, 59, 62}, {62, 67, 71, 74}},  // G
    {40, {50, 55, 59, 64}, {64, 67, 71, 74}}, {40, {50, 55, 59, 64}, {64, 67, 71, 74}},  // Em7
    {45, {52, 55, 60, 64}, {64, 69, 72, 76}}, {45, {52, 55, 60, 64}, {64, 69, 72, 76}},  // Am7
    {38, {53, 57, 60, 62}, {62, 65, 69, 72}}, {38, {53, 57, 60, 62}, {62, 65, 69, 72}},  // Dm7
    {43, {50, 55, 60, 62}, {62, 67, 72, 74}}, {43, {50, 55, 59, 65}, {62, 65, 71, 74}},  // Gsus4 G7
};

// Melody notes of the second half: bar, beat, MIDI note, length in beats.
struct MelodyNote {
    int bar;
    double beat;
    int note;
    double beats;
};
const MelodyNote kMelody[] = {
    {8, 0, 71, 2},  {8, 2, 72, 1},  {8, 3, 74, 1},  {9, 0, 79, 3},                   // Em7
    {10, 0, 76, 2}, {10, 2, 74, 1}, {10, 3, 72, 1}, {11, 0, 69, 3},                  // Am7
    {12, 0, 72, 2}, {12, 2, 74, 1}, {12, 3, 77, 1}, {13, 0, 76, 2}, {13, 2, 74, 2},  // Dm7
    {14, 0, 74, 3}, {14, 3, 72, 1}, {15, 0, 71, 2}, {15, 2, 74, 2},                  // G
};

// The arpeggio's order over a bar's eight eighths: up, turn, up again.
const int kArpPattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};

std::size_t at(int bar, double beat)
{
    return static_cast<std::size_t>(bar) * kBar + static_cast<std::size_t>(std::lround(beat * kBeat));
}

// The stereo bus the parts are mixed into, plus the mono send into the room.
struct Bus {
    SoundBuffer left{kLoop};
    SoundBuffer right{kLoop};
    SoundBuffer send{kLoop};

    // `pan` 0 is hard left, 1 hard right (constant power).
    void add(const SoundBuffer& voice, std::size_t offset, float gain, double pan, float sendGain)
    {
        const double angle = std::clamp(pan, 0.0, 1.0) * 1.5707963267948966;
        left.mixWrapped(voice, offset, gain * static_cast<float>(std::cos(angle)));
        right.mixWrapped(voice, offset, gain * static_cast<float>(std::sin(angle)));
        if (sendGain > 0.0f) {
            send.mixWrapped(voice, offset, gain * sendGain);
        }
    }
};

bool sameChord(const Chord& a, const Chord& b)
{
    return a.bass == b.bass && std::equal(a.pad, a.pad + 4, b.pad) && std::equal(a.arp, a.arp + 4, b.arp);
}

void addPad(Bus& bus)
{
    for (int bar = 0; bar < kBars; ++bar) {
        // Each chord is struck on its first bar and held for as many bars as it lasts.
        if (bar > 0 && sameChord(kChords[bar], kChords[bar - 1])) {
            continue;
        }
        int bars = 1;
        while (bar + bars < kBars && sameChord(kChords[bar + bars], kChords[bar])) {
            ++bars;
        }
        const double held = bars * kBeatsPerBar * kBeatSeconds;
        for (int side = 0; side < 2; ++side) {
            // Each side's four voices are summed first and filtered once (the same as filtering
            // each, for a linear filter, at a quarter of the cost).
            SoundBuffer voices;
            for (int v = 0; v < 4; ++v) {
                SynthTone t;
                t.wave = side == 0 ? Wave::Triangle : Wave::Sine;
                // The two sides a few cents apart: a slow, wide chorus.
                t.hz = noteHz(kChords[bar].pad[v] + (side == 0 ? -0.04 : 0.04));
                t.seconds = held + 3.0;
                t.held = held;
                t.envelope = SynthEnvelope(0.9, 2.0, 0.8, 0.7);
                t.vibratoHz = 0.3 + 0.07 * v;
                t.vibratoCents = 4.0;
                voices.mix(synth::tone(t), 0.0);
            }
            synth::lowPass(voices, 1400.0, true);
            bus.add(voices, at(bar, 0), 0.055f, side == 0 ? 0.2 : 0.8, 0.4f);
        }
    }
}

void addArpeggio(Bus& bus)
{
    SynthNoise touch(90);
    for (int bar = 0; bar < kBars; ++bar) {
        for (int e = 0; e < 8; ++e) {
            const int note = kChords[bar].arp[kArpPattern[e]];
            // The player's touch: accents on the beats, a little unevenness everywhere.
            float gain = (e % 2 == 0 ? 0.95f : 0.72f) * static_cast<float>(0.9 + 0.2 * touch.unit());
            if (e == 0) {
                gain *= 1.1f;
            }
            SoundBuffer voice = synth::pluck(noteHz(note), 1.6, 0.35, 0.45,
                                             static_cast<std::uint32_t>(200 + bar * 8 + e));
            bus.add(voice, at(bar, 0) + kEighth * static_cast<std::size_t>(e), 0.11f * gain,
                    e % 2 == 0 ? 0.35 : 0.65, 0.8f);
        }
    }
}

void addBass(Bus& bus)
{
    for (int bar = 0; bar < kBars; ++bar) {
        const int root = kChords[bar].bass;
        const int notes[2] = {root, bar % 2 == 0 ? root : root + 7};
        for (int half = 0; half < 2; ++half) {
            SynthTone t;
            t.wave = Wave::Triangle;
            t.hz = noteHz(notes[half]);
            t.seconds = 2.2;
            t.held = 1.75 * kBeatSeconds;
            t.envelope = SynthEnvelope(0.015, 0.5, 0.55, 0.12);
            SoundBuffer voice = synth::tone(t);
            synth::lowPass(voice, 500.0, true);
            bus.add(voice, at(bar, 2.0 * half), 0.2f, 0.5, 0.0f);
        }
    }
}

void addPercussion(Bus& bus)
{
    SoundBuffer kick;
    {
        SynthTone t;
        t.hz = 105.0;
        t.endHz = 48.0;
        t.sweep = 0.08;
        t.seconds = 0.35;
        t.envelope = SynthEnvelope::percussive(0.003, 0.09);
        kick = synth::tone(t);
    }
    SynthNoise vary(77);
    for (int bar = 0; bar < kBars; ++bar) {
        bus.add(kick, at(bar, 0), 0.2f, 0.5, 0.0f);
        bus.add(kick, at(bar, 2), 0.13f, 0.5, 0.0f);
        for (int e = 0; e < 8; ++e) {
            // A shaker on every eighth, leaning on the off-beats.
            SynthNoiseBurst n;
            n.kind = SynthFilter::Kind::HighPass;
            n.hz = 6500.0;
            n.seconds = 0.06;
            n.envelope = SynthEnvelope::percussive(0.004, 0.012);
            n.seed = static_cast<std::uint32_t>(400 + bar * 8 + e);
            float gain = (e % 2 == 1 ? 0.05f : 0.025f) * static_cast<float>(0.85 + 0.3 * vary.unit());
            bus.add(synth::noise(n), at(bar, 0) + kEighth * static_cast<std::size_t>(e), gain, 0.62, 0.2f);
        }
        for (int beat = 1; beat < 4; beat += 2) {
            // A soft finger snap on two and four.
            SynthNoiseBurst n;
            n.kind = SynthFilter::Kind::BandPass;
            n.hz = 1900.0;
            n.q = 1.3;
            n.seconds = 0.08;
            n.envelope = SynthEnvelope::percussive(0.0015, 0.018);
            n.seed = static_cast<std::uint32_t>(600 + bar * 4 + beat);
            bus.add(synth::noise(n), at(bar, beat), 0.07f, 0.4, 0.5f);
        }
    }
}

void addMelody(Bus& bus)
{
    for (const MelodyNote& m : kMelody) {
        const double seconds = m.beats * kBeatSeconds;
        SoundBuffer voice = synth::fmBell(noteHz(m.note), seconds + 1.2, 2.0, 0.8, 0.35 + 0.2 * m.beats);
        SoundBuffer body = synth::struck(noteHz(m.note), seconds + 1.2, 0.004, {{1.0, 1.0, 0.5 + 0.3 * m.beats}});
        voice.mix(body, 0.0, 0.6f);
        synth::lowPass(voice, 3500.0);
        bus.add(voice, at(m.bar, m.beat), 0.075f, 0.45, 0.9f);
    }
}

} // namespace

void SoundRecipes::music(SoundBuffer& left, SoundBuffer& right)
{
    Bus bus;
    addPad(bus);
    addArpeggio(bus);
    addBass(bus);
    addPercussion(bus);
    addMelody(bus);

    SynthReverb room(0.7, 0.55);
    const float wet = 0.35f;
    for (std::size_t i = 0; i < 2 * kLoop; ++i) {
        float l = 0.0f;
        float r = 0.0f;
        room.process(bus.send[i % kLoop], l, r);
        if (i >= kLoop) {
            bus.left[i - kLoop] += wet * l;
            bus.right[i - kLoop] += wet * r;
        }
    }

    const float peak = std::max(bus.left.peak(), bus.right.peak());
    if (peak > 0.0f) {
        bus.left.scale(0.6f / peak);
        bus.right.scale(0.6f / peak);
    }
    left = std::move(bus.left);
    right = std::move(bus.right);
}

} // namespace contentgen

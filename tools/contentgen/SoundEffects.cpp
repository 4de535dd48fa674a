// The game's 26 sound effects. Each is a few voices of the synthesiser mixed together; they
// share a soft, rounded palette (sines, triangles, bells and filtered noise, peaks well below
// full scale) and differ in gesture: ticks for buttons, plucks and thuds for pieces, sweeps for
// dialogs, little tunes for rewards.
#include "SoundRecipes.hpp"

#include "SynthNoise.hpp"
#include "SynthReverb.hpp"
#include "SynthVoices.hpp"

#include <cmath>

namespace contentgen {

using Wave = SynthTone::Wave;
using synth::noteHz;
using Kind = SynthFilter::Kind;

namespace {

// Milliseconds of fade at the very start (every voice already starts at zero, this only
// guards the mix) and at the very end (where a reverb tail may still be faintly ringing).
constexpr double kFadeInMs = 2.0;
constexpr double kFadeOutMs = 15.0;
// Silence around every effect, a few milliseconds that nobody hears as a delay.
constexpr double kLeadMs = 3.0;

// A soft struck bar with a little body: the partials of a vibraphone-like tone.
const std::vector<SynthPartial>& softBar()
{
    // The function-local static is built on the first call and then shared by reference, so a
    // change to these numbers reaches every recipe that strikes this bar.
    static const std::vector<SynthPartial> p = {{1.0, 1.0, 0.35}, {4.0, 0.18, 0.06}, {10.0, 0.04, 0.015}};
    return p;
}

// A marimba: the second mode about two octaves up, both dying quickly.
const std::vector<SynthPartial>& marimba()
{
    // A ratio of 3.93 lies just short of 4, which would be two exact octaves; struck on 523 Hz it
    // sounds near 2056 Hz.
    static const std::vector<SynthPartial> p = {{1.0, 1.0, 0.18}, {3.93, 0.3, 0.04}, {9.2, 0.05, 0.01}};
    return p;
}

// A bright glassy tone with slightly inharmonic upper partials.
const std::vector<SynthPartial>& glass()
{
    static const std::vector<SynthPartial> p = {{1.0, 1.0, 0.4}, {2.76, 0.35, 0.22}, {5.4, 0.15, 0.1}, {8.93, 0.06, 0.05}};
    return p;
}

// Fills only the fields a gliding tone needs and leaves the hold and vibrato at their defaults.
// Recipes that want those, such as refresh and flash, set them on the returned tone before
// rendering it.
SynthTone sweepTone(Wave wave, double from, double to, double sweep, double seconds, SynthEnvelope env)
{
    SynthTone t;
    t.wave = wave;
    t.hz = from;
    t.endHz = to;
    t.sweep = sweep;
    t.seconds = seconds;
    t.envelope = env;
    return t;
}

// The default hold of 0 goes with the percussive envelopes. Noises shaped by a four-number
// SynthEnvelope pass their own hold, shorter than the burst, so that the release has time to run.
// The seeds do not come from a clock or a shared generator, so adding a recipe leaves the others'
// seeds alone.
SynthNoiseBurst noiseBurst(Kind kind, double hz, double endHz, double q, double seconds, SynthEnvelope env,
                        std::uint32_t seed, double held = 0.0)
{
    SynthNoiseBurst n;
    n.kind = kind;
    n.hz = hz;
    n.endHz = endHz;
    n.q = q;
    n.seconds = seconds;
    n.envelope = env;
    n.seed = seed;
    n.held = held;
    return n;
}

SoundBuffer uiButton()
{
    SoundBuffer s;
    // The pitch drop is over after 0.02 s of the 0.05 s tone, so the ear takes it as part of the
    // click and not as a glide.
    s.mix(synth::tone(sweepTone(Wave::Sine, 2300.0, 1900.0, 0.02, 0.05, SynthEnvelope::percussive(0.0015, 0.011))), 0.0);
    s.mix(synth::noise(noiseBurst(Kind::HighPass, 4000.0, 0.0, 0.7, 0.012, SynthEnvelope::percussive(0.0008, 0.003), 11)), 0.0, 0.25f);
    return SoundRecipes::finishEffect(s, 0.32f, 0.05f, 0.1, 0.04);
}

// Built like uiButton but about an octave lower, with a triangle under the sine, so that closing
// sounds duller than pressing.
SoundBuffer uiClose()
{
    SoundBuffer s;
    s.mix(synth::tone(sweepTone(Wave::Sine, 1250.0, 950.0, 0.03, 0.06, SynthEnvelope::percussive(0.0015, 0.015))), 0.0);
    s.mix(synth::tone(sweepTone(Wave::Triangle, 620.0, 520.0, 0.03, 0.05, SynthEnvelope::percussive(0.0015, 0.012))), 0.0, 0.3f);
    s.mix(synth::noise(noiseBurst(Kind::BandPass, 2400.0, 0.0, 1.0, 0.012, SynthEnvelope::percussive(0.0008, 0.003), 12)), 0.0, 0.3f);
    return SoundRecipes::finishEffect(s, 0.32f, 0.05f, 0.1, 0.04);
}

SoundBuffer themeOn()
{
    SoundBuffer s;
    // Notes 88 and 95 are a fifth apart, and the quiet 100 completes the octave above the first.
    // The starts at 0, 0.08 and 0.12 s let all three ring together.
    s.mix(synth::fmBell(noteHz(88), 0.5, 3.5, 1.4, 0.22), 0.0);
    s.mix(synth::fmBell(noteHz(95), 0.6, 3.5, 1.2, 0.26), 0.08);
    s.mix(synth::struck(noteHz(100), 0.4, 0.003, {{1.0, 1.0, 0.12}}), 0.12, 0.25f);
    return SoundRecipes::finishEffect(s, 0.42f, 0.25f, 0.45, 0.25);
}

SoundBuffer tapBlock()
{
    SoundBuffer s;
    // The pluck carries the pitch; the short sine mixed over it at a fifth of its gain only
    // sharpens the attack.
    s.mix(synth::pluck(noteHz(81), 0.14, 0.45, 0.05, 4), 0.0);
    s.mix(synth::tone(sweepTone(Wave::Sine, 1800.0, 1500.0, 0.01, 0.03, SynthEnvelope::percussive(0.001, 0.008))), 0.0, 0.2f);
    return SoundRecipes::finishEffect(s, 0.38f, 0.06f, 0.15, 0.05);
}

SoundBuffer putBlock()
{
    SoundBuffer s;
    // The thud falls a full octave, 190 to 95 Hz, in 0.05 s. The triangle and the noise start at
    // the same instant and are much shorter, so they fuse with it into one contact sound.
    s.mix(synth::tone(sweepTone(Wave::Sine, 190.0, 95.0, 0.05, 0.16, SynthEnvelope::percussive(0.002, 0.045))), 0.0);
    s.mix(synth::tone(sweepTone(Wave::Triangle, 380.0, 300.0, 0.02, 0.06, SynthEnvelope::percussive(0.0012, 0.016))), 0.0, 0.25f);
    s.mix(synth::noise(noiseBurst(Kind::BandPass, 1700.0, 0.0, 1.2, 0.03, SynthEnvelope::percussive(0.0008, 0.007), 5)), 0.0, 0.5f);
    // Filters the finished mix, so it softens all three voices together, and it comes before
    // finishEffect so that the peak is measured on what is really heard.
    synth::lowPass(s, 5000.0);
    return SoundRecipes::finishEffect(s, 0.5f, 0.06f, 0.15, 0.05);
}

SoundBuffer luckySpin()
{
    SoundBuffer s;
    // The wheel starts slowly and speeds up: ticks come closer and rise a little in pitch.
    double t = 0.0;
    double gap = 0.17;
    // The time, not the count, ends the loop. Starts run 0, 0.17, 0.316, 0.442 and so on up to
    // 1.037 s, which makes 13 ticks climbing from 1300 to 1600 Hz. Changing the first gap or the
    // factor changes the number of ticks as well.
    for (int k = 0; t < 1.05; ++k) {
        double hz = 1300.0 + 25.0 * k;
        s.mix(synth::tone(sweepTone(Wave::Triangle, hz, hz * 0.85, 0.01, 0.03, SynthEnvelope::percussive(0.001, 0.007))), t, 0.6f);
        s.mix(synth::noise(noiseBurst(Kind::BandPass, 3000.0, 0.0, 1.5, 0.01, SynthEnvelope::percussive(0.0005, 0.002), 60u + static_cast<std::uint32_t>(k))), t, 0.25f);
        t += gap;
        // Each gap is 86% of the one before until the floor takes over: 0.0509 would shrink to
        // 0.0437 and becomes 0.045. The floor stays above the 0.03 s length of a tick, so ticks
        // never run into one another.
        gap = std::max(0.045, gap * 0.86);
    }
    // A band of noise that rises beneath the ticks for the whole spin. Its hold of 0.95 s ends
    // just before the closing bell at 0.98 s.
    s.mix(synth::noise(noiseBurst(Kind::BandPass, 350.0, 1600.0, 1.2, 1.2, SynthEnvelope(0.8, 1.0, 1.0, 0.1), 61, 0.95)), 0.0, 0.7f);
    s.mix(synth::fmBell(noteHz(84), 0.3, 2.0, 1.0, 0.1), 0.98, 0.5f);
    return SoundRecipes::finishEffect(s, 0.42f, 0.12f, 0.3, 0.12);
}

SoundBuffer reward()
{
    SoundBuffer s;
    const double notes[] = {72, 76, 79};
    // A C major arpeggio in which a bell and a soft bar share each note and start: the bell gives
    // the shine, the bar the body.
    for (int i = 0; i < 3; ++i) {
        s.mix(synth::fmBell(noteHz(notes[i]), 0.6, 2.0, 1.2, 0.25), 0.1 * i, 0.6f);
        s.mix(synth::struck(noteHz(notes[i]), 0.5, 0.004, softBar()), 0.1 * i, 0.5f);
    }
    // The final chord swells and holds, crowned by a sparkle.
    const double chord[] = {72, 76, 79, 84};
    // The chord enters at 0.32 s, close to where a fourth arpeggio note would fall (0.3 s), so it
    // sounds like the arrival of the run.
    for (double n : chord) {
        SynthTone pad;
        pad.wave = Wave::Warm;
        pad.hz = noteHz(n);
        pad.seconds = 1.3;
        pad.held = 0.7;
        pad.envelope = SynthEnvelope(0.05, 0.3, 0.6, 0.18);
        pad.vibratoHz = 5.0;
        pad.vibratoCents = 6.0;
        SoundBuffer v = synth::tone(pad);
        // Only the pad voice is filtered. Filtering s here would also dull the bells already mixed
        // in, and would do so again on each pass of the loop.
        synth::lowPass(v, 2600.0);
        s.mix(v, 0.32, 0.22f);
    }
    s.mix(synth::fmBell(noteHz(84), 1.2, 3.5, 1.5, 0.45), 0.32, 0.6f);
    const double sparkle[] = {96, 100, 103, 108, 103, 100};
    for (int i = 0; i < 6; ++i) {
        // Struck from 0.4 to 0.75 s, over the held chord. The single short partial keeps these
        // high notes to brief points of light.
        s.mix(synth::struck(noteHz(sparkle[i]), 0.3, 0.002, {{1.0, 1.0, 0.08}}), 0.4 + 0.07 * i, 0.18f);
    }
    return SoundRecipes::finishEffect(s, 0.48f, 0.3f, 0.55, 0.3);
}

SoundBuffer login()
{
    SoundBuffer s;
    // The upper partials sit slightly off whole multiples (3.01 and 4.17), which gives a gentle
    // shimmer. The two strikes below are a fifth apart, 79 to 86, and overlap.
    const std::vector<SynthPartial> chime = {{1.0, 1.0, 0.35}, {2.0, 0.3, 0.2}, {3.01, 0.12, 0.12}, {4.17, 0.06, 0.08}};
    s.mix(synth::struck(noteHz(79), 0.5, 0.003, chime), 0.0);
    s.mix(synth::struck(noteHz(86), 0.6, 0.003, chime), 0.12);
    return SoundRecipes::finishEffect(s, 0.42f, 0.22f, 0.45, 0.2);
}

SoundBuffer refresh()
{
    SoundBuffer s;
    SynthTone swirl = sweepTone(Wave::Triangle, 300.0, 1250.0, 0.45, 0.5, SynthEnvelope(0.06, 0.5, 0.7, 0.05));
    // The hold ends at 0.42 s, just before the rise completes at 0.45 s, and the bell at 0.44 s
    // marks the top of the sweep.
    swirl.held = 0.42;
    swirl.vibratoHz = 13.0;
    swirl.vibratoCents = 70.0;
    SoundBuffer v = synth::tone(swirl);
    // Applied to the swirl before mixing, so the noise, whose band climbs to 4500 Hz, keeps its
    // brightness.
    synth::lowPass(v, 3500.0);
    s.mix(v, 0.0, 0.7f);
    s.mix(synth::noise(noiseBurst(Kind::BandPass, 700.0, 4500.0, 1.5, 0.5, SynthEnvelope(0.12, 0.3, 0.6, 0.05), 9, 0.4)), 0.0, 0.8f);
    s.mix(synth::fmBell(noteHz(96), 0.3, 3.5, 1.0, 0.1), 0.44, 0.35f);
    return SoundRecipes::finishEffect(s, 0.4f, 0.15f, 0.35, 0.2);
}

SoundBuffer flash()
{
    SoundBuffer s;
    // One seeded generator feeds every glint with three draws in a fixed order: pitch, start,
    // vibrato. Adding, dropping or reordering a draw changes all the values after it, and so the
    // whole effect.
    SynthNoise seeds(10);
    for (int k = 0; k < 14; ++k) {
        double from = 1800.0 + 3200.0 * seeds.unit();
        double start = 0.35 * seeds.unit();
        // Each glint climbs towards an octave above its start. A draw of 0.5 gives 3400 Hz rising
        // to 6800 Hz over 0.6 s.
        SynthTone glint = sweepTone(Wave::Sine, from, from * 2.0, 0.6, 0.7, SynthEnvelope(0.08, 0.2, 0.3, 0.1));
        glint.held = 0.45;
        glint.vibratoHz = 7.0 + 6.0 * seeds.unit();
        glint.vibratoCents = 25.0;
        s.mix(synth::tone(glint), start, 0.12f);
    }
    s.mix(synth::noise(noiseBurst(Kind::BandPass, 2500.0, 7000.0, 0.9, 0.9, SynthEnvelope(0.15, 0.2, 0.4, 0.08), 10, 0.45)), 0.0, 0.3f);
    return SoundRecipes::finishEffect(s, 0.38f, 0.35f, 0.6, 0.35);
}

SoundBuffer selectTurn()
{
    SoundBuffer s;
    s.mix(synth::tone(sweepTone(Wave::Triangle, 520.0, 780.0, 0.04, 0.12, SynthEnvelope::percussive(0.002, 0.04))), 0.0);
    // The second note starts on the 780 Hz where the first one stopped rising, so the two join
    // into one gesture of an octave, 520 to 1040 Hz. It enters at 0.075 s while the first still
    // sounds.
    s.mix(synth::tone(sweepTone(Wave::Triangle, 780.0, 1040.0, 0.04, 0.16, SynthEnvelope::percussive(0.002, 0.05))), 0.075);
    synth::lowPass(s, 4000.0);
    return SoundRecipes::finishEffect(s, 0.38f, 0.1f, 0.25, 0.1);
}

SoundBuffer selectType()
{
    SoundBuffer s;
    const double notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) {
        // The notes are 0.065 s apart but up to 0.3 s long, so they pile up into a C major chord.
        s.mix(synth::struck(noteHz(notes[i]), 0.3, 0.002, marimba()), 0.065 * i);
    }
    return SoundRecipes::finishEffect(s, 0.4f, 0.12f, 0.3, 0.12);
}

SoundBuffer newScore()
{
    SoundBuffer s;
    const double run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        SynthTone horn;
        horn.wave = Wave::SoftSquare;
        horn.hz = noteHz(run[i]);
        horn.seconds = 0.2;
        horn.held = 0.08;
        horn.envelope = SynthEnvelope(0.012, 0.1, 0.7, 0.04);
        SoundBuffer v = synth::tone(horn);
        synth::lowPass(v, 2200.0);
        // The horns start at 0, 0.09, 0.18 and 0.27 s. The chord below enters at 0.36 s, exactly
        // the next step, so the 0.09 here and the 0.36 there must change together.
        s.mix(v, 0.09 * i, 0.45f);
        // A quiet bell an octave (12 semitones) above doubles each horn and brings back some of
        // the brightness its low-pass removes.
        s.mix(synth::fmBell(noteHz(run[i] + 12), 0.4, 2.0, 1.0, 0.15), 0.09 * i, 0.25f);
    }
    const double chord[] = {72, 76, 79, 84};
    for (double n : chord) {
        SynthTone horn;
        horn.wave = Wave::SoftSquare;
        horn.hz = noteHz(n);
        horn.seconds = 1.25;
        horn.held = 0.7;
        horn.envelope = SynthEnvelope(0.02, 0.3, 0.6, 0.2);
        horn.vibratoHz = 5.5;
        horn.vibratoCents = 10.0;
        SoundBuffer v = synth::tone(horn);
        synth::lowPass(v, 2400.0);
        s.mix(v, 0.36, 0.25f);
    }
    s.mix(synth::fmBell(noteHz(96), 1.0, 3.5, 1.4, 0.35), 0.36, 0.35f);
    const double sparkle[] = {100, 103, 108, 103, 107, 112};
    for (int i = 0; i < 6; ++i) {
        // The sparkle runs from 0.42 to 0.82 s, starting just after the chord so that it does not
        // blur the attack.
        s.mix(synth::struck(noteHz(sparkle[i]), 0.25, 0.002, {{1.0, 1.0, 0.06}}), 0.42 + 0.08 * i, 0.12f);
    }
    return SoundRecipes::finishEffect(s, 0.48f, 0.28f, 0.5, 0.25);
}

SoundBuffer oops()
{
    SoundBuffer s;
    // "Uh" then "oh": a scoop up into each syllable, the second a minor third lower and sagging.
    auto syllable = [](double fromHz, double hz, double endHz, double seconds) {
        SynthTone t;
        t.wave = Wave::SoftSquare;
        t.hz = fromHz;
        t.endHz = hz;
        t.sweep = 0.04;
        t.seconds = seconds;
        // Leaves the last 0.08 s for the 0.03 s release, so the syllable dies out before its
        // buffer ends: 0.18 s holds for 0.1 s and 0.36 s for 0.28 s.
        t.held = seconds - 0.08;
        t.envelope = SynthEnvelope(0.02, 0.2, 0.7, 0.03);
        t.vibratoHz = 6.0;
        t.vibratoCents = 18.0;
        SoundBuffer v = synth::tone(t);
        if (endHz > 0.0) {
            SynthTone sag = t;
            sag.hz = hz;
            sag.endHz = endHz;
            sag.sweep = seconds;
            v = synth::tone(sag);
        }
        // A formant around an "o" vowel gives it a voice.
        SoundBuffer voiced = v;
        // The filter remembers earlier samples, so each syllable gets a new one and feeds it in
        // order. It reads from v and writes to the copy, because the unfiltered sample is needed
        // again for the 0.3 share of dry sound.
        SynthFilter formant(Kind::BandPass, 700.0, 1.4);
        for (std::size_t i = 0; i < voiced.size(); ++i) {
            voiced[i] = formant.process(v[i]) * 1.5f + 0.3f * v[i];
        }
        synth::lowPass(voiced, 2500.0);
        return voiced;
    };
    s.mix(syllable(noteHz(65), noteHz(67), 0.0, 0.18), 0.0);
    // Starts at 0.21 s, 0.03 s after the first syllable's 0.18 s are over; that short gap keeps
    // the two apart.
    s.mix(syllable(noteHz(62), noteHz(64), noteHz(62.6), 0.36), 0.21);
    return SoundRecipes::finishEffect(s, 0.42f, 0.12f, 0.3, 0.15);
}

SoundBuffer loseBlock()
{
    SoundBuffer s;
    s.mix(synth::tone(sweepTone(Wave::Triangle, 540.0, 290.0, 0.26, 0.3, SynthEnvelope(0.01, 0.12, 0.0, 0.05))), 0.0);
    // An octave below the triangle at both ends of the fall (270 to 145 Hz against 540 to 290 Hz).
    // The same sweep time and envelope keep the pair locked together; change them in both lines.
    s.mix(synth::tone(sweepTone(Wave::Sine, 270.0, 145.0, 0.26, 0.3, SynthEnvelope(0.01, 0.12, 0.0, 0.05))), 0.0, 0.4f);
    synth::lowPass(s, 3000.0);
    return SoundRecipes::finishEffect(s, 0.38f, 0.08f, 0.2, 0.08);
}

SoundBuffer timeOver()
{
    SoundBuffer s;
    const double phrase[] = {76, 72, 69, 65};
    for (int i = 0; i < 4; ++i) {
        // The last note is longer so that the phrase comes to rest. The others last 0.4 s at steps
        // of 0.18 s, so each rings under the next.
        double len = i == 3 ? 0.75 : 0.4;
        SoundBuffer note = synth::struck(noteHz(phrase[i]), len, 0.006, softBar());
        // A slow tremolo, like a vibraphone's fan.
        for (std::size_t k = 0; k < note.size(); ++k) {
            double t = static_cast<double>(k) / SoundBuffer::kRate;
            // The factor moves between 1 and 0.85 at 4.5 Hz. It is 1 at the strike, so the attack
            // keeps its full level, and first reaches 0.85 after 0.111 s. The phase starts afresh
            // for each note.
            note[k] *= static_cast<float>(1.0 - 0.15 * (0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * 4.5 * t)));
        }
        s.mix(note, 0.18 * i);
    }
    return SoundRecipes::finishEffect(s, 0.4f, 0.2f, 0.45, 0.18);
}

SoundBuffer bombBig()
{
    SoundBuffer s;
    // Three layers from one instant: noise whose filter closes from 1200 to 140 Hz, a deep falling
    // sine for weight, and a short higher sine for the punch at the front.
    s.mix(synth::noise(noiseBurst(Kind::LowPass, 1200.0, 140.0, 0.9, 0.9, SynthEnvelope::percussive(0.004, 0.22), 17)), 0.0, 1.6f);
    s.mix(synth::tone(sweepTone(Wave::Sine, 90.0, 42.0, 0.35, 0.9, SynthEnvelope::percussive(0.005, 0.28))), 0.0, 0.9f);
    s.mix(synth::tone(sweepTone(Wave::Sine, 170.0, 70.0, 0.05, 0.15, SynthEnvelope::percussive(0.002, 0.04))), 0.0, 0.5f);
    // The saturation depends on level, so the gains above set the amount of distortion as well as
    // the balance. It must come before the low-pass, which then tames the overtones it adds, and
    // before finishEffect, which changes the level.
    synth::saturate(s, 1.4f);
    synth::lowPass(s, 1800.0, true);
    return SoundRecipes::finishEffect(s, 0.55f, 0.18f, 0.5, 0.3);
}

SoundBuffer bombClear()
{
    SoundBuffer s;
    // The pitch falls to a fifth, 950 to 190 Hz, in 0.035 s; such a fast drop reads as a pop, not
    // as a melody.
    s.mix(synth::tone(sweepTone(Wave::Sine, 950.0, 190.0, 0.035, 0.1, SynthEnvelope::percussive(0.001, 0.028))), 0.0);
    s.mix(synth::noise(noiseBurst(Kind::BandPass, 2200.0, 0.0, 1.0, 0.03, SynthEnvelope::percussive(0.0006, 0.008), 18)), 0.0, 0.4f);
    return SoundRecipes::finishEffect(s, 0.42f, 0.08f, 0.2, 0.06);
}

SoundBuffer getCoins()
{
    SoundBuffer s;
    s.mix(synth::fmBell(noteHz(83), 0.25, 2.0, 1.2, 0.09), 0.0, 0.8f);
    // A fourth above the first coin, longer and at full gain, so the ear takes it as the goal.
    s.mix(synth::fmBell(noteHz(88), 0.45, 2.0, 1.2, 0.2), 0.075);
    return SoundRecipes::finishEffect(s, 0.4f, 0.15f, 0.35, 0.15);
}

SoundBuffer buyItem()
{
    SoundBuffer s;
    s.mix(synth::pluck(noteHz(69), 0.12, 0.5, 0.05, 20), 0.0, 0.7f);
    const double chord[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) {
        // Starts at 0.08, 0.105 and 0.13 s: after the pluck, and spread like a quick strum.
        s.mix(synth::fmBell(noteHz(chord[i]), 0.5, 2.0, 1.1, 0.2), 0.08 + 0.025 * i, 0.45f);
    }
    return SoundRecipes::finishEffect(s, 0.42f, 0.18f, 0.35, 0.18);
}

SoundBuffer flower()
{
    SoundBuffer s;
    // Coins raining up a pentatonic scale, then a glitter that fades out.
    const int scale[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 11; ++i) {
        // Integer division picks the octave and the remainder the scale step: i = 4 gives 81, i =
        // 5 gives 84, and i = 10 ends on 96, two octaves above the start.
        double note = 72 + 12 * (i / 5) + scale[i % 5];
        s.mix(synth::struck(noteHz(note), 0.5, 0.002, glass()), 0.075 * i, 0.5f);
    }
    SynthNoise seeds(21);
    for (int k = 0; k < 16; ++k) {
        // The pitch is not rounded to a semitone, so the glitter floats free of the scale. A draw
        // of 0.5 gives note 102. The start time below is the second draw, in a statement of its
        // own, which fixes the order.
        double note = 96 + 12 * seeds.unit();
        s.mix(synth::struck(noteHz(note), 0.2, 0.002, {{1.0, 1.0, 0.05}}), 0.3 + 0.9 * seeds.unit(), 0.12f);
    }
    s.mix(synth::noise(noiseBurst(Kind::HighPass, 6000.0, 0.0, 0.7, 1.3, SynthEnvelope(0.3, 0.4, 0.3, 0.2), 21, 0.8)), 0.0, 0.05f);
    return SoundRecipes::finishEffect(s, 0.42f, 0.3f, 0.55, 0.35);
}

SoundBuffer skinUiOn()
{
    SoundBuffer s;
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (int i = 0; i < 8; ++i) {
        // Eight plucks from note 72 to 88, the last at 0.245 s. Each lasts 0.35 s, so all are
        // sounding by the end of the run. Each has its own seed, so their noise is not shared.
        s.mix(synth::pluck(noteHz(72 + scale[i]), 0.35, 0.55, 0.18, 30u + static_cast<std::uint32_t>(i)), 0.035 * i, 0.6f);
    }
    return SoundRecipes::finishEffect(s, 0.4f, 0.22f, 0.45, 0.2);
}

SoundBuffer overUi()
{
    SoundBuffer s;
    // A warm F major chord with an added ninth that swells in and settles.
    const double chord[] = {53, 60, 65, 69, 72, 79};
    for (double n : chord) {
        SynthTone pad;
        pad.wave = Wave::Warm;
        pad.hz = noteHz(n);
        pad.seconds = 1.5;
        pad.held = 0.9;
        pad.envelope = SynthEnvelope(0.35, 1.0, 0.85, 0.2);
        // The rate grows with the note, from 5.59 Hz for 53 to 6.37 Hz for 79, so the voices drift
        // against each other instead of wobbling as one.
        pad.vibratoHz = 4.0 + 0.3 * n / 10.0;
        pad.vibratoCents = 5.0;
        SoundBuffer v = synth::tone(pad);
        synth::lowPass(v, 1600.0, true);
        s.mix(v, 0.0, 0.2f);
    }
    // The two bells enter while the pad is still swelling or has just peaked, at 0.3 and 0.45 s,
    // and stay quiet enough to colour it.
    s.mix(synth::fmBell(noteHz(84), 1.0, 3.5, 1.0, 0.35), 0.3, 0.3f);
    s.mix(synth::fmBell(noteHz(88), 0.9, 3.5, 1.0, 0.3), 0.45, 0.25f);
    return SoundRecipes::finishEffect(s, 0.4f, 0.25f, 0.55, 0.3);
}

SoundBuffer whoosh(bool up)
{
    SoundBuffer s;
    const double low = 450.0;
    const double high = 3200.0;
    // Rising, the sound swells for 0.18 s and is loudest near its end; falling, it peaks after
    // 0.04 s and then recedes. Both fit within the 0.2 s hold used by the two voices.
    SynthEnvelope shape = up ? SynthEnvelope(0.18, 0.2, 1.0, 0.03) : SynthEnvelope(0.04, 0.12, 0.5, 0.05);
    s.mix(synth::noise(noiseBurst(Kind::BandPass, up ? low : high, up ? high : low, 1.4, 0.34, shape, up ? 24 : 25, 0.2)), 0.0);
    // The lambda runs on the spot; it is there only to set the hold, which sweepTone does not
    // take.
    s.mix(synth::tone([&] {
              SynthTone t = sweepTone(Wave::Sine, up ? 320.0 : 640.0, up ? 640.0 : 320.0, 0.25, 0.34, shape);
              t.held = 0.2;
              return t;
          }()),
          0.0, 0.12f);
    return SoundRecipes::finishEffect(s, 0.34f, 0.1f, 0.3, 0.1);
}

// These wrappers fix the direction, so that both whooshes can stand in the table as recipes
// without arguments.
SoundBuffer whooshUp() { return whoosh(true); }
SoundBuffer whooshDown() { return whoosh(false); }

SoundBuffer blockBoing()
{
    SoundBuffer s;
    // A spring: a quick rise to the note, then a wobble that dies away.
    SynthTone boing = sweepTone(Wave::Triangle, 250.0, 392.0, 0.035, 0.45, SynthEnvelope::percussive(0.004, 0.1));
    boing.vibratoHz = 11.0;
    boing.vibratoCents = 140.0;
    boing.vibratoDecay = 0.12;
    SoundBuffer v = synth::tone(boing);
    synth::lowPass(v, 2500.0);
    s.mix(v, 0.0);
    // Copied after the vibrato is set, so this upper octave wobbles in step with the spring. Both
    // ends of the glide must be doubled, 500 to 784 Hz, or the octave would not hold.
    SynthTone body = boing;
    body.wave = Wave::Sine;
    body.hz *= 2.0;
    body.endHz *= 2.0;
    s.mix(synth::tone(body), 0.0, 0.25f);
    return SoundRecipes::finishEffect(s, 0.42f, 0.08f, 0.25, 0.08);
}

} // namespace

// The common last stage of the recipes. The sound is taken by value and returned, and a wet of 0
// skips the reverb, leaving room and tail unused.
SoundBuffer SoundRecipes::finishEffect(SoundBuffer sound, float peak, float wet, double room, double tail)
{
    if (wet > 0.0f) {
        sound = SynthReverb::applyMono(sound, room, 0.5, wet, tail);
    }
    // The level is set after the reverb, so the peak includes the room. The fades then follow, as
    // they need the real ends of the sound.
    sound.normalize(peak);
    sound.fadeIn(kFadeInMs);
    sound.fadeOut(kFadeOutMs);
    // The silence must come last. If it were added first, the 2 ms fade-in would be spent wholly
    // inside the 3 ms of silence, and 3 of the 15 ms of fade-out would be lost in the same way.
    sound.padFront(kLeadMs);
    sound.padBack(kLeadMs);
    return sound;
}

// Pairs file names with recipes and is the only way to reach the recipes from outside. It holds
// functions, not sounds, so nothing is rendered until a caller runs an entry. Some names are spelt
// differently from their recipe, such as luckpin.mp3 and luckySpin, so search by the pair.
const std::vector<SoundRecipes::Effect>& SoundRecipes::effects()
{
    static const std::vector<Effect> all = {
        {"uibutton.mp3", uiButton},
        {"uiclose.mp3", uiClose},
        {"theme_on.mp3", themeOn},
        {"tapblock.mp3", tapBlock},
        {"putbolok.mp3", putBlock},
        {"luckpin.mp3", luckySpin},
        {"reward.mp3", reward},
        {"login.mp3", login},
        {"refresh.mp3", refresh},
        {"flash.mp3", flash},
        {"selectturn.mp3", selectTurn},
        {"selecttype.mp3", selectType},
        {"newscore.mp3", newScore},
        {"opps.mp3", oops},
        {"loseblock.mp3", loseBlock},
        {"timeover.mp3", timeOver},
        {"bomb_big.mp3", bombBig},
        {"bomb_clear.mp3", bombClear},
        {"getcoins.mp3", getCoins},
        {"buyitem.mp3", buyItem},
        {"flower.mp3", flower},
        {"skinUIon.mp3", skinUiOn},
        {"overUI.mp3", overUi},
        {"pauseUIon.mp3", whooshUp},
        {"pauseUIoff.mp3", whooshDown},
        {"blockboin.mp3", blockBoing},
    };
    return all;
}

} // namespace contentgen

#pragma once

#include "SoundBuffer.hpp"
#include "SynthNoiseBurst.hpp"
#include "SynthPartial.hpp"
#include "SynthTone.hpp"

#include <cstdint>
#include <vector>

// The voices of the synthesiser: each call renders one note or noise burst into a new buffer.
// Every voice ends with a short fade, so it can be cut anywhere and mixed without a click.
namespace contentgen::synth {

// The frequency of a MIDI note number (69 is A4, 440 Hz; fractions are fine).
double noteHz(double midi);

// One oscillator note.
SoundBuffer tone(const SynthTone& t);

// A struck or plucked bar, bell or tine as a sum of decaying partials. `bend` semitones at the
// strike glide to the true pitch over `bendTime` seconds (a "juicy" or "bouncy" onset).
SoundBuffer struck(double hz, double seconds, double attack, const std::vector<SynthPartial>& partials,
                   double bend = 0.0, double bendTime = 0.0);

// A two-operator FM bell: a sine carrier whose phase is moved by a modulator at `ratio` times
// its frequency; the brightness (`index`) fades faster than the loudness (time constant `decay`).
SoundBuffer fmBell(double hz, double seconds, double ratio, double index, double decay);

// A plucked string (Karplus-Strong with a fractional delay, so it is in tune). `brightness`
// from 0 (dull) to 1 (bright); `decay` is the time constant (s) of the fundamental.
SoundBuffer pluck(double hz, double seconds, double brightness, double decay, std::uint32_t seed);

// A burst of filtered noise.
SoundBuffer noise(const SynthNoiseBurst& n);

// Runs `sound` through a low-pass filter at `hz` (a second-order one, twice for `steep`).
void lowPass(SoundBuffer& sound, double hz, bool steep = false);
// Gentle saturation: rounds off peaks above about `drive`^-1 without hard corners.
void saturate(SoundBuffer& sound, float drive);

} // namespace contentgen::synth

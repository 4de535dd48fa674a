#pragma once

#include "SynthEnvelope.hpp"

namespace contentgen {

// One oscillator note with an optional pitch sweep and vibrato: the settings that
// synth::tone() renders. A plain record, copied freely.
struct SynthTone {
    // Oscillator shapes, from purest to richest. SoftSquare is a sine pushed through a soft
    // clipper, Warm a band-limited sawtooth of a few harmonics (for pads).
    enum class Wave { Sine, Triangle, SoftSquare, Warm };

    Wave wave = Wave::Sine;
    double hz = 440.0;
    // The pitch the sweep ends on (0: no sweep); the glide is even in musical pitch.
    double endHz = 0.0;
    // Seconds the sweep takes (0: the whole note).
    double sweep = 0.0;
    // Length of the rendered buffer in seconds.
    double seconds = 0.3;
    // When the envelope is released, in seconds (0: never; a percussive envelope decays anyway).
    double held = 0.0;
    SynthEnvelope envelope = SynthEnvelope::percussive(0.004, 0.1);
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    // Time constant (s) with which the vibrato dies away (0: it never does).
    double vibratoDecay = 0.0;
};

} // namespace contentgen

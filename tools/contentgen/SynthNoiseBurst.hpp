#pragma once

#include "SynthEnvelope.hpp"
#include "SynthFilter.hpp"

#include <cstdint>

namespace contentgen {

// Filtered noise whose filter frequency glides from `hz` to `endHz` (0: stays): the settings
// that synth::noise() renders. A plain record, copied freely.
struct SynthNoiseBurst {
    double seconds = 0.2;
    // When the envelope is released, in seconds (0: never).
    double held = 0.0;
    SynthEnvelope envelope = SynthEnvelope::percussive(0.002, 0.05);
    SynthFilter::Kind kind = SynthFilter::Kind::BandPass;
    double hz = 2000.0;
    double endHz = 0.0;
    double q = 0.7071;
    std::uint32_t seed = 1;
};

} // namespace contentgen

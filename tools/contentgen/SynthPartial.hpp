#pragma once

namespace contentgen {

// One sine component of a struck sound (synth::struck()): its frequency as a ratio of the
// note's, its gain and the time constant (s) of its decay.
struct SynthPartial {
    double ratio;
    double gain;
    double decay;
};

} // namespace contentgen

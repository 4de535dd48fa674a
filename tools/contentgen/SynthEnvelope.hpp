#pragma once

#include <cstddef>
#include <vector>

namespace contentgen {

// An attack-decay-sustain-release gain curve. The attack rises along a half cosine (no corner
// at its start), decay and release fall exponentially with the given time constants, so that
// every voice swells and dies away smoothly.
class SynthEnvelope {
public:
    // attack: seconds to full level; decay: time constant (s) of the fall to `sustain`;
    // sustain: level held until the note is released (0 to 1); release: time constant (s) of
    // the fall after the release.
    SynthEnvelope(double attack, double decay, double sustain, double release);
    // A struck or plucked note: a short attack, then a free exponential fall (no sustain).
    static SynthEnvelope percussive(double attack, double decay);

    // The gains of the first `count` samples (at the generator's rate) of a note released
    // `held` seconds in. The decay and release are running products, not an exponential per
    // sample: the voices ask for millions of these.
    std::vector<float> render(std::size_t count, double held) const;

private:
    double levelBeforeRelease(double t) const;

    double m_attack;
    double m_decay;
    double m_sustain;
    double m_release;
};

} // namespace contentgen

/*
 * Turns four envelope settings into one gain per sample. The constructor bounds the settings, and
 * render() walks the samples once: levelBeforeRelease() supplies the attack, running products the
 * decay and release.
 */
#include "SynthEnvelope.hpp"

#include "SoundBuffer.hpp"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Decay and release are divisors later, so they stay above zero; a zero attack is allowed because
// `t < m_attack` then skips its division.
SynthEnvelope::SynthEnvelope(double attack, double decay, double sustain, double release)
    : m_attack(std::max(attack, 0.0)), m_decay(std::max(decay, 1e-4)),
      m_sustain(std::clamp(sustain, 0.0, 1.0)), m_release(std::max(release, 1e-4))
{
}

SynthEnvelope SynthEnvelope::percussive(double attack, double decay) { return SynthEnvelope(attack, decay, 0.0, decay); }

double SynthEnvelope::levelBeforeRelease(double t) const
{
    if (t < 0.0) {
        return 0.0;
    }
    if (t < m_attack) {
        return 0.5 - 0.5 * std::cos(kPi * t / m_attack);
    }
    return m_sustain + (1.0 - m_sustain) * std::exp(-(t - m_attack) / m_decay);
}

std::vector<float> SynthEnvelope::render(std::size_t count, double held) const
{
    std::vector<float> gains(count);
    const double rate = SoundBuffer::kRate;
    // Cut to whole samples: at 44.1 kHz an attack of 0.002 s is 88.2 samples, so sample 88 is the
    // first at full level.
    const std::size_t attackEnd = static_cast<std::size_t>(m_attack * rate);
    // Compared as doubles before the cast, so a huge `held` just means no release.
    const std::size_t releaseAt = held * rate < static_cast<double>(count) ? static_cast<std::size_t>(held * rate) : count;
    const double decayStep = std::exp(-1.0 / (m_decay * rate));
    const double releaseStep = std::exp(-1.0 / (m_release * rate));
    double fall = 1.0;     // exp(-(t - attack) / decay)
    double level = 0.0;
    double released = 1.0; // exp(-(t - held) / release)
    double heldLevel = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i < releaseAt) {
            if (i < attackEnd) {
                level = levelBeforeRelease(static_cast<double>(i) / rate);
            } else {
                level = m_sustain + (1.0 - m_sustain) * fall;
                fall *= decayStep;
            }
            // The release falls from the last level reached, so a note let go during its attack
            // does not jump.
            heldLevel = level;
        } else {
            level = heldLevel * released;
            released *= releaseStep;
        }
        gains[i] = static_cast<float>(level);
    }
    return gains;
}

} // namespace contentgen

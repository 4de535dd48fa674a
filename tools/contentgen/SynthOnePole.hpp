#pragma once

namespace contentgen {

// A one-pole low-pass filter: the gentlest way to take the edge off a sound, and the damping
// inside the reverb's feedback loops.
class SynthOnePole {
public:
    // A filter with its corner at `hz`.
    explicit SynthOnePole(double hz);
    // Filters one sample.
    float process(float x)
    {
        m_state += m_coefficient * (x - m_state);
        return static_cast<float>(m_state);
    }

private:
    double m_coefficient;
    double m_state = 0.0;
};

} // namespace contentgen

#pragma once

namespace contentgen {

// A second-order IIR filter (the usual audio-cookbook biquads). Its coefficients can be
// changed between samples without resetting the state, which is how sweeps are made.
class SynthFilter {
public:
    // The response shape.
    enum class Kind { LowPass, HighPass, BandPass };

    // A filter of `kind` at `hz` with resonance `q` (0.707 is flat).
    SynthFilter(Kind kind, double hz, double q = 0.7071);
    // Moves the corner or centre frequency (clamped below the Nyquist frequency).
    void setFrequency(double hz);
    // Filters one sample.
    float process(float x);

private:
    void update();

    Kind m_kind;
    double m_hz;
    double m_q;
    double m_b0 = 1.0, m_b1 = 0.0, m_b2 = 0.0, m_a1 = 0.0, m_a2 = 0.0;
    double m_x1 = 0.0, m_x2 = 0.0, m_y1 = 0.0, m_y2 = 0.0;
};

} // namespace contentgen

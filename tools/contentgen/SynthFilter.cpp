/*
 * Works out biquad coefficients for a response shape and runs samples through them. update()
 * rewrites only the coefficients, so process() carries its history across a frequency change.
 */
#include "SynthFilter.hpp"

#include "SoundBuffer.hpp"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

SynthFilter::SynthFilter(Kind kind, double hz, double q) : m_kind(kind), m_hz(hz), m_q(std::max(q, 0.05))
{
    update();
}

void SynthFilter::setFrequency(double hz)
{
    m_hz = hz;
    update();
}

void SynthFilter::update()
{
    // The upper bound keeps w within 0.9 pi, so its sine and alpha stay positive and the feedback
    // stays stable.
    const double hz = std::clamp(m_hz, 10.0, 0.45 * SoundBuffer::kRate);
    const double w = 2.0 * kPi * hz / SoundBuffer::kRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * m_q);
    const double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (m_kind) {
    case Kind::LowPass:
        b0 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        b2 = b0;
        break;
    case Kind::HighPass:
        b0 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        b2 = b0;
        break;
    case Kind::BandPass:
        // Unit gain at the centre, so sweeping the centre does not change the loudness.
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // Dividing by a0 makes the current output's own factor 1, so process() can leave it out.
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = -2.0 * cw / a0;
    m_a2 = (1.0 - alpha) / a0;
}

float SynthFilter::process(float x)
{
    double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    // Older values move first; the other way round both slots would hold the newest sample.
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

} // namespace contentgen

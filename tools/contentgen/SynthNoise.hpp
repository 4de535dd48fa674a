#pragma once

#include <cstdint>
#include <random>

namespace contentgen {

// White noise from a seeded Mersenne Twister. The floats are made from the generator's raw
// 32-bit outputs (whose sequence the standard fixes), not through a distribution, so the same
// seed gives the same samples with every standard library.
class SynthNoise {
public:
    // A source whose sequence depends only on `seed`.
    explicit SynthNoise(std::uint32_t seed) : m_engine(seed) {}
    // The next sample, uniform in [-1, 1).
    float next() { return static_cast<float>(unit() * 2.0 - 1.0); }
    // The next number, uniform in [0, 1).
    double unit() { return static_cast<double>(m_engine() >> 8) * (1.0 / 16777216.0); }

private:
    std::mt19937 m_engine;
};

} // namespace contentgen

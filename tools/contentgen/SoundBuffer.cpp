/*
 * Keeps the samples in one vector that the methods edit in place, first rounding times in seconds
 * or milliseconds to whole samples at kRate. Mixing sums without clipping, so levels can pass full
 * scale until normalize rescales them from the measured peak. Growing the buffer after fadeOut
 * leaves that fade short of the new end.
 */
#include "SoundBuffer.hpp"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

SoundBuffer::SoundBuffer(std::size_t frames) : m_samples(frames, 0.0f) {}

SoundBuffer SoundBuffer::ofSeconds(double seconds)
{
    double frames = std::round(std::max(0.0, seconds) * kRate);
    return SoundBuffer(static_cast<std::size_t>(frames));
}

void SoundBuffer::mix(const SoundBuffer& other, double atSeconds, float gain)
{
    // A negative start counts as 0; 0.5 s gives offset 22050.
    std::size_t offset = static_cast<std::size_t>(std::lround(std::max(0.0, atSeconds) * kRate));
    if (offset + other.size() > m_samples.size()) {
        m_samples.resize(offset + other.size(), 0.0f);
    }
    for (std::size_t i = 0; i < other.size(); ++i) {
        m_samples[offset + i] += other.m_samples[i] * gain;
    }
}

void SoundBuffer::mixWrapped(const SoundBuffer& other, std::size_t offset, float gain)
{
    const std::size_t n = m_samples.size();
    if (n == 0) {
        return;
    }
    // With 100 samples, offset 250 starts at 50; an `other` longer than the buffer laps it and
    // adds onto itself.
    std::size_t at = offset % n;
    for (std::size_t i = 0; i < other.size(); ++i) {
        m_samples[at] += other.m_samples[i] * gain;
        if (++at == n) {
            at = 0;
        }
    }
}

void SoundBuffer::scale(float gain)
{
    for (float& s : m_samples) {
        s *= gain;
    }
}

float SoundBuffer::peak() const
{
    float p = 0.0f;
    for (float s : m_samples) {
        p = std::max(p, std::fabs(s));
    }
    return p;
}

void SoundBuffer::normalize(float target)
{
    float p = peak();
    // Silence has no peak to divide by.
    if (p > 0.0f) {
        scale(target / p);
    }
}

void SoundBuffer::fadeIn(double ms)
{
    // 10 ms is 441 samples; a longer fade than the buffer is cut to its length, and n = 0 skips
    // the division below.
    std::size_t n = std::min(static_cast<std::size_t>(std::lround(ms * 0.001 * kRate)), m_samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Counting from the outermost sample as 0 keeps the very first sample at zero.
        m_samples[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
    }
}

void SoundBuffer::fadeOut(double ms)
{
    std::size_t n = std::min(static_cast<std::size_t>(std::lround(ms * 0.001 * kRate)), m_samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Here i = 0 is the last sample, so the gain rises going backwards.
        m_samples[m_samples.size() - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / n));
    }
}

void SoundBuffer::padFront(double ms)
{
    std::size_t n = static_cast<std::size_t>(std::lround(ms * 0.001 * kRate));
    m_samples.insert(m_samples.begin(), n, 0.0f);
}

void SoundBuffer::padBack(double ms)
{
    m_samples.resize(m_samples.size() + static_cast<std::size_t>(std::lround(ms * 0.001 * kRate)), 0.0f);
}

} // namespace contentgen

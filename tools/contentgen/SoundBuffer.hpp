#pragma once

#include <cstddef>
#include <vector>

namespace contentgen {

// A mono run of float samples at the generator's one sample rate, full scale being +-1. Every
// synthesised voice, effect and mix is one of these; the buffer owns its samples.
class SoundBuffer {
public:
    // The sample rate of every sound the generator writes.
    static constexpr int kRate = 44100;

    // An empty buffer.
    SoundBuffer() = default;
    // `frames` samples of silence.
    explicit SoundBuffer(std::size_t frames);
    // Silence lasting `seconds` (rounded to the nearest sample, never negative).
    static SoundBuffer ofSeconds(double seconds);

    // Number of samples.
    std::size_t size() const { return m_samples.size(); }
    // Length in seconds.
    double seconds() const { return static_cast<double>(m_samples.size()) / kRate; }
    // Sample access; the index must be below size().
    float& operator[](std::size_t i) { return m_samples[i]; }
    float operator[](std::size_t i) const { return m_samples[i]; }
    // The samples themselves, for encoders and filters.
    float* data() { return m_samples.data(); }
    const float* data() const { return m_samples.data(); }

    // Adds `other` times `gain` starting `atSeconds` in, growing this buffer when `other`
    // runs past its end.
    void mix(const SoundBuffer& other, double atSeconds, float gain = 1.0f);
    // Adds `other` times `gain` starting at sample `offset`, wrapping around the end, so that a
    // note ringing over the end of a loop carries on at its start.
    void mixWrapped(const SoundBuffer& other, std::size_t offset, float gain = 1.0f);
    // Multiplies every sample by `gain`.
    void scale(float gain);
    // Largest absolute sample value (0 when empty).
    float peak() const;
    // Scales the buffer so that its peak is `target` (a silent buffer stays silent).
    void normalize(float target);
    // Raised-cosine fade over the first `ms` milliseconds, so the sound starts at zero.
    void fadeIn(double ms);
    // Raised-cosine fade over the last `ms` milliseconds, so the sound stops at zero.
    void fadeOut(double ms);
    // Lengthens or shortens the buffer to `frames` samples (new samples are silent).
    void resize(std::size_t frames) { m_samples.resize(frames, 0.0f); }
    // Puts `ms` milliseconds of silence in front, so that the start of the sound never lands
    // on the very first decoded samples.
    void padFront(double ms);
    // Appends `ms` milliseconds of silence.
    void padBack(double ms);

private:
    std::vector<float> m_samples;
};

} // namespace contentgen

#include "SynthVoices.hpp"

#include "SynthNoise.hpp"
#include "SynthOnePole.hpp"

#include <algorithm>
#include <cmath>

namespace contentgen::synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kRate = SoundBuffer::kRate;
// Every voice's own fade-out, so that a voice cut short never ends on a step.
constexpr double kVoiceTailMs = 8.0;

// sin(2 pi phase) from a table read between entries: far cheaper than std::sin, and its error
// (below 1e-6) is inaudible. The voices call it tens of millions of times per build.
class SineTable {
public:
    SineTable()
    {
        for (std::size_t i = 0; i <= kSize; ++i) {
            m_table[i] = std::sin(kTwoPi * static_cast<double>(i) / kSize);
        }
    }
    double operator()(double phase) const
    {
        double p = (phase - std::floor(phase)) * kSize;
        std::size_t i = static_cast<std::size_t>(p);
        if (i >= kSize) {
            i = kSize - 1;
        }
        double frac = p - static_cast<double>(i);
        return m_table[i] + (m_table[i + 1] - m_table[i]) * frac;
    }

private:
    static constexpr std::size_t kSize = 4096;
    double m_table[kSize + 1];
};

const SineTable kSineTable;

inline double sine(double phase) { return kSineTable(phase); }

// 2 to the power `x` for the small exponents of vibratos and pitch bends (|x| up to a quarter,
// three semitones): a short series, accurate there to about a millionth, much cheaper than exp2.
inline double smallPow2(double x)
{
    const double y = x * 0.69314718055994531;
    return 1.0 + y * (1.0 + y * (0.5 + y * (1.0 / 6.0 + y * (1.0 / 24.0 + y / 120.0))));
}

void fadeOutTail(SoundBuffer& s)
{
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(kVoiceTailMs * 0.001 * kRate), s.size());
    for (std::size_t i = 0; i < n; ++i) {
        double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n));
        s[s.size() - 1 - i] *= static_cast<float>(g);
    }
}

double waveAt(SynthTone::Wave wave, double phase, double hz)
{
    switch (wave) {
    case SynthTone::Wave::Sine:
        return sine(phase);
    case SynthTone::Wave::Triangle: {
        double p = phase - std::floor(phase);
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    case SynthTone::Wave::SoftSquare:
        return std::tanh(3.0 * sine(phase)) / std::tanh(3.0);
    case SynthTone::Wave::Warm: {
        // Harmonics stay well below the Nyquist frequency, so the pad never aliases.
        int harmonics = std::clamp(static_cast<int>(9000.0 / std::max(hz, 1.0)), 1, 7);
        double sum = 0.0;
        for (int k = 1; k <= harmonics; ++k) {
            sum += sine(phase * k) / k;
        }
        return 0.6 * sum;
    }
    }
    return 0.0;
}

double sweptHz(double from, double to, double sweep, double t)
{
    if (to <= 0.0 || sweep <= 0.0) {
        return from;
    }
    double u = std::min(t / sweep, 1.0);
    return from * std::pow(to / from, u);
}

} // namespace

double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

SoundBuffer tone(const SynthTone& t)
{
    SoundBuffer out = SoundBuffer::ofSeconds(t.seconds);
    const double held = t.held > 0.0 ? t.held : t.seconds + 1.0;
    const std::vector<float> gains = t.envelope.render(out.size(), held);
    // The sweep is even in pitch: the frequency changes by the same factor every sample.
    const double sweepSeconds = t.sweep > 0.0 ? t.sweep : t.seconds;
    const std::size_t sweepSamples = static_cast<std::size_t>(sweepSeconds * kRate);
    const double sweepStep = t.endHz > 0.0 && sweepSamples > 0
                                 ? std::pow(t.endHz / t.hz, 1.0 / static_cast<double>(sweepSamples))
                                 : 1.0;
    // The vibrato moves slowly next to the audio, so its factor is worked out once per block
    // of samples (a third of a millisecond).
    constexpr std::size_t kVibratoBlock = 16;
    const double depthStep =
        t.vibratoDecay > 0.0 ? std::exp(-static_cast<double>(kVibratoBlock) / (t.vibratoDecay * kRate)) : 1.0;
    double depth = t.vibratoCents / 1200.0;
    double vibrato = 1.0;
    double hz = t.hz;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (t.vibratoCents != 0.0 && i % kVibratoBlock == 0) {
            vibrato = smallPow2(depth * sine(t.vibratoHz * static_cast<double>(i) / kRate));
            depth *= depthStep;
        }
        const double f = hz * vibrato;
        out[i] = static_cast<float>(waveAt(t.wave, phase, f)) * gains[i];
        phase += f / kRate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
        }
        if (i < sweepSamples) {
            hz *= sweepStep;
        }
    }
    fadeOutTail(out);
    return out;
}

SoundBuffer struck(double hz, double seconds, double attack, const std::vector<SynthPartial>& partials,
                   double bend, double bendTime)
{
    SoundBuffer out = SoundBuffer::ofSeconds(seconds);
    const std::size_t n = out.size();
    // While the pitch bends, the phase is stepped by hand; after that each partial is a damped
    // rotation (a complex number turned and shrunk a fixed amount per sample), which is exact
    // for a decaying sine and costs a few multiplications.
    const std::size_t bendEnd = bend != 0.0 && bendTime > 0.0 ? std::min(n, static_cast<std::size_t>(10.0 * bendTime * kRate)) : 0;
    std::vector<double> sum(n, 0.0);
    for (const SynthPartial& p : partials) {
        const double f0 = hz * p.ratio;
        if (f0 > 0.45 * kRate) {
            continue;
        }
        const double fall = std::exp(-1.0 / (kRate * std::max(p.decay, 1e-4)));
        double amp = p.gain;
        double phase = 0.0;
        const double bendStep = bendEnd > 0 ? std::exp(-1.0 / (bendTime * kRate)) : 1.0;
        double bendOctaves = bend / 12.0;
        std::size_t i = 0;
        for (; i < bendEnd; ++i) {
            double f = f0 * smallPow2(bendOctaves);
            sum[i] += sine(phase) * amp;
            amp *= fall;
            bendOctaves *= bendStep;
            phase += f / kRate;
            phase -= std::floor(phase);
        }
        const double w = kTwoPi * f0 / kRate;
        const double cw = std::cos(w) * fall;
        const double sw = std::sin(w) * fall;
        double re = amp * std::cos(kTwoPi * phase);
        double im = amp * std::sin(kTwoPi * phase);
        // Below a millionth of its start the partial is inaudible: stop there.
        const double floor2 = 1e-12 * p.gain * p.gain;
        for (; i < n; ++i) {
            sum[i] += im;
            double r = re * cw - im * sw;
            im = re * sw + im * cw;
            re = r;
            if ((i & 1023) == 0 && re * re + im * im < floor2) {
                break;
            }
        }
    }
    const std::size_t attackEnd = std::min(n, static_cast<std::size_t>(attack * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        double rise = i < attackEnd ? 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(attackEnd)) : 1.0;
        out[i] = static_cast<float>(sum[i] * rise);
    }
    fadeOutTail(out);
    return out;
}

SoundBuffer fmBell(double hz, double seconds, double ratio, double index, double decay)
{
    SoundBuffer out = SoundBuffer::ofSeconds(seconds);
    const std::vector<float> gains = SynthEnvelope::percussive(0.002, decay).render(out.size(), seconds + 1.0);
    const double depthStep = std::exp(-1.0 / (0.5 * decay * kRate));
    double depth = index / kTwoPi;  // in cycles of the carrier
    double carrier = 0.0;
    double modulator = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(sine(carrier + depth * sine(modulator))) * gains[i];
        depth *= depthStep;
        carrier += hz / kRate;
        carrier -= std::floor(carrier);
        modulator += hz * ratio / kRate;
        modulator -= std::floor(modulator);
    }
    fadeOutTail(out);
    return out;
}

SoundBuffer pluck(double hz, double seconds, double brightness, double decay, std::uint32_t seed)
{
    SoundBuffer out = SoundBuffer::ofSeconds(seconds);
    // The two-point average in the loop delays by half a sample; the delay line makes up the
    // rest of one period, read between samples.
    const double period = kRate / hz;
    const double delay = std::max(period - 0.5, 2.0);
    const std::size_t burst = static_cast<std::size_t>(std::ceil(period));
    // Loss per trip round the loop, so the fundamental falls with time constant `decay`.
    const double loss = std::exp(-1.0 / (hz * std::max(decay, 1e-3)));
    SynthNoise noise(seed);
    SynthOnePole soften(300.0 + 9000.0 * std::clamp(brightness, 0.0, 1.0));
    std::vector<double> y(out.size(), 0.0);
    auto past = [&](double back, std::size_t i) {
        double at = static_cast<double>(i) - back;
        if (at < 0.0) {
            return 0.0;
        }
        std::size_t j = static_cast<std::size_t>(at);
        double frac = at - static_cast<double>(j);
        double b = j + 1 < i ? y[j + 1] : y[j];
        return y[j] * (1.0 - frac) + b * frac;
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        double excite = 0.0;
        if (i < burst) {
            // The burst itself fades in and out so the strike has no step.
            double w = std::sin(kPi * (static_cast<double>(i) + 0.5) / static_cast<double>(burst));
            excite = soften.process(noise.next()) * w;
        }
        double fed = 0.5 * (past(delay, i) + past(delay + 1.0, i));
        y[i] = excite + loss * fed;
        out[i] = static_cast<float>(y[i]);
    }
    // A plucked string's spectrum is lopsided; a little high cut keeps it gentle.
    lowPass(out, 2500.0 + 9000.0 * brightness);
    fadeOutTail(out);
    return out;
}

SoundBuffer noise(const SynthNoiseBurst& n)
{
    SoundBuffer out = SoundBuffer::ofSeconds(n.seconds);
    SynthNoise source(n.seed);
    SynthFilter filter(n.kind, n.hz, n.q);
    const double held = n.held > 0.0 ? n.held : n.seconds + 1.0;
    const std::vector<float> gains = n.envelope.render(out.size(), held);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (n.endHz > 0.0 && i % 16 == 0) {
            filter.setFrequency(sweptHz(n.hz, n.endHz, n.seconds, static_cast<double>(i) / kRate));
        }
        out[i] = filter.process(source.next()) * gains[i];
    }
    fadeOutTail(out);
    return out;
}

void lowPass(SoundBuffer& sound, double hz, bool steep)
{
    for (int pass = 0; pass < (steep ? 2 : 1); ++pass) {
        SynthFilter f(SynthFilter::Kind::LowPass, hz);
        for (std::size_t i = 0; i < sound.size(); ++i) {
            sound[i] = f.process(sound[i]);
        }
    }
}

void saturate(SoundBuffer& sound, float drive)
{
    for (std::size_t i = 0; i < sound.size(); ++i) {
        sound[i] = std::tanh(drive * sound[i]) / drive;
    }
}

} // namespace contentgen::synth

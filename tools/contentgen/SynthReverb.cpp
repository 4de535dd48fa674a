/*
 * Adds room echoes to a sound with delay lines. Each scaled input sample feeds a channel's combs
 * in parallel, and their sum then runs through its all-passes in series; left and right differ
 * only in line lengths. The lines keep their contents between calls, so samples must arrive in
 * order, and applyMono() builds a fresh room for each sound.
 */
#include "SynthReverb.hpp"

#include <algorithm>

namespace contentgen {

namespace {
// Mutually prime delays (in samples at 44.1 kHz) keep the echoes from piling up into a tone;
// the right channel's are a little longer, which spreads the room in stereo.
constexpr std::size_t kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllPassDelays[] = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
// The combs add up; this keeps the sum near the input's level.
constexpr float kInputGain = 0.015f;
} // namespace

// Feedback runs from 0.7 to 0.98 (size 0.5 gives 0.84); it must stay below 1 or the echoes would
// never die away.
SynthReverb::SynthReverb(double size, double damping)
    : m_feedback(static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))),
      m_damp(static_cast<float>(0.4 * std::clamp(damping, 0.0, 1.0)))
{
    for (std::size_t d : kCombDelays) {
        m_combsL.push_back(Comb{std::vector<float>(d, 0.0f)});
        m_combsR.push_back(Comb{std::vector<float>(d + kStereoSpread, 0.0f)});
    }
    for (std::size_t d : kAllPassDelays) {
        m_allPassL.push_back(AllPass{std::vector<float>(d, 0.0f)});
        m_allPassR.push_back(AllPass{std::vector<float>(d + kStereoSpread, 0.0f)});
    }
}

float SynthReverb::comb(Comb& c, float in, float feedback, float damp)
{
    float out = c.line[c.at];
    // A one-pole low-pass inside the loop: each trip loses more treble than bass, the more so the
    // larger `damp` is.
    c.store = out * (1.0f - damp) + c.store * damp;
    c.line[c.at] = in + c.store * feedback;
    if (++c.at == c.line.size()) {
        c.at = 0;
    }
    return out;
}

float SynthReverb::allPass(AllPass& a, float in)
{
    float delayed = a.line[a.at];
    float out = delayed - in;
    // Each repeat is half the last: a single 1 comes out as -1 at once, then 1, 0.5, 0.25, one
    // line length apart.
    a.line[a.at] = in + delayed * 0.5f;
    if (++a.at == a.line.size()) {
        a.at = 0;
    }
    return out;
}

void SynthReverb::process(float in, float& left, float& right)
{
    const float x = in * kInputGain;
    float l = 0.0f;
    float r = 0.0f;
    for (std::size_t i = 0; i < m_combsL.size(); ++i) {
        l += comb(m_combsL[i], x, m_feedback, m_damp);
        r += comb(m_combsR[i], x, m_feedback, m_damp);
    }
    for (std::size_t i = 0; i < m_allPassL.size(); ++i) {
        l = allPass(m_allPassL[i], l);
        r = allPass(m_allPassR[i], r);
    }
    left = l;
    right = r;
}

SoundBuffer SynthReverb::applyMono(const SoundBuffer& dry, double size, double damping, float wet,
                                   double tailSeconds)
{
    SynthReverb room(size, damping);
    SoundBuffer out = dry;
    out.resize(dry.size() + SoundBuffer::ofSeconds(tailSeconds).size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        float l = 0.0f;
        float r = 0.0f;
        // Past the end of `dry` the room is fed silence, so only its stored echoes fill the tail.
        room.process(i < dry.size() ? dry[i] : 0.0f, l, r);
        out[i] += wet * 0.5f * (l + r);
    }
    return out;
}

} // namespace contentgen

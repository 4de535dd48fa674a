#pragma once

#include "SoundBuffer.hpp"

#include <cstddef>
#include <vector>

namespace contentgen {

// A small stereo room: parallel damped feedback combs into series all-passes (the classic
// Schroeder-Moorer layout). A touch of it makes the dry synthesised voices soft.
class SynthReverb {
public:
    // size: 0 (small room) to 1 (long tail); damping: 0 (bright) to 1 (dark).
    SynthReverb(double size, double damping);
    // Feeds one dry sample and returns the wet left and right outputs.
    void process(float in, float& left, float& right);
    // `dry` plus `wet` times the room's (mono) response, lengthened by `tailSeconds` so the
    // tail dies away inside the returned buffer.
    static SoundBuffer applyMono(const SoundBuffer& dry, double size, double damping, float wet,
                                 double tailSeconds);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    static float comb(Comb& c, float in, float feedback, float damp);
    static float allPass(AllPass& a, float in);

    std::vector<Comb> m_combsL, m_combsR;
    std::vector<AllPass> m_allPassL, m_allPassR;
    float m_feedback;
    float m_damp;
};

} // namespace contentgen

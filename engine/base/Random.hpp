#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The process-wide 32-bit Mersenne Twister. It is created on first use, seeded once from the
// system's random device unless `seed` was called first; every random choice draws from it.
class Random {
public:
    static std::mt19937& engine();
    // Reseeds the shared generator (tests and `--seed`).
    static void seed(std::uint32_t value);
    // A uniformly distributed integer of the closed range [low, high].
    static int uniformInt(int low, int high);
    // A uniformly distributed real of [low, high).
    static float uniformReal(float low, float high);
    // Number of uniformInt draws since the last seed (tests count the draws of a deal).
    static std::uint64_t drawCount();
};

} // namespace eng

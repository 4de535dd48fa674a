/*
 * Draws integers and reals from one generator shared by the whole process, so a draw of either
 * kind shifts the values that follow.
 */
#include "engine/base/Random.hpp"

namespace eng {

namespace {

struct RandomState {
    std::mt19937 engine{std::random_device{}()};
    std::uint64_t draws = 0;
};

RandomState& state()
{
    static RandomState s;
    return s;
}

} // namespace

std::mt19937& Random::engine() { return state().engine; }

void Random::seed(std::uint32_t value)
{
    state().engine.seed(value);
    // The count restarts with the sequence.
    state().draws = 0;
}

int Random::uniformInt(int low, int high)
{
    ++state().draws;
    // low must not be greater than high, as the distribution requires.
    std::uniform_int_distribution<int> distribution(low, high);
    return distribution(state().engine);
}

float Random::uniformReal(float low, float high)
{
    std::uniform_real_distribution<float> distribution(low, high);
    return distribution(state().engine);
}

std::uint64_t Random::drawCount() { return state().draws; }

} // namespace eng

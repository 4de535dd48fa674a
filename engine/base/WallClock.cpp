/*
 * Tells the time from the system clock, or from a stored value once one is set, with a mutex
 * guarding the switch between them.
 */
#include "engine/base/WallClock.hpp"

#include <cmath>
#include <ctime>
#include <mutex>

namespace eng {

namespace {

struct ClockState {
    std::mutex mutex;
    bool set = false;
    // Kept with its fraction so that short ticks add up: set to 100 and advanced four times by
    // 0.3, it reads 101.
    double seconds = 0.0;
};

ClockState& state()
{
    static ClockState s;
    return s;
}

} // namespace

std::int64_t WallClock::now()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    if (!state().set) return static_cast<std::int64_t>(std::time(nullptr));
    return static_cast<std::int64_t>(std::floor(state().seconds));
}

void WallClock::set(std::int64_t secondsSinceEpoch)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().set = true;
    state().seconds = static_cast<double>(secondsSinceEpoch);
}

void WallClock::advance(double seconds)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    // While the system clock is followed, ticks are ignored.
    if (state().set) state().seconds += seconds;
}

void WallClock::reset()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().set = false;
    state().seconds = 0.0;
}

bool WallClock::isSet()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().set;
}

} // namespace eng

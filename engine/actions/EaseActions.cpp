/*
 * Reshapes the progress of a wrapped interval action. The ease does the timekeeping, as an
 * interval action of the same duration, and hands the curve's value to the inner update(); the
 * inner step() is not called here.
 */
#include "engine/actions/EaseActions.hpp"

#include <cmath>

namespace eng {

namespace {
constexpr float kBackOvershoot = 1.70158f;
constexpr float kPi = 3.14159265358979f;

template <typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}
} // namespace

EaseAction::EaseAction(ActionInterval* inner) : ActionInterval(inner->getDuration()), m_inner(inner) {}

void EaseAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

// The end is set to 1 rather than computed, because a curve may miss it: the exponential one gives
// 1 - 2^-10, about 0.999.
void EaseAction::update(float t) { m_inner->update(t >= 1.0f ? 1.0f : ease(t)); }

void EaseAction::stop() { m_inner->stop(); }

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return autoreleased(new EaseBackIn(inner)); }

// Negative until t is about 0.63, with its lowest value of about -0.1 near t = 0.42.
float EaseBackIn::ease(float t) const { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return autoreleased(new EaseBackOut(inner)); }

// EaseBackIn mirrored, 1 - f(1 - t): it peaks at about 1.1 near t = 0.58.
float EaseBackOut::ease(float t) const
{
    float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* inner)
{
    return autoreleased(new EaseExponentialOut(inner));
}

float EaseExponentialOut::ease(float t) const { return 1.0f - std::pow(2.0f, -10.0f * t); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) { return autoreleased(new EaseSineInOut(inner)); }

float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.0f); }

} // namespace eng

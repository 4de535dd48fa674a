/*
 * Steps timed and instant actions, each step returning the part of dt it did not use.
 */
#include "engine/actions/Action.hpp"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_done = false;
}

void Action::stop() {}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_elapsed = 0.0f;
}

float ActionInterval::step(float dt)
{
    if (m_done) return dt;
    m_elapsed += dt;
    // A zero duration finishes here, before the division below.
    bool finished = m_elapsed >= m_duration - TIME_EPSILON;
    float t = finished ? 1.0f : std::min(1.0f, m_elapsed / m_duration);
    update(t);
    if (!finished) return 0.0f;
    m_done = true;
    // Duration 0.5, elapsed 0.48 and dt 0.05 leave 0.03; finishing within the epsilon leaves 0,
    // not a negative.
    return std::max(0.0f, m_elapsed - m_duration);
}

float ActionInstant::step(float dt)
{
    if (m_done) return dt;
    m_done = true;
    execute();
    return dt;
}

} // namespace eng

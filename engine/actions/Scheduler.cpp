/*
 * Runs callbacks after a delay, at an interval or every frame, each timer identified by its target
 * and key. update() walks the timers by index, and callbacks may schedule or unschedule from
 * inside it: removals then only set a flag, with compact() erasing after the loop, while timers
 * appended meanwhile wait for the next update.
 */
#include "engine/actions/Scheduler.hpp"

#include "engine/actions/Action.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>

namespace eng {

// Replaces a timer with the same key and target. A repeat of 0 means one run and 2 means three;
// with an interval above 0, the first run is due at delay plus interval.
void Scheduler::schedule(Callback callback, Node* target, float interval, unsigned int repeat, float delay,
                         const std::string& key)
{
    unschedule(key, target);
    m_timers.push_back({std::move(callback), target, key, interval, delay, repeat, 0, 0.0f, delay <= 0.0f, false});
}

void Scheduler::unschedule(const std::string& key, const Node* target)
{
    for (Timer& timer : m_timers) {
        if (!timer.removed && timer.target == target && timer.key == key) timer.removed = true;
    }
    if (!m_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const
{
    return std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& timer) {
        return !timer.removed && timer.target == target && timer.key == key;
    });
}

void Scheduler::unscheduleAllForTarget(const Node* target)
{
    for (Timer& timer : m_timers) {
        if (timer.target == target) timer.removed = true;
    }
    if (!m_updating) compact();
}

void Scheduler::unscheduleAll()
{
    for (Timer& timer : m_timers) timer.removed = true;
    if (!m_updating) compact();
}

std::size_t Scheduler::count() const
{
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return !t.removed; }));
}

void Scheduler::compact()
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.removed; }),
                   m_timers.end());
}

void Scheduler::update(float dt)
{
    m_updating = true;
    const std::size_t count = m_timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_timers[i].removed) continue;
        // A null target is allowed; such a timer does not depend on the state of a node.
        Node* target = m_timers[i].target;
        // A paused node's timers keep their progress: no time passes for them.
        if (target && (!target->isRunning() || target->isPaused())) continue;

        m_timers[i].elapsed += dt;
        if (!m_timers[i].delayDone) {
            if (m_timers[i].elapsed < m_timers[i].delay - Action::TIME_EPSILON) continue;
            // Time past the delay counts towards the first interval: delay 0.5, interval 0.2 and
            // 0.75 elapsed leave 0.25, enough for one run.
            m_timers[i].elapsed -= m_timers[i].delay;
            m_timers[i].delayDone = true;
            if (m_timers[i].interval <= 0.0f) {
                // A pure delay: the first run is due now.
                m_timers[i].elapsed = m_timers[i].interval;
            }
        }

        const float interval = m_timers[i].interval;
        if (target) target->retain();
        // Every frame for interval 0; otherwise as many runs as the elapsed time holds.
        while (!m_timers[i].removed && m_timers[i].elapsed >= interval - Action::TIME_EPSILON) {
            // An interval of 0.2 with 0.5 elapsed runs twice, passing 0.2 each time, and keeps 0.1
            // for later; interval 0 passes the elapsed time itself.
            float ran = interval > 0.0f ? interval : m_timers[i].elapsed;
            m_timers[i].elapsed = interval > 0.0f ? m_timers[i].elapsed - interval : 0.0f;
            Callback callback = m_timers[i].callback;  // the callback may unschedule itself
            bool last = m_timers[i].repeat != REPEAT_FOREVER && m_timers[i].runs >= m_timers[i].repeat;
            ++m_timers[i].runs;
            // Marked before the call, so isScheduled() no longer finds this timer during its last
            // run.
            if (last) m_timers[i].removed = true;
            // The callback may schedule timers and so reallocate the list, which is why the timer
            // is looked up by index each time and not held by reference.
            callback(ran);
            // With interval 0 the loop condition would stay true without end.
            if (interval <= 0.0f) break;
        }
        if (target) target->release();
    }
    m_updating = false;
    compact();
}

} // namespace eng

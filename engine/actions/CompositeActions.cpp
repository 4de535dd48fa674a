/*
 * Builds larger actions out of smaller ones by passing start, step and stop on to their children.
 * Time flows through the return value of step(): a finished child reports what it did not use, and
 * the parent spends that on the next child or round, or returns it to its own caller. After each
 * child step a composite checks isStopped() before touching anything else. A child that finishes
 * gets its stop() within that same step, so a composite's own stop() only concerns a child still
 * under way.
 */
#include "engine/actions/CompositeActions.hpp"

#include <algorithm>

namespace eng {

namespace {

float totalDuration(const std::vector<FiniteTimeAction*>& actions)
{
    float sum = 0.0f;
    for (auto* action : actions) sum += action->getDuration();
    return sum;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0.0f;
    for (auto* action : actions) longest = std::max(longest, action->getDuration());
    return longest;
}

template <typename T>
std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<T>>& actions)
{
    std::vector<FiniteTimeAction*> copies;
    for (auto& action : actions) copies.push_back(action->clone());
    return copies;
}

} // namespace

// --- Sequence ---------------------------------------------------------------------------------

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(totalDuration(actions))
{
    for (auto* action : actions) m_actions.emplace_back(action);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* sequence = new Sequence(actions);
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::clone() const { return create(cloneAll(m_actions)); }

// No child is started here. Each starts when step() reaches it, so a MoveBy placed after a MoveTo
// reads the position the MoveTo left behind.
void Sequence::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
    m_done = m_actions.empty();
}

// With two 0.1 s waits and a dt of 0.25, the first returns 0.15 and the second 0.05, which goes
// back to the caller as unused.
float Sequence::step(float dt)
{
    float left = dt;
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current].get();
        if (!m_currentStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        left = action->step(left);
        // A step may have removed this sequence (a call that stops its node's actions).
        if (isStopped()) return 0.0f;
        if (!action->isDone()) return 0.0f;
        action->stop();
        ++m_current;
        m_currentStarted = false;
    }
    m_done = true;
    return left;
}

void Sequence::stop()
{
    if (m_current < m_actions.size() && m_currentStarted) m_actions[m_current]->stop();
}

// --- Spawn ------------------------------------------------------------------------------------

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(longestDuration(actions))
{
    for (auto* action : actions) m_actions.emplace_back(action);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new Spawn(actions);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::clone() const { return create(cloneAll(m_actions)); }

// Unlike in a Sequence, the children all start now, before any of them has been stepped.
void Spawn::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    for (auto& action : m_actions) action->startWithTarget(target);
    m_done = m_actions.empty();
}

// Every child still running gets the full dt. The leftover is the smallest one, from the child
// that finished last: waits of 0.1 and 0.2 s stepped by 0.25 leave 0.15 and 0.05, so 0.05 is
// returned.
float Spawn::step(float dt)
{
    bool allDone = true;
    float left = dt;
    for (auto& action : m_actions) {
        // A child that finished in an earlier frame has already had its stop().
        if (action->isDone()) continue;
        float unused = action->step(dt);
        if (isStopped()) return 0.0f;
        if (action->isDone()) {
            action->stop();
            left = std::min(left, unused);
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0.0f;
    m_done = true;
    return left;
}

void Spawn::stop()
{
    for (auto& action : m_actions) {
        if (!action->isDone()) action->stop();
    }
}

// --- Repeat -----------------------------------------------------------------------------------

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : FiniteTimeAction(action->getDuration() * static_cast<float>(times)), m_inner(action), m_times(times)
{
}

// The action must not be null, as the constructor reads its duration; 0.5 s repeated 4 times gives
// 2 s.
Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    auto* repeat = new Repeat(action, times);
    repeat->autorelease();
    return repeat;
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

void Repeat::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_count = 0;
    // With zero repeats the inner action is never started and step() returns its dt whole.
    m_done = m_times == 0;
    if (!m_done) m_inner->startWithTarget(target);
}

float Repeat::step(float dt)
{
    float left = dt;
    while (!m_done) {
        left = m_inner->step(left);
        if (isStopped()) return 0.0f;
        if (!m_inner->isDone()) return 0.0f;
        m_inner->stop();
        // Tested before the restart, so the inner action is not started once more after the last
        // round.
        if (++m_count >= m_times) {
            m_done = true;
            return left;
        }
        m_inner->startWithTarget(m_target);
    }
    return left;
}

void Repeat::stop()
{
    if (!m_done) m_inner->stop();
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    auto* repeat = new RepeatForever(action);
    repeat->autorelease();
    return repeat;
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

float RepeatForever::step(float dt)
{
    float left = dt;
    // An instant inner action runs once per frame instead of looping without end.
    bool instant = m_inner->getDuration() <= 0.0f;
    for (;;) {
        left = m_inner->step(left);
        if (isStopped()) return 0.0f;
        if (!m_inner->isDone()) return 0.0f;
        m_inner->stop();
        // Restarted before returning, so the inner action is under way between frames and stop()
        // can pass on without a check.
        m_inner->startWithTarget(m_target);
        // A positive remainder goes straight into the next round, so the rhythm does not drift: a
        // 0.1 s action stepped by 0.25 completes two rounds and is 0.05 s into the third.
        if (instant || left <= 0.0f) return 0.0f;
    }
}

void RepeatForever::stop() { m_inner->stop(); }

} // namespace eng

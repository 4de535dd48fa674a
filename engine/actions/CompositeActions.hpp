#pragma once

// Actions made of other actions: one after another, together, repeated.

#include "engine/actions/Action.hpp"
#include "engine/base/RefPtr.hpp"

#include <initializer_list>
#include <vector>

namespace eng {

// Runs its actions one after another; the time a finished action did not use goes on to the
// next one within the same frame, so a 0.1 s wait followed by a call runs the call exactly
// on the frame where 0.1 s have passed.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

// Runs its actions at the same time; done when the longest is done.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
};

// Runs an action a number of times.
class Repeat : public FiniteTimeAction {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    void stop() override;

private:
    Repeat(FiniteTimeAction* action, unsigned int times);
    RefPtr<FiniteTimeAction> m_inner;
    unsigned int m_times;
    unsigned int m_count = 0;
};

// Runs an action again and again until it is stopped; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(FiniteTimeAction* action) : m_inner(action) {}
    RefPtr<FiniteTimeAction> m_inner;
};

} // namespace eng

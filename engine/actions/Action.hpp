#pragma once

#include "engine/base/Ref.hpp"

namespace eng {

class Node;

// Something a node does over time. Actions are driven by the frame clock through the action
// manager: `step(dt)` advances by dt seconds and, once the action has finished, returns the
// part of dt it did not use, so that a sequence hands the rest of the frame to what follows.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Times closer than this count as equal (frame times are sums of 1/60 s in float).
    static constexpr float TIME_EPSILON = 1e-4f;

    // A fresh copy that has not started.
    virtual Action* clone() const = 0;
    // Binds the action to its target and resets it to its beginning.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the time left over once done (0 while still running).
    virtual float step(float dt) = 0;
    virtual bool isDone() const { return m_done; }
    // Called by the action manager when the action is finished or removed.
    virtual void stop();

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Set when the action was removed while running, so composites stop stepping it.
    bool isStopped() const { return m_stopped; }
    void markStopped() { m_stopped = true; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    bool m_done = false;

private:
    int m_tag = INVALID_TAG;
    bool m_stopped = false;
};

// An action with a known duration (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration) {}

    float m_duration;
};

// An action spread over its duration: `update(t)` receives the progress 0..1, and exactly 1
// on the frame the duration is reached.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    // Applies the progress t (0 at the start, 1 at the end).
    virtual void update(float t) = 0;
    ActionInterval* clone() const override = 0;
    float getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    float m_elapsed = 0.0f;
};

// An action that happens at once, in the frame it is reached.
class ActionInstant : public FiniteTimeAction {
public:
    float step(float dt) override;
    // Does what the action does.
    virtual void execute() = 0;
    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
};

} // namespace eng

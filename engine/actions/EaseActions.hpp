#pragma once

// Eases: they run an interval action with its progress reshaped; each ends exactly where the
// action it wraps ends.

#include "engine/actions/Action.hpp"
#include "engine/base/RefPtr.hpp"

namespace eng {

// The common part: wraps an interval action and passes it f(t).
class EaseAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // The reshaped progress; f(0) = 0 and f(1) = 1.
    virtual float ease(float t) const = 0;

protected:
    explicit EaseAction(ActionInterval* inner);
    RefPtr<ActionInterval> m_inner;
};

// Winds up backwards a little before going (slow start with a short overshoot backwards).
class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(ActionInterval* inner);
    EaseBackIn* clone() const override { return create(m_inner->clone()); }
    float ease(float t) const override;

private:
    using EaseAction::EaseAction;
};

// Overshoots a little and settles back (a gentle bounce at the end).
class EaseBackOut : public EaseAction {
public:
    static EaseBackOut* create(ActionInterval* inner);
    EaseBackOut* clone() const override { return create(m_inner->clone()); }
    float ease(float t) const override;

private:
    using EaseAction::EaseAction;
};

// Starts fast and slows down exponentially.
class EaseExponentialOut : public EaseAction {
public:
    static EaseExponentialOut* create(ActionInterval* inner);
    EaseExponentialOut* clone() const override { return create(m_inner->clone()); }
    float ease(float t) const override;

private:
    using EaseAction::EaseAction;
};

// Slow at both ends (sine curve); used by the effects and menus for soft pulses.
class EaseSineInOut : public EaseAction {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    EaseSineInOut* clone() const override { return create(m_inner->clone()); }
    float ease(float t) const override;

private:
    using EaseAction::EaseAction;
};

} // namespace eng

#pragma once

// Actions that happen at once: a function call and a few property changes.

#include "engine/actions/Action.hpp"

#include <functional>

namespace eng {

// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override { return create(m_function); }
    void execute() override;

private:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}
    std::function<void()> m_function;
};

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }
    void execute() override;
};

// Hides the target.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }
    void execute() override;
};

// Removes the target from its parent, with cleanup.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override { return create(); }
    void execute() override;
};

} // namespace eng

/*
 * Supplies one-shot actions: each create() returns an autoreleased object, whose execute() changes
 * the bound target or calls the stored function.
 */
#include "engine/actions/InstantActions.hpp"

#include "engine/scene/Node.hpp"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function)
{
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

void CallFunc::execute()
{
    // Calling an empty std::function would throw, so an action made without one does nothing.
    if (m_function) m_function();
}

Show* Show::create()
{
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::execute() { m_target->setVisible(true); }

Hide* Hide::create()
{
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::execute() { m_target->setVisible(false); }

RemoveSelf* RemoveSelf::create()
{
    auto* action = new RemoveSelf();
    action->autorelease();
    return action;
}

void RemoveSelf::execute() { m_target->removeFromParentAndCleanup(true); }

} // namespace eng

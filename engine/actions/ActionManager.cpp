/*
 * Keeps a flat list of action and target pairs and steps it once per frame. An action is retained
 * and bound when it is added, and released when its entry leaves the list. Removals go through
 * removeEntry(), which erases at once outside update() but only marks the entry during it, leaving
 * compact() to drop the marked ones after the loop. Indices therefore stay stable while actions
 * add or remove others from inside their own step.
 */
#include "engine/actions/ActionManager.hpp"

#include "engine/actions/Action.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target) return;
    action->retain();
    // A plain interval action reads its start value, such as a move's origin, here and not at its
    // first step.
    action->startWithTarget(target);
    m_entries.push_back({action, target, false});
}

void ActionManager::removeEntry(std::size_t index)
{
    Entry& entry = m_entries[index];
    if (entry.removed) return;
    entry.removed = true;
    entry.action->markStopped();
    // update() walks by index up to a fixed count, so erasing now would shift entries under its
    // loop. The reference is kept until compact() as well.
    if (m_updating) {
        m_needsCompact = true;
        return;
    }
    entry.action->release();
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void ActionManager::compact()
{
    // remove_if tests each entry exactly once, so each marked action is released once, before its
    // slot can be overwritten.
    auto end = std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) {
        if (entry.removed) entry.action->release();
        return entry.removed;
    });
    m_entries.erase(end, m_entries.end());
    m_needsCompact = false;
}

void ActionManager::removeAction(Action* action)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].action == action && !m_entries[i].removed) {
            removeEntry(i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            removeEntry(i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    // Going backwards keeps the indices still to visit valid after an erase; the size check covers
    // a release that removes further entries.
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (i < m_entries.size() && m_entries[i].target == target && !m_entries[i].removed) removeEntry(i);
    }
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        if (i < m_entries.size() && !m_entries[i].removed) removeEntry(i);
    }
    if (!m_updating) compact();
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [target](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const Entry& entry : m_entries) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) return entry.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.removed; }));
}

void ActionManager::update(float dt)
{
    m_updating = true;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copy: stepping may append entries and reallocate the vector.
        Entry entry = m_entries[i];
        if (entry.removed || !entry.target->isRunning() || entry.target->isPaused()) continue;
        // Keep both alive through the step: a call inside it may remove the node.
        entry.target->retain();
        entry.action->retain();
        entry.action->step(dt);
        // Read from the list, not the copy: the copy predates the step, which may have removed
        // this very action.
        if (!m_entries[i].removed && entry.action->isDone()) {
            entry.action->stop();
            removeEntry(i);
        }
        entry.action->release();
        entry.target->release();
    }
    m_updating = false;
    if (m_needsCompact) compact();
}

} // namespace eng

#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

// Advances every running action once per frame, in the order the actions were started.
// It keeps one reference on each action. It does not keep its targets alive: a node that is
// destroyed takes its actions with it. An action only advances while its target is in the
// running scene and not paused; actions started during a frame begin with the next frame.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts the action on the target (the action is bound to it now).
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // The first running action of the target with that tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    // Advances every action whose target is running and not paused by dt seconds.
    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    void removeEntry(std::size_t index);
    void compact();

    std::vector<Entry> m_entries;
    bool m_updating = false;
    bool m_needsCompact = false;
};

} // namespace eng

#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/RefPtr.hpp"
#include "engine/events/EventListener.hpp"
#include "engine/events/Touch.hpp"

#include <map>
#include <vector>

namespace eng {

class Node;

// Delivers touches and keys to listeners in scene-graph order: the listeners of the node
// drawn last (on top) are asked first. Nodes outside the running scene, and nodes below one
// that blocks the input of its subtree (Node::setInputBlockedBelow), are not asked.
// The dispatcher keeps one reference on each listener and none on nodes; a node that is
// destroyed removes its listeners.
class EventDispatcher {
public:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // Attaches the listener to the node (one node per listener).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    std::size_t listenerCount() const { return m_listeners.size(); }

    // While disabled (a scene transition runs), nothing is delivered.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Delivers one touch event; `location` is in design points of the visible window.
    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& location);
    void dispatchKey(KeyCode key, bool pressed);

    // The roots searched for listeners, bottom first (the running scene, then overlays).
    void setRoots(std::vector<Node*> roots) { m_roots = std::move(roots); }

private:
    struct TouchState {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> claimedBy;
    };
    std::vector<EventListener*> listenersInPriorityOrder(EventListener::Type type) const;
    bool isActive(const EventListener* listener) const;

    std::vector<EventListener*> m_listeners;
    std::map<int, TouchState> m_touches;
    std::vector<Node*> m_roots;
    bool m_enabled = true;
};

} // namespace eng

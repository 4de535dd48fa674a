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

    // Delivers one touch event; `location` is in design points of the visible window. Each
    // finger (`touchId`) is a touch of its own from its began to its ended or cancelled; a
    // began for a finger whose touch is still under way cancels that touch first.
    void dispatchTouch(TouchPhase phase, int touchId, const Vec2& location);
    void dispatchKey(KeyCode key, bool pressed);
    // Cancels every touch under way: each listener that claimed one gets its cancelled handler,
    // and later events of those fingers are ignored until they begin again. The application
    // going to the background does this (the system takes the fingers away), also while
    // delivery is disabled.
    void cancelAllTouches();
    // Whether the finger's touch is under way (began, not yet ended or cancelled).
    bool isTouchUnderWay(int touchId) const { return m_touches.count(touchId) > 0; }
    // The listener that would take a touch beginning at `point` now: the first, in the order a
    // began is offered, that would claim it (its claimsTouchAt probe) and swallows it. Null
    // when none would, or while delivery is disabled. Nothing is delivered.
    EventListener* touchTakerAt(const Vec2& point) const;

    // The roots searched for listeners, bottom first (the running scene, then overlays).
    void setRoots(std::vector<Node*> roots) { m_roots = std::move(roots); }

private:
    struct TouchState {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> claimedBy;
    };
    std::vector<EventListener*> listenersInPriorityOrder(EventListener::Type type) const;
    bool isActive(const EventListener* listener) const;
    // Sends the end (ended or cancelled) or a move of a touch under way to its claimers.
    void deliverToClaimers(TouchPhase phase, int touchId, const Vec2& location);

    std::vector<EventListener*> m_listeners;
    std::map<int, TouchState> m_touches;
    std::vector<Node*> m_roots;
    bool m_enabled = true;
};

} // namespace eng

#pragma once

#include "engine/base/Geometry.hpp"
#include "engine/base/Ref.hpp"

#include <functional>

namespace eng {

class Node;
class Touch;

// Key codes the game distinguishes. The Android back key and Escape are the same key.
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_ESCAPE = 6,
    KEY_SPACE = 32,
    KEY_ENTER = 35,
    KEY_OTHER = 1000,
};

// What a listener is told besides the touch or key: the dispatcher can be asked to stop.
class Event {
public:
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

private:
    bool m_stopped = false;
};

// A listener attached to a node with scene-graph priority: the node drawn on top is asked
// first, and the listener is only active while its node is in the running scene.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return m_type; }
    Node* getNode() const { return m_node; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_registered = false;
};

// Single-touch listener: a touch that its began handler claims (returns true) is then sent
// to its moved, ended and cancelled handlers. A swallowing listener that claims a touch hides
// it from every listener below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // Whether the began handler would claim a touch beginning at that point (design points),
    // answered without acting on it: how the dispatcher tells what a tap there would reach
    // (EventDispatcher::touchTakerAt). Left empty, the listener counts as claiming every touch,
    // as the full-window masks and backdrops do.
    std::function<bool(const Vec2&)> claimsTouchAt;

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool m_swallow = false;
};

// Keyboard listener: every key press and release, to every active listener, top-most first.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

} // namespace eng
